/*
 * Publishes the feeding level's pieces through Instance and, at start, gives the current piece the
 * tag its drag looks for.
 */
#include "drag/Level5Handler.h"

#include "drag/DragObjectWithCollision.h"
#include "platform/scene/ComponentRegistry.h"

void Level5Handler::OnStart() {
    Instance = this;
    MarkCurrent();
}

void Level5Handler::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void Level5Handler::MarkCurrent() {
    // An index outside the list marks nothing: with three pieces, 0 to 2 are valid. The mark on an
    // earlier piece is not removed here.
    if (CurrentObject < 0 || CurrentObject >= int(Object.size())) return;
    if (auto* piece = Object[size_t(CurrentObject)].Get())
        if (auto* drag = piece->GetComponent<DragObjectWithCollision>()) drag->ObjIdentity = "Player";
}

void Level5Handler::Bind(rb::ComponentTypeBuilder<Level5Handler>& type) {
    type.Field("Object", &Level5Handler::Object)
        .Field("CurrentObject", &Level5Handler::CurrentObject);
}
