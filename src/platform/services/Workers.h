#pragma once
// Long work split into jobs that run side by side, each in a process of its
// own (a copy of this one, made before the job starts), so that jobs share
// no engine, store or world. A job reports its progress with ticks; the
// caller hears every tick as it comes, in its own process.
//
//   std::vector<int> codes = Workers::Run(jobs, Workers::DefaultParallel(),
//       [&](int job, const Workers::Tick& tick) { ...; tick(); ...; return 0; },
//       [&] { ++done; PrintProgress(done); });
//
// Call it before anything has started threads (an engine, an ad SDK): the
// copies start from the caller's memory. Where no process can be made (a
// browser), the jobs run one after another in this process instead.
#include <functional>
#include <vector>

namespace rb {

class Workers {
public:
    using Tick = std::function<void()>;
    using Job = std::function<int(int job, const Tick& tick)>;

    // Runs jobs 0 .. count-1, at most `parallel` at once; each job's exit
    // code, in job order (a job that dies of a signal: 128 + its number).
    static std::vector<int> Run(int count, int parallel, const Job& job, const Tick& onTick);

    // One job a core, at most `most`.
    static int DefaultParallel(int most = 8);
};

} // namespace rb
