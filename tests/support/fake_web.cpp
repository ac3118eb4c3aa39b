/*
 * Replaces the web transport with one that stores each request next to its completion callback. A
 * test then answers by index, counted from 0 in order of arrival, or sets an automatic answer.
 * Callbacks run on the thread that answers.
 */
#include "support/fake_web.h"

#include <stdexcept>

namespace pw {

FakeWeb::FakeWeb() {
    WebRequest::SetTransport(
        [this](const WebRequestInfo& info, std::function<void(WebResponse)> complete) {
            std::optional<WebResponse> automatic;
            {
                // The lock covers only the bookkeeping. The callback runs after it is released,
                // because it may send another request, which locks this same non-recursive mutex.
                std::lock_guard lock(_mutex);
                _entries.push_back({info, complete});
                automatic = _automatic;
            }
            if (automatic) complete(*automatic);
        });
}

FakeWeb::~FakeWeb() {
    WebRequest::SetTransport({});
}

std::vector<WebRequestInfo> FakeWeb::Requests() const {
    std::lock_guard lock(_mutex);
    std::vector<WebRequestInfo> requests;
    for (const Entry& entry : _entries)
        requests.push_back(entry.Info);
    return requests;
}

std::size_t FakeWeb::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

void FakeWeb::Respond(std::size_t index, long responseCode, std::string body) {
    std::function<void(WebResponse)> complete;
    {
        std::lock_guard lock(_mutex);
        if (index >= _entries.size()) throw std::out_of_range("FakeWeb: no such request");
        // Copied out, since a request sent from the callback can grow the vector and move its
        // entries.
        complete = _entries[index].Complete;
    }
    complete(WebResponse{responseCode, std::move(body), ""});
}

void FakeWeb::Fail(std::size_t index, std::string error) {
    std::function<void(WebResponse)> complete;
    {
        std::lock_guard lock(_mutex);
        if (index >= _entries.size()) throw std::out_of_range("FakeWeb: no such request");
        complete = _entries[index].Complete;
    }
    // A failure carries code 0, an empty body and the error text.
    complete(WebResponse{0, "", std::move(error)});
}

void FakeWeb::AnswerAll(std::optional<WebResponse> response) {
    std::lock_guard lock(_mutex);
    // Affects later requests only; those already stored still need Respond or Fail. An empty
    // optional turns automatic answers off.
    _automatic = std::move(response);
}

}  // namespace pw
