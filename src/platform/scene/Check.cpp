/*
 * Logs a failed check and counts it for the whole process; the require form does the same and then
 * aborts.
 */
#include "platform/scene/Check.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/scene/Log.h"

namespace rb {
namespace {
std::atomic<int> g_failures{0};
} // namespace

bool CheckFailed(const char* module, const char* context, const char* message, const char* condition) {
    // Relaxed order is enough: the number stands alone and no other data is published through it.
    g_failures.fetch_add(1, std::memory_order_relaxed);
    Log::Error(module, std::string("[") + context + "] " + message + " (failed: " + condition + ")");
    return false;
}

void RequireFailed(const char* module, const char* context, const char* message, const char* condition) {
    CheckFailed(module, context, message, condition);
    std::abort();
}

int CheckFailures() { return g_failures.load(std::memory_order_relaxed); }

} // namespace rb
