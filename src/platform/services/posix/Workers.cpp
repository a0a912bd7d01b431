/*
 * Runs numbered jobs in forked children and carries their progress back over one shared pipe: a
 * child writes a byte per tick, and the parent turns each byte it reads into an onTick call. The
 * parent loop fills free slots, drains the pipe and reaps ended children until no job is waiting
 * or running. Codes are stored by job index, so the order in which children end does not matter.
 * Under Emscripten, or when the pipe cannot be made, the jobs run in turn in the calling process.
 */
#include "platform/services/Workers.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace rb {
namespace {

std::vector<int> RunHere(int count, const Workers::Job& job, const Workers::Tick& onTick) {
    std::vector<int> codes(size_t(std::max(count, 0)), 0);
    const Workers::Tick tick = [&onTick] {
        if (onTick) onTick();
    };
    for (int i = 0; i < count; ++i) codes[size_t(i)] = job(i, tick);
    return codes;
}

} // namespace

// hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1. The
// inner max keeps the upper bound from falling below the lower one, as std::clamp requires. With
// most = 8, 16 cores give 8 and 0 give 1.
int Workers::DefaultParallel(int most) {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::max(1, most));
}

#if defined(__EMSCRIPTEN__)

std::vector<int> Workers::Run(int count, int, const Job& job, const Tick& onTick) { return RunHere(count, job, onTick); }

#else

std::vector<int> Workers::Run(int count, int parallel, const Job& job, const Tick& onTick) {
    if (count <= 0) return {};
    parallel = std::max(1, parallel);
    int ticks[2];
    if (pipe(ticks) != 0) return RunHere(count, job, onTick);
    std::vector<int> codes(size_t(count), 0);
    std::map<pid_t, int> running;  // child -> job
    int next = 0;

    auto drain = [&](int timeoutMs) {
        pollfd fd{ticks[0], POLLIN, 0};
        // Polling first keeps the read from blocking when no child has ticked.
        if (poll(&fd, 1, timeoutMs) <= 0 || !(fd.revents & POLLIN)) return;
        char bytes[256];
        const ssize_t n = read(ticks[0], bytes, sizeof bytes);
        for (ssize_t i = 0; i < n; ++i)
            if (onTick) onTick();
    };
    // Only this call's children are waited for.
    auto reap = [&] {
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            const pid_t done = waitpid(it->first, &status, WNOHANG);
            if (done == 0 || (done < 0 && errno == EINTR)) {
                ++it;
                continue;
            }
            // Exit status 3 is stored as 3, and a child ended by signal 9 as 137. A failed wait
            // counts as 1, so the entry still leaves the map and the loop can end.
            codes[size_t(it->second)] = done < 0                ? 1
                                        : WIFEXITED(status)   ? WEXITSTATUS(status)
                                        : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                                              : 1;
            it = running.erase(it);
        }
    };

    std::cout.flush();
    std::fflush(nullptr);  // what is buffered is not written twice
    while (next < count || !running.empty()) {
        while (next < count && int(running.size()) < parallel) {
            const pid_t pid = fork();
            if (pid == 0) {
                close(ticks[0]);
                const int out = ticks[1];
                const Tick tick = [out] {
                    const char one = 1;
                    while (write(out, &one, 1) < 0 && errno == EINTR) {
                    }
                };
                const int code = job(next, tick);
                // _exit does not flush stdio, so output the job left in buffers would be lost
                // without these two calls.
                std::cout.flush();
                std::fflush(nullptr);
                _exit(code & 0xff);  // the copy's exit: none of the parent's clean-up runs twice
            }
            if (pid < 0) {  // no more processes now: this one does the job
                const Tick tick = [&onTick] {
                    if (onTick) onTick();
                };
                codes[size_t(next)] = job(next, tick);
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // The wait of up to 20 ms also paces the loop, which would otherwise spin while children
        // work.
        drain(20);
        reap();
    }
    close(ticks[1]);
    // Ticks written just before a child ended.
    for (;;) {
        pollfd fd{ticks[0], POLLIN, 0};
        // Ends on an empty pipe or on a hang-up with nothing left to read.
        if (poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
        char bytes[256];
        const ssize_t n = read(ticks[0], bytes, sizeof bytes);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i)
            if (onTick) onTick();
    }
    close(ticks[0]);
    return codes;
}

#endif

} // namespace rb
