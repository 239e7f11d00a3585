// How the race to school is wired in the real scene: the neighbour's car waits until the girl
// gets going, in the car or on foot, so she cannot walk to school while it stands still.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "platform/vehicles/CarAIControl.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class Level02Scene : public EngineTest {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 2);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Step();
        gm = GameManager::Instance;
        ASSERT_NE(gm, nullptr);
        ai = Obj("NeighbourCar")->GetComponent<CarAIControl>();
        ASSERT_NE(ai, nullptr);
    }
    GameManager* gm = nullptr;
    CarAIControl* ai = nullptr;
};

TEST_F(Level02Scene, TheNeighbourWaitsThroughTheOpeningAndLeavesWhenTheGirlReachesTheStreet) {
    Run(15);  // the opening and the instructions
    gm->StartOk();
    Run(5);
    EXPECT_FALSE(ai->enabled());
    EXPECT_TRUE(Obj("NeighbourCar")->GetComponent<Rigidbody>()->isKinematic);
    // On foot at the end of the driveway.
    gm->ChosenCharacter()->transform().SetPosition(vec3(-28, 0.12, -5));
    Run(0.5);
    EXPECT_TRUE(ai->enabled());
    EXPECT_FALSE(Obj("NeighbourCar")->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(ai->target.get(), Obj("Level02/Tasks/Goal"));
}

}  // namespace
}  // namespace wf::test
