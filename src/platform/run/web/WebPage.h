#pragma once
// The browser page around a window run (emscripten builds only): it sizes
// the logical screen to the page in portrait, takes the page's safe area,
// routes links, log, analytics and ad lines to the browser (vibration is the
// input adapter's, platform/input/sdl), and hands
// the frame loop to the browser's animation frames.
//
// Exported to the page's script (shell.html):
//   rb_web_back()                 the browser's back: one Escape press
//   rb_web_motion(x, y, z)        devicemotion acceleration with gravity, m/s^2
//   rb_web_locate(path)           "x,y,w,h": where an object path sits on the
//                                 logical screen (bottom-left origin) and the
//                                 screen's size; "" when it cannot tell
//   rb_web_input()                what the engine's input reads this frame (JSON:
//                                 touches with id, x, y, phase; acceleration in g)
//   rb_web_state()                the JSON a headless `dump` prints (scene,
//                                 active objects, preferences)
//   rb_web_visibility(visible)    the page hidden (0: one frame with a lost
//                                 focus, then no frames) or shown again (1)
//   rb_web_later_files(fraction)  how much of the files that come after the
//                                 menu has arrived (0 to 1)
//   rb_web_later_files_here()     they are all here: the faces read their whole
//                                 files, a waiting level goes on
//   rb_web_safe_point()           1 at the build's first scene (the menu) with
//                                 no scene change on its way: where a new build
//                                 may take over
#include <functional>
#include <vector>

#include "platform/run/CommandLine.h"

namespace rb::web {

// The width of the logical screen; its height follows the page's aspect,
// kept between these bounds (taller pages are letter-boxed).
inline constexpr int kLogicalWidth = 720;
inline constexpr int kMinLogicalHeight = 960;
inline constexpr int kMaxLogicalHeight = 1800;

// Logical height for a page of cssWidth x cssHeight.
int LogicalHeightFor(double cssWidth, double cssHeight);

// Reads the page and installs the device hooks; call before the engine starts.
// (Before the program starts, the faces are set to the files there: where the
// page sets Module.rbLaterFiles, the whole fonts come after the menu shows;
// until then the faces read the first download's copies (/fonts/start/) and
// rb::LaterFiles holds a level back.)
void PreparePage(EngineConfig& config);

// The sound device opens on the player's first tap, click or key (browsers
// keep a page's sound locked until then; opening it costs the start time).
void OpenSoundOnFirstTap();

// One piece of the start; false (after logging) ends the run. A stage with
// `again` runs once more in the next animation frame while `again` says so
// (work cut into pieces that each fit a frame).
struct Stage {
    const char* name;
    std::function<bool()> run;
    std::function<bool()> again = nullptr;
};

// Runs `stages` one per animation frame, each a browser task of its own
// (Module.rbStage(done, count) tells the page how far the start is; a stage
// that fails ends the run with Module.rbFailed(name)), then calls the frame
// `makeFrame` gives once per animation frame until it returns false. Does
// not return to the caller (the browser owns the loop from here on).
void RunFrames(std::vector<Stage> stages, std::function<std::function<bool()>()> makeFrame);

} // namespace rb::web
