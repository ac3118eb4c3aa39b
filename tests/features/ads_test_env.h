#pragma once

#include <string>
#include <vector>

#include "features/ads_controller.h"
#include "features/legal_repository.h"
#include "features_test_env.h"
#include "support/fake_ads_sdk.h"
#include "support/log_capture.h"

namespace pw {

// An ads controller over a scripted SDK, with the release build's unit
// identifiers. Frames run 1/60 s apart on the fake clock.
class AdsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        AdsController::SetDevelopmentBuild(false);
    }
    void TearDown() override {
        FeatureTest::TearDown();
        AdsController::SetDevelopmentBuild(true);
    }

    // The player has been through the terms step (and, unless told, consents).
    void MarkAskedAboutConsent(bool consent = true) {
        PreferencesStore::Default().SetInt(LegalRepository::HasAskedAboutConsentKey, 1);
        PreferencesStore::Default().SetInt(LegalRepository::HasUserConsentKey, consent ? 1 : 0);
    }

    // Adds the controller and runs its first frame (Start, then the per-frame work).
    AdsController& AddAds() {
        auto& ads = AddConfigured<AdsController>("Ads", [](AdsController& a) {
            a.AndroidAdMobAppId = "app-1";
            a.AndroidBannerAdUnitId = "banner-1";
            a.AndroidInterstitialAdUnitId = "interstitial-1";
            a.AndroidRewardedVideoAdUnitId = "rewarded-1";
        });
        Scene->RunFrame();
        return ads;
    }

    // The events handled so far, in order.
    std::vector<std::string> HandledEvents() const {
        const std::string prefix = "Admob event callback: ";
        std::vector<std::string> handled;
        for (const std::string& line : Log.Infos()) {
            if (line.starts_with(prefix)) handled.push_back(line.substr(prefix.size()));
        }
        return handled;
    }

    FakeAdsSdk Sdk;
    LogCapture Log;
};

}  // namespace pw
