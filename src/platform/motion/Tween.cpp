/*
 * Moves values over time: tweens on objects, graphics and plain functions, and sequences that play
 * other tweens along a timeline. A maker puts a tween into pending_, the next Advance merges it
 * into live_ and steps it, and its start value is read only when its delay is over. A step turns
 * elapsed time into an eased fraction and writes start plus change; for a sequence it moves the
 * timeline, which evaluates each child. Callbacks run in the middle of this and may add or kill
 * tweens, so death is only a flag until Compact removes the record, and the code checks the flag
 * again after calling out. Handles hold a slot and a generation, not a pointer, because records
 * move between and within the containers.
 */
#include "platform/motion/Tween.h"

#include "platform/scene/Check.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Time.h"

namespace rb {
namespace {

constexpr double kEps = 1e-5;  // slack on time comparisons (float frame steps add up)
// One bit per component: 1 is x, 2 is y, 4 is z and 8 is w.
constexpr unsigned char kAllAxes = 0xF;
// The newest system hides the one before it, which its destructor brings back.
Tweens* g_current = nullptr;
// Each system takes its own number, so a handle from one cannot resolve in another.
uint32_t g_nextSerial = 1;

// fmod keeps the sign, hence the added turn: -90 reads as 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d > 360.0f - 1e-3f ? 0.0f : d;  // a hair below a full turn reads as 0
}
// Gives the equal turn in -180 up to, but not including, 180: 270 becomes -90, and 180 itself
// becomes -180.
float Wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// The damped swing of a punch at eased time p: starts and ends at 0, first
// swing towards +1, swings the other way scaled by elasticity.
float PunchWave(float p, float halfWaves, float elasticity) {
    // With 10 half waves the first peak, at p = 0.05, is 0.95, and the swing back at p = 0.15 is
    // -0.85 times the elasticity. The factor 1 - p makes the swings die out.
    float s = std::sin(3.14159265f * halfWaves * p);
    if (s < 0) s *= elasticity;
    return (1 - p) * s;
}

} // namespace

// One entry of a sequence's timeline: a tween or a callback.
struct SequenceItem {
    float at = 0;
    std::unique_ptr<Tween> tween;  // null for a callback
    std::function<void()> callback;
    unsigned char state = 0;       // 0 before it, 1 inside, 2 past it
    int loop = 0;                  // the child's loop the timeline was last in
};

// The rarely needed part of a tween, allocated on first use through Ensure. A plain move without
// id or callbacks has none, so extras_ must be tested before use unless the kind guarantees it.
struct Tween::Extras {
    std::string id;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
    std::function<void(float)> setFloat;
    std::function<void(glm::vec2)> setVec2;
    std::function<void(glm::vec3)> setVec3;
    std::function<float()> getFloat;
    // sequences
    std::vector<SequenceItem> items;  // sorted by `at`, insertion order among equals
    float lastStart = 0;              // where Join puts its tween
    // Starts below zero so that the first move of the timeline, even to 0, counts as forward and
    // can fire callbacks placed at 0.
    float time = -1;                  // timeline position last reached
    int pass = 0;                     // loop of the sequence last reached
    bool targetsGone = false;         // every child with a target lost it
};

Tween::Tween(Key) {}
// The moves and the destructor are defined here, where Extras is a complete type, as the
// unique_ptr holding it requires.
Tween::Tween(Tween&&) noexcept = default;
Tween& Tween::operator=(Tween&&) noexcept = default;
Tween::~Tween() = default;

Tween::Extras& Tween::Ensure() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

// ------------------------------------------------------------------------------------
// The stepping machinery, shared by plain tweens and sequence children.

struct TweenCore {
    using K = Tween::Kind;
    using Callback = std::function<void()> Tween::Extras::*;

    // Every death counts, so the system compacts only after frames that had one.
    static inline uint64_t deaths = 0;
    // Leaves the record where it is, so references and indices held further up the call stack stay
    // good. Compact and Merge free it later.
    static void MarkDead(Tween& t) {
        t.dead_ = true;
        ++deaths;
    }

    // The callback may kill this very tween, so a caller that goes on afterwards has to look at
    // dead_ again.
    static void Fire(Tween& t, Callback which) {
        if (!t.extras_) return;
        if (auto& fn = (*t.extras_).*which) fn();
    }

    // hasTarget_ tells a tween whose target is gone from one that never had a target; only the
    // first must die.
    static bool TargetLost(const Tween& t) { return t.hasTarget_ && !t.target_; }
    // The casts are unchecked and rest on the kind: Fade, Color and Fill hold a Graphic, the
    // transform kinds a GameObject. Value tweens and sequences may carry some other Object, so
    // neither function is for them.
    static GameObject* Object(const Tween& t) { return static_cast<GameObject*>(t.target_.Get()); }
    static Graphic* Paint(const Tween& t) { return static_cast<Graphic*>(t.target_.Get()); }

    // Packs the target's present value into a vec4, with zeros in the components the kind lacks.
    // Value tweens without a getter have nothing to read and give back from_.
    static glm::vec4 Read(const Tween& t) {
        switch (t.kind_) {
            case K::Move: return glm::vec4(Object(t)->Position(), 0);
            case K::LocalMove:
            case K::PunchPosition: return glm::vec4(Object(t)->LocalPosition(), 0);
            case K::AnchorPos: {
                const RectTransform* r = Object(t)->Rect();
                return r ? glm::vec4(r->anchoredPosition, 0, 0) : glm::vec4(0);
            }
            case K::Scale:
            case K::PunchScale: return glm::vec4(Object(t)->LocalScale(), 0);
            case K::Rotate: {
                glm::vec3 e = Object(t)->EulerAngles();
                // Start angles are brought into one turn first, so the same pose gives the same
                // start however its angles are expressed.
                return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z), 0};
            }
            case K::LocalRotate:
            case K::PunchRotation: {
                glm::vec3 e = Object(t)->LocalEulerAngles();
                return {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z), 0};
            }
            case K::Fade: return {Paint(t)->color.a, 0, 0, 0};
            case K::Color: return Paint(t)->color;
            case K::Fill: return {Paint(t)->fillAmount, 0, 0, 0};
            case K::GetSet: return {t.extras_->getFloat(), 0, 0, 0};
            case K::Float:
            case K::Vec2:
            case K::Vec3:
            case K::Sequence: break;
        }
        return t.from_;
    }

    // Components outside the axis mask keep what the target has now.
    static glm::vec4 Masked(const Tween& t, const glm::vec4& v) {
        // Reading again at every write lets MoveX and MoveY run on one object at once, each
        // leaving the other's axis alone.
        glm::vec4 cur = Read(t);
        for (int i = 0; i < 4; ++i)
            if (t.axes_ & (1 << i)) cur[i] = v[i];
        return cur;
    }

    static void Write(Tween& t, const glm::vec4& value) {
        if (t.axes_ != kAllAxes) return WriteAll(t, Masked(t, value));
        WriteAll(t, value);
    }

    static void WriteAll(Tween& t, const glm::vec4& v) {
        switch (t.kind_) {
            case K::Move: Object(t)->SetPosition(glm::vec3(v)); break;
            case K::LocalMove:
            case K::PunchPosition: Object(t)->SetLocalPosition(glm::vec3(v)); break;
            case K::AnchorPos:
                if (RectTransform* r = Object(t)->Rect()) r->anchoredPosition = glm::vec2(v);
                break;
            case K::Scale:
            case K::PunchScale: Object(t)->SetLocalScale(glm::vec3(v)); break;
            case K::Rotate: Object(t)->SetEulerAngles(glm::vec3(v)); break;
            case K::LocalRotate:
            case K::PunchRotation: Object(t)->SetLocalEulerAngles(glm::vec3(v)); break;
            case K::Fade: Paint(t)->color.a = v.x; break;
            case K::Color: Paint(t)->color = v; break;
            // Eases such as OutBack run past the end, which a fill amount must not.
            case K::Fill: Paint(t)->fillAmount = std::clamp(v.x, 0.0f, 1.0f); break;
            case K::Float:
            case K::GetSet:
                if (t.extras_->setFloat) t.extras_->setFloat(v.x);
                break;
            case K::Vec2:
                if (t.extras_->setVec2) t.extras_->setVec2(glm::vec2(v));
                break;
            case K::Vec3:
                if (t.extras_->setVec3) t.extras_->setVec3(glm::vec3(v));
                break;
            case K::Sequence: break;
        }
    }

    // A punch is left out because its change is the size of a swing, not a destination to reach by
    // the shorter way.
    static bool IsRotation(const Tween& t) { return t.kind_ == K::Rotate || t.kind_ == K::LocalRotate; }
    static bool IsPunch(const Tween& t) {
        return t.kind_ == K::PunchPosition || t.kind_ == K::PunchScale || t.kind_ == K::PunchRotation;
    }

    // Reads the start value and fixes the change. False when the tween cannot run.
    static bool Capture(Tween& t) {
        // A sequence has no value of its own; its children capture theirs when the timeline
        // reaches them.
        if (t.kind_ == K::Sequence) return true;
        if (t.kind_ == K::AnchorPos && !Object(t)->Rect()) {
            std::string message = "[";
            message += Object(t)->Path();
            message += "] anchored tween on an object without a rect";
            Log::Error("tween", message);
            return false;
        }
        // These kinds were given their start by the maker, as there is no getter to ask.
        const bool preset = t.kind_ == K::Float || t.kind_ == K::Vec2 || t.kind_ == K::Vec3;
        const glm::vec4 current = preset ? t.from_ : Read(t);
        // For a punch, to_ is the size of the swing and from_ the value it swings around and comes
        // back to.
        if (IsPunch(t)) {
            t.from_ = current;
            t.change_ = t.to_;
            return true;
        }
        glm::vec4 start, end;
        // With the target at 10 and to_ 50, a reversed tween runs from 50 to 10, or from 60 to 10
        // when relative.
        if (t.reversed_) {
            start = t.relative_ ? current + t.to_ : t.to_;
            end = current;
        } else {
            // The other way round, 10 runs to 50, or to 60 when relative. A start given by SetFrom
            // replaces the value read.
            start = t.hasFrom_ ? t.from_ : current;
            end = t.relative_ ? start + t.to_ : t.to_;
        }
        // Unused axes get no change. Otherwise the zeros that MoveX leaves in to_ would count as a
        // destination and add to the distance a speed-based tween measures.
        for (int i = 0; i < 4; ++i)
            if (!(t.axes_ & (1 << i))) start[i] = end[i] = current[i];
        t.from_ = start;
        t.change_ = end - start;
        // From 350 to 10 degrees the change is -340, which becomes +20. Relative turns keep their
        // full size.
        if (IsRotation(t) && t.shortest_ && !t.relative_)
            for (int i = 0; i < 3; ++i) t.change_[i] = Wrap180(t.change_[i]);
        // Until now duration_ held a speed: 300 units at 150 a second become 2 seconds. The field
        // is overwritten, so a tween must be captured only once.
        if (t.speedBased_) {
            float speed = t.duration_;
            float distance = glm::length(t.change_);
            t.duration_ = speed > 0 ? distance / speed : 0;
        }
        return true;
    }

    // Start after the delay. False when the tween is dead afterwards.
    static bool Begin(Tween& t) {
        if (!Capture(t)) {
            TweenCore::MarkDead(t);
            return false;
        }
        // Set before the callback, so that an onStart which completes the tween finds it started
        // and does not begin it a second time.
        t.started_ = true;
        Fire(t, &Tween::Extras::onStart);
        return !t.dead_;
    }

    // Only the odd loops of a yoyo run backward; loops count from 0.
    static bool Forward(const Tween& t, int loop) { return !(t.loopType_ == LoopType::Yoyo && (loop & 1)); }

    // Puts the target where the tween is at `time` into loop `loop`.
    static void ApplyAt(Tween& t, int loop, double time) {
        // A tween without duration is at its end from the start.
        const float p = t.duration_ > 0 ? float(std::clamp(time / t.duration_, 0.0, 1.0)) : 1.0f;
        const bool forward = Forward(t, loop);
        // A backward loop runs the fraction down instead of using another curve, so it retraces
        // the way it came.
        const float e = EaseValue(t.ease_, forward ? p : 1 - p, t.easeParam_);
        if (t.kind_ == K::Sequence) {
            // The eased fraction becomes a place on the timeline, clamped because Back and Elastic
            // would leave its ends.
            SequenceAt(t, loop, std::clamp(e, 0.0f, 1.0f) * t.duration_);
        } else if (IsPunch(t)) {
            // Vibrato counts half swings per second: 10 over 0.5 s makes 5. At least two are kept,
            // so that a short punch still swings both ways.
            float halfWaves = std::max(2.0f, std::round(t.vibrato_ * t.duration_));
            Write(t, t.from_ + t.change_ * PunchWave(e, halfWaves, t.elasticity_));
        } else {
            // Each incremental loop starts where the one before ended: from 0 with a change of 10,
            // halfway through loop 2 is 25 with a linear ease.
            float k = t.loopType_ == LoopType::Incremental ? float(loop) : 0.0f;
            Write(t, t.from_ + t.change_ * (k + e));
        }
    }

    // One frame of a top-level tween.
    static void Step(Tween& t, double dt) {
        if (!t.started_) {
            // Time left over from the delay goes into the movement: a delay of 0.010 s and a frame
            // of 0.016 s leave 0.006 s to play.
            if (t.delay_ > 0) {
                t.delay_ -= dt;
                if (t.delay_ > kEps) return;
                dt = std::max(0.0, -t.delay_);
                t.delay_ = 0;
            }
            if (!Begin(t)) return;
        }
        t.elapsed_ += dt;
        // A long frame can finish several loops: 0.25 s on a 0.1 s tween ends two and leaves 0.05
        // s in the third. Each end is applied exactly, so its value and callbacks are not skipped.
        while (t.elapsed_ >= double(t.duration_) - kEps) {
            ApplyAt(t, t.loopsDone_, t.duration_);
            if (t.dead_) return;
            ++t.loopsDone_;
            if (t.loops_ >= 0 && t.loopsDone_ >= t.loops_) {
                // Marked dead before the callbacks, so inside them handles already read as
                // inactive and a kill of the same target passes this tween by.
                TweenCore::MarkDead(t);
                Fire(t, &Tween::Extras::onUpdate);
                Fire(t, &Tween::Extras::onStepComplete);
                Fire(t, &Tween::Extras::onComplete);
                return;
            }
            Fire(t, &Tween::Extras::onStepComplete);
            if (t.dead_) return;
            if (t.duration_ <= kEps) {  // an endless zero-length tween: one loop a frame
                t.elapsed_ = 0;
                break;
            }
            // Subtracting instead of resetting keeps the loops in time with the clock.
            t.elapsed_ -= t.duration_;
        }
        ApplyAt(t, t.loopsDone_, t.elapsed_);
        if (t.dead_) return;
        // Ends without onComplete, since the sequence did not play out.
        if (t.kind_ == K::Sequence && t.extras_->targetsGone) {
            TweenCore::MarkDead(t);  // nothing left to move
            return;
        }
        Fire(t, &Tween::Extras::onUpdate);
    }

    // Jump to the end (Complete / Kill(true)).
    static void Finish(Tween& t) {
        // finishing_ stops a callback that completes the same tween again from coming back in
        // here.
        if (t.dead_ || t.finishing_) return;
        // Nothing is left to write to, so the tween dies without its callbacks.
        if (TargetLost(t)) {
            TweenCore::MarkDead(t);
            return;
        }
        t.finishing_ = true;
        if (!t.started_) {
            t.delay_ = 0;
            if (!Begin(t)) return;
        }
        // An endless tween ends with the loop it is in, a finite one with its last. A yoyo of 4
        // loops ends on loop 3, which runs backward, and so at its start value.
        int last = t.loops_ < 0 ? t.loopsDone_ : std::max(0, t.loops_ - 1);
        ApplyAt(t, last, t.duration_);
        if (t.dead_) return;  // killed by a callback on the way
        TweenCore::MarkDead(t);
        // Unlike the normal end in Step, a jump does not call the tween's own onUpdate and
        // onStepComplete.
        Fire(t, &Tween::Extras::onComplete);
    }

    static void End(Tween& t, bool complete) {
        if (complete) Finish(t);
        else TweenCore::MarkDead(t);
    }

    // Looks only in the current system; a handle from any other gives null because its serial
    // differs.
    static Tween* Resolve(const TweenHandle& h) {
        Tweens* system = Tweens::CurrentOrNull();
        return system ? system->Find(h) : nullptr;
    }

    // --- sequences ---

    static void SequenceAt(Tween& s, int loop, float time) {
        Tween::Extras& x = *s.extras_;
        // Running out the old pass lets the items still ahead fire. Going back to 0 then resets
        // their states so they can fire again, while a yoyo simply turns round. When Finish jumps
        // over several passes, those in between are not played.
        if (loop != x.pass) {
            // Finish the pass the timeline was in; a restart then rewinds it.
            Goto(s, Forward(s, x.pass) ? s.duration_ : 0);
            if (s.dead_) return;
            if (s.loopType_ != LoopType::Yoyo) Goto(s, 0);
            if (s.dead_) return;
            x.pass = loop;
        }
        Goto(s, time);
    }

    // Moves the timeline to `time` and brings every item there. Standing still counts as forward.
    static void Goto(Tween& s, float time) {
        Tween::Extras& x = *s.extras_;
        const bool forward = time >= x.time;
        x.time = time;
        int withTargets = 0, alive = 0;
        // The count and the item references hold throughout, because a started sequence refuses
        // new items.
        const size_t n = x.items.size();
        for (size_t k = 0; k < n; ++k) {
            // Backward runs in reverse order, so of two children moving one object the earlier is
            // put back last and its start value stays.
            SequenceItem& item = x.items[forward ? k : n - 1 - k];
            Eval(item, time - item.at, forward, withTargets, alive);
            if (s.dead_) return;
        }
        // A sequence with callbacks only, or with children that never had targets, does not count
        // as having lost them.
        x.targetsGone = withTargets > 0 && alive == 0;
    }

    // Brings one item to `lt` seconds after its place on the timeline; `state` remembers where it
    // was, so that entering and leaving are handled once.
    static void Eval(SequenceItem& item, float lt, bool forward, int& withTargets, int& alive) {
        if (!item.tween) {
            if (forward) {
                // Fires on the way forward only, and once: state 2 blocks it until a rewind.
                if (item.state == 0 && lt >= -float(kEps)) {
                    item.state = 2;
                    if (item.callback) item.callback();
                }
            } else if (lt <= 0) {
                // Armed again without firing. Zero is included above so that a callback at the
                // very start works again after a rewind to 0.
                item.state = 0;
            }
            return;
        }
        Tween& c = *item.tween;
        if (c.dead_) return;
        if (c.hasTarget_) {
            ++withTargets;
            if (!c.target_) return;
            ++alive;
        }
        const float delay = float(c.delay_);
        if (lt < delay - float(kEps)) {
            // Rewound to before its start, a child that has run goes back to its start value. One
            // that has not begun writes nothing, so it cannot disturb the items before it.
            if (item.state != 0 && c.started_) ApplyAt(c, 0, 0);
            item.state = 0;
            item.loop = 0;
            return;
        }
        // The start value is read only when the timeline gets here, so a child continues from
        // where earlier ones left the target. Later passes reuse that value.
        if (!c.started_ && !Begin(c)) return;
        const float local = std::max(0.0f, lt - delay);
        const int loops = std::max(1, c.loops_);
        if (local >= c.duration_ * float(loops) - float(kEps)) {
            // Written once on arrival and then left alone, so that later children can move the
            // same target.
            if (item.state == 2) return;
            ApplyAt(c, loops - 1, c.duration_);
            item.state = 2;
            if (forward) {
                // Catches up on loops that a long step jumped over. Nothing completes while the
                // timeline runs backward.
                for (; item.loop < loops; ++item.loop) Fire(c, &Tween::Extras::onStepComplete);
                Fire(c, &Tween::Extras::onComplete);
            }
            item.loop = loops;
            return;
        }
        // With a duration of 0.3, local time 0.7 lies in loop 2, 0.1 s in.
        int loop = c.duration_ > 0 ? std::min(loops - 1, int(local / c.duration_)) : 0;
        if (forward)
            for (; item.loop < loop; ++item.loop) Fire(c, &Tween::Extras::onStepComplete);
        item.loop = loop;
        item.state = 1;
        ApplyAt(c, loop, local - float(loop) * c.duration_);
        Fire(c, &Tween::Extras::onUpdate);
    }
};

// ------------------------------------------------------------------------------------
// Tween: the builder

Tween& Tween::SetEase(Ease ease, float param) {
    ease_ = ease;
    easeParam_ = param;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; zero becomes one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}
Tween& Tween::SetSpeedBased(bool speedBased) {
    // The duration of a sequence is the length of its timeline and cannot stand for a speed.
    speedBased_ = speedBased && kind_ != Kind::Sequence;
    return *this;
}
Tween& Tween::SetFrom(float from) { return SetFrom(glm::vec4(from, 0, 0, 0)); }
Tween& Tween::SetFrom(glm::vec2 from) { return SetFrom(glm::vec4(from, 0, 0)); }
Tween& Tween::SetFrom(glm::vec3 from) { return SetFrom(glm::vec4(from, 0)); }
Tween& Tween::SetFrom(glm::vec4 from) {
    from_ = from;
    hasFrom_ = true;
    return *this;
}
// The value to come back to is read when the tween starts, not at this call.
Tween& Tween::From() {
    reversed_ = true;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    // On these kinds the target only ties the tween to an object: it dies with the object, and
    // Kill(target) finds it. The other kinds write through their target by an unchecked cast, so
    // it must not be exchanged.
    if (!(kind_ == Kind::Float || kind_ == Kind::Vec2 || kind_ == Kind::Vec3 || kind_ == Kind::GetSet ||
          kind_ == Kind::Sequence)) {
        Log::Error("tween", "[SetTarget] only value tweens and sequences take a target; this one has its own");
        return *this;
    }
    target_ = const_cast<Object*>(target);
    hasTarget_ = target != nullptr;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    Ensure().id = std::move(id);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    Ensure().onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    Ensure().onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    Ensure().onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    Ensure().onComplete = std::move(fn);
    return *this;
}
Tween& Tween::Pause() {
    // A paused tween is not stepped at all, so a delay still running stands still too.
    paused_ = true;
    return *this;
}
Tween& Tween::Play() {
    paused_ = false;
    return *this;
}

// Holds numbers only, so it stays usable while the record moves about, and resolves to nothing
// once the tween is dead.
TweenHandle Tween::Handle() const {
    TweenHandle h;
    h.system_ = system_;
    h.slot_ = slot_;
    h.generation_ = generation_;
    return h;
}

// ------------------------------------------------------------------------------------
// TweenHandle

bool TweenHandle::IsActive() const { return TweenCore::Resolve(*this) != nullptr; }
bool TweenHandle::IsPlaying() const {
    Tween* t = TweenCore::Resolve(*this);
    return t && t->IsPlaying();
}
void TweenHandle::Kill(bool complete) {
    if (Tween* t = TweenCore::Resolve(*this)) TweenCore::End(*t, complete);
}
void TweenHandle::Pause() {
    if (Tween* t = TweenCore::Resolve(*this)) t->Pause();
}
void TweenHandle::Play() {
    if (Tween* t = TweenCore::Resolve(*this)) t->Play();
}

// ------------------------------------------------------------------------------------
// Sequence

Sequence& Sequence::Append(Tween& tween) {
    // Remembers the old end as the place for a following Join. After A of 0.5 s, B is placed at
    // 0.5, and a C joined to it starts at 0.5 as well.
    tween_->Ensure().lastStart = tween_->duration_;
    return Place(tween_->duration_, tween);
}
Sequence& Sequence::Join(Tween& tween) { return Place(tween_->Ensure().lastStart, tween); }
Sequence& Sequence::Insert(float at, Tween& tween) {
    // Join follows the inserted tween from here on, not the last appended one.
    tween_->Ensure().lastStart = std::max(0.0f, at);
    return Place(std::max(0.0f, at), tween);
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no item; the longer timeline alone pushes the next Append back.
    tween_->duration_ += std::max(0.0f, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (tween_->started_) {
        Log::Error("tween", "[sequence] PrependInterval after the sequence started");
        return *this;
    }
    seconds = std::max(0.0f, seconds);
    Tween::Extras& x = tween_->Ensure();
    // Everything moves by the same amount, so the order of the items is unchanged.
    for (SequenceItem& item : x.items) item.at += seconds;
    x.lastStart += seconds;
    tween_->duration_ += seconds;
    return *this;
}
// A callback does not move the place Join uses, so a Join after it still goes with the last tween.
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(tween_->duration_, std::move(fn));
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (tween_->started_) {
        Log::Error("tween", "[sequence] callback added after the sequence started");
        return *this;
    }
    Tween::Extras& x = tween_->Ensure();
    SequenceItem item;
    item.at = std::max(0.0f, at);
    item.callback = std::move(fn);
    // upper_bound inserts behind items at the same time, so these run in the order they were
    // added.
    auto pos = std::upper_bound(x.items.begin(), x.items.end(), item.at,
                                [](float a, const SequenceItem& i) { return a < i.at; });
    x.items.insert(pos, std::move(item));
    tween_->duration_ = std::max(tween_->duration_, std::max(0.0f, at));
    return *this;
}

// Takes the tween out of the system and makes it a child that only this sequence drives. Handles
// taken from it earlier become inactive, since they lead to the emptied record.
Sequence& Sequence::Place(float at, Tween& tween) {
    Tween& s = *tween_;
    const char* refusal = nullptr;
    if (&tween == &s) refusal = "a sequence cannot hold itself";
    else if (s.started_ || s.dead_) refusal = "the sequence already started or ended";
    else if (tween.started_) refusal = "the tween already started";
    else if (tween.dead_) refusal = "the tween is not alive";
    if (refusal) {
        Log::Error("tween", std::string("[sequence] ") + refusal);
        return *this;
    }
    auto child = std::make_unique<Tween>(std::move(tween));
    TweenCore::MarkDead(tween);  // the moved-from entry leaves the system at the next step
    // An endless child would give the timeline no length, so it plays once.
    if (child->loops_ < 0) child->loops_ = 1;
    if (child->speedBased_) {
        Log::Error("tween", "[sequence] speed-based tweens run on their given duration inside a sequence");
        child->speedBased_ = false;
    }
    // Children are not asked whether they are paused; only the sequence itself can be.
    child->paused_ = false;
    // A delay of 0.2 s and two loops of 0.5 s take 1.2 s; placed at 1, the child makes the
    // sequence at least 2.2 s long.
    const float span = float(child->delay_) + child->duration_ * float(child->loops_);
    Tween::Extras& x = s.Ensure();
    SequenceItem item;
    item.at = at;
    item.tween = std::move(child);
    auto pos = std::upper_bound(x.items.begin(), x.items.end(), at,
                                [](float a, const SequenceItem& i) { return a < i.at; });
    x.items.insert(pos, std::move(item));
    s.duration_ = std::max(s.duration_, at + span);
    return *this;
}

// ------------------------------------------------------------------------------------
// Tweens: the system

Tweens::Tweens() : serial_(g_nextSerial++), previous_(g_current) { g_current = this; }

Tweens::~Tweens() {
    if (g_current == this) g_current = previous_;
}

Tweens* Tweens::CurrentOrNull() { return g_current; }

Tweens& Tweens::Current() {
    if (!g_current) {
        RB_CHECK(g_current, "tween", "Tweens", "no tween system is running; make one and add it to the world");
        static Tweens fallback;  // never stepped and never current: tweens made here do nothing
        // Constructing the fallback made it current, which has to be undone.
        g_current = nullptr;
        return fallback;
    }
    return *g_current;
}

Tween& Tweens::Make(Tween::Kind kind, Object* target, glm::vec4 to, float duration, const char* what) {
    uint32_t slot;
    // Slots are reused, and the generation tells the old user from the new.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.used = true;
    s.pending = true;
    s.index = uint32_t(pending_.size());

    // New tweens wait in pending_ so that live_ does not grow while Advance walks through it.
    Tween& t = pending_.emplace_back(Tween::Key{});
    t.system_ = serial_;
    t.slot_ = slot;
    t.generation_ = s.generation;
    t.kind_ = kind;
    t.to_ = to;
    t.duration_ = std::max(0.0f, duration);
    if (target) {
        t.target_ = target;
        t.hasTarget_ = true;
    }
    const bool needsTarget = !(kind == Tween::Kind::Float || kind == Tween::Kind::Vec2 ||
                               kind == Tween::Kind::Vec3 || kind == Tween::Kind::GetSet ||
                               kind == Tween::Kind::Sequence);
    // Dead from birth, yet still returned, so that a chain of setters on it works; the next Merge
    // drops it.
    if (needsTarget && !target) {
        Log::Error("tween", std::string("[") + what + "] no target");
        TweenCore::MarkDead(t);
    }
    return t;
}

// A handle fails when its slot was freed or reused, and also while a dead tween still waits to be
// removed.
Tween* Tweens::Find(const TweenHandle& h) {
    if (h.system_ != serial_ || h.slot_ >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot_];
    if (!s.used || s.generation != h.generation_) return nullptr;
    Tween& t = s.pending ? pending_[s.index] : live_[s.index];
    return t.dead_ ? nullptr : &t;
}

void Tweens::FreeSlot(uint32_t slot) {
    Slot& s = slots_[slot];
    // Makes every handle to the old tween stale before the slot can be given out again.
    ++s.generation;
    s.used = false;
    freeSlots_.push_back(slot);
}

// Tweens killed before their first step free their slot here and never reach live_. The others
// change container, so their slot must be told the new index.
void Tweens::Merge() {
    for (Tween& t : pending_) {
        if (t.dead_) {
            FreeSlot(t.slot_);
            continue;
        }
        Slot& s = slots_[t.slot_];
        s.pending = false;
        s.index = uint32_t(live_.size());
        live_.push_back(std::move(t));
    }
    pending_.clear();
}

void Tweens::Compact() {
    // The counter is shared between systems, so a death elsewhere can cost a pass that removes
    // nothing.
    if (TweenCore::deaths == deathsSeen_) return;
    deathsSeen_ = TweenCore::deaths;
    size_t out = 0;
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        if (live_[i].dead_) {
            FreeSlot(live_[i].slot_);
            continue;
        }
        // Survivors close up in their old order, and each slot follows its tween. The test avoids
        // moving a record onto itself.
        if (out != i) {
            live_[out] = std::move(live_[i]);
            slots_[live_[out].slot_].index = uint32_t(out);
        }
        ++out;
    }
    live_.erase(live_.begin() + std::ptrdiff_t(out), live_.end());
}

// Visits top-level tweens, waiting ones included, and counts those for which `fn` returns true.
// Children of sequences are not seen.
template <class Fn>
int Tweens::ForEachLive(Fn fn) {
    // Sizes are taken first: tweens made by callbacks on the way are left alone.
    int count = 0;
    for (size_t i = 0, n = live_.size(); i < n; ++i)
        if (!live_[i].dead_ && fn(live_[i])) ++count;
    for (size_t i = 0, n = pending_.size(); i < n; ++i)
        if (!pending_[i].dead_ && fn(pending_[i])) ++count;
    return count;
}

void Tweens::Advance(double delta, double unscaledDelta) {
    // Merged first, so tweens made since the last call take part in this one; those made by
    // callbacks below wait for the next.
    Merge();
    // Callbacks may add tweens (to pending_) and flag others dead; live_ itself
    // keeps its size and places until Compact.
    for (size_t i = 0, n = live_.size(); i < n; ++i) {
        Tween& t = live_[i];
        if (t.dead_) continue;
        // Checked before the pause, so that a paused tween does not outlive its target.
        if (TweenCore::TargetLost(t)) {
            TweenCore::MarkDead(t);
            continue;
        }
        if (t.paused_) continue;
        TweenCore::Step(t, t.unscaled_ ? unscaledDelta : delta);
    }
    Compact();
}

void Tweens::AfterUpdate(World&) { Advance(Time::Delta(), Time::UnscaledDelta()); }

void Tweens::OnSceneUnloaded(World&) {
    ForEachLive([](Tween& t) {
        // Tweens on objects that survive the change go on. Those without a target are killed too,
        // as nothing ties them to something still there; onComplete is not called.
        if (t.hasTarget_ && t.target_) return false;
        TweenCore::MarkDead(t);
        return true;
    });
}

// --- makers ----------------------------------------------------------------------------

namespace {
glm::vec4 V(float x) { return {x, 0, 0, 0}; }
glm::vec4 V(glm::vec2 v) { return {v, 0, 0}; }
glm::vec4 V(glm::vec3 v) { return {v, 0}; }
} // namespace

using K = TweenCore::K;

Tween& Tweens::Move(GameObject* o, glm::vec3 to, float d) { return Current().Make(K::Move, o, V(to), d, "Move"); }
Tween& Tweens::MoveX(GameObject* o, float x, float d) {
    Tween& t = Current().Make(K::Move, o, V(x), d, "MoveX");
    // Only x is written; the zeros in the other components of `to` are ignored.
    t.axes_ = 1;
    return t;
}
Tween& Tweens::MoveY(GameObject* o, float y, float d) {
    Tween& t = Current().Make(K::Move, o, glm::vec4(0, y, 0, 0), d, "MoveY");
    t.axes_ = 2;
    return t;
}
Tween& Tweens::LocalMove(GameObject* o, glm::vec3 to, float d) {
    return Current().Make(K::LocalMove, o, V(to), d, "LocalMove");
}
Tween& Tweens::LocalMoveX(GameObject* o, float x, float d) {
    Tween& t = Current().Make(K::LocalMove, o, V(x), d, "LocalMoveX");
    t.axes_ = 1;
    return t;
}
Tween& Tweens::LocalMoveY(GameObject* o, float y, float d) {
    Tween& t = Current().Make(K::LocalMove, o, glm::vec4(0, y, 0, 0), d, "LocalMoveY");
    t.axes_ = 2;
    return t;
}
Tween& Tweens::AnchorPos(GameObject* o, glm::vec2 to, float d) {
    return Current().Make(K::AnchorPos, o, V(to), d, "AnchorPos");
}
Tween& Tweens::AnchorPosX(GameObject* o, float x, float d) {
    Tween& t = Current().Make(K::AnchorPos, o, V(x), d, "AnchorPosX");
    t.axes_ = 1;
    return t;
}
Tween& Tweens::AnchorPosY(GameObject* o, float y, float d) {
    Tween& t = Current().Make(K::AnchorPos, o, glm::vec4(0, y, 0, 0), d, "AnchorPosY");
    t.axes_ = 2;
    return t;
}
Tween& Tweens::Scale(GameObject* o, glm::vec3 to, float d) { return Current().Make(K::Scale, o, V(to), d, "Scale"); }
Tween& Tweens::Scale(GameObject* o, float uniform, float d) { return Scale(o, glm::vec3(uniform), d); }
Tween& Tweens::Rotate(GameObject* o, glm::vec3 to, float d, RotateMode mode) {
    Tween& t = Current().Make(K::Rotate, o, V(to), d, "Rotate");
    // Without it the numbers are taken as they are, so going from 0 to 720 makes two full turns.
    t.shortest_ = mode == RotateMode::Shortest;
    return t;
}
Tween& Tweens::LocalRotate(GameObject* o, glm::vec3 to, float d, RotateMode mode) {
    Tween& t = Current().Make(K::LocalRotate, o, V(to), d, "LocalRotate");
    t.shortest_ = mode == RotateMode::Shortest;
    return t;
}

Tween& Tweens::PunchPosition(GameObject* o, glm::vec3 punch, float d, int vibrato, float elasticity) {
    Tween& t = Current().Make(K::PunchPosition, o, V(punch), d, "PunchPosition");
    t.vibrato_ = float(std::max(1, vibrato));
    // At 0 the punch never swings to the other side, at 1 it swings back as far as it went out.
    t.elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}
Tween& Tweens::PunchScale(GameObject* o, glm::vec3 punch, float d, int vibrato, float elasticity) {
    Tween& t = Current().Make(K::PunchScale, o, V(punch), d, "PunchScale");
    t.vibrato_ = float(std::max(1, vibrato));
    t.elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}
Tween& Tweens::PunchRotation(GameObject* o, glm::vec3 punch, float d, int vibrato, float elasticity) {
    Tween& t = Current().Make(K::PunchRotation, o, V(punch), d, "PunchRotation");
    t.vibrato_ = float(std::max(1, vibrato));
    t.elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    return t;
}

Tween& Tweens::Fade(Graphic* g, float alpha, float d) { return Current().Make(K::Fade, g, V(alpha), d, "Fade"); }
Tween& Tweens::Color(Graphic* g, glm::vec4 to, float d) { return Current().Make(K::Color, g, to, d, "Color"); }
Tween& Tweens::Fill(Graphic* g, float amount, float d) { return Current().Make(K::Fill, g, V(amount), d, "Fill"); }

Tween& Tweens::Value(float from, float to, float d, std::function<void(float)> onValue) {
    Tween& t = Current().Make(K::Float, nullptr, V(to), d, "Value");
    // Capture takes this as the start, since such a tween has nothing to read it from.
    t.SetFrom(from);
    t.Ensure().setFloat = std::move(onValue);
    return t;
}
Tween& Tweens::Value(glm::vec2 from, glm::vec2 to, float d, std::function<void(glm::vec2)> onValue) {
    Tween& t = Current().Make(K::Vec2, nullptr, V(to), d, "Value");
    t.SetFrom(from);
    t.Ensure().setVec2 = std::move(onValue);
    return t;
}
Tween& Tweens::Value(glm::vec3 from, glm::vec3 to, float d, std::function<void(glm::vec3)> onValue) {
    Tween& t = Current().Make(K::Vec3, nullptr, V(to), d, "Value");
    t.SetFrom(from);
    t.Ensure().setVec3 = std::move(onValue);
    return t;
}
// The getter is asked when the tween starts, not here, so changes made during a delay are
// respected.
Tween& Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float d) {
    Tween& t = Current().Make(K::GetSet, nullptr, V(to), d, "To");
    if (!get || !set) {
        Log::Error("tween", "[To] getter and setter are both needed");
        TweenCore::MarkDead(t);
        return t;
    }
    Tween::Extras& x = t.Ensure();
    x.getFloat = std::move(get);
    x.setFloat = std::move(set);
    return t;
}

Sequence Tweens::NewSequence() {
    Tween& t = Current().Make(K::Sequence, nullptr, glm::vec4(0), 0, "Sequence");
    // Linear keeps the timeline at real speed; another ease would bend the timing of all the
    // children.
    t.ease_ = Ease::Linear;
    // Sequence stepping uses the extras without a test, so even an empty sequence must have them.
    t.Ensure();
    return Sequence(t);
}

// --- global operations -------------------------------------------------------------------

int Tweens::KillAll(bool complete) {
    return Current().ForEachLive([complete](Tween& t) {
        TweenCore::End(t, complete);
        return true;
    });
}
int Tweens::PauseAll() {
    // Counts only the tweens this call changed, not those already paused.
    return Current().ForEachLive([](Tween& t) { return !std::exchange(t.paused_, true); });
}
int Tweens::PlayAll() {
    return Current().ForEachLive([](Tween& t) { return std::exchange(t.paused_, false); });
}
// Matches a tween's own target. A child inside a sequence is not found by its target; the sequence
// is, if SetTarget gave it one.
int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return Current().ForEachLive([target, complete](Tween& t) {
        if (t.target_.Get() != target) return false;
        TweenCore::End(t, complete);
        return true;
    });
}
int Tweens::Kill(std::string_view id, bool complete) {
    return Current().ForEachLive([id, complete](Tween& t) {
        if (!t.extras_ || t.extras_->id != id) return false;
        TweenCore::End(t, complete);
        return true;
    });
}
int Tweens::Pause(const Object* target) {
    if (!target) return 0;
    return Current().ForEachLive([target](Tween& t) {
        if (t.target_.Get() != target) return false;
        t.paused_ = true;
        return true;
    });
}
int Tweens::Play(const Object* target) {
    if (!target) return 0;
    return Current().ForEachLive([target](Tween& t) {
        if (t.target_.Get() != target) return false;
        t.paused_ = false;
        return true;
    });
}
// Paused tweens and those still in their delay count as well.
bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    return Current().ForEachLive([target](Tween& t) { return t.target_.Get() == target; }) > 0;
}
// A sequence counts as one, whatever it holds.
int Tweens::Count() {
    return Current().ForEachLive([](Tween&) { return true; });
}

} // namespace rb
