// The general task point that most levels are built from (a chore in the kitchen, a talk, a
// stop with the car). Walking in takes the controls away, optionally starts the level's next
// conversation, sends characters walking or animates them and plays the chore's animation;
// two timed stages then switch scenery and hand the controls back. It can also win the level
// on entry. It stays in the scene and runs again on every entry.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
struct AnimationClip;
}  // namespace wf
class GameManager;
class Reference;

class KitchenTask : public wf::Behaviour {
public:
    // A character sent walking: it has a navigation agent and a route walker.
    struct AIWalk {
        wf::Ref<wf::GameObject> Model;
        wf::Ref<wf::GameObject> Destination;
        static void Reflect(wf::RecordBuilder<AIWalk>& r);
    };
    // A character made to play a state named after the clip.
    struct AIAnimation {
        wf::Ref<wf::GameObject> Model;
        const wf::AnimationClip* Animation = nullptr;
        static void Reflect(wf::RecordBuilder<AIAnimation>& r);
    };

    // The car brakes this hard at a task point reached by car, for this long.
    static constexpr float kCarStopDrag = 6;
    static constexpr float kCarDrag = 0.05f;
    static constexpr double kCarStopSeconds = 2;

    wf::Ref<GameManager> GM;
    wf::Ref<::Reference> Ref;  // on the dialogue box's object
    std::vector<wf::Ref<wf::GameObject>> EnableObjects;
    std::vector<wf::Ref<wf::GameObject>> DisableObject;
    std::vector<wf::Ref<wf::GameObject>> LateEnableObjects;
    std::vector<wf::Ref<wf::GameObject>> LateDisableObject;
    bool LevelComplete = false;
    bool Dialogue = false;
    const wf::AnimationClip* TaskAnim = nullptr;
    bool OnCar = false;
    float waitTime = 0;
    float LateWaitTime = 0;
    bool WalkAfterTalk = false;
    bool RootMotion = false;
    wf::Ref<wf::GameObject> chatPosition;
    wf::Ref<wf::GameObject> tempPlayer;
    bool AIAnim = false;
    std::vector<AIWalk> WalkModels;
    std::vector<AIAnimation> aIAnimations;

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    // The first stage's lists, on and off.
    void Enable();
    void Disable();

    static void Reflect(wf::TypeBuilder<KitchenTask>& t);

private:
    void FindHub();
    wf::Sequence FirstStage();
    wf::Sequence SecondStage();
    wf::Sequence ReleaseCar();
    void StartConversation();
    void HandWalkersToDialogue();
};
