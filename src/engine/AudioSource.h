// Plays audio clips. Headless, a source only records what it played (plays()), and every source
// also adds to one run-wide history; the app sets an output to mix the clips for real. Both
// records keep only their latest plays (kPlaysKept, kHistoryKept): a source that lives through
// the whole game, or the history of a long run, would otherwise grow with every sound.
//
// With playOnAwake the clip starts each time the source becomes enabled and active; disabling
// it stops the clip. A disabled source, or one without a clip, plays nothing. isPlaying follows
// the clip's length in unscaled time (audio does not pause with the time scale).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/Component.h"

namespace wf {

struct AudioClip;

class AudioSource : public Behaviour {
public:
    struct Played {
        std::string clip;
        float volume = 1;
        bool oneShot = false;
        bool muted = false;
        double time = 0;  // the engine's scaled time when it started
    };
    // Stop comes when the source is stopped, disabled or destroyed: the mixer cuts everything
    // the source plays, one-shots included, and must not keep the source after it.
    struct OutputEvent {
        enum class Kind { Play, PlayOneShot, Stop } kind;
        AudioSource* source;
        const AudioClip* clip;  // null for Stop
        float volume;           // the source's volume times the one-shot's scale
    };

    const AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    bool isPlaying() const;

    static constexpr size_t kPlaysKept = 1024;
    static constexpr size_t kHistoryKept = 4096;

    const std::deque<Played>& plays() const { return plays_; }

    static const std::deque<Played>& History();
    static void ClearHistory();
    // Where plays go besides the records (the app's mixer); empty by default.
    static void SetOutput(std::function<void(const OutputEvent&)> output);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    void Record(const AudioClip& played, float vol, bool oneShot);
    double Now() const;

    std::deque<Played> plays_;
    bool playing_ = false;
    double startedAt_ = 0;  // unscaled
};

}  // namespace wf
