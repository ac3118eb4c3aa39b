/*
 * Checks how the game finds out whether a player must be asked for consent, and how the answers to
 * the terms and consent questions are stored. One fixture runs a real HTTP server on a second
 * thread, so that status codes, bad bodies, silence and refused connections pass through real
 * sockets. The other replaces the network and the browser with fakes, to look at the exact request
 * and at the addresses opened. In both, adding the controller starts the check, so the answer,
 * settings and stored flags that matter must be in place first; frames then run until the result
 * is taken in. A result other than a clear "not in the EEA" ends as consent required.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "features/ads_controller.h"
#include "features/legal_controller.h"
#include "features/legal_repository.h"
#include "features_test_env.h"
#include "support/fake_ads_sdk.h"
#include "support/fake_browser.h"
#include "support/fake_web.h"
#include "support/game_state.h"
#include "support/log_capture.h"

namespace pw {
namespace {

using namespace std::chrono_literals;
using Location = LegalController::UserLocation;

// Shared by the tests of both fixtures, so the controller's wording is matched from one place.
constexpr const char* kCheckWarning = "Error when checking users location, error: ";

// A consent service on 127.0.0.1 that gives the answer the test chooses, or none.
class ConsentServiceTest : public FeatureTest {
protected:
    // Starts the server before a test can launch the controller, because the launch itself sends
    // the request.
    void SetUp() override {
        FeatureTest::SetUp();
        // The handler runs on a server thread, while the test thread chooses the answer. The mutex
        // guards the fields they share.
        _server.Get("/getconfig/pubvendors", [this](const httplib::Request&, httplib::Response& r) {
            Hits += 1;
            std::unique_lock lock(_mutex);
            if (_silent) {
                // Waiting gives up the mutex, so TearDown can take it to set the flag. The
                // predicate covers both a spurious wake-up and a release that came before the wait
                // began.
                _released.wait(lock, [this] { return _release; });
                return;
            }
            r.status = _status;
            r.set_content(_body, "application/json");
        });
        // The system picks a free port, so runs side by side do not collide. Binding here, ahead
        // of the thread, makes the port known before a controller needs it.
        _port = _server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // A stop that comes before the server loop has started is lost and the
        // join in TearDown would hang, so wait until it runs.
        while (!_server.is_running()) std::this_thread::yield();
        // The waits below take real time over many frames; the fake clock must stand still
        // meanwhile.
        Scene->FrameDelta = 0.0;
    }

    // The order matters: first free a handler that is holding back its answer, then destroy the
    // scene, then stop the server and join its thread. A handler still waiting would keep the
    // server from finishing, and a std::thread destroyed while joinable terminates the program.
    void TearDown() override {
        {
            // The flag changes under the mutex, so a handler between testing it and going to sleep
            // cannot miss the wake-up. The block ends the lock before the notification, since the
            // woken handler needs the mutex.
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
        // The controller's request is aborted and joined before the server goes.
        FeatureTest::TearDown();
        _server.stop();
        _thread.join();
    }

    // Call it before Launch: the request goes out when the controller awakes and may be served at
    // once.
    void Answer(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
    }
    // Makes the handler hold the request until TearDown, leaving the controller's own time limit
    // to end the check.
    void NeverAnswer() {
        std::lock_guard lock(_mutex);
        _silent = true;
    }

    LegalController& Launch() {
        // The address is set while the object is inactive, because the controller uses it as soon
        // as it awakes. Plain http is needed as the local server has no TLS.
        return AddConfigured<LegalController>("Legal", [this](LegalController& legal) {
            legal.ConsentServiceScheme = "http";
            legal.ConsentServiceHost = "127.0.0.1:" + std::to_string(_port);
        });
    }

    // Runs frames until the location check has finished (real time: the request
    // goes over a socket).
    void WaitForCheck(LegalController& legal) {
        // Measured on the real clock, as the fake one does not move here. The 20 seconds are a
        // ceiling that turns a check that hangs into a failure.
        auto deadline = std::chrono::steady_clock::now() + 20s;
        while (legal.IsCheckingLocation() && std::chrono::steady_clock::now() < deadline) {
            // The controller takes in a finished request while frames run, so sleeping alone would
            // not end the check.
            Scene->RunFrame();
            std::this_thread::yield();
        }
        ASSERT_FALSE(legal.IsCheckingLocation()) << "the check never ended";
    }

    // Atomic because the server thread counts while the test thread reads.
    std::atomic<int> Hits{0};
    LogCapture Log;

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    // Guards the release flag, the silent flag, the status and the body.
    std::mutex _mutex;
    std::condition_variable _released;
    bool _release = false;
    bool _silent = false;
    int _status = 200;
    std::string _body;
};

// One answer of the service and what must follow from it. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits or underscores.
struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    Location location;
    bool warned;
};

class ConsentAnswerTest : public ConsentServiceTest,
                          public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswerTest, OnlyAClearBooleanDecidesTheLocation) {
    const AnswerCase& c = GetParam();
    // An earlier launch said no prompt was needed; every unclear answer undoes that.
    PreferencesStore::Default().SetInt(LegalRepository::IsConsentRequiredKey, 0);
    Answer(c.status, c.body);
    // A quick local answer may already be in when the launch returns.
    auto& legal = Launch();
    WaitForCheck(legal);

    EXPECT_EQ(Hits.load(), 1);
    EXPECT_EQ(legal.CurrentUserLocation(), c.location);
    // Unknown is treated like a player inside the EEA. A 500 whose body says false still gives
    // Unknown, and the 0 stored above becomes 1.
    bool required = c.location != Location::NotInEEA;
    EXPECT_EQ(legal.IsConsentRequired(), required);
    // Read back from the file without a pause in between, so the result must have been written as
    // soon as it was known.
    EXPECT_EQ(StoredOnDisk(LegalRepository::IsConsentRequiredKey), required ? "1" : "0");
    EXPECT_EQ(Log.HasWarning(kCheckWarning), c.warned) << testing::PrintToString(Log.Warnings());
    std::string expectedInfo =
        "User EEA: " + std::string(LegalController::UserLocationName(c.location));
    std::vector<std::string> infos = Log.Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), expectedInfo), infos.end());
}

// The boolean must be a real JSON boolean in a top-level object, under its exact name, with a
// successful status. "NotUtf8" holds the byte 0xff, which cannot occur in UTF-8. "OverTheCap"
// carries a valid false, but its padding alone fills MaxAnswerBytes, so the JSON around it takes
// the body over the limit.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentAnswerTest,
    ::testing::Values(
        AnswerCase{"NotInEea", 200, R"({"is_request_in_eea_or_unknown": false})",
                   Location::NotInEEA, false},
        AnswerCase{"InEea", 200, R"({"other": 1, "is_request_in_eea_or_unknown": true})",
                   Location::InEEA, false},
        AnswerCase{"MemberAsText", 200, R"({"is_request_in_eea_or_unknown": "false"})",
                   Location::Unknown, true},
        AnswerCase{"MemberAsNumber", 200, R"({"is_request_in_eea_or_unknown": 0})",
                   Location::Unknown, true},
        AnswerCase{"MemberMissing", 200, R"({"in_eea": false})", Location::Unknown, true},
        AnswerCase{"NotAnObject", 200, R"([false])", Location::Unknown, true},
        AnswerCase{"Malformed", 200, R"({"is_request_in_eea_or_unknown": fal)", Location::Unknown,
                   true},
        AnswerCase{"Empty", 200, "", Location::Unknown, true},
        AnswerCase{"NotUtf8", 200, "{\"is_request_in_eea_or_unknown\": \"\xff\"}",
                   Location::Unknown, true},
        AnswerCase{"OverTheCap", 200,
                   R"({"is_request_in_eea_or_unknown": false, "pad": ")" +
                       std::string(LegalController::MaxAnswerBytes, 'x') + R"("})",
                   Location::Unknown, true},
        AnswerCase{"HttpError", 500, R"({"is_request_in_eea_or_unknown": false})",
                   Location::Unknown, true}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

TEST_F(ConsentServiceTest, AServerThatNeverAnswersTimesOutAsConsentRequired) {
    PreferencesStore::Default().SetInt(LegalRepository::IsConsentRequiredKey, 0);
    NeverAnswer();
    auto& legal = Launch();
    // The controller gives up by itself after its limit, two seconds as the request check further
    // down shows, well inside the 20 allowed here.
    WaitForCheck(legal);
    EXPECT_EQ(legal.CurrentUserLocation(), Location::Unknown);
    EXPECT_TRUE(legal.IsConsentRequired());
    EXPECT_TRUE(Log.HasWarning(kCheckWarning));
}

TEST_F(ConsentServiceTest, AnUnreachableServiceIsOneInfoLineAndConsentRequired) {
    PreferencesStore::Default().SetInt(LegalRepository::IsConsentRequiredKey, 0);
    // Nothing listens on port 1, so the connection is refused as when offline.
    auto& legal = AddConfigured<LegalController>("Legal", [](LegalController& l) {
        l.ConsentServiceScheme = "http";
        l.ConsentServiceHost = "127.0.0.1:1";
    });
    WaitForCheck(legal);
    EXPECT_TRUE(legal.IsConsentRequired());
    // Being offline is an ordinary state and must not log a warning, unlike an answer that arrives
    // but cannot be used.
    EXPECT_TRUE(Log.Warnings().empty()) << testing::PrintToString(Log.Warnings());
    std::vector<std::string> infos = Log.Infos();
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& line) {
                                return line.starts_with("Could not reach the consent service");
                            }),
              1);
}

TEST_F(ConsentServiceTest, OnceThroughTheTermsStepNoLaunchAsksAgain) {
    Answer(200, R"({"is_request_in_eea_or_unknown": false})");
    auto& first = Launch();
    WaitForCheck(first);
    first.AcceptTerms();
    // Removes the first controller but not the stored preferences, which is what a restart looks
    // like to the second one.
    GameObject::DestroyImmediate(&first.Owner());

    auto& relaunched = Launch();
    EXPECT_FALSE(relaunched.IsCheckingLocation());
    // A few frames give a request sent late the chance to show up in the count, which must stay at
    // the first launch's 1.
    Scene->RunFrames(3);
    EXPECT_EQ(Hits.load(), 1);
}

// The check as the game makes it, seen through a stand-in network.
class LegalTest : public FeatureTest {
protected:
    LegalController& Launch(const std::function<void(LegalController&)>& configure = {}) {
        return AddConfigured<LegalController>("Legal", [&](LegalController& legal) {
            // An empty std::function throws when called, so the default argument has to be
            // skipped.
            if (configure) configure(legal);
        });
    }

    FakeWeb Web;
    FakeBrowser Browser;
    LogCapture Log;
};

TEST_F(LegalTest, TheGameAsksTheSettingsHostOverHttpsWithATwoSecondLimit) {
    // The host is put in the settings, not on the controller, and before the launch that builds
    // the address from it.
    EditSettings(
        *Game, [](GameSettings& settings) { settings.ConsentServiceHost = "consent.example.com"; });
    auto& legal = Launch();
    // The request is out before the first frame. Fatal on failure, as the next line indexes the
    // list.
    ASSERT_EQ(Web.RequestCount(), 1u);
    WebRequestInfo request = Web.Requests()[0];
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.Url, "https://consent.example.com/getconfig/pubvendors");
    EXPECT_EQ(request.Timeout, 2000ms);

    Web.Respond(0, 200, R"({"is_request_in_eea_or_unknown": false})");
    Scene->RunFrame();
    EXPECT_FALSE(legal.IsCheckingLocation());
    EXPECT_FALSE(legal.IsConsentRequired());
}

TEST_F(LegalTest, AHostThatMakesNoValidAddressCountsAsConsentRequired) {
    const char* hosts[] = {"", "bad host", "consent.example.com\"&x"};
    for (const char* host : hosts) {
        // Reset each round, since the round before has left a 1 that would hide a missing update.
        PreferencesStore::Default().SetInt(LegalRepository::IsConsentRequiredKey, 0);
        auto& legal = Launch([host](LegalController& l) { l.ConsentServiceHost = host; });
        EXPECT_EQ(legal.ConsentServiceUrl(), "") << host;
        EXPECT_FALSE(legal.IsCheckingLocation());
        EXPECT_TRUE(legal.IsConsentRequired()) << host;
        // Each host gets a controller of its own, so the previous one goes first.
        GameObject::DestroyImmediate(&legal.Owner());
    }
    // A host with no usable address fails before the network is touched, with one warning for each
    // of the three.
    EXPECT_EQ(Web.RequestCount(), 0u);
    EXPECT_EQ(Log.CountWarnings(kCheckWarning), 3);
}

TEST_F(LegalTest, ANewInstallHasTheDocumentedDefaults) {
    EditSettings(
        *Game, [](GameSettings& settings) { settings.ConsentServiceHost = "consent.example.com"; });
    // The fake network has not replied, so the check stays open, and until it is decided consent
    // counts as required.
    auto& legal = Launch();
    EXPECT_TRUE(legal.HasConsent());
    EXPECT_FALSE(legal.HasAcceptedTerms());
    EXPECT_FALSE(legal.HasAskedAboutConsent());
    EXPECT_TRUE(legal.IsConsentRequired());
    EXPECT_TRUE(legal.IsCheckingLocation());
}

TEST_F(LegalTest, AcceptingTheTermsIsDurableAtOnceAndStartsAdvertising) {
    FakeAdsSdk sdk;
    auto& ads = Scene->Add<AdsController>("Ads");
    Scene->RunFrame();
    // A frame has run, yet advertising waits: the player has not been through the terms step.
    ASSERT_FALSE(ads.IsInitialized());

    auto& legal = Launch();
    legal.AcceptTerms();
    // No frame runs in between, so accepting the terms must start advertising directly.
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(sdk.Initializations, 1);
    EXPECT_EQ(StoredOnDisk(LegalRepository::HasAcceptedTermsKey), "1");
    EXPECT_EQ(StoredOnDisk(LegalRepository::HasAskedAboutConsentKey), "1");
    // The fake SDK is local to this test and dies before TearDown clears the scene, so the ads
    // controller that uses it has to go first.
    GameObject::DestroyImmediate(&ads.Owner());
}

TEST_F(LegalTest, ConsentCanBeSetAndToggled) {
    auto& legal = Launch();
    legal.SetUserConsent(false);
    EXPECT_FALSE(legal.HasConsent());
    EXPECT_EQ(StoredOnDisk(LegalRepository::HasUserConsentKey), "0");
    // The toggle returns the new state, here back to true after the explicit false.
    EXPECT_TRUE(legal.ToggleUserConsent());
    EXPECT_TRUE(legal.HasConsent());
    std::vector<std::string> infos = Log.Infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Setting user consent to False"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Setting user consent to True"), infos.end());

    legal.MarkAskedAboutConsent();
    EXPECT_TRUE(legal.HasAskedAboutConsent());
}

TEST_F(LegalTest, OnlyWellFormedDocumentAddressesOpen) {
    auto& legal = Launch([](LegalController& l) {
        l.PrivacyPolicyUrl = "https://peekaword.example.com/privacy";
        l.TermsOfServiceUrl = "";
        l.PrivacyAndTermsUrl = "javascript:alert(1)";
    });
    // The empty address and the javascript: one are tried first, so the single opened page also
    // shows that a refused address does not block a later one.
    legal.OpenTermsOfService();
    legal.OpenPrivacyAndTerms();
    legal.OpenPrivacyPolicy();
    EXPECT_EQ(Browser.OpenedUrls(),
              std::vector<std::string>{"https://peekaword.example.com/privacy"});
}

}  // namespace
}  // namespace pw
