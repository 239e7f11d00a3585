// The easing curves: the dispatch table against the named functions, the ends of every curve,
// and the particular forms (no overshoot constant in Back, the 13/2 pi elastic, the bounce
// parabolas).
#include "story/Easings.h"

#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "engine/TypeRegistry.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using Tessaly::Easings;
using Ease = Easings::EaseType;

// One row ties an enum value to the function it must select and to its registered name. The rows
// stand in the order of the enum's numbers, because the first test uses the row index as the
// expected number.
struct Curve {
    Ease type;
    float (*fn)(float);
    const char* name;
    // Set for curves made of two halves, which must also pass through 0.5 at progress 0.5.
    bool inOut;
};

// Written out here on purpose: the player's table must agree with it row by row.
constexpr Curve kCurves[] = {
    {Ease::Linear, &Easings::Linear, "Linear", false},
    {Ease::QuadraticEaseIn, &Easings::QuadraticEaseIn, "QuadraticEaseIn", false},
    {Ease::QuadraticEaseOut, &Easings::QuadraticEaseOut, "QuadraticEaseOut", false},
    {Ease::QuadraticEaseInOut, &Easings::QuadraticEaseInOut, "QuadraticEaseInOut", true},
    {Ease::CubicEaseIn, &Easings::CubicEaseIn, "CubicEaseIn", false},
    {Ease::CubicEaseOut, &Easings::CubicEaseOut, "CubicEaseOut", false},
    {Ease::CubicEaseInOut, &Easings::CubicEaseInOut, "CubicEaseInOut", true},
    {Ease::QuarticEaseIn, &Easings::QuarticEaseIn, "QuarticEaseIn", false},
    {Ease::QuarticEaseOut, &Easings::QuarticEaseOut, "QuarticEaseOut", false},
    {Ease::QuarticEaseInOut, &Easings::QuarticEaseInOut, "QuarticEaseInOut", true},
    {Ease::QuinticEaseIn, &Easings::QuinticEaseIn, "QuinticEaseIn", false},
    {Ease::QuinticEaseOut, &Easings::QuinticEaseOut, "QuinticEaseOut", false},
    {Ease::QuinticEaseInOut, &Easings::QuinticEaseInOut, "QuinticEaseInOut", true},
    {Ease::SineEaseIn, &Easings::SineEaseIn, "SineEaseIn", false},
    {Ease::SineEaseOut, &Easings::SineEaseOut, "SineEaseOut", false},
    {Ease::SineEaseInOut, &Easings::SineEaseInOut, "SineEaseInOut", true},
    {Ease::CircularEaseIn, &Easings::CircularEaseIn, "CircularEaseIn", false},
    {Ease::CircularEaseOut, &Easings::CircularEaseOut, "CircularEaseOut", false},
    {Ease::CircularEaseInOut, &Easings::CircularEaseInOut, "CircularEaseInOut", true},
    {Ease::ExponentialEaseIn, &Easings::ExponentialEaseIn, "ExponentialEaseIn", false},
    {Ease::ExponentialEaseOut, &Easings::ExponentialEaseOut, "ExponentialEaseOut", false},
    {Ease::ExponentialEaseInOut, &Easings::ExponentialEaseInOut, "ExponentialEaseInOut", true},
    {Ease::ElasticEaseIn, &Easings::ElasticEaseIn, "ElasticEaseIn", false},
    {Ease::ElasticEaseOut, &Easings::ElasticEaseOut, "ElasticEaseOut", false},
    {Ease::ElasticEaseInOut, &Easings::ElasticEaseInOut, "ElasticEaseInOut", true},
    {Ease::BackEaseIn, &Easings::BackEaseIn, "BackEaseIn", false},
    {Ease::BackEaseOut, &Easings::BackEaseOut, "BackEaseOut", false},
    {Ease::BackEaseInOut, &Easings::BackEaseInOut, "BackEaseInOut", true},
    {Ease::BounceEaseIn, &Easings::BounceEaseIn, "BounceEaseIn", false},
    {Ease::BounceEaseOut, &Easings::BounceEaseOut, "BounceEaseOut", false},
    {Ease::BounceEaseInOut, &Easings::BounceEaseInOut, "BounceEaseInOut", true},
};
// The first test indexes the table up to kEaseTypeCount, so a missing row would make it read past
// the end. A new enum value therefore fails to compile until it has a row here.
static_assert(std::size(kCurves) == Easings::kEaseTypeCount);

constexpr float kPi = std::numbers::pi_v<float>;

TEST(EasingsTest, EveryValueHasItsNumberItsFileNameAndItsFunction) {
    // A plain TEST has no engine fixture, so the types are registered here before the enum's names
    // are looked up.
    RegisterTestTypes();
    const EnumInfo* names = EnumSlot<Ease>();
    ASSERT_NE(names, nullptr);
    for (int i = 0; i < Easings::kEaseTypeCount; ++i) {
        const Curve& c = kCurves[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.type), i);
        const std::string* name = names->NameOf(i);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(*name, c.name);
        // The samples avoid 0 and 1, where the curves agree and a wrong entry would go unnoticed.
        // 0.5 alone would not tell the in-out forms apart either, hence values on both sides of
        // it. Equality is exact because both sides should run the same function on the same float.
        for (float p : {0.1f, 0.3f, 0.5f, 0.7f, 0.95f})
            EXPECT_EQ(Easings::Interpolate(p, c.type), c.fn(p)) << "p = " << p;
    }
}

TEST(EasingsTest, EveryCurveRunsFromZeroToOneAndInOutFormsPassTheMiddle) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(0), 0, 1e-5f);
        EXPECT_NEAR(c.fn(1), 1, 1e-5f);
        if (c.inOut) {
            // A quarter circle, 0.5 * (1 - sqrt(1 - 4p²)), is still about 0.001 short of the
            // middle when p is a millionth before it, so the check of the join below needs the
            // wider tolerance of 2e-3.
            EXPECT_NEAR(c.fn(0.5f), 0.5f, 1e-5f);
            // The two halves meet where they switch (the circular one arrives upright).
            EXPECT_NEAR(c.fn(0.5f - 1e-6f), c.fn(0.5f), 2e-3f);
        }
    }
}

// The bare formula 2^(10(p - 1)) gives 2^-10, about 0.001, at 0 instead of 0, so the ends have to
// be handled apart from it. Exact comparison catches the loss of that handling.
TEST(EasingsTest, ExponentialEndsAreExact) {
    EXPECT_EQ(Easings::ExponentialEaseIn(0), 0.0f);
    EXPECT_EQ(Easings::ExponentialEaseOut(1), 1.0f);
    EXPECT_EQ(Easings::ExponentialEaseInOut(0), 0.0f);
    EXPECT_EQ(Easings::ExponentialEaseInOut(1), 1.0f);
    // Just inside the ends the formula itself runs.
    EXPECT_NEAR(Easings::ExponentialEaseIn(0.5f), std::pow(2.0f, -5.0f), 1e-7f);
}

TEST(EasingsTest, BackAndElasticOvershootBothWays) {
    // p^3 - p sin(pi p): no 1.70158 constant.
    EXPECT_NEAR(Easings::BackEaseIn(0.5f), 0.125f - 0.5f, 1e-6f);
    // The out form is the in form mirrored: 1 - (0.125 - 0.5) = 1.375, well above the end value.
    EXPECT_NEAR(Easings::BackEaseOut(0.5f), 1.375f, 1e-6f);
    // Each half is a whole curve at half size: progress 0.25 maps to 0.5 of the in curve, giving
    // -0.1875, and 0.75 maps to 0.5 of the out curve, giving 1.1875.
    EXPECT_NEAR(Easings::BackEaseInOut(0.25f), 0.5f * Easings::BackEaseIn(0.5f), 1e-6f);
    EXPECT_NEAR(Easings::BackEaseInOut(0.75f), 0.5f * Easings::BackEaseOut(0.5f) + 0.5f, 1e-6f);

    // The angle is 13/2 pi times 0.5. Its sine is about -0.707, and scaled by 1/32 the result is
    // about -0.022, so the curve dips below its start.
    EXPECT_NEAR(Easings::ElasticEaseIn(0.5f), std::sin(13 * kPi / 4) * std::pow(2.0f, -5.0f),
                1e-6f);
    EXPECT_LT(Easings::ElasticEaseIn(0.5f), 0);
    float highest = 0;
    // Scans in steps of 0.01 rather than relying on where the peak lies. The 1.01 limit keeps
    // rounding near the end value from passing as an overshoot.
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, Easings::ElasticEaseOut(i / 100.f));
    EXPECT_GT(highest, 1.01f);
}

TEST(EasingsTest, ParticularFormsAndBounceBreakpoints) {
    EXPECT_NEAR(Easings::SineEaseIn(0.5f), 1 - std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(Easings::CircularEaseOut(0.5f), std::sqrt(0.75f), 1e-6f);
    // 0.2 lies before the first breakpoint, 4/11, so the first parabola applies: 7.5625 * 0.04 =
    // 0.3025. The same parabola reaches exactly 1 at 4/11.
    EXPECT_NEAR(Easings::BounceEaseOut(0.2f), 121.f / 16 * 0.04f, 1e-6f);
    // Each parabola lands on 1 where the next one takes off.
    for (float at : {4 / 11.f, 8 / 11.f, 9 / 10.f}) {
        SCOPED_TRACE(at);
        // Sampled just before and at the breakpoint, so that a jump between neighbouring parabolas
        // shows up from either side.
        EXPECT_NEAR(Easings::BounceEaseOut(at - 1e-5f), 1, 1e-3f);
        EXPECT_NEAR(Easings::BounceEaseOut(at), 1, 1e-3f);
    }
    // The in form is the out form turned around in both progress and value. 0.7 falls between 4/11
    // and 8/11, so this goes through the second parabola.
    EXPECT_NEAR(Easings::BounceEaseIn(0.3f), 1 - Easings::BounceEaseOut(0.7f), 1e-6f);
}

TEST(EasingsTest, OutOfRangeTypesAndProgressAreNotClamped) {
    // The table's numbers run from 0 to 30, so 31 and -1 are the nearest values outside it. Both
    // return the progress unchanged, as Linear does.
    EXPECT_EQ(Easings::Interpolate(0.3f, static_cast<Ease>(31)), 0.3f);
    EXPECT_EQ(Easings::Interpolate(0.3f, static_cast<Ease>(-1)), 0.3f);
    EXPECT_EQ(Easings::Interpolate(1.5f, Ease::Linear), 1.5f);
    // Progress beyond 1 goes straight into the formula: 2² = 4 here, and 1.1 * (2 - 1.1) = 0.99
    // for the out curve below.
    EXPECT_FLOAT_EQ(Easings::Interpolate(2, Ease::QuadraticEaseIn), 4);
    // An out curve past 1 comes back below it: the player must not take it as the end pose.
    EXPECT_LT(Easings::Interpolate(1.1f, Ease::QuadraticEaseOut), 1);
}

}  // namespace
}  // namespace wf::test
