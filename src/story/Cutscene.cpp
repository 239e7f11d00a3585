/*
 * Runs a flight as a small state machine: Play enters the first clip, Update either moves the
 * camera or counts down the rest, NextClip steps on, and Finish starts the single closing sequence
 * that hands over and destroys the object. Each clip blends from the pose the camera had when the
 * clip began, so clips chain without jumps. Clip start and end events may call back into this
 * component, so indices and finishing_ are checked again after them. The last clip is ended by the
 * closing sequence, not by NextClip.
 */
#include "story/Cutscene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"
#include "progress/PlayerData.h"

namespace Tessaly {

namespace {

void SwitchOn(const std::vector<wf::Ref<wf::GameObject>>& objects, bool on) {
    for (const wf::Ref<wf::GameObject>& o : objects)
        if (o) o->SetActive(on);
}

void SetPanel(bool on) {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->cutscenePanel) gm->cutscenePanel->SetActive(on);
}

// Normalised linear interpolation along the shorter arc. A degenerate target (a clip whose
// rotation was never authored) leaves the start rotation as it is instead of collapsing it.
wf::quat Nlerp(const wf::quat& from, wf::quat to, float t) {
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative picks the nearer of the two.
    if (glm::dot(from, to) < 0) to = -to;
    // Mixing two unit quaternions gives a shorter one: halfway between rotations 90 degrees apart
    // the length is about 0.92, hence the division below.
    const wf::quat mixed = from * (1 - t) + to * t;
    const float length = glm::length(mixed);
    // With an all-zero target, mixed is only a scaled copy of from, and at t = 1 its length is 0;
    // this return avoids dividing by that.
    if (length < 1e-6f) return from;
    return mixed / length;
}

}  // namespace

void CutsceneClip::Reflect(wf::RecordBuilder<CutsceneClip>& r) {
    r.field("CameraPosition", &CutsceneClip::CameraPosition)
        .field("CameraRotation", &CutsceneClip::CameraRotation)
        .field("ReachTime", &CutsceneClip::ReachTime)
        .field("StayTime", &CutsceneClip::StayTime)
        .field("LookAtTransform", &CutsceneClip::LookAtTransform)
        .field("EaseType", &CutsceneClip::EaseType)
        .field("audioClip", &CutsceneClip::audioClip)
        .field("dialogue_Statement", &CutsceneClip::dialogue_Statement)
        .field("ObjectsToTurnOnOnStart", &CutsceneClip::ObjectsToTurnOnOnStart)
        .field("ObjectsToTurnOffOnStart", &CutsceneClip::ObjectsToTurnOffOnStart)
        .field("ObjectsToTurnOnOnEnd", &CutsceneClip::ObjectsToTurnOnOnEnd)
        .field("ObjectsToTurnOffOnEnd", &CutsceneClip::ObjectsToTurnOffOnEnd)
        .field("OnStart", &CutsceneClip::OnStart)
        .field("OnReach", &CutsceneClip::OnReach)
        .field("OnEnd", &CutsceneClip::OnEnd);
}

void Cutscene::Reflect(wf::TypeBuilder<Cutscene>& t) {
    // The clips' record names the curve by name, so the enumeration comes first.
    Easings::RegisterEaseType();
    t.field("cameraTransform", &Cutscene::cameraTransform)
        .field("cutscene", &Cutscene::cutscene)
        .field("introduction", &Cutscene::introduction)
        .field("returnToInitialPosition", &Cutscene::returnToInitialPosition)
        .field("NotreturnToInitialPosition", &Cutscene::NotreturnToInitialPosition)
        .field("clips", &Cutscene::clips)
        .field("currentTimeInPath", &Cutscene::currentTimeInPath)
        .field("currentStayTime", &Cutscene::currentStayTime)
        .field("cameraStartPosition", &Cutscene::cameraStartPosition)
        .field("cameraStartRotation", &Cutscene::cameraStartRotation)
        .field("currentClipIndex", &Cutscene::currentClipIndex)
        .field("isPlaying", &Cutscene::isPlaying)
        .field("OnCutsceneStarted", &Cutscene::OnCutsceneStarted)
        .field("OnCutsceneStopped", &Cutscene::OnCutsceneStopped)
        .field("OnCutsceneEnded", &Cutscene::OnCutsceneEnded)
        .field("ObjectsToTurnOnOnStart", &Cutscene::ObjectsToTurnOnOnStart)
        .field("ObjectsToTurnOffOnStart", &Cutscene::ObjectsToTurnOffOnStart)
        .field("ObjectsToTurnOnOnEnd", &Cutscene::ObjectsToTurnOnOnEnd)
        .field("ObjectsToTurnOffOnEnd", &Cutscene::ObjectsToTurnOffOnEnd)
        .field("cutsceneInitialized", &Cutscene::cutsceneInitialized);
    // A name reaches one operation, so the camera-taking form is for code only.
    t.op("Play", static_cast<void (Cutscene::*)()>(&Cutscene::Play))
        .op("Stop", &Cutscene::Stop)
        .op("End", &Cutscene::End);
}

void Cutscene::Start() {
    Play();
    // Shown even when Play refused: only the end of a flagged cutscene hides it again.
    if (cutscene || introduction) SetPanel(true);
}

void Cutscene::Play(wf::GameObject* camera) {
    // The new camera is stored even when the call below is then refused.
    cameraTransform = camera;
    Play();
}

void Cutscene::Play() {
    if (clips.empty()) {
        wf::Log::Error("Cutscene have 0 clips, Play call ignored");
        return;
    }
    if (!cameraTransform) {
        wf::Log::Error("Cutscene have no camera, Play call ignored");
        return;
    }
    // finishing_ is not cleared again, so once an end or stop has begun this object cannot replay.
    if (finishing_) {
        wf::Log::Warning("Cutscene is ending, Play call ignored");
        return;
    }
    const wf::Transform& camera = cameraTransform->transform();
    // Guarded so that a replay does not append a second return clip.
    if (!cutsceneInitialized) {
        if (returnToInitialPosition) {
            CutsceneClip back;
            // The way back takes as long as the last authored move: a ReachTime of 3 adds 3
            // seconds of flight and 1 of rest. The pose is filled in below.
            back.ReachTime = clips.back().ReachTime;
            back.StayTime = 1;
            clips.push_back(std::move(back));
        }
        cutsceneInitialized = true;
    }
    // Both flags end the flight where the camera is now; a replay takes the pose anew.
    if (returnToInitialPosition || NotreturnToInitialPosition) {
        // With returnToInitialPosition this is the appended clip; with the other flag alone it
        // overwrites the pose of the last authored clip.
        clips.back().CameraPosition = camera.position();
        clips.back().CameraRotation = camera.rotation();
    }
    isPlaying = true;
    // From -1, NextClip has no clip to end and lands on index 0. A replay in mid-clip therefore
    // drops that clip without its end handling.
    currentClipIndex = -1;
    NextClip();
    // These lists come after the first clip's own, so they win for an object named in both; an
    // object in both the on and the off list ends up off.
    SwitchOn(ObjectsToTurnOnOnStart, true);
    SwitchOn(ObjectsToTurnOffOnStart, false);
    OnCutsceneStarted.Invoke();
}

void Cutscene::Stop() {
    Finish(true);
}

void Cutscene::End() {
    Finish(false);
}

void Cutscene::NextClip() {
    const int count = static_cast<int>(clips.size());
    if (count == 0) return;
    // The last clip is left out because FinishSequence ends it, after the hand-over.
    if (currentClipIndex >= 0 && currentClipIndex < count - 1 && !clipEnded_)
        EndClip(static_cast<size_t>(currentClipIndex));
    // A clip's end event may have stopped the cutscene; the stop ended the clip already.
    if (finishing_) return;
    currentClipIndex = (currentClipIndex + 1) % count;
    // Started before the camera pose is read below, so a camera moved by the clip's OnStart event
    // flies from its new place.
    StartClip(static_cast<size_t>(currentClipIndex));
    currentTimeInPath = 0;
    // The start event may have changed the clip list, so the index is checked again.
    if (currentClipIndex >= 0 && currentClipIndex < static_cast<int>(clips.size()))
        currentStayTime = clips[static_cast<size_t>(currentClipIndex)].StayTime;
    if (cameraTransform) {
        cameraStartPosition = cameraTransform->transform().position();
        cameraStartRotation = cameraTransform->transform().rotation();
    }
}

void Cutscene::StartClip(size_t index) {
    // Cleared before the event, so a Stop raised from OnStart still gets this clip's end handling.
    clipEnded_ = false;
    clips[index].OnStart.Invoke();
    // Events run other components' code: look the clip up again after each.
    if (index >= clips.size()) return;
    SwitchOn(clips[index].ObjectsToTurnOnOnStart, true);
    SwitchOn(clips[index].ObjectsToTurnOffOnStart, false);
}

void Cutscene::EndClip(size_t index) {
    // Set before the event, so a Stop raised from OnEnd does not end the same clip twice.
    clipEnded_ = true;
    clips[index].OnEnd.Invoke();
    if (index >= clips.size()) return;
    SwitchOn(clips[index].ObjectsToTurnOnOnEnd, true);
    SwitchOn(clips[index].ObjectsToTurnOffOnEnd, false);
}

// A clip has two phases: the move while currentTimeInPath is below ReachTime, then the rest while
// currentStayTime is above 0. Each frame does one of them and returns, so the rest begins on the
// frame after arrival.
void Cutscene::Update() {
    if (!isPlaying || currentClipIndex < 0 || currentClipIndex >= static_cast<int>(clips.size()))
        return;
    const float dt = wf::Time::deltaTime();
    const size_t index = static_cast<size_t>(currentClipIndex);
    CutsceneClip& clip = clips[index];

    // A ReachTime of 0 never enters this branch, so the division below cannot meet a zero; the
    // clip goes directly to its rest without applying its pose.
    if (currentTimeInPath < clip.ReachTime) {
        currentTimeInPath += dt;
        // The last step usually overshoots: 3.01 of 3 seconds is 1.003, which a Linear clip clamps
        // to 1. The clamp also flattens the parts of Back and Elastic curves that leave 0..1.
        const float eased =
            wf::Clamp01(Easings::Interpolate(currentTimeInPath / clip.ReachTime, clip.EaseType));
        // A camera destroyed mid-flight: the clips still run their course and hand over.
        if (!cameraTransform) return;
        wf::Transform& camera = cameraTransform->transform();
        // A look-at target is aimed at afresh on each frame of the move, from the camera's
        // position before this step, so a moving target is followed. During the rest the camera no
        // longer turns.
        const wf::quat target =
            clip.LookAtTransform
                ? wf::LookRotation(clip.LookAtTransform->transform().position() - camera.position())
                : clip.CameraRotation;
        // Blended from the stored start pose and not from the current one, since eased is progress
        // over the whole move.
        camera.SetPosition(glm::mix(cameraStartPosition, clip.CameraPosition, eased));
        camera.SetRotation(Nlerp(cameraStartRotation, target, eased));
        return;
    }

    // Tested before OnReach is raised, so a clip with a StayTime of 0 moves on without that event.
    if (currentStayTime <= 0) {
        if (currentClipIndex == static_cast<int>(clips.size()) - 1) {
            End();
        } else {
            NextClip();
        }
        return;
    }
    // Raised on each resting frame: a StayTime of 1 with frames of 0.25 seconds raises it four
    // times, and the fifth frame leaves the clip.
    clip.OnReach.Invoke();
    currentStayTime -= dt;
}

void Cutscene::Finish(bool stopped) {
    if (finishing_) return;
    finishing_ = true;
    // Stops Update at once, so the camera holds its pose during the hand-over delay.
    isPlaying = false;
    StartSequence(FinishSequence(stopped));
}

wf::Sequence Cutscene::FinishSequence(bool stopped) {
    // When both flags are set, cutscene wins and the introduction is not marked as seen.
    if (cutscene) {
        co_await wf::Wait(kHandOverDelay);
        SetPanel(false);
        if (GameManager* gm = GameManager::Instance) gm->LevelInstructions();
    } else if (introduction) {
        // Stored before the wait, so quitting during it does not bring the story back.
        PlayerData::SetIntroduction(1);
        co_await wf::Wait(kHandOverDelay);
        SetPanel(false);
        gameObject().engine().LoadScene("MainMenu");
    }
    SwitchOn(ObjectsToTurnOnOnEnd, true);
    SwitchOn(ObjectsToTurnOffOnEnd, false);
    // Ends the last clip, or the one a Stop interrupted. The index is still -1 when nothing was
    // played.
    if (currentClipIndex >= 0 && currentClipIndex < static_cast<int>(clips.size()) && !clipEnded_)
        EndClip(static_cast<size_t>(currentClipIndex));
    (stopped ? OnCutsceneStopped : OnCutsceneEnded).Invoke();
    // Comes last, so the end events and switch lists run while this object still exists.
    wf::Destroy(&gameObject());
}

}  // namespace Tessaly
