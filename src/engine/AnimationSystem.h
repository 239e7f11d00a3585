// Runs animators and legacy animations in the frame's system step, after Update: parameters set
// in Update take effect in the same frame, and root motion lands before LateUpdate (where cameras
// follow). Animators and animations join while enabled and active, in the order they were enabled.
#pragma once

#include <vector>

#include "engine/Engine.h"

namespace wf {

class Animator;
class Animation;

class AnimationSystem : public EngineSystem {
public:
    // The engine's system, added on first use.
    static AnimationSystem& Of(Engine& engine);

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);

    void Tick(float dt) override;
    void ComponentRemoved(Component& c) override;

private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool ticking_ = false;
    bool sweep_ = false;
};

}  // namespace wf
