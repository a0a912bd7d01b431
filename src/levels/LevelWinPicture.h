#pragma once
// How a level looks once it is won: when the level's answer is taken
// (GameplayHandler::LevelDecided) it shows the objects of `Show` and hides
// those of `Hide`, once. Level art only: it reports nothing and takes no input.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class LevelWinPicture : public rb::Component {
    RB_COMPONENT(LevelWinPicture)
public:
    std::vector<rb::Ref<rb::GameObject>> Show;
    std::vector<rb::Ref<rb::GameObject>> Hide;

    void OnUpdate() override;

    static void Bind(rb::ComponentTypeBuilder<LevelWinPicture>& type);

private:
    bool shown_ = false;
};
