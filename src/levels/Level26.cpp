/*
 * Counts green presses in a, swapping the two buttons until the count reaches five.
 */
#include "levels/Level26.h"

#include "platform/scene/ComponentRegistry.h"

void Level26::ButtonPressed(bool isGreen) {
    Play(&SoundManager::DownPress);
    if (isWin) return;
    if (!isGreen) {
        Play(&SoundManager::OnFail);
        ShowWrong();
        return;
    }
    // Presses one to five find a at 0 to 4 and swap; the sixth finds 5 and wins.
    if (a == 5) {
        Play(&SoundManager::SelectionClick);
        Win();
        return;
    }
    auto* one = button1.Get();
    auto* two = button2.Get();
    if (one && two) {
        const glm::vec3 at = one->Position();
        one->SetPosition(two->Position());
        two->SetPosition(at);
    }
    // Counted even if a button is missing and nothing moved, so the sixth press still wins.
    ++a;
}

void Level26::Win() {
    if (isWin) return;
    isWin = true;
    ShowRight();
    ReportRight();
}

void Level26::Bind(rb::ComponentTypeBuilder<Level26>& type) {
    BindAnswerFields(type)
        .Field("button1", &Level26::button1)
        .Field("button2", &Level26::button2)
        .Field("a", &Level26::a)
        .Method("ButtonPressed", &Level26::ButtonPressed)
        .Method("Win", &Level26::Win);
}
