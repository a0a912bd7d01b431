/*
 * Turns script text into a list of checked commands, or into one error that names the line. Parse
 * cuts the text into lines, Tokenize cuts a line into commands of tokens, and the Table entry for
 * the first token reads the rest through Args into a ScriptCommand. The first failure ends the
 * parse and no partial script is returned. OffScreen serves two callers: Parse, for literal
 * points, and the runner, once object points have been placed. Limits enforced here are what the
 * runner relies on when it casts numbers or reads points[0].
 */
#include "platform/run/Script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>

#include "platform/input/InputEvents.h"
#include "platform/scene/JsonText.h"

namespace rb {
namespace {

using Op = ScriptCommand::Op;

// `quoted` outlives the quotes themselves: Parse uses it to refuse a quoted command name and to
// put quotes back into the command's source text.
struct Token {
    std::string text;
    bool quoted = false;
};

// Splits one line into commands ('|') of tokens, honouring quotes and '#'.
bool Tokenize(std::string_view line, std::vector<std::vector<Token>>& commands, std::string& error) {
    // Starting with one empty command keeps back() valid. A blank line therefore yields one empty
    // list, while `a |` yields two, the second empty.
    commands.assign(1, {});
    size_t i = 0;
    while (i < line.size()) {
        char ch = line[i];
        if (ch == ' ' || ch == '\t' || ch == '\r') { ++i; continue; }
        // Looked at only where a token would begin, so the '#' in `a#b` is an ordinary character.
        if (ch == '#') break;
        if (ch == '|') { commands.emplace_back(); ++i; continue; }
        Token token;
        // A token may mix bare and quoted pieces: `ab"c d"e` becomes the single token `abc de`. An
        // empty pair of quotes still yields a token, with empty text.
        while (i < line.size()) {
            ch = line[i];
            if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '|') break;
            if (ch != '"') { token.text += ch; ++i; continue; }
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                ch = line[i++];
                if (ch == '"') { closed = true; break; }
                if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) ch = line[i++];
                token.text += ch;
            }
            // Tokenize sees one line at a time, so a quote cannot run on into the next line.
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        }
        commands.back().push_back(std::move(token));
    }
    return true;
}

// The whole text must be a finite number: "5x" fails because a character is left over. The classic
// locale fixes '.' as the decimal point whatever the global locale is.
bool ParseDouble(const std::string& text, double& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    // fail() has to be asked before peek(): when reading the number has already reached the end,
    // peek() sets the fail bit itself.
    return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Refuses "1.0" and "1e3" by their spelling, although their values are whole. The value passes
// through a double, which is exact up to 2^53, far above the limits the callers in this file set.
bool ParseWhole(const std::string& text, long long& out) {
    double d = 0;
    if (text.find_first_of(".eE") != std::string::npos || !ParseDouble(text, d)) return false;
    if (d < double(LLONG_MIN) || d > double(LLONG_MAX)) return false;
    out = (long long)d;
    return double(out) == d;
}

// Quotes are gone by now, but blanks that stood inside them survive; blanks between tokens shrink
// to one. `a   "b  c"` gives `a b  c`.
std::string Join(const std::vector<Token>& tokens, size_t from) {
    std::string out;
    for (size_t i = from; i < tokens.size(); ++i) {
        if (i > from) out += ' ';
        out += tokens[i].text;
    }
    return out;
}

// Reads the arguments of one command; every failure sets `error`.
// The runner's limits: a wait of at most a day of game time; a gesture, which
// is laid out frame by frame, of at most ten minutes.
constexpr double kMaxSeconds = 24 * 3600;
constexpr double kMaxGestureSeconds = 600;

// A cursor over one command's tokens. The readers return true and move on, or return false with
// the error set and the cursor where the failure was, so the parsers can chain them with &&. It
// keeps references to the tokens, command and error of the caller, which must outlive it.
class Args {
public:
    Args(const std::vector<Token>& tokens, ScriptCommand& command, std::string& error)
        : tokens_(tokens), cmd_(command), error_(error) {}

    size_t Left() const { return tokens_.size() - pos_; }
    // Keeps the first message and returns false, so that a reader or parser can fail in a single
    // return statement.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    // Takes one token for an object or two for pixels, and appends the point to the command. The
    // path is stored without its '@'.
    bool Point(const char* what) {
        if (Left() == 0) return Fail(std::string("expected ") + what + " (@PATH or X Y)");
        const Token& t = tokens_[pos_];
        if (!t.text.empty() && t.text[0] == '@') {
            // An empty path would make IsObject() false and turn the point into the fixed pixel
            // (0, 0).
            if (t.text.size() == 1) return Fail(std::string("empty object path for ") + what);
            cmd_.points.push_back({t.text.substr(1), {}});
            ++pos_;
            return true;
        }
        double x = 0, y = 0;
        // The count is tested first, as the second number is read from the token after this one.
        if (Left() < 2 || !ParseDouble(tokens_[pos_].text, x) || !ParseDouble(tokens_[pos_ + 1].text, y))
            return Fail(std::string("expected ") + what + " (@PATH or X Y), got \"" + t.text + "\"");
        cmd_.points.push_back({"", {float(x), float(y)}});
        pos_ += 2;
        return true;
    }
    // Both bounds are inclusive. `wait -1` fails with "seconds must not be below 0, got -1",
    // prefixed with the command's name by Parse. `out` may already hold the refused value on
    // failure.
    bool Number(double& out, const char* what, double min = -1e15, double max = 1e15) {
        if (Left() == 0) return Fail(std::string("expected ") + what);
        const std::string& t = tokens_[pos_].text;
        if (!ParseDouble(t, out)) return Fail(std::string("expected ") + what + ", got \"" + t + "\"");
        if (out < min) return Fail(std::string(what) + " must not be below " + Format(min) + ", got " + t);
        if (out > max) return Fail(std::string(what) + " must not be above " + Format(max) + ", got " + t);
        ++pos_;
        return true;
    }
    // Bounds are inclusive. The result goes into a double because the command keeps its numbers as
    // doubles; the values allowed by this file's limits fit without rounding.
    bool Whole(double& out, const char* what, long long min, long long max) {
        if (Left() == 0) return Fail(std::string("expected ") + what);
        const std::string& t = tokens_[pos_].text;
        long long n = 0;
        if (!ParseWhole(t, n) || n < min || n > max)
            return Fail(std::string("expected ") + what + " (a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + "), got \"" + t + "\"");
        out = double(n);
        ++pos_;
        return true;
    }
    // A build index (a whole number) or a scene name: what reads as a number
    // must be an index, never truncated ("1.9" is no scene).
    bool Scene(std::string& out) {
        if (!Word(out, "a build index or scene name")) return false;
        double d = 0;
        long long n = 0;
        // What does not read as a number is taken for a name. So "Level3" and "3" pass, while "-1"
        // and "1e2" are refused. `out` keeps the text in both cases, and the runner receives it as
        // a string.
        if (!ParseDouble(out, d)) return true;
        if (ParseWhole(out, n) && n >= 0 && n <= INT_MAX) return true;
        return Fail("expected a build index (a whole number from 0 to " + std::to_string(INT_MAX) +
                    ") or a scene name, got \"" + out + "\"");
    }
    // An empty quoted token is refused here, unlike in Rest, so names and keys are not empty.
    bool Word(std::string& out, const char* what) {
        if (Left() == 0 || tokens_[pos_].text.empty()) return Fail(std::string("expected ") + what);
        out = tokens_[pos_++].text;
        return true;
    }
    bool Choice(bool& out, const char* yes, const char* no) {
        std::string w;
        if (!Word(w, (std::string(yes) + " or " + no).c_str())) return false;
        // The comparison is exact, so "On" is not accepted for "on".
        if (w != yes && w != no) return Fail(std::string("expected ") + yes + " or " + no + ", got \"" + w + "\"");
        out = w == yes;
        return true;
    }
    // Everything left, joined by single spaces; at least one token.
    bool Rest(std::string& out, const char* what) {
        if (Left() == 0) return Fail(std::string("expected ") + what);
        // One empty quoted token is enough, so `set-pref-string Name ""` gives an empty value.
        out = Join(tokens_, pos_);
        pos_ = tokens_.size();
        return true;
    }
    // Called last by parsers with a fixed number of arguments, so that a surplus one is an error
    // instead of being ignored.
    bool End() {
        if (Left() == 0) return true;
        return Fail("unexpected argument \"" + tokens_[pos_].text + "\"");
    }

private:
    // The classic locale keeps digit grouping out of the messages: 86400, not 86,400.
    static std::string Format(double v) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << v;
        return out.str();
    }
    const std::vector<Token>& tokens_;
    // Starts at 1 because token 0 is the command's name.
    size_t pos_ = 1;
    ScriptCommand& cmd_;
    std::string& error_;
};

using Parser = std::function<bool(Args&, ScriptCommand&)>;

// Ties a command's spelling to its Op and to the function that reads its arguments.
struct Entry {
    std::string_view name;
    Op op;
    Parser parse;
};

// Built on the first call and then shared by Parse and OpName. A new command needs a value in Op,
// an entry here and a case in ScriptRunner::Execute.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        {"wait", Op::Wait, [](Args& a, ScriptCommand& c) { return a.Number(c.seconds, "seconds", 0, kMaxSeconds) && a.End(); }},
        {"frames", Op::Frames, [](Args& a, ScriptCommand& c) { return a.Whole(c.number, "a frame count", 0, 100000000) && a.End(); }},
        {"tap", Op::Tap, [](Args& a, ScriptCommand&) { return a.Point("a point") && a.End(); }},
        {"press", Op::Press, [](Args& a, ScriptCommand&) { return a.Point("a point") && a.End(); }},
        {"move", Op::Move, [](Args& a, ScriptCommand& c) {
             // The time is optional; without it `seconds` keeps its default of 0.
             return a.Point("a point") && (a.Left() == 0 || a.Number(c.seconds, "seconds", 0, kMaxGestureSeconds)) && a.End();
         }},
        {"release", Op::Release, [](Args& a, ScriptCommand&) { return (a.Left() == 0 || a.Point("a point")) && a.End(); }},
        {"drag", Op::Drag, [](Args& a, ScriptCommand& c) {
             return a.Point("a start point") && a.Point("an end point") && a.Number(c.seconds, "seconds", 0, kMaxGestureSeconds) && a.End();
         }},
        {"pinch", Op::Pinch, [](Args& a, ScriptCommand& c) {
             return a.Point("a centre") && a.Number(c.number, "a start distance", 0) &&
                    a.Number(c.number2, "an end distance", 0) && a.Number(c.seconds, "seconds", 0, kMaxGestureSeconds) && a.End();
         }},
        {"wheel", Op::Wheel, [](Args& a, ScriptCommand& c) { return a.Number(c.number, "wheel notches", -1000, 1000) && a.End(); }},
        {"key", Op::Key, [](Args& a, ScriptCommand& c) {
             // End is checked before the name is looked up, so a surplus argument is reported
             // first.
             if (!a.Word(c.name, "a key name") || !a.End()) return false;
             return KeyFromName(c.name) != Key::None || a.Fail("unknown key \"" + c.name + "\"");
         }},
        {"type", Op::Type, [](Args& a, ScriptCommand& c) { return a.Rest(c.text, "text to type"); }},
        {"shake", Op::Shake, [](Args& a, ScriptCommand&) { return a.End(); }},
        {"pause", Op::Pause, [](Args& a, ScriptCommand&) { return a.End(); }},
        {"resume", Op::Resume, [](Args& a, ScriptCommand&) { return a.End(); }},
        {"network", Op::Network, [](Args& a, ScriptCommand& c) { return a.Choice(c.flag, "on", "off") && a.End(); }},
        {"button", Op::Button, [](Args& a, ScriptCommand& c) {
             if (!a.Word(c.name, "Class.Operation")) return false;
             size_t dot = c.name.find('.');
             // Needs text on both sides of the first dot: ".Run" and "Menu." are refused.
             if (dot == std::string::npos || dot == 0 || dot + 1 == c.name.size())
                 return a.Fail("expected Class.Operation, got \"" + c.name + "\"");
             // The flag separates a button command without an argument from one whose argument is
             // an empty string; the text is empty in both.
             c.flag = a.Left() > 0;
             return !c.flag || a.Rest(c.text, "an argument");
         }},
        {"set-pref", Op::SetPref, [](Args& a, ScriptCommand& c) {
             // The int limits let the runner cast the number back to int without loss.
             return a.Word(c.name, "a key") && a.Whole(c.number, "an integer", INT_MIN, INT_MAX) && a.End();
         }},
        {"set-pref-float", Op::SetPrefFloat, [](Args& a, ScriptCommand& c) {
             return a.Word(c.name, "a key") && a.Number(c.number, "a number") && a.End();
         }},
        {"set-pref-string", Op::SetPrefString, [](Args& a, ScriptCommand& c) {
             return a.Word(c.name, "a key") && a.Rest(c.text, "a value");
         }},
        {"load", Op::Load, [](Args& a, ScriptCommand& c) { return a.Scene(c.name) && a.End(); }},
        {"expect-event", Op::ExpectEvent, [](Args& a, ScriptCommand& c) { return a.Word(c.name, "an event name") && a.End(); }},
        {"expect-no-event", Op::ExpectNoEvent, [](Args& a, ScriptCommand& c) { return a.Word(c.name, "an event name") && a.End(); }},
        {"expect-pref", Op::ExpectPref, [](Args& a, ScriptCommand& c) { return a.Word(c.name, "a key") && a.Rest(c.text, "a value"); }},
        {"expect-active", Op::ExpectActive, [](Args& a, ScriptCommand& c) {
             if (!a.Point("an object") ) return false;
             // Point also accepts two numbers, but the runner looks these commands' objects up by
             // path, so fixed pixels are refused here.
             if (!c.points.back().IsObject()) return a.Fail("expected an object (@PATH)");
             return a.Choice(c.flag, "true", "false") && a.End();
         }},
        {"expect-text", Op::ExpectText, [](Args& a, ScriptCommand& c) {
             if (!a.Point("an object")) return false;
             if (!c.points.back().IsObject()) return a.Fail("expected an object (@PATH)");
             return a.Rest(c.text, "the expected text");
         }},
        {"expect-log", Op::ExpectLog, [](Args& a, ScriptCommand& c) { return a.Rest(c.text, "the text of a log line"); }},
        {"expect-scene", Op::ExpectScene, [](Args& a, ScriptCommand& c) { return a.Scene(c.name) && a.End(); }},
        {"expect-vibration", Op::ExpectVibration, [](Args& a, ScriptCommand& c) {
             return a.Whole(c.number, "a count of vibrations", 0, INT_MAX) && a.End();
         }},
        {"expect-clip", Op::ExpectClip, [](Args& a, ScriptCommand& c) { return a.Word(c.name, "a clip name") && a.End(); }},
        {"solve", Op::Solve, [](Args& a, ScriptCommand&) { return a.End(); }},
        {"screenshot", Op::Screenshot, [](Args& a, ScriptCommand& c) {
             if (!a.Word(c.name, "a file name") || !a.End()) return false;
             // More than four characters means ".png" alone is no file name. The ending is
             // compared exactly, so ".PNG" is refused.
             bool png = c.name.size() > 4 && c.name.compare(c.name.size() - 4, 4, ".png") == 0;
             return png || a.Fail("a screenshot is a .png file, got \"" + c.name + "\"");
         }},
        {"dump", Op::Dump, [](Args& a, ScriptCommand&) { return a.End(); }},
        {"ad-close", Op::AdClose, [](Args& a, ScriptCommand&) { return a.End(); }},
        {"monkey", Op::Monkey, [](Args& a, ScriptCommand& c) {
             if (!a.Whole(c.number, "a seed", 0, INT_MAX) || !a.Number(c.seconds, "seconds", 0, kMaxSeconds)) return false;
             // The root is optional. With no point stored, the runner passes an empty path, which
             // leaves the monkey's aims unrestricted.
             if (a.Left() > 0) {
                 if (!a.Point("the object its aims stay under")) return false;
                 if (!c.points.back().IsObject()) return a.Fail("expected an object (@PATH)");
             }
             return a.End();
         }},
    };
    return table;
}

} // namespace

std::string ScriptError::ToString() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

// The returned view refers to a string literal in the table, so it stays valid after the call.
std::string_view Script::OpName(ScriptCommand::Op op) {
    for (const Entry& e : Table())
        if (e.op == op) return e.name;
    return "?";
}

// expect-active, expect-text and monkey carry points too, but theirs name objects and put no
// finger down, so OffScreen leaves them alone.
bool Script::IsTouch(ScriptCommand::Op op) {
    return op == Op::Tap || op == Op::Press || op == Op::Move || op == Op::Release || op == Op::Drag || op == Op::Pinch;
}

namespace {

std::string PointText(glm::vec2 p) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

std::string ScreenText(glm::vec2 screen) {
    return std::to_string(int(std::lround(screen.x))) + "x" + std::to_string(int(std::lround(screen.y)));
}

// Edges count as on the screen: on a 100x200 screen both (0, 0) and (100, 200) pass.
bool OnScreen(glm::vec2 p, glm::vec2 screen) {
    return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

} // namespace

std::string Script::OffScreen(const ScriptCommand& c, const std::vector<glm::vec2>& points, glm::vec2 screen,
                              bool objectsPlaced) {
    if (!IsTouch(c.op)) return {};
    // While parsing, an object's point is still the default (0, 0), which says nothing about where
    // the object will be, so it is skipped.
    auto unknown = [&](size_t i) { return !objectsPlaced && i < c.points.size() && c.points[i].IsObject(); };
    if (c.op == Op::Pinch) {
        if (points.empty() || unknown(0)) return {};
        // The two fingers sit side by side, each half the distance from the
        // centre; the wider of the two distances is where they reach furthest.
        const glm::vec2 centre = points[0];
        // With the centre at x = 300 and distances 100 and 700, half is 350 and the left finger
        // would reach x = -50, so the pinch is refused.
        const float half = float(std::max(c.number, c.number2)) / 2;
        const glm::vec2 left = centre - glm::vec2(half, 0), right = centre + glm::vec2(half, 0);
        if (OnScreen(left, screen) && OnScreen(right, screen)) return {};
        return "the pinch's fingers reach from " + PointText(left) + " to " + PointText(right) +
               ", outside the " + ScreenText(screen) + " screen";
    }
    static const char* const kWhich[] = {"the start point", "the end point"};
    for (size_t i = 0; i < points.size(); ++i) {
        // The first point found outside is the one reported; later ones are not looked at.
        if (unknown(i) || OnScreen(points[i], screen)) continue;
        std::string what = c.op == Op::Drag && i < 2 ? kWhich[i] : "the point";
        if (i < c.points.size() && c.points[i].IsObject()) what += " of @" + c.points[i].path;
        return what + " " + PointText(points[i]) + " is outside the " + ScreenText(screen) + " screen";
    }
    return {};
}

std::optional<Script> Script::Parse(std::string_view text, std::string file, ScriptError& error,
                                    std::optional<glm::vec2> screen) {
    Script script;
    script.file_ = std::move(file);
    int lineNo = 0;
    size_t start = 0;
    // `<=` lets the loop see the empty line after a final newline, which adds no command; substr
    // accepts a start equal to the size. Carriage returns are dropped as blanks by Tokenize, so
    // both line endings work.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNo;
        // Returns nullopt, which converts to Parse's result, so an error is filled in and the
        // parse left in one statement.
        auto fail = [&](std::string message) {
            error = {script.file_, lineNo, std::move(message)};
            return std::nullopt;
        };

        std::vector<std::vector<Token>> commands;
        std::string tokenError;
        if (!Tokenize(line, commands, tokenError)) return fail(tokenError);
        bool several = commands.size() > 1;
        for (const auto& tokens : commands) {
            // A blank or comment-only line is fine, but next to a '|' an empty command is an
            // error, as in `load 1 |`.
            if (tokens.empty()) {
                if (several) return fail("empty command between '|'");
                continue;
            }
            const Entry* entry = nullptr;
            for (const Entry& e : Table())
                if (e.name == tokens[0].text && !tokens[0].quoted) entry = &e;
            if (!entry) return fail("unknown command \"" + tokens[0].text + "\"");

            ScriptCommand command;
            command.op = entry->op;
            command.line = lineNo;
            // Rebuilt from the tokens, so runs of blanks between arguments shrink to one: `tap
            // @A` is reported as `tap @A`.
            command.source = tokens[0].text;
            for (size_t i = 1; i < tokens.size(); ++i)
                command.source += " " + (tokens[i].quoted ? "\"" + tokens[i].text + "\"" : tokens[i].text);
            std::string argError;
            Args args(tokens, command, argError);
            if (!entry->parse(args, command))
                return fail(std::string(entry->name) + ": " + (argError.empty() ? "bad arguments" : argError));
            // Without a screen size no point is judged here, and the check is left to the time the
            // command runs.
            if (screen) {
                // Literal points are known now; an object's is checked when it runs.
                std::vector<glm::vec2> at;
                for (const ScriptPoint& p : command.points) at.push_back(p.pixels);
                std::string why = OffScreen(command, at, *screen, false);
                if (!why.empty()) return fail(std::string(entry->name) + ": " + why);
            }
            script.commands_.push_back(std::move(command));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

std::optional<Script> Script::Load(const std::string& path, ScriptError& error, std::optional<glm::vec2> screen) {
    std::string text, why;
    if (!ReadTextFile(path, text, why)) {
        error = {path, 0, "cannot read the script file (" + why + ")"};
        return std::nullopt;
    }
    return Parse(text, path, error, screen);
}

} // namespace rb
