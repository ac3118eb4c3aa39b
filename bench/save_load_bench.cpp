// Saving and loading an in-progress level: the JSON document plus the PNG of
// its scratch layer, at the mask sizes the game meets (the argument is the side;
// 780 is the game screen's photo).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "persistence/game_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/render/render_texture.h"
#include "platform/services/culture.h"
#include "platform/services/paths.h"

namespace pw {
namespace {

// A data folder of its own, removed afterwards.
class BenchDataDir {
public:
    BenchDataDir() {
        std::random_device seed;
        _path = std::filesystem::temp_directory_path() /
                ("peekaword-save-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(_path);
        Paths::SetPersistentDataPath(_path.string());
    }
    ~BenchDataDir() {
        Paths::SetPersistentDataPath("");
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    std::filesystem::path _path;
};

// A daily level of three words with a few hinted tiles and a scratch layer
// that is half rubbed away in stripes, as after some play.
std::shared_ptr<Level> MakePlayedLevel(int maskSize) {
    GameSettings settings;
    settings.DailyPuzzleLevelStarPositions = {0.2f, 0.5f, 0.8f};
    auto level = Level::NewDailyPuzzleLevel("20261223");
    LevelData data;
    data.Items = {{U"SNOW", U"SNOWXQE"}, {U"PINE TREE", U"PINETREEKAL"}, {U"SKI", U"SKIOPU"}};
    level->Initialize(settings, std::move(data), Culture::Invariant());
    level->NewProgress();
    level->Progress->WordSaves[0].RevealedKeyboardLetters = {{0, 0}, {5, -1}};
    level->Progress->WordSaves[2].RevealedKeyboardLetters = {{3, -1}};
    level->Progress->RemainingStars = 2;
    level->Progress->ScratchMinFill = 0.3f;

    Image mask(maskSize, maskSize, Pixel{255, 255, 255, 255});
    for (int y = 0; y < maskSize; ++y) {
        for (int x = 0; x < maskSize; ++x) {
            if ((x / 37 + y / 53) % 2 == 0) mask.SetPixel(x, y, Pixel{0, 0, 0, 0});
        }
    }
    level->Progress->RenderTexture = std::make_shared<RenderTexture>();
    level->Progress->RenderTexture->CopyFrom(mask);
    return level;
}

void BM_SaveLevel(benchmark::State& state) {
    BenchDataDir dataDir;
    GameRepository repository(std::make_unique<PreferencesGameStorage>(),
                              GameRepository::Services{});
    auto level = MakePlayedLevel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        repository.SaveLevel(level.get());
    }
}
BENCHMARK(BM_SaveLevel)->Arg(512)->Arg(780)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_LoadLevel(benchmark::State& state) {
    BenchDataDir dataDir;
    GameRepository repository(std::make_unique<PreferencesGameStorage>(),
                              GameRepository::Services{});
    auto level = MakePlayedLevel(static_cast<int>(state.range(0)));
    repository.SaveLevel(level.get());
    for (auto _ : state) {
        std::unique_ptr<LevelSave> save = repository.GetLevelSave(level.get());
        benchmark::DoNotOptimize(save);
        if (!save || !save->LoadedTexture) state.SkipWithError("the save did not load");
    }
}
BENCHMARK(BM_LoadLevel)->Arg(512)->Arg(780)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

// The document alone, to see what the image costs.
void BM_SaveLevelDocumentOnly(benchmark::State& state) {
    BenchDataDir dataDir;
    GameRepository repository(std::make_unique<PreferencesGameStorage>(),
                              GameRepository::Services{});
    auto level = MakePlayedLevel(16);
    level->Progress->RenderTexture.reset();
    for (auto _ : state) {
        repository.SaveLevel(level.get());
    }
}
BENCHMARK(BM_SaveLevelDocumentOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pw
