// Level pieces on and around the girl: the proximity watch that marks a failed level, and the
// volume that turns her towards a set direction once she has walked in.
#include "player/LerpMe.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "levels/GameManager.h"
#include "player/Player.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using LevelWatchers = EngineTest;

// Measures the gap from Girl to Boy through three positions: 3 m apart, then 1.9 m, then 10 m. The
// steps must stay in this order, because the last check means something only once the failure has
// been set.
TEST_F(LevelWatchers, ComingWithinTwoMetresFailsTheLevelForGood) {
    LoadInline("Watch", R"({ "scene": "Watch", "objects": [
        { "name": "GM", "components": [ { "type": "GameManager" } ] },
        { "name": "Girl", "components": [ { "type": "Player", "Boy": "@boy" } ] },
        { "name": "Boy", "id": "boy", "position": [0, 0, 3] } ] })");
    auto* watch = Obj("Girl")->GetComponent<Player>();
    Step(2);
    EXPECT_FLOAT_EQ(watch->distanceBoy, 3);
    EXPECT_FALSE(GameManager::Instance->LevelFail) << "no Girl to watch is no catch";
    // Just inside the two metre limit, so the check needs only a small margin; the girl stays at
    // the origin and the z value is the whole distance.
    Obj("Boy")->transform().SetPosition({0, 0, 1.9f});
    Step();
    EXPECT_TRUE(GameManager::Instance->LevelFail);
    // The distance is now well outside the limit again. LevelFail has to stay true, so the watch
    // may set the flag but must not write the comparison's result into it every frame.
    Obj("Boy")->transform().SetPosition({0, 0, 10});
    Step();
    EXPECT_TRUE(GameManager::Instance->LevelFail);
}

// The volume spans z 4 to 6 and x -2 to 2. Other stands at (1, 0, 5), inside it from the start,
// while the girl walks in from the origin along +z.
TEST_F(LevelWatchers, TurnVolumeTurnsOnlyThePlayerOnceSheEnters) {
    LoadInline("Turn", R"({ "scene": "Turn", "objects": [
        { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl"] } ] },
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
        { "name": "Face", "id": "face", "rotation": [0, 90, 0] },
        { "name": "Volume", "position": [0, 1, 5],
          "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2] },
                          { "type": "LerpMe", "LerpPos": "@face" } ] },
        { "name": "Other", "position": [1, 0, 5],
          "components": [ { "type": "CharacterController", "center": [0, 0.75, 0],
                            "radius": 0.3, "height": 1.5 } ] },
        { "name": "Girl", "id": "girl",
          "components": [ { "type": "CharacterController", "center": [0, 0.75, 0],
                            "radius": 0.3, "height": 1.5 },
                          { "type": "PlayerMove" } ] } ] })");
    auto* volume = Obj("Volume")->GetComponent<LerpMe>();
    GameObject* girl = Obj("Girl");
    Step(10);
    EXPECT_FALSE(volume->Move) << "someone else standing in it";

    engine.input().SetAxis("Vertical", 1);
    // The bound of 120 steps makes a volume that never reacts fail at the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 120 && !volume->Move; ++i) Step();
    ASSERT_TRUE(volume->Move);
    engine.input().SetAxis("Vertical", 0);
    Step();
    // Read one step after the stick is released. A turn that jumped straight to Face's 90 degrees
    // would break the upper bound of 20.
    const float early = girl->transform().eulerAngles().y;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 20) << "smoothly, not at once";
    Run(2);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 90, 0.1);
}

}  // namespace
}  // namespace wf::test
