/*
 * Checks every easing curve at its ends and selected curves at points in between. The first suite
 * runs over all enum values, so a new curve is covered as soon as Easing::Count includes it. The
 * second compares hand-computed values, and the last looks at curves that are meant to leave the 0
 * to 1 range.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

namespace pw {
namespace {

class EaseTest : public ::testing::TestWithParam<int> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndIsContinuousThere) {
    Ease ease = static_cast<Ease>(GetParam());
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
    // No jump right next to the ends (a wrong formula usually shows here); the
    // circular curves are steep there, hence the allowance.
    EXPECT_NEAR(Easing::Evaluate(ease, 1e-4f), 0.0f, 2e-2f) << Easing::Name(ease);
    // The circular ease-in is the tight case: at t = 0.9999 it gives 1 - sqrt(1 - t * t), about
    // 0.986, so 0.014 away from 1 and inside the 0.02 allowed.
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-4f), 1.0f, 2e-2f) << Easing::Name(ease);
    // Out-of-range progress is clamped.
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
}

// Range leaves out its upper end, so the enum values must run without gaps from 0 to Count - 1.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseTest, ::testing::Range(0, Easing::Count),
                         [](const auto& info) {
                             // Curve names become test names, so each must be unique and made of
                             // letters, digits or underscores.
                             return Easing::Name(static_cast<Ease>(info.param));
                         });

struct PointCase {
    Ease Curve;
    float T;
    float Expected;
};

class EasePointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(EasePointTest, MatchesTheCurveInBetween) {
    EXPECT_NEAR(Easing::Evaluate(GetParam().Curve, GetParam().T), GetParam().Expected, 1e-4f)
        << Easing::Name(GetParam().Curve);
}

// Worked examples: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125; InExpo at 0.5 is 2^-5 = 0.03125;
// InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375.
INSTANTIATE_TEST_SUITE_P(Points, EasePointTest,
                         ::testing::Values(PointCase{Ease::Linear, 0.25f, 0.25f},
                                           PointCase{Ease::InQuad, 0.5f, 0.25f},
                                           PointCase{Ease::OutQuad, 0.5f, 0.75f},
                                           PointCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           PointCase{Ease::InCubic, 0.5f, 0.125f},
                                           PointCase{Ease::OutCubic, 0.5f, 0.875f},
                                           PointCase{Ease::InOutSine, 0.5f, 0.5f},
                                           PointCase{Ease::OutSine, 0.5f, 0.7071068f},
                                           PointCase{Ease::InExpo, 0.5f, 0.03125f},
                                           PointCase{Ease::OutBounce, 0.5f, 0.765625f},
                                           PointCase{Ease::InOutCubic, 0.75f, 0.9375f}));

TEST(EaseShapeTest, BackAndElasticOvershoot) {
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    // The optional third argument sets how far the curve shoots over; 3.0 goes further than the
    // default.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.8f));
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
}  // namespace pw
