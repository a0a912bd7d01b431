#pragma once
// riddlebox --gallery DIR: every level at a glance. For each language and
// screen size asked for, one PNG contact sheet (DIR/<Language>-<W>x<H>.png)
// shows every level of the gameplay scene three times, labelled with its
// number, its name and its riddle: before any move, just after its shipped
// solution has played (with a mark saying whether the level completed), and
// with its hint card open. DIR/index.html links the sheets. --levels picks
// some levels only (a level being made).
//
// Each picture comes from a headless run of its own, from a fresh store, as
// the level replays play it; the runs go side by side in worker processes
// (--jobs), and a progress line counts them. The exit code is 0 when every
// sheet was written and every solution completed its level, 1 otherwise
// (the sheets still show what could be drawn), 2 for a bad request.
#include "platform/run/CommandLine.h"

int RunGallery(const rb::EngineConfig& config);
