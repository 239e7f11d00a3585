// The football on the pitch: each kick button plays the girl's kick, launches the ball along
// fixed world directions (left, plus forward for the daughter or back for the son, plus up) and
// makes the keeper dive. A ball reaching the goal counts once per kick; five goals win. Between
// kicks the screen fades and the ball, the keeper, the cameras and the girl are reset.
//
// Scene data: Daughter, Son (the ball turns towards one before a kick), KickControls, kick (the
// girl's kick state), Cameras (0 behind the kicker, 1 the kick close-up, 2 the goal), Ins, Win
// and Defended (notices), Keeper (its first child carries the animator with "KeeperTake" and
// "Idle"), FootballPosition, HitSound. The goal's collider is tagged "Goal", the keeper's
// "Defended"; the pitch must be laid out so that world left runs towards the goal.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Text;
class AudioSource;
struct AnimationClip;
struct AudioClip;
}  // namespace wf
class GameManager;

class FootBall : public wf::Behaviour {
public:
    static constexpr int kGoalsToWin = 5;
    static constexpr int kChances = 8;
    static constexpr float kKickSeconds = 1.4f;
    static constexpr float kFlightSeconds = 4;
    static constexpr float kFadeSeconds = 1;
    static constexpr float kLeftForce = 3000;
    static constexpr float kSideForce = 300;
    static constexpr float kUpForce = 450;
    static constexpr float kDaughterTorque = 30000;
    static constexpr float kSonTorque = 300;

    wf::Ref<wf::GameObject> Daughter;
    wf::Ref<wf::GameObject> Son;
    wf::Ref<wf::GameObject> KickControls;
    wf::Ref<wf::GameObject> Player;  // taken from the level controller when the ball starts
    const wf::AnimationClip* kick = nullptr;
    wf::Ref<GameManager> GM;
    std::vector<wf::Ref<wf::GameObject>> Cameras;
    wf::Ref<wf::Text> Ins;
    wf::Ref<wf::GameObject> Win;
    wf::Ref<wf::GameObject> Defended;
    wf::Ref<wf::GameObject> Keeper;
    wf::Ref<wf::GameObject> FootballPosition;
    int TotalChances = 0;
    int count = 0;     // goals still needed
    bool hit = false;  // a kick is under way and has not scored yet
    const wf::AudioClip* HitSound = nullptr;
    wf::Ref<wf::AudioSource> audioSource;

    void Start() override;
    void OnCollisionEnter(wf::Collision& collision) override;

    // A press while a kick is under way is ignored: the kick zone shows the buttons again as
    // soon as both are in it, and a second kick would double the launch and the reset.
    void FatherToDaughter();
    void FatherToSon();
    bool Kicking() const { return kicking_; }

    static std::string Remaining(int goals);
    static void Reflect(wf::TypeBuilder<FootBall>& t);

private:
    wf::Sequence Kick(wf::Ref<wf::GameObject> child, wf::vec3 side, float torque);
    void SwitchCamera(size_t index, bool on);
    wf::GameObject* KeeperChild() const;

    bool kicking_ = false;
};
