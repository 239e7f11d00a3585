/*
 * Enables the animator on TrueButton when EnableButton is called. A missing button or animator is
 * passed over, and a repeated call changes nothing more.
 */
#include "world/TrueButtonEnable.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"

void TrueButtonEnable::EnableButton() {
    if (!TrueButton) return;
    if (auto* animator = TrueButton->GetComponent<wf::Animator>()) animator->SetEnabled(true);
}

void TrueButtonEnable::Reflect(wf::TypeBuilder<TrueButtonEnable>& t) {
    t.field("TrueButton", &TrueButtonEnable::TrueButton)
        .op("EnableButton", &TrueButtonEnable::EnableButton);
}
