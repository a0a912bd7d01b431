#include "navigation/LevelLocking.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/Loading.h"
#include "core/SoundManager.h"
#include "platform/motion/Tween.h"
#include "platform/render/Canvas.h"
#include "platform/render/UiImage.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiButton.h"

namespace {
void ButtonClick() {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
}
} // namespace

rb::UiButton* LevelLocking::EntryButton(int index) const {
    if (index < 0 || index >= int(Levels.size()) || !Levels[size_t(index)]) return nullptr;
    rb::GameObject* part = Levels[size_t(index)]->Child(0);
    return part ? part->GetComponent<rb::UiButton>() : nullptr;
}

rb::UiImage* LevelLocking::EntryImage(int index) const {
    if (index < 0 || index >= int(Levels.size()) || !Levels[size_t(index)]) return nullptr;
    rb::GameObject* part = Levels[size_t(index)]->Child(0);
    return part ? part->GetComponent<rb::UiImage>() : nullptr;
}

rb::GameObject* LevelLocking::EntryLock(int index) const {
    if (index < 0 || index >= int(Levels.size()) || !Levels[size_t(index)]) return nullptr;
    return Levels[size_t(index)]->Child(1);
}

void LevelLocking::OnStart() {
    if (auto* button = ContneeBtn.Get())
        rb::Tweens::Scale(button, glm::vec3(0.8f), 0.8f).SetLoops(-1, rb::LoopType::Yoyo);
    const int count = int(Levels.size());
    for (int i = 0; i < count; ++i) {
        if (auto* b = EntryButton(i)) b->SetInteractable(false);
        if (auto* lock = EntryLock(i)) lock->SetActive(true);
    }
    auto& prefs = rb::Prefs::Current();
    for (int j = 0; j < count; ++j) {
        if (prefs.GetInt(keys::Levelsss(j)) != 1) continue;
        if (auto* b = EntryButton(j)) b->SetInteractable(true);
        if (auto* lock = EntryLock(j)) lock->SetActive(false);
        if (auto* image = EntryImage(j)) image->sprite = Blackimag;
        largestvalue = j;
    }
    if (auto* image = EntryImage(largestvalue)) image->sprite = PrivImag;
    ScrollToFarEndAndBack();
}

// The content scrolls down to its far end and back up to where it was, one
// second each way. The far end follows the content's height, so the scroll
// stays right as the number of levels changes.
void LevelLocking::ScrollToFarEndAndBack() {
    rb::GameObject* content = Content.Get();
    if (!content || !content->Rect()) return;
    rb::GameObject* viewport = content->Parent();
    float overflow = 0;
    if (viewport) {
        float scale = rb::Canvas::ScaleOf(*content);
        rb::ScreenRect inner = rb::Canvas::ScreenRectOf(*content), outer = rb::Canvas::ScreenRectOf(*viewport);
        if (scale > 0) overflow = std::max(0.0f, (inner.h - outer.h) / scale);
    }
    const glm::vec2 home = content->Rect()->anchoredPosition;
    rb::Ref<rb::GameObject> target = content;
    rb::Tweens::AnchorPos(content, home + glm::vec2(0, overflow), 1).OnComplete([target, home] {
        if (auto* c = target.Get()) rb::Tweens::AnchorPos(c, home, 1);
    });
}

void LevelLocking::LevelSelection(int index) {
    if (index < 0 || index >= int(Levels.size()) || !Levels[size_t(index)]) {
        rb::Log::Debug("levels", "[LevelSelection] no entry " + std::to_string(index));
        return;
    }
    ButtonClick();
    rb::Ref<rb::GameObject> entry = Levels[size_t(index)];
    rb::Tweens::Scale(entry.Get(), glm::vec3(1.1f), 0.1f).OnComplete([entry] {
        if (auto* e = entry.Get()) rb::Tweens::Scale(e, glm::vec3(1), 0.1f);
    });
    auto& gm = GameManager::Instance();
    gm.LevelSelectionwww = index;
    gm.LevelSelcted = true;
    for (int i = 0; i < int(Levels.size()); ++i)
        if (auto* image = EntryImage(i)) image->sprite = Blackimag;
    if (auto* image = EntryImage(index)) image->sprite = PrivImag;
    if (auto* button = ContneeBtn.Get()) button->SetActive(true);
}

void LevelLocking::ContineBtn() {
    ButtonClick();
    StartRoutine(rb::Routine("ContineBtn").Wait(1).Do([] {
        GameManager::Instance().ForUI = false;
        Loading::LoadingScene(1);
    }));
}

void LevelLocking::Bind(rb::ComponentTypeBuilder<LevelLocking>& type) {
    using L = LevelLocking;
    type.Field("Levels", &L::Levels)
        .Field("PrivImag", &L::PrivImag)
        .Field("Content", &L::Content)
        .Field("ContneeBtn", &L::ContneeBtn)
        .Field("largestvalue", &L::largestvalue)
        .Field("Blackimag", &L::Blackimag)
        .Method("LevelSelection", &L::LevelSelection)
        .Method("ContineBtn", &L::ContineBtn);
}
