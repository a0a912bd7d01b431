#pragma once
// Handlers of the shared buttons: click, home, back to the level selection,
// next, retry.
#include "core/RunState.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ButtonSoundsClick : public rb::Component {
    RB_COMPONENT(ButtonSoundsClick)
public:
    static inline bool& LevelTrue = RunState::Current().levelTrue;
    static inline bool& retriedLevel = RunState::Current().buttonsRetried;

    rb::Ref<rb::GameObject> adLoading;

    void ButtonClick();
    void Home();
    void HomeLevelSelection();
    void Levelselection();
    void NextBtn();
    void Retry();
    void lastLevel() {}

    static void Bind(rb::ComponentTypeBuilder<ButtonSoundsClick>& type);

private:
    void ApplyLevelLockRule();
};
