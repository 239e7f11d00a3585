// Mixes what audio sources play: each Play, one-shot and Stop from AudioSource's output becomes a
// voice of synthesised samples. A source's own clip follows its volume, mute and loop flag as
// they change; its one-shots keep the volume they started with but fall silent with mute.
//
// Handle and Follow run on the main thread, Mix on the audio thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "app/Synth.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"

namespace wf {

struct AudioClip;

class Mixer {
public:
    static constexpr float kMasterGain = 0.8f;

    void Handle(const AudioSource::OutputEvent& event);
    // Once a frame: takes up the sources' volume, mute and loop, and forgets sources that are
    // gone.
    void Follow();
    // Adds nothing to silence: writes `frames` interleaved stereo samples.
    void Mix(float* stereo, int frames);

    size_t voiceCount() const;

private:
    struct Voice {
        Ref<AudioSource> source;  // main thread only
        const AudioSource* id;
        std::shared_ptr<const std::vector<float>> samples;
        size_t position = 0;
        bool loop = false;
        bool own = false;  // the source's clip, not a one-shot
        float volume = 1;  // a one-shot's, fixed
        float target = 1;  // the gain to reach
        float gain = 0;    // now, ramped towards target against clicks
    };
    std::shared_ptr<const std::vector<float>> SamplesOf(const AudioClip& clip);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, std::shared_ptr<const std::vector<float>>> cache_;
};

}  // namespace wf
