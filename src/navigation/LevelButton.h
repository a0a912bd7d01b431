#pragma once
// A level button of the splash menu's grid: "Lv. N" for its place among its
// siblings (or the number its grid gives it), the current-level marker when
// "Level" is N; LoadLevel writes "Stage", shows the menu's loading overlay for
// 3 s (real time) and until every file has arrived (rb::LaterFiles), then
// loads the scene of that build index.
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class LevelButton : public rb::Component {
    RB_COMPONENT(LevelButton)
public:
    rb::Ref<rb::GameObject> currentLevel;
    rb::Ref<rb::UiText> levelText;
    int levelNumber = 0;  // set on start

    void OnCreate() override;
    void OnStart() override;

    void LoadLevel(int Index);
    // Shows level `number` (its label and marker): a grid that moves its
    // entries between levels gives each its number.
    void ShowNumber(int number);

    static void Bind(rb::ComponentTypeBuilder<LevelButton>& type);

private:
    bool loading_ = false;  // a load is under way: a second tap does not start another
};
