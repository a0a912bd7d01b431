#pragma once
// The level-selection panel of the main menu: one entry per level, locked
// entries greyed out (non-interactable) with their lock mark shown, the
// highest unlocked level highlighted. On start the grid scrolls to its far
// end and back. Picking an unlocked entry records the pick in GameManager
// (the gameplay scene then starts that level) and shows the pulsing continue
// button, which goes to the gameplay scene through the loading scene.
//
// An entry: child 0 carries the button and the image (Blackimag / PrivImag),
// child 1 is the lock mark. Each level's state is kept here, so that an
// entry the grid makes or moves to a level later shows it (ShowEntry).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sprite.h"

namespace rb {
class UiButton;
class UiImage;
}

class LevelLocking : public rb::Component {
    RB_COMPONENT(LevelLocking)
public:
    std::vector<rb::Ref<rb::GameObject>> Levels;  // in level order (LevelGrid fills it; empty where no entry shows one)
    rb::Sprite PrivImag;                          // the current or picked level
    rb::Ref<rb::GameObject> Content;              // the scrolling content holding the entries
    rb::Ref<rb::GameObject> ContneeBtn;
    int largestvalue = 0;                         // highest unlocked index found on start
    rb::Sprite Blackimag;                         // an unlocked, not highlighted entry

    void OnStart() override;

    // The button of entry `index` (with its own index).
    void LevelSelection(int index);
    // The continue button.
    void ContineBtn();
    // Gives the entry of level `index` (when there is one) that level's
    // lock, button and picture; nothing before the panel starts.
    void ShowEntry(int index);

    static void Bind(rb::ComponentTypeBuilder<LevelLocking>& type);

    // Parts of entry `index`; null when it has none.
    rb::UiButton* EntryButton(int index) const;
    rb::UiImage* EntryImage(int index) const;
    rb::GameObject* EntryLock(int index) const;

private:
    void ScrollToFarEndAndBack();

    bool started_ = false;
    std::vector<char> unlocked_;  // by level
    int highlighted_ = 0;         // the entry shown as PrivImag: largestvalue, then the pick
    bool picked_ = false;         // a pick shows every other entry as Blackimag
    rb::Sprite lockedImage_;      // an entry's own picture, before it is opened or picked
};
