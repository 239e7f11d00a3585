// Level 29 played through the automation interface: the dog follows the girl from the front
// path along the pavement into the park, the park shot and the fountain shot come and go on the
// way, and at the dog area's gate the dog runs off to its places while the look-out shows them;
// the level is won.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"
#include "world/DogWalk.h"
#include "world/NavMeshTest.h"

namespace wf::test {
namespace {

class Level29Drive : public DrivenGameTest {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 29);
        engine.settings().SetInt(Keys::SavedLevel, 29);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    vec3 At(const std::string& path) { return Obj(path)->transform().position(); }
    float DogToGirl() { return glm::distance(At("Level29/Dog"), At("Girl1")); }
    static constexpr const char* kTasks = "Level29/Tasks/";
};

TEST_F(Level29Drive, TheDogAtHerHeelToTheDogAreaWinsTheLevel) {
    Wait(0.5);
    EXPECT_FALSE(Active("TownLife/Dog")) << "the town's dog stays home";
    EXPECT_TRUE(Active("Level29/Dog"));
    for (int i = 0; i < 40 && Send({{"cmd", "timescale"}})["timescale"] != 0; ++i) Wait(0.5);
    ASSERT_EQ(Send({{"cmd", "timescale"}})["timescale"], 0);
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    Wait(0.3);
    EXPECT_EQ(Obj("Level29/Dog")->GetComponent<NavMeshTest>()->Destination->parent(), Obj("Girl1"))
        << "the dog's walker chases a point on her";

    // Along the pavement and in at the park entrance; the dog must not get in her way.
    ASSERT_TRUE(WalkTo("Girl1", vec3(5, 0, -11.6f), 60, 0.5f))
        << "stuck at " << At("Girl1").x << ", " << At("Girl1").z;
    Wait(0.2);
    EXPECT_LT(DogToGirl(), 4) << "the dog kept up";
    ASSERT_TRUE(Active(std::string(kTasks) + "ParkShot"));
    const vec3 camera = At(std::string(kTasks) + "ParkShot/Camera");
    const vec3 guide = At(std::string(kTasks) + "ParkShot/Guide");
    Wait(2);
    EXPECT_GT(glm::distance(At(std::string(kTasks) + "ParkShot/Camera"), camera), 2.0f);
    EXPECT_LT(At(std::string(kTasks) + "ParkShot/Guide").z, guide.z - 5) << "down the path";
    Wait(2.2);
    EXPECT_FALSE(Active(std::string(kTasks) + "ParkShot"));

    ASSERT_TRUE(WalkTo("Girl1", vec3(5, 0, -31.5f), 30, 0.5f));
    Wait(0.2);
    ASSERT_TRUE(Active(std::string(kTasks) + "FountainShot"));
    const vec3 circling = At(std::string(kTasks) + "FountainShot");
    Wait(2);
    EXPECT_NEAR(glm::distance(At(std::string(kTasks) + "FountainShot"), circling), 2.0f, 0.3f);
    Wait(2.2);
    EXPECT_FALSE(Active(std::string(kTasks) + "FountainShot"));

    ASSERT_TRUE(WalkTo("Girl1", vec3(17, 0, -52.6f), 40, 0.5f));
    Wait(0.5);
    ASSERT_TRUE(Active(std::string(kTasks) + "Playtime"));
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    EXPECT_TRUE(Active(std::string(kTasks) + "Playtime/LookOut/Camera"));
    const DogWalk* walk = Obj("Level29/Dog")->GetComponent<DogWalk>();
    EXPECT_GE(walk->i, 1) << "let off the lead";
    // Dragging turns the look-out.
    const float yaw = Obj(std::string(kTasks) + "Playtime/LookOut")->transform().eulerAngles().y;
    Axis("Mouse X", 1);
    Send({{"cmd", "step"}, {"frames", 10}});
    Axis("Mouse X", 0);
    const float turned =
        Obj(std::string(kTasks) + "Playtime/LookOut")->transform().eulerAngles().y - yaw;
    EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), 20.0f, 0.5f);
    Wait(3);
    EXPECT_GT(DogToGirl(), 3) << "off to its places";
    EXPECT_LT(At("Level29/Dog").z, -54) << "inside the fence";
    EXPECT_FALSE(Active("PopupCanvas/Win"));
    for (int i = 0; i < 20 && !Active("PopupCanvas/Win"); ++i) Wait(0.5);
    ASSERT_TRUE(Active("PopupCanvas/Win"));
    EXPECT_FALSE(Active(std::string(kTasks) + "Playtime/LookOut")) << "out of the outcome's way";
    Wait(2);
    Send({{"cmd", "click"}, {"op", "GameManager.NextLevel"}});
    Wait(1);
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"].value("SavedLevel", 0), 30);
}

}  // namespace
}  // namespace wf::test
