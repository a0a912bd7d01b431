// The checks that stay in release builds: a wrong call logs one line in the
// engine's format and the caller goes on with its fallback.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/motion/Tween.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Check.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/World.h"

namespace {

struct Errors {
    Errors() {
        sink = rb::Log::AddSink([this](rb::LogLevel level, std::string_view module, std::string_view message) {
            if (level == rb::LogLevel::Error) lines.push_back(std::string(module) + ": " + std::string(message));
        });
    }
    ~Errors() { rb::Log::RemoveSink(sink); }
    std::vector<std::string> lines;
    int sink = 0;
};

TEST(CheckTest, APassingCheckIsSilentAndAFailingOneLogsOnceAndGivesFalse) {
    Errors errors;
    const int before = rb::CheckFailures();
    int evaluated = 0;
    EXPECT_TRUE(RB_CHECK(++evaluated == 1, "test", "Ctx", "never shown"));
    EXPECT_EQ(evaluated, 1);
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_EQ(rb::CheckFailures(), before);

    EXPECT_FALSE(RB_CHECK(1 + 1 == 3, "test", "Adder::Sum", "wrong sum"));
    EXPECT_EQ(errors.lines, std::vector<std::string>{"test: [Adder::Sum] wrong sum (failed: 1 + 1 == 3)"});
    EXPECT_EQ(rb::CheckFailures(), before + 1);
}

// Wrong calls the game can make while it runs: each logs one line naming its
// room and call, and returns what the caller can go on with.
TEST(CheckTest, WrongCallsAtRunTimeLogAndReturn) {
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* line;  // the start of the one error line
    };
    const std::vector<Case> cases = {
        {"a touch that is not down",
         [] {
             rb::Input::Reset();
             const rb::Touch& t = rb::Input::GetTouch(3);
             EXPECT_EQ(t.fingerId, 0);
             EXPECT_EQ(t.position, glm::vec2(0));
         },
         "input: [Input::GetTouch] index out of range"},
        {"a second 2D physics system for one world",
         [] {
             rb::World world;
             rb::Physics2D first(world);
             {
                 rb::Physics2D second(world);
                 EXPECT_EQ(rb::Physics2D::Of(world), &first);
             }
             EXPECT_EQ(rb::Physics2D::Of(world), &first);  // the stray one's end leaves the first in place
         },
         "physics: [Physics2D] a world has one Physics2D"},
        {"a tween without a tween system",
         [] {
             ASSERT_EQ(rb::Tweens::CurrentOrNull(), nullptr);
             rb::Tweens& fallback = rb::Tweens::Current();
             EXPECT_EQ(rb::Tweens::CurrentOrNull(), nullptr);  // the fallback never becomes current
             (void)fallback;
         },
         "tween: [Tweens] no tween system is running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors errors;
        const int before = rb::CheckFailures();
        c.call();
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_EQ(errors.lines[0].rfind(c.line, 0), 0u) << errors.lines[0];
        EXPECT_EQ(rb::CheckFailures(), before + 1);
    }
    rb::Input::Reset();
}

} // namespace

namespace {

// Where no value could carry on, the line is logged and the process ends, in
// release builds too, instead of running on into a dangling pointer.
TEST(CheckDeathTest, ADeadRefDereferencedLogsAndStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            rb::World world;
            rb::GameObject* o = world.CreateObject("Gone");
            rb::Ref<rb::GameObject> ref(o);
            world.Destroy(o);
            world.Step(1.0 / 60);
            (void)ref->Name();
        },
        "scene: \\[Ref\\] dereferencing a Ref to a destroyed object");
}

} // namespace
