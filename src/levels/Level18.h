#pragma once
// Colour mixing: the first coloured object dropped onto a panel (UI drag
// kit) mixes the colours and ends all dragging; the player then taps the
// object that turned purple.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levels/AnswerButtonLevel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/render/UiImage.h"
#include "platform/ui/UiDraggable.h"
#include "platform/ui/UiDropPanel.h"

class Level18 : public AnswerButtonLevel {
    RB_COMPONENT(Level18)
public:
    bool isPressedAvailabl = false;
    std::vector<rb::Ref<rb::UiDropPanel>> panels;
    std::vector<rb::Ref<rb::UiDraggable>> objs;  // each with a UI image; 0 can turn purple
    rb::Ref<rb::UiDraggable> myObject;
    glm::vec4 c1{1, 1, 1, 1}, c2{1, 1, 1, 1}, Purple{0.4f, 0, 1, 1}, Green{0, 1, 0, 1};


    void ChangeColor();
    void ButtonPressed(rb::UiImage* myObject);
    void ButtonPressed(const std::string& myObject);  // the scene's binding: the image's path
    void RemovePanels(rb::UiDraggable* obj);
    void RemovePanels(const std::string& obj);        // the kit's event: the object's path

    static void Bind(rb::ComponentTypeBuilder<Level18>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }

private:
    void Mix();
    bool mixing_ = false;
    std::vector<rb::Ref<rb::GameObject>> objects_;  // objs' objects, kept past the removal
};
