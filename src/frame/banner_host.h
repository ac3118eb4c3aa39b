#pragma once

#include "frame/banner_position.h"

namespace pw {

// Where the screens get their banner from. The ads part registers itself while it
// lives; without it a screen has no banner and loses no room to one.
class BannerHost {
public:
    virtual ~BannerHost() = default;

    virtual void ShowBannerAd(BannerPosition bannerPosition) = 0;
    virtual void HideBannerAd() = 0;
    virtual float BannerHeightInPixels() = 0;

    static BannerHost* Current() { return _current; }
    static void Register(BannerHost* host) { _current = host; }
    static void Unregister(BannerHost* host) {
        if (_current == host) _current = nullptr;
    }

private:
    static inline BannerHost* _current = nullptr;
};

}  // namespace pw
