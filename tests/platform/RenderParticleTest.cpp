/*
 * These tests run particle systems and check how many particles are alive, when an effect ends and
 * that the picture can be repeated. Two of them step a bare World at 60 steps a second, so elapsed
 * time is a frame count, and the third draws through a RenderScene.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/ParticleSystem.h"

using namespace rb;
using rb::test::RenderScene;

namespace {

ParticleSystem* AddBurst(World& world, const char* name, int count) {
    GameObject* o = world.CreateObject(name);
    ParticleSystem* ps = o->AddComponent<ParticleSystem>();  // plays on awake
    ps->burstCount = count;
    ps->lifetime = 0.5f;
    ps->lifetimeVariation = 0.2f;
    ps->duration = 0.25f;
    // Adding the component already started it, before the fields above were set. Stopping with
    // true removes those particles, and Play then bursts with the new values, before any step.
    ps->Stop(true);
    ps->Play();
    return ps;
}

TEST(RenderParticleTest, BurstEmitsItsCountThenEndsWhenTheLastParticleDies) {
    World world;
    ParticleSystem* ps = AddBurst(world, "burst", 25);
    EXPECT_EQ(ps->AliveCount(), 25);
    EXPECT_TRUE(ps->IsPlaying());
    int frames = 0;
    // The limit of 600 frames turns an effect that does not end into a failed check instead of a
    // hang.
    while (ps->IsPlaying() && frames < 600) {
        world.Step(1.0 / 60);
        ++frames;
    }
    EXPECT_EQ(ps->AliveCount(), 0);
    // Every particle lives 0.5 s ± 20%: the effect ends between 0.4 and 0.6 s.
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 37);

    // Played again it bursts again; Stop(true) ends it at once.
    ps->Play();
    EXPECT_EQ(ps->AliveCount(), 25);
    ps->Stop(true);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->AliveCount(), 0);
}

TEST(RenderParticleTest, RateLoopCapAndStopAction) {
    World world;
    ParticleSystem* ps = AddBurst(world, "rain", 0);
    ps->rateOverTime = 60;
    // Without looping, emission would end after 0.25 s, about 15 particles, and not reach the cap
    // of 20. The 10 s lifetime keeps any from dying during the 70 steps.
    ps->loop = true;
    ps->maxParticles = 20;
    ps->lifetime = 10;
    for (int i = 0; i < 10; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(ps->AliveCount(), 10);  // one a frame at 60 a second
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_EQ(ps->AliveCount(), 20);  // capped
    EXPECT_TRUE(ps->IsPlaying());

    ParticleSystem* once = AddBurst(world, "once", 5);
    once->stopAction = StopAction::Destroy;
    // Reads as false once the object is destroyed. The raw pointer must not be used after the
    // loop.
    Ref<GameObject> owner = &once->Owner();
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(owner);
}

TEST(RenderParticleTest, SameSceneDrawsTheSameParticlesEveryRun) {
    auto run = [] {
        RenderScene scene;
        scene.AddCamera();
        ParticleSystem* ps = AddBurst(scene.world, "confetti", 40);
        ps->spin = 90;
        ps->gravity = 0.5f;
        ps->sprite = "emoji:🎉";
        for (int i = 0; i < 10; ++i) scene.Frame();
        return scene.Frame();
    };
    const Image a = run(), b = run();
    // Two blank frames would be equal too, so this first makes sure something was drawn.
    EXPECT_GT(rb::test::CountDifferent(a, {0, 0, 720, 1280}, {0, 0, 0, 255}), 500);
    EXPECT_EQ(a.pixels, b.pixels);
}

} // namespace
