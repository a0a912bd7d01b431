/*
 * Keeps a count that the plus and minus buttons change, mirrors it in the text, and on the tick
 * compares it with the expected value and reports the outcome to GameplayHandler. The text is
 * rewritten on start and after each accepted click, so code that sets counterValue directly must
 * call UpdateCounterText as well.
 */
#include "levels/AppleCutCountHandler.h"

#include <string>

#include "core/GameplayHandler.h"
#include "platform/scene/ComponentRegistry.h"

void AppleCutCountHandler::OnStart() {
    UpdateCounterText();
    if (auto* b = plusButton.Get())
        b->AddListener("AppleCutCountHandler.OnPlusButtonClicked", [this] { OnPlusButtonClicked(); });
    if (auto* b = minusButton.Get())
        b->AddListener("AppleCutCountHandler.OnMinusButtonClicked", [this] { OnMinusButtonClicked(); });
    if (auto* b = TickButton.Get())
        b->AddListener("AppleCutCountHandler.TickButtonfun", [this] { TickButtonfun(); });
}

void AppleCutCountHandler::OnPlusButtonClicked() {
    ++counterValue;
    UpdateCounterText();
}

void AppleCutCountHandler::OnMinusButtonClicked() {
    // At 0 the click is ignored: from 1, two clicks give 0 and 0, not -1.
    if (counterValue <= 0) return;
    --counterValue;
    UpdateCounterText();
}

void AppleCutCountHandler::TickButtonfun() {
    auto* gh = GameplayHandler::instance.Get();
    if (!gh) return;
    // A wrong count returns before TickAnswer and is not reset: with 4 expected, 3 is reported
    // wrong, and a single plus click makes the next check right.
    if (counterValue != counterValue2) {
        gh->CallingWrongSelection();
        return;
    }
    gh->CallingRightSelection();
    gh->TickAnswer();
}

void AppleCutCountHandler::UpdateCounterText() {
    if (auto* t = counterText.Get()) t->SetText(std::to_string(counterValue));
}

void AppleCutCountHandler::Bind(rb::ComponentTypeBuilder<AppleCutCountHandler>& type) {
    type.Field("counterText", &AppleCutCountHandler::counterText)
        .Field("plusButton", &AppleCutCountHandler::plusButton)
        .Field("minusButton", &AppleCutCountHandler::minusButton)
        .Field("TickButton", &AppleCutCountHandler::TickButton)
        .Field("counterValue", &AppleCutCountHandler::counterValue)
        .Field("counterValue2", &AppleCutCountHandler::counterValue2)
        .Method("OnPlusButtonClicked", &AppleCutCountHandler::OnPlusButtonClicked)
        .Method("OnMinusButtonClicked", &AppleCutCountHandler::OnMinusButtonClicked)
        .Method("TickButtonfun", &AppleCutCountHandler::TickButtonfun)
        .Method("UpdateCounterText", &AppleCutCountHandler::UpdateCounterText);
}
