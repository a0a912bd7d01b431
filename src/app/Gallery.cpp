/*
 * Plays the chosen levels in each language and screen size, one job per combination, and lays the
 * captured pictures out as one PNG sheet per language and size, with an index page over them.
 * RunGallery checks the options, makes the work folder and starts the jobs; PlayLevel leaves raw
 * pictures and a JSON note there; WriteSheet reads them back. Those files are the link between
 * playing and painting, so the folder must exist before the first job and may go only after the
 * last sheet.
 */
#include "app/Gallery.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/DemoRegistry.h"
#include "app/GameRegistry.h"
#include "core/Amounts.h"
#include "core/GameplayHandler.h"
#include "core/RunState.h"
#include "platform/render/Fonts.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiText.h"
#include "platform/run/Engine.h"
#include "platform/run/Headless.h"
#include "platform/run/Script.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/World.h"
#include "platform/services/Localization.h"
#include "platform/services/Workers.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The index is the zero-based place in the scene's list. It stays the same when only some levels
// are picked, so preferences, event names and file names still belong to the right level.
struct Level {
    int index = 0;
    std::string name;  // "Level07"
};

// The three pictures of a level, left to right.
constexpr int kShots = 3;
// PlayLevel builds its file names from these and WriteSheet looks for the same ones; the position
// here is also the shot number given to capture and the column on the sheet.
constexpr const char* kShotFiles[kShots] = {"start", "solved", "hint"};
constexpr int kThumbHeight = 320;  // pixels of a picture on the sheet, whatever the screen
constexpr int kPerRow = 4;         // levels side by side
// The band is the strip above a level's pictures, for its name, verdict and riddle; the header is
// the strip at the top of the sheet, for the title and legend.
constexpr int kGap = 6, kMargin = 20, kBand = 88, kHeader = 96;

std::string SizeName(const rb::ScreenSize& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }
// Names both the work folder and the PNG. The suffix keeps the sheets of the two builds apart in
// one output folder, as in "en-1080x1920" and "en-1080x1920-stages".
std::string SheetName(const std::string& language, const rb::ScreenSize& size, bool stages) {
    return language + "-" + SizeName(size) + (stages ? "-stages" : "");
}
// Counts from one with at least two digits: index 6 gives "07" and index 9 gives "10".
std::string Number(int index) { return (index + 1 < 10 ? "0" : "") + std::to_string(index + 1); }

// The levels of the gameplay scene (build index 1), in their order there:
// the "Levels" list of its GameplayHandler.
bool ReadLevels(const std::string& assets, std::vector<Level>& out, std::string& error) {
    auto builds = rb::BuildList::Load(assets, &error);
    if (!builds) return false;
    const rb::SceneEntry* gameplay = builds->At(1);
    if (!gameplay) {
        error = "[" + builds->File() + "] names no gameplay scene (build index 1)";
        return false;
    }
    std::string text;
    nlohmann::json scene;
    if (!rb::ReadTextFile((fs::path(assets) / gameplay->file).string(), text, error) || !rb::ReadJson(text, scene, error)) {
        error = "[" + gameplay->file + "] " + error;
        return false;
    }
    // The lambda calls itself for the children, which needs a named std::function. An object's own
    // list is added before those of its children, at whatever depth the handler sits.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& objects) {
        if (!objects.is_array()) return;
        for (const auto& object : objects) {
            if (!object.is_object()) continue;
            for (const auto& component : object.value("components", nlohmann::json::array()))
                if (component.is_object() && component.value("type", "") == "GameplayHandler" &&
                    component.contains("Levels") && component["Levels"].is_array())
                    for (const auto& ref : component["Levels"])
                        if (ref.is_string()) {
                            const std::string path = ref.get<std::string>();
                            // Keeps what follows the last slash, so "Stages/Level07" becomes
                            // "Level07". Without a slash rfind gives npos, and adding one wraps to
                            // zero, which keeps the whole string.
                            out.push_back({int(out.size()), path.substr(path.rfind('/') + 1)});
                        }
            walk(object.value("children", nlohmann::json::array()));
        }
    };
    walk(scene.value("objects", nlohmann::json::array()));
    if (out.empty()) {
        error = "[" + gameplay->file + "] no GameplayHandler lists any level";
        return false;
    }
    return true;
}

// A picture shrunk to `h` pixels high, each pixel the mean of those it covers
// (texts stay readable, which a plain resample would break up).
rb::Image Shrink(const rb::Image& src, int h) {
    if (src.Empty()) return {};
    // Keeps the proportions: 1080x1920 at a height of 320 becomes 180 wide. The lower bound of one
    // stops a very narrow picture from vanishing.
    const int w = std::max(1, int(std::lround(double(src.width) * h / src.height)));
    rb::Image out(w, h);
    const double sx = double(src.width) / w, sy = double(src.height) / h;
    for (int y = 0; y < h; ++y) {
        // The rows this output row covers: 1920 rows shrunk to 320 make six each, so row 1
        // averages rows 6 to 11. The end is at least one past the start, so a source smaller than
        // the target still gives a row to read and the divisor below is never zero.
        const int y0 = int(y * sy), y1 = std::max(y0 + 1, std::min(src.height, int((y + 1) * sy)));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(x * sx), x1 = std::max(x0 + 1, std::min(src.width, int((x + 1) * sx)));
            // At 255 per pixel a 32-bit sum has room for over sixteen million source pixels per
            // output pixel.
            unsigned sum[4] = {0, 0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    const uint8_t* p = src.At(xx, yy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            uint8_t* q = out.At(x, y);
            for (int c = 0; c < 4; ++c) q[c] = uint8_t(sum[c] / n);
        }
    }
    return out;
}

// Pictures pass from the worker processes to the sheet as raw pixels.
bool SaveRaw(const rb::Image& image, const fs::path& path) {
    // The layout is width and height as two 32-bit integers in the machine's own byte order, then
    // the pixel bytes with no padding. LoadRaw expects exactly this.
    std::ofstream out(path, std::ios::binary);
    const int32_t size[2] = {image.width, image.height};
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
    return bool(out);
}

// Returns an empty image when the file is missing, cut short or has a size out of range, and
// WriteSheet then paints a placeholder.
rb::Image LoadRaw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    int32_t size[2] = {0, 0};
    // The size is checked before the image is allocated, so a damaged header cannot ask for a huge
    // or negative buffer.
    if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] <= 0 || size[1] <= 0 || size[0] > 8192 ||
        size[1] > 8192)
        return {};
    rb::Image image(size[0], size[1]);
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size()))) return {};
    return image;
}

// What stopped a run: its last failed command, as the run printed it.
std::string LastFailure(const std::string& output) {
    std::istringstream lines(output);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a line that is not JSON parses to a discarded value, which the next
        // check skips.
        const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
        if (!json.is_object()) continue;
        const std::string type = json.value("type", "");
        // A later failure overwrites an earlier one. An expect line without an "ok" field counts
        // as passed.
        if (type == "fail" || (type == "expect" && !json.value("ok", true))) {
            found = json.value("command", "") + ": " + json.value("message", "");
            if (json.contains("found")) found += "; found " + json["found"].dump();
        } else if (type == "log" && json.value("level", "") == "error" && found.empty()) {
            // A logged error serves only while nothing else is found; a failed command after it
            // takes its place, and a log line never replaces a failed command.
            found = json.value("module", "") + ": " + json.value("message", "");
        }
    }
    return found.empty() ? "the run stopped (no reason printed)" : found;
}

// What one gallery run is to play and where its results go. RunGallery fills it before the jobs
// start; PlayLevel and the sheet writers only read it.
struct Request {
    std::string assets;
    std::vector<Level> levels;
    std::vector<std::string> languages;
    std::vector<rb::ScreenSize> sizes;
    fs::path out;
    fs::path work;  // the pictures on their way to the sheets
    // Borrowed from RunGallery's caller, not owned. PlayLevel takes the safe area, the ads setting
    // and the seed from it and sets the rest of the engine's configuration itself.
    const rb::EngineConfig* base = nullptr;
    bool stages = false;  // the stages build: a scene per level

    // The number of jobs: 30 levels in 2 languages at 3 sizes make 180.
    int Runs() const { return int(levels.size() * languages.size() * sizes.size()); }
    fs::path CellDir(const std::string& language, const rb::ScreenSize& size) const {
        return work / SheetName(language, size, stages);
    }
};

// One level in one language at one size, in a game started afresh: its
// pictures and what it showed go to the sheet's folder of work.
int PlayLevel(const Request& r, const Level& level, const std::string& language, const rb::ScreenSize& size) {
    const fs::path dir = r.CellDir(language, size);
    // File names use the zero-based index, so index 6 leaves "6.json" and "6-start.rgba";
    // WriteSheet builds the same names.
    const std::string stem = std::to_string(level.index);
    // Starts out as unsolved, so whatever stops the play early is reported as a failure without
    // further work.
    nlohmann::json meta = {{"name", level.name}, {"riddle", ""}, {"solved", false}, {"errors", nlohmann::json::array()}};
    RunState::Reset();
    rb::EngineConfig config;
    config.headless = true;
    config.assetsDir = r.assets;
    config.build = r.stages ? "stages" : "";
    config.network = false;
    config.width = size.width;
    config.height = size.height;
    config.safeArea = r.base->safeArea;
    config.ads = r.base->ads;
    config.seed = r.base->seed;
    // Gathers all the run prints. It is declared outside the block below because the engine and
    // Headless are both given its address and must not outlive it.
    std::ostringstream out;
    {
        rb::Engine engine(config);
        engine.AddRegistration(RegisterDemoComponents);
        engine.AddRegistration(RegisterGameComponents);
        // Set before Start, so that the reason for a failed start is already in the text
        // LastFailure searches.
        engine.SetOutput(&out);
        rb::Headless::Open({&out, false});
        const bool started = engine.Start();
        // One part of the play; "" when it ran to its end.
        auto play = [&](const std::string& text) -> std::string {
            rb::ScriptError error;
            auto script = rb::Script::Parse(text, "gallery:" + level.name, error, glm::vec2(size.width, size.height));
            if (!script) return error.ToString();
            // The output holds everything printed since the start, not just this part's lines;
            // taking the last failure is what picks out the current one.
            return engine.RunScript(*script) == 0 ? std::string() : LastFailure(out.str());
        };
        // A missing renderer or a failed capture leaves no file and no error entry; the sheet
        // shows an empty frame instead.
        auto capture = [&](int shot) {
            rb::Image frame;
            rb::Renderer* renderer = rb::Renderer::Current();
            if (renderer && renderer->Capture(engine.GetWorld(), frame))
                SaveRaw(Shrink(frame, kThumbHeight), dir / (stem + "-" + kShotFiles[shot] + ".rgba"));
        };
        auto failed = [&](const std::string& why) { meta["errors"].push_back(why); };
        // The default build shows the level in the gameplay scene; the stages
        // build in its own scene, at its start screen.
        const std::string scene = r.stages ? std::to_string(level.index + 1) : "1";
        // The preferences are set before the load so that the scene already finds them when it
        // starts. For index 6 in "en" the default build's script sets Levelsss6 to 1 and
        // localization_language to "en", loads scene 1 and runs two frames.
        const std::string start = "set-pref Levelsss" + std::to_string(level.index) +
                                  " 1\nset-pref-string localization_language \"" + language + "\"\nload " + scene +
                                  "\nframes 2\n" + (r.stages ? "button UIManager.ShowInGameScreen\nframes 2\n" : "");
        std::string why = started ? play(start) : LastFailure(out.str());
        // Looked up only after a successful start; the check that follows turns a null handler
        // into an error, so the branch that plays the solution can use it freely.
        GameplayHandler* flow = why.empty() ? GameplayHandler::instance.Get() : nullptr;
        // Guards against playing the wrong level under this one's name. The stages build is
        // checked by its StageLevel field, the default build by CurrentLevel().
        if (why.empty() && (!flow || (r.stages ? flow->StageLevel : flow->CurrentLevel()) != level.index))
            why = "the scene does not show " + level.name;
        if (!why.empty()) {
            failed(why);
        } else {
            const auto& texts = flow->GamePlayTextBoxes;
            // The text list is indexed by the handler's current level, which in the stages build
            // has not been compared with this level's index. The range and null checks leave the
            // riddle empty when there is no matching text.
            const int shown = flow->CurrentLevel();
            if (shown >= 0 && shown < int(texts.size()) && texts[size_t(shown)])
                if (auto* riddle = texts[size_t(shown)]->GetComponentInChildren<rb::UiText>(true))
                    meta["riddle"] = riddle->Text();
            capture(0);
            // The solution: the picture is the level just solved, before the
            // level-complete panel covers it.
            why = play("solve\nwait 0.5\n");
            if (!why.empty()) {
                failed("solution: " + why);
            } else {
                capture(1);
                // Event names count from one: index 6 must raise LevelCompleted7.
                const std::string completed = "LevelCompleted" + std::to_string(level.index + 1);
                // The only place that marks a level as solved: the solution must run to its end
                // and the completion event must follow. The second capture was already taken, so
                // waiting here does not change that picture.
                if (play("wait 3\nexpect-event " + completed + "\n").empty()) meta["solved"] = true;
                else failed("solution: the level does not complete (no " + completed + ")");
            }
            // The level afresh (the same level: nothing moved on to the next)
            // with its hint card open, paid for as a player would: the coin
            // flight takes 2 s.
            const std::string hint = r.stages ? "button UIManager.ShowHintScreen\nwait 0.5\n"
                                              : "set-pref Coins " + std::to_string(amounts::HintPrice) +
                                                    "\nbutton PUManager.Hint\nwait 2.5\n";
            // Runs even when the solution failed, since loading the scene again does not depend on
            // it. A failure here is noted but leaves the solved mark as it is, so a level can
            // count as solved and still lack its hint picture.
            why = play("load " + scene + "\nframes 2\n" + hint);
            if (why.empty()) capture(2);
            else failed("hint: " + why);
        }
        // Closed while the engine and the output stream still exist; the engine itself ends with
        // the block.
        rb::Headless::Close();
    }
    // Written after success and failure alike. If the process ends before this point there is no
    // note, and WriteSheet supplies one.
    std::ofstream(dir / (stem + ".json")) << meta.dump();
    return meta["solved"].get<bool>() ? 0 : 1;
}

// --- the sheet ---------------------------------------------------------------------

struct Painter {
    // One painter serves all the sheets, so the fonts are set up once.
    rb::Fonts fonts;

    // Text drawn into `into` at (x, y), cut to `maxW` x `maxH`.
    void Text(rb::Image& into, const std::string& text, int x, int y, int px, const uint8_t color[3], bool bold,
              int maxW, int maxH, int wrap = 0) {
        if (text.empty() || maxW <= 0 || maxH <= 0) return;
        rb::TextStyle style;
        style.pixelSize = px;
        style.bold = bold;
        style.wrapWidth = wrap;
        rb::Image image = fonts.RenderText(text, style, nullptr, color);
        if (image.Empty()) return;
        // Text larger than its box is copied onto a smaller image that keeps the top left part, so
        // it cannot run over neighbouring blocks.
        if (image.width > maxW || image.height > maxH) {
            rb::Image cut(std::min(image.width, maxW), std::min(image.height, maxH));
            cut.Blend(image, 0, 0);
            image = std::move(cut);
        }
        into.Blend(image, x, y);
    }
};

// Replaces all four channels instead of blending. The rectangle is clipped to the image, so one
// partly or wholly outside is allowed.
void Fill(rb::Image& image, int x, int y, int w, int h, const uint8_t rgba[4]) {
    for (int yy = std::max(0, y); yy < std::min(image.height, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(image.width, x + w); ++xx) std::copy(rgba, rgba + 4, image.At(xx, yy));
}

// The outcome of one sheet. Being written and having failed levels are separate matters: a
// finished sheet may list unsolved levels, and an unwritten one still carries its list for the
// index page.
struct SheetResult {
    std::string file;
    std::vector<std::string> failed;  // "07 Level07: why"
    bool written = false;
    std::string error;
};

SheetResult WriteSheet(const Request& r, Painter& painter, const std::string& language, const rb::ScreenSize& size) {
    SheetResult result;
    const fs::path dir = r.CellDir(language, size);
    // The same rounding as in Shrink, so a captured picture fits its slot exactly: 180 wide for a
    // 1080x1920 screen.
    const int thumbW = std::max(1, int(std::lround(double(size.width) * kThumbHeight / size.height)));
    // Three pictures and two gaps: 3 * 180 + 2 * 6 = 552.
    const int blockW = kShots * thumbW + (kShots - 1) * kGap;
    const int blockH = kBand + kThumbHeight;
    // Rounds up, so a part-filled last row has its space: 30 levels give 33 / 4 = 8 rows.
    const int rows = (int(r.levels.size()) + kPerRow - 1) / kPerRow;
    // Fewer than four levels make a narrower sheet instead of leaving empty columns.
    const int perRow = std::min(kPerRow, int(r.levels.size()));
    // With full rows of 552-wide blocks this is 20 + 4 * 572 = 2308; the height for 8 rows is 96 +
    // 8 * 428 + 20 = 3540.
    const int width = kMargin + perRow * (blockW + kMargin);
    const int height = kHeader + rows * (blockH + kMargin) + kMargin;
    rb::Image sheet(width, height);
    const uint8_t background[4] = {30, 31, 36, 255}, missing[4] = {60, 52, 56, 255};
    const uint8_t white[3] = {240, 240, 240}, grey[3] = {170, 172, 180}, green[3] = {110, 220, 120}, red[3] = {255, 110, 100};
    Fill(sheet, 0, 0, width, height, background);
    const std::string title = "riddlebox: " + std::to_string(r.levels.size()) + (r.levels.size() == 1 ? " level" : " levels") +
                              " in " + language + " at " + SizeName(size) + (r.stages ? ", the stages build" : "");
    painter.Text(sheet, title, kMargin, 14, 34, white, true, width - 2 * kMargin, 44);
    painter.Text(sheet, "each level: before any move  |  just after its solution  |  its hint", kMargin, 56, 22, grey,
                 false, width - 2 * kMargin, 30);
    for (size_t slot = 0; slot < r.levels.size(); ++slot) {
        const Level& level = r.levels[slot];
        // The slot is the place on the sheet, not the level's index, so picked levels close up
        // without holes. Slot 5 is column 1 of row 1, at x = 20 + 572 = 592 and y = 96 + 428 = 524
        // for blocks 552 wide.
        const int x = kMargin + int(slot % kPerRow) * (blockW + kMargin);
        const int y = kHeader + int(slot / kPerRow) * (blockH + kMargin);
        nlohmann::json meta = nlohmann::json::object();
        {
            std::ifstream in(dir / (std::to_string(level.index) + ".json"));
            std::stringstream text;
            text << in.rdbuf();
            // A missing note reads as empty text, which parses to a discarded value, so it takes
            // the same path as a damaged one.
            meta = nlohmann::json::parse(text.str(), nullptr, false);
            if (!meta.is_object()) meta = {{"errors", {"the run ended before it said anything"}}};
        }
        const bool solved = meta.value("solved", false);
        std::string why;
        // Errors are appended in the order of play, so the first is the earliest cause; a failed
        // hint is quoted only when nothing failed before it.
        if (meta.contains("errors") && meta["errors"].is_array() && !meta["errors"].empty())
            why = meta["errors"][0].is_string() ? meta["errors"][0].get<std::string>() : meta["errors"][0].dump();
        if (!solved) result.failed.push_back(Number(level.index) + " " + level.name + ": " + why);
        painter.Text(sheet, Number(level.index) + "  " + level.name, x, y + 4, 26, white, true, blockW - 150, 34);
        // The verdict has the last 140 pixels of the block; the name stops ten pixels short of it.
        painter.Text(sheet, solved ? "solved" : "NOT SOLVED", x + blockW - 140, y + 8, 22, solved ? green : red, true, 140, 30);
        // Wrapped to the block's width and cut at 48 pixels high, which ends it inside the band,
        // above the pictures.
        painter.Text(sheet, meta.value("riddle", ""), x, y + 36, 18, grey, false, blockW, kBand - 40, blockW);
        for (int shot = 0; shot < kShots; ++shot) {
            const int tx = x + shot * (thumbW + kGap), ty = y + kBand;
            rb::Image thumb = LoadRaw(dir / (std::to_string(level.index) + "-" + kShotFiles[shot] + ".rgba"));
            // An empty frame tells why it is empty, using the level's first error. This is where a
            // failed hint becomes visible on a solved level.
            if (thumb.Empty()) {
                Fill(sheet, tx, ty, thumbW, kThumbHeight, missing);
                painter.Text(sheet, why.empty() ? "no picture" : why, tx + 6, ty + 6, 16, red, false, thumbW - 12,
                             kThumbHeight - 12, thumbW - 12);
            } else {
                sheet.Blend(thumb, tx, ty);
            }
        }
    }
    result.file = SheetName(language, size, r.stages) + ".png";
    // The failed levels are already in the result, so they are reported even when the PNG cannot
    // be written.
    if (!rb::WritePng(sheet, (r.out / result.file).string(), result.error)) return result;
    result.written = true;
    return result;
}

// Replaces the characters that HTML reads as markup. The double quote is among them because the
// result also goes into an alt attribute.
std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A file name as a link: every byte but letters, digits and -._ percent-encoded.
std::string Href(const std::string& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would be invalid for isalnum and would give a
    // negative index into the digits. A space becomes %20, and a two-byte UTF-8 letter becomes two
    // such groups.
    for (unsigned char c : file) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_') out += char(c);
        else out += std::string("%") + hex[c >> 4] + hex[c & 15];
    }
    return out;
}

// Builds a table with a row per language and a column per size. The sheets must have the same
// shape and order as the request's two lists, since cells are matched by position alone.
bool WriteIndex(const Request& r, const std::vector<std::vector<SheetResult>>& sheets, std::string& error) {
    std::ostringstream html;
    html << "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>riddlebox: every level</title>\n"
         << "<style>body{font-family:sans-serif;background:#1e1f24;color:#eee;margin:2em}a{color:#8cf}"
            "table{border-collapse:collapse}td,th{padding:10px;vertical-align:top;text-align:left}"
            "img{width:240px;border:1px solid #444}.bad{color:#f76}</style></head><body>\n"
         << "<h1>riddlebox: every level</h1>\n<p>" << r.levels.size() << " levels"
         << (r.stages ? " of the stages build" : "") << "; each shown before any move, just after its solution and with its hint card.</p>\n<table>\n<tr><th></th>";
    for (const auto& size : r.sizes) html << "<th>" << SizeName(size) << "</th>";
    html << "</tr>\n";
    for (size_t l = 0; l < r.languages.size(); ++l) {
        html << "<tr><th>" << Html(r.languages[l]) << "</th>";
        for (size_t s = 0; s < r.sizes.size(); ++s) {
            const SheetResult& sheet = sheets[l][s];
            html << "<td>";
            if (sheet.written)
                html << "<a href=\"" << Href(sheet.file) << "\"><img loading=\"lazy\" src=\"" << Href(sheet.file)
                     << "\" alt=\"" << Html(sheet.file) << "\"><br>" << Html(sheet.file) << "</a>";
            else
                html << "<span class=\"bad\">not written: " << Html(sheet.error) << "</span>";
            for (const std::string& failed : sheet.failed) html << "<br><span class=\"bad\">" << Html(failed) << "</span>";
            html << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</table>\n</body></html>\n";
    std::ofstream out(r.out / "index.html", std::ios::binary);
    out << html.str();
    // Flushed before the check, because a write error may show only when the buffered text reaches
    // the file.
    out.flush();
    if (!out) {
        error = "cannot write " + (r.out / "index.html").string();
        return false;
    }
    return true;
}

} // namespace

// Returns 2 for options that cannot be played, 1 when the work fails, a level is not solved or a
// sheet is not written, and 0 otherwise.
int RunGallery(const rb::EngineConfig& config) {
    const auto began = Clock::now();
    Request r;
    r.base = &config;
    r.assets = config.assetsDir.empty() ? rb::EngineConfig::DefaultAssetsDir() : config.assetsDir;
    r.out = config.galleryDir;
    r.work = r.out / ".gallery-work";
    r.stages = config.build == "stages";
    // Without a list of sizes the gallery uses the one screen size of the ordinary configuration.
    r.sizes = config.gallerySizes.empty() ? std::vector<rb::ScreenSize>{{config.width, config.height}} : config.gallerySizes;

    std::string error;
    if (!config.build.empty() && config.build != "default" && !r.stages) {
        std::cerr << "gallery: the gallery plays the default build or the stages one, not \"" << config.build << "\"\n";
        return 2;
    }
    if (!ReadLevels(r.assets, r.levels, error)) {
        std::cerr << "gallery: " << error << '\n';
        return 1;
    }
    if (!config.levels.empty()) {
        std::vector<Level> picked;
        for (int number : config.levels) {
            // Level numbers in the options count from one: 7 picks index 6.
            if (number > int(r.levels.size())) {
                std::cerr << "gallery: there is no level " << number << " (the gameplay scene has " << r.levels.size()
                          << ")\n";
                return 2;
            }
            // A repeated number is taken once, as two jobs would otherwise write the same files.
            // The order asked for is kept and becomes the order on the sheet.
            if (std::none_of(picked.begin(), picked.end(), [&](const Level& l) { return l.index == number - 1; }))
                picked.push_back(r.levels[size_t(number - 1)]);
        }
        r.levels = std::move(picked);
    }
    // Loaded only long enough to list the languages; the list is a copy, so it remains after the
    // unload.
    rb::Localization::Load(r.assets);
    const std::vector<std::string> offered = rb::Localization::OfferedLanguages();
    rb::Localization::Unload();
    r.languages = config.galleryLanguages.empty() ? offered : config.galleryLanguages;
    // Checked before any folder is touched, so a mistyped language leaves the earlier output as it
    // was.
    for (const std::string& language : r.languages)
        if (std::find(offered.begin(), offered.end(), language) == offered.end()) {
            std::string list;
            for (const std::string& name : offered) list += (list.empty() ? "" : ", ") + name;
            std::cerr << "gallery: no language \"" << language << "\" under " << r.assets << "/i18n (there are: " << list
                      << ")\n";
            return 2;
        }

    std::error_code ec;
    // Clears what an interrupted run may have left, so old pictures cannot appear as this run's.
    fs::remove_all(r.work, ec);
    // Making the nested folders also makes the output folder, where the sheets and the index are
    // written later.
    for (const std::string& language : r.languages)
        for (const auto& size : r.sizes) fs::create_directories(r.CellDir(language, size), ec);
    if (ec || !fs::is_directory(r.work)) {
        std::cerr << "gallery: cannot make the folder " << r.work.string() << (ec ? ": " + ec.message() : "") << '\n';
        return 1;
    }

    // Every run is a job: job j is level j % N of language (j / N) % L at size j / (N L).
    const int levels = int(r.levels.size()), languages = int(r.languages.size());
    const int runs = r.Runs();
    // No more workers than runs; a job count of zero or less means the default.
    const int parallel = std::min(runs, config.jobs > 0 ? config.jobs : rb::Workers::DefaultParallel());
    int done = 0;
    auto progress = [&] {
        const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
        // The carriage return rewrites one terminal line. It goes to stderr, so stdout carries
        // only the sheets' paths and the summary.
        std::fprintf(stderr, "\rgallery: %d/%d levels played (%d at once), %.1f s", done, runs, parallel, seconds);
        std::fflush(stderr);
    };
    progress();
    const std::vector<int> codes = rb::Workers::Run(
        runs, parallel,
        [&](int job, const rb::Workers::Tick& tick) {
            // Levels change fastest, then languages, then sizes. With 30 levels and 2 languages,
            // job 95 is level 95 % 30 = 5, language 3 % 2 = 1 and size 3 / 2 = 1. The size needs
            // no remainder, as the job number stays below the product of all three.
            const Level& level = r.levels[size_t(job % levels)];
            const std::string& language = r.languages[size_t(job / levels % languages)];
            const rb::ScreenSize& size = r.sizes[size_t(job / levels / languages)];
            // A run's own complaints are on its sheet; the terminal keeps the progress line.
            std::streambuf* err = std::cerr.rdbuf(nullptr);
            const int code = PlayLevel(r, level, language, size);
            // Restoring the buffer also clears the error state that a null buffer leaves on the
            // stream, so later messages print again.
            std::cerr.rdbuf(err);
            tick();
            return code;
        },
        [&] {
            ++done;
            progress();
        });
    std::fprintf(stderr, "\n");

    Painter painter;
    std::vector<std::vector<SheetResult>> sheets(r.languages.size(), std::vector<SheetResult>(r.sizes.size()));
    int failedLevels = 0, unwritten = 0;
    for (size_t l = 0; l < r.languages.size(); ++l)
        for (size_t s = 0; s < r.sizes.size(); ++s) {
            SheetResult& sheet = sheets[l][s] = WriteSheet(r, painter, r.languages[l], r.sizes[s]);
            // Counts runs, not distinct levels: one level unsolved in two languages adds two.
            failedLevels += int(sheet.failed.size());
            if (!sheet.written) {
                ++unwritten;
                std::cerr << "gallery: " << sheet.file << " not written: " << sheet.error << '\n';
            } else {
                std::cout << "gallery: " << (r.out / sheet.file).string() << '\n';
            }
            for (const std::string& failed : sheet.failed)
                std::cerr << "gallery: " << r.languages[l] << " " << SizeName(r.sizes[s]) << ": " << failed << '\n';
        }
    // The index needs only the results in memory, so the pictures can go once the last sheet is
    // done.
    fs::remove_all(r.work, ec);
    if (!WriteIndex(r, sheets, error)) {
        std::cerr << "gallery: " << error << '\n';
        return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    const size_t count = r.languages.size() * r.sizes.size();
    std::printf("gallery: %s: %zu sheet%s of %d level%s (%d run%s, %d not solved) in %.1f s\n",
                (r.out / "index.html").string().c_str(), count, count == 1 ? "" : "s", levels, levels == 1 ? "" : "s",
                runs, runs == 1 ? "" : "s", failedLevels, seconds);
    (void)codes;
    // The verdict rests on the notes read back by WriteSheet, not on the workers' exit codes, so a
    // run that died without a note counts as failed too.
    return failedLevels || unwritten ? 1 : 0;
}
