/*
 * Connects the settings buttons to the saved switches and applies those switches to the sound
 * sources and the button pictures. The key Music governs the effect and loop sources of
 * SoundManager, while the key Volume governs the separate background music object. OnStart brings
 * sound and pictures in line with the saved values, and each toggle then saves its new value and
 * applies it at once. Opening the popup silences the loop source without touching the saved
 * switch, from which closing restores it.
 */
#include "navigation/SettingPopup.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/LinkSettings.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/Device.h"
#include "platform/store/Prefs.h"
#include "platform/scene/Time.h"
#include "platform/render/UiImage.h"
#include "platform/scene/World.h"

namespace {
// The music is found by this name; when no object bears it, SetMusicVolume does nothing.
constexpr const char* kMusicObject = "BgSound";

void Listen(const rb::Ref<rb::UiButton>& button, const char* operation, std::function<void()> call) {
    if (auto* b = button.Get()) b->AddListener(operation, std::move(call));
}

// One vibration, and only while the player allows it.
void VibrateOnce() {
    if (rb::Prefs::Current().GetInt(keys::Vibration) == 1) rb::Device::Vibrate();
}
} // namespace

void SettingPopup::OnStart() {
    // The listeners are added before the first-run branch, which returns early, so the buttons
    // work on that run too.
    Listen(MusicButton, "SettingPopup.MusicBtn", [this] { MusicBtn(); });
    Listen(VolumeButton, "SettingPopup.VolumeBtn", [this] { VolumeBtn(); });
    Listen(VibrationButton, "SettingPopup.VibrationBtn", [this] { VibrationBtn(); });
    Listen(PrivacyPolicyButton, "SettingPopup.PolicyFun", [this] { PolicyFun(); });
    Listen(SettingOpenButton, "SettingPopup.settingPanelOpen", [this] { settingPanelOpen(); });
    Listen(SettingCloseButton, "SettingPopup.settingPanelClose", [this] { settingPanelClose(); });

    auto& prefs = rb::Prefs::Current();
    // Any stored value but 1 counts as a first run: all three switches are saved as on and the
    // sources set to match. The flag then keeps later starts from overwriting the player's
    // choices.
    if (prefs.GetInt(keys::IsFirstTime) != 1) {
        prefs.SetInt(keys::Music, 1);
        prefs.SetInt(keys::Volume, 1);
        prefs.SetInt(keys::Vibration, 1);
        SetEffectVolume(1);
        SetLoopVolume(1);
        SetMusicVolume(kMusicVolume);
        prefs.SetInt(keys::IsFirstTime, 1);
        return;  // the buttons keep the look the scene gives them
    }
    const bool effects = prefs.GetInt(keys::Music) == 1;
    SetEffectVolume(effects ? 1 : 0);
    SetLoopVolume(effects ? 1 : 0);
    ShowSprite(MusicButton, effects ? MusicOn : MusicOff);
    const bool music = prefs.GetInt(keys::Volume) == 1;
    SetMusicVolume(music ? kMusicVolume : 0);
    ShowSprite(VolumeButton, music ? VolumeOn : VolumeOff);
    if (VibrationButton.Get()) ShowSprite(VibrationButton, prefs.GetInt(keys::Vibration) == 1 ? VibrationOn : VibrationOff);
}

void SettingPopup::settingPanelOpen() {
    if (auto* popup = SettingPanelPopup.Get()) popup->SetActive(true);
    ButtonClick();
    // Only the source is muted; the saved switch stays as it is, for settingPanelClose to read.
    SetLoopVolume(0);
    GameManager::Instance().ForUI = true;
    if (auto* close = SettingCloseButton.Get()) close->Owner().SetActive(true);
}

void SettingPopup::settingPanelClose() {
    ButtonClick();
    // Read afresh, because MusicBtn may have changed the switch while the popup was open: switched
    // off there, the loop stays at 0 after closing.
    SetLoopVolume(rb::Prefs::Current().GetInt(keys::Music) == 1 ? 1 : 0);
    GameManager::Instance().ForUI = false;
    if (auto* popup = SettingPanelPopup.Get()) popup->SetActive(false);
    if (auto* close = SettingCloseButton.Get()) close->Owner().SetActive(false);
}

void SettingPopup::MusicBtn() {
    ButtonClick();
    auto& prefs = rb::Prefs::Current();
    // Any value other than 1 counts as off, so a press turns it on, and what is saved is 1 or 0.
    const bool on = prefs.GetInt(keys::Music) != 1;
    prefs.SetInt(keys::Music, on ? 1 : 0);
    SetEffectVolume(on ? 1 : 0);
    SetLoopVolume(on ? 1 : 0);
    ShowSprite(MusicButton, on ? MusicOn : MusicOff);
}

void SettingPopup::VolumeBtn() {
    ButtonClick();
    auto& prefs = rb::Prefs::Current();
    const bool on = prefs.GetInt(keys::Volume) != 1;
    prefs.SetInt(keys::Volume, on ? 1 : 0);
    // On means kMusicVolume here, not full volume as for the effect and loop sources; OnStart uses
    // the same level.
    SetMusicVolume(on ? kMusicVolume : 0);
    ShowSprite(VolumeButton, on ? VolumeOn : VolumeOff);
}

void SettingPopup::VibrationBtn() {
    ButtonClick();
    auto& prefs = rb::Prefs::Current();
    if (prefs.GetInt(keys::Vibration) == 1) {
        prefs.SetInt(keys::Vibration, 0);
        ShowSprite(VibrationButton, VibrationOff);
    } else {
        prefs.SetInt(keys::Vibration, 1);
        // Has to follow the save: VibrateOnce reads the switch and would stay still while it is 0.
        VibrateOnce();
        ShowSprite(VibrationButton, VibrationOn);
    }
}

void SettingPopup::PolicyFun() {
    ButtonClick();
    // Time scale and ForUI are reset before the page opens, so neither depends on the popup being
    // closed afterwards.
    rb::Time::SetScale(1);
    GameManager::Instance().ForUI = false;
    rb::Device::OpenUrl(LinkSettings::Get().privacyPolicy);
}

void SettingPopup::ButtonClick() {
    if (auto* sound = SoundManager::instance.Get()) sound->PlayEffect(sound->buttonClick);
}

void SettingPopup::SetEffectVolume(float volume) {
    if (auto* sound = SoundManager::instance.Get())
        if (auto* source = sound->effectSource.Get()) source->SetVolume(volume);
}

void SettingPopup::SetLoopVolume(float volume) {
    if (auto* sound = SoundManager::instance.Get())
        if (auto* source = sound->loopSource.Get()) source->SetVolume(volume);
}

void SettingPopup::SetMusicVolume(float volume) {
    // The music object survives scene changes: look it up each time.
    rb::World* world = Owner().GetWorld();
    rb::GameObject* music = world ? world->Find(kMusicObject) : nullptr;
    if (auto* source = music ? music->GetComponent<rb::AudioSource>() : nullptr) source->SetVolume(volume);
}

void SettingPopup::ShowSprite(const rb::Ref<rb::UiButton>& button, const rb::Sprite& sprite) {
    auto* b = button.Get();
    // An empty sprite leaves the present picture in place instead of blanking the button.
    if (!b || sprite.empty()) return;
    if (auto* image = b->Owner().GetComponent<rb::UiImage>()) image->sprite = sprite;
}

void SettingPopup::Bind(rb::ComponentTypeBuilder<SettingPopup>& type) {
    using SP = SettingPopup;
    // The strings are independent of the C++ names: renaming a member leaves its bound name
    // unchanged until the string is edited too.
    type.Field("SettingPanelPopup", &SP::SettingPanelPopup)
        .Field("SettingOpenButton", &SP::SettingOpenButton)
        .Field("SettingCloseButton", &SP::SettingCloseButton)
        .Field("PrivacyPolicyButton", &SP::PrivacyPolicyButton)
        .Field("MusicButton", &SP::MusicButton)
        .Field("MusicOn", &SP::MusicOn)
        .Field("MusicOff", &SP::MusicOff)
        .Field("VolumeButton", &SP::VolumeButton)
        .Field("VolumeOn", &SP::VolumeOn)
        .Field("VolumeOff", &SP::VolumeOff)
        .Field("VibrationButton", &SP::VibrationButton)
        .Field("VibrationOn", &SP::VibrationOn)
        .Field("VibrationOff", &SP::VibrationOff)
        .Method("settingPanelOpen", &SP::settingPanelOpen)
        .Method("settingPanelClose", &SP::settingPanelClose)
        .Method("MusicBtn", &SP::MusicBtn)
        .Method("VolumeBtn", &SP::VolumeBtn)
        .Method("VibrationBtn", &SP::VibrationBtn)
        .Method("PolicyFun", &SP::PolicyFun);
}
