// The exam's cheating game: the meter fills with 14 s of copying however it is split up, and
// the teacher's view catches the girl only while she copies, then stays blind for a while.
#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/NavMeshAgent.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "minigames/CatchCheat.h"
#include "minigames/CheatingInPaper.h"
#include "player/PlayerMove.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

// The girl at her desk with the cheat marker beside her, and the teacher standing 3 m away
// with her view reaching over the marker but not the girl.
const char* kExam = R"({ "objects": [
  { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "size": [30, 1, 30] } ] },
  { "name": "GM", "components": [ { "type": "GameManager", "Player": ["@girl", "@girl2"] } ] },
  { "name": "Girl", "id": "girl", "tag": "Player",
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 },
                    { "type": "Animator", "controller": "Girl" },
                    { "type": "PlayerMove" } ] },
  { "name": "Girl2", "id": "girl2", "active": false },
  { "name": "Marker", "id": "marker", "tag": "Player", "active": false, "position": [0.8, 1.2, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3] },
                    { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ] },
  { "name": "CheatView", "id": "cheatview", "components": [ { "type": "Animator", "controller": "Girl" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Meter", "id": "meter", "components": [ { "type": "Image", "fillAmount": 0 } ] },
      { "name": "Dashes", "id": "dashes", "components": [ { "type": "Text" } ] },
      { "name": "Cheat", "id": "cheat", "components": [ { "type": "RectTransform" }, { "type": "Button" },
          { "type": "Animator", "controller": "LevelButton" } ] },
      { "name": "Game", "id": "game", "components": [ { "type": "CheatingInPaper",
          "Player": ["@girl", "@girl2"], "CheatCamera": "@cheatview", "CatchPlyerTag": "@marker",
          "fil": "@meter:Image", "CheatText": "@dashes:Text", "btn": "@cheat" } ] } ] },
  { "name": "Teacher", "id": "teacher", "tag": "OtherPlayers", "position": [4, 0, 0], "rotation": [0, -90, 0],
    "components": [ { "type": "CapsuleCollider", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0] },
                    { "type": "Animator", "controller": "Teacher" },
                    { "type": "NavMeshAgent" },
                    { "type": "NavMeshTest" } ],
    "children": [
      { "name": "View", "position": [0, 1.2, 2],
        "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [0.5, 0.5, 2.6] },
                        { "type": "CatchCheat", "Me": "@teacher", "CP": "@game:CheatingInPaper",
                          "alert": "@alert" } ] },
      { "name": "Alert", "id": "alert", "active": false } ] }
] })";

class Cheating : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Exam", kExam);
        Step();
        game = Obj("Canvas/Game")->GetComponent<CheatingInPaper>();
        meter = Obj("Canvas/Meter")->GetComponent<Image>();
    }
    bool Won() { return engine.settings().GetInt(Keys::TutroilValue) == 1; }
    Animator& GirlAnimator() { return *Obj("Girl")->GetComponent<Animator>(); }
    Button& Control() { return *Obj("Canvas/Cheat")->GetComponent<Button>(); }
    // Steps until the meter is full, for at most `seconds`; the seconds it took, or -1.
    double CheatUntilWon(double seconds) {
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            Step();
            if (Won()) return f / 60.0;
        }
        return -1;
    }
    // The teacher's view is 3 m from the girl; moving her far away keeps her out of it.
    void SendTeacherAway() { Obj("Teacher")->transform().SetPosition(vec3(12, 0, 10)); }

    CheatingInPaper* game = nullptr;
    Image* meter = nullptr;
};

TEST_F(Cheating, SeatsTheGirlAndTakesHerControlsAway) {
    EXPECT_EQ(GirlAnimator().currentStateName(), "Sit");
    EXPECT_FALSE(Obj("Girl")->GetComponent<PlayerMove>()->enabled());
    EXPECT_FALSE(Obj("Marker")->activeSelf());
}

TEST_F(Cheating, FourteenSecondsOfCopyingInAllWinHoweverOftenSheStops) {
    SendTeacherAway();
    float last = 0;
    for (double spell : {5.0, 3.0}) {
        game->GoAndCheat();
        EXPECT_TRUE(Obj("Marker")->activeSelf());
        EXPECT_TRUE(GirlAnimator().GetBool("cheat"));
        EXPECT_TRUE(Obj("CheatView")->GetComponent<Animator>()->GetBool("cheat"));
        Run(spell);
        EXPECT_GT(meter->fillAmount, last);
        game->ComeBackOnSeat();
        last = meter->fillAmount;
        EXPECT_FALSE(Obj("Marker")->activeSelf());
        Run(4);  // sitting still keeps the meter where it is
        EXPECT_FLOAT_EQ(meter->fillAmount, last);
    }
    EXPECT_NEAR(meter->fillAmount, 8.0f / 14.0f, 0.01f);
    // Paused, the meter stands still.
    game->GoAndCheat();
    Time::SetTimeScale(0);
    Run(3);
    EXPECT_FLOAT_EQ(meter->fillAmount, last);
    Time::SetTimeScale(1);
    EXPECT_NEAR(CheatUntilWon(7), 6.0, 0.05);
    EXPECT_FLOAT_EQ(meter->fillAmount, 0);
    EXPECT_FALSE(Obj("Canvas/Game")->activeSelf());
}

TEST_F(Cheating, DashesGrowWhileSheCopies) {
    SendTeacherAway();
    game->GoAndCheat();
    Run(1.02);
    const std::string& dashes = Obj("Canvas/Dashes")->GetComponent<Text>()->text;
    EXPECT_GE(dashes.size(), 10u);
    EXPECT_EQ(dashes.find_first_not_of('-'), std::string::npos);
    game->ComeBackOnSeat();
    const size_t stopped = dashes.size();
    Run(1);
    EXPECT_LE(dashes.size(), stopped + 1);
    game->GoAndCheat();  // a new spell starts a new line
    EXPECT_EQ(dashes, "-");
}

TEST_F(Cheating, TheViewIgnoresHerWhileSheSits) {
    Run(5);
    EXPECT_FALSE(Obj("Teacher/Alert")->activeSelf());
    EXPECT_TRUE(Control().interactable);
    EXPECT_TRUE(Obj("Teacher")->GetComponent<NavMeshAgent>()->enabled());
}

TEST_F(Cheating, ACatchStopsTheTeacherScoldsAndBlocksTheControlForAWhile) {
    GameObject* teacher = Obj("Teacher");
    game->GoAndCheat();
    Step(2);  // the view touches the marker
    Run(1);
    EXPECT_FALSE(teacher->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_FALSE(teacher->GetComponent<NavMeshTest>()->enabled());
    EXPECT_TRUE(game->ff);  // for the first 2 s she is still copying
    const float before = meter->fillAmount;
    Run(1);
    EXPECT_TRUE(Obj("Teacher/Alert")->activeSelf());
    EXPECT_FALSE(game->ff);
    EXPECT_FALSE(Control().interactable);
    EXPECT_FALSE(Obj("Canvas/Cheat")->GetComponent<Animator>()->enabled());
    EXPECT_GT(meter->fillAmount, before);  // a catch takes nothing off the meter
    Run(1);
    EXPECT_EQ(teacher->GetComponent<Animator>()->currentStateName(), "agressiveTalk");
    EXPECT_EQ(GirlAnimator().currentStateName(), "Stand");
    Run(5);
    EXPECT_TRUE(teacher->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_TRUE(teacher->GetComponent<NavMeshTest>()->enabled());
    EXPECT_EQ(GirlAnimator().currentStateName(), "Sit");
    EXPECT_TRUE(Control().interactable);
    EXPECT_FALSE(Obj("Teacher/Alert")->activeSelf());

    // Copying again at once goes unseen until 4 s after she was let sit again.
    game->GoAndCheat();
    Run(3.8);
    EXPECT_TRUE(game->ff);
    EXPECT_TRUE(Control().interactable);
    Run(2.5);  // the view opens again and catches her: 2 s later she is stopped
    EXPECT_FALSE(game->ff);
    EXPECT_FALSE(Control().interactable);
}

}  // namespace
}  // namespace wf::test
