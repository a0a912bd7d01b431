#pragma once
// A simple particle effect. Play() starts an emission cycle: a burst of
// `burstCount` particles at once, then `rateOverTime` a second for
// `duration` seconds (again and again with `loop`). Particles already alive
// live on. Each particle flies from the system's origin (within
// `emitRadius`) in a direction inside the cone `direction` ± `spread` / 2
// (degrees, 90 = up, 360 = everywhere) at `speed`, falls with `gravity`
// (a multiple of 9.81 units/s² downwards), spins, shrinks or grows to
// `endSizeFactor` and blends from startColor to endColor over its
// lifetime. Lifetime, speed and size vary by their `...Variation` part.
//
// Random numbers come from a generator of the system's own, seeded by `seed`
// or (0) by the object's path, so a run is the same every time.
//
// Particles live in the system's local space. In the world they are sprites
// facing the camera (`startSize` world units); under a canvas they are drawn
// with the UI, one particle unit being `uiUnitScale` canvas units.
// IsPlaying() is true from Play() until the cycle has ended and the last
// particle died, or Stop().
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"

namespace rb {

enum class StopAction { None, Disable, Destroy };

class ParticleSystem final : public Component, public WorldDrawable, public UiDrawable {
    RB_COMPONENT(ParticleSystem)
public:
    Sprite sprite{"shape:circle"};  // an emoji works too: "emoji:🎉"
    int burstCount = 20;
    float rateOverTime = 0;
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    float lifetime = 1;
    float lifetimeVariation = 0.2f;
    float speed = 4;
    float speedVariation = 0.3f;
    float startSize = 0.3f;
    float sizeVariation = 0.3f;
    float endSizeFactor = 1;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    float gravity = 0;
    float direction = 90;
    float spread = 360;
    float emitRadius = 0;
    float spin = 0;          // degrees a second, random in ±spin
    bool useUnscaledTime = false;
    int maxParticles = 500;
    int seed = 0;
    StopAction stopAction = StopAction::None;
    float uiUnitScale = 100;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    int AliveCount() const { return int(particles_.size()); }
    // Advances the particles (the frame loop calls it with the frame time).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    Component& DrawComponent() override { return *this; }
    int SortingLayerIndex() const override;
    int SortingOrderValue() const override { return sortingOrder; }
    void DrawWorld(DrawContext& context) override;
    void DrawUi(DrawContext& context, const UiNode& node) override;

private:
    struct Particle {
        glm::vec2 position, velocity;
        float age, life, size, rotation, spin;
    };
    float Random();  // 0..1
    float Vary(float value, float variation);
    void Finish();
    template <class ToScreen>
    void DrawParticles(DrawContext& ctx, float pixelsPerUnit, ToScreen toScreen);

    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

} // namespace rb
