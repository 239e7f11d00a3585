/*
 * Walks three differently tagged characters into a HideMe volume and checks that only the one
 * tagged OtherPlayers is switched off, while the player and a teacher stay.
 */
#include "world/HideMe.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

using HideMeDoor = TriggerTest;

TEST_F(HideMeDoor, HidesEveryOtherCharacterOnEveryEntryButNotThePlayer) {
    LoadInline("Door", R"({ "objects": [)" + ControllerObjects() + "," +
                           Walker("Mate", "OtherPlayers", 10) + "," +
                           Walker("Teacher", "Teachers", 20) + R"(,
  { "name": "ShopDoor", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "HideMe" } ] } ] })");
    Step();
    Put("Girl", {0, 0, 0});
    Put("Teacher", {0.5f, 0, 0});
    EXPECT_TRUE(Obj("Girl")->activeSelf());
    EXPECT_TRUE(Obj("Teacher")->activeSelf());
    GameObject* mate = Obj("Mate");
    Put("Mate", {-0.5f, 0, 0});
    EXPECT_FALSE(mate->activeSelf());

    // Back out and in again: hidden again.
    mate->transform().SetPosition({0, 0, -20});
    // Switched on only after being moved away, and stepped once there, so that the next Put is a
    // fresh entry rather than a continued stay.
    mate->SetActive(true);
    Step();
    Put("Mate", {-0.5f, 0, 0});
    EXPECT_FALSE(mate->activeSelf());
}

}  // namespace
}  // namespace wf::test
