#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/services/json.h"

namespace pw {

struct AlbumData;
struct BoardLetterTheme;
struct FortuneWheelReward;
struct GradientInfo;
struct GraphicRequirements;
struct HintData;
struct PlatformGraphicOptions;
struct RewardStageData;

// Reads the members of the designer-authored data files into their records. A member
// that is absent (or null) leaves the field at its default; one that cannot be read is
// logged as "Could not read setting <name>: ..." and leaves the default too, so one bad
// value never costs the rest of the file.
class SettingsReader {
public:
    static void Read(const Json& object, std::string_view key, int& field);
    static void Read(const Json& object, std::string_view key, float& field);
    static void Read(const Json& object, std::string_view key, bool& field);
    static void Read(const Json& object, std::string_view key, std::string& field);
    static void Read(const Json& object, std::string_view key, Color& field);
    static void Read(const Json& object, std::string_view key, std::vector<float>& field);
    static void Read(const Json& object, std::string_view key, std::vector<Color>& field);

    template <class Enum>
    static void ReadEnum(const Json& object, std::string_view key, Enum& field,
                         std::optional<Enum> (*parse)(std::string_view)) {
        Json value = object[key];
        if (value.IsNull()) return;
        if (value.IsNumber()) {
            field = static_cast<Enum>(value.AsInt());
            return;
        }
        if (auto parsed = parse(value.AsString())) {
            field = *parsed;
            return;
        }
        Warn(key, "unknown value \"" + value.AsString() + "\"");
    }

    // Each element of an array member read by `readItem`; a member that is not an array
    // is logged and leaves the list as it was.
    template <class Record, class ReadItem>
    static void ReadList(const Json& object, std::string_view key, std::vector<Record>& field,
                         ReadItem readItem) {
        Json value = object[key];
        if (value.IsNull()) return;
        if (!value.IsArray()) {
            Warn(key, "not a list");
            return;
        }
        std::vector<Record> items;
        for (const Json& item : value.Items()) {
            Record record;
            readItem(item, record);
            items.push_back(std::move(record));
        }
        field = std::move(items);
    }

    static void ReadRecord(const Json& json, HintData& record);
    static void ReadRecord(const Json& json, RewardStageData& record);
    static void ReadRecord(const Json& json, FortuneWheelReward& record);
    static void ReadRecord(const Json& json, GraphicRequirements& record);
    static void ReadRecord(const Json& json, PlatformGraphicOptions& record);
    static void ReadRecord(const Json& json, GradientInfo& record);
    static void ReadRecord(const Json& json, BoardLetterTheme& record);
    static void ReadRecord(const Json& json, AlbumData& record);

    // A nested record member; absent leaves the defaults, a non-object is logged.
    template <class Record>
    static void ReadMember(const Json& object, std::string_view key, Record& field) {
        Json value = object[key];
        if (value.IsNull()) return;
        if (!value.IsObject()) {
            Warn(key, "not an object");
            return;
        }
        ReadRecord(value, field);
    }

    // The records of the data file at `path` as `fromJson` reads them from its
    // object; a file that cannot be read, parsed or read from is logged as
    // "Could not load <what>: <error>" and gives `fallback`.
    template <class Result, class FromJson>
    static Result LoadFile(const std::string& path, std::string_view what, FromJson fromJson,
                           Result fallback = Result{}) {
        try {
            return fromJson(ParseObjectFile(path));
        } catch (const std::exception& e) {
            WarnLoad(what, e.what());
            return fallback;
        }
    }

    // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Color> ParseColor(std::string_view text);

private:
    static void Warn(std::string_view key, const std::string& error);
    // Throws std::exception when the file cannot be read or holds no JSON object.
    static Json ParseObjectFile(const std::string& path);
    static void WarnLoad(std::string_view what, const char* error);
};

}  // namespace pw
