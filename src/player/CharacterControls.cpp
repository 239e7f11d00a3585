/*
 * Runs the settings popup as a pair of calls: opening shows the popup canvas and hides the level's
 * interface, and confirming reverses both. In between, a choice is written to the settings store
 * and the matching scheme is switched on. Without a level controller, opening and confirming do
 * nothing, while choosing still works because it needs only the store and the scheme list.
 */
#include "player/CharacterControls.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"

void CharacterControls::PlayerControls::Reflect(wf::RecordBuilder<PlayerControls>& r) {
    r.field("PControl", &PlayerControls::PControl);
}

void CharacterControls::Reflect(wf::TypeBuilder<CharacterControls>& t) {
    t.field("Setting", &CharacterControls::Setting)
        .field("AllControls", &CharacterControls::AllControls)
        .field("Controls", &CharacterControls::Controls)
        .field("GM", &CharacterControls::GM);
    t.op("SettingPopUp", &CharacterControls::SettingPopUp)
        .op("ControlsChange", &CharacterControls::ControlsChange)
        .op("ControlsOk", &CharacterControls::ControlsOk);
}

void CharacterControls::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void CharacterControls::SettingPopUp() {
    if (!GM) return;
    if (GM->PopupCanvas) GM->PopupCanvas->gameObject().SetActive(true);
    // Must be matched by GuiOn in ControlsOk, or the level's interface stays hidden after the
    // popup closes.
    GM->GuiOff();
}

void CharacterControls::ControlsChange(int ControlValue) {
    gameObject().engine().settings().SetInt(Keys::CNum, ControlValue);
    // The buttons pass 0 up to the number of schemes minus 1; anything else has no scheme.
    if (ControlValue >= 0 && ControlValue < static_cast<int>(Controls.size())) {
        // The range test has to come first, since the cast would turn a negative number into a
        // huge index. With three schemes, 0 to 2 reach this line.
        const auto& scheme = Controls[static_cast<size_t>(ControlValue)].PControl;
        // A scheme may be empty or hold an empty first reference, and is then skipped.
        if (!scheme.empty() && scheme.front()) scheme.front()->SetActive(true);
    }
    wf::Log::Info("3");
}

void CharacterControls::ControlsOk() {
    if (!GM) return;
    if (GM->PopupCanvas) GM->PopupCanvas->gameObject().SetActive(false);
    // The chooser closes with the canvas, or it would come back with the next popup shown on it.
    if (Setting) Setting->SetActive(false);
    GM->GuiOn();
    wf::Log::Info("4");
}
