#pragma once
// Delayed sequences: a routine is a list of steps a component starts and
// forgets. Steps before the first wait run at once, inside StartRoutine; after
// a wait the rest runs in a later frame, after every OnUpdate of that frame.
//
//   StartRoutine(Routine("DealyForWrongSelection")
//       .Do([this] { WrongSelection->SetActive(true); })
//       .WaitRealtime(2)
//       .Do([this] { WrongSelection->SetActive(false); }));
//
// Game-time waits follow the time scale; real-time waits do not. A routine
// ends after its last step, when stopped, when its component is destroyed, or
// when its component's object is deactivated.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rb {

class Component;

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    enum class StepKind { Do, Wait, WaitDynamic, WaitFrame, WaitEndOfFrame, WaitUntil, BreakIf, Loop };
    struct Step {
        StepKind kind = StepKind::Do;
        double seconds = 0;
        bool realtime = false;
        int times = -1;
        std::function<void()> action;
        std::function<bool()> condition;
        std::function<double()> duration;
    };

    explicit Routine(std::string name = {}) : name_(std::move(name)) {}

    Routine& Do(std::function<void()> action);
    Routine& Wait(double gameSeconds);
    Routine& WaitRealtime(double realSeconds);
    // A wait whose length is read when the step is reached.
    Routine& WaitFor(std::function<double()> seconds, bool realtime = false);
    Routine& WaitFrame();
    Routine& WaitEndOfFrame();
    Routine& WaitUntil(std::function<bool()> condition);
    Routine& WaitWhile(std::function<bool()> condition);
    // Ends the routine here when the condition holds.
    Routine& BreakIf(std::function<bool()> condition);
    // Runs everything before it again; `times` more passes, or forever (-1).
    Routine& Loop(int times = -1);

    const std::string& Name() const { return name_; }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::string name_;
    std::vector<Step> steps_;
};

// The runner behind Component::StartRoutine; the world owns one.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    void StopNamed(const Component& owner, const std::string& name);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // Frame loop: after the updates, and at the end of the frame.
    void Advance(uint64_t frame, double gameDelta, double realDelta);
    void AdvanceEndOfFrame(uint64_t frame);
    void Clear();

private:
    struct Active;
    void RunFrom(Active& active, uint64_t frame);
    std::vector<std::unique_ptr<Active>> active_;
    uint64_t nextId_ = 1;
};

} // namespace rb
