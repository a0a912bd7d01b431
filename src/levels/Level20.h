#pragma once
// Size order: each press on a doll moves it one 0.1 step towards its target
// size and spins it; the dolls are then delivered (Level20_Pin) from the
// biggest to the smallest. A wrong delivery shows the wrong marker and the
// level restarts 1 s later; the sixth right one wins.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levels/Level20_Object.h"
#include "levels/AnswerButtonLevel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/motion/Tween.h"

class Level20 : public AnswerButtonLevel {
    RB_COMPONENT(Level20)
public:
    glm::vec3 rotationAngle{0, 0, 360};
    float duration = 5;
    rb::RotateMode rotateMode = rb::RotateMode::Normal;
    int index = 0;  // dolls delivered in order
    std::vector<rb::Ref<Level20_Object>> sizeWiseFrmBtoS;
    bool isPressed = false;

    static constexpr int kDolls = 6;

    void ButtonPressed(Level20_Object* myObject);
    void ButtonPressed(const std::string& myObject);  // the scene's binding: the doll's path
    void ResetBool() { isPressed = false; }

    static void Bind(rb::ComponentTypeBuilder<Level20>& type);

protected:
    bool RestartsAfterWrong() const override { return true; }
};
