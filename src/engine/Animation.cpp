/*
 * Keeps the playback state of one clip at a time: which clip, its time and whether it runs. Play
 * and CrossFade look the clip up through Find and start it through Begin, and Advance then moves
 * the time by dt times the clip's speed. The component is registered with the AnimationSystem only
 * between OnEnable and OnDisable. The set of warnings already given is shared by all instances.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/AnimationSystem.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace wf {

std::set<std::string, std::less<>> Animation::warned_;

void Animation::Reflect(TypeBuilder<Animation>& t) {
    t.field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically);
    t.op("Play", static_cast<void (Animation::*)(const std::string&)>(&Animation::Play))
        .op("CrossFade", &Animation::CrossFadeByName)
        .op("Stop", &Animation::Stop);
    TypeRegistry::AddStaticReset(&Animation::ResetWarnings);
}

void Animation::ResetWarnings() {
    warned_.clear();
}

// The list is searched before the default clip, and the first of two equal names wins.
const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip* c : clips)
        if (c && c->name == name) return c;
    return clip && clip->name == name ? clip : nullptr;
}

const AnimationClip* Animation::Find(std::string_view name) {
    const AnimationClip* c = name.empty() ? clip : GetClip(name);
    if (c) return c;
    const std::string path = gameObject().Path();
    // The insert succeeds only the first time, so a missing clip asked for every frame is logged
    // once per object path and name.
    if (warned_.insert(fmt::format("{}\n{}", path, name)).second) {
        Log::Warning(name.empty() ? fmt::format("Animation on '{}' has no default clip", path)
                                  : fmt::format("Animation on '{}' has no clip '{}'", path, name));
    }
    return nullptr;
}

void Animation::Begin(const AnimationClip* c, float time) {
    current_ = c;
    time_ = time;
    playing_ = true;
}

void Animation::Play(const std::string& name) {
    const AnimationClip* c = Find(name);
    // A clip already running goes on undisturbed; one that has ended or was stopped starts again
    // from 0.
    if (!c || (playing_ && current_ == c)) return;
    Begin(c, 0);
}

void Animation::CrossFade(const std::string& name, float /*fadeLength*/) {
    const AnimationClip* c = Find(name);
    if (!c || (playing_ && current_ == c)) return;
    float time = 0;
    if (playing_ && current_ && c->loop && current_->length > 0) {
        const float phase = time_ / current_->length;
        time = (phase - std::floor(phase)) * c->length;
    }
    Begin(c, time);
}

// current_ is kept, which stops Start from playing the default clip afterwards.
void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ && current_->name == name;
}

// Goes above 1 for a looping clip, since Advance doesn't wrap forward time.
float Animation::normalizedTime() const {
    if (!current_ || current_->length <= 0) return 0;
    return time_ / current_->length;
}

void Animation::SetSpeed(std::string_view clipName, float speed) {
    if (!Find(clipName)) return;
    auto it = speeds_.find(clipName);
    if (it == speeds_.end()) {
        speeds_.emplace(std::string(clipName), speed);
    } else {
        it->second = speed;
    }
}

float Animation::GetSpeed(std::string_view clipName) const {
    auto it = speeds_.find(clipName);
    return it == speeds_.end() ? 1.0f : it->second;
}

void Animation::OnEnable() {
    AnimationSystem::Of(gameObject().engine()).Add(*this);
    // playing_ survives OnDisable, so a clip interrupted midway resumes where it was, while one
    // that had ended begins anew.
    if (playAutomatically && clip && !playing_) Begin(clip, 0);
}

void Animation::Start() {
    // Code that adds the component sets its clip after OnEnable has run.
    if (playAutomatically && clip && !playing_ && !current_) Begin(clip, 0);
}

void Animation::OnDisable() {
    AnimationSystem::Of(gameObject().engine()).Remove(*this);
}

void Animation::Advance(float dt) {
    if (!playing_ || !current_ || dt <= 0) return;
    const float length = current_->length;
    const float rate = GetSpeed(current_->name);
    time_ += dt * rate;
    if (current_->loop) {
        // Only backward play is wrapped: -0.5 in a 2 s clip becomes 1.5.
        if (time_ < 0 && length > 0) time_ = std::fmod(time_, length) + length;
    } else if ((rate > 0 && time_ >= length) || (rate < 0 && time_ <= 0)) {
        // Played to its end (or back to its start at a negative speed).
        time_ = std::clamp(time_, 0.0f, length);
        playing_ = false;
    }
}

}  // namespace wf
