#pragma once
// Starting other programs without a shell: the argument vector is passed to
// the program exactly as given, argv[0] looked up on PATH.
#include <optional>
#include <string>
#include <vector>

namespace rb::posix {

// Starts the program; stdin reads from /dev/null. Returns its process id, or
// nothing (with *error set) when it could not be started.
std::optional<int> Spawn(const std::vector<std::string>& argv, std::string* error = nullptr);

// Waits for a spawned child and returns its exit status (128 + signal number
// when a signal ended it), or -1 when there is no such child.
int WaitForExit(int pid);

// Starts the program and reaps it from a small detached thread, so that it
// never lingers as a zombie.
bool SpawnDetached(const std::vector<std::string>& argv, std::string* error = nullptr);

} // namespace rb::posix
