// Audio clips as sound: each tone of a clip rendered as its wave (sine, square, triangle, saw or
// noise) with a short attack and release, so tones start and stop without clicks.
#pragma once

#include <vector>

namespace wf {

struct AudioClip;

inline constexpr int kSampleRate = 44100;
inline constexpr float kAttackSeconds = 0.005f;
inline constexpr float kReleaseSeconds = 0.03f;

// Mono samples in -1..1, the clip's length long (a looping clip repeats exactly that).
std::vector<float> Synthesize(const AudioClip& clip, int sampleRate = kSampleRate);

}  // namespace wf
