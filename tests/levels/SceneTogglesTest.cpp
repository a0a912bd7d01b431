// The show/hide toggles as their carrier object is shown and hidden, as a
// table: what the target reads after each step.
#include <gtest/gtest.h>

#include "levels/Level31.h"
#include "levels/OBJEOFFF.h"
#include "levels/ObjectOFF.h"
#include "levels/OffValue.h"
#include "levels/oNoffoBJ.h"
#include "platform/scene/World.h"

namespace {

// One toggle and the states its target must go through. The attach function adds the component to
// the carrier and points it at the target, so one loop can drive components whose field names
// differ.
struct Case {
    const char* name;
    void (*attach)(rb::GameObject& carrier, rb::GameObject* target);
    bool targetStartsShown;
    // the target after: the first start, hiding the carrier, showing it, hiding it again
    bool afterStart, afterHide, afterShow, afterHideAgain;
};

TEST(SceneTogglesTest, TargetsFollowTheirCarrier) {
    const Case cases[] = {
        {"OBJEOFFF follows", [](rb::GameObject& c, rb::GameObject* t) { c.AddComponent<OBJEOFFF>()->oBJECT = t; },
         false, true, false, true, false},
        {"oNoffoBJ is the opposite",
         [](rb::GameObject& c, rb::GameObject* t) { c.AddComponent<oNoffoBJ>()->oBJECT = t; }, true, false, true,
         false, true},
        {"ObjectOFF only hides", [](rb::GameObject& c, rb::GameObject* t) { c.AddComponent<ObjectOFF>()->Objectf = t; },
         true, false, false, false, false},
        {"OffValue only hides", [](rb::GameObject& c, rb::GameObject* t) { c.AddComponent<OffValue>()->Obj = t; },
         true, false, false, false, false},
    };
    for (const Case& c : cases) {
        rb::World world;
        rb::GameObject* target = world.CreateObject("Target");
        target->SetActive(c.targetStartsShown);
        rb::GameObject* carrier = world.CreateObject("Carrier");
        // Hidden before the component is added, so that the component is first enabled with its
        // target already set.
        carrier->SetActive(false);
        c.attach(*carrier, target);
        carrier->SetActive(true);
        // The first showing is followed by a frame, which lets the component start; the later
        // switches are checked without one, so they must act at once.
        world.Step(1.0 / 60);
        EXPECT_EQ(target->ActiveSelf(), c.afterStart) << c.name;
        carrier->SetActive(false);
        EXPECT_EQ(target->ActiveSelf(), c.afterHide) << c.name;
        // Without this, a toggle that only hides would find its target already hidden, and the
        // check after the next showing would prove nothing.
        target->SetActive(true);  // whatever else showed it, the next enable decides
        carrier->SetActive(true);
        EXPECT_EQ(target->ActiveSelf(), c.afterShow) << c.name;
        carrier->SetActive(false);
        EXPECT_EQ(target->ActiveSelf(), c.afterHideAgain) << c.name;
    }
}

// Instance is static and outlives the world, so it must be empty again at the end or the next
// level would find a dead one.
TEST(SceneTogglesTest, Level31RegistersOnStartAndForgetsWhenGone) {
    rb::World world;
    rb::GameObject* o = world.CreateObject("Level31");
    auto* level = o->AddComponent<Level31>();
    // Adding the component is not enough: it registers in the first step.
    EXPECT_EQ(Level31::Instance.Get(), nullptr);
    world.Step(1.0 / 60);
    EXPECT_EQ(Level31::Instance.Get(), level);
    world.Destroy(o);
    world.Step(1.0 / 60);
    EXPECT_EQ(Level31::Instance.Get(), nullptr);
}

} // namespace
