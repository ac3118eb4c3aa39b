/*
 * Answers each question from the baked pack if it holds the key, and otherwise runs the caller's
 * function and tells the listener. The pack and both listeners live in one shared state. Pack()
 * opens the built pack at the first question unless Use has already chosen one.
 */
#include "platform/ui/baked_store.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/services/common_logger.h"
#include "platform/services/paths.h"
#include "platform/ui/baked_pack.h"

namespace pw {

namespace {

struct StoreState {
    // Tells a null pack that was chosen from no choice made yet; without it, a missing pack would
    // be looked for again at every question.
    bool Chosen = false;
    std::shared_ptr<const BakedPack> Pack;
    std::function<void(const std::string&, const Image&)> PictureListener;
    std::function<void(const std::string&, std::int32_t)> NumberListener;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// Installed beside the assets; run from the build tree, where the build put it.
std::shared_ptr<const BakedPack> OpenBuiltPack() {
    std::string installed =
        Paths::Combine(Paths::Combine(Paths::AssetsPath(), "baked"), BakedPack::FileName);
    std::error_code error;
    if (std::filesystem::exists(installed, error)) return BakedPack::Open(installed);
#ifdef PW_BAKED_DIR
    return BakedPack::Open(Paths::Combine(PW_BAKED_DIR, BakedPack::FileName));
#else
    return nullptr;
#endif
}

const BakedPack* Pack() {
    StoreState& state = State();
    // Goes through Use even when the result is null, so the search happens once.
    if (!state.Chosen) BakedStore::Use(OpenBuiltPack());
    return state.Pack.get();
}

}  // namespace

void BakedStore::Use(std::shared_ptr<const BakedPack> pack) {
    State().Pack = std::move(pack);
    State().Chosen = true;
}

void BakedStore::OnPicture(std::function<void(const std::string&, const Image&)> listener) {
    State().PictureListener = std::move(listener);
}

void BakedStore::OnNumber(std::function<void(const std::string&, std::int32_t)> listener) {
    State().NumberListener = std::move(listener);
}

Image BakedStore::Picture(const std::string& key, const std::function<Image()>& make) {
    if (const BakedPack* pack = Pack()) {
        try {
            if (std::optional<Image> baked = pack->FindPicture(key)) return std::move(*baked);
        } catch (const std::exception& e) {
            // One warning, then everything is worked out by code for the rest of the run.
            CommonLogger::LogWarn(fmt::format("Could not read the baked pictures: {}", e.what()));
            // Chosen stays true, so the pack is not opened again, and Number stops using it as
            // well.
            State().Pack = nullptr;
        }
    }
    Image image = make();
    // Answers found in the pack return earlier and are not reported.
    if (State().PictureListener) State().PictureListener(key, image);
    return image;
}

std::int32_t BakedStore::Number(const std::string& key, const std::function<std::int32_t()>& work) {
    if (const BakedPack* pack = Pack()) {
        if (std::optional<std::int32_t> baked = pack->FindNumber(key)) return *baked;
    }
    std::int32_t value = work();
    if (State().NumberListener) State().NumberListener(key, value);
    return value;
}

}  // namespace pw
