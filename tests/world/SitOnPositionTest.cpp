/*
 * Tests a bed that seats whichever girl InAppPurchase::ID picks from the Player list, with ID 1
 * meaning the second entry. She sits once when the seat starts, and again when she walks in, this
 * time through timed steps: controller off, placed on the bed, seated, volume shut. The scene is
 * loaded without a frame being run, because the ID must be set before the seat starts.
 */
#include "world/SitOnPosition.h"

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "wardrobe/InAppPurchase.h"
#include "world/TriggerScene.h"

namespace wf::test {
namespace {

// Builds its own scene because the shared controller objects hold a single girl, and this seat has
// to choose between two.
class SitOnPositionBed : public TriggerTest {
protected:
    void SetUp() override {
        LoadInline("Bed", R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
  { "name": "Girl1", "id": "g1", "position": [0, 0, -20],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Girl2", "id": "g2", "position": [5, 0, -20],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Bed", "position": [0, 0.6, 0], "rotation": [0, -90, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "SitOnPosition", "Player": ["@g1", "@g2"] } ] } ] })");
        girl = Obj("Girl2");
    }
    // The ID is static and outlives the scene, so it goes back to 0 or the next test would begin
    // with the second girl chosen.
    void TearDown() override { InAppPurchase::ID = 0; }
    std::string State(GameObject* o) { return o->GetComponent<Animator>()->currentStateName(); }
    GameObject* girl = nullptr;
};

TEST_F(SitOnPositionBed, ThePlayedGirlSitsAsSoonAsTheSeatStarts) {
    InAppPurchase::ID = 1;
    Step();
    EXPECT_EQ(State(girl), "Sit");
    EXPECT_NE(State(Obj("Girl1")), "Sit");
}

TEST_F(SitOnPositionBed, StopsThenPlacesThenSitsAndShutsItsVolume) {
    InAppPurchase::ID = 1;
    Step();
    // The seat has already put her into Sit at its start, so she is reset to Idle; otherwise the
    // later check for Sit would prove nothing.
    girl->GetComponent<Animator>()->Play("Idle");
    Put("Girl1", {0, 0, 0.5f});  // the other girl is not the one being played
    Run(1);
    EXPECT_TRUE(Obj("Girl1")->GetComponent<CharacterController>()->enabled());

    Put("Girl2", {0.5f, 0, 0});
    // With the two frames of Put, the checks fall at about 0.48, 0.58, 0.78 and 0.88 s after she
    // is put down, and each step must happen between two of them.
    Run(0.45);
    EXPECT_TRUE(girl->GetComponent<CharacterController>()->enabled());
    Run(0.1);
    EXPECT_FALSE(girl->GetComponent<CharacterController>()->enabled());
    EXPECT_NEAR(girl->transform().position().x, 0.5f, 1e-3);
    Run(0.2);
    EXPECT_NEAR(girl->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(girl->transform().position().y, 0.6f, 1e-3);
    // The bed is loaded with a yaw of -90, which reads back as 270.
    EXPECT_NEAR(girl->transform().eulerAngles().y, 270, 0.01);
    EXPECT_EQ(State(girl), "Idle");
    EXPECT_TRUE(Obj("Bed")->GetComponent<BoxCollider>()->enabled());
    Run(0.1);
    EXPECT_EQ(State(girl), "Sit");
    EXPECT_FALSE(Obj("Bed")->GetComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace wf::test
