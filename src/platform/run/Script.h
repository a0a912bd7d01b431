#pragma once
// Scenario scripts: the parsed form of a text file that drives a headless run.
//
//   # comment
//   set-pref Coins 100 | load 1      # '|' separates commands on one line
//   tap @Canvas/Play                 # @PATH: an object by its path from a scene root
//   drag 100 200 @Levels/Bin 0.5     # a point is "@PATH" or two numbers "X Y"
//   expect-text @Canvas/Coins "100"  # double quotes keep spaces, \" and \\ escape
//
// Parse checks the whole text before anything runs: an unknown command or a
// malformed argument is an error naming the line. Object paths are looked up
// only when the command runs.
//
// Given the screen's size, Parse also refuses a literal point no finger could
// touch (outside 0..width x 0..height, edges included), and a pinch whose
// fingers (centre -/+ half the distance, side by side) would leave the
// screen. Where a point comes from an object, the runner checks it when the
// command runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace rb {

// A screen point: an object's (UI rect centre or world position through the
// main camera) or fixed pixels (origin bottom-left, y up).
struct ScriptPoint {
    std::string path;    // non-empty: the object at this path
    glm::vec2 pixels{0, 0};
    bool IsObject() const { return !path.empty(); }
};

struct ScriptCommand {
    enum class Op {
        Wait, Frames, Tap, Press, Move, Release, Drag, Pinch, Wheel, Key, Type, Shake,
        Pause, Resume, Network, Button, SetPref, SetPrefFloat, SetPrefString, Load,
        ExpectEvent, ExpectNoEvent, ExpectPref, ExpectActive, ExpectText, ExpectLog,
        ExpectScene, ExpectVibration, ExpectClip, Solve, Screenshot, Dump, AdClose, Monkey,
    };

    Op op = Op::Dump;
    int line = 0;               // 1-based line of the script
    std::string source;         // the command as written, for messages
    std::vector<ScriptPoint> points;
    double seconds = 0;         // wait, move, drag, pinch, monkey
    double number = 0;          // frames, wheel, set-pref(-float); pinch: D0; monkey: its seed
    double number2 = 0;         // pinch: D1
    std::string name;           // key, pref key, event, scene, clip, operation, file
    std::string text;           // type, set-pref-string, expect-text, expect-log, expect-pref, button argument
    bool flag = false;          // network on, expect-active true, button has an argument
};

struct ScriptError {
    std::string file;
    int line = 0;
    std::string message;
    std::string ToString() const;  // "file:line: message"
};

class Script {
public:
    // Parses a whole script; on failure returns nothing and fills `error`.
    // With `screen`, input aimed outside it is an error too.
    static std::optional<Script> Parse(std::string_view text, std::string file, ScriptError& error,
                                       std::optional<glm::vec2> screen = std::nullopt);
    static std::optional<Script> Load(const std::string& path, ScriptError& error,
                                      std::optional<glm::vec2> screen = std::nullopt);

    // Why a command's input would leave the screen, or "" when every finger
    // stays on it. `points` are the command's points on the screen, in order
    // (a pinch: its centre; its distances are the command's numbers).
    // Without `objectsPlaced`, points that come from objects are not judged.
    static std::string OffScreen(const ScriptCommand& command, const std::vector<glm::vec2>& points,
                                 glm::vec2 screen, bool objectsPlaced = true);
    // Whether a command's points are fingers on the screen (tap, press, move,
    // release, drag, pinch).
    static bool IsTouch(ScriptCommand::Op op);

    const std::string& File() const { return file_; }
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

    static std::string_view OpName(ScriptCommand::Op op);

private:
    std::string file_;
    std::vector<ScriptCommand> commands_;
};

} // namespace rb
