#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "platform/render/image.h"

namespace pw {

// Writes scratch masks off the main thread, one at a time, so that a pause
// returns at once. A write is done once its file is flushed and renamed into
// place; the next write, the deletion of a level's files and the quit wait for
// the one in flight, so nothing is lost and nothing written is deleted late.
class MaskWriter {
public:
    // The game's one writer; never destroyed (the app waits for it at exit).
    static MaskWriter& Instance();

    // Waits for the write in flight, then encodes and writes this one on a worker.
    void Write(std::string path, Image mask);
    // Waits for the write in flight; false when a write since the last call
    // failed (it was logged as "Could not save level: ...").
    bool Wait();
    // Waits for the write in flight and leaves its outcome to Wait.
    void Join();

    MaskWriter() = default;
    ~MaskWriter();
    MaskWriter(const MaskWriter&) = delete;
    MaskWriter& operator=(const MaskWriter&) = delete;

private:
    std::mutex _mutex;  // one caller at a time: Write and Wait
    std::thread _worker;
    bool _failed = false;  // written by the worker, read after it is joined
};

}  // namespace pw
