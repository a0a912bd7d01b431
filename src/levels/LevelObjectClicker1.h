#pragma once
// The egg clicker: the right egg (CurrentIbject 0) cracks on the first tap and
// hatches on the second, which reports right; any other egg reports wrong on
// every tap. Egg pictures come from GameplayHandler.Level6Egs.
#include "platform/scene/Component.h"

class LevelObjectClicker1 : public rb::Component {
    RB_COMPONENT(LevelObjectClicker1)
public:
    int CurrentIbject = 0;   // index in Level1Handler.SelectionObjs; 0 = right
    float StartingScale = 1;
    float EndingScale = 1;
    int ISCountForEg = -1;   // taps on the right egg: -1, 0 after the first, 1 reports

    void OnUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<LevelObjectClicker1>& type);
};
