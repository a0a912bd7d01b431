#pragma once
// Work posted from any thread runs on the main thread at the start of the
// next frame, in the order it was posted.
#include <functional>

namespace rb {

class MainThread {
public:
    static void Post(std::function<void()> work);
    static void RunPending();  // frame loop only
    static size_t PendingCount();
    static bool IsMainThread();
    static void MarkCurrentAsMain();
};

} // namespace rb
