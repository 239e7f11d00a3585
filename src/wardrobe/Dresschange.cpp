/*
 * Leads three people through a dressing stage, one turn at a time. dresschange() resets the state
 * and opens the first turn; dressButton() tries a dress on, and SelectDress() gives one button
 * three meanings through the flags select, nxt and finsh. donchnagedress() ends a turn without a
 * dress. playernumber moves on as soon as a choice is made, ahead of the delayed sequence that
 * opens the next stage, so the sequences find the person who has just finished at playernumber -
 * 1. turn_ holds the pending sequence, which is stopped before another is started.
 */
#include "wardrobe/Dresschange.h"

#include "engine/Assets.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "levels/GameManager.h"
#include "player/RPGCamera.h"
#include "wardrobe/Garments.h"

using Garments::At;
using Garments::SetUsable;

namespace {

constexpr float kTurnWait = 1;

void SetShown(const wf::Ref<wf::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Copies position and rotation and leaves the scale alone. If either object is missing, nothing
// moves.
void PlaceAt(const wf::Ref<wf::GameObject>& object, const wf::Ref<wf::GameObject>& at) {
    if (!object || !at) return;
    const wf::Transform& t = at->transform();
    object->transform().SetPositionAndRotation(t.position(), t.rotation());
}

// The picture is the Image on the button's own object; a button without one keeps its look.
void SetPicture(const wf::Ref<wf::Button>& button, const wf::Sprite* sprite) {
    if (!button) return;
    if (auto* image = button->GetComponent<wf::Image>()) image->sprite = sprite;
}

}  // namespace

void Dresschange::SpriteList::Reflect(wf::RecordBuilder<SpriteList>& r) {
    r.field("sprites", &SpriteList::sprites);
}

void Dresschange::dressRequiremnnt::Reflect(wf::RecordBuilder<dressRequiremnnt>& r) {
    r.field("modelRendrer", &dressRequiremnnt::modelRendrer)
        .field("Dresstochnage", &dressRequiremnnt::Dresstochnage)
        .field("TemPmat", &dressRequiremnnt::TemPmat)
        .field("numofMchange", &dressRequiremnnt::numofMchange)
        .field("Model", &dressRequiremnnt::Model)
        .field("playerSPanpos", &dressRequiremnnt::playerSPanpos)
        .field("playernewposition", &dressRequiremnnt::playernewposition)
        .field("playerCamepos", &dressRequiremnnt::playerCamepos)
        .field("other", &dressRequiremnnt::other)
        .field("Dress1spri", &dressRequiremnnt::Dress1spri)
        .field("Dress2Spri", &dressRequiremnnt::Dress2Spri)
        .field("tempdressnum", &dressRequiremnnt::tempdressnum)
        .field("plyerdress", &dressRequiremnnt::plyerdress);
}

void Dresschange::Reflect(wf::TypeBuilder<Dresschange>& t) {
    t.field("DR", &Dresschange::DR)
        .field("tempMat", &Dresschange::tempMat)
        .field("playernumber", &Dresschange::playernumber)
        .field("Dress1", &Dresschange::Dress1)
        .field("Dress2", &Dresschange::Dress2)
        .field("selectbtn", &Dresschange::selectbtn)
        .field("dontchnage", &Dresschange::dontchnage)
        .field("playerchatsprite", &Dresschange::playerchatsprite)
        .field("dressNum", &Dresschange::dressNum)
        .field("nxt", &Dresschange::nxt)
        .field("select", &Dresschange::select)
        .field("finsh", &Dresschange::finsh)
        .field("change", &Dresschange::change)
        .field("next", &Dresschange::next)
        .field("compelet", &Dresschange::compelet)
        .field("GM", &Dresschange::GM)
        .field("dresscanv", &Dresschange::dresscanv);
    t.op("dresschange", &Dresschange::dresschange)
        .op("dressButton", &Dresschange::dressButton)
        .op("SelectDress", &Dresschange::SelectDress)
        .op("donchnagedress", &Dresschange::donchnagedress);
}

void Dresschange::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

// Null for an index outside DR. With three people, playernumber 3 gives null, which the button
// handlers take as everyone being done.
Dresschange::dressRequiremnnt* Dresschange::Person(int p) {
    if (p < 0 || static_cast<size_t>(p) >= DR.size()) return nullptr;
    return &DR[static_cast<size_t>(p)];
}

void Dresschange::dresschange() {
    // Looked up again, so the scene may begin the dressing even if Start has not found a
    // controller.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // DR[1] and DR[2] are indexed directly below, so a shorter list must stop here.
    if (DR.size() < static_cast<size_t>(kPeople)) {
        wf::Log::Error("Dresschange on " + gameObject().name + ": needs " +
                       std::to_string(kPeople) + " people in DR, has " + std::to_string(DR.size()));
        return;
    }
    playernumber = 0;
    // With select set and dressNum 0, confirming without trying anything takes the first dress.
    select = true;
    dressNum = 0;
    nxt = false;
    finsh = false;
    // The two people still to come are hidden; OpenStage shows each model when its turn begins.
    SetShown(DR[1].Model, false);
    SetShown(DR[2].Model, false);
    OpenStage(0);
}

// Without a controller, a main camera or an RPGCamera on it, this does nothing and the turns go
// on.
void Dresschange::FollowCamera(bool on) {
    GameManager* gm = GM.get();
    if (!gm || !gm->MainCamera) return;
    if (auto* follow = gm->MainCamera->GetComponent<RPGCamera>()) follow->SetEnabled(on);
}

void Dresschange::OpenStage(int p) {
    dressRequiremnnt* person = Person(p);
    if (!person) return;
    SetShown(dresscanv, true);
    // Switched off before the camera is placed, so that the follow component does not move it away
    // from the stage pose.
    FollowCamera(false);
    if (GameManager* gm = GM.get()) PlaceAt(gm->MainCamera, person->playerCamepos);
    SetShown(person->Model, true);
    PlaceAt(person->Model, person->playerSPanpos);
    // The previous choice switched both dress buttons off; each turn has to switch them on again.
    SetUsable(Dress1, true);
    SetUsable(Dress2, true);
    SetPicture(Dress1, person->Dress1spri);
    SetPicture(Dress2, person->Dress2Spri);
    // Only the picture goes back to its first face. Whether the button can be pressed is left
    // alone: after a finished turn it stays off until dressButton() enables it.
    SetFace(change);
}

void Dresschange::SetFace(const wf::Sprite* face) {
    SetPicture(selectbtn, face);
}

void Dresschange::dressButton(int x) {
    dressRequiremnnt* person = Person(playernumber);
    if (!person) return;  // everyone is done
    // x counts from 0; an index outside the person's list is logged and leaves the clothes and the
    // flags as they were.
    const wf::Material* const* dress = At(person->Dresstochnage, x);
    if (!dress) {
        wf::Log::Warning("Dresschange: person " + std::to_string(playernumber) + " has no dress " +
                         std::to_string(x));
        return;
    }
    if (person->modelRendrer)
        Garments::PutInSlot(*person->modelRendrer, person->numofMchange, *dress);
    // Taken after the dress is in its slot, so the copy includes it.
    if (person->modelRendrer) tempMat = person->modelRendrer->materials;
    dressNum = x;
    SetUsable(selectbtn, true);
    SetUsable(dontchnage, true);
    // Makes the next press of the select button a confirmation.
    select = true;
}

// The value is the stored form, 0 for own clothes and dress index plus 1 otherwise, and
// tempdressnum ends up holding it with or without a key.
void Dresschange::StoreChoice(dressRequiremnnt& person, int value) {
    wf::SettingsStore& store = gameObject().engine().settings();
    if (!person.plyerdress.empty()) {
        store.SetInt(person.plyerdress, value);
        person.tempdressnum = store.GetInt(person.plyerdress);
    } else {
        // Without a key there is nothing to keep; the choice still counts for this run.
        person.tempdressnum = value;
    }
}

// One press runs one branch. The first confirms the dress and sets nxt or finsh; the second acts
// on that flag and clears it, so further presses start nothing twice.
void Dresschange::SelectDress() {
    SetUsable(Dress1, false);
    SetUsable(Dress2, false);
    if (select) {
        dressRequiremnnt* person = Person(playernumber);
        if (!person) return;
        const wf::Material* const* dress = At(person->Dresstochnage, dressNum);
        // Shifted by one because 0 stands for own clothes: the second dress, index 1, is stored as
        // 2.
        StoreChoice(*person, dressNum + 1);
        SetUsable(dontchnage, false);
        if (dress) {
            // Confirmed without trying first: the model shows what was stored, like the others.
            if (person->modelRendrer)
                Garments::PutInSlot(*person->modelRendrer, person->numofMchange, *dress);
            // The doubles use the same slot number as the model on stage, so their material lists
            // must be laid out alike.
            for (const auto& other : person->other)
                if (other) Garments::PutInSlot(*other, person->numofMchange, *dress);
        }
        select = false;
        playernumber += 1;
        // After the third person playernumber goes from 2 to 3, which equals kPeople, and the
        // button turns into complete instead of next.
        if (playernumber == kPeople) {
            SetFace(compelet);
            finsh = true;
        } else {
            SetFace(next);
            nxt = true;
        }
    } else if (nxt) {
        // Off until the next person tries a dress, so the button can't be pressed while the stage
        // changes.
        SetUsable(selectbtn, false);
        nxt = false;
        // A sequence left running would move models and open a stage a second time.
        StopSequence(turn_);
        turn_ = StartSequence(NextPerson(kTurnWait));
    } else if (finsh) {
        finsh = false;
        StopSequence(turn_);
        turn_ = StartSequence(FinishAfterSelect());
    }
}

wf::Sequence Dresschange::NextPerson(float delay) {
    co_await wf::Wait(delay);
    // Runs before OpenStage so the stage is free for the next model. After the first turn
    // playernumber is 1: DR[0] moves away and DR[1] is opened.
    if (dressRequiremnnt* previous = Person(playernumber - 1))
        PlaceAt(previous->Model, previous->playernewposition);
    OpenStage(playernumber);
}

wf::Sequence Dresschange::FinishAfterSelect() {
    co_await wf::Wait(kTurnWait);
    // The canvas goes and the follow camera returns first; the level is completed one wait later.
    SetShown(dresscanv, false);
    SetUsable(selectbtn, false);
    FollowCamera(true);
    co_await wf::Wait(kTurnWait);
    if (GameManager* gm = GM.get()) gm->LevelComplete();
    gameObject().SetActive(false);
}

void Dresschange::donchnagedress() {
    // Only during a turn: once everyone is done there is nobody left to keep clothes for.
    dressRequiremnnt* person = Person(playernumber);
    if (!person) return;
    SetUsable(Dress1, false);
    SetUsable(Dress2, false);
    StoreChoice(*person, 0);
    // Takes back whatever was tried on. The renderers in other need no reset for this turn,
    // because trying a dress does not touch them.
    if (person->modelRendrer)
        Garments::PutInSlot(*person->modelRendrer, person->numofMchange, person->TemPmat);
    playernumber += 1;
    SetUsable(selectbtn, false);
    SetUsable(dontchnage, false);
    StopSequence(turn_);
    turn_ = StartSequence(KeepOwnClothes());
}

wf::Sequence Dresschange::KeepOwnClothes() {
    co_await wf::Wait(kTurnWait);
    // playernumber was already raised, so below 3 someone is still to come. Keeping clothes on the
    // last turn makes it 3 and goes on to finish the level, with no further button press.
    if (playernumber < kPeople) {
        co_await wf::Wait(kTurnWait);
        if (dressRequiremnnt* previous = Person(playernumber - 1))
            PlaceAt(previous->Model, previous->playernewposition);
        OpenStage(playernumber);
        // Without this return the sequence would run on into the ending after opening a stage.
        co_return;
    }
    SetShown(dresscanv, false);
    co_await wf::Wait(kTurnWait);
    FollowCamera(true);
    co_await wf::Wait(kTurnWait);
    if (GameManager* gm = GM.get()) gm->LevelComplete();
    gameObject().SetActive(false);
}
