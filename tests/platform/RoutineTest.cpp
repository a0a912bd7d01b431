/*
 * Steps a world at a fixed 1/60 s and checks when the steps of a Routine run and what ends it
 * early. The steps write to log or a counter, and the tests read these after a known number of
 * Frames. The time scale is static state, so the test that changes it sets it back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Time.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {
constexpr double kStep = 1.0 / 60.0;
struct Host : Component {
    RB_COMPONENT(Host)
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    // The initialisers build on each other, so the order world, object, host must stay.
    GameObject* object = world.CreateObject("Host");
    Host* host = object->AddComponent<Host>();
    std::vector<std::string> log;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
};
} // namespace

TEST_F(RoutineTest, StepsBeforeFirstWaitRunAtOnceAndWaitsCountWholeFrames) {
    host->StartRoutine(Routine("r").Do([&] { log.push_back("a"); }).Wait(0.5).Do([&] { log.push_back("b"); }));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Frames(29);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 30 frames = 0.5 s
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScaleZeroGameWaitDoesNot) {
    Time::SetScale(0);
    host->StartRoutine(Routine().WaitRealtime(2).Do([&] { log.push_back("real"); }));
    host->StartRoutine(Routine().Wait(0.1).Do([&] { log.push_back("game"); }));
    // 120 frames are the 2 real seconds, while at scale 0 the game wait makes no progress.
    Frames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    Time::SetScale(1);
    // The whole 0.1 s is still to wait: 6 frames of 1/60 s.
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, FrameEndOfFrameUntilAndLoop) {
    bool flag = false;
    int ticks = 0;
    host->StartRoutine(Routine().WaitUntil([&] { return flag; }).Do([&] { log.push_back("until"); }));
    host->StartRoutine(Routine().WaitFrame().Do([&] { ++ticks; }).Loop(2));
    host->StartRoutine(Routine().WaitEndOfFrame().Do([&] { log.push_back("eof"); }));
    EXPECT_TRUE(log.empty());
    Frames(1);
    // The end of the first frame has passed, but the flag still holds the other routine back.
    EXPECT_EQ(log, (std::vector<std::string>{"eof"}));
    flag = true;
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"eof", "until"}));
    EXPECT_EQ(ticks, 3);  // one pass and two loops
}

TEST_F(RoutineTest, DeactivatingObjectStopsRoutinesDisablingComponentDoesNot) {
    host->StartRoutine(Routine().Wait(0.1).Do([&] { log.push_back("kept"); }));
    host->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
    host->SetEnabled(true);
    host->StartRoutine(Routine().Wait(0.1).Do([&] { log.push_back("stopped"); }));
    // Switched off and on with no frame between: the routine is gone at once and does not come
    // back.
    object->SetActive(false);
    object->SetActive(true);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerEndsRoutineAndStopByHandle) {
    RoutineHandle h = host->StartRoutine(Routine().Wait(0.1).Do([&] { log.push_back("x"); }));
    EXPECT_TRUE(world.Routines().IsRunning(h));
    host->StopRoutine(h);
    host->StartRoutine(Routine().Wait(0.1).Do([&] { log.push_back("y"); }));
    // The first routine was stopped by its handle, the second ends with its owner, so neither may
    // log.
    world.Destroy(object);
    Frames(10);
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    object->SetActive(false);
    // The handle tests false, and even a step with no wait before it, which would run at once, is
    // not run.
    EXPECT_FALSE(host->StartRoutine(Routine().Do([&] { log.push_back("x"); })));
    EXPECT_TRUE(log.empty());
}
