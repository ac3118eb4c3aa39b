/*
 * Covers the check that an address must pass before a browser is launched, and the launch itself.
 * A table of addresses runs through IsWellFormedHttpUrl, then OpenUrl is called with a fake
 * browser that records what it is given. OpenUrl returns false both for a refused address and for
 * a failed launch, but a refused one never gets as far as the browser.
 */
#include <gtest/gtest.h>

#include "platform/services/browser.h"
#include "support/fake_browser.h"
#include "support/log_capture.h"

namespace pw {
namespace {

struct UrlCase {
    const char* url;
    bool wellFormed;
};

class BrowserUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BrowserUrlTest, AcceptsOnlyWellFormedWebAddresses) {
    // The address is printed on failure because the generated test names carry just an index.
    EXPECT_EQ(Browser::IsWellFormedHttpUrl(GetParam().url), GetParam().wellFormed)
        << GetParam().url;
}

// The scheme may be in upper case, but it has to be http or https with a host after it. Ports run
// from 1 to 65535, so 0, 65536 and 99999 are refused. Apostrophes and parentheses pass, while
// spaces, line breaks, double quotes and angle brackets do not. A percent sign needs two hex
// digits, so %20 passes and %zz fails. User names and non-ASCII hosts are refused.
INSTANTIATE_TEST_SUITE_P(
    Urls, BrowserUrlTest,
    ::testing::Values(
        UrlCase{"https://example.com", true}, UrlCase{"http://example.com/", true},
        UrlCase{"HTTPS://Example.COM/privacy?lang=en#top", true},
        UrlCase{"https://sub.example.co.uk:8443/a/b%20c", true},
        UrlCase{"http://127.0.0.1:8080/x", true}, UrlCase{"http://[::1]:80/", true},
        UrlCase{"https://example.com/it's(ok)", true}, UrlCase{"", false},
        UrlCase{"example.com", false}, UrlCase{"ftp://example.com", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"https://", false}, UrlCase{"https:///path", false},
        UrlCase{"https://exa mple.com", false}, UrlCase{"https://example.com/a b", false},
        UrlCase{"https://example.com/\n", false}, UrlCase{"https://example.com/\"quoted\"", false},
        UrlCase{"https://example.com/<x>", false}, UrlCase{"https://-bad-.com", false},
        UrlCase{"https://a..b", false}, UrlCase{"https://example.com:port", false},
        UrlCase{"https://example.com:123456", false}, UrlCase{"https://example.com:99999", false},
        UrlCase{"https://example.com:0", false}, UrlCase{"https://example.com:65535/", true},
        UrlCase{"https://example.com:1", true}, UrlCase{"https://example.com:65536", false}, UrlCase{"https://user@example.com", false},
        UrlCase{"https://example.com/%zz", false}, UrlCase{"https://exämple.com", false},
        UrlCase{"--help", false}));

TEST(BrowserTest, OpensGoodAddressesAsTheyAre) {
    FakeBrowser browser;
    EXPECT_TRUE(Browser::OpenUrl("https://example.com/terms"));
    EXPECT_EQ(browser.OpenedUrls(), std::vector<std::string>{"https://example.com/terms"});
}

TEST(BrowserTest, BadAddressesOpenNothingAndWarn) {
    FakeBrowser browser;
    LogCapture log;
    EXPECT_FALSE(Browser::OpenUrl(""));
    // The spaces alone make this address malformed, so it is turned down before anything is
    // launched.
    EXPECT_FALSE(Browser::OpenUrl("https://example.com/;rm -rf ~"));
    EXPECT_TRUE(browser.OpenedUrls().empty());
    EXPECT_EQ(log.CountWarnings("Could not open"), 2);
}

TEST(BrowserTest, AFailedLaunchIsReported) {
    FakeBrowser browser;
    // The address below is well formed, so the false result can come from the launch alone.
    browser.FailLaunches = true;
    EXPECT_FALSE(Browser::OpenUrl("https://example.com"));
}

}  // namespace
}  // namespace pw
