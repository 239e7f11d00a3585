/*
 * When the player enters the trigger, starts an eye blink and a timed sequence that swaps the
 * player's look, activates the next object and destroys this one. Without a GameManager the blink
 * and the texture change are skipped, but the rest still happens.
 */
#include "wardrobe/ChangePlayer.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"
#include "wardrobe/Texturing.h"

void ChangePlayer::Reflect(wf::TypeBuilder<ChangePlayer>& t) {
    t.field("ChangeMe", &ChangePlayer::ChangeMe)
        .field("GM", &ChangePlayer::GM)
        .field("Next", &ChangePlayer::Next);
}

void ChangePlayer::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void ChangePlayer::OnTriggerEnter(wf::Collider& other) {
    // Once: walking out and in again during the blink must not blink twice.
    if (fired_ || !other.gameObject().CompareTag("Player")) return;
    fired_ = true;
    if (GameManager* gm = GM.get()) gm->EyeBlinkCutScene(kCaption, kBlinkSeconds);
    StartSequence(Change());
}

wf::Sequence ChangePlayer::Change() {
    co_await wf::Wait(kBlinkSeconds);
    // Fetched again after the wait, since the manager may have gone in the meantime.
    if (GameManager* gm = GM.get()) {
        if (auto* texturing = gm->GetComponent<Texturing>()) {
            texturing->SetEnabled(true);
            texturing->FatherTextureChange(1);
        }
    }
    if (Next) Next->SetActive(true);
    // Comes last because it removes the object this sequence belongs to; Next must be active by
    // then.
    gameObject().engine().Destroy(&gameObject());
}
