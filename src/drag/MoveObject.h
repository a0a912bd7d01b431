#pragma once
// A traveller: from the start of its level it moves towards `endTransform`
// at `speed` world units per second and, on arrival, reports a right
// selection when GameManager.IsCheckforRun is set (the player has placed the
// right piece in time) and a wrong one otherwise. It reports once. After a
// wrong one the level starts again when the wrong marker goes, so a level
// the train has passed is never left dead.
//
// The flag lives for the whole run of the app, so the traveller clears it
// when it starts: a replay of its level must be won by the player again.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class MoveObject : public rb::Component {
    RB_COMPONENT(MoveObject)
public:
    rb::Ref<rb::GameObject> endTransform;  // where the object travels to
    float speed = 1;                       // world units per second
    bool movingToEnd = true;               // false once it has reported

    static void Bind(rb::ComponentTypeBuilder<MoveObject>& type);

    void OnStart() override;
    void OnUpdate() override;

    static constexpr double kRestartSeconds = 2;  // the wrong marker's time

private:
    void RestartAfterWrong();
};
