#pragma once
// The settings popup: sound effects ("Music"), background music ("Volume")
// and vibration ("Vibration") toggles, each taking effect at once and showing
// its on or off sprite on its button, and the privacy-policy link.
//
// On start the buttons are bound; a first run ("IsFirstTime" not 1) switches
// all three on (music at 0.7); later runs apply the stored values. While the
// popup is open the loop player is silent and GameManager.ForUI is set.
// The effect and loop players are SoundManager's; the music player is the
// AudioSource of the object named "BgSound".
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/UiButton.h"

class SettingPopup : public rb::Component {
    RB_COMPONENT(SettingPopup)
public:
    static constexpr float kMusicVolume = 0.7f;

    // --- from the scene ---
    rb::Ref<rb::GameObject> SettingPanelPopup;
    rb::Ref<rb::UiButton> SettingOpenButton;  // optional
    rb::Ref<rb::UiButton> SettingCloseButton;
    rb::Ref<rb::UiButton> PrivacyPolicyButton;
    rb::Ref<rb::UiButton> MusicButton;
    rb::Sprite MusicOn;
    rb::Sprite MusicOff;
    rb::Ref<rb::UiButton> VolumeButton;
    rb::Sprite VolumeOn;
    rb::Sprite VolumeOff;
    rb::Ref<rb::UiButton> VibrationButton;
    rb::Sprite VibrationOn;
    rb::Sprite VibrationOff;

    void OnStart() override;

    // --- operations (buttons) ---
    void settingPanelOpen();
    void settingPanelClose();
    void MusicBtn();
    void VolumeBtn();
    void VibrationBtn();
    void PolicyFun();

    static void Bind(rb::ComponentTypeBuilder<SettingPopup>& type);

private:
    void ButtonClick();
    void SetEffectVolume(float volume);
    void SetLoopVolume(float volume);
    void SetMusicVolume(float volume);
    static void ShowSprite(const rb::Ref<rb::UiButton>& button, const rb::Sprite& sprite);
};
