/*
 * Turns analytics calls into JSON lines, gathers them in memory and appends them to a file in
 * batches. The event methods build a complete line first and pass it to Add, which takes the lock,
 * stores it and writes the batch once the threshold is reached. Flush and the destructor write
 * what is left. A failed write keeps the lines and raises the threshold, and the list is capped so
 * it cannot grow without end. FlushLocked expects its caller to hold the mutex.
 */
#include "platform/services/file_analytics_sdk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"

namespace pw {

namespace {

// One source for all instances, created at first use so that it exists however early it is asked
// for.
std::function<std::string()>& TimeText() {
    static std::function<std::string()> source;
    return source;
}

std::string NowText() {
    if (TimeText()) return TimeText()();
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part below a second: 1700000012345 ms leaves 345. The padding below
    // writes 7 ms as ".007".
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return fmt::format("{}.{:03}", text, millis);
}

// JSON has no NaN or infinity; such an amount is written as null.
nlohmann::ordered_json Number(float value) {
    if (!std::isfinite(value)) return nullptr;
    // Widening shows the float's exact value, so 0.1f is written as 0.10000000149011612.
    return static_cast<double>(value);
}

// The ordered JSON type keeps insertion order, so time and kind come first in each line.
nlohmann::ordered_json Line(const char* kind) {
    nlohmann::ordered_json line;
    line["time"] = NowText();
    line["kind"] = kind;
    return line;
}

// Indent -1 keeps the object on one line and newlines inside strings are escaped, so one event
// stays one line. Invalid UTF-8 is replaced; the default handler would throw out of the event
// call.
std::string Dump(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendAll(const std::string& path, const std::string& text) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) FileUtils::CreateDirectories(folder);
    // O_APPEND places each write at the current end of the file. O_NOFOLLOW makes the open fail if
    // the last part of the path is a symlink.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) throw std::runtime_error(fmt::format("{}: {}", path, std::strerror(errno)));
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close() may overwrite errno.
            int error = errno;
            close(fd);
            throw std::runtime_error(fmt::format("{}: {}", path, std::strerror(error)));
        }
        // write() may accept only part of the data; the loop goes on from there.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    close(fd);
}

}  // namespace

void FileAnalyticsSdk::SetTimeText(std::function<std::string()> now) {
    TimeText() = std::move(now);
}

FileAnalyticsSdk::FileAnalyticsSdk(std::string filePath) : _filePath(std::move(filePath)) {}

FileAnalyticsSdk::~FileAnalyticsSdk() {
    Flush();
}

void FileAnalyticsSdk::Initialize() {
    Add(Dump(Line("initialize")));
}

void FileAnalyticsSdk::DesignEvent(const std::string& eventId, std::optional<float> value) {
    nlohmann::ordered_json line = Line("design");
    line["event"] = eventId;
    // No value leaves the key out, whereas a value that is not finite appears as null.
    if (value) line["value"] = Number(*value);
    Add(Dump(line));
}

void FileAnalyticsSdk::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
    nlohmann::ordered_json line = Line("resource");
    line["flow"] = flow == ResourceFlow::Source ? "source" : "sink";
    line["currency"] = currency;
    line["amount"] = Number(amount);
    line["itemType"] = itemType;
    line["itemId"] = itemId;
    Add(Dump(line));
}

void FileAnalyticsSdk::SetCustomDimension01(const std::string& value) {
    nlohmann::ordered_json line = Line("dimension");
    line["number"] = 1;
    line["value"] = value;
    Add(Dump(line));
}

void FileAnalyticsSdk::SetCustomDimension02(const std::string& value) {
    nlohmann::ordered_json line = Line("dimension");
    line["number"] = 2;
    line["value"] = value;
    Add(Dump(line));
}

void FileAnalyticsSdk::Flush() {
    std::lock_guard lock(_mutex);
    FlushLocked();
}

std::size_t FileAnalyticsSdk::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
}

void FileAnalyticsSdk::Add(std::string line) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(line));
    // Flushing comes before the trim, so lines are dropped only if they could not be written. If
    // the write at 32 lines fails, the next one from here comes at 64.
    if (_pending.size() >= _nextAutoFlush) FlushLocked();
    if (_pending.size() > MaxPending) {
        // Removes just the excess from the front: with 1001 lines, the single oldest.
        _pending.erase(_pending.begin(),
                       _pending.begin() + static_cast<long>(_pending.size() - MaxPending));
    }
}

void FileAnalyticsSdk::FlushLocked() {
    if (_pending.empty()) return;
    std::string text;
    for (const std::string& line : _pending)
        text += line + "\n";
    // A failed write ends here as a warning, so neither an event call nor the destructor throws
    // because of a full disk.
    try {
        AppendAll(_filePath, text);
        _pending.clear();
        _nextAutoFlush = BatchSize;
    } catch (const std::exception& e) {
        // Try again a batch later, not on every event.
        _nextAutoFlush = _pending.size() + BatchSize;
        CommonLogger::LogWarn(fmt::format("Could not write analytics events: {}", e.what()));
    }
}

}  // namespace pw
