// The stand-in meter: it fills only while the girl stands in its volume and wins when full.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

const char* kVolume = R"({ "objects": [
  { "name": "GM", "components": [ { "type": "GameManager", "levels": [ { "levelReward": 100 } ] } ] },
  { "name": "Wallet", "components": [ { "type": "ScoreManager" } ] },
  { "name": "Meter", "id": "meter", "components": [ { "type": "Image", "fillAmount": 0 } ] },
  { "name": "Spot", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "CheatFiller", "fil": "@meter:Image" } ] },
  { "name": "Girl", "tag": "Player", "position": [10, 0, 0],
    "components": [ { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3, "height": 1.5 } ] }
] })";

class Filler : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Filler", kVolume);
        Step();
    }
    void Place(float x) {
        Obj("Girl")->transform().SetPosition(vec3(x, 0, 0));
        Step();
    }
    float Fill() { return Obj("Meter")->GetComponent<Image>()->fillAmount; }
    int Coins() { return ScoreManager::TotalCoins; }
};

TEST_F(Filler, FourteenSecondsInsideInAllWin) {
    Place(0);
    Run(7);
    Place(10);
    const float half = Fill();
    EXPECT_NEAR(half, 0.5f, 0.01f);
    Run(3);
    EXPECT_FLOAT_EQ(Fill(), half);
    Place(0);
    Run(6.9);
    EXPECT_EQ(engine.settings().GetInt(Keys::TutroilValue), 0);
    Run(0.2);
    EXPECT_EQ(engine.settings().GetInt(Keys::TutroilValue), 1);
    EXPECT_FALSE(Obj("Spot")->activeSelf());
}

TEST_F(Filler, SwitchedOnAgainAfterTheWinItDoesNotPayTwice) {
    const int before = Coins();
    Place(0);
    Run(14.1);
    ASSERT_FALSE(Obj("Spot")->activeSelf());
    const int paid = Coins() - before;
    Obj("Spot")->SetActive(true);
    Run(14.5);
    EXPECT_EQ(paid, 100);
    EXPECT_EQ(Coins() - before, paid);
    EXPECT_FALSE(Obj("Spot")->activeSelf());
}

}  // namespace
}  // namespace wf::test
