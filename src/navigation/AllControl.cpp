/*
 * Picks one sprite at random when the component starts and gives it to the background and its
 * pieces; without a background or sprites the scene stays as it was.
 */
#include "navigation/AllControl.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"

void AllControl::OnStart() {
    rb::World* world = Owner().GetWorld();
    Bg = world ? world->Find("bg") : nullptr;
    rb::GameObject* bg = Bg.Get();
    if (!bg || BgSprite.empty()) {
        rb::Log::Debug("scene", "[AllControl] no \"bg\" object or no sprites; the background stays");
        return;
    }
    const rb::Sprite& sprite = BgSprite[size_t(rb::Random::Range(0, int(BgSprite.size())))];
    // The sprite is picked once and shared by all three calls, so the pieces match; a null object
    // or one without a renderer is skipped.
    auto put = [&sprite](rb::GameObject* o) {
        if (auto* renderer = o ? o->GetComponent<rb::SpriteRenderer>() : nullptr) renderer->sprite = sprite;
    };
    put(bg);
    put(bg->Child(0));
    put(bg->Child(1));
}

void AllControl::Bind(rb::ComponentTypeBuilder<AllControl>& type) {
    type.Field("BgSprite", &AllControl::BgSprite);
}
