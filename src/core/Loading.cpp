#include "core/Loading.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GameplayHandler.h"
#include "platform/motion/Tween.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/services/LaterFiles.h"

namespace {
constexpr float kFillPerSecond = 0.2f;
// A bar summed up frame by frame in floats may end a hair below 1: count that
// as full (a frame adds 0.0033 at 60 fps), so the load takes exactly its 5
// seconds instead of one frame more.
constexpr float kFullEnough = 1 - 1e-4f;
// Where the bar waits for files still on their way: from half way, up to a
// hair below full as they arrive.
constexpr float kWaitFrom = 0.5f;
constexpr float kWaitSpan = 0.49f;
} // namespace

void Loading::LoadingScene(int sceneNumber) {
    SceneToLoad = sceneNumber;
    rb::World::Current().LoadScene(std::string("Loading"));
}

void Loading::OnStart() {
    AdsDisplayed = false;
    isLoading = true;
    // The scene behind the bar compiles while the bar fills, so its load
    // only makes its objects.
    if (auto* loader = rb::SceneLoader::Current()) loader->CompileAhead(std::to_string(SceneToLoad));
    if (!Bar) rb::Log::Error("loading", "[" + Owner().Path() + "] no Bar: the loading scene never finishes");
}

void Loading::OnUpdate() {
    rb::UiImage* bar = Bar.Get();
    if (!isLoading || !bar) return;
    // Once the scene behind the bar has compiled, the sprites it shows are
    // made across the bar's frames, and those of the level it starts on.
    if (!spritesAsked_)
        if (auto* loader = rb::SceneLoader::Current())
            if (auto scene = loader->CompiledIfReady(std::to_string(SceneToLoad))) {
                spritesAsked_ = true;
                rb::World::Current().PrepareAhead(scene->Sprites());
                rb::World::Current().PrepareAhead(GameplayHandler::SpritesOfLevelToShow(*scene));
            }
    if (bar->fillAmount < 1) {
        float fill = bar->fillAmount + rb::Time::Delta() * kFillPerSecond;
        fill = fill >= kFullEnough ? 1.0f : std::clamp(fill, 0.0f, 1.0f);
        // Files still on their way (a browser's page): the bar's second half
        // follows them, and it is full only once they are here.
        if (!rb::LaterFiles::Here())
            fill = std::max(bar->fillAmount, std::min(fill, kWaitFrom + kWaitSpan * rb::LaterFiles::Progress()));
        bar->fillAmount = fill;
    }
    if (!AdsDisplayed && bar->fillAmount >= 0.4f) AdsDisplayed = true;
    if (bar->fillAmount >= 1) {
        isLoading = false;
        rb::Tweens::KillAll();
        GameManager::Instance().ForUI = false;
        rb::World::Current().LoadScene(SceneToLoad);
    }
}

void Loading::Bind(rb::ComponentTypeBuilder<Loading>& type) {
    type.Field("Bar", &Loading::Bar);
}
