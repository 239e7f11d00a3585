/*
 * Renders a clip by adding each of its tones, shaped by an envelope, into one mono buffer and
 * clamping the sum at the end. The noise state starts from a fixed seed and runs on from tone to
 * tone, so the order of the tones affects the result.
 */
#include "app/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Assets.h"

namespace wf {
namespace {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// A frequency of zero or less means noise whatever the wave's name, and an unknown name falls back
// to a sine.
Wave WaveOf(const AudioClip::Tone& tone) {
    if (tone.frequency <= 0 || tone.wave == "noise") return Wave::Noise;
    if (tone.wave == "square") return Wave::Square;
    if (tone.wave == "triangle") return Wave::Triangle;
    if (tone.wave == "saw") return Wave::Saw;
    return Wave::Sine;
}

// Phase counts whole cycles and only its fraction matters. The triangle runs from -1 at 0 through
// 1 at 0.5 and back.
float Sample(Wave wave, double phase, uint32_t& noise) {
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2 * std::numbers::pi * f));
        case Wave::Square:
            return f < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            return static_cast<float>(f < 0.5 ? 4 * f - 1 : 3 - 4 * f);
        case Wave::Saw:
            return static_cast<float>(2 * f - 1);
        case Wave::Noise:
            // xorshift: the same noise every time the clip is made.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0;
}

}  // namespace

std::vector<float> Synthesize(const AudioClip& clip, int sampleRate) {
    const auto rate = static_cast<double>(sampleRate);
    // At least one sample, even for an empty or negative length.
    const size_t length =
        std::max<size_t>(1, static_cast<size_t>(std::lround(std::max(clip.length, 0.0f) * rate)));
    std::vector<float> out(length, 0.0f);
    uint32_t noise = 0x9E3779B9u;
    for (const AudioClip::Tone& tone : clip.tones) {
        if (tone.duration <= 0 || tone.volume <= 0) continue;
        const Wave wave = WaveOf(tone);
        // A negative start is moved to 0, so the tone plays from its beginning.
        const auto first = static_cast<size_t>(std::max(0L, std::lround(tone.start * rate)));
        const auto count = static_cast<size_t>(std::lround(tone.duration * rate));
        // Short tones get a proportionally shorter envelope.
        const double attack = std::min<double>(kAttackSeconds, tone.duration / 4) * rate;
        // A 0.03 s tone gets a 0.01 s release, 441 samples at 44100 Hz.
        const double release = std::min<double>(kReleaseSeconds, tone.duration / 3) * rate;
        for (size_t i = 0; i < count && first + i < length; ++i) {
            const double t = static_cast<double>(i);
            double envelope = 1;
            if (t < attack) envelope = t / attack;
            const double left = static_cast<double>(count - i);
            if (left < release) envelope = std::min(envelope, left / release);
            out[first + i] += static_cast<float>(tone.volume * envelope *
                                                 Sample(wave, tone.frequency * t / rate, noise));
        }
    }
    // Overlapping tones can add up beyond the range.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace wf
