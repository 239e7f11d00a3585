/*
 * Evaluates easing curves through one table that ties each EaseType number to a name and a
 * function. Interpolate indexes it to pick a curve, and RegisterEaseType publishes its names to
 * scene files, so row order must match the enumeration. The curves hold no state. Apart from
 * special-cased end points, an out form is its in form mirrored, 1 - in(1 - p), and an in-out form
 * joins a half-size copy of each at 0.5.
 */
#include "story/Easings.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/TypeRegistry.h"

namespace Tessaly {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;

// One row per EaseType value, in the enumeration's order: its name in scene files and its curve.
struct NamedCurve {
    const char* name;
    float (*curve)(float);
};
constexpr NamedCurve kCurves[] = {
    {"Linear", &Easings::Linear},
    {"QuadraticEaseIn", &Easings::QuadraticEaseIn},
    {"QuadraticEaseOut", &Easings::QuadraticEaseOut},
    {"QuadraticEaseInOut", &Easings::QuadraticEaseInOut},
    {"CubicEaseIn", &Easings::CubicEaseIn},
    {"CubicEaseOut", &Easings::CubicEaseOut},
    {"CubicEaseInOut", &Easings::CubicEaseInOut},
    {"QuarticEaseIn", &Easings::QuarticEaseIn},
    {"QuarticEaseOut", &Easings::QuarticEaseOut},
    {"QuarticEaseInOut", &Easings::QuarticEaseInOut},
    {"QuinticEaseIn", &Easings::QuinticEaseIn},
    {"QuinticEaseOut", &Easings::QuinticEaseOut},
    {"QuinticEaseInOut", &Easings::QuinticEaseInOut},
    {"SineEaseIn", &Easings::SineEaseIn},
    {"SineEaseOut", &Easings::SineEaseOut},
    {"SineEaseInOut", &Easings::SineEaseInOut},
    {"CircularEaseIn", &Easings::CircularEaseIn},
    {"CircularEaseOut", &Easings::CircularEaseOut},
    {"CircularEaseInOut", &Easings::CircularEaseInOut},
    {"ExponentialEaseIn", &Easings::ExponentialEaseIn},
    {"ExponentialEaseOut", &Easings::ExponentialEaseOut},
    {"ExponentialEaseInOut", &Easings::ExponentialEaseInOut},
    {"ElasticEaseIn", &Easings::ElasticEaseIn},
    {"ElasticEaseOut", &Easings::ElasticEaseOut},
    {"ElasticEaseInOut", &Easings::ElasticEaseInOut},
    {"BackEaseIn", &Easings::BackEaseIn},
    {"BackEaseOut", &Easings::BackEaseOut},
    {"BackEaseInOut", &Easings::BackEaseInOut},
    {"BounceEaseIn", &Easings::BounceEaseIn},
    {"BounceEaseOut", &Easings::BounceEaseOut},
    {"BounceEaseInOut", &Easings::BounceEaseInOut},
};
// Catches a missing or extra row when compiling, but not two rows in the wrong order.
static_assert(std::size(kCurves) == Easings::kEaseTypeCount);
}  // namespace

float Easings::Interpolate(float p, EaseType function) {
    const int index = static_cast<int>(function);
    // A number from a file or a cast outside the enumeration eases nothing.
    if (index < 0 || index >= kEaseTypeCount) return p;
    return kCurves[index].curve(p);
}

float Easings::Linear(float p) {
    return p;
}

float Easings::QuadraticEaseIn(float p) {
    return p * p;
}

float Easings::QuadraticEaseOut(float p) {
    // The mirrored square multiplied out: p = 0.5 gives 0.75.
    return -(p * (p - 2));
}

float Easings::QuadraticEaseInOut(float p) {
    if (p < 0.5f) return 2 * p * p;
    return -2 * p * p + 4 * p - 1;
}

float Easings::CubicEaseIn(float p) {
    return p * p * p;
}

float Easings::CubicEaseOut(float p) {
    const float f = p - 1;
    // f runs from -1 to 0 and an odd power keeps its sign, so the curve climbs to 1: p = 0.5 gives
    // 1 - 0.125 = 0.875.
    return f * f * f + 1;
}

float Easings::CubicEaseInOut(float p) {
    if (p < 0.5f) return 4 * p * p * p;
    const float f = 2 * p - 2;
    // f runs from -1 to 0 over the second half: p = 0.75 gives f = -0.5 and 0.9375.
    return 0.5f * f * f * f + 1;
}

float Easings::QuarticEaseIn(float p) {
    return p * p * p * p;
}

float Easings::QuarticEaseOut(float p) {
    const float f = p - 1;
    // A fourth power would lose the sign of f, so one factor is written as 1 - p to keep the
    // product negative: p = 0.5 gives 0.9375.
    return f * f * f * (1 - p) + 1;
}

float Easings::QuarticEaseInOut(float p) {
    if (p < 0.5f) return 8 * p * p * p * p;
    const float f = p - 1;
    // An even power is never negative, so the minus sign is in the factor: p = 0.75 gives 1 -
    // 8/256 = 0.96875.
    return -8 * f * f * f * f + 1;
}

float Easings::QuinticEaseIn(float p) {
    return p * p * p * p * p;
}

float Easings::QuinticEaseOut(float p) {
    const float f = p - 1;
    return f * f * f * f * f + 1;
}

float Easings::QuinticEaseInOut(float p) {
    if (p < 0.5f) return 16 * p * p * p * p * p;
    const float f = 2 * p - 2;
    return 0.5f * f * f * f * f * f + 1;
}

float Easings::SineEaseIn(float p) {
    // Uses the sine from -90 to 0 degrees, raised by 1, so it starts flat and is steepest at the
    // end.
    return std::sin((p - 1) * kHalfPi) + 1;
}

float Easings::SineEaseOut(float p) {
    return std::sin(p * kHalfPi);
}

float Easings::SineEaseInOut(float p) {
    return 0.5f * (1 - std::cos(p * kPi));
}

float Easings::CircularEaseIn(float p) {
    // A quarter of a unit circle: p = 0.6 gives 1 - 0.8 = 0.2.
    return 1 - std::sqrt(1 - p * p);
}

float Easings::CircularEaseOut(float p) {
    return std::sqrt((2 - p) * p);
}

float Easings::CircularEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * (p * p)));
    // The upper quarter circle at half size: p = 0.7 gives a root of 0.8 and a result of 0.9.
    return 0.5f * (std::sqrt(-((2 * p) - 3) * ((2 * p) - 1)) + 1);
}

float Easings::ExponentialEaseIn(float p) {
    return p == 0.0f ? p : std::pow(2.0f, 10 * (p - 1));
}

float Easings::ExponentialEaseOut(float p) {
    return p == 1.0f ? p : 1 - std::pow(2.0f, -10 * p);
}

float Easings::ExponentialEaseInOut(float p) {
    if (p == 0.0f || p == 1.0f) return p;
    // Doubles with each 0.05 of progress: p = 0.25 gives 0.5 * 2^-5, about 0.016.
    if (p < 0.5f) return 0.5f * std::pow(2.0f, 20 * p - 10);
    return -0.5f * std::pow(2.0f, -20 * p + 10) + 1;
}

float Easings::ElasticEaseIn(float p) {
    // Thirteen quarter waves under a growing envelope; the odd count puts the sine at its peak at
    // p = 1, so the curve ends on 1.
    return std::sin(13 * kHalfPi * p) * std::pow(2.0f, 10 * (p - 1));
}

float Easings::ElasticEaseOut(float p) {
    // At p = 0 the sine is -1 and cancels the added 1; at p = 1 it is 0, which leaves 1.
    return std::sin(-13 * kHalfPi * (p + 1)) * std::pow(2.0f, -10 * p) + 1;
}

float Easings::ElasticEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * std::sin(13 * kHalfPi * (2 * p)) * std::pow(2.0f, 10 * (2 * p - 1));
    return 0.5f *
           (std::sin(-13 * kHalfPi * ((2 * p - 1) + 1)) * std::pow(2.0f, -10 * (2 * p - 1)) + 2);
}

float Easings::BackEaseIn(float p) {
    // Dips below 0 before rising: p = 0.5 gives 0.125 - 0.5 = -0.375.
    return p * p * p - p * std::sin(p * kPi);
}

float Easings::BackEaseOut(float p) {
    const float f = 1 - p;
    // The mirrored dip overshoots the goal: p = 0.5 gives 1.375.
    return 1 - (f * f * f - f * std::sin(f * kPi));
}

float Easings::BackEaseInOut(float p) {
    if (p < 0.5f) {
        const float f = 2 * p;
        return 0.5f * (f * f * f - f * std::sin(f * kPi));
    }
    // Falls from 1 to 0 over the second half: p = 0.75 gives f = 0.5 and a result of 1.1875.
    const float f = 1 - (2 * p - 1);
    return 0.5f * (1 - (f * f * f - f * std::sin(f * kPi))) + 0.5f;
}

float Easings::BounceEaseIn(float p) {
    return 1 - BounceEaseOut(1 - p);
}

float Easings::BounceEaseOut(float p) {
    // The first parabola rises from 0 to 1 at p = 4/11. Each later one starts and ends at 1 with a
    // dip between, so the pieces join without a jump; the second sinks to 0.7 at p = 6/11.
    if (p < 4 / 11.0f) return (121 * p * p) / 16.0f;
    if (p < 8 / 11.0f) return (363 / 40.0f * p * p) - (99 / 10.0f * p) + 17 / 5.0f;
    if (p < 9 / 10.0f) return (4356 / 361.0f * p * p) - (35442 / 1805.0f * p) + 16061 / 1805.0f;
    return (54 / 5.0f * p * p) - (513 / 25.0f * p) + 268 / 25.0f;
}

float Easings::BounceEaseInOut(float p) {
    if (p < 0.5f) return 0.5f * BounceEaseIn(p * 2);
    return 0.5f * BounceEaseOut(p * 2 - 1) + 0.5f;
}

void Easings::RegisterEaseType() {
    std::vector<std::pair<std::string, int>> values;
    values.reserve(kEaseTypeCount);
    // The row number becomes the registered value, so it must equal the enumerator's.
    for (int i = 0; i < kEaseTypeCount; ++i) values.emplace_back(kCurves[i].name, i);
    wf::RegisterEnum<EaseType>("Easings.EaseType", std::move(values));
}

}  // namespace Tessaly
