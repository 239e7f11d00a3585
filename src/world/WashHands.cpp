/*
 * Plays a hand-washing interlude: the player's entry removes the marker, starts Wash and closes
 * the volume. Wash hides the girl and the main camera, shows the close-up, then restores the view
 * and controls before destroying the object. The girl comes from the manager, the model from
 * InAppPurchase::ID.
 */
#include "world/WashHands.h"

#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "wardrobe/InAppPurchase.h"

void WashHands::Reflect(wf::TypeBuilder<WashHands>& t) {
    t.field("HandwashPlayer", &WashHands::HandwashPlayer)
        .field("GM", &WashHands::GM)
        .field("CutCamera", &WashHands::CutCamera)
        .field("Next", &WashHands::Next);
}

void WashHands::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void WashHands::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // The first child is the task point's marker.
    if (!gameObject().children().empty()) gameObject().engine().Destroy(gameObject().children()[0]);
    StartSequence(Wash());
    // One wash: further entries during the shot are not heard.
    if (auto* volume = GetComponent<wf::BoxCollider>()) volume->SetEnabled(false);
}

wf::GameObject* WashHands::HandwashModel() const {
    const int id = InAppPurchase::ID;
    // An id outside the list gives null, and the shot then runs without a model.
    if (id < 0 || id >= static_cast<int>(HandwashPlayer.size())) return nullptr;
    return HandwashPlayer[static_cast<size_t>(id)].get();
}

wf::Sequence WashHands::Wash() {
    if (GM) GM->ImageFade();
    // The swap below waits for the fade, so it is not seen happening.
    co_await wf::Wait(kFadeSeconds);
    // Kept for the whole shot, so the girl hidden here is the one shown again, even if the choice
    // changes meanwhile.
    wf::Ref<wf::GameObject> girl = GM ? GM->ChosenCharacter() : nullptr;
    if (GM) {
        GM->GuiOff();
        GM->CharacterControlsOff();
        if (GM->MainCamera) GM->MainCamera->SetActive(false);
    }
    if (girl) girl->SetActive(false);
    if (CutCamera) CutCamera->SetActive(true);
    wf::Ref<wf::GameObject> model = HandwashModel();
    if (model) model->SetActive(true);
    co_await wf::Wait(kShotSeconds);
    if (girl) girl->SetActive(true);
    if (GM && GM->MainCamera) GM->MainCamera->SetActive(true);
    if (CutCamera) CutCamera->SetActive(false);
    if (model) model->SetActive(false);
    if (Next) Next->SetActive(true);
    if (GM) {
        GM->GuiOn();
        GM->CharacterControls();
    }
    // Comes about five seconds after the entry (1 + 4), once Next is active and the controls are
    // back.
    gameObject().engine().Destroy(&gameObject());
}
