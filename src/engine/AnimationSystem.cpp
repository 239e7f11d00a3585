/*
 * Keeps the lists of animators and legacy animations that are to run and steps them once per tick,
 * all animators before the animations. An Animator joins and leaves through Of in its OnEnable and
 * OnDisable. A removal during the pass only empties its slot; the sweep after both loops closes
 * the gaps.
 */
#include "engine/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/Animation.h"
#include "engine/Animator.h"

namespace wf {
namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Removing during a tick leaves a hole that is swept afterwards, so the pass never skips one.
template <class T>
bool Drop(std::vector<T*>& list, T* item, bool ticking) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    if (ticking) {
        *it = nullptr;
        return true;
    }
    list.erase(it);
    return false;
}

}  // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    auto system = std::make_unique<AnimationSystem>();
    AnimationSystem& s = *system;
    engine.AddSystem(std::move(system));
    return s;
}

void AnimationSystem::Add(Animator& animator) {
    AddOnce(animators_, &animator);
}

void AnimationSystem::Remove(Animator& animator) {
    // Drop stands left of the || so that it runs even when a sweep is already due.
    sweep_ = Drop(animators_, &animator, ticking_) || sweep_;
}

void AnimationSystem::Add(Animation& animation) {
    AddOnce(animations_, &animation);
}

void AnimationSystem::Remove(Animation& animation) {
    sweep_ = Drop(animations_, &animation, ticking_) || sweep_;
}

void AnimationSystem::Tick(float dt) {
    ticking_ = true;
    // Indexing against the current size copes with a list that grows and reallocates during the
    // pass; an animator that joins from within an Advance is reached in the same tick.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (size_t i = 0; i < animations_.size(); ++i)
        if (Animation* a = animations_[i]) a->Advance(dt);
    ticking_ = false;
    if (sweep_) {
        std::erase(animators_, nullptr);
        std::erase(animations_, nullptr);
        sweep_ = false;
    }
}

void AnimationSystem::ComponentRemoved(Component& c) {
    if (auto* a = dynamic_cast<Animator*>(&c)) Remove(*a);
    if (auto* a = dynamic_cast<Animation*>(&c)) Remove(*a);
}

}  // namespace wf
