/*
 * Shows that a desktop reports no haptics yet accepts Play, that a fake takes over the shared
 * instance for as long as it lives, and that pattern names can be parsed back.
 */
#include <gtest/gtest.h>

#include "platform/services/haptics.h"
#include "support/fake_haptics.h"

namespace pw {
namespace {

TEST(HapticsTest, DesktopHasNoneAndAFakeStandsIn) {
    EXPECT_FALSE(Haptics::Instance().IsSupported());
    Haptics::Instance().Play(HapticPattern::Success);  // harmless
    {
        FakeHaptics fake;
        EXPECT_TRUE(Haptics::Instance().IsSupported());
        Haptics::Instance().Play(HapticPattern::LightImpact);
        EXPECT_EQ(fake.Played, std::vector<HapticPattern>{HapticPattern::LightImpact});
    }
    EXPECT_FALSE(Haptics::Instance().IsSupported());
}

TEST(HapticsTest, PatternNamesRoundTrip) {
    for (HapticPattern pattern : {HapticPattern::Selection, HapticPattern::Failure,
                                  HapticPattern::SoftImpact, HapticPattern::None}) {
        // None has a name of its own and must come back as a pattern. An unknown name such as
        // Rumble gives no value instead, so callers can tell the two apart.
        EXPECT_EQ(ParseHapticPattern(HapticPatternName(pattern)), pattern);
    }
    EXPECT_EQ(HapticPatternName(HapticPattern::MediumImpact), "MediumImpact");
    EXPECT_EQ(ParseHapticPattern("Rumble"), std::nullopt);
}

}  // namespace
}  // namespace pw
