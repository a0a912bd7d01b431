/*
 * Publishes the picture through instance and puts it back to its first state on request.
 * DragwithRayCastLevel10 calls Reset on wrong overlaps, and on right drops in its isitlevel11
 * mode.
 */
#include "drag/Level11Handler.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ComponentRegistry.h"

void Level11Handler::OnStart() { instance = this; }

void Level11Handler::OnDestroy() {
    if (instance == this) instance.Reset();
}

// The parts are independent: an unset object is skipped, and an empty Sprites leaves the
// background's sprite alone.
void Level11Handler::Reset() {
    if (auto* bg = Bg.Get(); bg && !Sprites.empty())
        if (auto* r = bg->GetComponent<rb::SpriteRenderer>()) r->sprite = Sprites.front();
    if (auto* o = Owlo1.Get()) o->SetActive(false);
    if (auto* o = Owlo2.Get()) o->SetActive(true);
    if (auto* o = Cloude.Get()) o->SetActive(false);
}

void Level11Handler::Bind(rb::ComponentTypeBuilder<Level11Handler>& type) {
    type.Field("Bg", &Level11Handler::Bg)
        .Field("TreeBg", &Level11Handler::TreeBg)
        .Field("Owlo1", &Level11Handler::Owlo1)
        .Field("Owlo2", &Level11Handler::Owlo2)
        .Field("Sprites", &Level11Handler::Sprites)
        .Field("Cloude", &Level11Handler::Cloude)
        .Method("Reset", &Level11Handler::Reset);
}
