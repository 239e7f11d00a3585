// The tween library's ease curves: their ends, a few known points, the back curves' overshoot.
#include "platform/tween/Ease.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tween {
namespace {

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsProgress) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6) << i;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << i;
        EXPECT_EQ(Evaluate(ease, -0.5f), Evaluate(ease, 0)) << i;
        EXPECT_EQ(Evaluate(ease, 1.5f), Evaluate(ease, 1)) << i;
    }
}

TEST(EaseTest, KnownPoints) {
    struct Case {
        Ease ease;
        float p, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.p), c.expected, 1e-5)
            << static_cast<int>(c.ease) << " at " << c.p;
}

TEST(EaseTest, OutBackOvershootsByTenPercentThenSettles) {
    float peak = 0, peakAt = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float p = i / 10000.0f;
        const float v = Evaluate(Ease::OutBack, p);
        if (v > peak) peak = v, peakAt = p;
    }
    // s = 1.70158 is the constant of a 10% overshoot, reached at p = 1 - 2s / (3(s + 1)).
    EXPECT_NEAR(peak, 1.1f, 1e-4);
    EXPECT_NEAR(peakAt, 0.5806f, 0.002);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.9f), 1.0f);
    // Its mirror dips as far below 0 at the start.
    EXPECT_NEAR(Evaluate(Ease::InBack, 1 - peakAt), -0.1f, 1e-4);
}

TEST(EaseTest, AValueOutsideTheEnumerationIsLinear) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(99), 0.4f), 0.4f);
}

}  // namespace
}  // namespace tween
