#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/web_request.h"

namespace pw {

// Stands in for the network: every WebRequest made while it is alive goes
// here instead. A test answers requests one by one (from any thread) or sets
// an automatic answer; a request never answered stays pending, like a server
// that does not reply. Installs itself while alive.
class FakeWeb {
public:
    FakeWeb();
    ~FakeWeb();
    FakeWeb(const FakeWeb&) = delete;
    FakeWeb& operator=(const FakeWeb&) = delete;

    // Every request seen, in order.
    std::vector<WebRequestInfo> Requests() const;
    std::size_t RequestCount() const;

    // Answers request `index` (an HTTP status of 400 or more fails it).
    void Respond(std::size_t index, long responseCode, std::string body);
    // Fails request `index` with a network error text, e.g. a time-out.
    void Fail(std::size_t index, std::string error);

    // Answers every later request at once with this response; nullopt stops.
    void AnswerAll(std::optional<WebResponse> response);

private:
    struct Entry {
        WebRequestInfo Info;
        std::function<void(WebResponse)> Complete;
    };

    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    std::optional<WebResponse> _automatic;
};

}  // namespace pw
