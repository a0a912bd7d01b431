#include "drag/ForLEvel48Pickup.h"

#include "core/GameplayHandler.h"
#include "drag/Level48Handler.h"
#include "drag/PickupRight_Left_48.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/motion/Tween.h"
#include "platform/physics/BoxCollider2D.h"

void ForLEvel48Pickup::OnUpdate() {
    // Once the prize is taken the level is over: presses on the level-complete
    // panel are not wrong moves.
    // A press on anything but the claw (the topmost object under it) is wrong.
    const rb::PressRecord& press = rb::PointerDispatch::Press();
    if (ischeckforNew || !press.DownOnWorld() || press.DownOn(Owner())) return;
    if (auto* gh = GameplayHandler::instance.Get()) gh->CallingWrongSelection();
}

bool ForLEvel48Pickup::CheckCollision() {
    auto* handler = Level48Handler::Instance.Get();
    auto* pickable = PickupRight_Left_48::Instance.Get();
    std::vector<rb::Collider2D*> hits = DropOverlaps();
    // The result objects are hidden once per drop (not once per collider), so
    // a second collider under the claw cannot hide the prize just shown.
    if (!hits.empty() && handler)
        for (auto& ref : handler->ObjectTotal)
            if (auto* o = ref.Get()) o->SetActive(false);
    for (rb::Collider2D* hit : hits) {
        rb::GameObject& target = hit->Owner();
        if (!pickable || !target.CompareTag(pickable->identity)) continue;
        auto* picked = target.GetComponent<PickupRight_Left_48>();
        if (handler && picked && picked->PersonalIdentity >= 0 &&
            picked->PersonalIdentity < int(handler->ObjectTotal.size()))
            if (auto* prize = handler->ObjectTotal[size_t(picked->PersonalIdentity)].Get()) prize->SetActive(true);
        ischeckforNew = true;
        ischeckforNew2 = true;
        rb::Ref<ForLEvel48Pickup> self = this;
        rb::Ref<rb::GameObject> onto = &target;
        rb::Tweens::Scale(&Owner(), glm::vec3(EndingScale), kPulseHalf).OnComplete([self, onto] {
            auto* me = self.Get();
            if (!me) return;
            if (auto* t = onto.Get()) me->Owner().SetPosition(t->Position());
            auto* gh = GameplayHandler::instance.Get();
            if (gh) gh->TickAnswer();
            rb::Tweens::Scale(&me->Owner(), glm::vec3(me->StaringScale), kPulseHalf);
            if (gh) gh->CallingRightSelection();
        });
        break;  // one prize per pickup
    }
    return ischeckforNew2;
}

void ForLEvel48Pickup::Bind(rb::ComponentTypeBuilder<ForLEvel48Pickup>& type) {
    BindDragFields(type);
    type.Field("ischeckforNew", &ForLEvel48Pickup::ischeckforNew)
        .Field("ischeckforNew2", &ForLEvel48Pickup::ischeckforNew2);
}
