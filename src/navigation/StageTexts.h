#pragma once
// The texts of a stage scene's level, taken from the scene that lists every
// level (Source, "scenes/Gameplay.json"): the riddle, the hint and the
// level-complete text of the level at index Level there (its
// GameplayHandler's GamePlayTextBoxes, HintTextBoxes and
// LevelCompleteTextBoxes), set on creation with their translation keys (a
// LocalizedText on the label), so they show in the player's language. So a
// level's texts live in one place.
#include <string>

#include "platform/render/UiText.h"
#include "platform/scene/Component.h"

class StageTexts : public rb::Component {
    RB_COMPONENT(StageTexts)
public:
    std::string Source;
    int Level = 0;
    rb::Ref<rb::UiText> Riddle;
    rb::Ref<rb::UiText> Hint;
    rb::Ref<rb::UiText> Done;

    void OnCreate() override;

    // The text of the UiText on the object that the list `field` of the
    // source's GameplayHandler names at `index`; empty with `*error` set.
    // `*key` gets that object's LocalizedText key (empty: none).
    static std::string TextOf(const std::string& assetsDir, const std::string& source, const std::string& field,
                              int index, std::string* error = nullptr, std::string* key = nullptr);
};
