// The dance with two girls (the second chosen) and two dancers turned every which way.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "minigames/DoTheDance.h"
#include "support/Harness.h"
#include "wardrobe/InAppPurchase.h"

namespace wf::test {
namespace {

const char* kHall = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl1", "@girl2"], "Win": "@won",
                                    "Joystick": "@joystick" } ] },
  { "name": "Won", "id": "won", "active": false },
  { "name": "Joystick", "id": "joystick" },
  { "name": "Girl1", "id": "girl1", "position": [-3, 0, 0], "components": [ { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Girl2", "id": "girl2", "position": [0, 0, 0], "rotation": [0, 45, 0],
    "components": [ { "type": "Animator", "controller": "Girl", "speed": 0.3 } ] },
  { "name": "Dancer1", "id": "d1", "position": [2, 0, 1], "rotation": [0, 170, 0],
    "components": [ { "type": "Animator", "controller": "Kids" } ] },
  { "name": "Dancer2", "id": "d2", "position": [-2, 0, 1], "rotation": [0, -60, 0],
    "children": [ { "name": "Figure", "components": [ { "type": "Animator", "controller": "Kids" } ] } ] },
  { "name": "Audience", "id": "look", "position": [0, 1.5, -6] },
  { "name": "Dance", "components": [
      { "type": "DoTheDance", "Anims": ["Dance1", "Dance2", "Dance3", "Dance4", "Dance5"],
        "DanceButtons": ["@m1", "@m2", "@m3", "@m4", "@m5"], "OtherPlayers": ["@d1", "@d2"],
        "Player": ["@girl1", "@girl2"], "LookPoint": "@look" } ] },
  { "name": "M1", "id": "m1", "active": false }, { "name": "M2", "id": "m2", "active": false },
  { "name": "M3", "id": "m3", "active": false }, { "name": "M4", "id": "m4", "active": false },
  { "name": "M5", "id": "m5", "active": false }
] })";

class Hall : public EngineTest {
protected:
    void SetUp() override {
        InAppPurchase::ID = 1;
        LoadInline("Hall", kHall);
        dance = Obj("Dance")->GetComponent<DoTheDance>();
        Step();
    }
    bool Shown(const std::string& path) { return Obj(path)->activeSelf(); }
    int ShownButtons() {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += Shown("M" + std::to_string(i)) ? 1 : 0;
        return n;
    }
    // Whether the object's forward points at the audience, seen from above.
    bool FacesTheAudience(const std::string& path) {
        const Transform& t = Obj(path)->transform();
        vec3 to = Obj("Audience")->transform().position() - t.position();
        to.y = 0;
        const vec3 forward = t.forward();
        return glm::dot(glm::normalize(to), forward) > 0.999f && std::abs(forward.y) < 1e-4f;
    }
    Animator& AnimatorOf(const std::string& path) {
        return *Obj(path)->GetComponentInChildren<Animator>();
    }

    DoTheDance* dance = nullptr;
};

TEST_F(Hall, MovesAreOfferedOneAtATimeTwoThenFourSecondsApart) {
    Run(1.95);
    EXPECT_EQ(ShownButtons(), 0);
    Run(0.1);
    EXPECT_TRUE(Shown("M1"));
    for (int move = 1; move <= 5; ++move) {
        SCOPED_TRACE(move);
        ASSERT_TRUE(Shown("M" + std::to_string(move)));
        EXPECT_EQ(ShownButtons(), 1);
        dance->Dance();
        EXPECT_EQ(ShownButtons(), 0);
        dance->Dance();  // no second start of the same move
        Run(3.95);
        EXPECT_EQ(ShownButtons(), 0);
        EXPECT_FALSE(Shown("Won"));
        Run(0.1);
    }
    // 4 s after the fifth: won, and no sixth move.
    EXPECT_EQ(ShownButtons(), 0);
    EXPECT_EQ(dance->count, 4);
    Run(2.1);
    EXPECT_TRUE(Shown("Won"));
}

TEST_F(Hall, EveryDancerTurnsToTheAudienceAndPlaysTheMove) {
    Run(2.1);
    dance->Dance();
    EXPECT_FALSE(Shown("Joystick"));
    for (const char* who : {"Girl2", "Dancer1", "Dancer2"}) {
        SCOPED_TRACE(who);
        EXPECT_TRUE(FacesTheAudience(who));
        EXPECT_TRUE(AnimatorOf(who).IsInState("Dance1"));
        EXPECT_TRUE(AnimatorOf(who).applyRootMotion);
    }
    EXPECT_FLOAT_EQ(AnimatorOf("Girl2").speed, 1);
    // Only the chosen girl dances.
    EXPECT_FALSE(AnimatorOf("Girl1").IsInState("Dance1"));

    // Turned away between moves, they turn back for the next.
    Obj("Dancer1")->transform().SetEulerAngles(vec3(0, 30, 0));
    Run(4.1);
    dance->Dance();
    EXPECT_TRUE(FacesTheAudience("Dancer1"));
    EXPECT_TRUE(AnimatorOf("Dancer1").IsInState("Dance2"));
}

}  // namespace
}  // namespace wf::test
