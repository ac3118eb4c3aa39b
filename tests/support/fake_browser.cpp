#include "support/fake_browser.h"

#include "platform/services/browser.h"

namespace pw {

FakeBrowser::FakeBrowser() {
    Browser::SetSpawner([this](const std::vector<std::string>& arguments) {
        std::lock_guard lock(_mutex);
        if (FailLaunches) return false;
        _launches.push_back(arguments);
        return true;
    });
}

FakeBrowser::~FakeBrowser() {
    Browser::SetSpawner({});
}

std::vector<std::string> FakeBrowser::OpenedUrls() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> urls;
    for (const auto& launch : _launches)
        urls.push_back(launch.back());
    return urls;
}

std::vector<std::vector<std::string>> FakeBrowser::Launches() const {
    std::lock_guard lock(_mutex);
    return _launches;
}

}  // namespace pw
