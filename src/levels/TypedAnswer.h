#pragma once
// What every typed-answer level shares: the wrong and right markers, the
// answer text of the pad, the two timers and the pad state. Every frame,
// unless the level is won: a shown marker is hidden once `timeActive` has run
// out (the wrong one first, one per frame); a wrong entry in `Ans` is wiped
// once `timeActive2` has run out (only while `checkValue`, unless the level
// wipes without it), except a lone "1".
#include <string>

#include "core/SoundManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/render/UiText.h"

class TypedAnswer : public rb::Component {
public:
    // --- from the scene ---
    rb::Ref<rb::GameObject> Answer_Btn_1;  // wrong marker
    rb::Ref<rb::GameObject> Answer_Btn_2;  // right marker
    rb::Ref<rb::UiText> Ans;               // the digits entered on the pad

    // --- state ---
    float timeActive = 0;   // s until a shown marker is hidden
    float timeActive2 = 0;  // s until a wrong pad entry is wiped
    bool isWin = false;
    int val1 = -1;
    int val2 = -1;
    bool val1Available = false;
    bool checkValue = false;

    // Binds the fields above in their scene order; a member's Bind starts with it.
    template <class T>
    static rb::ComponentTypeBuilder<T>& BindTypedAnswerFields(rb::ComponentTypeBuilder<T>& type) {
        return type.Field("Answer_Btn_1", &T::Answer_Btn_1)
            .Field("Answer_Btn_2", &T::Answer_Btn_2)
            .Field("Ans", &T::Ans)
            .Field("timeActive", &T::timeActive)
            .Field("timeActive2", &T::timeActive2)
            .Field("isWin", &T::isWin)
            .Field("val1", &T::val1)
            .Field("val2", &T::val2)
            .Field("val1Available", &T::val1Available)
            .Field("checkValue", &T::checkValue);
    }

    void OnUpdate() override;

protected:
    // Whether the wipe of `Ans` waits for `checkValue`.
    virtual bool WipeNeedsCheck() const { return true; }

    static void Play(std::string SoundManager::*clip);
    static void Show(const rb::Ref<rb::GameObject>& object, bool active);
    std::string AnsText() const;
    void SetAns(const std::string& text);
    // The level is won: the flow controller runs the level-complete flow.
    static void ReportRight();
};
