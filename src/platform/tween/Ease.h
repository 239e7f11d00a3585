// Ease curves of the tween library: each maps progress 0..1 onto 0..1 (the back and elastic
// curves leave that range on the way). The back curves overshoot with the classic constant
// 1.70158, about 10% past the target for OutBack.
#pragma once

namespace tween {

// Scene files name these (a `TweenType` field holds one); the numbers are stable.
enum class Ease : int {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};
constexpr int kEaseCount = 31;
constexpr float kBackOvershoot = 1.70158f;

// Progress p is clamped to 0..1 first; a value outside the enumeration is linear.
float Evaluate(Ease ease, float p);

// Makes Ease known to scene files by name ("OutBack"); harmless to call again.
void RegisterEase();

}  // namespace tween
