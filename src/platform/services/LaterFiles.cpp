/*
 * Starts as though everything had arrived, so a platform that never calls Expect waits for
 * nothing; only between Expect and Arrived does Report count.
 */
#include "platform/services/LaterFiles.h"

#include <algorithm>

namespace rb::LaterFiles {
namespace {
bool g_here = true;
float g_progress = 1;
} // namespace

bool Here() { return g_here; }
float Progress() { return g_here ? 1.0f : g_progress; }

void Expect() {
    g_here = false;
    g_progress = 0;
}

void Report(float fraction) {
    if (!g_here) g_progress = std::max(g_progress, std::clamp(fraction, 0.0f, 1.0f));
}

void Arrived() {
    g_here = true;
    g_progress = 1;
}

} // namespace rb::LaterFiles
