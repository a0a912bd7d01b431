/*
 * Turns a queue of raw mouse, touch, key and window events into a per-frame snapshot that game
 * code polls. Everything lives in one static State: Feed appends to its queue, and BeginFrame
 * clears the per-frame flags, then hands events to Apply in arrival order until MustWait holds one
 * back. The getters read the result. Mouse and fingers compete for a single pointer, and whichever
 * presses it first owns it until release. The Ctrl-drag pinch goes through the same finger
 * functions as real touches, so it follows their rules.
 */
#include "platform/input/Input.h"

#include "platform/scene/Check.h"

#include <algorithm>
#include <array>
#include <deque>

#include "platform/scene/Log.h"

namespace rb {
namespace {

using Type = InputEvent::Type;

// Backend ids of the Ctrl-drag pinch's two virtual fingers.
constexpr int64_t kPinchFingerA = INT64_MIN + 1;
constexpr int64_t kPinchFingerB = INT64_MIN + 2;
// Floor for the virtual fingers' distance, so that dragging far down never makes them meet or swap
// sides.
constexpr float kPinchMinDistance = 10;
// Sizes the key arrays, so a key at or past Key::Count has to be rejected before it is used as an
// index.
constexpr size_t kKeyCount = size_t(Key::Count);

// One finger as tracked between frames. An ended or cancelled finger stays in the list until the
// next BeginFrame so that the game can see its last phase.
struct Finger {
    int64_t backendId = 0;
    Touch touch;
    // Position at the start of the frame. Deltas are measured from here, so several moves in one
    // frame add up: 100 to 110 to 130 gives 30, not 20.
    glm::vec2 frameStart{0, 0};
    bool beganThisFrame = true;
    bool Live() const { return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled; }
};

// Who holds the pointer now; None also covers a mouse that merely hovers.
enum class PointerSource { None, Mouse, Finger };

struct State {
    std::deque<InputEvent> queue;

    // pointer
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    glm::vec2 pointerPos{0, 0}, pointerFrameStart{0, 0};
    PointerSource source = PointerSource::None;
    // Backend id of the driving finger; meaningful only while source is Finger.
    int64_t pointerFinger = 0;

    // the mouse's primary button, whatever it is used for
    bool mouseHeld = false, mouseDownThisFrame = false, mouseUpThisFrame = false;
    bool pinching = false;
    float pinchStartY = 0;

    // fingers
    std::vector<Finger> fingers;
    // Copies of the fingers' touches, rebuilt at the end of BeginFrame; this is what the public
    // getters hand out, so it does not change in mid-frame.
    std::vector<Touch> touches;
    std::vector<int64_t> ignored;     // went down while multi-touch was off, or cancelled by focus loss
    std::vector<int64_t> complained;  // unknown ids already logged
    bool multiTouch = true;
    bool touchesDrivePointer = true;

    float wheel = 0;
    // keyHeld lasts across frames; the other three are cleared by every BeginFrame.
    std::array<bool, kKeyCount> keyHeld{}, keyDown{}, keyUp{}, keyTyped{};

    glm::vec3 resting{0, 0, -1};
    // Frames of shaking left, counting the current one; 0 means the resting value is reported.
    int shakeFrames = 0;

    std::string typed;
    bool textInput = false;

    bool focus = true, focusChanged = false, quit = false;
    glm::vec2 screen{720, 1280};
    // Some press, mouse, finger or key, was applied in this frame; it makes a focus loss wait,
    // since that would release the press at once.
    bool anyDownThisFrame = false;
};

// The one shared state, built on first use. Nothing here locks it, so Feed, BeginFrame and the
// getters belong on one thread.
State& S() {
    static State state;
    return state;
}

bool Contains(const std::vector<int64_t>& ids, int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Skips fingers that have already ended, so a backend id can be used again while its old entry
// awaits removal. The pointer goes into the vector and is stale once a finger is added or erased.
Finger* FindLive(int64_t id) {
    for (Finger& f : S().fingers)
        if (f.backendId == id && f.Live()) return &f;
    return nullptr;
}

std::string FingerName(int64_t id) {
    if (id == kPinchFingerA) return "pinch A";
    if (id == kPinchFingerB) return "pinch B";
    return std::to_string(id);
}

// Logs an id once, however many stray moves it sends. FingerDown takes the id off the list, so a
// later gesture can be reported again.
void Complain(int64_t id, std::string_view what) {
    State& s = S();
    if (Contains(s.complained, id)) return;
    s.complained.push_back(id);
    Log::Error("input", "[touch " + FingerName(id) + "] " + std::string(what) + " but never went down; ignored");
}

void PressPointer(PointerSource source, int64_t finger, glm::vec2 pos) {
    State& s = S();
    s.pointerHeld = true;
    s.pointerDown = true;
    s.source = source;
    s.pointerFinger = finger;
    s.pointerPos = pos;
    // Without this the press frame would report a jump from wherever the pointer last was as its
    // delta.
    s.pointerFrameStart = pos;
}

void ReleasePointer(glm::vec2 pos) {
    State& s = S();
    s.pointerPos = pos;
    s.pointerHeld = false;
    s.pointerUp = true;
    s.source = PointerSource::None;
}

// Ended fingers still in the list count as used, so two touches in one frame never share an id.
// With 0 and 1 listed a new finger gets 2; once 0 has been removed, the next gets 0.
int FreeFingerId() {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Finger& f : S().fingers) used = used || f.touch.fingerId == id;
        if (!used) return id;
    }
}

void FingerDown(int64_t id, glm::vec2 pos) {
    State& s = S();
    if (FindLive(id)) {
        Log::Error("input", "[touch " + FingerName(id) + "] went down while already down; ignored");
        return;
    }
    // A fresh press wipes what was remembered about this id from an earlier gesture.
    std::erase(s.complained, id);
    std::erase(s.ignored, id);
    bool othersDown = std::any_of(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.Live(); });
    if (!s.multiTouch && othersDown) {
        // Remembered so that its moves and its lift pass silently. It is not promoted to a real
        // touch when the first finger lifts.
        s.ignored.push_back(id);
        return;
    }
    Finger f;
    f.backendId = id;
    f.touch.fingerId = FreeFingerId();
    f.touch.position = pos;
    f.touch.phase = TouchPhase::Began;
    f.frameStart = pos;
    s.fingers.push_back(f);
    s.anyDownThisFrame = true;
    // Only a press can take the pointer: when the driving finger lifts, others already down do not
    // inherit it, but the next one to go down can.
    if (s.touchesDrivePointer && s.source == PointerSource::None && !s.pointerHeld)
        PressPointer(PointerSource::Finger, id, pos);
}

void FingerMove(int64_t id, glm::vec2 pos) {
    State& s = S();
    Finger* f = FindLive(id);
    if (!f) {
        if (!Contains(s.ignored, id)) Complain(id, "moved");
        return;
    }
    f->touch.position = pos;
    // A finger that moves in its first frame keeps Began and a zero delta, so the game does not
    // miss the start of the touch.
    if (f->touch.phase != TouchPhase::Began) {
        f->touch.phase = TouchPhase::Moved;
        f->touch.deltaPosition = pos - f->frameStart;
    }
    if (s.source == PointerSource::Finger && s.pointerFinger == id) s.pointerPos = pos;
}

void FingerEnd(int64_t id, glm::vec2 pos, TouchPhase phase) {
    State& s = S();
    Finger* f = FindLive(id);
    if (!f) {
        if (Contains(s.ignored, id)) std::erase(s.ignored, id);
        else Complain(id, phase == TouchPhase::Ended ? "lifted" : "was cancelled");
        return;
    }
    f->touch.position = pos;
    f->touch.deltaPosition = f->beganThisFrame ? glm::vec2(0) : pos - f->frameStart;
    f->touch.phase = phase;
    if (s.source == PointerSource::Finger && s.pointerFinger == id) ReleasePointer(pos);
}

// Half the finger distance, as an offset from the centre. Dragging up 50 px gives 300 + 100 = 400,
// so 200 each way; dragging down 145 px or more stops at 10, so 5 each way.
glm::vec2 PinchOffset(float mouseY) {
    State& s = S();
    float d = std::max(kPinchMinDistance, Input::kPinchStartDistance + 2 * (mouseY - s.pinchStartY));
    return {d / 2, 0};
}

void LoseFocus() {
    State& s = S();
    s.focus = false;
    s.focusChanged = true;
    if (s.pointerHeld) ReleasePointer(s.pointerPos);
    s.mouseHeld = false;
    s.pinching = false;
    for (Finger& f : s.fingers)
        if (f.Live()) {
            f.touch.phase = TouchPhase::Canceled;
            // The backend may still send moves or a lift for a real finger, which must not be
            // logged as stray. The virtual fingers get no more events once pinching is off.
            if (f.backendId != kPinchFingerA && f.backendId != kPinchFingerB) s.ignored.push_back(f.backendId);
        }
    for (size_t k = 0; k < kKeyCount; ++k)
        if (s.keyHeld[k]) {
            s.keyHeld[k] = false;
            s.keyUp[k] = true;
        }
}

// Would this event undo, in the same frame, something that happened in it?
bool MustWait(const InputEvent& e) {
    // The flags tested here are all clear when BeginFrame starts draining, so the first queued
    // event never waits and the queue moves on by at least one event a frame.
    State& s = S();
    switch (e.type) {
    // pointerUp is tested too because a finger may have released the pointer in this frame;
    // pressing it again would show down and up together.
    case Type::PointerDown: return s.mouseUpThisFrame || s.pointerUp;
    case Type::PointerUp: return s.mouseDownThisFrame;
    case Type::TouchDown:
        for (const Finger& f : s.fingers)
            if (f.backendId == e.touchId && !f.Live()) return true;
        return s.pointerUp && s.touchesDrivePointer;
    case Type::TouchUp:
    case Type::TouchCancel:
        for (const Finger& f : s.fingers)
            if (f.backendId == e.touchId && f.Live()) return f.beganThisFrame;
        return false;
    case Type::KeyDown: return !e.repeat && e.key < Key::Count && s.keyUp[size_t(e.key)];
    case Type::KeyUp: return e.key < Key::Count && s.keyDown[size_t(e.key)];
    case Type::FocusLost: return s.anyDownThisFrame || s.focusChanged;
    case Type::FocusGained: return s.focusChanged;
    default: return false;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
    case Type::PointerDown:
        if (s.mouseHeld) {
            Log::Error("input", "[pointer] pressed while already down; ignored");
            return;
        }
        s.mouseHeld = true;
        s.mouseDownThisFrame = true;
        s.anyDownThisFrame = true;
        // Ctrl is read as the queue has left it, so its key event has to come before the press.
        // Letting go of Ctrl later does not end the pinch.
        if (s.keyHeld[size_t(Key::LeftCtrl)] || s.keyHeld[size_t(Key::RightCtrl)]) {
            s.pinching = true;
            s.pinchStartY = e.position.y;
            glm::vec2 centre = s.screen * 0.5f, offset = PinchOffset(e.position.y);
            FingerDown(kPinchFingerA, centre - offset);
            FingerDown(kPinchFingerB, centre + offset);
        } else if (s.source == PointerSource::None) {
            PressPointer(PointerSource::Mouse, 0, e.position);
        }
        return;
    case Type::PointerMove:
        if (s.pinching) {
            glm::vec2 centre = s.screen * 0.5f, offset = PinchOffset(e.position.y);
            FingerMove(kPinchFingerA, centre - offset);
            FingerMove(kPinchFingerB, centre + offset);
        } else if (s.source != PointerSource::Finger) {
            s.pointerPos = e.position;
        }
        return;
    case Type::PointerUp:
        if (!s.mouseHeld) {
            Log::Error("input", "[pointer] released without a press; ignored");
            return;
        }
        s.mouseHeld = false;
        s.mouseUpThisFrame = true;
        if (s.pinching) {
            s.pinching = false;
            glm::vec2 centre = s.screen * 0.5f, offset = PinchOffset(e.position.y);
            FingerEnd(kPinchFingerA, centre - offset, TouchPhase::Ended);
            FingerEnd(kPinchFingerB, centre + offset, TouchPhase::Ended);
        } else if (s.source == PointerSource::Mouse) {
            ReleasePointer(e.position);
        }
        return;
    case Type::TouchDown: FingerDown(e.touchId, e.position); return;
    case Type::TouchMove: FingerMove(e.touchId, e.position); return;
    case Type::TouchUp: FingerEnd(e.touchId, e.position, TouchPhase::Ended); return;
    case Type::TouchCancel: FingerEnd(e.touchId, e.position, TouchPhase::Canceled); return;
    case Type::Wheel: s.wheel += e.wheel; return;
    case Type::KeyDown: {
        if (e.key == Key::None || e.key >= Key::Count) return;
        size_t k = size_t(e.key);
        // Set before the repeat test, so auto-repeat counts as typed but never as a new press.
        s.keyTyped[k] = true;
        if (e.repeat || s.keyHeld[k]) return;
        s.keyHeld[k] = s.keyDown[k] = true;
        s.anyDownThisFrame = true;
        if (e.key == Key::S && !s.textInput) s.shakeFrames = Input::kShakeFrames;
        return;
    }
    case Type::KeyUp: {
        if (e.key == Key::None || e.key >= Key::Count) return;
        size_t k = size_t(e.key);
        if (!s.keyHeld[k]) {
            Log::Error("input", "[key " + std::string(KeyName(e.key)) + "] released without a press; ignored");
            return;
        }
        s.keyHeld[k] = false;
        s.keyUp[k] = true;
        return;
    }
    case Type::Text: s.typed += e.text; return;
    case Type::Acceleration: s.resting = e.acceleration; return;
    case Type::Shake: s.shakeFrames = Input::kShakeFrames; return;
    case Type::FocusLost:
        if (s.focus) LoseFocus();
        return;
    case Type::FocusGained:
        if (!s.focus) {
            s.focus = true;
            s.focusChanged = true;
        }
        return;
    case Type::Quit: s.quit = true; return;
    }
}

} // namespace

// --- pointer ---------------------------------------------------------------------

bool Input::PointerDown() { return S().pointerDown; }
bool Input::PointerHeld() { return S().pointerHeld; }
bool Input::PointerUp() { return S().pointerUp; }
glm::vec2 Input::PointerPosition() { return S().pointerPos; }
glm::vec2 Input::PointerDelta() { return S().pointerPos - S().pointerFrameStart; }

// --- fingers ---------------------------------------------------------------------

int Input::TouchCount() { return int(S().touches.size()); }

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const auto& touches = S().touches;
    if (!RB_CHECK(index >= 0 && size_t(index) < touches.size(), "input", "Input::GetTouch",
                  "index out of range; a touch of nothing is given"))
        return none;
    return touches[size_t(index)];
}

const std::vector<Touch>& Input::Touches() { return S().touches; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetTouchesDrivePointer(bool on) { S().touchesDrivePointer = on; }
bool Input::TouchesDrivePointer() { return S().touchesDrivePointer; }

// --- wheel and keys ----------------------------------------------------------------

float Input::Wheel() { return S().wheel; }

namespace {
bool KeyFlag(const std::array<bool, kKeyCount>& flags, Key key) {
    return key != Key::None && key < Key::Count && flags[size_t(key)];
}
} // namespace

bool Input::KeyDown(Key key) { return KeyFlag(S().keyDown, key); }
bool Input::KeyHeld(Key key) { return KeyFlag(S().keyHeld, key); }
bool Input::KeyUp(Key key) { return KeyFlag(S().keyUp, key); }
bool Input::KeyTyped(Key key) { return KeyFlag(S().keyTyped, key); }
bool Input::AnyKeyDown() {
    for (bool down : S().keyDown)
        if (down) return true;
    return false;
}
bool Input::BackPressed() { return KeyDown(Key::Escape); }
bool Input::BackReleased() { return KeyUp(Key::Escape); }

// --- accelerometer and text ------------------------------------------------------------

glm::vec3 Input::Acceleration() {
    const State& s = S();
    if (s.shakeFrames <= 0) return s.resting;
    // The count falls by one a frame, so its parity flips the sign: 8 gives -3 along x, 7 gives
    // +3, down to 1, then the resting value returns.
    float sign = s.shakeFrames % 2 ? 1.f : -1.f;
    return {sign * kShakeStrength, 0, s.resting.z};
}

void Input::Shake() { Feed(InputEvent::Of(Type::Shake)); }

const std::string& Input::TypedText() { return S().typed; }
void Input::SetTextInputActive(bool on) { S().textInput = on; }
bool Input::TextInputActive() { return S().textInput; }

// --- window ------------------------------------------------------------------------

bool Input::HasFocus() { return S().focus; }
bool Input::FocusChanged() { return S().focusChanged; }
// Stays true once set; only Reset clears it.
bool Input::QuitRequested() { return S().quit; }
glm::vec2 Input::ScreenSize() { return S().screen; }
void Input::SetScreenSize(glm::vec2 size) { S().screen = size; }

// --- backends ------------------------------------------------------------------------

void Input::Feed(const InputEvent& event) { S().queue.push_back(event); }
size_t Input::PendingEvents() { return S().queue.size(); }

// The order matters: last frame's flags must be cleared before events are applied, and the touches
// copied after. The shake count also drops first, so a shake applied below lasts its full 8
// frames.
void Input::BeginFrame() {
    State& s = S();
    // Retire the last frame: lifted fingers go, the others stand still until they move.
    std::erase_if(s.fingers, [](const Finger& f) { return !f.Live(); });
    for (Finger& f : s.fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {0, 0};
        f.frameStart = f.touch.position;
        f.beganThisFrame = false;
    }
    s.pointerDown = s.pointerUp = false;
    s.pointerFrameStart = s.pointerPos;
    s.mouseDownThisFrame = s.mouseUpThisFrame = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.keyTyped.fill(false);
    s.wheel = 0;
    s.typed.clear();
    s.focusChanged = false;
    s.anyDownThisFrame = false;
    if (s.shakeFrames > 0) --s.shakeFrames;

    // Stopping at the first event that must wait keeps the order. Down, up, down, up queued
    // together for the mouse take four frames, one event each.
    while (!s.queue.empty() && !MustWait(s.queue.front())) {
        InputEvent e = std::move(s.queue.front());
        s.queue.pop_front();
        Apply(e);
    }

    s.touches.clear();
    for (const Finger& f : s.fingers) s.touches.push_back(f.touch);
}

// Events still queued are dropped as well.
void Input::Reset() { S() = State{}; }

} // namespace rb
