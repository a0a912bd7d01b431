/*
 * Steps a doll's scale towards its own target, one press at a time. It shares index and isWin with
 * Level20_Pin, which judges the deliveries and ends the level.
 */
#include "levels/Level20.h"

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "core/SoundManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/scene/ComponentRegistry.h"

void Level20::ButtonPressed(const std::string& myObject) {
    rb::GameObject* o = ObjectArg(*this, myObject);
    ButtonPressed(o ? o->GetComponent<Level20_Object>() : nullptr);
}

void Level20::ButtonPressed(Level20_Object* myObject) {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->DownPress);
    if (isWin || isPressed || !myObject) return;
    rb::GameObject& doll = myObject->Owner();
    const float s = doll.LocalScale().x, t = myObject->TargetScale;
    // Absorbs the float error of repeated 0.1 steps: from 0.8 to 0.6 two presses do the work and a
    // third changes nothing. A start that is not whole steps away, such as 0.65, would swing
    // around the target.
    if (s - t > -0.01f && s - t < 0.01f) return;
    isPressed = true;
    const float next = s > t ? s - 0.1f : s + 0.1f;
    doll.SetLocalScale(glm::vec3(next));
    rb::Tweens::Rotate(&doll, rotationAngle, duration, rotateMode).SetEase(rb::Ease::Linear);
    isPressed = false;
}

void Level20::Bind(rb::ComponentTypeBuilder<Level20>& type) {
    BindAnswerFields(type)
        .Field("rotationAngle", &Level20::rotationAngle)
        .Field("duration", &Level20::duration)
        .Field("rotateMode", &Level20::rotateMode)
        .Field("sizeWiseFrmBtoS", &Level20::sizeWiseFrmBtoS)
        .Field("index", &Level20::index)
        .Field("isPressed", &Level20::isPressed)
        .Method("ButtonPressed", static_cast<void (Level20::*)(const std::string&)>(&Level20::ButtonPressed))
        .Method("ResetBool", &Level20::ResetBool);
}
