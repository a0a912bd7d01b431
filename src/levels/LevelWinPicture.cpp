/*
 * Polls GameplayHandler::LevelDecided each frame and, the first time it holds, switches the listed
 * scene objects off and on.
 */
#include "levels/LevelWinPicture.h"

#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"

void LevelWinPicture::OnUpdate() {
    if (shown_ || !GameplayHandler::LevelDecided()) return;
    shown_ = true;
    // Hide goes first, so an object in both lists ends up shown.
    for (auto& o : Hide)
        if (auto* object = o.Get()) object->SetActive(false);
    for (auto& o : Show)
        if (auto* object = o.Get()) object->SetActive(true);
}

void LevelWinPicture::Bind(rb::ComponentTypeBuilder<LevelWinPicture>& type) {
    type.Field("Show", &LevelWinPicture::Show)
        .Field("Hide", &LevelWinPicture::Hide);
}
