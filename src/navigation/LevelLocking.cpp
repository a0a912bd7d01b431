/*
 * Reads once, on start, which levels are saved as unlocked, keeps that per level, and paints the
 * entries from it. Entries may be missing or arrive later, so the state is kept apart from them,
 * and ShowEntry can be called again for an entry that takes over a level. LevelSelection moves the
 * highlight and leaves the pick in GameManager. ContineBtn then heads for scene 1 through Loading.
 */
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

// An index out of range, an empty place in Levels and an entry without a child 0 all give null, so
// callers can loop over all levels and test only the pointer.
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
    // The first entry with an image supplies the locked picture. It has to be read before
    // ShowEntry writes sprites below, or a highlight could be taken for it.
    for (int i = 0; i < count; ++i)
        if (auto* image = EntryImage(i)) {
            lockedImage_ = image->sprite;
            break;
        }
    auto& prefs = rb::Prefs::Current();
    unlocked_.assign(size_t(count), 0);
    // Going upwards leaves the highest unlocked index in largestvalue, gaps included: levels 0, 1
    // and 4 unlocked give 4. With none unlocked it keeps the value it had.
    for (int j = 0; j < count; ++j) {
        if (prefs.GetInt(keys::Levelsss(j)) != 1) continue;
        unlocked_[size_t(j)] = 1;
        largestvalue = j;
    }
    highlighted_ = largestvalue;
    // Set before the loop, since ShowEntry returns at once while this is false.
    started_ = true;
    for (int i = 0; i < count; ++i) ShowEntry(i);
    ScrollToFarEndAndBack();
}

void LevelLocking::ShowEntry(int index) {
    if (!started_ || index < 0 || index >= int(unlocked_.size())) return;
    const bool open = unlocked_[size_t(index)] != 0;
    if (auto* b = EntryButton(index)) b->SetInteractable(open);
    if (auto* lock = EntryLock(index)) lock->SetActive(!open);
    // The highlight wins over the lock state. With level 4 highlighted and no pick yet, an open
    // level 2 gets Blackimag and a locked level 6 gets lockedImage_; after a pick, level 6 gets
    // Blackimag too.
    if (auto* image = EntryImage(index))
        image->sprite = index == highlighted_ ? PrivImag : picked_ || open ? Blackimag : lockedImage_;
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
        // Screen heights are divided by the canvas scale to match anchoredPosition: content 1600
        // high in a viewport of 1000 at scale 2 scrolls by 300. Content that fits gives 0.
        if (scale > 0) overflow = std::max(0.0f, (inner.h - outer.h) / scale);
    }
    const glm::vec2 home = content->Rect()->anchoredPosition;
    rb::Ref<rb::GameObject> target = content;
    rb::Tweens::AnchorPos(content, home + glm::vec2(0, overflow), 1).OnComplete([target, home] {
        if (auto* c = target.Get()) rb::Tweens::AnchorPos(c, home, 1);
    });
}

void LevelLocking::LevelSelection(int index) {
    if (index < 0 || index >= int(Levels.size())) {
        rb::Log::Debug("levels", "[LevelSelection] no entry " + std::to_string(index));
        return;
    }
    ButtonClick();
    if (rb::GameObject* shown = Levels[size_t(index)].Get()) {
        rb::Ref<rb::GameObject> entry = shown;
        rb::Tweens::Scale(shown, glm::vec3(1.1f), 0.1f).OnComplete([entry] {
            if (auto* e = entry.Get()) rb::Tweens::Scale(e, glm::vec3(1), 0.1f);
        });
    }
    auto& gm = GameManager::Instance();
    gm.LevelSelectionwww = index;
    gm.LevelSelcted = true;
    // Kept for ShowEntry, so an entry that comes to a level after the pick looks like those
    // repainted in the loop below.
    picked_ = true;
    highlighted_ = index;
    for (int i = 0; i < int(Levels.size()); ++i)
        if (auto* image = EntryImage(i)) image->sprite = i == index ? PrivImag : Blackimag;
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
