#pragma once
// Tweens: timed interpolations of a position, scale, rotation, colour, alpha,
// fill amount or a plain number. The `Tweens` system owns every live tween,
// advances them once a frame (World AfterUpdate: after OnUpdate and the
// delayed sequences, before OnLateUpdate), and forgets them when they end.
//
//   Tweens::Scale(button, glm::vec3(1.1f), 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
//   TweenHandle h = Tweens::Move(coin, target, 0.8f).SetDelay(0.5f).OnComplete([] { ... });
//
// Rules:
// - A maker returns a Tween& for setting the tween up at once; it stays valid
//   until the next tween step. Keep a TweenHandle to act on a tween later: the
//   handle outlives the tween and then reads as inactive.
// - A tween takes its first step in the first tween step after it was made:
//   made in OnUpdate or a delayed sequence, that is the same frame; made
//   from a tween callback (while the system steps), the next frame. Its start
//   value is read at the start, after its delay, so whatever moved the target
//   in between counts.
// - A tween refers to its target through the object's id: once the target
//   (object or component) is deleted, the tween ends quietly, no callbacks.
// - OnComplete runs when the last loop ends, or on Complete() / Kill(true);
//   never on a plain Kill. OnStepComplete runs at the end of every loop.
// - Callbacks may make, kill, pause or complete tweens (also KillAll).
// - Tweens step in the order they were made: of two on one property, the
//   newer one writes last. Unless told otherwise a tween eases with OutQuad.
// - Rotations read the current euler angles as 0..360 degrees.
// - When a scene is unloaded, tweens without a target (value tweens, getter/
//   setter tweens, sequences without SetTarget) end with it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/motion/Ease.h"
#include "platform/scene/Object.h"
#include "platform/scene/World.h"

namespace rb {

class GameObject;
class Graphic;
class Tweens;
class Sequence;

enum class LoopType : unsigned char {
    Restart,      // every loop runs from the start again
    Yoyo,         // every other loop runs backwards
    Incremental,  // every loop adds the change again (0..90, 90..180, ...)
};

enum class RotateMode : unsigned char {
    Shortest,  // each euler axis turns the short way (350 to 10 turns +20)
    Normal,    // the whole angle from the current euler angles (may pass 360)
};

// Names a tween beyond its end. Inactive once the tween has ended or was killed.
class TweenHandle {
public:
    TweenHandle() = default;
    bool IsActive() const;   // alive, paused or not
    bool IsPlaying() const;  // alive and not paused
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tween;
    friend class Tweens;
    uint32_t system_ = 0, slot_ = 0, generation_ = 0;
};

class Tween {
public:
    Tween& SetEase(Ease ease, float param = 0);  // param: see Ease.h
    // loops: how many times it runs (-1 endless); each loop takes the duration.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);  // real time: ignores the time scale
    Tween& SetRelative(bool relative = true);  // the end value is added to the start value
    // The duration given to the maker is a speed (units, or degrees, per second).
    Tween& SetSpeedBased(bool speedBased = true);
    // An explicit start value instead of the target's value at the start.
    Tween& SetFrom(float from);
    Tween& SetFrom(glm::vec2 from);
    Tween& SetFrom(glm::vec3 from);
    Tween& SetFrom(glm::vec4 from);
    // Runs backwards: from the given end value to the target's value at the start.
    Tween& From();
    // Ties a value tween or a sequence (which have none of their own) to an
    // object: it ends with it and Tweens::Kill(object) finds it.
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> fn);          // after the delay
    Tween& OnUpdate(std::function<void()> fn);         // after every step
    Tween& OnStepComplete(std::function<void()> fn);   // end of every loop
    Tween& OnComplete(std::function<void()> fn);       // end of the last loop
    Tween& Pause();
    Tween& Play();
    bool IsPlaying() const { return !paused_ && !dead_; }

    TweenHandle Handle() const;
    operator TweenHandle() const { return Handle(); }
    float Duration() const { return duration_; }  // one loop, without the delay

    Tween(Tween&&) noexcept;
    Tween& operator=(Tween&&) noexcept;
    ~Tween();

private:
    friend class Tweens;
    friend class Sequence;
    friend struct TweenCore;

    enum class Kind : unsigned char {
        Move, LocalMove, AnchorPos, Scale, Rotate, LocalRotate,
        Fade, Color, Fill,
        PunchPosition, PunchScale, PunchRotation,
        Float, Vec2, Vec3, GetSet, Sequence,
    };
    struct Extras;
    struct Key { explicit Key() = default; };

public:
    explicit Tween(Key);  // made by Tweens only

private:
    Extras& Ensure();

    glm::vec4 from_{0}, change_{0};  // hot: what a step reads first
    Ref<Object> target_;
    double elapsed_ = 0;  // within the current loop
    double delay_ = 0;    // what is left of it
    float duration_ = 0;
    float easeParam_ = 0;
    float vibrato_ = 10, elasticity_ = 1;  // punch
    int loops_ = 1, loopsDone_ = 0;
    uint32_t system_ = 0, slot_ = 0, generation_ = 0;
    Kind kind_ = Kind::Float;
    Ease ease_ = kDefaultEase;
    LoopType loopType_ = LoopType::Restart;
    unsigned char axes_ = 0xF;  // which components a move or scale drives
    bool started_ = false, dead_ = false, finishing_ = false, paused_ = false;
    bool unscaled_ = false, relative_ = false, speedBased_ = false;
    bool hasFrom_ = false, reversed_ = false, shortest_ = true, hasTarget_ = false;
    glm::vec4 to_{0};  // as given; read at the start
    std::unique_ptr<Extras> extras_;
};

// A timeline of tweens, intervals and callbacks played as one tween.
//   Tweens::NewSequence().Append(Tweens::Scale(o, glm::vec3(2), 0.2f))
//       .Join(Tweens::Fade(img, 0, 0.2f)).AppendInterval(0.5f)
//       .AppendCallback([] { ... }).SetLoops(2, LoopType::Yoyo);
// It is built before its first step; the tweens put into it are played by it
// (their own handles go inactive, endless loops count as one). Callbacks fire
// when the timeline passes them going forward. Incremental loops restart.
// Sequences run on Linear unless SetEase says otherwise.
class Sequence {
public:
    Sequence& Append(Tween& tween);             // at the end
    Sequence& Append(Sequence sequence) { return Append(*sequence.tween_); }
    Sequence& Join(Tween& tween);               // with the last appended / inserted one
    Sequence& Insert(float at, Tween& tween);   // at a time of the timeline
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { tween_->SetLoops(loops, type); return *this; }
    Sequence& SetDelay(float seconds) { tween_->SetDelay(seconds); return *this; }
    Sequence& SetUnscaled(bool unscaled = true) { tween_->SetUnscaled(unscaled); return *this; }
    Sequence& SetEase(Ease ease, float param = 0) { tween_->SetEase(ease, param); return *this; }
    Sequence& SetTarget(const Object* target) { tween_->SetTarget(target); return *this; }
    Sequence& SetId(std::string id) { tween_->SetId(std::move(id)); return *this; }
    Sequence& OnStart(std::function<void()> fn) { tween_->OnStart(std::move(fn)); return *this; }
    Sequence& OnUpdate(std::function<void()> fn) { tween_->OnUpdate(std::move(fn)); return *this; }
    Sequence& OnStepComplete(std::function<void()> fn) { tween_->OnStepComplete(std::move(fn)); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { tween_->OnComplete(std::move(fn)); return *this; }

    float Duration() const { return tween_->Duration(); }  // one loop of the timeline
    Tween& AsTween() const { return *tween_; }
    TweenHandle Handle() const { return tween_->Handle(); }
    operator TweenHandle() const { return Handle(); }

private:
    friend class Tweens;
    explicit Sequence(Tween& tween) : tween_(&tween) {}
    Sequence& Place(float at, Tween& tween);
    Tween* tween_;
};

// The engine service. Make one, register it with World::AddSystem; the
// makers and global operations below act on the newest live one.
class Tweens final : public WorldSystem {
public:
    Tweens();
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    static Tweens& Current();
    static Tweens* CurrentOrNull();

    // --- transforms (world position, local position, UI anchored position) ---
    static Tween& Move(GameObject* target, glm::vec3 to, float duration);
    static Tween& MoveX(GameObject* target, float x, float duration);
    static Tween& MoveY(GameObject* target, float y, float duration);
    static Tween& LocalMove(GameObject* target, glm::vec3 to, float duration);
    static Tween& LocalMoveX(GameObject* target, float x, float duration);
    static Tween& LocalMoveY(GameObject* target, float y, float duration);
    static Tween& AnchorPos(GameObject* target, glm::vec2 to, float duration);
    static Tween& AnchorPosX(GameObject* target, float x, float duration);
    static Tween& AnchorPosY(GameObject* target, float y, float duration);
    static Tween& Scale(GameObject* target, glm::vec3 to, float duration);  // local scale
    static Tween& Scale(GameObject* target, float uniform, float duration);
    // Euler angles in degrees.
    static Tween& Rotate(GameObject* target, glm::vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween& LocalRotate(GameObject* target, glm::vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
    // A damped shake that ends where it began: `punch` is the first swing
    // (local position, local scale or local euler degrees), `vibrato` the
    // swings per second, `elasticity` (0..1) how far it swings back past the start.
    static Tween& PunchPosition(GameObject* target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween& PunchScale(GameObject* target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween& PunchRotation(GameObject* target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // --- graphics ---
    static Tween& Fade(Graphic* target, float alpha, float duration);
    static Tween& Color(Graphic* target, glm::vec4 to, float duration);
    static Tween& Fill(Graphic* target, float amount, float duration);

    // --- numbers: `onValue` gets the value after every step ---
    static Tween& Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween& Value(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> onValue);
    static Tween& Value(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> onValue);
    // The start is read from `get` when the tween starts.
    static Tween& To(std::function<float()> get, std::function<void(float)> set, float to, float duration);

    static Sequence NewSequence();

    // --- all tweens; each returns how many tweens it touched ---
    static int KillAll(bool complete = false);
    static int PauseAll();
    static int PlayAll();
    // By target (exactly that object or component) or by id.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    static int Count();  // live tweens, paused ones included

    // --- the frame ---
    void AfterUpdate(World& world) override;
    void OnSceneUnloaded(World& world) override;
    // One tween step with the given frame times (AfterUpdate passes Time's).
    void Advance(double delta, double unscaledDelta);

private:
    friend class Tween;
    friend class TweenHandle;
    friend class Sequence;
    friend struct TweenCore;

    struct Slot {
        uint32_t generation = 1;
        uint32_t index = 0;
        bool pending = false;
        bool used = false;
    };

    Tween& Make(Tween::Kind kind, Object* target, glm::vec4 to, float duration, const char* what);
    Tween* Find(const TweenHandle& handle);
    void FreeSlot(uint32_t slot);
    void Merge();
    void Compact();
    template <class Fn>
    int ForEachLive(Fn fn);

    std::vector<Tween> live_;     // stepped in order of creation
    std::deque<Tween> pending_;   // made since the last step (stable addresses)
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint32_t serial_;
    uint64_t deathsSeen_ = 0;
    Tweens* previous_;
};

} // namespace rb
