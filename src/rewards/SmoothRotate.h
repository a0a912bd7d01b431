#pragma once
// The multiplier pointer of the level-complete reward: it swings between two
// rotations over zones tagged "X2", "X4" and "X8" (2D colliders on the
// layers of `layer`). One frame after it is shown it reads the zone under its
// pivot; that zone decides the multiplier. The watch-video button then
// becomes interactable and, 3 s later (real time), the no-thanks option
// appears. When the video's reward arrives (reward code 3) the pointer
// freezes and pays 10 coins times the multiplier (80 for "X8"), with
// particles and the looping coin sound, which the coin reward that follows
// stops (the pointer stops it itself 2 s later if nothing did). A pointer
// pays once: the grant spends the offer (its button goes non-interactable)
// and a second grant does nothing. The level's coin reward, taken by CLAIM or
// no thanks, spends the offer too (the level's reward is one).
#include <string>

#include <glm/glm.hpp>

#include "platform/render/ParticleSystem.h"
#include "platform/render/UiText.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/physics/LayerMask.h"

class SmoothRotate : public rb::Component {
    RB_COMPONENT(SmoothRotate)
public:
    // --- from the scene ---
    glm::vec3 startRotation{0, 0, 0};  // euler degrees
    glm::vec3 endRotation{0, 0, 0};
    float rotationDuration = 5;        // one swing, game seconds
    float stopDuration = 2;            // the pause at each end
    bool ischeck = false;              // freezes the swing; set by the grant
    rb::LayerMask layer;                   // layers of the zone objects
    std::string storeValue;            // tag of the zone read
    rb::Ref<rb::UiButton> Rewardedbtn;
    rb::Ref<rb::GameObject> NoThanksText;
    rb::Ref<rb::ParticleSystem> Particals;
    rb::Ref<rb::UiText> CoinBox;
    int Vale = 0;                      // the multiplier of the grant

    void OnStart() override;

    // --- operations ---
    void ShowRewardedAd();  // the watch-video button: reward code 3, then a rewarded ad
    void Rewarded();        // the grant
    void SpendOffer();      // the level's reward was taken another way: no grant any more

    static void Bind(rb::ComponentTypeBuilder<SmoothRotate>& type);

    bool ZoneRead() const { return isstop; }
    bool Granted() const { return granted_; }

private:
    void Swing();
    void ReadZone();
    // One turn's frame: false until the turn is over.
    bool Turn(const glm::vec3& from, const glm::vec3& to);

    bool isstop = false;
    bool granted_ = false;
    float elapsed_ = 0;
};
