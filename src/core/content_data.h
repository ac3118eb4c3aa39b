#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/album_data.h"
#include "core/board_letter_theme.h"
#include "core/vfx_names.h"
#include "platform/engine/math.h"

namespace pw {

class Json;

// The album catalogue and the look of the daily puzzle, authored in
// assets/data/content_data.json.
class ContentData {
public:
    static constexpr std::string_view SettingsFilePath = "data/content_data.json";

    std::string DailyPuzzleBackgroundSprite;  // asset-relative image path
    Color DailyPuzzleBackgroundSpriteColor = Color::White();
    VFXNames DailyPuzzleBackgroundVfx = VFXNames::None;
    BoardLetterTheme DailyPuzzleBoardLetterTheme;
    std::vector<AlbumData> Albums;  // display order, which is also the runtime album order

    // A missing or damaged file logs "Could not load content data: ..." and gives an empty
    // catalogue.
    static ContentData Load(const std::string& path);
    static ContentData LoadDefault();
    static ContentData FromJson(const Json& json);
};

}  // namespace pw
