// The scripted door leaf and the volume that opens it.
#include "world/Door.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"
#include "world/DoorTrigger.h"

namespace wf::test {
namespace {

// A leaf at the origin facing north (its right is +x), a volume around it, someone to walk in
// and out of it, and a marker switched by the player's entries.
const char* kDoorway = R"({ "objects": [
  { "name": "Leaf", "id": "leaf", "rotation": [%TILT%, 0, 0],
    "components": [ { "type": "Door", "IsRotatingDoor": %ROTATING% } ] },
  { "name": "Volume", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4] },
                    { "type": "DoorTrigger", "Door": "@leaf:Door",
                      "Obj_Enables": ["@inside"], "Obj_Disables": ["@outside"] } ] },
  { "name": "Inside", "id": "inside", "active": false },
  { "name": "Outside", "id": "outside" },
  { "name": "Walker", "tag": "%TAG%", "position": [10, 0, 0],
    "components": [ { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "SphereCollider", "radius": 0.3 } ] }
] })";

std::string Doorway(const std::string& tag, bool rotating = true, float tilt = 0) {
    std::string s = kDoorway;
    auto put = [&s](const std::string& key, const std::string& value) {
        s.replace(s.find(key), key.size(), value);
    };
    put("%TAG%", tag);
    put("%ROTATING%", rotating ? "true" : "false");
    put("%TILT%", std::to_string(tilt));
    return s;
}

class DoorFixture : public EngineTest {
protected:
    void Load(const std::string& tag, bool rotating = true, float tilt = 0) {
        LoadInline("Doorway", Doorway(tag, rotating, tilt));
        door = Obj("Leaf")->GetComponent<Door>();
        walker = Obj("Walker");
        Step();
    }
    void WalkTo(vec3 at) {
        walker->transform().SetPosition(at);
        Step(2);
    }
    float Yaw() { return Obj("Leaf")->transform().eulerAngles().y; }

    Door* door = nullptr;
    GameObject* walker = nullptr;
};

TEST_F(DoorFixture, RecordsItsRestPoseWhenCreated) {
    Load("Player", true, 20);
    EXPECT_NEAR(door->StartRotation.x, 20, 1e-3);
    EXPECT_NEAR(door->Forward.x, 1, 1e-5);
    EXPECT_EQ(door->StartPosition, vec3(0));
}

// The swing side follows the side of the leaf's right the opener stands on, with the threshold
// itself counting as the positive side; it is worked out anew on every opening.
TEST_F(DoorFixture, SwingsAwayFromTheSideItIsApproachedFrom) {
    Load("Player");
    struct Case {
        vec3 from;
        float yaw;
    };
    for (const Case& c : {Case{{2, 0, 0}, 90}, Case{{-2, 0, 0}, 270}, Case{{0, 0, 2}, 90}}) {
        door->Open(c.from);
        Run(1.2);
        EXPECT_TRUE(door->IsOpen);
        EXPECT_NEAR(Yaw(), c.yaw, 2.5) << "opened from x " << c.from.x << " z " << c.from.z;
        door->Close();
        Run(1.2);
        EXPECT_FALSE(door->IsOpen);
        EXPECT_NEAR(std::fmod(Yaw() + 180, 360) - 180, 0, 2.5);
    }
}

TEST_F(DoorFixture, AMovementIsNeitherRestartedNorUndoneByTheSameCallAgain) {
    Load("Player");
    door->Close();  // closed already: nothing starts
    Step(5);
    EXPECT_NEAR(Yaw(), 0, 1e-3);
    door->Open({2, 0, 0});
    Run(0.5);
    const float halfway = Yaw();
    EXPECT_GT(halfway, 30);
    door->Open({-2, 0, 0});  // open already: same swing goes on, not restarted the other way
    Step();
    EXPECT_GE(Yaw(), halfway);
    // Closing during the opening turns back at once from where the leaf is.
    door->Close();
    Step();
    EXPECT_LE(Yaw(), halfway + 1);
    Run(1.2);
    EXPECT_NEAR(std::fmod(Yaw() + 180, 360) - 180, 0, 2.5);
}

TEST_F(DoorFixture, ATiltedLeafLosesItsTiltWhileOpenAndRegainsItClosed) {
    Load("Player", true, 20);
    door->Open({2, 0, 0});
    Run(1.2);
    const vec3 open = Obj("Leaf")->transform().eulerAngles();
    EXPECT_NEAR(std::min(open.x, 360 - open.x), 0, 1.5);
    door->Close();
    Run(1.2);
    EXPECT_NEAR(Obj("Leaf")->transform().eulerAngles().x, 20, 1.5);
}

TEST_F(DoorFixture, OnTheXAxisItSwingsAboutWorldZAtItsOwnSpeed) {
    Load("Player");
    door->x_axis = true;
    door->Speed = 2;
    door->Open({2, 0, 0});
    Run(0.6);
    const vec3 open = Obj("Leaf")->transform().eulerAngles();
    // At twice the speed it is done within the 0.6 s, a frame short of the full swing.
    EXPECT_GT(open.z, 85);
    EXPECT_LT(open.z, 90);
    EXPECT_NEAR(std::fmod(open.y + 180, 360) - 180, 0, 1e-3);
}

TEST_F(DoorFixture, ASlidingLeafMovesAlongItsDirectionAndBack) {
    Load("Player", false);
    door->Open({2, 0, 0});
    Run(1.2);
    const vec3 open = Obj("Leaf")->transform().position();
    EXPECT_NEAR(open.z, -1.9f, 0.05f);
    EXPECT_LT(open.z, -1.8f) << "rests a frame short of the end";
    door->Close();
    Run(1.2);
    EXPECT_NEAR(Obj("Leaf")->transform().position().z, 0, 0.05f);
}

TEST_F(DoorFixture, ThePlayerOpensItOnEntrySwitchesTheListsAndItClosesASecondAfterSheLeaves) {
    Load("Player");
    WalkTo({1, 0, 0});
    EXPECT_TRUE(door->IsOpen);
    EXPECT_TRUE(Obj("Inside")->activeSelf());
    EXPECT_FALSE(Obj("Outside")->activeSelf());
    WalkTo({10, 0, 0});
    Run(0.9);
    EXPECT_TRUE(door->IsOpen);
    Run(0.2);
    EXPECT_FALSE(door->IsOpen);
}

// The close scheduled on the way out still runs: the door shuts on her and stays shut while she
// stands inside, until the next entry.
TEST_F(DoorFixture, ComingBackWithinTheClosingSecondDoesNotKeepItOpen) {
    Load("Player");
    WalkTo({1, 0, 0});
    WalkTo({10, 0, 0});
    Run(0.5);
    Obj("Outside")->SetActive(true);
    WalkTo({1, 0, 0});
    EXPECT_FALSE(Obj("Outside")->activeSelf()) << "the lists switch on every entry";
    Run(0.6);
    EXPECT_FALSE(door->IsOpen);
    Run(2);
    EXPECT_FALSE(door->IsOpen);
    WalkTo({10, 0, 0});
    WalkTo({1, 0, 0});
    EXPECT_TRUE(door->IsOpen);
}

TEST_F(DoorFixture, OtherCharactersOpenAndCloseItButSwitchNothing) {
    Load("OtherPlayers");
    WalkTo({1, 0, 0});
    EXPECT_TRUE(door->IsOpen);
    EXPECT_FALSE(Obj("Inside")->activeSelf());
    EXPECT_TRUE(Obj("Outside")->activeSelf());
    WalkTo({10, 0, 0});
    Run(1.1);
    EXPECT_FALSE(door->IsOpen);
}

TEST_F(DoorFixture, UntaggedVisitorsAreIgnored) {
    Load("Untagged");
    WalkTo({1, 0, 0});
    EXPECT_FALSE(door->IsOpen);
}

}  // namespace
}  // namespace wf::test
