/*
 * Starts programs through posix_spawnp and collects their exit status with waitpid. Each child
 * that Spawn starts has to be waited for once, by the caller through WaitForExit or by the thread
 * that SpawnDetached creates. In the browser build Spawn always fails, so SpawnDetached returns
 * false there.
 */
#include "posix/ProcessSpawn.h"

#include <cerrno>
#include <cstring>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace rb::posix {

#if defined(__EMSCRIPTEN__)

std::optional<int> Spawn(const std::vector<std::string>&, std::string* error) {
    if (error) *error = "no processes in the browser";
    return std::nullopt;
}

int WaitForExit(int) { return -1; }

#else

std::optional<int> Spawn(const std::vector<std::string>& argv, std::string* error) {
    if (argv.empty() || argv[0].empty()) {
        if (error) *error = "empty argument vector";
        return std::nullopt;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers refer to argv's own strings, which outlive the spawn call; the null added below
    // ends the array.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns its error code instead of setting errno.
        if (error) *error = std::strerror(rc);
        return std::nullopt;
    }
    return int(pid);
}

int WaitForExit(int pid) {
    int status = 0;
    pid_t done;
    do {
        done = waitpid(pid_t(pid), &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done < 0) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

#endif

bool SpawnDetached(const std::vector<std::string>& argv, std::string* error) {
    std::optional<int> pid = Spawn(argv, error);
    if (!pid) return false;
    std::thread([child = *pid] { WaitForExit(child); }).detach();
    return true;
}

} // namespace rb::posix
