/*
 * Copies members of parsed JSON objects into typed records, keeping the record's present value
 * wherever the data is absent or unusable. LoadFile parses a file and hands its object to a
 * caller's function, which can fill records through ReadRecord; that in turn calls Read for plain
 * values, ReadEnum for named ones and ReadMember for nested records. Problems with one member are
 * logged and reading goes on, while an exception during loading gives up the whole file for the
 * fallback.
 */
#include "core/settings_reader.h"

#include <fmt/format.h>

#include "core/album_data.h"
#include "core/board_letter_theme.h"
#include "core/fortune_wheel_reward.h"
#include "core/gradient_info.h"
#include "core/graphic_requirements.h"
#include "core/hint_data.h"
#include "core/platform_graphic_options.h"
#include "core/reward_stage_data.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"

namespace pw {

namespace {

// Text passes as well, so a quoted number such as "12" goes on to AsInt or AsFloat instead of
// being logged.
bool IsNumeric(const Json& value) {
    return value.IsNumber() || value.IsString();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Both the parse and the object test happen before any record is filled. The exception thrown for
// a non-object is caught in LoadFile, which logs it and returns the fallback.
Json SettingsReader::ParseObjectFile(const std::string& path) {
    Json json = Json::Parse(FileUtils::ReadAllText(path));
    if (!json.IsObject()) throw std::runtime_error(path + " does not hold a JSON object");
    return json;
}

void SettingsReader::WarnLoad(std::string_view what, const char* error) {
    CommonLogger::LogWarn(fmt::format("Could not load {}: {}", what, error));
}

void SettingsReader::Warn(std::string_view key, const std::string& error) {
    CommonLogger::LogWarn(fmt::format("Could not read setting {}: {}", key, error));
}

// The null test comes before the type test so that an absent member stays silent and only a
// present value of the wrong kind is logged.
void SettingsReader::Read(const Json& object, std::string_view key, int& field) {
    Json value = object[key];
    if (value.IsNull()) return;
    if (!IsNumeric(value)) {
        Warn(key, "not a number");
        return;
    }
    field = value.AsInt();
}

void SettingsReader::Read(const Json& object, std::string_view key, float& field) {
    Json value = object[key];
    if (value.IsNull()) return;
    if (!IsNumeric(value)) {
        Warn(key, "not a number");
        return;
    }
    field = value.AsFloat();
}

// Unlike the number and text overloads this one tests no type: whatever is present goes through
// AsBool, and nothing is logged here.
void SettingsReader::Read(const Json& object, std::string_view key, bool& field) {
    Json value = object[key];
    if (value.IsNull()) return;
    field = value.AsBool();
}

// Numbers are not turned into text: a member holding 5 instead of "5" is logged and the field
// keeps its value.
void SettingsReader::Read(const Json& object, std::string_view key, std::string& field) {
    Json value = object[key];
    if (value.IsNull()) return;
    if (!value.IsString()) {
        Warn(key, "not a text");
        return;
    }
    field = value.AsString();
}

void SettingsReader::Read(const Json& object, std::string_view key, Color& field) {
    Json value = object[key];
    if (value.IsNull()) return;
    if (auto color = ParseColor(value.AsString())) {
        field = *color;
        return;
    }
    Warn(key, fmt::format("\"{}\" is not #RRGGBB or #RRGGBBAA", value.AsString()));
}

// A present array replaces the old list as a whole, even when it is empty; elements are not merged
// with the defaults.
void SettingsReader::Read(const Json& object, std::string_view key, std::vector<float>& field) {
    ReadList(object, key, field, [](const Json& item, float& value) { value = item.AsFloat(); });
}

void SettingsReader::Read(const Json& object, std::string_view key, std::vector<Color>& field) {
    ReadList(object, key, field, [key](const Json& item, Color& value) {
        if (auto color = ParseColor(item.AsString())) {
            value = *color;
        } else {
            Warn(key, fmt::format("\"{}\" is not #RRGGBB or #RRGGBBAA", item.AsString()));
            // White fills the place of an unreadable colour so that the colours after it keep
            // their index in the list.
            value = Color::White();
        }
    });
}

// The length is tested first, so the character reads below stay inside the text, even for an empty
// one.
std::optional<Color> SettingsReader::ParseColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    // Alpha starts at 255, which makes the seven-character form fully opaque.
    int channels[4] = {0, 0, 0, 255};
    // Each step reads one pair of digits after the '#'. Seven characters give i = 0, 2, 4 and nine
    // add i = 6, so i / 2 runs over channels 0 to 2 or 0 to 3. "#FF8000" becomes 255, 128, 0 with
    // alpha 255.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = high * 16 + low;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

void SettingsReader::ReadRecord(const Json& json, HintData& record) {
    ReadEnum(json, "HintType", record.HintType, &ParseHintType);
    Read(json, "Price", record.Price);
    Read(json, "StartingAmount", record.StartingAmount);
    Read(json, "ShowFromLevel", record.ShowFromLevel);
    Read(json, "TutorialAtLevel", record.TutorialAtLevel);
    Read(json, "TutorialTipTerm", record.TutorialTipTerm);
}

void SettingsReader::ReadRecord(const Json& json, RewardStageData& record) {
    Read(json, "RequiredLevels", record.RequiredLevels);
    Read(json, "RewardAmount", record.RewardAmount);
}

// Either name for the type may stand alone, since an absent one changes nothing. When both hold
// readable values, "RewardType" is read last and wins.
void SettingsReader::ReadRecord(const Json& json, FortuneWheelReward& record) {
    ReadEnum(json, "Type", record.Type, &ParseRewardType);
    // The wheel's files may name the type after the reward record's field as well.
    ReadEnum(json, "RewardType", record.Type, &ParseRewardType);
    Read(json, "Amount", record.Amount);
    Read(json, "Probability", record.Probability);
}

void SettingsReader::ReadRecord(const Json& json, GraphicRequirements& record) {
    Read(json, "HasRAMRequirement", record.HasRAMRequirement);
    Read(json, "MinRAMMegabytes", record.MinRAMMegabytes);
    Read(json, "HasOSVersionRequirement", record.HasOSVersionRequirement);
    Read(json, "MinOSVersion", record.MinOSVersion);
    Read(json, "HasResolutionRequirement", record.HasResolutionRequirement);
    // Two shapes are accepted: an array in the order width, height, such as [1280, 720], or an
    // object with named members.
    Json resolution = json["MinResolution"];
    if (resolution.IsArray()) {
        record.MinResolution.Width = resolution[0].AsInt();
        record.MinResolution.Height = resolution[1].AsInt();
    } else if (resolution.IsObject()) {
        // Both naming pairs are tried on the same fields. Absent names leave them alone, so {"x":
        // 1280, "y": 720} works by itself, and x and y win over Width and Height if all are given.
        for (auto [width, height] : {std::pair{"Width", "Height"}, std::pair{"x", "y"}}) {
            Read(resolution, width, record.MinResolution.Width);
            Read(resolution, height, record.MinResolution.Height);
        }
    } else if (!resolution.IsNull()) {
        Warn("MinResolution", "not a [width, height] pair");
    }
}

void SettingsReader::ReadRecord(const Json& json, PlatformGraphicOptions& record) {
    ReadMember(json, "VFXRequirements", record.VFXRequirements);
    ReadMember(json, "AnimationRequirements", record.AnimationRequirements);
}

// The short and long names fill the same two colours. The long ones are read later and take
// precedence when both are present and readable.
void SettingsReader::ReadRecord(const Json& json, GradientInfo& record) {
    Read(json, "Start", record.StartColor);
    Read(json, "End", record.EndColor);
    Read(json, "StartColor", record.StartColor);
    Read(json, "EndColor", record.EndColor);
}

// Each gradient is read in place, so an object that gives only "Start" changes the start colour
// and keeps the end colour already in the record.
void SettingsReader::ReadRecord(const Json& json, BoardLetterTheme& record) {
    ReadMember(json, "SelectedGradient", record.SelectedGradient);
    ReadMember(json, "HintedGradient", record.HintedGradient);
    ReadMember(json, "CommonGradient", record.CommonGradient);
    ReadMember(json, "SolvedGradient", record.SolvedGradient);
    Read(json, "LetterTextColor", record.LetterTextColor);
    Read(json, "WrongColor", record.WrongColor);
}

// Nesting goes two levels deep here: the album's theme is itself a record holding gradients. A
// warning from inside carries only the innermost key, such as "Start", without the album's Id.
void SettingsReader::ReadRecord(const Json& json, AlbumData& record) {
    Read(json, "Id", record.Id);
    Read(json, "LevelCount", record.LevelCount);
    Read(json, "Price", record.Price);
    Read(json, "Released", record.Released);
    Read(json, "IsTutorialAlbum", record.IsTutorialAlbum);
    Read(json, "BackgroundSprite", record.BackgroundSprite);
    Read(json, "BackgroundSpriteColor", record.BackgroundSpriteColor);
    Read(json, "BigCoverSprite", record.BigCoverSprite);
    Read(json, "SmallCoverSprite", record.SmallCoverSprite);
    ReadMember(json, "Gradient", record.Gradient);
    ReadMember(json, "BoardLetterTheme", record.BoardLetterTheme);
    Read(json, "HasBadge", record.HasBadge);
    Read(json, "BadgeTerm", record.BadgeTerm);
    // Text is looked up by name, but a number is cast directly without checking that it is a
    // listed effect: 2 gives Fog.
    ReadEnum(json, "BackgroundVfx", record.BackgroundVfx, &ParseVFXNames);
    Read(json, "BackgroundVFXColors", record.BackgroundVFXColors);
}

}  // namespace pw
