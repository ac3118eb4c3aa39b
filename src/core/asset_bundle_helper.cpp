/*
 * Opens asset bundles on worker threads and delivers the outcome on the main thread. Each load
 * gets a thread that opens the file, posts the result to the engine and then lowers a shared
 * count. The caller's Request shares its result object with that posted step, so its bundle
 * appears once the step has run. The thread table is guarded by one mutex, and threads are joined
 * only after being taken out of it.
 */
#include "core/asset_bundle_helper.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/i_image_bundle.h"
#include "platform/engine/engine.h"
#include "platform/render/image.h"
#include "platform/services/asset_bundle.h"
#include "platform/services/common_logger.h"
#include "platform/services/paths.h"

namespace pw {

struct AssetBundleHelper::Request::Result {
    std::shared_ptr<IImageBundle> Bundle;  // written and read on the main thread only
};

namespace {

// The game's pictures come out of the zip bundle as encoded files; decoding
// happens when a level first shows its photo.
class ZipImageBundle : public IImageBundle {
public:
    explicit ZipImageBundle(std::shared_ptr<AssetBundle> bundle) : _bundle(std::move(bundle)) {}

    // The asset is read and decoded again on each call, with no cache here. An asset the bundle
    // does not yield gives nullopt before any decoding.
    std::optional<Image> LoadImage(const std::string& assetName) const override {
        auto bytes = _bundle->LoadAsset(assetName);
        if (!bytes) return std::nullopt;
        return Image::Decode(*bytes);
    }

private:
    std::shared_ptr<AssetBundle> _bundle;
};

struct PendingLoads {
    // Guards both Count and Workers; Changed is signalled when Count drops.
    std::mutex Mutex;
    std::condition_variable Changed;
    int Count = 0;
    std::vector<std::thread> Workers;
};

// Never destroyed: a worker still finishing at exit must not meet a destroyed
// table. The workers themselves are joined by JoinWorkers.
PendingLoads& Pending() {
    static auto* pending = new PendingLoads;
    return *pending;
}

// Call this without holding the mutex: a worker locks it for its last step, so joining under the
// lock could deadlock.
void JoinAll(std::vector<std::thread> workers) {
    for (std::thread& worker : workers) {
        if (worker.joinable()) worker.join();
    }
}

}  // namespace

std::shared_ptr<IImageBundle> AssetBundleHelper::Request::Bundle() const {
    return _result ? _result->Bundle : nullptr;
}

AssetBundleHelper::Request AssetBundleHelper::LoadBundle(const std::string& bundleFileName) {
    return LoadBundleFromFile(Paths::Combine(Paths::StreamingAssetsPath(), bundleFileName));
}

AssetBundleHelper::Request AssetBundleHelper::LoadBundleFromFile(const std::string& path) {
    Request request;
    request._result = std::make_shared<Request::Result>();
    std::string name = std::filesystem::path(path).filename().string();
    // Held until the thread is stored, so even a very quick worker cannot lower Count before its
    // entry is in the table.
    std::lock_guard workersLock(Pending().Mutex);
    ++Pending().Count;
    Pending().Workers.emplace_back(
        [path, name, operation = request._operation, result = request._result]() mutable {
            std::shared_ptr<AssetBundle> bundle;
            std::string error;
            try {
                // An exception leaving a thread function would end the program, so the message is
                // kept and logged later on the main thread.
                bundle = AssetBundle::Open(path);
            } catch (const std::exception& e) {
                error = e.what();
            }
            // Everything the game sees changes on the main thread.
            Engine::Post([operation, result, bundle = std::move(bundle), error, name]() mutable {
                if (bundle) {
                    result->Bundle = std::make_shared<ZipImageBundle>(std::move(bundle));
                } else {
                    CommonLogger::LogWarn(
                        fmt::format("Could not load asset bundle {}: {}", name, error));
                }
                // Completion comes after Bundle is set, so code resumed by it can read the bundle
                // at once. A failed load completes too, with false.
                operation.Complete(result->Bundle != nullptr);
            });
            // The worker drops its own references before lowering Count, so at zero no worker
            // still holds a request's state.
            operation = AsyncOperation::Done();
            result.reset();
            std::lock_guard lock(Pending().Mutex);
            --Pending().Count;
            Pending().Changed.notify_all();
        });
    return request;
}

// True means that the loads have finished and posted their results, which need not have run yet.
// On a timeout the threads stay in the table for a later call.
bool AssetBundleHelper::WaitForPendingLoads(double timeoutSeconds) {
    std::vector<std::thread> finished;
    {
        std::unique_lock lock(Pending().Mutex);
        // The wait releases the mutex while sleeping, which lets workers in to lower Count.
        bool done = Pending().Changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                               [] { return Pending().Count == 0; });
        if (!done) return false;
        // Every worker is past its last step: joining them takes no time.
        finished.swap(Pending().Workers);
    }
    JoinAll(std::move(finished));
    return true;
}

// Has no time limit: a load still running is waited for to its end. The swap empties the table, so
// a second call finds nothing to join.
void AssetBundleHelper::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(Pending().Mutex);
        workers.swap(Pending().Workers);
    }
    JoinAll(std::move(workers));
}

}  // namespace pw
