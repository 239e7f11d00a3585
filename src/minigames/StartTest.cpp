/*
 * Turns the player's entry into one timed coroutine: the fade starts at 1 s, the cameras swap and
 * the Disables go off at 2 s, and the test appears at 6 s, with each reference tested where it is
 * used so that a missing one skips just its own part.
 */
#include "minigames/StartTest.h"

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "levels/GameManager.h"

void StartTest::Reflect(wf::TypeBuilder<StartTest>& t) {
    t.field("GM", &StartTest::GM)
        .field("ProjectorTest", &StartTest::ProjectorTest)
        .field("SceneCamera", &StartTest::SceneCamera)
        .field("Disables", &StartTest::Disables);
}

void StartTest::Start() {
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
}

void StartTest::OnTriggerEnter(wf::Collider& other) {
    // Anything not tagged Player leaves the scene untouched.
    if (!other.gameObject().CompareTag("Player")) return;
    // Volumes hear entries even before they started.
    if (!GM) GM = wf::FindObjectOfType<GameManager>();
    StartSequence(OpenTest());
}

wf::Sequence StartTest::OpenTest() {
    co_await wf::Wait(1);
    if (GM) GM->ImageFade();
    co_await wf::Wait(1);
    // Behind the black screen.
    if (GM && GM->MainCamera) GM->MainCamera->SetActive(false);
    if (SceneCamera) SceneCamera->SetActive(true);
    for (const auto& object : Disables)
        if (object) object->SetActive(false);
    co_await wf::Wait(4);
    if (ProjectorTest) ProjectorTest->SetActive(true);
}
