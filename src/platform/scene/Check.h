#pragma once
// Programmer-error checks that stay in release builds.
//
// A wrong call that can happen while the game runs (a touch index out of
// range, a second physics system for one world, a field registered under a
// reserved key) must not turn into a crash or silent damage where `assert`
// is compiled out. RB_CHECK tests its condition in every build; when it
// fails, it logs one error line in the engine's format,
//   "module: [context] message (failed: condition)",
// and gives false, so the caller returns its sound fallback and the game
// goes on:
//
//   if (!RB_CHECK(index < size, "input", "Input::GetTouch", "index out of range")) return none;
//
// Where no value could carry on (a reference to give back: World::Current
// with no world, a dead Ref dereferenced), RB_REQUIRE logs the same line and
// ends the process, in every build, instead of running on into undefined
// behaviour.
//
// What cannot happen unless the engine itself is wrong (a true invariant)
// stays a plain assert; what the compiler can check stays a static_assert.
namespace rb {

// The failing side of RB_CHECK: logs the line, counts it, gives false.
bool CheckFailed(const char* module, const char* context, const char* message, const char* condition);
// The failing side of RB_REQUIRE: logs the line and aborts.
[[noreturn]] void RequireFailed(const char* module, const char* context, const char* message, const char* condition);
// Checks failed since the process started (tests compare before and after).
int CheckFailures();

} // namespace rb

#define RB_CHECK(condition, module, context, message) \
    (static_cast<bool>(condition) ? true : ::rb::CheckFailed(module, context, message, #condition))

#define RB_REQUIRE(condition, module, context, message) \
    (static_cast<bool>(condition) ? void(0) : ::rb::RequireFailed(module, context, message, #condition))
