/*
 * Keeps the target scene number in a static, so it outlasts the change to the Loading scene, where
 * OnUpdate fills the bar and then loads the target.
 */
#include "navigation/Loading.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/World.h"

void Loading::LoadingScene(int sceneNumber) {
    SceneToLoad = sceneNumber;
    rb::World::Current().LoadScene(std::string("Loading"));
}

void Loading::OnStart() {
    AdsDisplayed = false;
    isLoading = true;
}

void Loading::OnUpdate() {
    rb::UiImage* bar = Bar.Get();
    if (!isLoading || !bar) return;
    if (bar->fillAmount < 1) bar->fillAmount = std::clamp(bar->fillAmount + rb::Time::Delta() * 0.2f, 0.0f, 1.0f);
    if (!AdsDisplayed && bar->fillAmount >= 0.4f) AdsDisplayed = true;
    if (bar->fillAmount >= 1) {
        // Cleared first, so a further update cannot ask for the scene again.
        isLoading = false;
        rb::Tweens::KillAll();
        GameManager::Instance().ForUI = false;
        rb::World::Current().LoadScene(SceneToLoad);
    }
}
