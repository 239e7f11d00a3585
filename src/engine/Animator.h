// A state machine over animation clips, from an animator controller in assets.json (states,
// transitions on bool parameters, a default state). The renderer poses the figure from the
// current state's clip; root motion moves the object by the clip's authored velocity.
//
// Each frame, in the system step after Update (see AnimationSystem), an enabled animator on an
// active object takes at most one transition: the first in the controller's order whose source
// is the current state (or "Any", which never re-enters the current state) and whose conditions
// all hold. Then the state's time advances by the scaled frame time times `speed` times the
// state's own speed, and with `applyRootMotion` the object moves by the clip's velocity (local
// metres per second, turned by the object's rotation) for as long as the clip plays: a clip that
// does not loop stops moving the object at its end.
//
// At time scale 0 nothing advances and no transition is taken: a paused game stands still, and
// bools set meanwhile take effect on the first frame that runs. Play acts at once, paused or not.
//
// Enabling the animator (or activating its object) starts the default state with its time at 0,
// unless Play named a state while it was off; parameters keep their values across.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/Component.h"

namespace wf {

class Animator : public Behaviour {
public:
    const AnimatorController* controller = nullptr;
    float speed = 1;
    bool applyRootMotion = false;

    // An unknown parameter is a warning, once per controller and name; SetBool then does nothing
    // and GetBool reads false.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Switches to the state at once. Playing the current state again keeps its time (a script
    // that repeats Play every step does not freeze the clip), except that a clip that does not
    // loop and has ended starts over. An unknown state is a warning, once per controller and name.
    void Play(const std::string& stateName);

    bool HasState(std::string_view stateName) const;
    // Empty while there is no controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const;
    const AnimatorController::State* currentState() const;
    const AnimationClip* currentClip() const;
    // Seconds of clip time played in the current state.
    float stateTime() const { return time_; }
    // Clip time over clip length: its whole part counts the loops played; a clip that does not
    // loop stays at 1 once it has ended.
    float normalizedTime() const;
    // States switch at once; there is no blending.
    bool IsInTransition() const { return false; }

    void OnEnable() override;
    void OnDisable() override;

    // The system's step; dt is the scaled frame time.
    void Advance(float dt);

    static void Reflect(TypeBuilder<Animator>& t);
    static void ResetWarnings();

private:
    const AnimatorController::State* Resolve();
    void Enter(const AnimatorController::State& s);
    bool Holds(const AnimatorController::Transition& t) const;
    bool KnowsParameter(std::string_view name) const;
    void WarnOnce(std::string_view what, std::string_view name) const;

    std::string state_;
    float time_ = 0;
    const AnimatorController* stateOf_ = nullptr;  // the controller state_ was taken from
    bool live_ = false;                            // between OnEnable and OnDisable
    bool keepStateOnEnable_ = false;
    std::map<std::string, bool, std::less<>> bools_;

    static std::set<std::string, std::less<>> warned_;  // for the run
};

}  // namespace wf
