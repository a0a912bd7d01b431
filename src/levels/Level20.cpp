#include "levels/Level20.h"

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "core/SoundManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

void Level20::ButtonPressed(const std::string& myObject) {
    rb::GameObject* o = ObjectArg(*this, myObject);
    ButtonPressed(o ? o->GetComponent<Level20_Object>() : nullptr);
}

void Level20::ButtonPressed(Level20_Object* myObject) {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->DownPress);
    if (isWin || isPressed || !myObject) return;
    rb::GameObject& doll = myObject->Owner();
    const float s = doll.LocalScale().x, t = myObject->TargetScale;
    if (s - t > -0.01f && s - t < 0.01f) return;
    isPressed = true;
    const float next = s > t ? s - 0.1f : s + 0.1f;
    doll.SetLocalScale(glm::vec3(next));
    rb::Tweens::Rotate(&doll, rotationAngle, duration, rotateMode).SetEase(rb::Ease::Linear);
    isPressed = false;
}

