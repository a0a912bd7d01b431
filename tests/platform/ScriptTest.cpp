// The scenario script parser: every command parses, and a bad line is refused
// before anything runs, naming its line.
#include <gtest/gtest.h>

#include "platform/run/Script.h"

namespace rb {
namespace {

using Op = ScriptCommand::Op;

// Parses without a screen size, so off-screen points are not judged here. A refusal is recorded
// with EXPECT_TRUE, since gtest's ASSERT macros cannot be used in a function that returns a value.
// The optional then comes back empty, and a caller must check it before dereferencing.
std::optional<Script> ParseOk(const std::string& text) {
    ScriptError error;
    auto script = Script::Parse(text, "t.script", error);
    EXPECT_TRUE(script) << text << " -> " << error.ToString();
    return script;
}

// Every row is a complete one-line script, and the op is the only parsed value compared. Where the
// arguments end up is checked in ArgumentsLandInTheirFields.
TEST(ScriptTest, EveryCommandParses) {
    struct Case {
        const char* line;
        Op op;
    };
    // Commands with more than one argument form have a row for several of them: a point as an
    // @path or as two pixel numbers, a move with or without its seconds, a monkey with or without
    // an object to stay in.
    const Case cases[] = {
        {"wait 3.5", Op::Wait},
        {"frames 10", Op::Frames},
        {"tap @Levels/Level01/Apple", Op::Tap},
        {"tap 360 640", Op::Tap},
        {"press @A", Op::Press},
        {"move @B 0.5", Op::Move},
        {"move 10 20", Op::Move},
        {"release", Op::Release},
        {"drag @A @B 0.5", Op::Drag},
        {"drag 1 2 @B 0.25", Op::Drag},
        {"pinch 360 640 100 300 0.5", Op::Pinch},
        {"wheel 3", Op::Wheel},
        {"wheel -1.5", Op::Wheel},
        {"key back", Op::Key},
        {"key space", Op::Key},
        {"key c", Op::Key},
        {"key right", Op::Key},
        {"key return", Op::Key},
        {"key 7", Op::Key},
        {"type 42", Op::Type},
        {"shake", Op::Shake},
        {"pause", Op::Pause},
        {"resume", Op::Resume},
        {"network off", Op::Network},
        {"button GameplayHandler.NextLevel", Op::Button},
        {"button LevelLocking.LevelSelection 4", Op::Button},
        {"set-pref Levelsss7 1", Op::SetPref},
        {"set-pref-float CameraSize 5.0", Op::SetPrefFloat},
        {"set-pref-string localization_language Arabic", Op::SetPrefString},
        {"load 1", Op::Load},
        {"load Loading", Op::Load},
        {"expect-event LevelCompleted1", Op::ExpectEvent},
        {"expect-no-event GameLaunched", Op::ExpectNoEvent},
        {"expect-pref Coins 60", Op::ExpectPref},
        {"expect-active @Path true", Op::ExpectActive},
        {"expect-text @Path 01", Op::ExpectText},
        {"expect-log \"text\"", Op::ExpectLog},
        {"expect-scene 1", Op::ExpectScene},
        {"expect-vibration 1", Op::ExpectVibration},
        {"expect-clip LevelCompletee", Op::ExpectClip},
        {"solve", Op::Solve},
        {"screenshot out.png", Op::Screenshot},
        {"dump", Op::Dump},
        {"ad-close", Op::AdClose},
        {"monkey 7 6", Op::Monkey},
        {"monkey 7 6 @Levels/Level09", Op::Monkey},
    };
    for (const Case& c : cases) {
        auto script = ParseOk(c.line);
        // Dereferencing an empty optional is undefined, so a refused row ends the whole test here
        // and the rows after it are not tried.
        ASSERT_TRUE(script);
        // The count has to hold before the next line indexes element 0. It also shows that a
        // single line yields a single command.
        ASSERT_EQ(script->Commands().size(), 1u) << c.line;
        EXPECT_EQ(script->Commands()[0].op, c.op) << c.line;
    }
}

// One script mixes comments, a blank line, a bar and quotes, because these affect both how
// commands are split and how they are numbered. The commands are then checked by index, so adding
// a line in the middle shifts every index after it.
TEST(ScriptTest, ArgumentsLandInTheirFields) {
    auto s = ParseOk(
        "# a comment line\n"
        "\n"
        "drag @A 1 2 0.5   # trailing comment\n"
        "pinch @Zoom 100 300 0.25 | network on\n"
        "expect-text @\"Canvas/Coin Text\" \"hello  \\\"you\\\"\"\n"
        "set-pref-string Name \"\"\n"
        "type hello world\n"
        "button Loading.LoadingScene 1\n"
        "expect-log \"a | b # c\"\n");
    ASSERT_TRUE(s);
    const auto& c = s->Commands();
    // Nine source lines give eight commands: the comment and the blank line give none, the pinch
    // line gives two at its bar, and the bar inside the last line's quotes splits nothing.
    ASSERT_EQ(c.size(), 8u);

    EXPECT_EQ(c[0].line, 3);
    ASSERT_EQ(c[0].points.size(), 2u);
    // The leading @ marks an object and is not kept in the path.
    EXPECT_EQ(c[0].points[0].path, "A");
    EXPECT_FALSE(c[0].points[1].IsObject());
    // An object point takes one word and a pixel point takes two. In "@A 1 2 0.5" the numbers 1
    // and 2 therefore form the second point, and 0.5 is left for the seconds.
    EXPECT_EQ(c[0].points[1].pixels, glm::vec2(1, 2));
    EXPECT_DOUBLE_EQ(c[0].seconds, 0.5);

    EXPECT_EQ(c[1].points[0].path, "Zoom");
    // The two pinch distances keep their written order, start in number and end in number2.
    EXPECT_DOUBLE_EQ(c[1].number, 100);
    EXPECT_DOUBLE_EQ(c[1].number2, 300);
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.25);
    EXPECT_EQ(c[2].op, Op::Network);
    EXPECT_TRUE(c[2].flag);
    EXPECT_EQ(c[2].line, 4);

    // Quotes may follow the @, which is how a path containing a space stays one argument.
    EXPECT_EQ(c[3].points[0].path, "Canvas/Coin Text");
    // Inside quotes the double space survives and \" becomes a plain quote mark.
    EXPECT_EQ(c[3].text, "hello  \"you\"");
    EXPECT_EQ(c[4].text, "");
    // Unquoted words after type are joined into one text.
    EXPECT_EQ(c[5].text, "hello world");
    EXPECT_EQ(c[6].name, "Loading.LoadingScene");
    EXPECT_TRUE(c[6].flag);
    // The button's argument is kept as text, not converted to a number, and flag is set beside it.
    EXPECT_EQ(c[6].text, "1");
    EXPECT_EQ(c[7].text, "a | b # c");
}

TEST(ScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    // Some values sit just past a limit: 601 against 600 seconds, 2147483648 against the largest
    // int. 4294967297 is 2^32 + 1, which would turn into a valid index 1 if it were cut to 32
    // bits. The last row shows that blank lines count and that a quoted word is not taken as a
    // command name.
    const Case cases[] = {
        {"wait 1\nfly away\n", 2, "unknown command \"fly\""},
        {"wait\n", 1, "wait: expected seconds"},
        {"wait -1\n", 1, "must not be below 0"},
        {"wait soon\n", 1, "got \"soon\""},
        {"wait 1e12\n", 1, "must not be above 86400"},
        {"move @A 1e8\n", 1, "must not be above 600"},
        {"pinch 360 640 100 300 1e7\n", 1, "must not be above 600"},
        {"drag @A @B 601\n", 1, "must not be above 600"},
        {"frames 2.5\n", 1, "frame count"},
        {"tap\n", 1, "expected a point"},
        {"tap 10\n", 1, "expected a point"},
        {"tap @\n", 1, "empty object path"},
        {"tap 1 2 3\n", 1, "unexpected argument \"3\""},
        {"drag @A @B\n", 1, "expected seconds"},
        {"pinch 1 2 3 4\n", 1, "expected seconds"},
        {"key banana\n", 1, "unknown key \"banana\""},
        {"monkey 7\n", 1, "expected seconds"},
        {"monkey -1 6\n", 1, "seed"},
        {"monkey 7 6 10 20\n", 1, "expected an object"},
        {"type\n", 1, "expected text to type"},
        {"network maybe\n", 1, "expected on or off"},
        {"button NextLevel\n", 1, "Class.Operation"},
        {"set-pref Coins many\n", 1, "an integer"},
        {"set-pref Coins 3000000000\n", 1, "an integer"},
        {"set-pref-float CameraSize\n", 1, "a number"},
        {"load\n", 1, "build index or scene name"},
        {"expect-active @A yes\n", 1, "expected true or false"},
        {"expect-active 1 2 true\n", 1, "expected an object"},
        {"expect-text @A\n", 1, "expected the expected text"},
        {"screenshot out.jpg\n", 1, ".png"},
        {"expect-vibration -1\n", 1, "a count of vibrations"},
        // Counts and indexes are whole numbers in range: never truncated, never past an int.
        {"wait 1\nexpect-vibration 1.5\n", 2, "a count of vibrations (a whole number from 0 to 2147483647), got \"1.5\""},
        {"expect-vibration 2147483648\n", 1, "a count of vibrations"},
        {"expect-vibration 1e3\n", 1, "a count of vibrations"},
        {"expect-vibration 99999999999999999999\n", 1, "a count of vibrations"},
        {"expect-scene 1.9\n", 1, "expected a build index (a whole number from 0 to 2147483647) or a scene name, got \"1.9\""},
        {"expect-scene -1\n", 1, "expected a build index"},
        {"expect-scene 4294967297\n", 1, "expected a build index"},
        {"load 2.5\n", 1, "expected a build index"},
        {"frames 1e20\n", 1, "frame count"},
        {"dump now\n", 1, "unexpected argument"},
        {"wait 1 | | dump\n", 1, "empty command"},
        {"expect-log \"open\n", 1, "unterminated quote"},
        {"\n\n\"wait\" 1\n", 3, "unknown command"},
    };
    for (const Case& c : cases) {
        // A fresh error for each row keeps one row's line or message from satisfying the next.
        ScriptError error;
        auto script = Script::Parse(c.text, "bad.script", error);
        EXPECT_FALSE(script) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " -> " << error.message;
        // rfind with start position 0 can only match at the beginning, so this checks that the
        // text starts with, for example, "bad.script:2: ".
        EXPECT_EQ(error.ToString().rfind("bad.script:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

// Given the screen, a literal point no finger could touch is refused before
// anything runs, naming its line; the screen's edges are still on it. A
// pinch's fingers sit side by side, half the wider distance each way from its
// centre. An object's point is left for the run to judge.
TEST(ScriptTest, InputOutsideTheScreenIsRefusedWithItsLine) {
    const glm::vec2 screen(720, 1280);
    struct Case {
        const char* line;
        bool ok;
        const char* says;  // part of the refusal
    };
    // For the pinch from 100 to 800 at x 360, the wider distance is 800, so the fingers reach 400
    // each way, from -40 to 760. With 720 they reach exactly 0 and 720, which is still allowed. A
    // drag with one object end still has its literal end checked.
    const Case cases[] = {
        {"tap 360 640", true, ""},
        {"tap 0 0", true, ""},
        {"tap 720 1280", true, ""},
        {"tap 721 640", false, "tap: the point (721, 640) is outside the 720x1280 screen"},
        {"tap -1 640", false, "the point (-1, 640)"},
        {"tap 360 1281", false, "the point (360, 1281)"},
        {"press 360 -0.5", false, "press: the point (360, -0.5)"},
        {"press 10 10", true, ""},
        {"move 700 1200 0.3", true, ""},
        {"move 800 1200 0.3", false, "move: the point (800, 1200)"},
        {"release 360 640", true, ""},
        {"release 360 2000", false, "release: the point (360, 2000)"},
        {"drag 100 100 620 1180 0.5", true, ""},
        {"drag -50 100 620 1180 0.5", false, "drag: the start point (-50, 100)"},
        {"drag 100 100 620 1400 0.5", false, "drag: the end point (620, 1400)"},
        {"drag @A 900 100 0.5", false, "drag: the end point (900, 100)"},
        {"drag @A @B 0.5", true, ""},
        {"tap @Off/Screen", true, ""},
        {"pinch 360 640 100 400 0.5", true, ""},
        {"pinch 360 640 720 100 0.5", true, ""},  // the fingers start on the edges
        {"pinch 360 640 100 800 0.5", false, "pinch: the pinch's fingers reach from (-40, 640) to (760, 640), outside the 720x1280 screen"},
        {"pinch 100 640 300 100 0.5", false, "from (-50, 640) to (250, 640)"},
        {"pinch 360 1300 10 20 0.5", false, "(350, 1300) to (370, 1300)"},
        {"pinch @A 5000 10 0.5", true, ""},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("wait 1\n") + c.line + "\n";
        ScriptError error;
        auto script = Script::Parse(text, "screen.script", error, screen);
        EXPECT_EQ(bool(script), c.ok) << c.line << " -> " << error.ToString();
        // Accepted rows have no refusal to inspect, so the checks below are only for refused ones.
        if (c.ok) continue;
        EXPECT_EQ(error.line, 2) << c.line;
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.line << " -> " << error.message;
        EXPECT_EQ(error.ToString().rfind("screen.script:2: ", 0), 0u) << error.ToString();
        // Without a screen to judge by, the same line parses as before.
        EXPECT_TRUE(Script::Parse(text, "screen.script", error)) << c.line;
    }
    // The size is the run's own: a wide screen takes what a tall one refuses.
    ScriptError error;
    // The x of 900 fits a width of 960 but not 720. The refusal must quote the size passed in,
    // 720x1560, not a fixed one.
    EXPECT_TRUE(Script::Parse("tap 900 640\n", "wide.script", error, glm::vec2(960, 1280)));
    EXPECT_FALSE(Script::Parse("tap 900 640\n", "tall.script", error, glm::vec2(720, 1560)));
    EXPECT_NE(error.message.find("720x1560 screen"), std::string::npos) << error.message;
}

} // namespace
} // namespace rb
