#pragma once
// A counter the player sets with plus and minus (never below 0) and confirms
// with the tick button: the expected `counterValue2` wins (and flashes the
// tick), any other count is wrong and stays for another try. The component
// attaches the three click handlers itself on start.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiButton.h"
#include "platform/render/UiText.h"

class AppleCutCountHandler : public rb::Component {
    RB_COMPONENT(AppleCutCountHandler)
public:
    rb::Ref<rb::UiText> counterText;
    rb::Ref<rb::UiButton> plusButton;
    rb::Ref<rb::UiButton> minusButton;
    rb::Ref<rb::UiButton> TickButton;
    int counterValue = 0;   // the player's answer
    int counterValue2 = 0;  // the expected one

    void OnStart() override;
    void OnPlusButtonClicked();
    void OnMinusButtonClicked();
    void TickButtonfun();
    void UpdateCounterText();

    static void Bind(rb::ComponentTypeBuilder<AppleCutCountHandler>& type);
};
