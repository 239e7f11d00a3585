/*
 * Judges a ball entering one of the hoop volumes. A basket sets off the cheering and the win
 * image, switches both volumes off, then raises and shows the count; a miss shows its own image
 * and switches the same volumes off. The count lives in the component that has Win set, so the
 * level's completion is decided there.
 */
#include "minigames/Win_Loose.h"

#include "engine/Animator.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "levels/GameManager.h"

void Win_Loose::Reflect(wf::TypeBuilder<Win_Loose>& t) {
    t.field("Win", &Win_Loose::Win)
        .field("Loose", &Win_Loose::Loose)
        .field("WinImage", &Win_Loose::WinImage)
        .field("LooseImage", &Win_Loose::LooseImage)
        .field("WinObj", &Win_Loose::WinObj)
        .field("LooseObj", &Win_Loose::LooseObj)
        .field("GM", &Win_Loose::GM)
        .field("winCount", &Win_Loose::winCount)
        .field("CountText", &Win_Loose::CountText)
        .field("MaleAnime", &Win_Loose::MaleAnime);
}

// Score(2) gives "2 / 4".
std::string Win_Loose::Score(int baskets) {
    return std::to_string(baskets) + " / " + std::to_string(kBasketsToWin);
}

void Win_Loose::Start() {
    // The count is a reflected field, so a value set in the scene is overwritten here.
    winCount = 0;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    ShowCount();
}

void Win_Loose::ShowCount() {
    if (CountText) CountText->text = Score(winCount);
}

void Win_Loose::SwitchVolumesOff() {
    if (WinObj) WinObj->SetActive(false);
    if (LooseObj) LooseObj->SetActive(false);
}

void Win_Loose::OnTriggerEnter(wf::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    // A volume switched off by a judgement earlier in the same physics step hears nothing more.
    if (!gameObject().activeInHierarchy()) return;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    // Win is tested first: a volume with both flags set counts as a basket, and one with neither
    // does nothing.
    if (Win) {
        // Accepts null, so a missing manager, character or watcher only means one cheer fewer. The
        // animator may sit on a child object.
        auto cheer = [](wf::GameObject* who) {
            if (!who) return;
            if (auto* animator = who->GetComponentInChildren<wf::Animator>())
                animator->Play("IdleCheer");
        };
        cheer(GM ? GM->ChosenCharacter() : nullptr);
        cheer(MaleAnime.get());
        if (WinImage) WinImage->SetActive(true);
        SwitchVolumesOff();
        ++winCount;
        ShowCount();
        // Equality makes the win fire on the fourth basket alone; a fifth would show "5 / 4"
        // without completing the level again.
        if (winCount == kBasketsToWin && GM) GM->LevelComplete();
    } else if (Loose) {
        if (LooseImage) LooseImage->SetActive(true);
        SwitchVolumesOff();
    }
}
