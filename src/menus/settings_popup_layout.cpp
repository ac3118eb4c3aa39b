/*
 * Builds the settings dialog from top to bottom and connects it to a SettingsPopup. The upper rows
 * stand at fixed offsets, while everything below the language grid is placed from the grid's
 * height, which depends on how many languages are available. The card therefore starts with no
 * height and gets its real one after the version line is placed. The popup component is added
 * after the controls are built, then receives references to them, the look of each switch state
 * and the click handlers.
 */
#include <exception>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/localization_controller.h"
#include "frame/palette.h"
#include "menus/message_popup_frame.h"
#include "menus/settings_popup.h"
#include "platform/services/culture.h"
#include "platform/services/localization.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/slider.h"

namespace pw {

using namespace dialog_style;

namespace {

constexpr float CardWidth = 920.0f;
constexpr float RowLeft = 70.0f;
constexpr float RowRight = 70.0f;
constexpr float SwitchSize = 128.0f;
constexpr Color SwitchBacking = Palette::Mist;
constexpr Color Accent = Palette::Indigo;
constexpr Color OffTint{1.0f, 1.0f, 1.0f, 0.45f};

// Rows from the card's top edge; the language grid grows with the languages.
constexpr float SoundTop = 230.0f;
// Volume rows are 150 high, so the sound row ends at 380 and leaves a gap of 30.
constexpr float MusicTop = 410.0f;
constexpr float NotificationsTop = 610.0f;
// Switch rows are 132 high, so the notifications row ends at 742, leaving 24 here, and this row
// ends at 898, leaving 32 above the language label.
constexpr float VibrationTop = 766.0f;
constexpr float LanguageTop = 930.0f;
constexpr float LanguageLabelHeight = 60.0f;
constexpr float LanguageGridGap = 10.0f;
constexpr int LanguageColumns = 4;
// Four cells and three gaps take 4 * 180 + 3 * 16 = 768, which fits the 920 - 140 = 780 between
// the row margins. Wider cells or another column would overflow.
constexpr Vector2 LanguageCell{180.0f, 84.0f};
constexpr float LanguageSpacing = 16.0f;
constexpr float PrivacyGap = 40.0f;  // below the language grid
constexpr float PrivacyHeight = 96.0f;
constexpr float VersionGap = 34.0f;  // below the privacy button
constexpr float VersionHeight = 60.0f;
constexpr float BottomMargin = 60.0f;

// The name of a language in itself; its code when the platform has none.
std::string NativeName(const std::string& code) {
    // A code the culture lookup throws on costs only the pretty name; the dialog is still built,
    // with the code as the label.
    try {
        return Culture::NativeNameOf(code);
    } catch (const std::exception&) {
        return code;
    }
}

// What the language grid hands back: its height, for placing what follows, and each button paired
// with the entry the popup will keep. The pairs are needed because the popup does not exist yet
// when the grid is built, so the clicks are connected afterwards.
struct LanguageGrid {
    float Height = 0.0f;
    std::vector<std::pair<UIButton*, SettingsPopup::LanguageButton>> Buttons;
};

// The label and the grid of languages.
LanguageGrid BuildLanguages(RectTransform& card) {
    LanguageGrid built;
    RectTransform& label =
        TopBand("LanguageLabel", card, LanguageTop, LanguageLabelHeight, RowLeft, RowRight);
    Term(label, "settings/language", 40, Palette::Ink, TextAnchor::MiddleLeft);

    std::vector<std::string> codes = LocalizationController::ActivePackage().AvailableLanguages();
    // Division rounded up: 8 languages give (8 + 3) / 4 = 2 rows, and 9 give 3.
    int rows = (static_cast<int>(codes.size()) + LanguageColumns - 1) / LanguageColumns;
    // Three rows take 3 * 84 + 2 * 16 = 284. The maximum keeps an empty list at height 0 instead
    // of counting a gap of -16.
    float height = rows * LanguageCell.y + std::max(0, rows - 1) * LanguageSpacing;
    built.Height = height;
    float top = LanguageTop + LanguageLabelHeight + LanguageGridGap;
    RectTransform& gridRect = TopBand("Languages", card, top, height, RowLeft, RowRight);
    auto& grid = gridRect.Owner().AddComponent<GridLayoutGroup>();
    grid.CellSize = LanguageCell;
    grid.Spacing = {LanguageSpacing, LanguageSpacing};
    grid.Constraint = GridLayoutGroup::ConstraintType::FixedColumnCount;
    grid.ConstraintCount = LanguageColumns;
    grid.ChildAlignment = TextAnchor::UpperCenter;
    for (const std::string& code : codes) {
        RectTransform& chip = RectTransform::Create(code, gridRect);
        chip.SetSizeDelta(LanguageCell);
        // A corner radius of half the height, 42, rounds the ends of the chip fully.
        UIImage& face = Panel(chip, SwitchBacking, static_cast<int>(LanguageCell.y / 2.0f), true);
        RectTransform& nameRect = Stretched("Label", chip, 12.0f, 8.0f, 12.0f, 8.0f);
        Text& name = StyledLabel(nameRect, 36, Palette::Ink, TextAnchor::MiddleCenter);
        name.Wrap = false;
        name.SetText(NativeName(code));
        auto& button = chip.Owner().AddComponent<UIButton>();
        button.SetTargetGraphic(&face);
        button.SpamClickingProtection = true;
        built.Buttons.push_back({&button, {code, &face, &name}});
    }
    return built;
}

SettingsPopup::SwitchPicture On(const std::string& icon) {
    return {Icon(icon), Color::White(), false};
}

// The off state reuses the on icon, greyed and faded, so no second picture is needed.
SettingsPopup::SwitchPicture Off(const std::string& icon) {
    return {Icon(icon), OffTint, true};
}

// Expects a child named "Icon" that carries a UIImage. Neither step is checked, so the button's
// inner structure and this lookup must change together.
UIImage& SwitchIcon(UIButton& button) {
    return *button.Owner().Find("Icon")->GetComponent<UIImage>();
}

Slider& VolumeSlider(RectTransform& row) {
    RectTransform& track = RectTransform::Create("Slider", row);
    track.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    track.SetPivot({0.5f, 0.0f});
    // The track starts 176 from the row's left edge, in line with the label above it, and runs
    // from 22 to 62 above the bottom. That makes it 40 high, and the panel radius of 20 rounds its
    // ends.
    track.SetOffsetMin({SwitchSize + 48.0f, 22.0f});
    track.SetOffsetMax({-20.0f, 62.0f});
    Panel(track, SwitchBacking, 20, true);
    auto& slider = track.Owner().AddComponent<Slider>();
    RectTransform& fill = Stretched("Fill", track);
    UIImage& fillImage = Panel(fill, Color::White(), 20);
    Gradient(fillImage.Owner(), GradientInfo{Palette::Indigo, Palette::Violet},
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

// Only the square switch on the left is a button here; the label and slider share the space to its
// right. The row's picture is not returned, and the caller finds it through SwitchIcon.
VolumeRow BuildVolumeRow(RectTransform& card, const std::string& name, float top,
                         const std::string& term, const std::string& icon) {
    RectTransform& row = TopBand(name, card, top, 150.0f, RowLeft, RowRight);
    UIButton& button = IconButton("Switch", row, {0.0f, 0.5f}, {SwitchSize / 2.0f, 0.0f},
                                  SwitchSize, icon, SwitchBacking);
    button.SpamClickingProtection = false;
    RectTransform& label = TopBand("Label", row, 6.0f, 64.0f, SwitchSize + 48.0f, 0.0f);
    Term(label, term, 46, Palette::Ink, TextAnchor::MiddleLeft);
    return {&button, &VolumeSlider(row)};
}

struct SwitchRow {
    UIButton* Button = nullptr;
    UIImage* Picture = nullptr;
    LocalizedText* Label = nullptr;
};

// The whole row is the button, with its backing as the target graphic. The picture and label are
// returned because the popup changes both when the setting flips; the term and icon given here are
// just the starting look.
SwitchRow BuildSwitchRow(RectTransform& card, const std::string& name, float top,
                         const std::string& term, const std::string& icon) {
    RectTransform& row = TopBand(name, card, top, 132.0f, RowLeft, RowRight);
    UIImage& face = Panel(row, SwitchBacking, 40, true);
    RectTransform& iconRect =
        Placed("Icon", row, {0.0f, 0.5f}, {80.0f, 0.0f}, {88.0f, 88.0f}, CentrePivot);
    UIImage& picture = menu_style::Picture(iconRect, Icon(icon));
    RectTransform& labelRect = Stretched("Label", row, 160.0f, 16.0f, 40.0f, 16.0f);
    LocalizedText& label = Term(labelRect, term, 44, Palette::Ink, TextAnchor::MiddleLeft);
    auto& button = row.Owner().AddComponent<UIButton>();
    button.SetTargetGraphic(&face);
    return {&button, &picture, &label};
}

}  // namespace

SettingsPopup& BuildSettingsPopup(GameObject& popupsRoot) {
    // Sized once the language grid is known.
    DialogFrame frame = BuildDialogFrame(popupsRoot, "SettingsPopup", {CardWidth, 0.0f});
    RectTransform& card = *frame.Container;
    HeaderBadge(card, "gear", GradientInfo{Palette::Indigo, Palette::Violet});
    DialogTitle(card, "settings/title");
    UIButton& close = CloseCross(card);

    VolumeRow sound = BuildVolumeRow(card, "Sound", SoundTop, "settings/sound", "sound");
    VolumeRow music = BuildVolumeRow(card, "Music", MusicTop, "settings/music", "music");
    SwitchRow notifications = BuildSwitchRow(card, "Notifications", NotificationsTop,
                                             "settings/notifications-on", "bell");
    // Last of the switches: without haptics it is hidden and leaves no hole between rows.
    SwitchRow vibration =
        BuildSwitchRow(card, "Vibration", VibrationTop, "settings/vibration-on", "vibration");

    LanguageGrid languages = BuildLanguages(card);
    // With 9 languages the grid is 284 high and this comes to 930 + 60 + 10 + 284 + 40 = 1324. The
    // first three terms repeat the grid's own top from BuildLanguages, so the two sums must stay
    // the same.
    float privacyTop =
        LanguageTop + LanguageLabelHeight + LanguageGridGap + languages.Height + PrivacyGap;
    RectTransform& privacyRect =
        TopBand("PrivacyPolicy", card, privacyTop, PrivacyHeight, 190.0f, 190.0f);
    UIImage& privacyFace = Panel(privacyRect, SwitchBacking, 48, true);
    RectTransform& privacyLabel = Stretched("Label", privacyRect, 30.0f, 8.0f, 30.0f, 8.0f);
    Term(privacyLabel, "settings/privacypolicy", 40, Accent, TextAnchor::MiddleCenter);
    auto& privacy = privacyRect.Owner().AddComponent<UIButton>();
    privacy.SetTargetGraphic(&privacyFace);
    privacy.SpamClickingProtection = true;

    // Carrying on with 9 languages: 1324 + 96 + 34 = 1454.
    float versionTop = privacyTop + PrivacyHeight + VersionGap;
    RectTransform& versionRect =
        TopBand("Version", card, versionTop, VersionHeight, 100.0f, 100.0f);
    LocalizedText& version = Term(versionRect, "settings/version", 32, Palette::SoftInk,
                                  TextAnchor::MiddleCenter, false);
    version.SetParameter("VALUE", SettingsPopup::BuildVersion());
    // The last row's bottom plus the margin closes the card, 1454 + 60 + 60 = 1574 for 9
    // languages. A row added below the version has to be counted here.
    card.SetSizeDelta({CardWidth, versionTop + VersionHeight + BottomMargin});

    auto& popup = frame.Root->Owner().AddComponent<SettingsPopup>();
    for (auto& [button, language] : languages.Buttons) {
        // The code is copied into the handler because the list of languages is local and gone once
        // this function returns. The popup is captured by reference, so it has to exist before
        // this loop.
        button->OnClick += [&popup, code = language.Code] { popup.OnLanguage(code); };
        popup.LanguageButtons.push_back(language);
    }
    // These four colours are what UpdateLanguages paints on each refresh; the ones given while
    // building the chips match the look of a language that is not current.
    popup.CurrentLanguageFace = Accent;
    popup.CurrentLanguageInk = Color::White();
    popup.OtherLanguageFace = SwitchBacking;
    popup.OtherLanguageInk = Palette::Ink;
    AttachFrame(popup, frame);
    popup.CanBeHiddenByBackButton = true;
    popup.SoundOnPicture = On("sound");
    // Sound has a separate picture for off, so it is faded but not greyed, unlike the other three
    // switches.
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
    // The button sits on the row object itself, so deactivating it hides the backing, icon and
    // label together.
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
