/*
 * Drives a pick-up spot through one press, from the player's approach to the spot's removal. The
 * tests share one inline scene, loaded with a chosen starting opacity for the flash, and either
 * teleport the player or call the press directly. Pressing starts a fade that advances once per
 * frame, so the tests count frames rather than seconds. When the fade ends, the spot is destroyed
 * and the next marker is switched on.
 */
#include "minigames/FlashPicks.h"

#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class FlashPicksSpot : public EngineTest {
protected:
    void Load(float alpha) {
        LoadInline("Spot", R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
  { "name": "Girl", "tag": "Player", "position": [0, 0, -20],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 } ] },
  { "name": "Pick", "id": "pick", "active": false },
  { "name": "Flash", "id": "flash",
    "components": [ { "type": "Image" }, { "type": "CanvasGroup", "alpha": )" +
                               std::to_string(alpha) + R"( } ] },
  { "name": "NextMarker", "id": "next", "active": false },
  { "name": "Spot", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "FlashPicks", "PickBtn": "@pick", "FlashImage": "@flash:Image",
                      "NextParticle": "@next" } ] } ] })");
        Step();
        spot = Obj("Spot")->GetComponent<FlashPicks>();
    }
    // The extra frames let physics notice the teleport and report the trigger entry or exit before
    // the test looks.
    void Walk(vec3 to) {
        Obj("Girl")->transform().SetPosition(to);
        Step(4);
    }
    FlashPicks* spot = nullptr;
};

TEST_F(FlashPicksSpot, ThePickButtonIsUpOnlyWhileThePlayerStandsThere) {
    Load(1);
    EXPECT_FALSE(Obj("Pick")->activeSelf());
    Walk({0, 0, 0});
    EXPECT_TRUE(Obj("Pick")->activeSelf());
    Walk({0, 0, -20});
    EXPECT_FALSE(Obj("Pick")->activeSelf());
}

TEST_F(FlashPicksSpot, PickingFadesTheFlashOutThenTheSpotGivesWayToTheNext) {
    Load(1);
    Walk({0, 0, 0});
    spot->pickAllItems();
    EXPECT_FALSE(Obj("Pick")->activeSelf());
    EXPECT_FALSE(Obj("Spot")->GetComponent<BoxCollider>()->enabled());
    auto* group = Obj("Flash")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Step();  // the frame after the press
    EXPECT_NEAR(group->alpha, 0.97, 1e-4);
    Step(10);
    EXPECT_NEAR(group->alpha, 0.67, 1e-4) << "0.03 a frame";
    EXPECT_TRUE(Obj("Flash")->activeSelf());
    // Eleven frames have brought the alpha to 0.67, and the rest needs about 23 more at 0.03 each,
    // so 30 leaves a margin.
    Step(30);
    EXPECT_FALSE(Obj("Flash")->activeSelf());
    // The spot is destroyed, not hidden, so the cached pointer must not be used after this.
    EXPECT_EQ(Obj("Spot"), nullptr);
    EXPECT_TRUE(Obj("NextMarker")->activeSelf());
}

TEST_F(FlashPicksSpot, AnAlreadyClearFlashMakesTheSpotVanishOneFrameAfterThePress) {
    Load(0);
    spot->pickAllItems();
    EXPECT_NE(Obj("Spot"), nullptr);
    Step();
    EXPECT_EQ(Obj("Spot"), nullptr);
    EXPECT_FALSE(Obj("Flash")->activeSelf());
    EXPECT_TRUE(Obj("NextMarker")->activeSelf());
}

}  // namespace
}  // namespace wf::test
