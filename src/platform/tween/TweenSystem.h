// Runs every tween of one engine in the frame's system step (see Tween.h for the timing).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "platform/tween/Tween.h"

namespace wf {
class GameObject;
class Image;
class Text;
class CanvasGroup;
}  // namespace wf

namespace tween {

class TweenSystem : public wf::EngineSystem {
public:
    // The engine's tween system, added on first use.
    static TweenSystem& Of(wf::Engine& engine);
    // The system of the object's engine.
    static TweenSystem& Of(const wf::GameObject& object);

    explicit TweenSystem(wf::Engine& engine) : engine_(engine) {}
    ~TweenSystem() override;

    // Value tweens: `update` gets the value of every step.
    Tween Value(wf::GameObject& owner, float from, float to, float time,
                std::function<void(float)> update);
    Tween Value(wf::GameObject& owner, wf::vec2 from, wf::vec2 to, float time,
                std::function<void(wf::vec2)> update);
    Tween Value(wf::GameObject& owner, wf::vec3 from, wf::vec3 to, float time,
                std::function<void(wf::vec3)> update);
    // The object's local position and local scale.
    Tween Move(wf::GameObject& object, wf::vec3 to, float time);
    Tween Scale(wf::GameObject& object, wf::vec3 to, float time);
    // The alpha of a widget's colour, or of a canvas group; the tween belongs to its object.
    Tween Alpha(wf::Image& image, float to, float time);
    Tween Alpha(wf::Text& text, float to, float time);
    Tween Alpha(wf::CanvasGroup& group, float to, float time);

    // Cancels every tween of the object (no completion callbacks).
    void Cancel(const wf::GameObject& object);
    bool IsTweening(const wf::GameObject& object) const;
    size_t runningCount() const;

    void Tick(float dt) override;
    void ObjectRemoved(wf::GameObject& object) override;

private:
    Tween Add(wf::GameObject& owner, float time, std::function<void()> capture,
              std::function<void(float)> apply);

    wf::Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;  // made while ticking
    bool ticking_ = false;
    uint64_t nextId_ = 1;
};

}  // namespace tween
