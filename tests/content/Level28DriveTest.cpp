// Level 28, tidy up, played from its opening shot to the win by clicks and the stick only.
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "content/LevelDrive.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

// Plays the tidying in its order: the opening shot is dismissed, three toys are picked up, the box
// is filled, the crumbs are swept, and the light switch is worked until Done wins. Spots on the
// floor are triggered by walking, while the switch is worked through buttons that replace one
// another. Each step checks that the next thing is on offer before using it, so a failure points
// at the stage that broke.
class Level28Drive : public LevelDriveTest {};

TEST_F(Level28Drive, ThreeToysThenTheBoxThenTheLightsAndDoneWinTheLevel) {
    StartLevel(28);
    Wait(1);
    EXPECT_TRUE(Active("Level28/TutorialShot"));
    EXPECT_FALSE(Active("Main Camera"));
    for (int i = 0; i < 20 && !Active("Level28/Level28Canvas/TutorialOk"); ++i) Wait(0.25);
    Click("Tutorial.chaloOk");
    Wait(0.1);
    EXPECT_FALSE(Active("Level28/TutorialShot"));
    EXPECT_TRUE(Active("Main Camera"));
    ConfirmInstructions();
    EXPECT_TRUE(Active("Level28/Level28Canvas/WalkSlider"));

    // One toy at a time: each shows the next.
    const vec3 toys[] = {{-49, 0.1f, -25}, {-48.7f, 0.1f, -27.5f}, {-53.5f, 0.1f, -28}};
    const char* names[] = {"Teddy", "Ball", "Car"};
    for (int t = 0; t < 3; ++t) {
        const std::string toy = std::string("Level28/Tasks/") + names[t];
        ASSERT_TRUE(Active(toy)) << names[t];
        // The last toy has no successor, and names[3] would read past the array.
        if (t < 2) {
            EXPECT_FALSE(Active(std::string("Level28/Tasks/") + names[t + 1]));
        }
        EXPECT_FALSE(Active("Level28/Tasks/BoxSpot"));
        ASSERT_TRUE(WalkTo("Girl1", toys[t], 30, 0.3f));
        Wait(0.1);
        // A null lookup means the toy has left the scene, which is stronger than being inactive.
        EXPECT_EQ(Obj(toy), nullptr) << names[t] << " picked up";
    }
    ASSERT_TRUE(Active("Level28/Tasks/BoxSpot"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-52.6f, 0.1f, -30.7f), 30, 0.3f));
    Wait(0.1);
    EXPECT_TRUE(Active("Level28/Tasks/ToysInBox"));
    ASSERT_TRUE(Active("Level28/Tasks/LightSpot"));

    // The light spot is already active by now, so sweeping is not what opens it.
    ASSERT_TRUE(WalkTo("Girl1", vec3(-51.5f, 0.1f, -27.2f), 30, 0.3f));
    Wait(0.1);
    EXPECT_EQ(Obj("Level28/Tasks/Crumbs"), nullptr) << "swept up";

    ASSERT_TRUE(WalkTo("Girl1", vec3(-50, 0.1f, -23.2f), 30, 0.3f));
    Wait(2);
    ASSERT_TRUE(Active("Level28/LightSwitch"));
    EXPECT_FALSE(Active("GameCanvas/Sprint")) << "only the switch's buttons";
    // glm returns radians, converted here so that the tolerance of 5 is in degrees.
    const float yaw = glm::degrees(glm::eulerAngles(Obj("Girl1")->transform().rotation()).y);
    EXPECT_NEAR(yaw, 0, 5) << "turned to the switch";
    EXPECT_TRUE(Active("Level28/LightSwitch/SwitchCanvas/Notice"));
    Wait(1.5);
    EXPECT_FALSE(Active("Level28/LightSwitch/SwitchCanvas/Notice")) << "goes by itself";
    EXPECT_FALSE(Active("Level28/LightSwitch/SwitchCanvas/DoneButton"));

    ClickPath("Level28/LightSwitch/SwitchCanvas/LightsButton");
    Wait(0.1);
    EXPECT_FALSE(Active("Level28/Lamp")) << "lights off";
    EXPECT_FALSE(Active("Level28/LightSwitch/SwitchCanvas/LightsButton"));
    ASSERT_TRUE(Active("Level28/LightSwitch/SwitchCanvas/DoneButton"));
    EXPECT_TRUE(
        Obj("Level28/LightSwitch/SwitchCanvas/DoneButton")->GetComponent<Animator>()->enabled())
        << "pulsing";
    // Read just before Done, so the difference of 800 leaves out anything earned earlier.
    const int before = Coins();
    ClickPath("Level28/LightSwitch/SwitchCanvas/DoneButton");
    ASSERT_TRUE(WaitForWin(15));
    EXPECT_EQ(Coins(), before + 800);
}

}  // namespace
}  // namespace wf::test
