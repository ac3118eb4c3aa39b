#include "menus/message_popup_frame.h"
#include "menus/settings_popup.h"
#include "platform/ui/slider.h"

namespace pw {

using namespace dialog_style;

namespace {

constexpr Vector2 CardSize{920.0f, 1180.0f};
constexpr float RowLeft = 70.0f;
constexpr float RowRight = 70.0f;
constexpr float SwitchSize = 128.0f;
constexpr Color SwitchBacking = Color::FromBytes(236, 239, 250);
constexpr Color Accent = Color::FromBytes(92, 107, 236);
constexpr Color OffTint{1.0f, 1.0f, 1.0f, 0.45f};

SettingsPopup::SwitchPicture On(const std::string& icon) {
    return {Icon(icon), Color::White(), false};
}

SettingsPopup::SwitchPicture Off(const std::string& icon) {
    return {Icon(icon), OffTint, true};
}

UIImage& SwitchIcon(UIButton& button) {
    return *button.Owner().Find("Icon")->GetComponent<UIImage>();
}

Slider& VolumeSlider(RectTransform& row) {
    RectTransform& track = RectTransform::Create("Slider", row);
    track.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    track.SetPivot({0.5f, 0.0f});
    track.SetOffsetMin({SwitchSize + 48.0f, 22.0f});
    track.SetOffsetMax({-20.0f, 62.0f});
    Panel(track, SwitchBacking, 20, true);
    auto& slider = track.Owner().AddComponent<Slider>();
    RectTransform& fill = Stretched("Fill", track);
    UIImage& fillImage = Panel(fill, Color::White(), 20);
    Gradient(fillImage.Owner(), GradientInfo{MenuTop, MenuBottom},
             GradientEffect::Direction::Horizontal);
    RectTransform& handle = RectTransform::Create("Handle", track);
    handle.SetSizeDelta({72.0f, 32.0f});
    Shadow(handle, "Shadow", 36, 10, 4.0f);
    RectTransform& knobRect = Stretched("Knob", handle);
    UIImage& knob = Panel(knobRect, Color::White(), 36, true);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(&knob);
    return slider;
}

struct VolumeRow {
    UIButton* Switch = nullptr;
    Slider* Volume = nullptr;
};

VolumeRow BuildVolumeRow(RectTransform& card, const std::string& name, float top,
                         const std::string& term, const std::string& icon) {
    RectTransform& row = TopBand(name, card, top, 150.0f, RowLeft, RowRight);
    UIButton& button = IconButton("Switch", row, {0.0f, 0.5f}, {SwitchSize / 2.0f, 0.0f},
                                  SwitchSize, icon, SwitchBacking);
    button.SpamClickingProtection = false;
    RectTransform& label = TopBand("Label", row, 6.0f, 64.0f, SwitchSize + 48.0f, 0.0f);
    Term(label, term, 46, Ink, TextAnchor::MiddleLeft);
    return {&button, &VolumeSlider(row)};
}

struct SwitchRow {
    UIButton* Button = nullptr;
    UIImage* Picture = nullptr;
    LocalizedText* Label = nullptr;
};

SwitchRow BuildSwitchRow(RectTransform& card, const std::string& name, float top,
                         const std::string& term, const std::string& icon) {
    RectTransform& row = TopBand(name, card, top, 132.0f, RowLeft, RowRight);
    UIImage& face = Panel(row, SwitchBacking, 40, true);
    RectTransform& iconRect = Placed("Icon", row, {0.0f, 0.5f}, {80.0f, 0.0f}, {88.0f, 88.0f});
    UIImage& picture = menu_style::Picture(iconRect, Icon(icon));
    RectTransform& labelRect = Stretched("Label", row, 160.0f, 16.0f, 40.0f, 16.0f);
    LocalizedText& label = Term(labelRect, term, 44, Ink, TextAnchor::MiddleLeft);
    auto& button = row.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    return {&button, &picture, &label};
}

}  // namespace

SettingsPopup& BuildSettingsPopup(GameObject& popupsRoot) {
    DialogFrame frame = BuildDialogFrame(popupsRoot, "SettingsPopup", CardSize);
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "gear", GradientInfo{MenuTop, MenuBottom});
    DialogTitle(card, "settings/title");
    UIButton& close = CloseCross(card);

    VolumeRow sound = BuildVolumeRow(card, "Sound", 230.0f, "settings/sound", "sound");
    VolumeRow music = BuildVolumeRow(card, "Music", 410.0f, "settings/music", "music");
    SwitchRow notifications =
        BuildSwitchRow(card, "Notifications", 610.0f, "settings/notifications-on", "bell");
    // Last of the switches: without haptics it is hidden and leaves no hole between rows.
    SwitchRow vibration =
        BuildSwitchRow(card, "Vibration", 766.0f, "settings/vibration-on", "vibration");

    RectTransform& privacyRect = TopBand("PrivacyPolicy", card, 930.0f, 96.0f, 190.0f, 190.0f);
    UIImage& privacyFace = Panel(privacyRect, SwitchBacking, 48, true);
    RectTransform& privacyLabel = Stretched("Label", privacyRect, 30.0f, 8.0f, 30.0f, 8.0f);
    Term(privacyLabel, "settings/privacypolicy", 40, Accent, TextAnchor::MiddleCenter);
    auto& privacy = privacyRect.Owner().AddComponent<UIButton>();
    privacy.SetTargetGraphic(&privacyFace);
    privacy.SpamClickingProtection = true;

    RectTransform& versionRect = TopBand("Version", card, 1060.0f, 60.0f, 100.0f, 100.0f);
    LocalizedText& version =
        Term(versionRect, "settings/version", 32, SoftInk, TextAnchor::MiddleCenter, false);
    version.SetParameter("VALUE", SettingsPopup::BuildVersion());

    auto& popup = frame.Root->Owner().AddComponent<SettingsPopup>();
    AttachFrame(popup, frame);
    popup.CanBeHiddenByBackButton = true;
    popup.SoundOnPicture = On("sound");
    popup.SoundOffPicture = {Icon("sound-off"), OffTint, false};
    popup.MusicOnPicture = On("music");
    popup.MusicOffPicture = Off("music");
    popup.VibrationOnPicture = On("vibration");
    popup.VibrationOffPicture = Off("vibration");
    popup.NotificationsOnPicture = On("bell");
    popup.NotificationsOffPicture = Off("bell");
    popup.SoundImage = &SwitchIcon(*sound.Switch);
    popup.MusicImage = &SwitchIcon(*music.Switch);
    popup.SoundSlider = sound.Volume;
    popup.MusicSlider = music.Volume;
    popup.VibrationImage = vibration.Picture;
    popup.VibrationLabel = vibration.Label;
    popup.VibrationButton = &vibration.Button->Owner();
    popup.NotificationsImage = notifications.Picture;
    popup.NotificationsLabel = notifications.Label;
    popup.VersionText = &version;

    close.OnClick += [&popup] { popup.OnClose(); };
    sound.Switch->OnClick += [&popup] { popup.OnSoundSwitch(); };
    music.Switch->OnClick += [&popup] { popup.OnMusicSwitch(); };
    vibration.Button->OnClick += [&popup] { popup.OnVibrationSwitch(); };
    notifications.Button->OnClick += [&popup] { popup.OnNotificationsSwitch(); };
    privacy.OnClick += [&popup] { popup.OnPrivacyPolicy(); };
    return popup;
}

}  // namespace pw
