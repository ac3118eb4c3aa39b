/*
 * Hands raw bytes to the code that reads saves, preferences, pictures, data files, translations,
 * photo bundles, consent answers and baked packs. Results are mostly thrown away: what counts is
 * that the call comes back. Where a reader may refuse input by throwing, the entry catches
 * std::exception, so a finding is a crash, a sanitizer report, an abort or an exception that
 * escapes. Targets() ties each function to the name under which the fuzzer programs and the corpus
 * replay find it, and readers that want a file get one in the folder from Scratch().
 */
#include "fuzz/fuzz_targets.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include <spdlog/spdlog.h>

#include "core/album.h"
#include "core/album_data.h"
#include "core/content_data.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_data.h"
#include "core/level_save.h"
#include "features/legal_controller.h"
#include "gameplay_ui/background_vfx_preset.h"
#include "menus/iap_data.h"
#include "persistence/game_repository.h"
#include "persistence/json_utils.h"
#include "persistence/level_save_document.h"
#include "platform/render/image.h"
#include "platform/services/asset_bundle.h"
#include "platform/services/culture.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/localization.h"
#include "platform/services/paths.h"
#include "platform/services/preferences_store.h"
#include "platform/ui/baked_pack.h"

namespace pw::fuzz {
namespace {

namespace fs = std::filesystem;

// The view borrows the caller's buffer for the length of the call and has no terminating zero.
std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process for inputs that are files; emptied per input. The
// data folder points at a folder that never exists, so nothing is read from it.
const fs::path& Scratch() {
    // The set-up runs once, on the first call. It also turns logging off and moves the data path,
    // which is why entries that write no file call Scratch() as well. The process id keeps fuzzers
    // running side by side out of each other's files.
    static const fs::path folder = [] {
        spdlog::set_level(spdlog::level::off);  // damaged input is logged; millions of times
        fs::path path = fs::temp_directory_path() / ("pw-fuzz-" + std::to_string(getpid()));
        fs::create_directories(path);
        Paths::SetPersistentDataPath((path / "no-data").string());
        return path;
    }();
    return folder;
}

// With an error code, a folder that does not exist yet gives an empty loop instead of an
// exception, so the first call needs no special case.
void Empty(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry, error);
}

// The function shares its name with the class it tests. A name in front of :: is looked up among
// types and namespaces only, so LevelSaveDocument::Read still reaches the class.
int LevelSaveDocument(const std::uint8_t* data, std::size_t size) {
    Scratch();
    // Settings, album data and album are built once and serve every input, which keeps a run
    // cheap.
    static GameSettings settings = [] {
        GameSettings value;
        value.CommonLevelStarPositions = {0.25f, 0.5f, 0.75f};
        return value;
    }();
    static AlbumData albumData = [] {
        AlbumData value;
        value.Id = "Animals";
        value.LevelCount = 2;
        return value;
    }();
    static Album album(albumData);
    // The level is made anew for each input, because applying a save changes it and the next input
    // must not start from that state.
    std::shared_ptr<Level> level = Level::NewCommonLevel(&album, 2);
    LevelData words;
    // The second word has a space that its letters lack, so saves are also read against an answer
    // of two words.
    words.Items = {{U"CAT", U"CATXQ"}, {U"BIG DOG", U"BIGDOGXQ"}};
    level->Initialize(settings, std::move(words), Culture::Invariant());
    try {
        Json document = Json::Parse(Text(data, size));
        level->ApplyLevelSave(LevelSaveDocument::Read(*level, document));
        // What was accepted is written out again, so that a state only a damaged save can produce
        // also passes through the writer. Progress may be empty after the save is applied, hence
        // the test.
        if (level->Progress) {
            JSONUtils::ConvertToJsonString(
                LevelSaveDocument::Write(*level->Progress, level->IsDailyPuzzle), false);
        }
    } catch (const std::exception&) {
    }
    return 0;
}

int PreferencesAndStatistics(const std::uint8_t* data, std::size_t size) {
    fs::path folder = Scratch() / "preferences";
    // Save() below writes into this folder. Emptying it first makes the outcome depend on the
    // current bytes alone, so that a finding can be replayed.
    Empty(folder);
    fs::create_directories(folder);
    std::string path = (folder / PreferencesStore::FileName).string();
    FileUtils::WriteFileAtomically(path, Text(data, size));
    PreferencesStore store(path);
    for (const char* key : {GameRepository::GameSaveCoinsKey, GameRepository::GameSaveRewardsReceivedKey,
                            "album-levelscompleted-Animals"}) {
        // Each key is read both as an integer and as a float, so a stored value also meets the
        // getter of the other type.
        store.GetInt(key, -1);
        store.GetFloat(key, 0.5f);
    }
    // The statistics are JSON held in a string inside the preferences, so they are parsed a second
    // time by their own reader.
    std::string statistics = store.GetString(GameRepository::StatisticsKey, "");
    try {
        std::vector<std::string> damaged;
        GameRepository::StatisticsToJson(GameRepository::StatisticsFromJson(statistics, &damaged));
    } catch (const std::exception&) {
    }
    store.Save();
    return 0;
}

int ScratchTexture(const std::uint8_t* data, std::size_t size) {
    try {
        Image image = Image::Decode(std::span<const std::uint8_t>(data, size));
        // Refusing a picture by throwing is fine; returning one past the size limit is not. An
        // abort is no exception, so the catch below cannot hide it.
        if (image.Width() > Image::MaxSide || image.Height() > Image::MaxSide) std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}

// One document goes to four readers in turn. They share a try block, so a reader sees the input
// only if those before it did not throw.
int DataFiles(const std::uint8_t* data, std::size_t size) {
    Scratch();
    try {
        Json document = Json::Parse(Text(data, size));
        GameSettings::FromJson(document);
        ContentData::FromJson(document);
        IAPData::CatalogueFromJson(document);
        BackgroundVfxPreset::FromJson(document);
    } catch (const std::exception&) {
    }
    return 0;
}

// There is no catch here, so an exception from loading or translating counts as a finding. The
// file is overwritten each time and the table is new, so nothing carries over between inputs.
int TermTable(const std::uint8_t* data, std::size_t size) {
    fs::path root = Scratch() / "i18n";
    fs::create_directories(root / "en");
    FileUtils::WriteFileAtomically((root / "en" / "ui.json").string(), Text(data, size));
    Localization localization;
    localization.LoadFrom(root.string());
    localization.SetCurrentLanguageCode("en");
    localization.Translate("common/ok");
    // The second term is asked for with a value, so damaged text also goes through the filling of
    // placeholders.
    localization.Translate("common/levelnumberformat", {{"VALUE", "3"}});
    return 0;
}

int PhotoBundle(const std::uint8_t* data, std::size_t size) {
    fs::path path = Scratch() / "photos";
    FileUtils::WriteFileAtomically(path.string(), Text(data, size));
    try {
        std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(path.string());
        for (const std::string& name : bundle->AssetNames()) {
            std::optional<std::vector<std::uint8_t>> bytes = bundle->LoadAsset(name);
            if (!bytes) continue;
            // Each asset has its own try, so one that is no picture does not keep the names after
            // it from being tried.
            try {
                Image::Decode(*bytes);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}

// The parser has to report bad answers through the error string: nothing here catches an
// exception.
int ConsentAnswer(const std::uint8_t* data, std::size_t size) {
    Scratch();
    std::string error;
    LegalController::ParseConsentAnswer(Text(data, size), error);
    return 0;
}

int Baked(const std::uint8_t* data, std::size_t size) {
    try {
        BakedPack pack = BakedPack::Parse(std::vector<std::uint8_t>(data, data + size));
        for (const std::string& key : pack.PictureKeys()) {
            try {
                // A key that the pack itself lists must be found, so an empty result aborts just
                // as an oversized picture does. Throwing on damaged picture data is accepted.
                std::optional<Image> image = pack.FindPicture(key);
                if (!image || image->Width() > Image::MaxSide || image->Height() > Image::MaxSide)
                    std::abort();
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}

}  // namespace

// Each name is also a folder under the corpus, and the replay test fails if that folder is missing
// or empty. A new entry therefore needs at least one corpus file.
const std::vector<Target>& Targets() {
    static const std::vector<Target> targets{
        {"level_save", LevelSaveDocument},     {"preferences", PreferencesAndStatistics},
        {"scratch_texture", ScratchTexture},   {"data_files", DataFiles},
        {"term_table", TermTable},             {"photo_bundle", PhotoBundle},
        {"consent_answer", ConsentAnswer},     {"baked_pack", Baked},
    };
    return targets;
}

// Names are compared by content. An unknown name gives nullptr, which the caller has to check
// before calling.
Entry FindTarget(std::string_view name) {
    for (const Target& target : Targets()) {
        if (name == target.Name) return target.Run;
    }
    return nullptr;
}

}  // namespace pw::fuzz
