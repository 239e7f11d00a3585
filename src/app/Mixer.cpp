/*
 * Turns play and stop events into voices, keeps their gain in step with their sources and sums
 * them into a stereo buffer. mutex_ guards voices_, which both threads use; cache_ is touched
 * without it, so SamplesOf must stay on the thread that calls Handle. Voices share ownership of
 * their samples with the cache.
 */
#include "app/Mixer.h"

#include <algorithm>

#include "engine/Assets.h"

namespace wf {
namespace {

// A gain change spreads over about 10 ms.
constexpr float kRampPerSample = 1.0f / (0.01f * kSampleRate);

}  // namespace

// Keyed by the clip's address, so each clip object is synthesised once, on first use.
std::shared_ptr<const std::vector<float>> Mixer::SamplesOf(const AudioClip& clip) {
    auto& cached = cache_[&clip];
    if (!cached) cached = std::make_shared<const std::vector<float>>(Synthesize(clip));
    return cached;
}

void Mixer::Handle(const AudioSource::OutputEvent& e) {
    using Kind = AudioSource::OutputEvent::Kind;
    if (e.kind != Kind::Stop && !e.clip) return;
    // Synthesised outside the lock: the audio thread is never kept waiting for it.
    auto samples = e.kind == Kind::Stop ? nullptr : SamplesOf(*e.clip);
    std::lock_guard lock(mutex_);
    const bool own = e.kind == Kind::Play;
    if (e.kind == Kind::Stop || own) {
        // A source plays one clip of its own at a time; Stop also cuts its one-shots.
        std::erase_if(voices_, [&](const Voice& v) {
            return v.id == e.source && (e.kind == Kind::Stop || v.own);
        });
    }
    if (e.kind == Kind::Stop) return;
    Voice v;
    v.source = e.source;
    v.id = e.source;
    v.samples = std::move(samples);
    v.own = own;
    v.loop = own && e.source && e.source->loop;
    v.volume = e.volume;
    v.target = e.source && e.source->mute ? 0 : e.volume;
    // Starts at the target, so the attack of a sound is not softened by the ramp.
    v.gain = v.target;
    voices_.push_back(std::move(v));
}

void Mixer::Follow() {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](Voice& v) {
        const AudioSource* s = v.source.get();
        if (!s) return true;
        // An own voice takes the source's current volume; a one-shot keeps its own, and mute
        // zeroes either.
        const float volume = v.own ? std::clamp(s->volume, 0.0f, 1.0f) : v.volume;
        v.target = s->mute ? 0 : volume;
        if (v.own) v.loop = s->loop;
        return false;
    });
}

void Mixer::Mix(float* stereo, int frames) {
    std::fill(stereo, stereo + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < frames && v.position < s.size(); ++i) {
            // min and max stop the ramp exactly on the target. A silent voice still advances, so
            // unmuting resumes further on.
            if (v.gain < v.target) v.gain = std::min(v.gain + kRampPerSample, v.target);
            if (v.gain > v.target) v.gain = std::max(v.gain - kRampPerSample, v.target);
            const float x = s[v.position] * v.gain * kMasterGain;
            stereo[2 * i] += x;
            stereo[2 * i + 1] += x;
            if (++v.position == s.size() && v.loop) v.position = 0;
        }
    }
    // A looping voice has wrapped to 0 by now, so this removes the finished ones, and those with
    // no samples at all.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace wf
