// The girl's animator parameters from the forward axis, per level, on the ground, in the air and
// while the game is paused.
#include "player/PlayerAnimationC.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "levels/GameManager.h"
#include "player/PlayerInputControllerC.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The girl stands still on a floor (PlayerMove keeps her grounded at speed 0); her sprint flag
// is set by hand. The start speed 1.2 shows where the animator speed is left alone.
std::string Scene(float height = 0) {
    // The controller component is disabled so that it cannot overwrite the sprint flag the tests
    // set. The height goes in through std::to_string, so 20 becomes 20.000000, which is still a
    // valid JSON number.
    return R"({ "scene": "Anim", "objects": [
        { "name": "GM", "id": "gm",
          "components": [ { "type": "GameManager", "Tutorial": ["@hint"] } ] },
        { "name": "Hint", "id": "hint" },
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
        { "name": "Girl", "position": [0, )" +
           std::to_string(height) + R"(, 0],
          "components": [
            { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
              "height": 1.5 },
            { "type": "Animator", "controller": "Girl" },
            { "type": "PlayerMove", "speed": 0 },
            { "type": "PlayerInputControllerC", "enabled": false },
            { "type": "PlayerAnimationC", "runMaxAnimationSpeed": 1.2 } ] } ] })";
}

// Both pointers are null until Load has run, so a test calls it before anything else. A test that
// builds its own scene has to look up its own components.
class Animate : public EngineTest {
protected:
    void Load(float height = 0) {
        LoadInline("Anim", Scene(height));
        girl = Obj("Girl");
        animator = girl->GetComponent<Animator>();
        Step(3);  // started and on the ground
    }
    void Stick(float v) { engine.input().SetAxis("Vertical", v); }

    GameObject* girl = nullptr;
    Animator* animator = nullptr;
};

// One row gives the inputs (stick, level, sprint flag) and the parameters expected one step later.
struct AxisCase {
    const char* name;
    float v;
    int level;
    bool sprint;
    bool walk, run, idle;
    float speed;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure; without
// it the struct would be shown as raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorPerAxis : public Animate, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AnimatorPerAxis, SetsTheParameters) {
    const AxisCase c = GetParam();
    Load();
    // The table uses 1.2 to mean "not written", so the test stops here if the animator did not
    // start at that speed.
    ASSERT_FLOAT_EQ(animator->speed, 1.2f);
    // Set after Load, because the GameManager instance comes from the scene just loaded.
    GameManager::Instance->LevelID = c.level;
    girl->GetComponent<PlayerInputControllerC>()->sprint = c.sprint;
    animator->SetBool("idle", false);  // standing through Load set it, and nothing clears it
    Stick(c.v);
    Step();
    EXPECT_EQ(animator->GetBool("walk"), c.walk);
    EXPECT_EQ(animator->GetBool("run"), c.run);
    EXPECT_EQ(animator->GetBool("idle"), c.idle);
    EXPECT_FLOAT_EQ(animator->speed, c.speed);
    // The parameters are checked after one step, the state name only after a second, which gives
    // the state machine time to act on them.
    Step();
    // No row expects walk and run together, so the order of this choice does not matter; with
    // neither set the state is Idle. For SprintRunsInLevel8 it gives "run", for Standing "Idle".
    EXPECT_EQ(animator->currentStateName(), c.run ? "run" : c.walk ? "walk" : "Idle");
}

// name, stick, level, sprint flag -> walk, run, idle, animator speed (1.2 = left alone)
const AxisCase kAxisCases[] = {
    {"Walk", 0.5f, 3, false, true, false, false, 1.2f},
    {"WalkWhileSprintFlagged", 0.5f, 8, true, true, false, false, 1.2f},
    {"FullNoSprint", 1, 3, false, true, false, false, 1},
    {"SprintIsAFasterWalk", 1, 3, true, true, false, false, 1.5f},
    {"SprintRunsInLevel8", 1, 8, true, false, true, false, 1.2f},
    {"SprintRunsInLevel16", 1, 16, true, false, true, false, 1.2f},
    {"FullNoSprintLevel8", 1, 8, false, true, false, false, 1.2f},
    {"Backwards", -0.5f, 3, false, true, false, false, 1.2f},
    {"Standing", 0, 3, false, false, false, true, 1.2f},
    {"DeadZone", 0.01f, 3, false, false, false, true, 1.2f},
    {"ExactlyPointNine", 0.9f, 3, true, false, false, true, 1.2f},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Axis, AnimatorPerAxis, ::testing::ValuesIn(kAxisCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Animate, NothingChangesWhileTimeStandsStill) {
    Load();
    GameObject* hint = Obj("Hint");
    // Standing first puts her in a known idle state, so the checks during the pause show that it
    // was kept and not merely that nothing had been set yet.
    Stick(0);
    Step();
    ASSERT_TRUE(animator->GetBool("idle"));

    // Frames still run at time scale 0: ten steps with the stick at 0.5 would be plenty to start
    // the walk if the component did not hold back.
    engine.time().timeScale = 0;
    Stick(0.5f);
    Step(10);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(hint->activeSelf()) << "the walking hint stays until she walks";

    engine.time().timeScale = 1;
    // The stick is still at 0.5 from before the pause. Two steps are needed, as above: one for the
    // parameter and one for the state.
    Step(2);
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_EQ(animator->currentStateName(), "walk");
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(Animate, InTheAirWalkAndRunAreClearedUntilSheLands) {
    // From 20 m she is still falling after Load's three steps, so here the usual "on the ground"
    // does not hold.
    Load(20);
    // Level 8, the sprint flag and a full stick are the same inputs that give run in the table.
    // Being in the air is then the only reason for run to be off.
    GameManager::Instance->LevelID = 8;
    girl->GetComponent<PlayerInputControllerC>()->sprint = true;
    Stick(1);
    Step(5);
    ASSERT_GT(girl->transform().position().y, 10);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_FALSE(animator->GetBool("run"));
    // A fall of 20 m at 20 m/s² takes the square root of 2 * 20 / 20, about 1.4 s, so two seconds
    // are enough to land and start running with the same inputs.
    Run(2);
    ASSERT_LT(girl->transform().position().y, 0.01f);
    EXPECT_TRUE(animator->GetBool("run"));
}

// Here b_Animator is false and the girl has an Animation component instead of an Animator. The
// scene has no GameManager either, so this path has to work without a level number.
TEST_F(Animate, LegacyClipsCrossFadeByAxis) {
    LoadInline("Legacy", R"({ "scene": "Legacy", "objects": [
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
        { "name": "Girl",
          "components": [
            { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
              "height": 1.5 },
            { "type": "Animation", "clips": ["Idle", "walk", "run"], "playAutomatically": false },
            { "type": "PlayerMove", "speed": 0 },
            { "type": "PlayerInputControllerC", "enabled": false },
            { "type": "PlayerAnimationC", "b_Animator": false, "idle": "Idle", "walk": "walk",
              "run": "run", "runMaxAnimationSpeed": 0.8 } ] } ] })");
    auto* clips = Obj("Girl")->GetComponent<Animation>();
    auto* sprinter = Obj("Girl")->GetComponent<PlayerInputControllerC>();
    Step(3);
    // In this mode the configured run speed goes to the run clip itself, as soon as the component
    // has started.
    EXPECT_FLOAT_EQ(clips->GetSpeed("run"), 0.8f);
    // The rows run in order on one girl, so each clip takes over from the one before. The last two
    // differ only in the sprint flag: at full stick it alone decides between walk and run.
    const struct {
        float v;
        bool sprint;
        const char* clip;
    } rows[] = {{0, false, "Idle"}, {0.5f, false, "walk"}, {1, false, "walk"}, {1, true, "run"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.v);
        sprinter->sprint = row.sprint;
        Stick(row.v);
        Step();
        EXPECT_TRUE(clips->IsPlaying(row.clip));
    }
}

}  // namespace
}  // namespace wf::test
