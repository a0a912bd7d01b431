/*
 * Lets one drop mix colours, then lets the player pick the mixed object. ChangeColor locks further
 * drags and schedules Mix, which works out from positions which object lies on which panel, paints
 * it and opens the presses. ButtonPressed then judges the tapped image by its colour alone.
 */
#include "levels/Level18.h"

#include <cmath>

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "core/SoundManager.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"

namespace {
// Positions and colours compare as equal within a hair (float layout maths).
bool Same(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-3f; }
// The distance covers all four channels, so the right colour at alpha 0.9 does not match.
bool Same(glm::vec4 a, glm::vec4 b) { return glm::distance(a, b) < 1e-4f; }
} // namespace

void Level18::ChangeColor() {
    if (mixing_) return;  // the first drop decides
    mixing_ = true;
    objects_.clear();
    for (auto& o : objs) {
        // Mix removes the draggables, so the objects themselves are kept here for finding and
        // painting them afterwards. A null entry keeps the indices in step with objs.
        objects_.emplace_back(o ? &o->Owner() : nullptr);
        if (o) o->SetEnabled(false);  // no second drag while it settles
    }
    StartRoutine(rb::Routine("ChangeColor").WaitFrame().WaitFrame().WaitFrame().Do([this] { Mix(); }));
}

void Level18::Mix() {
    // A missing object or panel yields NaN, and comparisons with NaN are false, so it matches
    // nothing.
    auto P = [this](size_t k) { return k < objects_.size() && objects_[k] ? objects_[k]->Position() : glm::vec3(NAN); };
    auto Q = [this](size_t k) { return k < panels.size() && panels[k] ? panels[k]->Owner().Position() : glm::vec3(NAN); };
    auto paint = [this](size_t k, glm::vec4 colour) {
        if (k < objects_.size() && objects_[k])
            if (auto* image = objects_[k]->GetComponent<rb::UiImage>()) image->color = colour;
    };
    // A match needs the object to sit within 0.001 of the panel's position. Object 0 turns purple
    // on panel 1 or 2; the other pairs below give the remaining colours.
    if (Same(P(0), Q(2))) paint(0, Purple);
    if (Same(P(0), Q(1))) paint(0, Purple);
    else if (Same(P(1), Q(2))) paint(1, Green);
    else if (Same(P(1), Q(0))) paint(1, c1);
    else if (Same(P(2), Q(0))) paint(2, c1);
    else if (Same(P(2), Q(1))) paint(2, c2);
    for (auto& o : objects_)
        if (o) rb::UiDraggable::RemoveFrom(*o);
    isPressedAvailabl = true;
}

void Level18::ButtonPressed(const std::string& myObject) {
    rb::GameObject* o = ObjectArg(*this, myObject);
    // A null image, from a wrong path or an object without one, only plays the press sound.
    ButtonPressed(o ? o->GetComponent<rb::UiImage>() : nullptr);
}

void Level18::ButtonPressed(rb::UiImage* image) {
    auto* sound = SoundManager::instance.Get();
    if (sound) sound->PlayEffect(sound->DownPress);
    // Presses count only once Mix has set isPressedAvailabl; before that there is no colour to
    // judge.
    if (isWin || !isPressedAvailabl || !image) return;
    if (Answer_Btn_1) Answer_Btn_1->SetActive(false);
    if (Answer_Btn_2) Answer_Btn_2->SetActive(false);
    // This literal equals the default of Purple, which Mix paints with, so the two have to change
    // together.
    if (Same(image->color, glm::vec4(0.4f, 0, 1, 1))) {
        if (sound) sound->PlayEffect(sound->SelectionClick);
        isWin = true;
        if (Answer_Btn_2) Answer_Btn_2->SetActive(true);
        timeActive = 1;
        if (GameplayHandler::instance) GameplayHandler::instance->CallingRightSelection();
    } else {
        if (sound) sound->PlayEffect(sound->OnFail);
        if (Answer_Btn_1) Answer_Btn_1->SetActive(true);
        timeActive = 1;
    }
}

void Level18::RemovePanels(const std::string& obj) {
    rb::GameObject* o = ObjectArg(*this, obj);
    RemovePanels(o ? o->GetComponent<rb::UiDraggable>() : nullptr);
}

// Only remembers the dragged object; the panels stay as they are.
void Level18::RemovePanels(rb::UiDraggable* obj) { myObject = obj; }

void Level18::Bind(rb::ComponentTypeBuilder<Level18>& type) {
    BindAnswerFields(type)
        .Field("isPressedAvailabl", &Level18::isPressedAvailabl)
        .Field("myObject", &Level18::myObject)
        .Field("panels", &Level18::panels)
        .Field("objs", &Level18::objs)
        .Field("c1", &Level18::c1)
        .Field("c2", &Level18::c2)
        .Field("Purple", &Level18::Purple)
        .Field("Green", &Level18::Green)
        .Method("ChangeColor", &Level18::ChangeColor)
        .Method("ButtonPressed", static_cast<void (Level18::*)(const std::string&)>(&Level18::ButtonPressed))
        .Method("RemovePanels", static_cast<void (Level18::*)(const std::string&)>(&Level18::RemovePanels));
}
