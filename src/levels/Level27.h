#pragma once
// Ball sort: tubes are buttons whose children are their balls, bottom first.
// A press on a tube lifts its top ball above it; a press on a tube then
// (the same one too) moves the lifted ball in on top. Solved when every tube
// is empty or holds four balls of one colour. A tube holds five balls at
// most.
#include <string>
#include <vector>

#include "core/LevelSolutions.h"
#include "levels/AnswerButtonLevel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

class Level27 : public AnswerButtonLevel, public SolvesFromHere {
    RB_COMPONENT(Level27)
public:
    std::vector<rb::Ref<rb::GameObject>> allTubes;
    rb::Ref<rb::GameObject> ball;
    bool isBallSelected = false;
    bool isPressing = false;

    static constexpr float kSpeed = 1000;     // canvas units per second
    static constexpr float kLiftedY = 650;
    static constexpr float kBottomY = 120, kBallStep = 100;

    void ButtonPressed(rb::GameObject* tube);
    void ButtonPressed(const std::string& tube);  // the scene's binding: the tube's path
    void CheckCondition();
    void Win();

    // A short run of moves that sorts the balls from where they are (a
    // lifted ball goes down first); while a ball moves, a wait and ask again.
    std::string SolutionFromHere() override;

    static void Bind(rb::ComponentTypeBuilder<Level27>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }

private:
    void SetTubesInteractable(bool on);
};
