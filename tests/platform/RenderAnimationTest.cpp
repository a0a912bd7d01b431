/*
 * Checks how clip text becomes keys and how two components play them on a scene object. Clips go
 * in as text, World::Step moves time on, and the tests read the object's local transform or the
 * name of the current clip. Animation is started by name and plays relative to the pose it finds,
 * while Animator picks its clip from bools. All expected positions rest on a fixed step of a
 * sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/motion/Animation.h"
#include "platform/motion/Animator.h"

using namespace rb;

namespace {

constexpr double kStep = 1.0 / 60;

void StepSeconds(World& world, double seconds) {
    // Adding 0.5 rounds to the nearest step, so a quotient just below 15 for 0.25 seconds still
    // gives 15 steps and not 14.
    for (int i = 0, n = int(seconds / kStep + 0.5); i < n; ++i) world.Step(kStep);
}

TEST(RenderAnimationTest, ClipTextParsesOrSaysWhatIsWrong) {
    std::string error;
    auto clip = AnimationClip::Parse("pulse loop smooth 0:scale=1 0.25:scale=1.2,1.5;pos=0,2 0.5:rot=90", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "pulse");
    EXPECT_TRUE(clip->loop);
    EXPECT_TRUE(clip->smooth);
    ASSERT_EQ(clip->keys.size(), 3u);
    EXPECT_EQ(*clip->keys[0].scale, glm::vec3(1, 1, 1));
    EXPECT_EQ(*clip->keys[1].scale, glm::vec3(1.2f, 1.5f, 1));
    EXPECT_EQ(*clip->keys[1].position, glm::vec3(0, 2, 0));
    EXPECT_EQ(*clip->keys[2].rotation, glm::vec3(0, 0, 90));
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);

    // Each text is paired with a piece its error must contain, mostly the offending word itself.
    // Key times may not decrease, so 1 followed by 0.5 is refused.
    const std::pair<const char*, const char*> bad[] = {
        {"", "empty"}, {"x", "no keys"}, {"x 0:size=2", "'size=2'"}, {"x fast", "'fast'"},
        {"x 1:pos=0 0.5:pos=1", "go back"}, {"x 0:scale=a", "'scale=a'"},
    };
    for (auto [text, part] : bad) {
        error.clear();
        EXPECT_FALSE(AnimationClip::Parse(text, error)) << text;
        EXPECT_NE(error.find(part), std::string::npos) << text << ": " << error;
    }
}

TEST(RenderAnimationTest, LegacyAnimationPlaysRelativeToTheRestPoseAndHoldsTheEnd) {
    World world;
    GameObject* o = world.CreateObject("bucket");
    o->SetLocalPosition({3, 1, 0});
    o->SetLocalScale({2, 2, 1});
    Animation* anim = o->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->clips = {"fill 0:scale=1;pos=0,0 1:scale=1.5;pos=0,2", "spin loop 0:rot=0 1:rot=360"};
    world.Step(kStep);
    EXPECT_FALSE(anim->IsPlaying());
    ASSERT_TRUE(anim->Play("fill"));
    StepSeconds(world, 0.5);
    // Halfway through, the clip's scale is 1.25 and its offset 1. Scale multiplies the rest value,
    // 2 * 1.25 = 2.5, and position adds to it, 1 + 1 = 2.
    EXPECT_NEAR(o->LocalScale().x, 2 * 1.25f, 1e-3f);
    EXPECT_NEAR(o->LocalPosition().y, 1 + 1, 1e-3f);
    StepSeconds(world, 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(o->LocalPosition().y, 3, 1e-4f);
    // Moved by someone else, then replayed: the clip starts from the new rest place.
    o->SetLocalPosition({0, 10 + 2, 0});  // 2 = the offset it holds
    anim->Play("fill");
    EXPECT_NEAR(o->LocalPosition().y, 10, 1e-4f);
    EXPECT_NEAR(o->LocalScale().x, 2, 1e-4f);
    EXPECT_FALSE(anim->Play("missing"));
}

TEST(RenderAnimationTest, AnimatorPicksClipsByBoolsFreezesWhenDisabledAndRestartsWhenEnabled) {
    World world;
    GameObject* o = world.CreateObject("tap");
    // The object stays inactive until the clips are set, so the animator has them when it starts.
    o->SetActive(false);
    Animator* animator = o->AddComponent<Animator>();
    animator->clips = {"idle loop 0:rot=0 1:rot=10", "pour when=water 0:pos=0,0 0.5:pos=0,-1"};
    o->SetActive(true);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    animator->SetBool("water", true);
    EXPECT_EQ(animator->CurrentClip(), "pour");
    StepSeconds(world, 0.25);
    const float y = o->LocalPosition().y;
    // Each step moves the object by about 0.033, so the tolerance of 0.05 allows for being one
    // step off.
    EXPECT_NEAR(y, -0.5f, 0.05f);
    animator->SetEnabled(false);
    StepSeconds(world, 0.25);
    EXPECT_EQ(o->LocalPosition().y, y);
    animator->SetBool("water", false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    animator->Play("pour");
    EXPECT_EQ(animator->CurrentClip(), "pour");
}

} // namespace
