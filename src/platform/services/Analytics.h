#pragma once
// The two local analytics services. No analytics server exists here, so both
// append one JSON line per event to the events file ({"time", "service",
// "event"}) and tell their listeners (the headless runner prints the events).
//
//   first service  ("events"): checks its dependencies on a thread of its
//                  own, then reports a status; logs events by name.
//   second service ("design"): initialised once; takes design events.
// A write failure is logged once per file, never a crash; events still reach
// the listeners.
#include <functional>
#include <string>
#include <string_view>

namespace rb {

class Analytics {
public:
    using Listener = std::function<void(std::string_view service, std::string_view event)>;

    // Where events go; empty = only listeners.
    static void SetEventsFile(std::string path);
    static const std::string& EventsFile();
    static std::string DefaultEventsFile();  // XDG data dir; "" without one
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // --- first service ---
    enum class Dependency { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
    // Runs the check on a worker thread; `done` is called on that thread.
    static void CheckAndFixDependenciesAsync(std::function<void(Dependency)> done);
    // Tests and the command line choose what the check reports.
    static void SetDependencyResult(Dependency result);
    static void SetCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    static void LogEvent(std::string_view name);

    // --- second service ---
    static void InitializeDesign();
    static bool DesignInitialized();
    static void DesignEvent(std::string_view name);

    static const char* DependencyName(Dependency d);
    static void ResetForTests();
};

} // namespace rb
