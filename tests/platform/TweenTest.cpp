/*
 * Steps a real World with the Tweens system in it by fixed sixtieths of a second and compares the
 * targets with values worked out from the number of frames; the easing functions are checked
 * directly, without a world. The static Tweens calls create tweens, and world.Step moves them and
 * fires their callbacks. With linear easing the expected position is simply elapsed time over
 * duration, which is why so many tests ask for it. Time scale is shared static state, so the test
 * that changes it sets it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/motion/Ease.h"
#include "platform/motion/Tween.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

using namespace rb;

namespace {
// Sixty frames make one second, so a 0.5 s tween takes 30 frames and a 0.1 s tween takes 6.
constexpr double kStep = 1.0 / 60.0;

// A Graphic with nothing added, used as a target for fades and colour tweens.
struct Paint : Graphic {
    RB_COMPONENT(Paint)
};

class TweenTest : public ::testing::Test {
protected:
    World world;
    Tweens tweens;
    // The world gets the address of the system, so it is the fixture's own instance that gets
    // stepped.
    TweenTest() { world.AddSystem(&tweens); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    GameObject* Make(const char* name, glm::vec3 at = {0, 0, 0}) {
        GameObject* o = world.CreateObject(name);
        o->SetPosition(at);
        return o;
    }
};

// Brings an angle into 0 up to 360 so that equal orientations compare equal. fmod keeps the sign
// of its input, so -725 first becomes -5 and then 355.
float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
} // namespace

// --- the easing table ------------------------------------------------------------------

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutJumpsAtTheEndsAndKnowsItsName) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = Ease(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        // The ends are compared exactly, because a finished tween has to land on its target and
        // not merely near it.
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
        // One millionth after the start OutCirc is already at about 0.0014, the root of 0.000002,
        // so the tolerance has to be wider than the step in time.
        EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);  // Circ is steep there
        EXPECT_NEAR(EaseValue(e, 1 - 1e-6f), 1.0f, 0.01f);
        // Names must survive the round trip. The lookups below show that they are case sensitive
        // and that an unknown name gives no value instead of a default.
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("outback"), std::nullopt);
    EXPECT_EQ(EaseFromName("Fast"), std::nullopt);
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, OutMirrorsInAndInOutMeetsHalfway) {
    // The families from InSine to InOutBounce come as In, Out, InOut.
    for (int i = int(Ease::InSine); i <= int(Ease::InBounce); i += 3) {
        // This relies on the order of the enum: each family takes three consecutive values, and
        // the loop moves on by three.
        Ease in = Ease(i), out = Ease(i + 1), inOut = Ease(i + 2);
        SCOPED_TRACE(std::string(EaseName(in)));
        // Out is In turned around both axes: for the quadratic pair at 0.3 that is 1 - 0.7 * 0.7 =
        // 0.51.
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) EXPECT_NEAR(EaseValue(out, t), 1 - EaseValue(in, 1 - t), 1e-4f);
        EXPECT_NEAR(EaseValue(inOut, 0.5f), 0.5f, 1e-4f);
        // InOut is In squeezed into the first half (Elastic and Back stretch their knob for it).
        if (in != Ease::InElastic && in != Ease::InBack) {
            // For the cubic family In gives 0.125 at one half, so InOut must give 0.0625 at one
            // quarter.
            EXPECT_NEAR(EaseValue(inOut, 0.25f), EaseValue(in, 0.5f) / 2, 1e-4f);
        }
    }
    struct Case { Ease ease; float t, value; };
    // Fixed points that pin the actual curves, since the symmetry checks above would also pass for
    // a wrong but symmetric family. OutQuad at one half is 1 - 0.25 = 0.75, and the Back rows
    // leave the range 0 to 1 on purpose.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        // three flashes: up, down, up, down, up; the dips' depth is the difference
        {Ease::Flash, 0.2f, 1.0f},   {Ease::Flash, 0.4f, 0.0f},   {Ease::Flash, 0.8f, 0.0f},
        {Ease::InFlash, 0.4f, 0.5f}, {Ease::InFlash, 0.8f, 0.0f},
        {Ease::OutFlash, 0.4f, 0.0f}, {Ease::OutFlash, 0.8f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4f) << EaseName(c.ease) << " at " << c.t;
    // With an overshoot of 3 and t - 1 = -0.5, the cube is -0.125 and the square 0.25, so the
    // result is 1 - 0.5 + 0.75 = 1.25.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 3.0f), 1 + 4 * -0.125f + 3 * 0.25f, 1e-4f);  // overshoot param
}

// --- timing --------------------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweenRunsUnderTimeScaleZeroAndReadsItsStartAfterTheDelay) {
    GameObject* real = Make("Real");
    GameObject* game = Make("Game");
    // The delay takes 30 frames and the move another 60, both counted in real time because the
    // tween is unscaled.
    TweenHandle r = Tweens::Move(real, {10, 0, 0}, 1).SetDelay(0.5f).SetUnscaled().SetEase(Ease::Linear);
    TweenHandle g = Tweens::Move(game, {10, 0, 0}, 1).SetEase(Ease::Linear);
    // From here scaled time stands still, so the second tween must stay at 0 but remain alive for
    // the 90 frames that follow.
    Time::SetScale(0);
    Frames(15);
    real->SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    Frames(15);
    // The delay has just run out and no movement has happened yet.
    EXPECT_EQ(real->Position().x, 4);
    Frames(30);
    // Half of the way from 4 to 10. Had the start been read when the tween was made, this would be
    // 5.
    EXPECT_NEAR(real->Position().x, 7, 1e-3);
    Frames(30);
    EXPECT_NEAR(real->Position().x, 10, 1e-4);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(game->Position().x, 0);
    EXPECT_TRUE(g.IsActive());
    // Lets the second tween run, and also puts the shared scale back for the tests that follow.
    Time::SetScale(1);
    Frames(30);
    EXPECT_NEAR(game->Position().x, 5, 1e-3);
}

TEST_F(TweenTest, DefaultEaseSpeedBasedRelativeAndFrom) {
    // A start value outside 0 to 1 would reveal a setter that is never called.
    float value = -1;
    Tweens::Value(0, 1, 1, [&](float v) { value = v; });  // default ease: OutQuad
    GameObject* ui = Make("Ball");
    ui->AddRect().anchoredPosition = {0, 0};
    // With SetSpeedBased the last number is a speed and not a duration: 650 units at 1000 a second
    // take 0.65 s, or 39 frames.
    TweenHandle lift = Tweens::AnchorPosY(ui, 650, 1000).SetSpeedBased().SetEase(Ease::Linear);
    GameObject* o = Make("O");
    o->SetLocalPosition({2, 1, 0});
    // Relative adds the given vector to the position at the start, so (2, 1, 0) ends at (3, 1, 0).
    Tweens::LocalMove(o, {1, 0, 0}, 0.5f).SetRelative();
    auto* paint = Make("P")->AddComponent<Paint>();
    // From swaps the direction: alpha runs from 0 to the value it had, which is 1, and is at 0.5
    // after 15 of its 30 frames.
    Tweens::Fade(paint, 0, 0.5f).From().SetEase(Ease::Linear);

    Frames(15);
    EXPECT_NEAR(paint->Alpha(), 0.5f, 1e-3);
    Frames(15);
    // OutQuad halfway through gives 0.75, where a linear default would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3);
    EXPECT_EQ(o->LocalPosition(), glm::vec3(3, 1, 0));
    EXPECT_EQ(paint->Alpha(), 1.0f);
    Frames(8);  // 38 frames: 650 units at 1000 a second take 39
    EXPECT_TRUE(lift.IsActive());
    EXPECT_EQ(ui->Rect()->anchoredPosition.x, 0);
    Frames(1);
    EXPECT_FALSE(lift.IsActive());
    EXPECT_EQ(ui->Rect()->anchoredPosition, glm::vec2(0, 650));
}

// --- loops --------------------------------------------------------------------------

TEST_F(TweenTest, LoopTypesCountLoopsAndEndWhereTheyShould) {
    // Positions are taken at frame 40, a third of the way into the second loop. Restart is then at
    // 10/3, Yoyo on its way back at 10 - 10/3 = 20/3, and Incremental at 10 + 10/3 = 40/3.
    struct Case { LoopType type; int loops; float at40Frames, atEnd; };
    const Case cases[] = {
        {LoopType::Restart, 2, 10.0f / 3, 10},
        {LoopType::Yoyo, 2, 20.0f / 3, 0},
        {LoopType::Yoyo, 3, 20.0f / 3, 10},
        {LoopType::Incremental, 2, 40.0f / 3, 20},
    };
    for (const Case& c : cases) {
        // Packs the loop type and the loop count into one number to name the failing row.
        SCOPED_TRACE(int(c.type) * 10 + c.loops);
        GameObject* o = Make("O");
        int steps = 0, completes = 0;
        Tweens::LocalMoveX(o, 10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        Frames(40);
        EXPECT_NEAR(o->LocalPosition().x, c.at40Frames, 1e-3);
        EXPECT_EQ(steps, 1);
        // The frames left until the last loop ends: 20 for two loops, 50 for three.
        Frames(30 * c.loops - 40);
        EXPECT_NEAR(o->LocalPosition().x, c.atEnd, 1e-4);
        // The last loop counts as a step as well, in addition to the single completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(Tweens::Count(), 0);
        world.Destroy(o);
    }
}

TEST_F(TweenTest, HandleOutlivesItsTweenAndPausesAnEndlessOne) {
    GameObject* o = Make("O");
    int steps = 0;
    // A loop count of -1 never finishes by itself, so this tween has to be ended through its
    // handle.
    TweenHandle pulse = Tweens::Scale(o, 1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo)
                            .OnStepComplete([&] { ++steps; });
    // 165 frames are five and a half loops. Odd loops grow towards 1.1 and even ones shrink back,
    // so the sixth is halfway down.
    Frames(30 * 5 + 15);
    EXPECT_EQ(steps, 5);
    EXPECT_NEAR(o->LocalScale().x, 1.05f, 1e-3);  // halfway back down in loop 6
    pulse.Pause();
    Frames(60);
    EXPECT_NEAR(o->LocalScale().x, 1.05f, 1e-3);
    // Paused is not finished: the tween stays active and keeps its place, it just does not play.
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(pulse.IsPlaying());
    pulse.Play();
    // The sixth loop runs downwards, so its end is a scale of 1 and not the 1.1 that was passed
    // in.
    pulse.Complete();  // endless: to the end of the current loop
    EXPECT_NEAR(o->LocalScale().x, 1.0f, 1e-4);
    EXPECT_FALSE(pulse.IsActive());
    pulse.Kill();  // harmless now
    Frames(1);
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(Tweens::Count(), 0);
}

// --- killing ------------------------------------------------------------------------

TEST_F(TweenTest, KillAllLeavesTargetsWhereTheyAreWithoutCallbacksUnlessCompleting) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    int completes = 0;
    Tweens::Move(a, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // The two-second delay keeps this tween from starting within the 30 frames, yet it is counted
    // among the killed.
    Tweens::Scale(b, 3, 1).SetEase(Ease::Linear).SetDelay(2).OnComplete([&] { ++completes; });
    Frames(30);
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::Count(), 0);
    // Long enough for both tweens to have finished had they survived: two seconds. Object A must
    // stay at 5, where the kill caught it.
    Frames(120);
    EXPECT_NEAR(a->Position().x, 5, 1e-3);
    EXPECT_EQ(b->LocalScale().x, 1);
    EXPECT_EQ(completes, 0);

    Tweens::Move(a, {0, 0, 0}, 1).OnComplete([&] { ++completes; });
    Tweens::Scale(b, 3, 1).SetDelay(2).OnComplete([&] { ++completes; });
    Frames(1);
    // Passing true moves each target to its end value and fires OnComplete before the tween is
    // removed.
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(a->Position().x, 0);
    EXPECT_EQ(b->LocalScale().x, 3);  // still in its delay: completing starts and ends it
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillByTargetOrIdTouchesOnlyThoseTweens) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    auto* paint = a->AddComponent<Paint>();
    int completes = 0;
    Tweens::Move(a, {10, 0, 0}, 1);
    Tweens::Scale(a, 2, 1);
    Tweens::Fade(paint, 0, 1);  // targets the component, not the object
    Tweens::Move(b, {10, 0, 0}, 1).SetId("b").OnComplete([&] { ++completes; });
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Two and not three: the fade belongs to the component, so killing by object leaves it
    // running.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(paint));
    EXPECT_TRUE(Tweens::IsTweening(b));
    glm::vec3 frozen = a->Position();
    Frames(10);
    EXPECT_EQ(a->Position(), frozen);
    EXPECT_LT(paint->Alpha(), 1.0f);
    // Pausing by target returns how many tweens it matched. The alpha must then hold still over
    // the next frames.
    EXPECT_EQ(Tweens::Pause(paint), 1);
    float alpha = paint->Alpha();
    Frames(5);
    EXPECT_EQ(paint->Alpha(), alpha);
    // The id selects the tween and true completes it, so B jumps to 10 and the callback fires.
    EXPECT_EQ(Tweens::Kill("b", true), 1);
    EXPECT_EQ(b->Position().x, 10);
    EXPECT_EQ(completes, 1);
    // The paused fade is still held by the system and still counts.
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
    GameObject* gone = Make("Gone");
    GameObject* keeper = Make("Keeper");
    auto* paint = keeper->AddComponent<Paint>();
    auto* ownPaint = gone->AddComponent<Paint>();
    int callbacks = 0;
    // One counter serves the callbacks of the different tweens, so a single number shows whether
    // any of them fired.
    auto count = [&] { ++callbacks; };
    Tweens::Move(gone, {5, 0, 0}, 1).OnUpdate(count).OnComplete(count);
    Tweens::Color(ownPaint, {1, 0, 0, 1}, 1).OnComplete(count);
    Tweens::Fade(paint, 0, 1).OnComplete(count);
    // A value tween has no target by itself. SetTarget ties it to paint, so it ends with the
    // component and its setter does not write to a destroyed object.
    Tweens::Value(0, 1, 1, [&](float) { paint->fillAmount = 0.5f; }).SetTarget(paint).OnComplete(count);
    // When the scale loses its target the sequence must end too, or its callback would still fire
    // at 0.7 s.
    Tweens::NewSequence().Append(Tweens::Scale(gone, 2, 0.5f)).AppendInterval(0.2f).AppendCallback(count);
    Frames(2);
    world.Destroy(gone);  // deleted at the end of the frame
    world.Destroy(paint);
    // Drops the updates counted during the first two frames.
    callbacks = 0;
    Frames(1);
    EXPECT_EQ(callbacks, 1);  // the move's last update, before the end of the frame
    callbacks = 0;
    // A second and a half, longer than any of these tweens had left, so a late completion would be
    // noticed.
    Frames(90);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, SceneUnloadEndsTweensThatHaveNoLivingTarget) {
    // The loader returns an empty scene for whatever name it is given, so only the unloading is
    // being tested.
    world.SetSceneLoader([](const std::string&) { return World::SceneBuild([](World&) {}); });
    GameObject* kept = Make("Kept");
    world.KeepAcrossScenes(kept);
    float v = 0;
    // Nothing ties this tween to an object, so it ends with the scene. The move below has a target
    // that is kept across scenes and goes on.
    TweenHandle value = Tweens::Value(0, 1, 1, [&](float x) { v = x; });
    TweenHandle move = Tweens::Move(kept, {1, 0, 0}, 1);
    Frames(1);
    ASSERT_TRUE(world.LoadSceneNow("next"));
    EXPECT_FALSE(value.IsActive());
    EXPECT_TRUE(move.IsActive());
}

// --- rotation and punch -------------------------------------------------------------

TEST_F(TweenTest, RotationTakesTheShortWayOrTheWholeAngle) {
    struct Case { RotateMode mode; float halfway; };
    // From 350 to 10 the short way is 20 degrees forward through 360, so halfway is 0. The whole
    // angle is 340 degrees back, so halfway is 180.
    for (Case c : {Case{RotateMode::Shortest, 0}, Case{RotateMode::Normal, 180}}) {
        SCOPED_TRACE(int(c.mode));
        GameObject* o = Make("O");
        o->SetEulerAngles({0, 0, 350});
        Tweens::Rotate(o, {0, 0, 10}, 1, c.mode).SetEase(Ease::Linear);
        Frames(15);
        // A quarter of the way is 350 + 5 = 355 or 350 - 85 = 265. The added degree keeps the
        // comparison away from the seam, where 359.99 and 0.01 are neighbours but differ by almost
        // 360.
        EXPECT_NEAR(Wrapped(o->EulerAngles().z + 1), Wrapped(c.mode == RotateMode::Shortest ? 356 : 266), 1e-2);
        Frames(15);
        EXPECT_NEAR(Wrapped(o->EulerAngles().z + 1), c.halfway + 1, 1e-2);
        Frames(30);
        EXPECT_NEAR(Wrapped(o->EulerAngles().z), 10, 1e-2);
        world.Destroy(o);
    }
    // A full turn per loop, endlessly, each loop adding the angle again.
    GameObject* wheel = Make("Wheel");
    // A turn to 360 needs the whole angle, because the short way from 0 to 360 is no turn at all.
    Tweens::LocalRotate(wheel, {0, 0, 360}, 1, RotateMode::Normal).SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // Three full turns and 15 frames of the fourth, a quarter turn.
    Frames(60 * 3 + 15);
    EXPECT_NEAR(Wrapped(wheel->LocalEulerAngles().z), 90, 1e-2);
}

TEST_F(TweenTest, PunchSwingsAndReturnsToTheStart) {
    struct Case { float elasticity; bool swingsBelow; };
    // With elasticity 1 the swing goes past the start to the other side; with 0 it must not drop
    // noticeably below it.
    for (Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.elasticity);
        GameObject* egg = Make("Egg");
        egg->SetLocalPosition({2, 0, 0});
        Tweens::PunchScale(egg, {0.5f, 0.5f, 0.5f}, 1, 10, c.elasticity);
        Tweens::PunchPosition(egg, {0, 1, 0}, 1, 10, c.elasticity);
        float high = 1, low = 1;
        // Samples each frame but stops one short of the end, so the extremes come from the swing
        // itself and the last frame is checked separately.
        for (int i = 0; i < 59; ++i) {
            Frames(1);
            high = std::max(high, egg->LocalScale().x);
            low = std::min(low, egg->LocalScale().x);
        }
        EXPECT_GT(high, 1.3f);
        // Comparing two booleans tests both rows: the low point must be passed in one and must not
        // be in the other.
        EXPECT_EQ(low < 0.95f, c.swingsBelow);
        Frames(1);
        // The end is compared exactly, because a punch that left a remainder would shift the
        // object a little more each time it is repeated.
        EXPECT_EQ(egg->LocalScale(), glm::vec3(1));
        EXPECT_EQ(egg->LocalPosition(), glm::vec3(2, 0, 0));
        EXPECT_EQ(Tweens::Count(), 0);
        world.Destroy(egg);
    }
}

// --- callbacks changing the set of tweens ------------------------------------------

TEST_F(TweenTest, CallbacksMakeAndKillTweensWhileTheSystemSteps) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    GameObject* c = Make("C");
    TweenHandle later;
    TweenHandle victim = Tweens::Move(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
    int made = 0;
    // Ends on frame 6, and its callback then kills one tween and creates 201 while the system is
    // in the middle of a step.
    Tweens::Move(a, {1, 0, 0}, 0.1f).OnComplete([&] {
        victim.Kill();
        later = Tweens::Move(c, {1, 0, 0}, 1).SetEase(Ease::Linear);
        // So many additions at once would upset a stepping loop that holds on to storage which
        // moves as it grows.
        for (int i = 0; i < 200; ++i) Tweens::Value(0, 1, 0.05f, [&](float) {}).OnComplete([&] { ++made; });
    });
    // Does nothing while the victim lives. In frame 6 the callback above has killed it, so this
    // tween ends itself from within its own update.
    Tweens::Scale(a, 2, 1).OnUpdate([&] {
        if (victim.IsActive()) return;
        Tweens::Kill(a);  // kills itself while it runs
    });
    Frames(6);  // the 0.1 s tween ends
    // The victim was made first and so was stepped before it was killed: six frames at 10 units a
    // second give 1.
    EXPECT_NEAR(b->Position().x, 1, 1e-3);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_TRUE(later.IsActive());
    EXPECT_EQ(c->Position().x, 0);  // made during the step: starts next frame
    // The later move and the 200 short tweens. The two on A and the victim are already gone from
    // the count.
    EXPECT_EQ(Tweens::Count(), 201);
    Frames(1);
    EXPECT_NEAR(c->Position().x, 1.0f / 60, 1e-4);
    EXPECT_NEAR(b->Position().x, 1, 1e-3);
    EXPECT_LT(a->LocalScale().x, 2);  // the scale killed itself
    // The short tweens last 0.05 s, three frames counted from frame 7, so they are done by now and
    // the later move is the one left.
    Frames(3);
    EXPECT_EQ(made, 200);
    EXPECT_EQ(Tweens::Count(), 1);

    // KillAll from a callback takes the tweens made just before it too.
    Tweens::Value(0, 1, 0.05f, [](float) {}).OnComplete([c] {
        Tweens::Move(c, {5, 0, 0}, 1);
        Tweens::KillAll();
    });
    // Three frames finish the tween and run its callback, with one to spare.
    Frames(4);
    EXPECT_EQ(Tweens::Count(), 0);
    EXPECT_FALSE(later.IsActive());
}

// --- sequences ----------------------------------------------------------------------

TEST_F(TweenTest, SequenceAppendsJoinsWaitsCallsAndLoops) {
    GameObject* a = Make("A");
    int calls = 0, completes = 0;
    Sequence seq = Tweens::NewSequence();
    Tween& first = Tweens::Move(a, {10, 0, 0}, 0.5f).SetEase(Ease::Linear);
    // The handle is taken before Append so that the test can see it go inactive when the sequence
    // takes the tween over.
    TweenHandle firstHandle = first;
    seq.Append(first)
        .Join(Tweens::Scale(a, 2, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { ++calls; })
        .Append(Tweens::MoveY(a, 10, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2)
        .OnComplete([&] { ++completes; });
    // 0.5 + 0.25 + 0.5. The joined scale runs alongside the first move, and a callback takes no
    // time.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    EXPECT_FALSE(firstHandle.IsActive());  // the sequence plays it now
    Frames(15);
    EXPECT_NEAR(a->Position().x, 5, 1e-3);
    EXPECT_NEAR(a->LocalScale().x, 1.5f, 1e-3);
    // Frame 44. The callback sits at 0.75 s, which is frame 45, so it must fire on exactly the
    // next frame.
    Frames(29);  // 0.733 s: in the interval
    EXPECT_EQ(a->Position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // One second in, the upward move that began at 0.75 s is halfway.
    Frames(15);
    EXPECT_NEAR(a->Position().y, 5, 1e-3);
    // Starting the second pass must put back the values that the first pass changed, including the
    // height, which is animated late in the sequence.
    Frames(15);  // 1.25 s: the second pass starts from the beginning
    EXPECT_NEAR(a->Position().x, 0, 1e-3);
    EXPECT_NEAR(a->Position().y, 0, 1e-3);
    EXPECT_NEAR(a->LocalScale().x, 1, 1e-3);
    Frames(75);
    EXPECT_EQ(a->Position(), glm::vec3(10, 10, 0));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::Count(), 0);

    // Yoyo: the second pass plays backwards; callbacks fire going forward only.
    GameObject* b = Make("B");
    // The counter is used again for the next sequence, whose callback captures it by reference.
    calls = 0;
    Tweens::NewSequence()
        .Append(Tweens::Move(b, {10, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    // Thirty frames forward and fifteen back leave B halfway. The callback at the far end was
    // passed once going forward.
    Frames(45);
    EXPECT_NEAR(b->Position().x, 5, 1e-3);
    Frames(15);
    EXPECT_EQ(b->Position().x, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}
