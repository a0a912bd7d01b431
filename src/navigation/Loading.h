#pragma once
// The loading scene: fills its bar in 5 s of game time, then loads the
// scene that was asked for.
#include "platform/Component.h"
#include "platform/UiImage.h"

class Loading : public rb::Component {
    RB_COMPONENT(Loading)
public:
    static inline int SceneToLoad = 0;
    static inline bool AdsDisplayed = false;

    bool isLoading = false;
    rb::Ref<rb::UiImage> Bar;

    // Records the target and loads the scene named "Loading".
    static void LoadingScene(int sceneNumber);

    void OnStart() override;
    void OnUpdate() override;
};
