#pragma once

#include <string>
#include <vector>

#include "frame/popup.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace pw {

class LocalizedText;
class Slider;
class Text;
class UIImage;

// The player's switches and volumes, the game's language, the version and the
// privacy page. Sound and music each have a switch and a slider that follow
// one another; the vibration switch is hidden on devices without haptics.
class SettingsPopup : public Popup {
public:
    // How a switch looks in one state: its picture, tint and whether it is grey.
    struct SwitchPicture {
        std::string Sprite;
        Color Tint = Color::White();
        bool Grayscale = false;
    };

    SwitchPicture SoundOnPicture;
    SwitchPicture SoundOffPicture;
    SwitchPicture MusicOnPicture;
    SwitchPicture MusicOffPicture;
    SwitchPicture VibrationOnPicture;
    SwitchPicture VibrationOffPicture;
    SwitchPicture NotificationsOnPicture;
    SwitchPicture NotificationsOffPicture;

    WeakRef<UIImage> SoundImage;
    WeakRef<UIImage> MusicImage;
    WeakRef<UIImage> VibrationImage;
    WeakRef<UIImage> NotificationsImage;
    WeakRef<LocalizedText> VibrationLabel;
    WeakRef<LocalizedText> NotificationsLabel;
    WeakRef<Slider> SoundSlider;
    WeakRef<Slider> MusicSlider;
    WeakRef<GameObject> VibrationButton;
    WeakRef<LocalizedText> VersionText;  // parameter VALUE
    std::string ApplicationVersion;

    // One button per shipped language, named in that language; the current
    // one stands out.
    struct LanguageButton {
        std::string Code;
        WeakRef<UIImage> Face;
        WeakRef<Text> Label;
    };
    std::vector<LanguageButton> LanguageButtons;
    Color CurrentLanguageFace;
    Color CurrentLanguageInk;
    Color OtherLanguageFace;
    Color OtherLanguageInk;

    PopupNames Id() const override { return PopupNames::Settings; }
    void OnShowing(const std::optional<PopupData>& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void OnClose();
    void OnSoundSwitch();
    void OnMusicSwitch();
    void OnNotificationsSwitch();
    void OnVibrationSwitch();
    void OnPrivacyPolicy();
    // Another language relaunches the game in it; the current one does nothing.
    void OnLanguage(const std::string& code);
    void OnSoundVolumeChanged(float value);
    void OnMusicVolumeChanged(float value);

    void UpdateRender();

    // The version the game was built as.
    static std::string BuildVersion();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateSoundPicture();
    void UpdateMusicPicture();
    void UpdateSliders();
    void UpdateVibration();
    void UpdateNotifications();
    void UpdateLanguages();

    EventToken _soundSlider;
    EventToken _musicSlider;
    bool _subscribed = false;
};

SettingsPopup& BuildSettingsPopup(GameObject& popupsRoot);

}  // namespace pw
