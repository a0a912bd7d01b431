#pragma once
// A layout aid for laying out connect-the-points figures: marks a point as a
// single-decision, multi-decision or temporary path point (tinting its
// sprite) and chains the temporary ones. The running puzzle reads none of it.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class PointConnect : public rb::Component {
    RB_COMPONENT(PointConnect)
public:
    rb::Ref<rb::GameObject> MainPoint;
    std::vector<rb::Ref<rb::GameObject>> OtherPoints;
    std::vector<rb::Ref<rb::GameObject>> TempPoints;
    bool PointIsBlock = false;
    bool SingalDecisionPAthbr = false;
    bool MultiDecisionPAthbr = false;
    bool TempPathPoint = false;

    void OnStart() override { PointIsBlock = false; }

    void SingalDecisionPAth();  // yellow
    void MultiDecisionPath();   // red
    void TemporayPath();        // black
    // Every flagged temporary point becomes its own MainPoint and links to the next flagged one.
    void GenrateTempPath();

    static void Bind(rb::ComponentTypeBuilder<PointConnect>& type);
};
