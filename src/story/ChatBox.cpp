/*
 * Steps through conversations with two indices, TalkNumber and DialogNumber, which are looked up
 * afresh in the level's record at each call. LevelStatements shows the indexed line, then passes
 * to WorkingDialogues, which advances the index, or on the last line to DialoguesEnd. Both bring
 * up their button after a delay through the one handle button_, so a single button is pending at a
 * time. BoxOff gives back camera and controls, moves to the next talk and disables the component,
 * which ends the camera glide in Update.
 */
#include "story/ChatBox.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"
#include "wardrobe/InAppPurchase.h"
#include "world/NavMeshTest.h"

namespace {

void SetActive(const wf::Ref<wf::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Plays the state named after `clip` on the speaker's animator, which may sit on a child (the
// figure) rather than on the character's root.
void PlayTalk(wf::GameObject* speaker, const wf::AnimationClip* clip) {
    if (!speaker || !clip) return;
    wf::Animator* animator = speaker->GetComponent<wf::Animator>();
    if (!animator) animator = speaker->GetComponentInChildren<wf::Animator>(true);
    if (animator) animator->Play(clip->name);
}

}  // namespace

void ChatBox::LevelNumber::LevelTalk::Dialogues::Reflect(wf::RecordBuilder<Dialogues>& r) {
    r.field("chat", &Dialogues::chat)
        .field("img", &Dialogues::img)
        .field("AllowWin", &Dialogues::AllowWin)
        .field("AfterTalkCheckPoint", &Dialogues::AfterTalkCheckPoint)
        .field("Me", &Dialogues::Me)
        .field("Player", &Dialogues::Player)
        .field("PlayerAnim", &Dialogues::PlayerAnim)
        .field("Other", &Dialogues::Other)
        .field("OtherPerson", &Dialogues::OtherPerson)
        .field("OppAnim", &Dialogues::OppAnim);
}

void ChatBox::LevelNumber::LevelTalk::Reflect(wf::RecordBuilder<LevelTalk>& r) {
    r.field("chatNum", &LevelTalk::chatNum)
        .field("CameraRun", &LevelTalk::CameraRun)
        .field("ChatCamera", &LevelTalk::ChatCamera)
        .field("FinalPoint", &LevelTalk::FinalPoint)
        .field("Target", &LevelTalk::Target)
        .field("cameraspeed", &LevelTalk::cameraspeed);
}

void ChatBox::LevelNumber::Reflect(wf::RecordBuilder<LevelNumber>& r) {
    r.field("talk", &LevelNumber::talk);
}

void ChatBox::Reflect(wf::TypeBuilder<ChatBox>& t) {
    t.field("PlayerImage", &ChatBox::PlayerImage)
        .field("DialogBox", &ChatBox::DialogBox)
        .field("NextBtn", &ChatBox::NextBtn)
        .field("D_OffBtn", &ChatBox::D_OffBtn)
        .field("Dialogtext", &ChatBox::Dialogtext)
        .field("DialogPhoto", &ChatBox::DialogPhoto)
        .field("GM", &ChatBox::GM)
        .field("TalkNumber", &ChatBox::TalkNumber)
        .field("DialogNumber", &ChatBox::DialogNumber)
        .field("InCar", &ChatBox::InCar)
        .field("Lvl_Num", &ChatBox::Lvl_Num)
        .field("levelUp", &ChatBox::levelUp)
        .field("WalkAfterChat", &ChatBox::WalkAfterChat)
        .field("Models", &ChatBox::Models);
    t.op("LevelStatements", &ChatBox::LevelStatements)
        .op("WorkingDialogues", &ChatBox::WorkingDialogues)
        .op("DialoguesEnd", &ChatBox::DialoguesEnd)
        .op("BoxOff", &ChatBox::BoxOff);
}

// Fills GM on first need rather than in Start, because a talk can be opened before Start has run.
// Null when neither the scene data nor GameManager::Instance supplies one.
GameManager* ChatBox::Controller() {
    if (!GM && GameManager::Instance) GM = GameManager::Instance;
    return GM.get();
}

// The result points into Lvl_Num, so it must not be kept across a change to that list. A
// TalkNumber that BoxOff has moved past the level's last talk gives null, which callers treat as
// no talk open.
ChatBox::LevelTalk* ChatBox::CurrentTalk() {
    GameManager* gm = Controller();
    if (!gm) return nullptr;
    const int level = gm->LevelID;
    if (level < 0 || level >= static_cast<int>(Lvl_Num.size())) return nullptr;
    std::vector<LevelTalk>& talks = Lvl_Num[static_cast<size_t>(level)].talk;
    if (TalkNumber < 0 || TalkNumber >= static_cast<int>(talks.size())) return nullptr;
    return &talks[static_cast<size_t>(TalkNumber)];
}

ChatBox::Dialogues* ChatBox::CurrentLine() {
    LevelTalk* talk = CurrentTalk();
    if (!talk || DialogNumber < 0 || DialogNumber >= static_cast<int>(talk->chatNum.size()))
        return nullptr;
    return &talk->chatNum[static_cast<size_t>(DialogNumber)];
}

void ChatBox::Start() {
    Controller();
    // The usual start: the talk was opened (and line 0 shown) just before this step, and the
    // indices already point at the line after it. A box enabled with nothing shown starts at
    // the first line of the first talk.
    if (!shown_) {
        TalkNumber = 0;
        DialogNumber = 0;
    }
}

void ChatBox::Update() {
    LevelTalk* talk = CurrentTalk();
    if (!talk || !talk->CameraRun || !talk->ChatCamera) return;
    wf::Transform& camera = talk->ChatCamera->transform();
    // Aims from where the camera stands before this frame's move. A talk without FinalPoint still
    // turns towards Target but stays in place.
    if (talk->Target) camera.LookAt(talk->Target->transform().position());
    if (!talk->FinalPoint) return;
    // A smoothing time of no length (or shorter than the frame) arrives at once.
    const float dt = wf::Time::deltaTime();
    // The step is a share of the distance left, so the glide slows as it nears FinalPoint: with dt
    // 0.02 and cameraspeed 0.5 it covers 0.04 of the gap this frame. The upper clamp keeps a long
    // frame from overshooting.
    const float step =
        talk->cameraspeed > 0 ? std::clamp(dt / talk->cameraspeed, 0.0f, 1.0f) : 1.0f;
    const wf::vec3 at = camera.position();
    camera.SetPosition(at + (talk->FinalPoint->transform().position() - at) * step);
}

void ChatBox::LevelStatements() {
    // Goes off before the lookup, so it cannot be pressed again until ShowLater brings it back
    // under a line that has a successor.
    SetActive(NextBtn, false);
    LevelTalk* talk = CurrentTalk();
    Dialogues* line = CurrentLine();
    if (!talk || !line) {
        wf::Log::Warning(fmt::format("ChatBox: no line {} in talk {} of level {}", DialogNumber,
                                     TalkNumber, GM ? GM->LevelID : -1));
        return;
    }
    GameManager* gm = Controller();
    if (line->Me) {
        // An ID with no portrait in the list leaves the previous picture in place, while the
        // talking state still plays.
        const int id = InAppPurchase::ID;
        if (DialogPhoto && id >= 0 && id < static_cast<int>(PlayerImage.size()))
            DialogPhoto->sprite = PlayerImage[static_cast<size_t>(id)];
        PlayTalk(gm ? gm->ChosenCharacter() : nullptr, line->PlayerAnim);
    }
    // With both flags the other speaker's portrait wins.
    if (line->Other) {
        if (DialogPhoto) DialogPhoto->sprite = line->img;
        PlayTalk(line->OtherPerson.get(), line->OppAnim);
    }
    if (!enabled()) SetEnabled(true);
    shown_ = true;
    const int n = static_cast<int>(talk->chatNum.size());
    if (Dialogtext) Dialogtext->text = line->chat;
    // In a talk of three lines, 0 and 1 lead to "next" and 2 leads to "close"; a talk of one line
    // goes straight to "close".
    if (DialogNumber < n - 1) {
        WorkingDialogues();
    } else {
        DialoguesEnd();
    }
}

void ChatBox::WorkingDialogues() {
    GameManager* gm = Controller();
    LevelTalk* talk = CurrentTalk();
    if (talk && talk->CameraRun) {
        if (talk->ChatCamera) talk->ChatCamera->gameObject().SetActive(true);
        if (gm) SetActive(gm->MainCamera, false);
    }
    if (gm) {
        gm->GuiOff();
        gm->CharacterControlsOff();
    }
    SetActive(DialogBox, true);
    SetActive(D_OffBtn, false);
    // Cancels a button still waiting from the line before, so that it cannot appear early under
    // this one.
    StopSequence(button_);
    button_ = StartSequence(ShowLater(NextBtn));
    // From here on CurrentLine names the line to come, not the one on screen.
    DialogNumber += 1;
}

void ChatBox::DialoguesEnd() {
    if (GameManager* gm = Controller()) gm->GuiOff();
    SetActive(DialogBox, true);
    SetActive(NextBtn, false);
    StopSequence(button_);
    button_ = StartSequence(ShowLater(D_OffBtn));
    // The index is not advanced on this path, so this is still the line on screen, the last of its
    // talk.
    Dialogues* line = CurrentLine();
    if (!line) return;
    // Only noted here; BoxOff acts on it, so the win waits until the box is closed.
    if (line->AllowWin) levelUp = true;
    // Kept on a line with a checkpoint, so that closing can switch it on.
    if (!line->AfterTalkCheckPoint) DialogNumber = 0;
}

// Takes the button by value so that the sequence holds its own reference across the wait.
wf::Sequence ChatBox::ShowLater(wf::Ref<wf::GameObject> button) {
    co_await wf::Wait(kButtonDelay);
    SetActive(button, true);
}

void ChatBox::BoxOff() {
    GameManager* gm = Controller();
    // Looked up before TalkNumber moves on below, since the camera to switch off belongs to the
    // talk being closed.
    LevelTalk* talk = CurrentTalk();
    if (Dialogues* line = CurrentLine()) SetActive(line->AfterTalkCheckPoint, true);
    // Works once: the flag is cleared after the models are set walking, so later talks leave them
    // alone until it is set again. A model may lack either component.
    if (WalkAfterChat) {
        for (const wf::Ref<wf::GameObject>& model : Models) {
            if (!model) continue;
            if (auto* agent = model->GetComponent<wf::NavMeshAgent>()) agent->SetEnabled(true);
            if (auto* walker = model->GetComponent<NavMeshTest>()) walker->SetEnabled(true);
        }
        WalkAfterChat = false;
    }
    if (talk && talk->CameraRun) {
        if (talk->ChatCamera) talk->ChatCamera->gameObject().SetActive(false);
        if (gm) SetActive(gm->MainCamera, true);
    }
    StopSequence(button_);
    SetActive(DialogBox, false);
    // The box may open again for a later talk; its close button waits for that talk's end.
    SetActive(D_OffBtn, false);
    if (gm) {
        // The order matters, as later steps override earlier ones. On-foot controls come on first,
        // a car talk takes them off again and shows the dashboard, and a won level then turns off
        // controls, interface and dashboard alike.
        gm->CharacterControls();
        if (InCar) {
            InCar = false;
            gm->CharacterControlsOff();
            if (gm->DashboardCanvas) gm->DashboardCanvas->SetEnabled(true);
        } else {
            gm->GuiOn();
        }
        if (levelUp) {
            gm->LevelComplete();
            gm->CharacterControlsOff();
            gm->GuiOff();
            if (gm->DashboardCanvas) gm->DashboardCanvas->SetEnabled(false);
        }
    }
    SetEnabled(false);
    // The next LevelStatements opens the following talk at its first line. After the level's last
    // talk it finds none, logs a warning and leaves the box closed.
    TalkNumber += 1;
    DialogNumber = 0;
}
