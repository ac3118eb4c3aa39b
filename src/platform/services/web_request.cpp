/*
 * Runs HTTP requests in the background, either with curl on a worker thread per request or through
 * a replaceable transport function. Start picks the path, and both write their outcome into a
 * shared State, set Done, wake waiters and then call OnDone. The public getters read that State
 * under its mutex and give empty, false or zero results until Done is set. Destroying a request
 * aborts it, joins its worker and blocks later callbacks.
 */
#include "platform/services/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <mutex>

#include <fmt/format.h>

namespace pw {

// Held by shared_ptr from the request and from the worker or transport callback, so an answer that
// arrives after the request is gone still has valid memory to write to.
struct WebRequest::State {
    mutable std::mutex Mutex;
    mutable std::condition_variable Finished;
    bool Done = false;
    std::string Error;
    std::string Body;
    long ResponseCode = 0;
    bool Unreachable = false;
    // Atomic because the curl callback polls it during the transfer without taking Mutex.
    std::atomic<bool> Aborted{false};
    // Guards the OnDone call against the request's destruction when a test
    // transport answers from a thread the request does not own.
    std::recursive_mutex CallbackMutex;
    // Read and cleared under CallbackMutex. That mutex is recursive so an OnDone called by a
    // transport may destroy the request on the same thread.
    bool Alive = true;
    bool TooLarge = false;
    std::size_t MaxBodyBytes = 0;
};

namespace {

std::mutex g_transportMutex;
WebRequest::Transport g_transport;

void InitCurlOnce() {
    static std::once_flag once;
    // Requests run on several threads, and call_once makes the others wait until the global setup
    // is complete.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    size_t bytes = size * count;
    // Only the worker writes Body until Done is set, so no lock is needed here.
    if (state->Body.size() + bytes > state->MaxBodyBytes) {
        state->TooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    state->Body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<WebRequest::State*>(user);
    // A nonzero result makes curl end the transfer, so an abort takes effect when curl next calls
    // this.
    return state->Aborted ? 1 : 0;
}

struct Result {
    std::string Error;
    long ResponseCode = 0;
    bool Unreachable = false;
};

// Blocks its thread for the whole transfer. OnBody fills state.Body directly, while the other
// results are returned for the caller to publish under the lock.
Result Perform(WebRequest::State& state, const std::string& method, const std::string& url,
               const std::string& body, const std::string& contentType,
               const WebRequestOptions& options) {
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return {"Could not start a web request", 0};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : options.Headers) {
        headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
    }
    if (method == "POST") {
        headers = curl_slist_append(headers, fmt::format("Content-Type: {}", contentType).c_str());
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which then copies that many bytes. Otherwise
        // curl would measure the body with strlen and cut it at a zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }
    long timeout = static_cast<long>(options.Timeout.count());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Keeps curl from using signals for timeouts, which does not work in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never follows a redirect down to plain http.
    bool secure = url.size() >= 8 && std::equal(url.begin(), url.begin() + 8, "https://",
                                                [](char a, char b) {
                                                    return std::tolower(static_cast<unsigned char>(a)) == b;
                                                });
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.CaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.CaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Peekaword");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // Curl calls the progress function only when this is off, and without it Abort would go
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);

    CURLcode code = curl_easy_perform(curl);
    Result result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.ResponseCode);
    // An oversized body and an abort also make curl return an error code, so they are tested first
    // to give their own message.
    if (state.TooLarge) {
        result.Error = fmt::format("The answer is larger than {} bytes", options.MaxBodyBytes);
    } else if (state.Aborted) {
        result.Error = "The request was aborted";
    } else if (code != CURLE_OK) {
        result.Error = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(code);
        // Only a failed lookup or connection counts as unreachable; a timeout is an error without
        // this mark.
        result.Unreachable = code == CURLE_COULDNT_RESOLVE_HOST ||
                             code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT;
    } else if (result.ResponseCode >= 400) {
        result.Error = fmt::format("HTTP error {}", result.ResponseCode);
    }
    // Curl does not copy the header list, so it is freed only after the transfer has ended.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    return Start("GET", std::move(url), "", "", std::move(options));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string contentType, WebRequestOptions options) {
    return Start("POST", std::move(url), std::move(body), std::move(contentType),
                 std::move(options));
}

std::unique_ptr<WebRequest> WebRequest::Start(std::string method, std::string url, std::string body,
                                              std::string contentType, WebRequestOptions options) {
    std::unique_ptr<WebRequest> request(new WebRequest());
    auto state = std::make_shared<State>();
    state->MaxBodyBytes = options.MaxBodyBytes;
    request->_state = state;
    WebRequest* self = request.get();
    WebRequest::Transport transport;
    {
        // The transport is copied so that it runs without the lock and may itself start a request
        // or call SetTransport.
        std::lock_guard lock(g_transportMutex);
        transport = g_transport;
    }
    if (transport) {
        WebRequestInfo info{method, url, body, contentType, options.Timeout};
        // The closure may be copied as a std::function, and the shared pointers make all copies
        // use one callback and one flag.
        auto onDone =
            std::make_shared<std::function<void(const WebRequest&)>>(std::move(options.OnDone));
        auto once = std::make_shared<std::atomic<bool>>(false);
        transport(info, [state, self, onDone, once](WebResponse response) {
            // Only the first answer counts; a transport that answers again changes nothing.
            if (once->exchange(true)) return;
            {
                std::lock_guard lock(state->Mutex);
                state->Error = std::move(response.Error);
                if (state->Error.empty() && response.ResponseCode >= 400) {
                    state->Error = fmt::format("HTTP error {}", response.ResponseCode);
                }
                if (state->Error.empty() && response.Body.size() > state->MaxBodyBytes) {
                    state->Error =
                        fmt::format("The answer is larger than {} bytes", state->MaxBodyBytes);
                    response.Body.clear();
                }
                state->Body = std::move(response.Body);
                state->ResponseCode = response.ResponseCode;
                state->Unreachable = response.Unreachable;
                state->Done = true;
            }
            state->Finished.notify_all();
            // Mutex is already released here, since OnDone may call getters that lock it. A
            // transport that answers at once runs OnDone before Start has returned the request to
            // its caller.
            std::lock_guard guard(state->CallbackMutex);
            if (state->Alive && *onDone) (*onDone)(*self);
        });
        return request;
    }
    // The strings and options move into the closure, so the worker does not depend on the caller's
    // data.
    request->_worker = std::thread([state, self, method = std::move(method), url = std::move(url),
                                    body = std::move(body), contentType = std::move(contentType),
                                    options = std::move(options)] {
        Result result = Perform(*state, method, url, body, contentType, options);
        {
            std::lock_guard lock(state->Mutex);
            state->Error = std::move(result.Error);
            state->ResponseCode = result.ResponseCode;
            state->Unreachable = result.Unreachable;
            state->Done = true;
        }
        state->Finished.notify_all();
        // The request object outlives its worker (the destructor joins it).
        if (options.OnDone) options.OnDone(*self);
    });
    return request;
}

WebRequest::~WebRequest() {
    // Comes before the join so the wait ends soon after curl sees the flag and not only at the
    // timeout.
    Abort();
    // A thread cannot join itself, so an OnDone running on the worker must not destroy its
    // request.
    if (_worker.joinable()) _worker.join();
    // Waits for a transport callback still running on another thread; later ones find Alive false
    // and skip OnDone.
    std::lock_guard guard(_state->CallbackMutex);
    _state->Alive = false;
}

void WebRequest::SetTransport(Transport transport) {
    std::lock_guard lock(g_transportMutex);
    // Affects only requests started afterwards. An empty function brings back the curl path.
    g_transport = std::move(transport);
}

bool WebRequest::IsDone() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Done;
}

bool WebRequest::IsError() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Done && !_state->Error.empty();
}

std::string WebRequest::Error() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Done ? _state->Error : std::string();
}

std::string WebRequest::Text() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Done ? _state->Body : std::string();
}

bool WebRequest::IsUnreachable() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Done && _state->Unreachable;
}

long WebRequest::ResponseCode() const {
    std::lock_guard lock(_state->Mutex);
    return _state->Done ? _state->ResponseCode : 0;
}

void WebRequest::Abort() {
    // Only raises the flag. The request is not done until the worker has stopped and published its
    // result.
    _state->Aborted = true;
}

bool WebRequest::WaitFor(std::chrono::milliseconds wait) const {
    std::unique_lock lock(_state->Mutex);
    // The predicate returns at once for a finished request and ignores spurious wakeups. A true
    // result means the outcome is readable, but OnDone may not have run yet.
    return _state->Finished.wait_for(lock, wait, [&] { return _state->Done; });
}

}  // namespace pw
