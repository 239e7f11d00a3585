/*
 * Combines two trigger flags with the ball's own state to decide, each frame, whether the kick
 * controls show. OnTriggerStay raises the flags and OnTriggerExit lowers them. Update only reads
 * them, and it is the one place that switches Controls and writes the hint.
 */
#include "minigames/PlayGame.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "minigames/FootBall.h"

void PlayGame::Reflect(wf::TypeBuilder<PlayGame>& t) {
    t.field("Controls", &PlayGame::Controls)
        .field("GM", &PlayGame::GM)
        .field("ft", &PlayGame::ft)
        .field("playerIn", &PlayGame::playerIn)
        .field("ballIn", &PlayGame::ballIn);
}

// The values 4, 2 and 1 name the son; others, such as 5 and 3, name the daughter.
std::string PlayGame::Hint(int goalsNeeded) {
    switch (goalsNeeded) {
        case 4:
        case 2:
        case 1:
            return "Pass the Ball to Your Son";
        default:
            return "Pass the Ball to Your Daughter";
    }
}

void PlayGame::Start() {
    playerIn = false;
    ballIn = false;
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

// Runs on stay rather than on enter, so the flags are raised again, and the follow camera switched
// off again, for as long as the overlap lasts.
void PlayGame::OnTriggerStay(wf::Collider& other) {
    const wf::GameObject& who = other.gameObject();
    if (who.CompareTag("FootBall")) ballIn = true;
    if (who.CompareTag("Player")) {
        playerIn = true;
        if (!GM) GM = wf::FindObjectOfType<GameManager>();
        if (GameManager* gm = GM.get()) {
            if (gm->MainCamera) gm->MainCamera->SetActive(false);
            gm->GuiOff();
        }
    }
}

void PlayGame::OnTriggerExit(wf::Collider& other) {
    const wf::GameObject& who = other.gameObject();
    if (who.CompareTag("FootBall")) ballIn = false;
    if (who.CompareTag("Player")) playerIn = false;
}

void PlayGame::Update() {
    // A ball that is gone (the fifth goal) leaves no exit behind; one being kicked is not
    // ready for another kick.
    FootBall* ball = ft.get();
    const bool ready = playerIn && ballIn && ball && !ball->Kicking();
    if (!ready) {
        if (Controls) Controls->SetActive(false);
        return;
    }
    if (Controls) Controls->SetActive(true);
    // A true ready already implies a non-null ball, so only the label needs a test.
    if (ball->Ins) ball->Ins->text = Hint(ball->count);
}
