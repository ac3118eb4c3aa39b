/*
 * Replaces the browser opener with one that records addresses under a lock; the opener captures
 * this object, so the destructor removes it.
 */
#include "support/fake_browser.h"

#include "platform/services/browser.h"

namespace pw {

FakeBrowser::FakeBrowser() {
    Browser::SetOpener([this](const std::string& url) {
        std::lock_guard lock(_mutex);
        // A refused launch is not recorded.
        if (FailLaunches) return false;
        _launches.push_back(url);
        return true;
    });
}

FakeBrowser::~FakeBrowser() {
    Browser::SetOpener({});
}

std::vector<std::string> FakeBrowser::OpenedUrls() const {
    std::lock_guard lock(_mutex);
    return _launches;
}

}  // namespace pw
