/*
 * Marks points by colour and flag, then links the temporary ones into a chain. The three marking
 * methods each set one flag and clear the other two, so a point marked by them has one kind at a
 * time. GenrateTempPath reads the flags of the points in TempPoints, so these must be marked
 * first.
 */
#include "puzzles/PointConnect.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

void Tint(rb::GameObject& o, glm::vec4 colour) {
    // A point without a sprite renderer is still flagged, just not coloured.
    if (auto* s = o.GetComponent<rb::SpriteRenderer>()) s->color = colour;
}

} // namespace

void PointConnect::SingalDecisionPAth() {
    Tint(Owner(), {1, 0.92f, 0.016f, 1});
    SingalDecisionPAthbr = true;
    MultiDecisionPAthbr = TempPathPoint = false;
}

void PointConnect::MultiDecisionPath() {
    Tint(Owner(), {1, 0, 0, 1});
    MultiDecisionPAthbr = true;
    SingalDecisionPAthbr = TempPathPoint = false;
}

void PointConnect::TemporayPath() {
    Tint(Owner(), {0, 0, 0, 1});
    TempPathPoint = true;
    SingalDecisionPAthbr = MultiDecisionPAthbr = false;
}

void PointConnect::GenrateTempPath() {
    std::vector<PointConnect*> flagged;
    for (auto& p : TempPoints)
        if (auto* o = p.Get())
            if (auto* c = o->GetComponent<PointConnect>(); c && c->TempPathPoint) flagged.push_back(c);
    for (PointConnect* c : flagged) c->MainPoint = &c->Owner();
    // Links follow the order of TempPoints: flagged A, B, C give A to B and B to C, and C gets
    // none. Writing i + 1 < size keeps an empty list from wrapping round. Links are appended, so a
    // second run adds them again.
    for (size_t i = 0; i + 1 < flagged.size(); ++i) flagged[i]->OtherPoints.push_back(&flagged[i + 1]->Owner());
}

void PointConnect::Bind(rb::ComponentTypeBuilder<PointConnect>& type) {
    type.Field("MainPoint", &PointConnect::MainPoint)
        .Field("OtherPoints", &PointConnect::OtherPoints)
        .Field("TempPoints", &PointConnect::TempPoints)
        .Field("SingalDecisionPAthbr", &PointConnect::SingalDecisionPAthbr)
        .Field("MultiDecisionPAthbr", &PointConnect::MultiDecisionPAthbr)
        .Field("TempPathPoint", &PointConnect::TempPathPoint)
        .Method("SingalDecisionPAth", &PointConnect::SingalDecisionPAth)
        .Method("MultiDecisionPath", &PointConnect::MultiDecisionPath)
        .Method("TemporayPath", &PointConnect::TemporayPath)
        .Method("GenrateTempPath", &PointConnect::GenrateTempPath);
}
