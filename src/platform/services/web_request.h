#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pw {

class WebRequest;

struct WebRequestOptions {
    // For the whole exchange, connecting included.
    std::chrono::milliseconds Timeout{10000};
    // A longer answer fails the request rather than filling memory.
    std::size_t MaxBodyBytes = 64 * 1024;
    std::vector<std::pair<std::string, std::string>> Headers;
    // A PEM file of the certificates to trust instead of the system's.
    std::string CaFile;
    // Called once when the request ends, ON THE WORKER THREAD.
    std::function<void(const WebRequest&)> OnDone;
};

// What a request asked for, as a test transport sees it.
struct WebRequestInfo {
    std::string Method;  // "GET" or "POST"
    std::string Url;
    std::string Body;
    std::string ContentType;
    std::chrono::milliseconds Timeout{0};
};

// How a request ended. An empty Error means success.
struct WebResponse {
    long ResponseCode = 0;
    std::string Body;
    std::string Error;
    // No way to the server: its name did not resolve or nothing took the call.
    bool Unreachable = false;
};

// One HTTP(S) request, run on a worker thread as soon as it is made. The main
// thread polls IsDone() (a routine can co_await WaitUntil on it). Only http and
// https are spoken, redirects included, and certificates are always checked.
class WebRequest {
public:
    static std::unique_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});
    static std::unique_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType,
                                            WebRequestOptions options = {});

    // Aborts a running request and waits for its worker to stop.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    bool IsDone() const;
    // Done and failed: a network error, a time-out, an HTTP status of 400 or
    // more, an answer over the size limit, or an abort.
    bool IsError() const;
    // The failure's description; "" while running or after a success.
    std::string Error() const;
    // The answer's body (also for HTTP errors), once done.
    std::string Text() const;
    // The HTTP status, or 0 when no answer came.
    long ResponseCode() const;
    // Failed without reaching the server (offline, no such host, refused).
    bool IsUnreachable() const;

    void Abort();
    // Blocks until done or the wait is over; true when done. For tools and
    // tests; the game polls IsDone().
    bool WaitFor(std::chrono::milliseconds wait) const;

    // Test seam: when set, requests go to this function instead of the
    // network. It answers through `complete`, from any thread, at any time (or
    // never); an empty function goes back to the network.
    using Transport = std::function<void(const WebRequestInfo& request,
                                         std::function<void(WebResponse)> complete)>;
    static void SetTransport(Transport transport);

    struct State;

private:
    WebRequest() = default;
    static std::unique_ptr<WebRequest> Start(std::string method, std::string url, std::string body,
                                             std::string contentType, WebRequestOptions options);

    std::shared_ptr<State> _state;
    std::thread _worker;
};

}  // namespace pw
