/*
 * Plays random gestures on a running engine until a budget of frames is spent. Play draws a kind
 * of gesture, gets a start from Start (a Target or AnyPoint that Allowed accepts), hands it to the
 * engine's InputPlayback, and lets Steps run frames until the hands are idle. The choices come
 * from one generator state, so adding, dropping or reordering a draw changes the rest of the run
 * for a given seed.
 */
#include "platform/run/Monkey.h"

#include <algorithm>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputPlayback.h"
#include "platform/run/Engine.h"
#include "platform/run/ScriptRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

namespace rb {
namespace {

// An inactive or destroyed object ends the descent, so its whole subtree is left out. The object
// itself comes before its children.
void CollectTargets(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    out.push_back(&object);
    for (GameObject* child : object.Children()) CollectTargets(*child, out);
}

// An object counts as under itself; a null object is under nothing.
bool Under(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

} // namespace

// A state of 0 would stay 0 through the shifts, which is why the constructor turns seed 0 into 1.
uint32_t Monkey::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits fit a float exactly, so the fraction runs from 0 up to, but not including, 1.
float Monkey::Uniform(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 8) / float(1u << 24); }
int Monkey::Below(int n) { return n <= 0 ? 0 : int(Next() % uint32_t(n)); }

// Null means either that no root was named or that it is gone or inactive; Play tells the two
// apart by root_.
GameObject* Monkey::Root() const {
    World& world = engine_.GetWorld();
    if (root_.empty()) return nullptr;
    GameObject* root = world.FindByPath(root_);
    return root && root->ActiveInHierarchy() && !root->IsDestroyed() ? root : nullptr;
}

glm::vec2 Monkey::AnyPoint() {
    const EngineConfig& c = engine_.Config();
    return {Uniform(0, float(c.width)), Uniform(0, float(c.height))};
}

glm::vec2 Monkey::Target(GameObject* root) {
    std::vector<GameObject*> targets;
    if (root) {
        CollectTargets(*root, targets);
    } else {
        for (GameObject* r : engine_.GetWorld().Roots()) CollectTargets(*r, targets);
    }
    const glm::vec2 screen(float(engine_.Config().width), float(engine_.Config().height));
    // Objects without a screen point or with one off the screen cost a try; after eight, AnyPoint
    // answers, which may lie outside the root.
    for (int tries = 0; tries < 8 && !targets.empty(); ++tries) {
        GameObject* pick = targets[size_t(Below(int(targets.size())))];
        std::optional<glm::vec2> at = ScriptRunner::ScreenPointOf(*pick);
        if (!at || at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y) continue;
        // A little off the centre, as a finger lands.
        return glm::clamp(*at + glm::vec2(Uniform(-12, 12), Uniform(-12, 12)), glm::vec2(0), screen);
    }
    return AnyPoint();
}

glm::vec2 Monkey::DragEnd(GameObject* root) {
    const glm::vec2 screen(float(engine_.Config().width), float(engine_.Config().height));
    switch (Below(6)) {
    case 0:
    case 1: return Target(root);
    case 2: {  // an edge, or a corner
        glm::vec2 p = AnyPoint();
        // Sides 0 to 3 put the point on one edge; 4 sets both coordinates to 0 and 5 sets both to
        // their maximum, giving two opposite corners.
        const int side = Below(6);
        if (side == 0 || side == 4) p.x = 0;
        if (side == 1 || side == 5) p.x = screen.x;
        if (side == 2 || side == 4) p.y = 0;
        if (side == 3 || side == 5) p.y = screen.y;
        return p;
    }
    case 3: return {Uniform(0, screen.x), screen.y - Uniform(0, 160)};  // the top bar
    default: return AnyPoint();
    }
}

bool Monkey::Allowed(glm::vec2 screen, GameObject* root) const {
    if (!root) return true;
    World& world = engine_.GetWorld();
    // The first hit decides, as each path through the body returns. No hit at all is allowed.
    for (const UiTarget& hit : UiEvents::RaycastAll(world, screen)) {
        GameObject* handler = UiEvents::FindHandler(hit.object, ui::kClick);
        if (!handler) handler = UiEvents::FindHandler(hit.object, ui::kPress);
        if (handler) return Under(handler, root);
        if (UiEvents::FindHandler(hit.object, ui::kDrag)) return Under(hit.object, root);
        return true;  // the topmost graphic takes the press and does nothing with it
    }
    return true;
}

glm::vec2 Monkey::Start(GameObject* root, bool* ok) {
    for (int tries = 0; tries < 12; ++tries) {
        const glm::vec2 p = Chance(0.7f) ? Target(root) : AnyPoint();
        if (Allowed(p, root)) {
            *ok = true;
            return p;
        }
    }
    *ok = false;
    return {};
}

void Monkey::Steps(int frames) {
    InputPlayback& hands = engine_.Playback();
    // Runs at least `frames` frames, and more while a gesture is still playing.
    for (int i = 0; i < frames || !hands.Idle(); ++i) {
        engine_.StepFrame();
        ++frames_;
    }
}

Monkey::Stats Monkey::Play(double seconds) {
    Stats stats;
    const int budget = int(seconds * 60 + 0.5);
    InputPlayback& hands = engine_.Playback();
    const glm::vec2 screen(float(engine_.Config().width), float(engine_.Config().height));
    // Checked between gestures, so the last one may run past the budget. 2 seconds give 120
    // frames.
    while (frames_ < budget) {
        GameObject* root = Root();
        if (!root_.empty() && !root) {
            stats.rootLost = true;
            break;
        }
        const float roll = Uniform(0, 1);
        bool ok = true;
        if (roll < 0.32f) {
            const glm::vec2 at = Start(root, &ok);
            if (ok) hands.Tap(at);
        } else if (roll < 0.70f) {
            const glm::vec2 from = Start(root, &ok);
            if (ok) hands.Drag(from, DragEnd(root), Uniform(0.05f, 0.8f));
        } else if (roll < 0.78f) {
            const glm::vec2 at = Start(root, &ok);
            if (ok) {
                hands.Press(at);
                hands.MoveTo(at, Uniform(0.2f, 1.2f));
                hands.Release();
            }
        } else if (roll < 0.86f) {
            // Two fingers side by side around a point, both on the screen.
            const float from = Uniform(40, 500), to = Uniform(40, 500);
            const float half = std::max(from, to) * 0.5f;
            // std::clamp needs its low bound not above its high one. Distances 100 and 400 give
            // half = 200, so on a 1000 wide screen the centre stays within 200 to 800.
            if (half * 2 < screen.x) {
                glm::vec2 centre = AnyPoint();
                centre.x = std::clamp(centre.x, half, screen.x - half);
                ok = Allowed(centre - glm::vec2(from * 0.5f, 0), root) && Allowed(centre + glm::vec2(from * 0.5f, 0), root);
                if (ok) hands.Pinch(centre, from, to, Uniform(0.2f, 0.8f));
            }
        } else if (roll < 0.91f) {
            hands.Shake();
            Steps(Input::kShakeFrames);
        } else {
            Steps(1 + Below(30));
        }
        if (ok) ++stats.gestures;
        // Runs even when no start was found, so each round uses up frames and the loop ends.
        Steps(1 + Below(6));
    }
    hands.Clear();
    Steps(1);
    stats.frames = frames_;
    return stats;
}

} // namespace rb
