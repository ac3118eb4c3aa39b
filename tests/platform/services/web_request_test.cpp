/*
 * Runs WebRequest against real local HTTP and HTTPS servers, and then against an in-process fake.
 * The fixture starts a fresh plain server for each test on its own thread; a test starts requests,
 * waits for them and reads the outcome from the request object. The redirect test adds a TLS
 * server with a certificate generated on the spot. The fake's test uses no server: it plays the
 * answers by hand, and expects the same error texts and completion callbacks as from real
 * requests. Blocked handlers must be released before a server is stopped.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/services/web_request.h"
#include "support/fake_web.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

using namespace std::chrono_literals;

// Upper limit for waits that should end much sooner; only a failing run uses it up, so slow
// machines cost nothing.
constexpr auto Generous = 20s;

// A real HTTP server on 127.0.0.1 with an answering, a large, a failing and a
// silent route.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        _server.Get("/config", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"is_request_in_eea_or_unknown":false})", "application/json");
        });
        // 64 * 1024 = 65536 bytes, exactly the cap, so this answer must still pass.
        _server.Get("/exact", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // 70 * 1024 = 71680 bytes, past the cap.
        _server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(70 * 1024, 'x'), "text/plain");
        });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        _server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body,
                                 "text/plain");
        });
        // Holds the connection open without sending a byte until TearDown sets _release. The
        // predicate covers spurious wake-ups and a release that came before the wait.
        _server.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            _released.wait(lock, [this] { return _release; });
            response.set_content("too late", "text/plain");
        });
        // The system picks a free port, so test runs side by side do not collide.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop that comes before the server loop has started is lost and the
        // join in TearDown would hang, so wait until it runs.
        while (!_server.is_running())
            std::this_thread::yield();
    }

    // The order matters: the server loop waits for its running handlers before it returns, so a
    // handler still parked in /silent would make the join hang unless it is released first.
    void TearDown() override {
        {
            // Changed under the mutex so that a handler between checking the flag and going to
            // sleep cannot miss the notification.
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        _server.stop();
        _thread.join();
    }

    // Usable only after SetUp has bound the server; before that the port is 0.
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    // Guarded by _mutex. It is not reset, since every test gets a new fixture object.
    bool _release = false;
};

TEST_F(WebRequestTest, AGoodAnswerIsDeliveredOnceDone) {
    // Atomic because the callback writes it on the worker thread while the test thread owns it.
    std::atomic<bool> calledOnWorker{false};
    std::thread::id main = std::this_thread::get_id();
    WebRequestOptions options;
    options.Timeout = 2000ms;
    options.OnDone = [&](const WebRequest& request) {
        calledOnWorker = request.IsDone() && std::this_thread::get_id() != main;
    };
    auto request = WebRequest::Get(Url("/config"), options);
    // WaitFor returning is not taken as proof that OnDone has run; the reset below settles that.
    ASSERT_TRUE(request->WaitFor(Generous));
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsError());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), R"({"is_request_in_eea_or_unknown":false})");
    request.reset();  // joins the worker, so OnDone has run
    EXPECT_TRUE(calledOnWorker);
}

TEST_F(WebRequestTest, PostSendsItsBodyAndType) {
    auto request = WebRequest::Post(Url("/echo"), R"({"a":1})", "application/json");
    ASSERT_TRUE(request->WaitFor(Generous));
    EXPECT_EQ(request->Text(), R"(application/json|{"a":1})");
}

TEST_F(WebRequestTest, AnAnswerOverTheCapFails) {
    auto exact = WebRequest::Get(Url("/exact"));
    auto large = WebRequest::Get(Url("/large"));
    ASSERT_TRUE(exact->WaitFor(Generous));
    ASSERT_TRUE(large->WaitFor(Generous));
    EXPECT_FALSE(exact->IsError());
    EXPECT_EQ(exact->Text().size(), 64u * 1024u);
    // Going over the cap turns the whole request into an error, even though the server answered
    // with status 200.
    EXPECT_TRUE(large->IsError());
    EXPECT_NE(large->Error().find("larger than 65536 bytes"), std::string::npos) << large->Error();
}

TEST_F(WebRequestTest, AServerThatNeverAnswersTimesOut) {
    WebRequestOptions options;
    // Far below the 20 s wait, so it is the request's own timeout that ends it.
    options.Timeout = 300ms;
    auto request = WebRequest::Get(Url("/silent"), options);
    ASSERT_TRUE(request->WaitFor(Generous));
    EXPECT_TRUE(request->IsError());
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // No status line ever arrived, so the code keeps its zero.
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, HttpAndNetworkErrorsAreErrors) {
    auto missing = WebRequest::Get(Url("/missing"));
    ASSERT_TRUE(missing->WaitFor(Generous));
    // An HTTP error status counts as an error, yet code and body stay readable, unlike a failed
    // connection, which has neither.
    EXPECT_TRUE(missing->IsError());
    EXPECT_EQ(missing->Error(), "HTTP error 404");
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(missing->Text(), "not here");

    // Nothing listens on port 1.
    auto refused = WebRequest::Get("http://127.0.0.1:1/x");
    ASSERT_TRUE(refused->WaitFor(Generous));
    EXPECT_TRUE(refused->IsError());

    // Only http and https are spoken.
    auto file = WebRequest::Get("file:///etc/hostname");
    // An unsupported scheme is reported like other failures, through a request that finishes, and
    // no file content shows up as text.
    ASSERT_TRUE(file->WaitFor(Generous));
    EXPECT_TRUE(file->IsError());
    EXPECT_EQ(file->Text(), "");
}

TEST_F(WebRequestTest, DestroyingARunningRequestAbortsIt) {
    WebRequestOptions options;
    // Longer than the 20 s wait on purpose: if Abort did nothing, WaitFor would give up before
    // this timeout could end the request.
    options.Timeout = 60s;
    auto request = WebRequest::Get(Url("/silent"), options);
    EXPECT_FALSE(request->IsDone());
    request->Abort();
    ASSERT_TRUE(request->WaitFor(Generous));
    EXPECT_EQ(request->Error(), "The request was aborted");
}

// A key and a self-signed certificate for 127.0.0.1, made for one test run,
// written where a request can be told to trust it.
class TestCertificate {
public:
    explicit TestCertificate(const std::string& pemPath)
        : _key(EVP_EC_gen("P-256")), _cert(X509_new()) {
        // The stored version number counts from zero, so 2 means X.509 v3, the version that allows
        // the extensions below.
        X509_set_version(_cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(_cert), 1);
        // Valid from an hour ago to an hour ahead; the past start tolerates small clock
        // differences.
        X509_gmtime_adj(X509_getm_notBefore(_cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(_cert), 3600);
        X509_set_pubkey(_cert, _key);
        X509_NAME* name = X509_get_subject_name(_cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject, together with signing by its own key, makes it self-signed.
        X509_set_issuer_name(_cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, _cert, _cert, nullptr, nullptr, 0);
        // Clients match an IP address against the subject alternative name, so the common name
        // alone would not do. CA:TRUE lets the certificate act as its own trust anchor.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(_cert, extension, -1);
            // X509_add_ext stored a copy, so this one still has to be freed.
            X509_EXTENSION_free(extension);
        }
        // The signature covers every field set above, so signing comes last; a later change would
        // invalidate it.
        X509_sign(_cert, _key, EVP_sha256());
        FILE* pem = std::fopen(pemPath.c_str(), "w");
        PEM_write_X509(pem, _cert);
        std::fclose(pem);
    }
    ~TestCertificate() {
        X509_free(_cert);
        EVP_PKEY_free(_key);
    }
    // A copy would free the same key and certificate a second time.
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    // Both accessors lend their pointer; this object keeps ownership.
    X509* Certificate() const { return _cert; }
    EVP_PKEY* Key() const { return _key; }

private:
    EVP_PKEY* _key;
    X509* _cert;
};

// A secure address may move to another secure one, never down to plain http;
// a plain one may move anywhere we speak.
TEST_F(WebRequestTest, RedirectsNeverLeaveHttpsForHttp) {
    TempDir dir;
    std::string trusted = dir.File("trusted.pem");
    // Declared before the server that uses its key and certificate, so it is destroyed after it.
    TestCertificate certificate(trusted);
    httplib::SSLServer secure(certificate.Certificate(), certificate.Key());
    ASSERT_TRUE(secure.is_valid());
    int securePort = secure.bind_to_any_port("127.0.0.1");
    ASSERT_GT(securePort, 0);
    std::string secureBase = "https://127.0.0.1:" + std::to_string(securePort);
    std::string plainConfig = Url("/config");
    secure.Get("/config", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure", "text/plain");
    });
    secure.Get("/down", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(plainConfig);
    });
    secure.Get("/across", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(secureBase + "/config");
    });
    _server.Get("/up", [&](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(secureBase + "/config");
    });
    std::thread serving([&] { secure.listen_after_bind(); });
    while (!secure.is_running())
        std::this_thread::yield();

    WebRequestOptions options;
    // Without this the self-signed certificate would be rejected and the two good redirects would
    // fail too.
    options.CaFile = trusted;
    auto across = WebRequest::Get(secureBase + "/across", options);
    auto down = WebRequest::Get(secureBase + "/down", options);
    auto up = WebRequest::Get(Url("/up"), options);
    for (auto* request : {&across, &down, &up})
        ASSERT_TRUE((*request)->WaitFor(Generous));
    // All three requests are finished by now. The server thread must be joined before the locals
    // its handlers captured by reference go away.
    secure.stop();
    serving.join();

    EXPECT_FALSE(across->IsError()) << across->Error();
    EXPECT_EQ(across->Text(), "secure");
    EXPECT_TRUE(down->IsError());
    // The plain server's JSON would show up here if the downgrade had been followed.
    EXPECT_EQ(down->Text(), "");
    EXPECT_FALSE(up->IsError()) << up->Error();
    EXPECT_EQ(up->Text(), "secure");
}

TEST(FakeWebTest, AnswersFailuresAndSilence) {
    // While this object lives, requests land in it, numbered from 0 in the order they were
    // started.
    FakeWeb web;
    WebRequestOptions options;
    options.Timeout = 2000ms;
    int done = 0;
    options.OnDone = [&](const WebRequest&) { ++done; };
    auto first = WebRequest::Get("https://consent.example/getconfig/pubvendors", options);
    auto second = WebRequest::Get("https://consent.example/other", options);
    auto third = WebRequest::Get("https://consent.example/never", options);
    ASSERT_EQ(web.RequestCount(), 3u);
    EXPECT_EQ(web.Requests()[0].Method, "GET");
    EXPECT_EQ(web.Requests()[0].Url, "https://consent.example/getconfig/pubvendors");
    EXPECT_EQ(web.Requests()[0].Timeout, 2000ms);
    EXPECT_FALSE(first->IsDone());

    // Answered from another thread, as a real worker would do; the join makes the result and the
    // plain int counter visible here.
    std::thread([&] { web.Respond(0, 200, R"({"is_request_in_eea_or_unknown":true})"); }).join();
    web.Fail(1, "Operation timed out after 2000 milliseconds");
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->IsError());
    EXPECT_EQ(first->Text(), R"({"is_request_in_eea_or_unknown":true})");
    EXPECT_TRUE(second->IsError());
    EXPECT_EQ(second->Error(), "Operation timed out after 2000 milliseconds");
    EXPECT_FALSE(third->IsDone());
    // An answer and a failure each call OnDone once; the third request is still open.
    EXPECT_EQ(done, 2);

    third.reset();
    web.Respond(2, 200, "late");  // the request is gone: nothing happens
    EXPECT_EQ(done, 2);

    // From here on requests are answered as they start, so the next one is done without a wait. A
    // 503 becomes the same kind of error text as from a real server.
    web.AnswerAll(WebResponse{503, "busy", ""});
    auto busy = WebRequest::Get("https://consent.example/x");
    EXPECT_TRUE(busy->IsDone());
    EXPECT_EQ(busy->Error(), "HTTP error 503");
}

}  // namespace
}  // namespace pw
