#pragma once
// The race: the start button sends the girl and the boy to their finish
// lines at 5 world units per second (of the main camera's world); when the
// girl arrives, the race is won if her finish line no longer lines up with
// the boy's. A lost race resets 1 s later. The girl's line is a draggable of
// the UI drag kit and the panel a drop panel near her start.
#include <glm/glm.hpp>

#include "levels/AnswerButtonLevel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/render/UiImage.h"

class Level15 : public AnswerButtonLevel {
    RB_COMPONENT(Level15)
public:
    rb::Ref<rb::GameObject> girl, boy;
    rb::Ref<rb::GameObject> Finishline, Finishline_Boy;  // child 0: the runner's run-to point
    rb::Ref<rb::UiImage> panel;
    rb::Ref<rb::GameObject> startButton;
    glm::vec2 startPos_Girl{0, 0}, startPos_Boy{0, 0};
    glm::vec3 pos{0, 0, 0};

    static constexpr float kRunSpeed = 5;  // world units per second
    static constexpr float kBackSeconds = 1;

    void OnStart() override;
    void StartRace();
    void Check();
    void backtoMove();
    void SetCOlor(float a);
    void Resetlevel();

    // The runners' speed in screen pixels per second (UI positions are pixels).
    static float RunSpeedPixels();

    static void Bind(rb::ComponentTypeBuilder<Level15>& type);

protected:
    void OnWrongHidden() override { Resetlevel(); }
};
