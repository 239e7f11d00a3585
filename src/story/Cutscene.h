// A camera flight through a list of shots. Each clip moves the camera to a pose (or turns it
// towards a target) over ReachTime with an easing curve, then rests for StayTime; clips switch
// objects on and off and raise events when they start, on every frame of the rest, and when
// they end. The cutscene plays itself when its object starts and destroys that object once it
// has ended or been stopped.
//
// Two flags hand over at the end: `cutscene` (a level's opening: the level's instructions come
// next) and `introduction` (the game's story: it counts as seen and the main menu opens). Both
// show the level controller's cutscene panel while playing.
//
// Scene data (fields of Cutscene):
//   cameraTransform      the camera object to move
//   clips                [CutsceneClip...], in playing order
//   ObjectsToTurn{On,Off}On{Start,End}   switched when the whole cutscene starts and ends
//   OnCutsceneStarted / OnCutsceneStopped / OnCutsceneEnded   events
// CutsceneClip: CameraPosition, CameraRotation (euler degrees), ReachTime, StayTime,
//   LookAtTransform (replaces CameraRotation when set), EaseType (by name), its own four
//   switch lists and OnStart / OnReach / OnEnd. audioClip and dialogue_Statement are carried
//   for other components; the player neither plays nor shows them.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "story/Easings.h"

namespace wf {
class GameObject;
struct AudioClip;
}  // namespace wf

namespace Tessaly {

struct CutsceneClip {
    wf::vec3 CameraPosition{0.0f};
    // All zero until authored: a move towards it keeps the camera's rotation.
    wf::quat CameraRotation{0, 0, 0, 0};
    float ReachTime = 3;
    float StayTime = 3;
    wf::Ref<wf::GameObject> LookAtTransform;
    Easings::EaseType EaseType = Easings::EaseType::QuinticEaseInOut;
    const wf::AudioClip* audioClip = nullptr;
    std::string dialogue_Statement;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOnOnStart;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOffOnStart;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOnOnEnd;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOffOnEnd;
    wf::Event OnStart;
    wf::Event OnReach;
    wf::Event OnEnd;

    static void Reflect(wf::RecordBuilder<CutsceneClip>& r);
};

class Cutscene : public wf::Behaviour {
public:
    // Scaled seconds between the end of a flagged cutscene and its hand-over.
    static constexpr float kHandOverDelay = 0.5f;

    wf::Ref<wf::GameObject> cameraTransform;
    bool cutscene = false;
    bool introduction = false;
    // Appends a clip back to the camera's pose at play time.
    bool returnToInitialPosition = false;
    // Makes the last clip end at the camera's pose at play time, without a clip of its own.
    bool NotreturnToInitialPosition = false;
    std::vector<CutsceneClip> clips;
    float currentTimeInPath = 0;
    float currentStayTime = 0;
    wf::vec3 cameraStartPosition{0.0f};
    wf::quat cameraStartRotation{1, 0, 0, 0};
    int currentClipIndex = -1;
    bool isPlaying = false;  // false again once the end or stop sequence begins
    wf::Event OnCutsceneStarted;
    wf::Event OnCutsceneStopped;
    wf::Event OnCutsceneEnded;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOnOnStart;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOffOnStart;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOnOnEnd;
    std::vector<wf::Ref<wf::GameObject>> ObjectsToTurnOffOnEnd;
    bool cutsceneInitialized = false;

    void Start() override;
    void Update() override;

    // Refused, with an error in the log, without clips or without a camera.
    void Play();
    void Play(wf::GameObject* camera);
    // The end and stop sequences run once: a later Stop or End, or a Play, while one runs is
    // ignored. Stopping a cutscene that never played still hands over as its flags say.
    void Stop();
    void End();

    static void Reflect(wf::TypeBuilder<Cutscene>& t);

private:
    void NextClip();
    void StartClip(size_t index);
    void EndClip(size_t index);
    void Finish(bool stopped);
    wf::Sequence FinishSequence(bool stopped);

    bool finishing_ = false;
    bool clipEnded_ = false;  // the current clip's end handling has run
};

}  // namespace Tessaly
