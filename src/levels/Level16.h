#pragma once
// A glass that must reach the size of its outline: each ice cube dropped into
// it makes it 50 bigger; the check wins at exactly 770 wide. A cube cannot be
// taken out again, so a check with the glass already too wide shows the wrong
// mark and then starts the level again (a check with too few only shows it).
#include <string>

#include "levels/AnswerButtonLevel.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/render/ParticleSystem.h"

class Level16 : public AnswerButtonLevel {
    RB_COMPONENT(Level16)
public:
    rb::Ref<rb::ParticleSystem> Particalss;
    rb::Ref<rb::GameObject> mainGlass;  // its rect's width and height grow

    static constexpr float kGrowth = 50;
    static constexpr float kRightWidth = 770;

    void OnDrop(rb::GameObject* obj);
    void OnDrop(const std::string& obj);  // the drop event's binding: the object's path
    void ButtonPressed();

    static void Bind(rb::ComponentTypeBuilder<Level16>& type);

protected:
    bool RestartsAfterWrong() const override;
};
