// The catch game: each runner counts once, and the fourth caught wins the level.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "minigames/CatchAndWin.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// Five runners 6 m apart, each with a catch volume below it, and the girl away from them all.
std::string Fixture() {
    std::string runners;
    for (int r = 0; r < 5; ++r) {
        runners += fmt::format(R"(,
      {{ "name": "Runner{0}", "id": "r{0}", "tag": "OtherPlayers", "position": [{1}, 0, 0],
        "components": [ {{ "type": "Animator", "controller": "Girl" }},
                        {{ "type": "NavMeshAgent" }}, {{ "type": "NavMeshTest" }} ],
        "children": [ {{ "name": "Catch", "position": [0, 1, 0],
          "components": [ {{ "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] }},
                          {{ "type": "CatchAndWin", "MyPlayer": "@r{0}", "anim": "IdleCheer",
                             "Notification": "@caught:Image", "Count": "@count:Text" }} ] }} ] }})",
                               r, 6 * r);
    }
    return fmt::format(R"({{ "objects": [
      {{ "name": "Floor", "position": [0, -0.5, 0], "components": [ {{ "type": "BoxCollider", "size": [60, 1, 60] }} ] }},
      {{ "name": "GM", "components": [ {{ "type": "GameManager" }} ] }},
      {{ "name": "Caught", "id": "caught", "active": false, "components": [ {{ "type": "Image" }} ] }},
      {{ "name": "Count", "id": "count", "components": [ {{ "type": "Text", "text": "0" }} ] }},
      {{ "name": "Girl", "tag": "Player", "position": [0, 0, 20],
        "components": [ {{ "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 }} ] }}{0}
    ] }})",
                       runners);
}

class Catching : public EngineTest {
protected:
    void SetUp() override {
        CatchAndWin::Counter = 7;  // left over from an earlier play
        LoadInline("Yard", Fixture());
        Step();
    }
    void TouchRunner(int r) {
        Obj("Girl")->transform().SetPosition(vec3(6.0f * r, 0.1f, 0));
        Step(2);
    }
    void WalkAway() {
        Obj("Girl")->transform().SetPosition(vec3(0, 0.1f, 20));
        Step(2);
    }
    std::string Count() { return Obj("Count")->GetComponent<Text>()->text; }
    bool Won() { return engine.settings().GetInt(Keys::TutroilValue) == 1; }
};

TEST_F(Catching, ACaughtRunnerStopsAndCountsOnce) {
    EXPECT_EQ(CatchAndWin::Counter, 0);
    TouchRunner(0);
    GameObject* runner = Obj("Runner0");
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(Obj("Caught")->activeSelf());
    EXPECT_FALSE(runner->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(runner->GetComponent<NavMeshTest>()->enabled());
    EXPECT_FALSE(runner->GetComponent<Animator>()->GetBool("run"));
    EXPECT_EQ(runner->GetComponent<Animator>()->currentStateName(), "IdleCheer");
    // Touching it again, during the notice or after, counts nothing.
    WalkAway();
    TouchRunner(0);
    EXPECT_EQ(Count(), "1");
    Run(1);
    EXPECT_FALSE(Obj("Caught")->activeSelf());
    EXPECT_EQ(Obj("Runner0/Catch"), nullptr);
    EXPECT_NE(Obj("Runner0"), nullptr);  // the runner stays, only its volume goes
    WalkAway();
    TouchRunner(0);
    EXPECT_EQ(CatchAndWin::Counter, 1);
}

TEST_F(Catching, TheFourthRunnerCaughtWins) {
    for (int r = 0; r < 3; ++r) {
        TouchRunner(r);
        WalkAway();
    }
    EXPECT_EQ(Count(), "3");
    EXPECT_FALSE(Won());
    TouchRunner(3);
    EXPECT_EQ(Count(), "4");
    EXPECT_TRUE(Won());
}

}  // namespace
}  // namespace wf::test
