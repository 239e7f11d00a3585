// The house's and the school's seat volumes in the real scene: each one the girl can use takes
// her onto its pose, clear of the furniture around it.
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

struct Seat {
    const char* volume;  // path of the seat volume
    const char* pose;    // path of the pose she ends on; the volume itself when empty
};

class SeatsScene : public EngineTest, public ::testing::WithParamInterface<Seat> {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 1);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
        Run(1);
        girl = Obj("Girl1");
        girl->tag = "Player";  // as the level controller tags her when it hands her over
    }
    GameObject* girl = nullptr;
};

TEST_P(SeatsScene, TheGirlWalkingInEndsOnTheSeatsPose) {
    const Seat seat = GetParam();
    GameObject* volume = Obj(seat.volume);
    ASSERT_NE(volume, nullptr);
    const std::string posePath = *seat.pose ? seat.pose : seat.volume;
    const vec3 pose = Obj(posePath)->transform().position();
    volume->SetActive(true);
    girl->transform().SetPosition(volume->transform().position());
    Run(2);
    const vec3 at = girl->transform().position();
    EXPECT_LT(glm::distance(at, pose), 0.1f) << at.x << ", " << at.y << ", " << at.z;
}

INSTANTIATE_TEST_SUITE_P(
    HouseAndSchool, SeatsScene,
    ::testing::Values(Seat{"Seats/DiningPlayerSeat", "Seats/DiningPlayerSeat/Pose"},
                      Seat{"Seats/SofaSeat", "Seats/SofaSeat/Pose"}, Seat{"Seats/BedSeat", ""},
                      Seat{"Seats/ClassPlayerSeat", "Seats/ClassPlayerSeat/Pose"}));

TEST_F(SeatsScene, TheDiningChairSlidesBackFromTheTable) {
    GameObject* chair = Obj("Town/House/DiningRoom/ChairWest2");
    const float before = chair->transform().position().x;
    Obj("Seats/DiningPlayerSeat")->SetActive(true);
    girl->transform().SetPosition(Obj("Seats/DiningPlayerSeat")->transform().position());
    Run(2);
    EXPECT_NEAR(chair->transform().position().x, before - 0.35f, 0.03f);
    EXPECT_EQ(Obj("Seats/DiningPlayerSeat"), nullptr) << "used once";
}

TEST_F(SeatsScene, TheEnterCarButtonShowsBesideTheFamilyCar) {
    Obj("Seats/CarSeat")->SetActive(true);
    girl->transform().SetPosition(Obj("Seats/CarSeat")->transform().position());
    Run(0.2);
    EXPECT_TRUE(Obj("CarCanvas/CarInButton")->activeSelf());
    girl->transform().SetPosition({-36, 0.1f, -14.5f});
    Run(0.2);
    EXPECT_FALSE(Obj("CarCanvas/CarInButton")->activeSelf());
}

}  // namespace
}  // namespace wf::test
