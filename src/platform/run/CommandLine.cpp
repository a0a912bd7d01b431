/*
 * Turns the arguments into an EngineConfig and an action in one pass from left to right, then
 * tests the combinations that no option can judge alone. The small parsers at the top only report
 * success or hand back a list; Parse words the message. The first error ends the parse, and so do
 * --help and --version, so what follows them is not read. The help text is written by hand apart
 * from the parser, so a new option has to be added in both.
 */
#include "platform/run/CommandLine.h"

#include "platform/scene/BuildList.h"

#include <charconv>
#include <filesystem>

namespace rb {
namespace {

// The whole text must be one number: from_chars skips no blanks and takes no '+', and the end test
// refuses trailing text, so "12px", " 12" and "+12" all fail. A number too large for long long
// fails by its error code. After "12px" `out` already holds 12, so callers may use it only when
// this returns true.
bool ParseInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "720x1280"
bool ParseSize(const std::string& text, int& w, int& h) {
    // The split is at the first 'x'; in "720x1280x2" the second part is "1280x2", which ParseInt
    // refuses.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    // The range is tested while the numbers are still long long, so the casts below cannot cut
    // them. The outputs are written only after every test, so a refused size leaves the caller's
    // values as they were.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = int(a);
    h = int(b);
    return true;
}

// "fill=0.5,latency=2" (one or more pairs; later ones win)
bool ParseAdSettings(const std::string& text, std::map<std::string, std::string>& out) {
    size_t start = 0;
    // With "<=" an empty last piece is still looked at: "fill=1," has 7 characters, the next start
    // is 7, and the empty pair found there is refused. An empty text is refused the same way.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string pair = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        // The value is everything after the first '=', so it may be empty or hold another '='.
        // Pairs are stored as they are read, so a bad pair later on leaves the earlier ones in the
        // map; Parse then ends with an error.
        out[pair.substr(0, eq)] = pair.substr(eq + 1);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// "a,b,c" (empty items dropped)
std::vector<std::string> SplitList(const std::string& text) {
    // A text of commas alone gives an empty list, which the callers treat as a missing value.
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) out.push_back(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

} // namespace

std::string EngineConfig::DefaultAssetsDir() {
    // The error code makes a failed lookup count as "no such folder" instead of throwing. The
    // fallback is relative, so it depends on the folder the program is started from.
    std::error_code ec;
    std::filesystem::path source = std::filesystem::path(RB_SOURCE_DIR) / "assets";
    if (std::filesystem::is_directory(source, ec)) return source.string();
    return "assets";
}

CommandLine CommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name, which the other Parse would refuse as an unknown
    // option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    EngineConfig& c = cl.config;
    // Returns a copy of the result, so that "return fail(...)" both records the message and ends
    // the parse. The config in it still holds what was read before the error.
    auto fail = [&cl](std::string message) {
        cl.action = Action::Error;
        cl.error = std::move(message);
        return cl;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string opt = args[i];
        std::string value;
        bool inlineValue = false;
        // Only arguments that begin with "--" are split, and at the first '=': "--ads=fill=0.5"
        // becomes the option "--ads" with the value "fill=0.5".
        if (size_t eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = opt.substr(eq + 1);
            opt = opt.substr(0, eq);
            inlineValue = true;
        }
        // Options that take a value read it from "--opt=value" or the next argument.
        auto take = [&](std::string& out) {
            // The flag is tested rather than the text, so "--gallery=" gives an empty value, which
            // is then refused, and does not swallow the next argument.
            if (inlineValue) { out = value; return true; }
            if (i + 1 >= args.size()) return false;
            // Moves the main loop's own index, so the value is not read again as an option. It is
            // taken as it stands, even with a leading dash: "--seed -5" gets as far as the range
            // test and is refused there.
            out = args[++i];
            return true;
        };
        auto needsValue = [&](const char* what) { return fail(opt + ": expected " + what); };

        if (opt == "--help" || opt == "-h") {
            cl.action = Action::Help;
            return cl;
        } else if (opt == "--version") {
            cl.action = Action::Version;
            return cl;
        } else if (opt == "--headless") {
            c.headless = true;
        } else if (opt == "--check-assets") {
            c.checkAssets = true;
        } else if (opt == "--verbose") {
            c.verbose = true;
        } else if (opt == "--frame-times") {
            c.frameTimes = true;
        } else if (opt == "--draw-frames") {
            c.drawFrames = true;
        } else if (opt == "--watch") {
            c.watch = true;
        } else if (opt == "--gallery") {
            // The value goes straight into the config. An empty one has to be refused, because an
            // empty folder is how the rest of the code knows that no gallery was asked for.
            if (!take(c.galleryDir) || c.galleryDir.empty()) return needsValue("an output folder");
        } else if (opt == "--languages") {
            std::string v;
            if (!take(v) || SplitList(v).empty()) return needsValue("languages, comma separated (English,Arabic)");
            // Appends, so giving the option twice joins the two lists.
            for (std::string& language : SplitList(v)) c.galleryLanguages.push_back(std::move(language));
        } else if (opt == "--sizes") {
            std::string v;
            if (!take(v) || SplitList(v).empty()) return needsValue("sizes, comma separated (720x1280,768x1024)");
            for (const std::string& item : SplitList(v)) {
                ScreenSize size;
                // One bad item refuses the whole option, and the message quotes that item, not the
                // full list.
                if (!ParseSize(item, size.width, size.height))
                    return fail(opt + ": expected WIDTHxHEIGHT (16 to 8192 pixels), got \"" + item + "\"");
                c.gallerySizes.push_back(size);
            }
        } else if (opt == "--levels") {
            std::string v;
            if (!take(v) || SplitList(v).empty()) return needsValue("level numbers, comma separated (3,7,10-12)");
            for (const std::string& item : SplitList(v)) {
                const size_t dash = item.find('-');
                long long first = 0, last = 0;
                // A single number becomes a range of one by setting last to first. For "10-12" the
                // dash is at 2, giving 10 and 12. In "-3" the dash is at 0 and the empty first
                // part fails, so negative numbers do not get through.
                const bool ok = dash == std::string::npos
                                    ? ParseInt(item, first) && (last = first, true)
                                    : ParseInt(item.substr(0, dash), first) && ParseInt(item.substr(dash + 1), last);
                // A reversed range such as "12-10" is refused, and the upper limit also bounds how
                // many entries one range can add. Repeats are kept: "3,2-4" gives 3, 2, 3, 4.
                if (!ok || first < 1 || last < first || last > 100000)
                    return fail(opt + ": expected level numbers from 1 (3,7,10-12), got \"" + item + "\"");
                for (long long n = first; n <= last; ++n) c.levels.push_back(int(n));
            }
        } else if (opt == "--jobs") {
            std::string v;
            long long n = 0;
            // The tests run in this order because n means something only once ParseInt has
            // succeeded. The value 0 is not accepted, as jobs keeps it for "not given", which the
            // test after the loop relies on.
            if (!take(v) || !ParseInt(v, n) || n < 1 || n > 64) return needsValue("a process count from 1 to 64");
            c.jobs = int(n);
        } else if (opt == "--monkey") {
            c.monkey = true;
            // Implied, so the user need not give --headless as well.
            c.headless = true;
        } else if (opt == "--seeds") {
            std::string v;
            long long n = 0;
            if (!take(v) || !ParseInt(v, n) || n < 1 || n > 100000) return needsValue("a seed count from 1 to 100000");
            c.monkeySeeds = int(n);
        } else if (opt == "--monkey-seconds") {
            std::string v;
            long long n = 0;
            if (!take(v) || !ParseInt(v, n) || n < 1 || n > 600) return needsValue("whole seconds from 1 to 600");
            c.monkeySeconds = double(n);
        } else if (opt == "--script") {
            if (!take(c.scriptPath) || c.scriptPath.empty()) return needsValue("a script file");
        } else if (opt == "--prefs") {
            if (!take(c.prefsPath) || c.prefsPath.empty()) return needsValue("a preferences file");
        } else if (opt == "--events") {
            if (!take(c.eventsPath) || c.eventsPath.empty()) return needsValue("an events file");
        } else if (opt == "--assets") {
            if (!take(c.assetsDir) || c.assetsDir.empty()) return needsValue("an asset folder");
        } else if (opt == "--scene") {
            if (!take(c.startScene) || c.startScene.empty()) return needsValue("a scene name or build index");
        } else if (opt == "--build") {
            if (!take(c.build) || c.build.empty()) return needsValue("a build name (default, stages)");
            // FileOf serves here as the test of the name: an empty answer stops the run now,
            // before a scene is loaded.
            if (BuildList::FileOf(c.build).empty())
                return fail(opt + ": a build is named with lower-case letters, digits and '-', got \"" + c.build + "\"");
        } else if (opt == "--network") {
            std::string v;
            if (!take(v) || (v != "on" && v != "off")) return needsValue("on or off");
            // Either word fills the optional, so "off" (set, false) stays distinct from not given,
            // where the engine forces nothing.
            c.network = v == "on";
        } else if (opt == "--safe-area") {
            std::string v;
            if (!take(v)) return needsValue("T,B,L,R");
            c.safeArea = Device::ParseSafeAreaInsets(v);
            // An empty optional would later read as if the option had not been given, so a text
            // that does not parse must end here.
            if (!c.safeArea) return fail(opt + ": expected four whole pixel counts T,B,L,R, got \"" + v + "\"");
        } else if (opt == "--ads") {
            std::string v;
            if (!take(v) || !ParseAdSettings(v, c.ads)) return needsValue("KEY=VALUE[,KEY=VALUE...]");
        } else if (opt == "--seed") {
            std::string v;
            long long n = 0;
            // The upper limit is the largest 32-bit unsigned value, so the cast keeps the number
            // whole. A seed of 0 counts as given, since the field is an optional.
            if (!take(v) || !ParseInt(v, n) || n < 0 || n > 0xffffffffLL) return needsValue("a whole number from 0 to 4294967295");
            c.seed = unsigned(n);
        } else if (opt == "--frames") {
            std::string v;
            long long n = 0;
            // 0 is allowed and plays no frames; the upper limit fits an int.
            if (!take(v) || !ParseInt(v, n) || n < 0 || n > 100000000) return needsValue("a frame count");
            c.frames = int(n);
        } else if (opt == "--size" || opt == "--screenshot-size") {
            std::string v;
            // Both spellings write the same two fields, so the last one given wins.
            if (!take(v) || !ParseSize(v, c.width, c.height)) return needsValue("WIDTHxHEIGHT (16 to 8192 pixels)");
        } else {
            // Quotes the argument as it was typed, with any "=value", since opt may have been
            // shortened by now.
            return fail("unknown option \"" + args[i] + "\" (see --help)");
        }
        // Tested after the chain, when the switch is already set: "--watch=no" turns watch on and
        // is then refused, instead of running with the opposite of what was meant. A new option
        // without a value has to be added to this list.
        if (inlineValue && (opt == "--headless" || opt == "--check-assets" || opt == "--verbose" ||
                            opt == "--frame-times" || opt == "--draw-frames" || opt == "--watch" ||
                            opt == "--monkey"))
            return fail(opt + " takes no value");
    }
    // The combinations are tested only after all arguments are read, so their order does not
    // matter: --script may come before or after --headless.
    if (!c.scriptPath.empty() && !c.headless) return fail("--script needs --headless");
    // An empty list or a zero means "not given" here, which works because the loop refuses empty
    // lists and a job count of 0.
    if (c.galleryDir.empty() && (!c.galleryLanguages.empty() || !c.gallerySizes.empty() || c.jobs))
        return fail("--languages, --sizes and --jobs go with --gallery DIR");
    if (!c.levels.empty() && c.galleryDir.empty() && !c.monkey)
        return fail("--levels goes with --gallery DIR or --monkey");
    if (!c.galleryDir.empty() && (c.checkAssets || !c.scriptPath.empty() || c.watch))
        return fail("--gallery runs on its own: not with --check-assets, --script or --watch");
    // --monkey has set headless itself, so the --script test above lets this pair through and it
    // has to be refused here.
    if (c.monkey && !c.scriptPath.empty()) return fail("--monkey plays the levels itself; it takes no --script");
    // The action still has its starting value, Run, since the other actions return from inside the
    // loop or through fail.
    return cl;
}

std::string CommandLine::VersionText() { return std::string("riddlebox ") + RB_VERSION; }

std::string CommandLine::HelpText() {
    // A raw string: line breaks and columns print exactly as typed, and a closing parenthesis
    // followed by a double quote would end it. The defaults it names (720x1280, 1 frame, 10 seeds,
    // 6 seconds) repeat those of EngineConfig and have to be changed together with them.
    return R"(riddlebox: riddles and brain teasers.

Usage:
  riddlebox [OPTIONS]                            open the window at the first scene
  riddlebox --headless --script FILE [OPTIONS]   play a scenario without a window
  riddlebox --check-assets [--assets DIR]        validate every scene and prefab
  riddlebox --watch [OPTIONS]                    the window, reloading the scene when its files change
  riddlebox --gallery DIR [--languages L,...] [--sizes WxH,...] [--levels N,...]
                                                 contact sheets of every level (headless)
  riddlebox --monkey [--seeds N] [--levels N,...]  the seeded monkey on every level, then solve;
                                                 prints a table, exit 1 on a stuck level or a fault

Options:
  --headless              no window: fixed 1/60 s frames, as fast as the machine allows;
                          events, log lines and the final state print as JSON lines
  --script FILE           scenario script to run (headless only); exit 1 when an
                          expect fails, 2 when the script does not parse
  --frames N              headless without a script: run N frames, then exit (default 1)
  --prefs FILE            preferences store to use (default: a new, empty store in memory
                          for headless runs, $XDG_DATA_HOME/riddlebox/prefs.sqlite otherwise)
  --events FILE           analytics events file (default: none for headless runs, whose
                          events print as JSON lines; $XDG_DATA_HOME/riddlebox/events.jsonl otherwise)
  --assets DIR            asset folder (default: the source tree's assets, or ./assets)
  --scene NAME|INDEX      start scene (default: build index 0)
  --build NAME            the build list: default (scenes/build.json) or stages, one scene per level
                          (scenes/build-NAME.json)
  --check-assets          load every scene and prefab of the build list, stop at the first
                          error with a non-zero exit
  --network on|off        force network reachability
  --safe-area T,B,L,R     safe-area insets in pixels (top, bottom, left, right)
  --ads KEY=VALUE[,...]   settings for the local ad SDK (repeatable)
  --seed N                seed of the random numbers (headless default: 1)
  --size WxH              logical screen size in pixels (default 720x1280); also
                          --screenshot-size
  --verbose               headless: print debug log lines, not only errors
  --frame-times           headless: print the worst, the median and each frame time (us) at the end
  --draw-frames           headless: draw every frame (textures and all), as the window does
  --watch                 reload the shown scene, at the same level and language, when a scene,
                          prefab, translation table or solution script changes; a file that does
                          not load shows its error over the game until it is fixed
  --gallery DIR           headless: one PNG contact sheet per language and size in DIR (each
                          level before any move, after its solution, and its hint), and
                          DIR/index.html linking them
  --languages L,...       --gallery: the languages (default: every one the game offers)
  --sizes WxH,...         --gallery: the screen sizes (default: --size, 720x1280)
  --levels N,...          --gallery, --monkey: only these levels, by number (3,7,10-12; default: all)
  --jobs N                --gallery: processes at once (default: one a core, at most 8)
  --monkey                play every level headless with seeded random gestures, then
                          `solve` from where they left it (with --build, on that build)
  --seeds N               --monkey: seeds a level (default 10)
  --monkey-seconds S      --monkey: game seconds of gestures a seed (default 6)
  --help                  this text
  --version               the version

Desktop stand-ins for the phone:
  finger                  left mouse button
  pinch                   hold Ctrl and drag vertically (up spreads the fingers apart)
  mouse wheel             zoom
  shake                   the S key (while no text field is being typed in)
  back key                Escape

Scenario scripts: one command a line, '#' starts a comment, '|' separates commands:
  wait S | frames N | tap @PATH | tap X Y | press/move/release | drag @A @B S
  pinch X Y D0 D1 S | wheel N | key NAME | type TEXT | shake | pause | resume
  network on|off | button Class.Operation [ARG] | set-pref KEY INT
  set-pref-float KEY F | set-pref-string KEY TEXT | load INDEX|NAME | solve
  monkey SEED S [@ROOT]
  expect-event NAME | expect-no-event NAME | expect-pref KEY VALUE
  expect-active @PATH true|false | expect-text @PATH TEXT | expect-log "TEXT"
  expect-scene INDEX|NAME | expect-vibration N | expect-clip CLIP | screenshot FILE.png | dump | ad-close
)";
}

} // namespace rb
