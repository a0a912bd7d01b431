/*
 * Win plays its click before testing isWin, so later presses still click but stop there. The first
 * one freezes the cat, if it has an animator, and then reports.
 */
#include "levels/Level23.h"

#include "platform/motion/Animator.h"
#include "platform/scene/ComponentRegistry.h"

void Level23::Win() {
    Play(&SoundManager::SelectionClick);
    if (isWin) return;
    if (auto* cat = Cat.Get())
        if (auto* animator = cat->GetComponent<rb::Animator>()) animator->SetEnabled(false);
    isWin = true;
    ShowRight();
    ReportRight();
}

void Level23::False() {
    if (isWin) return;
    ShowWrong();
}

void Level23::Bind(rb::ComponentTypeBuilder<Level23>& type) {
    BindAnswerFields(type)
        .Field("Cat", &Level23::Cat)
        .Method("Win", &Level23::Win)
        .Method("False", &Level23::False);
}
