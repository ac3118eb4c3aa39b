// Starts the game headless the way a player meets it (the first lesson, then
// the main menu) and writes every picture the interface made by code into one
// pack, which the game reads at start instead of drawing them again.
//
//   bake_images <output file>
#include <unistd.h>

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
#include "platform/ui/baked_image_pack.h"
#include "platform/ui/sprite_cache.h"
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

    std::map<std::string, Image> made;
    SpriteCache::UseBakedPack(nullptr);
    SpriteCache::OnMade([&made](const std::string& key, const Image& image) {
        if (!image.Empty()) made.insert_or_assign(key, image);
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
    SpriteCache::OnMade(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    if (!started) {
        std::cerr << "bake_images: the game did not reach its first screen\n";
        return 1;
    }

    std::vector<std::pair<std::string, Image>> images(std::make_move_iterator(made.begin()),
                                                      std::make_move_iterator(made.end()));
    std::filesystem::create_directories(std::filesystem::path(output).parent_path());
    FileUtils::WriteFileAtomically(output, BakedImagePack::Encode(images));
    std::cout << "bake_images: " << images.size() << " pictures in " << output << "\n";
    return 0;
}

}  // namespace
}  // namespace pw

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bake_images <output file>\n";
        return 2;
    }
    try {
        return pw::Bake(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "bake_images: " << e.what() << "\n";
        return 1;
    }
}
