#pragma once
// A giraffe that smiles or frowns: Win makes her happy and reports; False
// makes her sad (until a right answer) and reports the wrong answer to the
// gameplay controller. No markers of its own.
#include "levels/AnswerButtonLevel.h"
#include "platform/scene/Sprite.h"
#include "platform/render/UiImage.h"

class Level29 : public AnswerButtonLevel {
    RB_COMPONENT(Level29)
public:
    rb::Ref<rb::UiImage> giraffe;
    rb::Sprite giraffeHappy, giraafeSad;

    void OnUpdate() override;  // only counts timeActive down
    void Win();
    void False();

    static void Bind(rb::ComponentTypeBuilder<Level29>& type);
};
