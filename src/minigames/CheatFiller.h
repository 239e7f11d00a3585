// A meter that fills while the girl stands in its volume (14 s inside in all) and wins the
// level when full, once.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Image;
class Collider;
}  // namespace wf
class GameManager;

class CheatFiller : public wf::Behaviour {
public:
    static constexpr float kFillSeconds = 14;

    bool ff = false;  // she is inside
    wf::Ref<wf::Image> fil;
    wf::Ref<GameManager> GM;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(wf::Collider& other) override;
    void OnTriggerExit(wf::Collider& other) override;

    static void Reflect(wf::TypeBuilder<CheatFiller>& t);

private:
    // Switched on again after the win (her copying control outlives the level), a full meter
    // must not pay the level a second time.
    bool completed_ = false;
};
