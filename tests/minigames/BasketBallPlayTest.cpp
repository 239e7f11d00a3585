// The throwing game on a bare court laid out like the town's: the ball floats 4.9 m short of
// the ring, the marker sweeps across the backboard beyond it. Throws are real physics.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "minigames/BasketBallPlay.h"
#include "minigames/TargetSweep.h"
#include "minigames/Win_Loose.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Plays the throwing game on a small court with real physics, checking the throw button, the
// ball's body, the pictures, the score and the level's win. FadeToThrow or the entry trigger sets
// a throw up; the first press then fixes the aim at the sweeping marker and the second releases
// the ball. The basket and miss volumes judge the landing, and the game takes the ball back and
// offers the next throw by itself. Press works the button's bound operation, so the tests follow
// the same path as a player's tap.
const char* kCourt = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl"], "Win": "@won" } ] },
  { "name": "Won", "id": "won", "active": false },
  { "name": "Girl", "id": "girl", "tag": "Player", "position": [0, 0, -1],
    "components": [ { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Court", "id": "court",
    "components": [
      { "type": "BasketBallPlay", "Ball": "@ball", "target": "@marker", "BallPosition": "@spot",
        "Btn": "@btn:Button", "temp": "@basket:Win_Loose", "Anim": "Throw",
        "ED": [ { "EnableObjects": ["@basket", "@miss"], "DisableObjects": ["@basketimg", "@missimg"] },
                { "EnableObjects": ["@aimed"] },
                { "DisableObjects": ["@aimed"] } ] } ] },
  { "name": "Entry", "position": [0, 1, -1],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 1] },
                    { "type": "BasketBallTrigger", "BBP": "@court:BasketBallPlay" } ] },
  { "name": "Visitor", "tag": "Player", "position": [0, 1, -8],
    "components": [ { "type": "BoxCollider", "size": [0.5, 0.5, 0.5] },
                    { "type": "Rigidbody", "isKinematic": true } ] },
  { "name": "Spot", "id": "spot", "position": [0, 1.75, 0] },
  { "name": "Ball", "id": "ball", "tag": "Ball", "position": [3, 0.12, -3],
    "components": [ { "type": "SphereCollider", "radius": 0.12 },
                    { "type": "Rigidbody", "mass": 0.9, "isKinematic": true } ] },
  { "name": "Marker", "id": "marker", "position": [0, 3.3, 5.24],
    "components": [ { "type": "Animator", "controller": "Marker", "enabled": false },
                    { "type": "TargetSweep", "From": [-1.2, 3.3, 5.24], "To": [1.2, 3.3, 5.24] } ] },
  { "name": "Basket", "id": "basket", "position": [0, 2.98, 4.9],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [0.2, 0.1, 0.2] },
                    { "type": "Win_Loose", "Win": true, "WinImage": "@basketimg", "LooseImage": "@missimg",
                      "WinObj": "@basket", "LooseObj": "@miss", "CountText": "@score:Text" } ] },
  { "name": "Miss", "id": "miss", "position": [0, 0.25, 3],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [15, 0.4, 11.5] },
                    { "type": "Win_Loose", "Loose": true, "WinImage": "@basketimg", "LooseImage": "@missimg",
                      "WinObj": "@basket", "LooseObj": "@miss" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [
      { "name": "Score", "id": "score", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "BasketImage", "id": "basketimg", "active": false },
      { "name": "MissImage", "id": "missimg", "active": false },
      { "name": "Aimed", "id": "aimed", "active": false },
      { "name": "Throw", "id": "btn", "active": false,
        "components": [ { "type": "RectTransform", "size": [100, 100] }, { "type": "Image" },
                        { "type": "Button" } ] } ] }
] })";

class Court : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Court", kCourt);
        play = Obj("Court")->GetComponent<BasketBallPlay>();
        basket = Obj("Basket")->GetComponent<Win_Loose>();
        sweep = Obj("Marker")->GetComponent<TargetSweep>();
        btn = Obj("Canvas/Throw")->GetComponent<Button>();
        body = Obj("Ball")->GetComponent<Rigidbody>();
        // A frame lets the scene start, so the score text and the button are set before a test
        // looks at them.
        Step();
    }
    std::string Score() { return Obj("Canvas/Score")->GetComponent<Text>()->text; }
    bool Shown(const char* path) { return Obj(path)->activeSelf(); }
    // The names of the bound operations show which stage the throw is at, since one button serves
    // both presses.
    std::vector<std::string> ButtonOps() { return btn->onClick.BoundOperations(); }
    void Press() {
        // A failed ASSERT leaves this helper alone, not the calling test, but it does stop a
        // hidden button from being invoked.
        ASSERT_TRUE(btn->gameObject().activeInHierarchy()) << "the throw button is hidden";
        btn->onClick.Invoke();
    }
    // Waits for the offered throw, moves the marker to `phase` of its sweep (0.5 is the
    // middle, 0 and 1 the ends), presses twice and lets the ball fly.
    void Throw(float phase) {
        // Waits up to nine seconds at 60 frames a second, enough for a ball to be taken back and
        // the next throw to be set up.
        for (int f = 0; f < 60 * 9 && !btn->gameObject().activeSelf(); ++f) Step();
        sweep->phase = phase;
        // The marker has to move to the new phase before the press reads its position.
        Step();
        Press();
        Step();
        Press();
        // The ball is taken back four seconds after the press, so 3.8 leaves the score and
        // pictures of this throw still there to read.
        Run(3.8);
    }

    BasketBallPlay* play = nullptr;
    Win_Loose* basket = nullptr;
    TargetSweep* sweep = nullptr;
    Button* btn = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(Court, TheScoreCountsToTheFourthBasketWhichWinsTheLevel) {
    EXPECT_EQ(Score(), "0 / 4");
    // One call is enough for the whole game, as later throws are offered without it.
    play->FadeToThrow();
    for (int n = 1; n <= 3; ++n) {
        Throw(0.5f);
        EXPECT_EQ(Score(), std::to_string(n) + " / 4");
        EXPECT_TRUE(Shown("Canvas/BasketImage"));
    }
    // By now 6.8 seconds have passed since the third throw, so a win given one basket early would
    // have shown.
    Run(3);
    EXPECT_FALSE(Shown("Won"));
    // Slightly off the middle still scores: on an even sweep, x is -1.2 + 0.48 × 2.4 = -0.048,
    // some five centimetres out.
    Throw(0.48f);
    EXPECT_EQ(Score(), "4 / 4");
    // The win follows the basket after a delay, so the panel is checked later than the score.
    Run(2.1);
    EXPECT_TRUE(Shown("Won"));
    // No fifth throw is offered.
    Run(8);
    EXPECT_FALSE(Shown("Canvas/Throw"));
}

TEST_F(Court, AMarkerFarOutMissesAndTheNextThrowComesFourSecondsAfterThePress) {
    play->FadeToThrow();
    for (int f = 0; f < 60 * 4 && !Shown("Canvas/Throw"); ++f) Step();
    // Phase 0 puts the marker at x = -1.2, while the ring is at x = 0.
    sweep->phase = 0;
    Step();
    Press();
    Step();
    Press();
    // Until the second press the body is kinematic and physics does not move it; the throw lets it
    // go.
    EXPECT_FALSE(body->isKinematic);
    Run(3.9);
    EXPECT_EQ(basket->winCount, 0);
    EXPECT_TRUE(Shown("Canvas/MissImage"));
    // The two presses have been counted and stay counted until the ball is taken back.
    EXPECT_EQ(play->count, 2);
    // 3.9 + 0.15 is 4.05 seconds after the press, just past the moment the ball is taken back.
    Run(0.15);
    // Taken back: the ball is held, the marker sweeps again, the button waits for the set-up.
    EXPECT_EQ(play->count, 0);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(Obj("Marker")->GetComponent<Animator>()->IsInState("TargetMove"));
    EXPECT_TRUE(ButtonOps().empty());
    // The next offer is due at 4 + 1 + 2.3 = 7.3 seconds. This reaches 4.05 + 3.1 = 7.15, and the
    // 0.2 below goes on to 7.35.
    Run(1 + 2.3 - 0.2);  // 7.15 s after the press
    EXPECT_FALSE(Shown("Canvas/Throw"));
    Run(0.2);
    EXPECT_TRUE(Shown("Canvas/Throw"));
    // The button is back on its first operation; a leftover speed operation would show up here as
    // a second entry.
    EXPECT_EQ(ButtonOps(), std::vector<std::string>{"BasketBallPlay.ThrowDirectionAdjustment"});
    // The volumes listen again, the miss picture is gone.
    EXPECT_TRUE(Shown("Basket"));
    EXPECT_FALSE(Shown("Canvas/MissImage"));
}

TEST_F(Court, TheFirstPressFixesTheAimAndEveryThrowIsAsStrong) {
    play->FadeToThrow();
    // The set-up takes 1 + 2.3 = 3.3 seconds, so the throw has just been offered.
    Run(3.4);
    EXPECT_FALSE(body->useGravity);
    // The ball was loaded on the floor at (3, 0.12, -3), so standing exactly at the spot is the
    // work of the set-up.
    EXPECT_EQ(Obj("Ball")->transform().position(), Obj("Spot")->transform().position());
    sweep->phase = 0.3f;
    Step();
    Press();
    EXPECT_EQ(play->count, 2);
    EXPECT_TRUE(Shown("Canvas/Aimed"));
    const vec3 marker = Obj("Marker")->transform().position();
    // The aim is the plain difference, not scaled to length 1. Its z part is 5.24 and its y part
    // 3.3 - 1.75 = 1.55, and the force below depends on that length.
    EXPECT_EQ(play->raycastDir, marker - Obj("Spot")->transform().position());
    EXPECT_EQ(ButtonOps(), std::vector<std::string>{"BasketBallPlay.ThrowSpeedAdjustment"});
    Run(1);
    EXPECT_EQ(Obj("Marker")->transform().position(), marker) << "the marker stands still";

    // A copy is kept so that the expected launch uses the aim as it was fixed before the second
    // press.
    const vec3 aim = play->raycastDir;
    Press();
    EXPECT_FLOAT_EQ(play->AppliedForce, 30);
    EXPECT_FALSE(Shown("Canvas/Throw"));
    EXPECT_TRUE(Obj("Girl")->GetComponent<Animator>()->IsInState("Throw"));
    // A frame lasts about 0.0167 seconds and a physics step 0.02, so a single frame could pass
    // without any step.
    Step(2);  // one physics step at least
    // One step of 30 x aim plus 300 up, on 0.9 kg, and gravity since.
    const vec3 launch = (30.0f * aim + vec3(0, 300, 0)) * 0.02f / 0.9f;
    EXPECT_NEAR(body->velocity.x, launch.x, 0.01f);
    EXPECT_NEAR(body->velocity.z, launch.z, 0.01f);
    // The margin is wider for y because gravity takes about 0.2 off in each step, and two steps
    // may have passed.
    EXPECT_NEAR(body->velocity.y, launch.y, 0.4f);
}

TEST_F(Court, AThrowIsJudgedOnceByTheVolumeItEntersFirst) {
    // Down into the miss volume first, then through the ring: still a miss.
    Obj("Ball")->transform().SetPosition(vec3(0, 0.2, 3));
    Step(3);
    EXPECT_TRUE(Shown("Canvas/MissImage"));
    // The miss switches the basket's volume off, which is why the move through the ring below
    // counts for nothing.
    EXPECT_FALSE(Shown("Basket"));
    Obj("Ball")->transform().SetPosition(vec3(0, 2.98, 4.9));
    Step(3);
    EXPECT_EQ(basket->winCount, 0);
    EXPECT_FALSE(Shown("Canvas/BasketImage"));

    // Volumes overlapping where the ball lands in one step: one judgement only.
    Obj("Canvas/MissImage")->SetActive(false);
    // Both volumes now share one place and are switched on again, so the ball can enter them in
    // the same step.
    Obj("Miss")->transform().SetPosition(vec3(0, 2.98, 4.9));
    Obj("Basket")->SetActive(true);
    Obj("Miss")->SetActive(true);
    // The ball goes away first, because a trigger responds to entering and the ball was already
    // standing in the ring.
    Obj("Ball")->transform().SetPosition(vec3(0, 0.12, -3));
    Step(3);
    Obj("Ball")->transform().SetPosition(vec3(0, 2.98, 4.9));
    Step(3);
    // Which volume answers first is left open; exactly one picture must show, and the count below
    // has to agree with it.
    EXPECT_NE(Shown("Canvas/BasketImage"), Shown("Canvas/MissImage"));
    EXPECT_EQ(basket->winCount, Shown("Canvas/BasketImage") ? 1 : 0);
}

TEST_F(Court, SteppingOntoTheCourtAgainSetsTheThrowUpOnce) {
    GameObject* visitor = Obj("Visitor");
    // The entry box spans z from -1.5 to -0.5, so this move from -8 steps into it and starts the
    // set-up.
    visitor->transform().SetPosition(vec3(0, 1, -1));
    Step(3);
    ASSERT_FALSE(Shown("Canvas/Throw"));
    visitor->transform().SetPosition(vec3(0, 1, -8));
    // Half a second outside is enough to leave the trigger, yet the first set-up is still under
    // way when the visitor returns.
    Step(30);
    visitor->transform().SetPosition(vec3(0, 1, -1));
    Run(3.5);
    EXPECT_TRUE(Shown("Canvas/Throw"));
    // A second set-up running beside the first would bind the operation twice and give two entries
    // here.
    EXPECT_EQ(ButtonOps(), std::vector<std::string>{"BasketBallPlay.ThrowDirectionAdjustment"});
}

}  // namespace
}  // namespace wf::test
