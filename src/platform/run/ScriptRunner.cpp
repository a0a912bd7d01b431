/*
 * Runs a parsed script against the engine and reports the outcome as JSON records, with failures
 * also on stderr. Run enters RunCommands, which gives commands in order to Execute and stops at
 * the first Failure, returning its exit code. Touch, key and similar commands only queue input on
 * the engine's InputPlayback; Play then steps frames until the hands are idle, so the next command
 * sees the result. Solve loads another script and comes back into RunCommands one level deeper.
 */
#include "platform/run/ScriptRunner.h"

#include "platform/render/TextShaping.h"
#include <cmath>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSdk.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiText.h"
#include "platform/run/Engine.h"
#include "platform/run/Headless.h"
#include "platform/run/Monkey.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiInputField.h"

namespace rb {
namespace {

using Op = ScriptCommand::Op;

// The whole text must be a number, read with '.' as the decimal point. fail() comes before peek(),
// which can set the fail bit itself once the end is reached.
bool ParseNumber(const std::string& text, double& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// Default stream precision, so six significant digits: 1234.5678 is shown as 1234.57.
std::string FormatNumber(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

// Stops at an inactive or destroyed object, whose children are then missing from the list as well.
void CollectActive(const GameObject& object, nlohmann::ordered_json& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    out.push_back(object.Path());
    for (const GameObject* child : object.Children()) CollectActive(*child, out);
}

// "Coins" stored as 60 -> "60"; for messages and dumps.
nlohmann::ordered_json PrefValue(const PrefEntry& e) {
    switch (e.type) {
    case PrefType::Int: return e.intValue;
    case PrefType::Float: return e.floatValue;
    case PrefType::String: return e.stringValue;
    }
    return nullptr;
}

// Strings get quotes, so a message shows whether a key holds the number 60 or the text "60".
std::string PrefText(const PrefEntry& e) {
    switch (e.type) {
    case PrefType::Int: return std::to_string(e.intValue);
    case PrefType::Float: return FormatNumber(e.floatValue);
    case PrefType::String: return "\"" + e.stringValue + "\"";
    }
    return {};
}

// Searches the entries one by one and returns a copy, or nothing for an absent key, which
// expect-pref treats as a case of its own.
std::optional<PrefEntry> FindPref(const std::string& key) {
    for (PrefEntry& e : Prefs::Current().All())
        if (e.key == key) return e;
    return std::nullopt;
}

// The text an object shows: an input field's, else a UI text's, else a world
// text's; on the object itself, else on the first of its children that has one.
std::optional<std::string> TextOf(const GameObject& object) {
    if (auto* field = object.GetComponent<UiInputField>()) return field->Text();
    if (auto* text = object.GetComponent<UiText>()) return text->Text();
    if (auto* text = object.GetComponent<TextRenderer>()) return text->text;
    // Depth first, and without asking whether a child is active, so text on a hidden child can be
    // found as well.
    for (const GameObject* child : object.Children())
        if (auto found = TextOf(*child)) return found;
    return std::nullopt;
}

bool SceneMatches(World& world, const std::string& scene) {
    // The name is tried first, so a scene whose name is made of digits still matches by name. By
    // number, an active index below 0 matches nothing.
    if (scene == world.ActiveSceneName()) return true;
    double index = 0;
    return ParseNumber(scene, index) && int(index) == world.ActiveSceneIndex() && world.ActiveSceneIndex() >= 0;
}

std::string SceneText(World& world) {
    return std::to_string(world.ActiveSceneIndex()) + " \"" + world.ActiveSceneName() + "\"";
}

} // namespace

// --- state ------------------------------------------------------------------------

nlohmann::ordered_json ScriptRunner::State(Engine& engine) {
    World& world = engine.GetWorld();
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (const GameObject* root : world.Roots()) CollectActive(*root, objects);
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    for (const PrefEntry& e : Prefs::Current().All()) prefs[e.key] = PrefValue(e);
    // ordered_json keeps the keys in the order written here. Dump starts from this same object and
    // changes its type.
    return {{"type", "state"},
            {"frame", Time::FrameCount()},
            {"time", Time::Now()},
            {"scene", {{"index", world.ActiveSceneIndex()}, {"name", world.ActiveSceneName()}}},
            {"objects", std::move(objects)},
            {"prefs", std::move(prefs)}};
}

// A canvas object with a non-empty rect gives the rect's centre; otherwise the main camera
// projects its position. The point may lie off the screen, which is for the callers to check.
std::optional<glm::vec2> ScriptRunner::ScreenPointOf(const GameObject& object) {
    if (object.Rect() && Canvas::CanvasOf(object)) {
        ScreenRect rect = Canvas::ScreenRectOf(object);
        if (!rect.Empty()) return rect.Center();
    }
    if (Camera* camera = Camera::Main()) return glm::vec2(camera->WorldToScreen(object.Position()));
    return std::nullopt;
}

// --- running ----------------------------------------------------------------------

int ScriptRunner::Run(const Script& script) { return RunCommands(script, 0); }

// Returns 0 when the commands succeed or the game asks to quit, else the exit code of the first
// failure; the commands after it do not run.
int ScriptRunner::RunCommands(const Script& script, int depth) {
    for (const ScriptCommand& c : script.Commands()) {
        // Asked before each command, so the command during which the game quit is completed first,
        // and the rest are skipped without counting as a failure.
        if (Device::QuitRequested()) {
            Headless::Print({{"type", "quit"}, {"file", script.File()}, {"line", c.line}});
            return 0;
        }
        std::optional<Failure> failure = Execute(c, depth);
        // Relies on the order of Op: the expectations stand together from ExpectEvent to
        // ExpectClip. One added outside that range would print no "ok" record and would fail as a
        // plain command.
        bool isExpect = c.op >= Op::ExpectEvent && c.op <= Op::ExpectClip;
        if (!failure) {
            if (isExpect)
                Headless::Print({{"type", "expect"}, {"file", script.File()}, {"line", c.line},
                                 {"command", c.source}, {"ok", true}});
            continue;
        }
        if (failure->reported) return failure->exitCode;  // a solution script's own line said it
        // The same failure goes out twice, as a JSON record and as a "file:line:" text on stderr.
        // `found` is added only where there is something to show.
        nlohmann::ordered_json line = {{"type", isExpect ? "expect" : "fail"}, {"file", script.File()},
                                       {"line", c.line}, {"command", c.source}};
        if (isExpect) line["ok"] = false;
        line["message"] = failure->message;
        if (!failure->found.empty()) line["found"] = failure->found;
        Headless::Print(line);
        std::cerr << script.File() << ":" << c.line << ": " << c.source << ": " << failure->message
                  << (failure->found.empty() ? "" : "; found " + failure->found) << '\n';
        return failure->exitCode;
    }
    return 0;
}

// Steps nothing when no input is queued, so commands may call it whether or not they queued any.
void ScriptRunner::Play() {
    InputPlayback& hands = engine_.Playback();
    while (!hands.Idle()) engine_.StepFrame();
}

// Objects are looked up when the command runs, so a path may name something that earlier commands
// brought into being.
std::optional<ScriptRunner::Failure> ScriptRunner::Point(const ScriptPoint& p, glm::vec2& out) const {
    if (!p.IsObject()) {
        out = p.pixels;
        return std::nullopt;
    }
    GameObject* object = engine_.GetWorld().FindByPath(p.path);
    if (!object) return Failure{"no object at @" + p.path, "", 1};
    std::optional<glm::vec2> screen = ScreenPointOf(*object);
    if (!screen) return Failure{"cannot place @" + p.path + " on the screen (no canvas or main camera)", "", 1};
    out = *screen;
    return std::nullopt;
}

glm::vec2 ScriptRunner::ScreenSize() const {
    return {float(engine_.Config().width), float(engine_.Config().height)};
}

std::optional<ScriptRunner::Failure> ScriptRunner::OffScreen(const ScriptCommand& c,
                                                              const std::vector<glm::vec2>& at) const {
    // The points have been placed by now, so the default objectsPlaced = true has object points
    // judged too.
    std::string why = Script::OffScreen(c, at, ScreenSize());
    if (why.empty()) return std::nullopt;
    return Failure{"no finger can " + std::string(Script::OpName(c.op)) + " there: " + why, "", 1};
}

// Nothing returned means success. A case that breaks out of the switch goes on to Play at the end,
// which plays its queued input; a case that returns skips that, so a command that queues input
// must break or call Play itself.
std::optional<ScriptRunner::Failure> ScriptRunner::Execute(const ScriptCommand& c, int depth) {
    World& world = engine_.GetWorld();
    InputPlayback& hands = engine_.Playback();
    auto expect = [&](bool ok, std::string message, std::string found) -> std::optional<Failure> {
        // A failed expectation ends the run with code 1; code 2 is kept for a solution script that
        // does not parse.
        if (!ok) return Failure{std::move(message), std::move(found), 1};
        return std::nullopt;
    };
    glm::vec2 a{0, 0}, b{0, 0};

    switch (c.op) {
    case Op::Wait: {
        // Rounds to the nearest whole frame; a wait shorter than half a step runs none.
        int frames = int(std::lround(c.seconds / Engine::kFixedStep));
        for (int i = 0; i < frames; ++i) engine_.StepFrame();
        return std::nullopt;
    }
    case Op::Frames:
        for (int i = 0; i < int(c.number); ++i) engine_.StepFrame();
        return std::nullopt;

    case Op::Tap:
    case Op::Press:
    case Op::Move:
    case Op::Release:
    case Op::Drag:
    case Op::Pinch: {
        // Every finger lands where a finger can: on the screen.
        std::vector<glm::vec2> at(c.points.size());
        // The points are placed and checked before the hands get anything, so a failing command
        // leaves no half-queued gesture.
        for (size_t i = 0; i < c.points.size(); ++i)
            if (auto f = Point(c.points[i], at[i])) return f;
        if (auto f = OffScreen(c, at)) return f;
        if (!at.empty()) a = at[0];
        if (at.size() > 1) b = at[1];
        switch (c.op) {
        case Op::Tap: hands.Tap(a); break;
        case Op::Press: hands.Press(a); break;
        case Op::Move: hands.MoveTo(a, c.seconds); break;
        case Op::Release:
            // With a point, the finger first moves there in no time and then lets go; without one
            // it is released where it is.
            if (!at.empty()) hands.MoveTo(a, 0);
            hands.Release();
            break;
        case Op::Drag: hands.Drag(a, b, c.seconds); break;
        // Only Pinch can get here, as the outer cases admit no other Op.
        default: hands.Pinch(a, float(c.number), float(c.number2), c.seconds); break;
        }
        break;
    }
    case Op::Wheel: hands.Wheel(float(c.number)); break;
    case Op::Key: hands.KeyPress(KeyFromName(c.name)); break;
    case Op::Type: hands.Type(c.text); break;
    // Plays the queued shake out first, then steps kShakeFrames more frames. It returns instead of
    // breaking because Play has already run.
    case Op::Shake:
        hands.Shake();
        Play();
        for (int i = 0; i < Input::kShakeFrames; ++i) engine_.StepFrame();
        return std::nullopt;
    case Op::Pause: hands.FocusLost(); break;
    case Op::Resume: hands.FocusGained(); break;
    // Takes effect without input, so no frame is stepped; the same holds for the three set-pref
    // commands.
    case Op::Network: Device::SetNetworkOverride(c.flag); return std::nullopt;
    case Op::Button:
        if (auto f = Button(c)) return f;
        break;

    case Op::SetPref: Prefs::Current().SetInt(c.name, int(c.number)); return std::nullopt;
    case Op::SetPrefFloat: Prefs::Current().SetFloat(c.name, float(c.number)); return std::nullopt;
    case Op::SetPrefString: Prefs::Current().SetString(c.name, c.text); return std::nullopt;
    case Op::Load:
        if (!engine_.LoadScene(c.name)) return Failure{"the scene \"" + c.name + "\" could not be loaded (see the log)", "", 1};
        return std::nullopt;

    case Op::ExpectEvent: {
        std::string found;
        // Gathered for the failure message; whether the event was logged is decided by EventLogged
        // alone.
        for (const std::string& e : Headless::Events()) found += (found.empty() ? "" : ", ") + e;
        return expect(Headless::EventLogged(c.name), "the event " + c.name + " was not logged",
                      found.empty() ? "no events" : found);
    }
    case Op::ExpectNoEvent:
        return expect(!Headless::EventLogged(c.name), "the event " + c.name + " was logged", c.name);
    case Op::ExpectPref: {
        std::optional<PrefEntry> e = FindPref(c.name);
        bool ok = false;
        double expected = 0;
        bool numeric = ParseNumber(c.text, expected);
        if (!e) {
            // So `expect-pref Coins 0` and `expect-pref Coins ""` both pass while the key does not
            // exist.
            ok = c.text.empty() || (numeric && expected == 0);  // absent keys read as 0 / ""
        } else if (e->type == PrefType::String) {
            // Text is compared exactly: a stored "60" matches 60 but not 60.0.
            ok = e->stringValue == c.text;
        } else if (numeric) {
            double v = e->type == PrefType::Int ? double(e->intValue) : double(e->floatValue);
            // Ints must be equal. Floats may differ by 1e-4 of the expected value, and by 1e-4 at
            // least: 2500 allows 0.25, and 0.5 allows 0.0001. Text that is not a number leaves ok
            // false for both types.
            ok = e->type == PrefType::Int ? v == expected : std::fabs(v - expected) <= 1e-4 * std::max(1.0, std::fabs(expected));
        }
        return expect(ok, c.name + " should be " + c.text, e ? PrefText(*e) : "(absent)");
    }
    case Op::ExpectActive: {
        GameObject* object = world.FindByPath(c.points[0].path);
        // An object that cannot be found fails the command even when "false" is expected: inactive
        // does not mean absent.
        if (!object) return Failure{"no object at @" + c.points[0].path, "", 1};
        bool active = object->ActiveInHierarchy() && !object->IsDestroyed();
        return expect(active == c.flag, "@" + c.points[0].path + " should be " + (c.flag ? "active" : "inactive"),
                      active ? "active" : object->ActiveSelf() ? "inactive (a parent is inactive)" : "inactive");
    }
    case Op::ExpectText: {
        GameObject* object = world.FindByPath(c.points[0].path);
        if (!object) return Failure{"no object at @" + c.points[0].path, "", 1};
        std::optional<std::string> text = TextOf(*object);
        if (!text) return Failure{"@" + c.points[0].path + " shows no text", "", 1};
        // Digits read by their value: an Arabic text shows 42 as ٤٢.
        const bool same = *text == c.text || WesternDigits(*text) == c.text;
        return expect(same, "@" + c.points[0].path + " should show \"" + c.text + "\"", "\"" + *text + "\"");
    }
    case Op::ExpectLog: {
        auto lines = Headless::LogLines();
        // On failure the last log line is shown, as a hint to how far the game got.
        return expect(Headless::LogContains(c.text), "no log line contains \"" + c.text + "\"",
                      lines.empty() ? "no log lines" : "last: " + lines.back());
    }
    case Op::ExpectScene:
        return expect(SceneMatches(world, c.name), "the active scene should be " + c.name, SceneText(world));
    case Op::ExpectVibration: {
        const int count = Device::VibrationCount();
        return expect(count == int(c.number), "the device should have vibrated " + std::to_string(int(c.number)) + " times",
                      std::to_string(count));
    }
    case Op::ExpectClip: {
        std::string found;
        for (const PlayRecord& r : Audio::History()) {
            // Either the clip's name or the name of its player will do. On failure the list holds
            // the clip names only.
            if (r.clip == c.name || r.player == c.name) return std::nullopt;
            found += (found.empty() ? "" : ", ") + r.clip;
        }
        return Failure{"the clip " + c.name + " was not played", found.empty() ? "nothing played" : found, 1};
    }
    case Op::Solve: return Solve(depth);
    case Op::Monkey: {
        const std::string root = c.points.empty() ? std::string() : c.points[0].path;
        // A root missing at the start is a failure, whereas one lost during play merely sets
        // "left" in the record. A root that exists but is inactive gives "left" at once, with 0
        // gestures.
        if (!root.empty() && !world.FindByPath(root)) return Failure{"no object at @" + root, "", 1};
        Monkey monkey(engine_, uint32_t(c.number), root);
        const Monkey::Stats stats = monkey.Play(c.seconds);
        Headless::Print({{"type", "monkey"}, {"seed", int64_t(c.number)}, {"gestures", stats.gestures},
                         {"frames", stats.frames}, {"left", stats.rootLost}});
        return std::nullopt;
    }
    case Op::Screenshot: {
        std::string error;
        if (!engine_.SaveScreenshot(c.name, error)) return Failure{"screenshot failed: " + error, "", 1};
        Headless::Print({{"type", "screenshot"}, {"file", c.name}, {"frame", Time::FrameCount()}});
        return std::nullopt;
    }
    case Op::Dump: {
        nlohmann::ordered_json state = State(engine_);
        // Overwrites the "state" type set by State; the line is a new key and so goes last.
        state["type"] = "dump";
        state["line"] = c.line;
        Headless::Print(state);
        return std::nullopt;
    }
    case Op::AdClose: {
        const auto& hook = Headless::GetAdCloseHook();
        std::string why;
        // A hook, when one is installed, replaces the ad SDK's own closing. Either one can give
        // the reason for a refusal in `why`.
        if (!(hook ? hook(why) : AdSdk::CloseShownAd(&why))) return Failure{"no ad to close", why, 1};
        // One frame runs so that the game can react to the closing before the next command.
        engine_.StepFrame();
        return std::nullopt;
    }
    }
    // Reached by the cases that left input on the hands; it is played to its end before the
    // command counts as done.
    Play();
    return std::nullopt;
}

std::optional<ScriptRunner::Failure> ScriptRunner::Solve(int depth) {
    const auto& hook = Headless::GetSolveHook();
    if (!hook) return Failure{"no solution scripts are installed (the game provides them)", "", 1};
    // A solution script may itself contain `solve`, so the depth limit keeps scripts that lead
    // back to each other from recursing without end.
    if (depth >= kMaxSolveDepth) return Failure{"solution scripts nest too deep", "", 1};
    std::string why;
    std::string path = hook(why);
    if (path.empty()) return Failure{"no solution script for the current level", why, 1};
    ScriptError error;
    // Given the screen size, so a literal point outside it is refused before the solution's first
    // command runs.
    std::optional<Script> solution = Script::Load(path, error, ScreenSize());
    if (!solution) {
        Headless::Print({{"type", "error"}, {"file", error.file}, {"line", error.line}, {"message", error.message}});
        std::cerr << error.ToString() << '\n';
        return Failure{"the solution script does not parse", error.ToString(), 2};
    }
    Headless::Print({{"type", "solve"}, {"file", path}});
    int code = RunCommands(*solution, depth + 1);
    // The nested run has already printed what went wrong, so the failure is marked as reported and
    // has no message; its exit code travels up through the outer scripts unchanged.
    if (code != 0) return Failure{"", "", code, true};
    return std::nullopt;
}

// Taps the button through the scripted hands, after checking that the tap
// would reach it (nothing drawn over it takes the click).
std::optional<ScriptRunner::Failure> ScriptRunner::Button(const ScriptCommand& c) {
    World& world = engine_.GetWorld();
    std::optional<std::string> arg;
    // Only the flag tells "no argument" from an empty one, so `arg` stays unset unless an argument
    // was written.
    if (c.flag) arg = c.text;
    UiButton* button = UiButton::FindBound(world, c.name, arg);
    if (!button) {
        std::string found;
        // Nothing suitable was found, so the message lists the buttons bound to the operation,
        // whatever their argument, each with the first reason that applies: hidden, disabled, not
        // interactable, else shown. A "shown" entry thus points to a differing argument.
        for (UiButton* b : world.FindObjectsOfType<UiButton>(true)) {
            for (const UiHandler& h : b->Handlers()) {
                if (h.operation != c.name) continue;
                std::string state = !b->Owner().ActiveInHierarchy() ? "hidden"
                                    : !b->IsActiveAndEnabled()      ? "disabled"
                                    : !b->IsInteractable()          ? "not interactable"
                                                                    : "shown";
                std::string argText = ArgText(h.arg);
                if (!found.empty()) found += ", ";
                found += "@";
                found += b->Owner().Path();
                if (!argText.empty()) found.append(" ").append(argText);
                found.append(" (").append(state).append(")");
            }
        }
        return Failure{"no shown, interactable button is bound to " + c.name + (arg ? " " + *arg : ""),
                       found.empty() ? "no button bound to it" : found, 1};
    }
    std::optional<glm::vec2> point = ScreenPointOf(button->Owner());
    if (!point) return Failure{"cannot place @" + button->Owner().Path() + " on the screen", "", 1};
    // Written as a negated test so that a NaN coordinate, for which each comparison is false, also
    // counts as off the screen.
    if (!(point->x >= 0 && point->y >= 0 && point->x <= ScreenSize().x && point->y <= ScreenSize().y))
        return Failure{"the button @" + button->Owner().Path() + " is off the screen", "its centre at (" +
                       FormatNumber(point->x) + ", " + FormatNumber(point->y) + ")", 1};
    auto hits = UiEvents::RaycastAll(world, *point);
    // Compares the object that would handle the click, not the graphic that was hit, since the two
    // may differ. Only the front hit counts: if it has no click handler, the button is covered.
    GameObject* taker = hits.empty() ? nullptr : UiEvents::FindHandler(hits.front().object, ui::kClick);
    if (taker != &button->Owner()) {
        std::string top = "nothing under its centre";
        if (!hits.empty()) top = std::string("@").append(hits.front().object->Path()).append(" on top");
        return Failure{"the button @" + button->Owner().Path() + " is covered", top, 1};
    }
    // Only queues the tap; Execute breaks out of its switch afterwards, and Play carries it out.
    engine_.Playback().Tap(*point);
    return std::nullopt;
}

} // namespace rb
