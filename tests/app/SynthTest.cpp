/*
 * Renders short clips with Synthesize and measures the samples: silence around a tone, its level,
 * its soft ends, and clamping where tones overlap. One helper builds a clip with a single tone and
 * another finds the peak in a slice of the output.
 */
#include "app/Synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/Assets.h"

namespace wf {
namespace {

// The tone starts at 0.1 s and lasts 0.2 s of a 0.5 s clip, leaving silence on both sides. The
// slices measured below depend on these times.
AudioClip OneTone(const char* wave, float frequency, float volume = 0.5f) {
    AudioClip clip;
    clip.name = "t";
    clip.length = 0.5f;
    clip.tones.push_back({frequency, 0.1f, 0.2f, volume, wave});
    return clip;
}

// The range excludes `to`; an empty one gives 0.
float Peak(const std::vector<float>& s, size_t from, size_t to) {
    float peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(Synth, EachWaveSoundsOnlyDuringItsToneAtItsVolume) {
    for (const char* wave : {"sine", "square", "triangle", "saw", "noise"}) {
        SCOPED_TRACE(wave);
        const std::vector<float> s =
            Synthesize(OneTone(wave, std::string(wave) == "noise" ? 0 : 440));
        ASSERT_EQ(s.size(), static_cast<size_t>(0.5 * kSampleRate));
        const size_t on = static_cast<size_t>(0.1 * kSampleRate);
        const size_t off = static_cast<size_t>(0.3 * kSampleRate);
        EXPECT_EQ(Peak(s, 0, on), 0) << "silent before the tone";
        EXPECT_EQ(Peak(s, off, s.size()), 0) << "silent after it";
        // Stays 2000 samples clear of both ends, so the steady part itself must reach the volume.
        EXPECT_NEAR(Peak(s, on + 2000, off - 2000), 0.5f, 0.02f);
        // No click: the tone rises from and falls to silence.
        EXPECT_LT(std::abs(s[on]), 0.01f);
        EXPECT_LT(std::abs(s[off - 1]), 0.01f);
        // The 0.0 makes the sum a double; an int 0 would truncate at every step.
        const double mean = std::accumulate(s.begin() + on, s.begin() + off, 0.0) / (off - on);
        EXPECT_NEAR(mean, 0, 0.02) << "centred on zero";
    }
}

TEST(Synth, TheClipsLengthIsTheLoopAndOverlapsAreClamped) {
    AudioClip clip;
    clip.length = 0.25f;
    // Two loud square waves in phase sum past full scale; one runs past the clip's end.
    clip.tones = {{220, 0, 0.2f, 1, "square"}, {220, 0, 1.0f, 1, "square"}};
    const std::vector<float> s = Synthesize(clip);
    // The second tone's 1.0 s does not lengthen the clip.
    EXPECT_EQ(s.size(), static_cast<size_t>(0.25 * kSampleRate));
    EXPECT_FLOAT_EQ(*std::max_element(s.begin(), s.end()), 1.0f);
    EXPECT_FLOAT_EQ(*std::min_element(s.begin(), s.end()), -1.0f);

    AudioClip empty;
    empty.length = 0;
    // Even a clip of no length yields one sample.
    EXPECT_EQ(Synthesize(empty).size(), 1u);
    EXPECT_EQ(Synthesize(OneTone("noise", 0)), Synthesize(OneTone("noise", 0))) << "same noise";
    // An unknown wave name falls back to a sine.
    EXPECT_EQ(Synthesize(OneTone("kazoo", 440)), Synthesize(OneTone("sine", 440)));
}

}  // namespace
}  // namespace wf
