// The girl's sprint: how it starts, the four ways it ends, and the speed it gives her walk.
#include "player/PlayerInputControllerC.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "player/PlayerMove.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A girl facing +z on a wide floor, or `height` metres above it. The walk speed differs from
// PlayerMove's own default so that it shows who wrote the speed.
std::string Scene(float height = 0) {
    return R"({ "scene": "Sprint", "objects": [
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [400, 1, 400] } ] },
        { "name": "Girl", "position": [0, )" +
           std::to_string(height) + R"(, 0],
          "components": [
            { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
              "height": 1.5 },
            { "type": "PlayerMove" },
            { "type": "PlayerInputControllerC", "walkSpeed": 5 } ] } ] })";
}

class Sprint : public EngineTest {
protected:
    void Load(float height = 0) {
        LoadInline("Sprint", Scene(height));
        girl = Obj("Girl");
        sprinter = girl->GetComponent<PlayerInputControllerC>();
        move = girl->GetComponent<PlayerMove>();
    }
    Input& input() { return engine.input(); }
    // Presses "Sprint" (with Left Shift, as the keyboard holds both) with the stick at `stick`.
    void PressSprint(float stick) {
        input().SetAxis("Vertical", stick);
        Step(5);  // on the ground
        input().SetButton("Sprint", true);
        input().SetKey("Left Shift", true);
        Step();
    }

    GameObject* girl = nullptr;
    PlayerInputControllerC* sprinter = nullptr;
    PlayerMove* move = nullptr;
};

struct EndCase {
    const char* name;
    std::function<void(Input&)> end;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class SprintEnds : public Sprint, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SprintEnds, WritesTheWalkSpeedOnce) {
    Load();
    PressSprint(1);
    ASSERT_TRUE(sprinter->sprint);
    EXPECT_EQ(move->speed, 12);
    Step(10);
    EXPECT_TRUE(sprinter->sprint) << "a held sprint goes on";

    GetParam().end(input());
    Step();
    EXPECT_FALSE(sprinter->sprint);
    EXPECT_EQ(move->speed, 5);
    move->speed = 7;  // nothing writes it again until the next sprint
    Step(5);
    EXPECT_FALSE(sprinter->sprint);
    EXPECT_EQ(move->speed, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Sprint, SprintEnds,
    ::testing::Values(
        EndCase{"SprintReleased", [](Input& in) { in.SetButton("Sprint", false); }},
        EndCase{"StickBelowTwoHundredths", [](Input& in) { in.SetAxis("Vertical", 0.019f); }},
        EndCase{"Fire1Pressed", [](Input& in) { in.SetButton("Fire1", true); }},
        EndCase{"LeftShiftReleased", [](Input& in) { in.SetKey("Left Shift", false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sprint, NeedsThePressWithTheStickFullyForward) {
    Load();
    PressSprint(0.9f);  // 0.9 is not "above 0.9"
    EXPECT_FALSE(sprinter->sprint);
    // Pushing the stick on while the button stays held is no new press.
    input().SetAxis("Vertical", 1);
    Step(5);
    EXPECT_FALSE(sprinter->sprint);
    EXPECT_EQ(move->speed, 6);
}

TEST_F(Sprint, DoesNotStartInTheAir) {
    Load(30);
    input().SetAxis("Vertical", 1);
    Step();
    input().SetButton("Sprint", true);
    Step();
    EXPECT_FALSE(sprinter->sprint);
}

TEST_F(Sprint, FullyForwardDoublesHerSpeed) {
    Load();
    input().SetAxis("Vertical", 1);
    Step(30);
    const float walkStart = girl->transform().position().z;
    Run(1);
    const float walked = girl->transform().position().z - walkStart;
    EXPECT_NEAR(walked, 6, 0.2);

    input().SetButton("Sprint", true);
    Step(5);
    const float sprintStart = girl->transform().position().z;
    Run(1);
    const float sprinted = girl->transform().position().z - sprintStart;
    EXPECT_NEAR(sprinted / walked, 2, 0.05);
}

TEST_F(Sprint, HeldJumpRepeatsOnEveryLandingAndDoesNotSteerInTheAir) {
    Load();
    Step(5);
    input().SetButton("Jump", true);
    Step(20);  // a jump of 8 m/s under 20 m/s² lasts 0.8 s
    ASSERT_GT(girl->transform().position().y, 1);
    input().SetAxis("Vertical", 1);
    const float z = girl->transform().position().z;
    Step(20);
    EXPECT_FLOAT_EQ(girl->transform().position().z, z);

    input().SetAxis("Vertical", 0);
    int takeOffs = 0;
    float highest = 0;
    bool up = true;
    for (int i = 0; i < 150; ++i) {
        Step();
        const float y = girl->transform().position().y;
        highest = std::max(highest, y);
        if (y > 0.05f && !up) ++takeOffs;
        up = y > 0.05f;
    }
    EXPECT_GE(takeOffs, 2);
    EXPECT_NEAR(highest, 8.0f * 8.0f / (2 * 20), 0.2);  // v² / 2g
}

}  // namespace
}  // namespace wf::test
