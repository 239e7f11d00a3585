/*
 * Turns play requests into records and, when an output is set, play and stop requests into events
 * for it. A play is recorded before the output hears of it, so the records are the same with or
 * without a mixer. The history and the output are shared by all sources; the playing state belongs
 * to each one.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/Engine.h"

namespace wf {
namespace {

std::deque<AudioSource::Played>& HistoryList() {
    static std::deque<AudioSource::Played> history;
    return history;
}

std::function<void(const AudioSource::OutputEvent&)>& Output() {
    static std::function<void(const AudioSource::OutputEvent&)> output;
    return output;
}

}  // namespace

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Playing again while the clip still runs restarts its timing from now.
    playing_ = true;
    startedAt_ = Now();
    const float vol = std::clamp(volume, 0.0f, 1.0f);
    Record(*clip, vol, false);
    if (Output()) Output()({OutputEvent::Kind::Play, this, clip, vol});
}

void AudioSource::Stop() {
    playing_ = false;
    // Always told: the mixer may still be playing one-shots of this source.
    if (Output()) Output()({OutputEvent::Kind::Stop, this, nullptr, 0});
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // The scale has no upper limit: volume 0.5 with scale 3 gives 1.5. One-shots leave playing_
    // and startedAt_ alone, so isPlaying does not report them.
    const float vol = std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    Record(*oneShot, vol, true);
    if (Output()) Output()({OutputEvent::Kind::PlayOneShot, this, oneShot, vol});
}

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    // playing_ stays true after a clip runs out; the elapsed time decides. A 0.5 s clip started at
    // 10.0 plays at 10.4 but not at 10.5.
    return loop || Now() - startedAt_ < clip->length;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Record(const AudioClip& played, float vol, bool oneShot) {
    const Played p{played.name, vol, oneShot, mute, gameObject().engine().time().time};
    plays_.push_back(p);
    // Each push is followed by at most one pop, which drops the oldest play.
    if (plays_.size() > kPlaysKept) plays_.pop_front();
    HistoryList().push_back(p);
    if (HistoryList().size() > kHistoryKept) HistoryList().pop_front();
}

double AudioSource::Now() const {
    return gameObject().engine().time().unscaledTime;
}

const std::deque<AudioSource::Played>& AudioSource::History() {
    return HistoryList();
}

void AudioSource::ClearHistory() {
    HistoryList().clear();
}

void AudioSource::SetOutput(std::function<void(const OutputEvent&)> output) {
    Output() = std::move(output);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

}  // namespace wf
