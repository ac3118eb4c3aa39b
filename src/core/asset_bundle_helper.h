#pragma once

#include <memory>
#include <string>

#include "platform/engine/async_operation.h"
#include "platform/engine/routine.h"

namespace pw {

class IImageBundle;

// Opens the bundles shipped in the read-only streaming-assets folder. The archive
// is opened on a worker thread; the request finishes on a later frame of the main
// thread, so a routine can simply `co_await` it.
class AssetBundleHelper {
public:
    // A pending opening. Copies share one state.
    class Request {
    public:
        bool IsDone() const { return _operation.IsDone(); }
        // The opened bundle once done; null before, and when the file was missing or
        // damaged (logged "Could not load asset bundle ...").
        std::shared_ptr<IImageBundle> Bundle() const;
        const AsyncOperation& Operation() const { return _operation; }

        bool await_ready() const { return _operation.await_ready(); }
        void await_suspend(Routine::Handle handle) const { _operation.await_suspend(handle); }
        void await_resume() const noexcept {}

    private:
        friend class AssetBundleHelper;
        struct Result;
        AsyncOperation _operation;
        std::shared_ptr<Result> _result;
    };

    // Starts opening the bundle file `bundleFileName` of the streaming-assets folder.
    static Request LoadBundle(const std::string& bundleFileName);
    // The same for a bundle at any path.
    static Request LoadBundleFromFile(const std::string& path);

    // Blocks until no opening is running on a worker thread any more, at most
    // `timeoutSeconds`; false on time-out. The finished requests still complete on
    // the next frame. For tests and shutdown, which must not leave a worker behind.
    static bool WaitForPendingLoads(double timeoutSeconds);
    // Waits for every opening worker to end; the app calls it before it stops
    // the engine.
    static void JoinWorkers();
};

}  // namespace pw
