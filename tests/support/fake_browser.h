#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace pw {

// Catches what Browser::OpenUrl would start, so no browser opens. Installs
// itself while alive.
class FakeBrowser {
public:
    FakeBrowser();
    ~FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;

    // The addresses handed to the desktop, in order.
    std::vector<std::string> OpenedUrls() const;
    // Makes later launches fail, as when the desktop has no opener.
    bool FailLaunches = false;

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _launches;
};

}  // namespace pw
