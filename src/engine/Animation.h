// Legacy clip animation: a list of named clips, one of which plays at a time. There is no
// blending, so a cross-fade switches at once; the renderer poses the figure from the playing
// clip. No root motion: scripts move objects that use it.
//
// Clips advance in the system step after Update (see AnimationSystem) by the scaled frame time
// times the clip's own speed; nothing advances at time scale 0. A clip that loops plays until
// another is played or Stop; one that does not ends by itself and holds its last pose.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace wf {

struct AnimationClip;

class Animation : public Behaviour {
public:
    const AnimationClip* clip = nullptr;  // the default clip
    std::vector<const AnimationClip*> clips;
    bool playAutomatically = true;  // the default clip starts when the component is enabled

    // Plays the named clip from its start (the default clip for an empty name). The clip that is
    // already playing goes on without rewinding. An unknown name is a warning, once per object
    // and name, and changes nothing.
    void Play(const std::string& name);
    void Play() { Play(std::string()); }
    // Switches to the named clip. The clip already playing goes on; a looping clip takes over the
    // phase of the one it replaces, so a walk turning into a run keeps its step.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    const AnimationClip* GetClip(std::string_view name) const;     // the default clip included
    const AnimationClip* currentClip() const { return current_; }  // the last one played
    float time() const { return time_; }
    float normalizedTime() const;

    // Playback speed per clip, 1 unless set.
    void SetSpeed(std::string_view clipName, float speed);
    float GetSpeed(std::string_view clipName) const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The system's step; dt is the scaled frame time.
    void Advance(float dt);

    static void Reflect(TypeBuilder<Animation>& t);
    static void ResetWarnings();

private:
    // Bound events pass one argument: the fade length takes its default.
    void CrossFadeByName(const std::string& name) { CrossFade(name); }
    const AnimationClip* Find(std::string_view name);
    void Begin(const AnimationClip* c, float time);

    const AnimationClip* current_ = nullptr;
    float time_ = 0;
    bool playing_ = false;
    std::map<std::string, float, std::less<>> speeds_;

    static std::set<std::string, std::less<>> warned_;  // for the run
};

}  // namespace wf
