// Starts the game headless the way a player meets it (the first lesson, then
// the main menu) and writes what the interface worked out by code on the way
// (its pictures, the sizes its texts fit at) into one pack, which the game
// reads at start instead of working them out again.
//
//   bake <output file>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/screen_controller.h"
#include "platform/render/image.h"
#include "platform/services/file_utils.h"
#include "platform/services/paths.h"
#include "platform/ui/baked_pack.h"
#include "platform/ui/baked_store.h"
#include "scenes/headless_start.h"

namespace pw {
namespace {

constexpr int MaxFrames = 2000;
// Frames run on after each screen is up, so whatever appears with it is drawn.
constexpr int SettleFrames = 90;

int Bake(const std::string& output) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("peekaword-bake-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Paths::SetPersistentDataPath(data.string());

    std::map<std::string, Image> pictures;
    std::map<std::string, std::int32_t> numbers;
    BakedStore::Use(nullptr);
    BakedStore::OnPicture([&pictures](const std::string& key, const Image& image) {
        if (!image.Empty()) pictures.insert_or_assign(key, image);
    });
    BakedStore::OnNumber([&numbers](const std::string& key, std::int32_t value) {
        numbers.insert_or_assign(key, value);
    });

    bool started = false;
    {
        HeadlessStart game(1080, 1920);
        started = game.RunToFirstInteractiveFrame(MaxFrames).has_value();
        if (started) {
            game.RunFrames(SettleFrames);
            ScreenController::Instance()->Show(ScreenController::Instance()->HomeScreenId);
            game.RunFrames(SettleFrames);
        }
    }
    BakedStore::OnPicture(nullptr);
    BakedStore::OnNumber(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (!started) {
        std::cerr << "bake: the game did not reach its first screen\n";
        return 1;
    }

    BakedPack::Contents contents;
    contents.Pictures.assign(std::make_move_iterator(pictures.begin()),
                             std::make_move_iterator(pictures.end()));
    contents.Numbers.assign(numbers.begin(), numbers.end());
    std::filesystem::create_directories(std::filesystem::path(output).parent_path());
    FileUtils::WriteFileAtomically(output, BakedPack::Encode(contents));
    std::cout << "bake: " << contents.Pictures.size() << " pictures and "
              << contents.Numbers.size() << " text sizes in " << output << "\n";
    return 0;
}

}  // namespace
}  // namespace pw

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bake <output file>\n";
        return 2;
    }
    try {
        return pw::Bake(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "bake: " << e.what() << "\n";
        return 1;
    }
}
