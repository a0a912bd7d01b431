#include "levels/Level20.h"

#include "core/GameplayHandler.h"
#include "levels/ObjectArg.h"
#include "navigation/SoundManager.h"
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

void Level20::OnUpdate() {
    if (isWin) return;
    if (timeActive > 0) {
        timeActive -= rb::Time::Delta();
    } else if (Answer_Btn_1 && Answer_Btn_1->ActiveSelf()) {
        Answer_Btn_1->SetActive(false);
        if (rb::World* w = Owner().GetWorld()) w->LoadScene(w->ActiveSceneIndex());
    } else if (Answer_Btn_2 && Answer_Btn_2->ActiveSelf()) {
        Answer_Btn_2->SetActive(false);
    }
}
