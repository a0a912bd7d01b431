/*
 * Runs a small CPU particle simulation and draws it as coloured quads, in the world or under a
 * canvas. Play opens a cycle and emits the burst; OnUpdate feeds the frame time to Simulate, which
 * emits, moves and removes particles and calls Finish once emission has ended and none are left.
 * DrawWorld and DrawUi share DrawParticles and differ only in the function that maps a local point
 * to the screen. Emission draws its random numbers from one stream, so the order of the Random
 * calls decides how a run looks.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Canvas.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace rb {
namespace {
constexpr float kPi = 3.14159265358979f;

uint64_t HashPath(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    // Zero is replaced because an xorshift state of zero stays zero for good.
    return h ? h : 1;
}
} // namespace

// Registers with both the world renderer and the canvas side, and OnDisable undoes both. Particles
// alive at a disable are kept, and playOnAwake is read here, at each enable.
void ParticleSystem::OnEnable() {
    Renderer::Track(this);
    Canvas::Join(*this, this, nullptr);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::Untrack(this);
    Canvas::Leave(*this);
}

int ParticleSystem::SortingLayerIndex() const { return Renderer::SortingLayerIndex(sortingLayer); }

float ParticleSystem::Random() {
    if (!seeded_) {
        // Seeding waits for the first draw and happens once, so a later change of seed or path has
        // no effect and a second Play continues the stream. The multiplier is odd, so a nonzero
        // seed can't become a zero state.
        rng_ = seed != 0 ? uint64_t(uint32_t(seed)) * 0x9E3779B97F4A7C15ull : HashPath(Owner().Path());
        seeded_ = true;
    }
    // xorshift64*
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits fit a float exactly, so the result can reach 0 but stays below 1.
    return float((rng_ * 2685821657736338717ull) >> 40) / float(1 << 24);
}

float ParticleSystem::Vary(float value, float variation) {
    // A value of 4 with variation 0.3 gives 2.8 to 5.2. One random number is used even when the
    // variation is 0.
    return value * (1 + std::clamp(variation, 0.f, 1.f) * (Random() * 2 - 1));
}

void ParticleSystem::Play() {
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not held back for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const float angle = glm::radians(direction + (Random() - 0.5f) * std::clamp(spread, 0.f, 360.f));
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        const float at = Random() * 2 * kPi;
        // The square root spreads the points evenly over the disc; a plain random radius would
        // crowd the centre.
        const float r = emitRadius > 0 ? emitRadius * std::sqrt(Random()) : 0;
        p.position = glm::vec2(std::cos(at), std::sin(at)) * r;
        p.velocity = dir * std::max(0.f, Vary(speed, speedVariation));
        p.age = 0;
        p.life = std::max(0.01f, Vary(lifetime, lifetimeVariation));
        p.size = std::max(0.f, Vary(startSize, sizeVariation));
        p.rotation = spin != 0 ? Random() * 360 : 0;
        p.spin = (Random() * 2 - 1) * spin;
        particles_.push_back(p);
    }
}

void ParticleSystem::OnUpdate() { Simulate(useUnscaledTime ? Time::UnscaledDelta() : Time::Delta()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (emitting_) {
        cycleTime_ += dt;
        if (rateOverTime > 0) {
            // cycleTime_ already includes dt, so it is taken off again to find the time that was
            // left. With duration 1, 0.9 s gone and dt 0.25, only 0.1 s emits.
            emitDebt_ += rateOverTime * std::min(dt, std::max(0.f, duration - (cycleTime_ - dt)));
            // The fraction carries over: at 25 a second and dt 0.1 the debt is 2.5, so 2 are
            // emitted and 0.5 waits.
            const int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
        }
        if (cycleTime_ >= duration) {
            if (loop) {
                cycleTime_ = 0;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    const glm::vec2 fall{0, -9.81f * gravity};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    // Checked after the removal, so the last death ends the run in the same step. It stays the
    // last statement because Finish may disable or destroy the owner. Stop clears playing_, so a
    // stopped system triggers no stop action.
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    if (stopAction == StopAction::Disable) Owner().SetActive(false);
    else if (stopAction == StopAction::Destroy) Owner().GetWorld()->Destroy(&Owner());
}

template <class ToScreen>
void ParticleSystem::DrawParticles(DrawContext& ctx, float pixelsPerUnit, ToScreen toScreen) {
    const SpriteTexture& tex = ctx.sprites.Get(sprite);  // also when none fly yet: made ahead of the first
    if (particles_.empty()) return;
    if (!sprite.empty() && !tex.valid()) return;
    float aspect = 1;
    if (tex.keepAspect && tex.height > 0) aspect = float(tex.width) / float(tex.height);
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.f, 1.f);
        const glm::vec4 c = startColor + (endColor - startColor) * t;
        if (c.a <= 0) continue;
        glm::vec3 centre;
        if (!toScreen(p.position, centre)) continue;
        // centre.z is the scale factor from toScreen, not a depth. With endSizeFactor 0.5, a
        // particle halfway through its life has 0.75 of its size.
        const float half = 0.5f * p.size * (1 + (endSizeFactor - 1) * t) * pixelsPerUnit * centre.z;
        if (half <= 0.05f) continue;
        const float a = glm::radians(p.rotation);
        const glm::vec2 ax = glm::vec2(std::cos(a), std::sin(a)) * half * aspect;
        const glm::vec2 ay = glm::vec2(-std::sin(a), std::cos(a)) * half;
        const glm::vec2 o{centre.x, centre.y};
        const glm::vec2 corners[4] = {o - ax - ay, o + ax - ay, o + ax + ay, o - ax + ay};
        if (ctx.Visible(corners, 4)) ctx.backend.DrawQuad(tex.texture, corners, {0, 0, 1, 1}, c);
    }
}


void ParticleSystem::DrawWorld(DrawContext& ctx) {
    if (!ctx.view) return;
    const glm::mat4 m = Owner().LocalToWorld();
    const glm::vec3 scale = Owner().LossyScale();
    // The larger axis scales both sides of the quad, so uneven object scale moves particles apart
    // unevenly but doesn't stretch them.
    const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Camera::View& view = *ctx.view;
    DrawParticles(ctx, 1.f, [&](glm::vec2 local, glm::vec3& out) {
        const glm::vec3 p = view.Project(glm::vec3(m * glm::vec4(local, 0, 1)));
        if (!view.orthographic && p.z < view.nearClip) return false;
        out = {p.x, p.y, view.PixelsPerUnit(p.z) * s};  // z: pixels per unit here
        return true;
    });
}

void ParticleSystem::DrawUi(DrawContext& ctx, const UiNode& node) {
    // The length of the matrix's y column is the scale along local y, whatever the rotation.
    const float unitsToPixels = glm::length(glm::vec3(node.toScreen[1]));  // screen px per local unit
    DrawParticles(ctx, uiUnitScale * unitsToPixels, [&](glm::vec2 local, glm::vec3& out) {
        const glm::vec2 p = node.ToScreen(local * uiUnitScale);
        out = {p.x, p.y, 1};
        return true;
    });
}

} // namespace rb
