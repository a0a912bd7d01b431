#pragma once
// The seeded monkey of headless runs (the script command `monkey SEED
// SECONDS [@ROOT]`): for SECONDS of game time it plays random gestures
// through the scripted hands, as a careless or hostile player would, the same
// ones for the same seed:
//
//   taps         at the objects under ROOT (UI rect centres, world objects
//                through the main camera) or anywhere on the screen
//   drags        from an object or a point to another object, a point, the
//                screen's edges and corners, or the top bar's strip, fast
//                or slow
//   holds        a press held still, then let go where it was
//   pinches      two fingers spreading or closing around a point
//   shakes, and short pauses between gestures
//
// A gesture that would start on a button of the screen outside ROOT (the
// HUD's Home, Retry, hint or pause, a level-complete panel's Next) is drawn
// again: the monkey plays the level, it does not leave it. Without ROOT every
// object of the scene is a target and nothing is left out. It stops early
// when ROOT goes (its scene was left). Every finger stays on the screen.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace rb {

class Engine;
class GameObject;

class Monkey {
public:
    struct Stats {
        int gestures = 0;
        int frames = 0;
        bool rootLost = false;
    };
    Monkey(Engine& engine, uint32_t seed, std::string root) : engine_(engine), state_(seed ? seed : 1u), root_(std::move(root)) {}
    Stats Play(double seconds);

private:
    uint32_t Next();  // xorshift32: the same stream on every platform
    float Uniform(float lo, float hi);
    int Below(int n);
    bool Chance(float p) { return Uniform(0, 1) < p; }

    GameObject* Root() const;
    glm::vec2 Target(GameObject* root);      // an object's point, else a random one
    glm::vec2 AnyPoint();
    glm::vec2 DragEnd(GameObject* root);     // another object, an edge, the top bar, anywhere
    bool Allowed(glm::vec2 screen, GameObject* root) const;
    glm::vec2 Start(GameObject* root, bool* ok);  // a start point that is Allowed
    void Steps(int frames);

    Engine& engine_;
    uint32_t state_;
    std::string root_;
    int frames_ = 0;
};

} // namespace rb
