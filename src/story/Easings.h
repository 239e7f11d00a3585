// The easing curves of camera moves: each maps progress 0..1 onto 0..1, Penner's equations in
// their one-argument form. Progress is not clamped, so p above 1 runs the same formula on (the
// cutscene player clamps what it uses). The in-out forms switch curves at p = 0.5.
#pragma once

namespace Tessaly {

class Easings {
public:
    // Scene files name these; the numbers are stable (0 to 30).
    enum class EaseType : int {
        Linear,
        QuadraticEaseIn,
        QuadraticEaseOut,
        QuadraticEaseInOut,
        CubicEaseIn,
        CubicEaseOut,
        CubicEaseInOut,
        QuarticEaseIn,
        QuarticEaseOut,
        QuarticEaseInOut,
        QuinticEaseIn,
        QuinticEaseOut,
        QuinticEaseInOut,
        SineEaseIn,
        SineEaseOut,
        SineEaseInOut,
        CircularEaseIn,
        CircularEaseOut,
        CircularEaseInOut,
        ExponentialEaseIn,
        ExponentialEaseOut,
        ExponentialEaseInOut,
        ElasticEaseIn,
        ElasticEaseOut,
        ElasticEaseInOut,
        BackEaseIn,
        BackEaseOut,
        BackEaseInOut,
        BounceEaseIn,
        BounceEaseOut,
        BounceEaseInOut
    };
    static constexpr int kEaseTypeCount = 31;

    // Linear, and any value outside the enumeration, return p unchanged.
    static float Interpolate(float p, EaseType function);

    static float Linear(float p);
    static float QuadraticEaseIn(float p);
    static float QuadraticEaseOut(float p);
    static float QuadraticEaseInOut(float p);
    static float CubicEaseIn(float p);
    static float CubicEaseOut(float p);
    static float CubicEaseInOut(float p);
    static float QuarticEaseIn(float p);
    static float QuarticEaseOut(float p);
    static float QuarticEaseInOut(float p);
    static float QuinticEaseIn(float p);
    static float QuinticEaseOut(float p);
    static float QuinticEaseInOut(float p);
    static float SineEaseIn(float p);
    static float SineEaseOut(float p);
    static float SineEaseInOut(float p);
    static float CircularEaseIn(float p);
    static float CircularEaseOut(float p);
    static float CircularEaseInOut(float p);
    // Exactly 0 at p = 0 (the formula alone gives 2^-10 there).
    static float ExponentialEaseIn(float p);
    // Exactly 1 at p = 1.
    static float ExponentialEaseOut(float p);
    // p itself at 0 and 1.
    static float ExponentialEaseInOut(float p);
    static float ElasticEaseIn(float p);
    static float ElasticEaseOut(float p);
    static float ElasticEaseInOut(float p);
    // No overshoot constant: p^3 - p sin(pi p), and its mirrors.
    static float BackEaseIn(float p);
    static float BackEaseOut(float p);
    static float BackEaseInOut(float p);
    static float BounceEaseIn(float p);
    // Four parabolas with breaks at 4/11, 8/11 and 9/10.
    static float BounceEaseOut(float p);
    static float BounceEaseInOut(float p);

    // Makes EaseType known to scene files by name; harmless to call again.
    static void RegisterEaseType();
};

}  // namespace Tessaly
