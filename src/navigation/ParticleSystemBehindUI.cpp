/*
 * Works once, on start, on the rect of the particle system's own object rather than this
 * component's, and does nothing when the reference or the rect is missing.
 */
#include "navigation/ParticleSystemBehindUI.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

void ParticleSystemBehindUI::OnStart() {
    auto* particles = particleSystem.Get();
    rb::RectTransform* rect = particles ? particles->Owner().Rect() : nullptr;
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
}

void ParticleSystemBehindUI::Bind(rb::ComponentTypeBuilder<ParticleSystemBehindUI>& type) {
    type.Field("particleSystem", &ParticleSystemBehindUI::particleSystem);
}
