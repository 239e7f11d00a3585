// A seat at a table: the player (tag "Player", with PlayerSit) or the character named SitterName
// walking into its volume is stopped, the chair (if any) slides back for a second, the sitter is
// placed on SittingPosition and, half a second later, plays the `anim` state. It may complete the
// level. The player's seat is used once: it removes itself; other seats work on every entry.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Collider;
struct AnimationClip;
}  // namespace wf
class GameManager;

class SitWithChair : public wf::Behaviour {
public:
    static constexpr float kChairWait = 1;
    static constexpr float kSitWait = 0.5f;

    const wf::AnimationClip* anim = nullptr;  // its name is the state played at the end
    wf::Ref<wf::GameObject> temp;             // the sitter, set on entry
    wf::Ref<wf::GameObject> Chair;            // may be empty; carries a disabled ChairBack
    std::string SitterName;
    wf::Ref<wf::GameObject> Player;  // set on entry when PlayerSit
    bool PlayerSit = false;
    wf::Ref<wf::GameObject> SittingPosition;
    wf::Ref<GameManager> GM;  // found at start
    bool levelFinish = false;
    std::vector<wf::Ref<wf::GameObject>> Enables;
    std::vector<wf::Ref<wf::GameObject>> Disables;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;
    void EnableObjects();
    void DisableObjects();

    static void Reflect(wf::TypeBuilder<SitWithChair>& t);

private:
    wf::Sequence SitDown(wf::Ref<wf::GameObject> sitter);
};
