#pragma once
// The loading scene between the menus and the gameplay scene: its bar fills
// from the value saved in the scene to full at 0.2 a second of game time (an
// empty bar takes 5 s; a time scale of 0 holds it), then every tween is
// killed, GameManager.ForUI is cleared and the recorded target scene loads.
// AdsDisplayed marks the 40 % point of the current loading; no ad is asked for.
// While files are still on their way (rb::LaterFiles: a browser's page
// downloading the levels' fonts), the bar's second half follows their
// download and the target loads once they are here.
#include "core/RunState.h"
#include "platform/render/UiImage.h"
#include "platform/scene/Component.h"

class Loading : public rb::Component {
    RB_COMPONENT(Loading)
public:
    static inline int& SceneToLoad = RunState::Current().sceneToLoad;
    static inline bool& AdsDisplayed = RunState::Current().loadingAdShown;

    bool isLoading = false;
    rb::Ref<rb::UiImage> Bar;

    static void Bind(rb::ComponentTypeBuilder<Loading>& type);

    // Records the target and loads the scene named "Loading".
    static void LoadingScene(int sceneNumber);

    void OnStart() override;
    void OnUpdate() override;

private:
    bool spritesAsked_ = false;  // the next scene's sprites are being made ahead
};
