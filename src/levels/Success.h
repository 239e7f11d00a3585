// The outcome camera's slow orbit: it looks at the chosen character, drifts towards her for two
// seconds, then backs away, while circling her. It stands still while the game is paused.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
}
class GameManager;

class Success : public wf::Behaviour {
public:
    // Per level number: one target per character, indexed by InAppPurchase::ID.
    struct Target {
        std::vector<wf::Ref<wf::GameObject>> Inapp_Target;

        static void Reflect(wf::RecordBuilder<Target>& r);
    };

    wf::Ref<GameManager> GM;
    float move = 0.02f;  // forward step per frame; falls by the frame time / 100
    std::vector<Target> tt;

    void Start() override;
    void Update() override;

    // The current level's target for the chosen character, or null when the table has none.
    wf::GameObject* CurrentTarget() const;

    static void Reflect(wf::TypeBuilder<Success>& t);
};
