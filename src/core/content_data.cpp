/*
 * Builds a ContentData from JSON: LoadDefault chooses the path, Load passes FromJson to the
 * settings reader as its parser, and FromJson fills a default-built object key by key.
 */
#include "core/content_data.h"

#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "core/settings_reader.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

ContentData ContentData::Load(const std::string& path) {
    return SettingsReader::LoadFile<ContentData>(path, "content data", &FromJson);
}

ContentData ContentData::LoadDefault() {
    // SettingsFilePath is relative, so it is joined to the assets folder here; Load uses its path
    // as given.
    return Load(Paths::Combine(Paths::AssetsPath(), SettingsFilePath));
}

ContentData ContentData::FromJson(const Json& json) {
    using R = SettingsReader;
    ContentData content;
    // Keys are string literals, so renaming a member leaves the JSON format unchanged.
    R::Read(json, "DailyPuzzleBackgroundSprite", content.DailyPuzzleBackgroundSprite);
    R::Read(json, "DailyPuzzleBackgroundSpriteColor", content.DailyPuzzleBackgroundSpriteColor);
    R::ReadEnum(json, "DailyPuzzleBackgroundVfx", content.DailyPuzzleBackgroundVfx, &ParseVFXNames);
    R::ReadMember(json, "DailyPuzzleBoardLetterTheme", content.DailyPuzzleBoardLetterTheme);
    // The lambda needs no capture because R is a type alias, not a variable.
    R::ReadList(json, "Albums", content.Albums,
                [](const Json& item, AlbumData& album) { R::ReadRecord(item, album); });
    return content;
}

}  // namespace pw
