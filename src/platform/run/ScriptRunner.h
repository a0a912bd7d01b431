#pragma once
// Plays a parsed scenario script against a running headless engine, one
// command after another, at the engine's fixed 1/60 s step. Input commands go
// through the scripted hands (InputPlayback -> Input::Feed), so the game sees
// the same events a window would give it.
//
// Exit codes of Run: 0 when every command ran and every expect held; 1 at
// the first failed expect or command (after printing the script's file and
// line and what was found); 2 when a solution script played by `solve` does
// not parse. The caller parses the top-level script before starting.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/run/Script.h"

namespace rb {

class Engine;
class GameObject;

class ScriptRunner {
public:
    static constexpr int kMaxSolveDepth = 4;

    explicit ScriptRunner(Engine& engine) : engine_(engine) {}
    int Run(const Script& script);

    // The state a `dump` prints: the active scene, every active object's
    // path, the preferences.
    static nlohmann::ordered_json State(Engine& engine);

    // Where a command aims at an object: a UI element's rect centre, a world
    // object's position through the main camera. Nothing when it cannot tell.
    static std::optional<glm::vec2> ScreenPointOf(const GameObject& object);

private:
    struct Failure {
        std::string message;
        std::string found;
        int exitCode = 1;
        bool reported = false;  // printed already (by a solution script's runner)
    };
    std::optional<Failure> Execute(const ScriptCommand& c, int depth);
    std::optional<Failure> Solve(int depth);
    std::optional<Failure> Point(const ScriptPoint& p, glm::vec2& out) const;
    std::optional<Failure> Button(const ScriptCommand& c);
    // A failure when a touch command's fingers (at its points, placed) would
    // leave the screen.
    std::optional<Failure> OffScreen(const ScriptCommand& c, const std::vector<glm::vec2>& at) const;
    glm::vec2 ScreenSize() const;  // the run's logical screen, pixels
    void Play();  // steps frames until the queued gestures have played
    int RunCommands(const Script& script, int depth);

    Engine& engine_;
};

} // namespace rb
