// The football on a bare pitch laid out like the town's: the goal's back net 9 m west of the
// ball, the keeper beside the goal mouth so that kicks go past him, and the kick zone round the
// ball. Kicks and goals are real physics.
#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "minigames/FootBall.h"
#include "minigames/PlayGame.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The ball's centre is at its radius, 0.11, so it rests on the floor's top at 0. The net spans z
// -2 to 2, and the keeper stands at z 6, clear of it. The zone covers x -1 to 2, which takes in
// the ball but not the girl at x 6. The Post and Crossbar boxes stand apart from the play at x 10,
// giving a test a surface tagged as a save or a goal without a kick.
const char* kPitch = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [60, 1, 60] } ] },
  { "name": "GM", "components": [
      { "type": "GameManager", "Player": ["@girl"], "MainCamera": "@main", "Win": "@won",
        "levels": [ { "PlayerPos": "@start" } ] },
      { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "Won", "id": "won", "active": false },
  { "name": "Main", "id": "main" },
  { "name": "Start", "id": "start", "position": [6, 0, 0], "rotation": [0, -90, 0] },
  { "name": "Girl", "id": "girl", "tag": "Player", "position": [6, 0, 0],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Spot", "id": "spot", "position": [0, 0.11, 0] },
  { "name": "Ball", "id": "ball", "tag": "FootBall", "position": [0, 0.11, 0],
    "components": [
      { "type": "SphereCollider", "radius": 0.11 },
      { "type": "Rigidbody", "mass": 6, "drag": 0.3, "angularDrag": 0.5, "isKinematic": true },
      { "type": "FootBall", "Daughter": "@daughter", "Son": "@son", "KickControls": "@kick", "kick": "Kick",
        "Cameras": ["@cam0", "@cam1", "@cam2"], "Ins": "@ins:Text", "Win": "@goalimg",
        "Defended": "@savedimg", "Keeper": "@keeper", "FootballPosition": "@spot", "HitSound": "click" } ] },
  { "name": "Zone", "position": [0.5, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3] },
                    { "type": "PlayGame", "Controls": "@kick", "ft": "@ball:FootBall" } ] },
  { "name": "Net", "tag": "Goal", "position": [-9, 0.75, 0],
    "components": [ { "type": "BoxCollider", "size": [0.05, 1.5, 4] } ] },
  { "name": "Keeper", "id": "keeper", "position": [-8.5, 0, 6],
    "components": [ { "type": "Animator", "controller": "Kids" } ],
    "children": [
      { "name": "Body", "tag": "Defended", "rotation": [0, 90, 0],
        "components": [ { "type": "CapsuleCollider", "radius": 0.25, "height": 1.3, "center": [0, 0.65, 0] },
                        { "type": "Animator", "controller": "Keeper", "applyRootMotion": true } ] } ] },
  { "name": "Post", "tag": "Defended", "position": [10, 0.25, 10],
    "components": [ { "type": "BoxCollider", "size": [1, 0.5, 1] } ] },
  { "name": "Crossbar", "tag": "Goal", "position": [10, 0.25, -10],
    "components": [ { "type": "BoxCollider", "size": [1, 0.5, 1] } ] },
  { "name": "Daughter", "id": "daughter", "position": [-8, 0, 4] },
  { "name": "Son", "id": "son", "position": [-8, 0, -4] },
  { "name": "Cam0", "id": "cam0", "components": [ { "type": "Camera" } ] },
  { "name": "Cam1", "id": "cam1", "active": false, "components": [ { "type": "Camera" } ] },
  { "name": "Cam2", "id": "cam2", "active": false, "components": [ { "type": "Camera" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Ins", "id": "ins", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "Goal", "id": "goalimg", "active": false },
      { "name": "Saved", "id": "savedimg", "active": false },
      { "name": "Kick", "id": "kick", "active": false } ] }
] })";

// Caches the ball's script and body. They stay valid only until the winning goal destroys the
// ball; after that a test must look objects up by name.
class Pitch : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Pitch", kPitch);
        ball = Obj("Ball")->GetComponent<FootBall>();
        body = Obj("Ball")->GetComponent<Rigidbody>();
        Step();
    }
    bool Shown(const char* path) { return Obj(path)->activeSelf(); }
    std::string Ins() { return Obj("Canvas/Ins")->GetComponent<Text>()->text; }
    // Drops the ball, loose, onto the top of a box.
    void DropOn(const char* box) {
        // A resting ball is kinematic and would not fall. With the box's top at 0.5, the ball
        // starts at 0.85, its underside 0.24 above, so half a second is enough for the contact.
        body->isKinematic = false;
        // Speed left from an earlier bounce could carry the ball off the box on a second drop.
        body->velocity = vec3(0.0f);
        Obj("Ball")->transform().SetPosition(Obj(box)->transform().position() + vec3(0, 0.6, 0));
        Run(0.5);
    }

    FootBall* ball = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(Pitch, AKickScoresOneGoalAndThePitchIsResetForTheNext) {
    EXPECT_EQ(Ins(), "5 Goals Remaining");
    ball->FatherToSon();
    EXPECT_TRUE(ball->hit);
    EXPECT_FALSE(Shown("Cam0"));
    EXPECT_TRUE(Shown("Cam1"));
    // The two waits bracket the view change: 1.35 s is just short of 1.4 s and 1.45 s just past
    // it.
    Run(1.35);
    EXPECT_TRUE(Shown("Cam1")) << "the kick plays for 1.4 s";
    Run(0.1);
    EXPECT_TRUE(Shown("Cam2"));
    EXPECT_TRUE(Obj("Keeper/Body")->GetComponent<Animator>()->IsInState("KeeperTake"));
    Run(2);
    EXPECT_EQ(ball->count, 4);
    EXPECT_FALSE(ball->hit);
    EXPECT_TRUE(Shown("Canvas/Goal"));
    EXPECT_EQ(Ins(), "5 Goals Remaining") << "the count is shown again at the reset";

    Run(2 + 1 + 0.1);  // the rest of the flight, then the fade
    EXPECT_FALSE(Shown("Canvas/Goal"));
    EXPECT_TRUE(Shown("Cam0"));
    EXPECT_FALSE(Shown("Cam2"));
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(Obj("Ball")->transform().position(), Obj("Spot")->transform().position());
    // Root motion lets the save animation shift the body away from its parent, so the reset has to
    // bring its local position back to zero.
    EXPECT_EQ(Obj("Keeper/Body")->transform().localPosition, vec3(0.0f));
    EXPECT_EQ(Ins(), "4 Goals Remaining");
}

// Raising the flag by hand stands in for a launch, so contacts can be tested one at a time. The
// count goes 5, 5, 4, 4: a save leaves the kick open to score, and the first goal closes it.
TEST_F(Pitch, ABallCountsOncePerKickEvenAfterTouchingTheKeeper) {
    ball->hit = true;  // as a kick leaves it
    DropOn("Post");
    EXPECT_TRUE(Shown("Canvas/Saved"));
    EXPECT_EQ(ball->count, 5) << "a save costs nothing";
    DropOn("Crossbar");
    EXPECT_FALSE(Shown("Canvas/Saved"));
    EXPECT_TRUE(Shown("Canvas/Goal"));
    EXPECT_EQ(ball->count, 4);
    // Bouncing into the goal again in the same kick.
    DropOn("Crossbar");
    EXPECT_EQ(ball->count, 4);
}

TEST_F(Pitch, TheFifthGoalWinsAndTakesTheBallAway) {
    // One goal is left, so this single kick takes the count to 0 and wins.
    ball->count = 1;
    ball->FatherToDaughter();
    Run(1.4 + 2);
    EXPECT_EQ(Obj("Ball"), nullptr);
    Run(2);
    EXPECT_TRUE(Shown("Won"));
    // This brings the time to 9.4 s after the kick, well past the 6.55 s by which an ordinary goal
    // has been reset.
    Run(4);
    // No reset: the goal view stays and the kick buttons stay away.
    EXPECT_TRUE(Shown("Cam2"));
    EXPECT_FALSE(Shown("Canvas/Kick"));
}

TEST_F(Pitch, APressDuringAKickIsIgnored) {
    ball->FatherToSon();
    Run(0.5);
    ball->FatherToDaughter();
    // The clock stands at 1.45 s, just after the launch at 1.4 s. One launch gives 3000 * 0.02 / 6
    // = 10 m/s toward the net; a second would make it about 20, far outside the 0.5 allowed, which
    // leaves room for drag.
    Run(0.9 + 0.05);
    // One launch: 3000 left for one physics step on 6 kg.
    EXPECT_NEAR(body->velocity.x, -3000 * 0.02f / 6, 0.5f);
    // The son stands at z -4 and the daughter at z 4, so the sign of z tells whose kick it is.
    EXPECT_LT(body->velocity.z, 0) << "still the son's kick";
}

TEST_F(Pitch, TheKickButtonsComeUpWithBothInTheZone) {
    GameObject* girl = Obj("Girl");
    Step(3);
    EXPECT_FALSE(Shown("Canvas/Kick")) << "the ball alone is not enough";
    girl->transform().SetPosition(vec3(1.2f, 0, 0));
    Step(3);
    EXPECT_TRUE(Shown("Canvas/Kick"));
    EXPECT_EQ(Ins(), "Pass the Ball to Your Daughter");
    EXPECT_FALSE(Shown("Main"));

    girl->transform().SetPosition(vec3(6, 0, 0));
    Step(3);
    EXPECT_FALSE(Shown("Canvas/Kick"));
    // The text depends on the goals left: 5 named the daughter and 4 names the son. A fresh entry
    // shows the text for the new count.
    ball->count = 4;
    girl->transform().SetPosition(vec3(1.2f, 0, 0));
    Step(3);
    EXPECT_TRUE(Shown("Canvas/Kick"));
    EXPECT_EQ(Ins(), "Pass the Ball to Your Son");
}

}  // namespace
}  // namespace wf::test
