/*
 * Builds routines as flat step lists and runs them across frames. Start copies the steps into an
 * Active record and calls RunFrom at once, which works through them until one has to wait or the
 * list ends. Advance and AdvanceEndOfFrame check the waits in later passes and call RunFrom again.
 * Stopping a routine only sets its done flag, and the two passes erase finished records at their
 * end, so a step may start or stop routines while the list is being walked.
 */
#include "platform/scene/Routine.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace rb {

Routine& Routine::Do(std::function<void()> action) {
    steps_.push_back({StepKind::Do, 0, false, -1, std::move(action), {}, {}});
    return *this;
}
Routine& Routine::Wait(double gameSeconds) {
    steps_.push_back({StepKind::Wait, gameSeconds, false, -1, {}, {}, {}});
    return *this;
}
Routine& Routine::WaitRealtime(double realSeconds) {
    steps_.push_back({StepKind::Wait, realSeconds, true, -1, {}, {}, {}});
    return *this;
}
Routine& Routine::WaitFor(std::function<double()> seconds, bool realtime) {
    steps_.push_back({StepKind::WaitDynamic, 0, realtime, -1, {}, {}, std::move(seconds)});
    return *this;
}
Routine& Routine::WaitFrame() {
    steps_.push_back({StepKind::WaitFrame, 0, false, -1, {}, {}, {}});
    return *this;
}
Routine& Routine::WaitEndOfFrame() {
    steps_.push_back({StepKind::WaitEndOfFrame, 0, false, -1, {}, {}, {}});
    return *this;
}
Routine& Routine::WaitUntil(std::function<bool()> condition) {
    steps_.push_back({StepKind::WaitUntil, 0, false, -1, {}, std::move(condition), {}});
    return *this;
}
Routine& Routine::WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}
Routine& Routine::BreakIf(std::function<bool()> condition) {
    steps_.push_back({StepKind::BreakIf, 0, false, -1, {}, std::move(condition), {}});
    return *this;
}
Routine& Routine::Loop(int times) {
    steps_.push_back({StepKind::Loop, 0, false, times, {}, {}, {}});
    return *this;
}

// ---------------------------------------------------------------------------

struct RoutineRunner::Active {
    uint64_t id = 0;
    Ref<Component> owner;
    std::string name;
    std::vector<Routine::Step> steps;
    std::vector<int> loopsLeft;  // per Loop step, -2 = not entered yet
    // Next step to run. Timed and frame waits have already moved it past themselves; an unmet
    // WaitUntil leaves it on its own step.
    size_t pc = 0;
    enum class Waiting { None, Time, Frame, EndOfFrame, Until } waiting = Waiting::None;
    bool realtime = false;
    // Seconds left, counted on the clock that `realtime` selects.
    double remaining = 0;
    uint64_t waitFrame = 0;  // frame in which the current wait began
    bool done = false;
};

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    auto active = std::make_unique<Active>();
    active->id = nextId_++;
    active->owner = &owner;
    active->name = routine.Name();
    active->steps = routine.Steps();
    active->loopsLeft.assign(active->steps.size(), -2);
    // The record lives on the heap, so this reference survives a step that starts another routine
    // and makes active_ grow.
    Active& ref = *active;
    active_.push_back(std::move(active));
    RunFrom(ref, Time::FrameCount());
    // The handle is returned even when the routine has already finished inside RunFrom; IsRunning
    // then says false.
    return {ref.id};
}

// Runs steps from pc until one waits, the list ends or the routine is stopped. A wait step notes
// its kind and the frame, then returns; the advance passes decide when to come back.
void RoutineRunner::RunFrom(Active& a, uint64_t frame) {
    using K = Routine::StepKind;
    while (!a.done && a.pc < a.steps.size()) {
        Routine::Step& step = a.steps[a.pc];
        switch (step.kind) {
        case K::Do:
            ++a.pc;
            if (step.action) step.action();
            // The action may have stopped this routine or destroyed its owner.
            if (a.done || !a.owner) { a.done = true; return; }
            break;
        case K::Wait:
        case K::WaitDynamic:
            a.waiting = Active::Waiting::Time;
            a.realtime = step.realtime;
            // A missing duration function counts as 0 seconds, which still waits for a later
            // frame.
            a.remaining = step.kind == K::Wait ? step.seconds : (step.duration ? step.duration() : 0);
            a.waitFrame = frame;
            ++a.pc;
            return;
        case K::WaitFrame:
            a.waiting = Active::Waiting::Frame;
            a.waitFrame = frame;
            ++a.pc;
            return;
        case K::WaitEndOfFrame:
            a.waiting = Active::Waiting::EndOfFrame;
            a.waitFrame = frame;
            ++a.pc;
            return;
        case K::WaitUntil:
            // Asked at once when the step is reached, so a condition that already holds costs no
            // frame. An empty condition counts as met.
            if (step.condition && !step.condition()) {
                a.waiting = Active::Waiting::Until;
                a.waitFrame = frame;
                return;  // pc stays: the condition is asked again next frame
            }
            ++a.pc;
            break;
        case K::BreakIf:
            if (step.condition && step.condition()) { a.done = true; return; }
            ++a.pc;
            break;
        case K::Loop: {
            int& left = a.loopsLeft[a.pc];
            // With Loop(2) the counter starts at 2, drops to 1 and then 0 with a restart each
            // time, and the third arrival moves on: three passes in all. -1 is never counted down
            // and repeats forever. Going back to -2 on leaving lets a later Loop run this one
            // afresh.
            if (left == -2) left = step.times;
            if (left == 0) { left = -2; ++a.pc; break; }
            if (left > 0) --left;
            // An endless loop with no wait in it would hang the frame.
            bool hasWait = std::any_of(a.steps.begin(), a.steps.begin() + long(a.pc), [](auto& s) {
                return s.kind != K::Do && s.kind != K::BreakIf && s.kind != K::Loop;
            });
            // Counted loops are held to this too: Loop(3) after nothing but Do steps stops at its
            // first repeat.
            if (!hasWait) {
                Log::Error("routine", "[" + a.name + "] loop without a wait stopped");
                a.done = true;
                return;
            }
            a.pc = 0;
            break;
        }
        }
    }
    a.waiting = Active::Waiting::None;
    a.done = true;
}

void RoutineRunner::Advance(uint64_t frame, double gameDelta, double realDelta) {
    // Routines started during this pass run their first steps inside Start
    // and wait from this frame on; the index loop sees them but skips them.
    for (size_t i = 0; i < active_.size(); ++i) {
        Active& a = *active_[i];
        if (a.done) continue;
        if (!a.owner) { a.done = true; continue; }
        // A wait never ends in the frame it began: a WaitFrame reached in frame 10 goes on in
        // Advance for frame 11.
        if (a.waitFrame >= frame) continue;
        switch (a.waiting) {
        case Active::Waiting::Time:
            a.remaining -= a.realtime ? realDelta : gameDelta;
            // The small tolerance absorbs rounding from adding up frame deltas. Time beyond the
            // end of the wait is not carried into the next one.
            if (a.remaining > 1e-6) continue;
            break;
        case Active::Waiting::Frame:
        case Active::Waiting::Until:
            break;
        case Active::Waiting::EndOfFrame:
        case Active::Waiting::None:
            continue;
        }
        a.waiting = Active::Waiting::None;
        RunFrom(*active_[i], frame);
    }
    // Erased only after the loop, so indexes stay valid while steps run.
    std::erase_if(active_, [](const auto& a) { return a->done; });
}

void RoutineRunner::AdvanceEndOfFrame(uint64_t frame) {
    for (size_t i = 0; i < active_.size(); ++i) {
        Active& a = *active_[i];
        // Unlike in Advance, a wait begun in this same frame qualifies, so a routine that reaches
        // WaitEndOfFrame during the updates continues at the end of that frame.
        if (a.done || a.waiting != Active::Waiting::EndOfFrame || a.waitFrame > frame) continue;
        if (!a.owner) { a.done = true; continue; }
        a.waiting = Active::Waiting::None;
        RunFrom(a, frame);
    }
    std::erase_if(active_, [](const auto& a) { return a->done; });
}

// Only marks the record, because it may be the one running now; RunFrom looks at done after each
// action. An unknown handle does nothing.
void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& a : active_)
        if (a->id == handle.id) a->done = true;
}

void RoutineRunner::StopAllOf(const Component& owner) {
    for (auto& a : active_)
        if (a->owner.Get() == &owner) a->done = true;
}

void RoutineRunner::StopNamed(const Component& owner, const std::string& name) {
    for (auto& a : active_)
        if (a->owner.Get() == &owner && a->name == name) a->done = true;
}

// A finished routine gives false whether or not its record has been erased yet. Ids start at 1, so
// a default handle is never running.
bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    for (auto& a : active_)
        if (a->id == handle.id) return !a->done;
    return false;
}

size_t RoutineRunner::Count() const {
    // Stopped records stay in the list until the next pass, so they are left out of the count.
    return size_t(std::count_if(active_.begin(), active_.end(), [](auto& a) { return !a->done; }));
}

void RoutineRunner::Clear() { active_.clear(); }

} // namespace rb
