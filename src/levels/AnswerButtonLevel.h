#pragma once
// The common part of the answer-button levels: the level's own wrong and
// right markers, the marker timer and the win latch. A member binds its
// operations to the level's UI buttons and decides right and wrong itself.
//
// Marker timer, every frame (game time) until the level is won: a shown
// marker is hidden once `timeActive` has run out. Members that restart after
// a wrong answer (RestartsAfterWrong) then reload the gameplay scene, which
// starts the same level afresh with every counter back at 0.
#include <string>

#include "core/SoundManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class AnswerButtonLevel : public rb::Component {
public:
    // --- scene fields ---
    rb::Ref<rb::GameObject> Answer_Btn_1;  // the wrong marker
    rb::Ref<rb::GameObject> Answer_Btn_2;  // the right marker
    float timeActive = 0;                  // seconds before a shown marker goes
    bool isWin = false;                    // final: operations and the timer stop

    // Binds the four fields above; a member's Bind starts with it (Level15,
    // whose scene interleaves them with its own, names them itself).
    template <class T>
    static rb::ComponentTypeBuilder<T>& BindAnswerFields(rb::ComponentTypeBuilder<T>& type) {
        return type.Field("Answer_Btn_1", &T::Answer_Btn_1)
            .Field("Answer_Btn_2", &T::Answer_Btn_2)
            .Field("timeActive", &T::timeActive)
            .Field("isWin", &T::isWin);
    }

    void OnUpdate() override;

protected:
    void ShowRight();     // right marker for 1 s (the wrong one goes)
    void ShowWrong();     // wrong marker for 1 s
    void HideMarkers();
    void ReportRight();   // GameplayHandler.CallingRightSelection
    void ReportWrong();   // GameplayHandler.CallingWrongSelection
    static void Play(std::string SoundManager::*clip);

    virtual bool RestartsAfterWrong() const { return false; }
    // After the timer hid the wrong marker (before a restart).
    virtual void OnWrongHidden() {}
};

// Shows or hides an object that may be missing.
void SetShown(const rb::Ref<rb::GameObject>& object, bool shown);
