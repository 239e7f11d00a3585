// The town's doors and the library's lift in the real level scene, with the girl walking.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/NavMeshAgent.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "world/Door.h"
#include "world/MainDoor.h"

namespace wf::test {
namespace {

class TownDoors : public EngineTest {
protected:
    // Level `level` with the controls handed over, and the girl put at `at` facing `yaw`.
    void Play(int level, vec3 at, float yaw) {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, level);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        // The instructions are confirmed by a direct call, not through the button. The girl is
        // moved only after that, so the place and facing given by the test are the ones that hold
        // when the level begins.
        gm->StartOk();
        girl = gm->ChosenCharacter();
        ASSERT_NE(girl, nullptr);
        girl->transform().SetPositionAndRotation(at, EulerToQuat(vec3(0, yaw, 0)));
        Step(2);
    }

    GameManager* gm = nullptr;
    GameObject* girl = nullptr;
};

TEST_F(TownDoors, TheLiftTakesTheGirlUpToTheLibrarysUpperFloor) {
    Play(6, vec3(-8.75f, 0.1f, 66), 0);
    engine.input().SetAxis("Vertical", 1);
    auto* agent = girl->GetComponent<NavMeshAgent>();
    // The agent being enabled is the sign that the lift has taken her over. She has 120 frames,
    // two seconds, to walk in, and the stick is released before the ride is watched.
    for (int f = 0; f < 120 && !agent->enabled(); ++f) Step();
    engine.input().SetAxis("Vertical", 0);
    ASSERT_TRUE(agent->enabled()) << "never got into the lift";
    // The ride has at most 60 * 10 frames, ten seconds, and is over when the agent is disabled
    // again. She must then stand near y 4.2, having started at 0.1, with the joystick back.
    for (int f = 0; f < 60 * 10 && agent->enabled(); ++f) Step();
    EXPECT_FALSE(agent->enabled());
    const vec3 at = girl->transform().position();
    EXPECT_NEAR(at.y, 4.2f, 0.2f);
    EXPECT_GT(at.z, 70);
    EXPECT_TRUE(gm->Joystick->activeSelf());
}

TEST_F(TownDoors, TheLibrarysSlidingDoorsPartForTheGirlAndCloseBehindHer) {
    Play(6, vec3(-18, 0.1f, 55), 0);
    GameObject* west = Obj("Doors/LibraryDoors/LeafWest");
    // The closed position is read before she moves, because both the opening and the closing are
    // measured against it: more than one unit lower in x when open, within 0.05 of it at the end.
    const float shut = west->transform().position().x;
    engine.input().SetAxis("Vertical", 1);
    Run(0.5);
    EXPECT_TRUE(west->GetComponent<Door>()->IsOpen);
    Run(1.5);
    engine.input().SetAxis("Vertical", 0);
    EXPECT_GT(girl->transform().position().z, 60) << "walked through";
    EXPECT_LT(west->transform().position().x, shut - 1);
    // The stick is already back at zero, so she stays beyond the doorway while the three seconds
    // for closing pass.
    Run(3);
    EXPECT_FALSE(west->GetComponent<Door>()->IsOpen);
    EXPECT_NEAR(west->transform().position().x, shut, 0.05f);
}

TEST_F(TownDoors, TheHouseDoorIsLockedInALevelThatDoesNotListIt) {
    Play(1, vec3(-50, 0.1f, -15), 0);
    EXPECT_FALSE(Obj("Doors/HouseFrontDoor/Volume")->GetComponent<MainDoor>()->UnLocked);
    // She is set straight into the doorway instead of walking there. The panel has to follow her
    // position: on at z -12.5, off again once she is back at z -15.
    girl->transform().SetPosition(vec3(-50, 0.1f, -12.5f));
    Run(0.2);
    EXPECT_TRUE(gm->DoorLockedPanel->activeSelf());
    girl->transform().SetPosition(vec3(-50, 0.1f, -15));
    Run(0.2);
    EXPECT_FALSE(gm->DoorLockedPanel->activeSelf());
}

}  // namespace
}  // namespace wf::test
