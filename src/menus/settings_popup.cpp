/*
 * Keeps the settings dialog in step with the media controller and the active language. Each
 * showing refreshes every control; after that a switch toggles its setting and redraws its own
 * part, and a slider writes its volume and redraws the matching switch. Switches and sliders
 * affect each other, because moving a slider from code also raises its handler. The handlers
 * therefore have to tell a slider resting at zero because the switch is off from a volume the
 * player chose.
 */
#include "menus/settings_popup.h"

#include "core/game_settings.h"
#include "core/language_setting.h"
#include "core/localization_controller.h"
#include "features/feature_context.h"
#include "features/media_controller.h"
#include "platform/services/browser.h"
#include "platform/services/localization.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"

#ifndef PW_VERSION
// Used when the build does not define a version of its own.
#define PW_VERSION "0.0.0"
#endif

namespace pw {

namespace {

MediaController* Media() {
    return MediaController::TryInstance();
}

void PlayTap() {
    if (MediaController* media = Media()) media->PlaySound(Sfx::CommonTap);
}

// An empty sprite name keeps the picture already on the image, so a state may differ by tint and
// greyscale alone.
void Apply(const WeakRef<UIImage>& image, const SettingsPopup::SwitchPicture& picture) {
    UIImage* target = image.Get();
    if (target == nullptr) return;
    if (!picture.Sprite.empty()) target->SetSprite(picture.Sprite);
    target->SetColor(picture.Tint);
    target->Grayscale = picture.Grayscale;
}

}  // namespace

std::string SettingsPopup::BuildVersion() {
    return PW_VERSION;
}

void SettingsPopup::Awake() {
    if (Slider* sound = SoundSlider.Get()) {
        _soundSlider = sound->OnValueChanged +=
            [this](float value) { OnSoundVolumeChanged(value); };
    }
    if (Slider* music = MusicSlider.Get()) {
        _musicSlider = music->OnValueChanged +=
            [this](float value) { OnMusicVolumeChanged(value); };
    }
    // OnDestroy does nothing unless this is set, so tokens are used only after Awake has run.
    _subscribed = true;
    if (LocalizedText* version = VersionText.Get()) {
        // ApplicationVersion, when filled in, takes the place of the version compiled into the
        // game.
        version->SetParameter("VALUE",
                              ApplicationVersion.empty() ? BuildVersion() : ApplicationVersion);
    }
}

void SettingsPopup::OnDestroy() {
    if (!_subscribed) return;
    if (Slider* sound = SoundSlider.Get()) sound->OnValueChanged -= _soundSlider;
    if (Slider* music = MusicSlider.Get()) music->OnValueChanged -= _musicSlider;
    _subscribed = false;
}

void SettingsPopup::OnShowing(const std::optional<PopupData>& inData) {
    (void)inData;
    UpdateRender();
}

void SettingsPopup::UpdateRender() {
    UpdateSoundPicture();
    UpdateMusicPicture();
    UpdateSliders();
    UpdateVibration();
    UpdateNotifications();
    UpdateLanguages();
}

void SettingsPopup::UpdateSoundPicture() {
    MediaController* media = Media();
    // The condition groups as "no controller or sound on", so without a media controller the
    // switch is drawn as on. Music and notifications follow the same rule.
    Apply(SoundImage, media == nullptr || media->IsSoundOn() ? SoundOnPicture : SoundOffPicture);
}

void SettingsPopup::UpdateMusicPicture() {
    MediaController* media = Media();
    Apply(MusicImage, media == nullptr || media->IsMusicOn() ? MusicOnPicture : MusicOffPicture);
}

void SettingsPopup::UpdateSliders() {
    MediaController* media = Media();
    if (media == nullptr) return;
    // Setting a slider raises its handler, which leaves the media as they are.
    if (Slider* sound = SoundSlider.Get()) {
        // A switched-off sound shows as zero on the slider while the controller's volume is left
        // alone, ready to come back when the switch goes on.
        sound->SetValue(media->IsSoundOn() ? media->GetSoundVolume() : 0.0f);
    }
    if (Slider* music = MusicSlider.Get()) {
        music->SetValue(media->IsMusicOn() ? media->GetMusicVolume() : 0.0f);
    }
}

void SettingsPopup::UpdateVibration() {
    MediaController* media = Media();
    GameObject* button = VibrationButton.Get();
    bool supported = media != nullptr && media->AreVibrationSupported();
    // The button's visibility is settled before the early return, so a missing controller hides it
    // just as missing support does.
    if (button != nullptr) button->SetActive(supported);
    if (!supported) return;
    bool on = media->IsVibrationOn();
    Apply(VibrationImage, on ? VibrationOnPicture : VibrationOffPicture);
    if (LocalizedText* label = VibrationLabel.Get()) {
        label->SetTerm(on ? "settings/vibration-on" : "settings/vibration-off");
    }
}

void SettingsPopup::UpdateNotifications() {
    MediaController* media = Media();
    bool on = media == nullptr || media->AreNotificationsOn();
    Apply(NotificationsImage, on ? NotificationsOnPicture : NotificationsOffPicture);
    if (LocalizedText* label = NotificationsLabel.Get()) {
        label->SetTerm(on ? "settings/notifications-on" : "settings/notifications-off");
    }
}

void SettingsPopup::OnLanguage(const std::string& code) {
    PlayTap();
    // When the choice is not taken up the popup stays open.
    if (!LanguageSetting::Choose(LocalizationController::ActivePackage(), code)) return;
    Hide();
}

void SettingsPopup::UpdateLanguages() {
    const std::string& current = LocalizationController::ActivePackage().CurrentLanguageCode();
    for (const LanguageButton& button : LanguageButtons) {
        bool chosen = button.Code == current;
        if (UIImage* face = button.Face.Get()) {
            face->SetColor(chosen ? CurrentLanguageFace : OtherLanguageFace);
        }
        if (Text* label = button.Label.Get()) {
            label->SetColor(chosen ? CurrentLanguageInk : OtherLanguageInk);
        }
    }
}

void SettingsPopup::OnClose() {
    PlayTap();
    Hide();
}

void SettingsPopup::OnSoundSwitch() {
    // The tap goes first: switching off it is still heard, switching on it is not.
    PlayTap();
    if (MediaController* media = Media()) media->ToggleSound();
    UpdateSoundPicture();
    // The slider drops to zero or returns to the stored volume along with the switch.
    UpdateSliders();
}

void SettingsPopup::OnMusicSwitch() {
    if (MediaController* media = Media()) media->ToggleMusic();
    UpdateMusicPicture();
    UpdateSliders();
}

void SettingsPopup::OnNotificationsSwitch() {
    if (MediaController* media = Media()) media->ToggleNotifications();
    UpdateNotifications();
}

void SettingsPopup::OnVibrationSwitch() {
    if (MediaController* media = Media()) media->ToggleVibration();
    UpdateVibration();
}

void SettingsPopup::OnPrivacyPolicy() {
    std::string url = FeatureContext::Settings().PrivacyPolicyUrl;
    // No address set opens nothing; the browser service itself refuses (and logs)
    // anything but a well-formed http(s) address.
    if (!url.empty()) Browser::OpenUrl(url);
}

void SettingsPopup::OnSoundVolumeChanged(float value) {
    MediaController* media = Media();
    if (media == nullptr) return;
    // A zero that arrives while sound is off is the one UpdateSliders put there, and storing it
    // would lose the player's volume. With a volume of 0.7, switching off moves the slider to 0,
    // this handler skips it, and 0.7 is still there for switching on. Dragging to zero while sound
    // is on does get stored, as does a non-zero value while it is off.
    if (!(value == 0.0f && !media->IsSoundOn())) media->SetSoundVolume(value);
    // Only the picture is refreshed here: setting the slider from its own handler would raise that
    // handler again.
    UpdateSoundPicture();
}

void SettingsPopup::OnMusicVolumeChanged(float value) {
    MediaController* media = Media();
    if (media == nullptr) return;
    // The same rule as for sound: the zero shown while music is off is not a volume to store.
    if (!(value == 0.0f && !media->IsMusicOn())) media->SetMusicVolume(value);
    UpdateMusicPicture();
}

}  // namespace pw
