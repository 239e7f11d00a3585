/*
 * Offers the pick button from the trigger callbacks and, once pickAllItems has run, hands over to
 * the Flash sequence for the fade and clean-up. The flag picked_ is set once and not cleared, so
 * it both stops a second fade and keeps the button from coming back.
 */
#include "minigames/FlashPicks.h"

#include "engine/BoxCollider.h"
#include "engine/CanvasGroup.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "levels/GameManager.h"

void FlashPicks::Start() {
    if (!GM) GM = GameManager::Instance;
}

void FlashPicks::OnTriggerStay(wf::Collider& other) {
    if (!picked_ && PickBtn && other.gameObject().CompareTag("Player")) PickBtn->SetActive(true);
}

void FlashPicks::OnTriggerExit(wf::Collider& other) {
    if (PickBtn && other.gameObject().CompareTag("Player")) PickBtn->SetActive(false);
}

void FlashPicks::pickAllItems() {
    // A second press in the same frame must not start a second fade.
    if (picked_) return;
    picked_ = true;
    if (PickBtn) PickBtn->SetActive(false);
    if (auto* volume = GetComponent<wf::BoxCollider>()) volume->SetEnabled(false);
    StartSequence(Flash());
}

wf::Sequence FlashPicks::Flash() {
    co_await wf::NextFrame();
    wf::Ref<wf::CanvasGroup> group =
        FlashImage ? FlashImage->GetComponent<wf::CanvasGroup>() : nullptr;
    // From an alpha of 1 this takes 34 steps, since 33 x 0.03 is 0.99. Without a canvas group
    // there is no fade and the image is hidden straight away.
    while (group && group->alpha > 0) {
        group->alpha -= kFadeStep;
        co_await wf::Wait(kFadeWait);
    }
    if (FlashImage) FlashImage->gameObject().SetActive(false);
    wf::Destroy(&gameObject());
    if (NextParticle) NextParticle->SetActive(true);
}

void FlashPicks::Reflect(wf::TypeBuilder<FlashPicks>& t) {
    t.field("PickBtn", &FlashPicks::PickBtn)
        .field("FlashImage", &FlashPicks::FlashImage)
        .field("NextParticle", &FlashPicks::NextParticle)
        .field("GM", &FlashPicks::GM)
        .op("pickAllItems", &FlashPicks::pickAllItems);
}
