/*
 * Work from any thread waits in a locked queue until a drain runs it; a stored thread id decides
 * which thread counts as main.
 */
#include "platform/scene/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace rb {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// Holds the thread that ran static initialization until another marks itself.
std::thread::id g_main = std::this_thread::get_id();
} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Taking the whole batch lets work run unlocked, so it can post without deadlock.
        batch.swap(g_queue);
    }
    for (auto& work : batch) work();  // work posted now runs next frame
}

size_t MainThread::PendingCount() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_main; }
void MainThread::MarkCurrentAsMain() { g_main = std::this_thread::get_id(); }

} // namespace rb
