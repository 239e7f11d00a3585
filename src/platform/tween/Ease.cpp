/*
 * Turns linear progress into eased progress with closed formulas that keep no state. Evaluate
 * clamps its input and picks a formula by enum value. Most families are written once as an in
 * curve, and the other two forms come from it: out is 1 - in(1 - p), and in-out goes through
 * InOut. Bounce is the reverse case, written as an out curve and mirrored to get the in form.
 * RegisterEase separately publishes the names and numbers to the type registry.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/TypeRegistry.h"

namespace tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that it reaches
// 1 at its borders. As n is d squared, the first gives exactly 1 at p = 1/d; the second is 0.5/d
// from its centre there, giving 0.25 + 0.75 = 1. Changing n, d or one lift alone opens a jump
// between the pieces.
float OutBounce(float p) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) {
        p -= 1.5f / d;
        return n * p * p + 0.75f;
    }
    if (p < 2.5f / d) {
        p -= 2.25f / d;
        return n * p * p + 0.9375f;
    }
    p -= 2.625f / d;
    return n * p * p + 0.984375f;
}

// In-out from an in curve: the in curve on the first half, its mirror on the second.
template <class F>
float InOut(float p, F in) {
    // The halves meet only if in(1) is 1. With a square curve, 0.25 gives 0.5 * 0.5 / 2 = 0.125
    // and 0.75 gives 1 - 0.125 = 0.875.
    return p < 0.5f ? in(2 * p) / 2 : 1 - in(2 - 2 * p) / 2;
}

// Starts at 0 and ends at 1 for any s, as (s + 1) - s is 1. It is negative while p is below s / (s
// + 1), about 0.63 for the standard constant, which makes the pull back before the run.
float InBackCurve(float p, float s) {
    return p * p * ((s + 1) * p - s);
}

float InElastic(float p) {
    // The ends are returned as they are: at 0 the formula would leave about -0.0005, so a tween
    // would not start exactly at its start value.
    if (p <= 0 || p >= 1) return p;
    return -std::pow(2.0f, 10 * p - 10) * std::sin((p * 10 - 10.75f) * (2 * kPi / 3));
}

float InExpo(float p) {
    // Without the special case, 0 would give 2^-10, about 0.001, and OutExpo would end just short
    // of 1.
    return p <= 0 ? 0 : std::pow(2.0f, 10 * p - 10);
}

}  // namespace

float Evaluate(Ease ease, float p) {
    // The circle curves depend on this clamp: past 1, the square root would get a negative number
    // and return NaN.
    p = std::clamp(p, 0.0f, 1.0f);
    // Progress still to go, which the out curves feed to the in formula. OutQuad at 0.25 has q =
    // 0.75 and gives 1 - 0.5625 = 0.4375.
    const float q = 1 - p;
    switch (ease) {
        case Ease::Linear:
            return p;
        case Ease::InQuad:
            return p * p;
        case Ease::OutQuad:
            return 1 - q * q;
        case Ease::InOutQuad:
            return InOut(p, [](float x) { return x * x; });
        case Ease::InCubic:
            return p * p * p;
        case Ease::OutCubic:
            return 1 - q * q * q;
        case Ease::InOutCubic:
            return InOut(p, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return p * p * p * p;
        case Ease::OutQuart:
            return 1 - q * q * q * q;
        case Ease::InOutQuart:
            return InOut(p, [](float x) { return x * x * x * x; });
        case Ease::InQuint:
            return p * p * p * p * p;
        case Ease::OutQuint:
            return 1 - q * q * q * q * q;
        case Ease::InOutQuint:
            return InOut(p, [](float x) { return x * x * x * x * x; });
        case Ease::InSine:
            return 1 - std::cos(p * kPi / 2);
        case Ease::OutSine:
            return std::sin(p * kPi / 2);
        case Ease::InOutSine:
            // Half a cosine wave is already symmetric about the middle, so this form needs no
            // InOut.
            return (1 - std::cos(p * kPi)) / 2;
        case Ease::InExpo:
            return InExpo(p);
        case Ease::OutExpo:
            return 1 - InExpo(q);
        case Ease::InOutExpo:
            return InOut(p, InExpo);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - p * p);
        case Ease::OutCirc:
            return std::sqrt(1 - q * q);
        case Ease::InOutCirc:
            return InOut(p, [](float x) { return 1 - std::sqrt(1 - x * x); });
        case Ease::InBack:
            return InBackCurve(p, kBackOvershoot);
        case Ease::OutBack:
            return 1 - InBackCurve(q, kBackOvershoot);
        case Ease::InOutBack:
            // The usual wider overshoot of the in-out form.
            return InOut(p, [](float x) { return InBackCurve(x, kBackOvershoot * 1.525f); });
        case Ease::InElastic:
            return InElastic(p);
        case Ease::OutElastic:
            return 1 - InElastic(q);
        case Ease::InOutElastic:
            return InOut(p, InElastic);
        case Ease::InBounce:
            return 1 - OutBounce(q);
        case Ease::OutBounce:
            return OutBounce(p);
        case Ease::InOutBounce:
            return InOut(p, [](float x) { return 1 - OutBounce(1 - x); });
    }
    return p;
}

void RegisterEase() {
    if (wf::EnumSlot<Ease>()) return;
    // The numbers are written out by hand, so a curve added to the enum needs an entry here with
    // the same value.
    wf::RegisterEnum<Ease>(
        "Ease", {{"Linear", 0},      {"InQuad", 1},     {"OutQuad", 2},     {"InOutQuad", 3},
                 {"InCubic", 4},     {"OutCubic", 5},   {"InOutCubic", 6},  {"InQuart", 7},
                 {"OutQuart", 8},    {"InOutQuart", 9}, {"InQuint", 10},    {"OutQuint", 11},
                 {"InOutQuint", 12}, {"InSine", 13},    {"OutSine", 14},    {"InOutSine", 15},
                 {"InExpo", 16},     {"OutExpo", 17},   {"InOutExpo", 18},  {"InCirc", 19},
                 {"OutCirc", 20},    {"InOutCirc", 21}, {"InBack", 22},     {"OutBack", 23},
                 {"InOutBack", 24},  {"InElastic", 25}, {"OutElastic", 26}, {"InOutElastic", 27},
                 {"InBounce", 28},   {"OutBounce", 29}, {"InOutBounce", 30}});
}

}  // namespace tween
