// Level 22 through the automation interface: the girl walks from the hall to the parents'
// wardrobe, the screen blinks and her father comes out in his work clothes; out through the front
// door she watches him set off from the doorstep, then waves him off at the end of the path.
#include <string>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/MeshRenderer.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

class Level22Drive : public DrivenGameTest {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 22);
        engine.settings().SetInt(Keys::SavedLevel, 22);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    const Texture* Wears(const std::string& path) {
        return engine.FindByPath("Level22/" + path)
            ->GetComponent<SkinnedMeshRenderer>()
            ->material()
            ->texture;
    }
    static const Texture* Tex(const char* n) { return Assets::Shared().FindTexture(n); }
};

TEST_F(Level22Drive, TheFatherDressesForWorkAndIsSeenOff) {
    for (int i = 0; i < 40 && !Active("PopupCanvas/Instruction/OkButton"); ++i) Wait(0.5);
    Send({{"cmd", "click"}, {"path", "PopupCanvas/Instruction/OkButton"}});
    Wait(0.5);
    auto portrait = Send({{"cmd", "get"},
                          {"path", "Level22/PortraitCanvas/Portrait"},
                          {"component", "Image"},
                          {"field", "sprite"}})["value"];
    EXPECT_EQ(portrait, "portrait_girl1");
    EXPECT_EQ(Wears("Father/Coat"), Tex("father_home_coat"));
    ASSERT_TRUE(WalkTo("Girl1", vec3(-35.4f, 0.1f, -25.3f), 40, 0.5f));
    Wait(0.5);
    EXPECT_TRUE(Active("EyeBlinkCanvas/EyeCutScene"));
    EXPECT_EQ(Wears("Father/Coat"), Tex("father_home_coat"));
    Wait(2);
    EXPECT_EQ(Wears("Father/Coat"), Tex("father_work_coat"));
    EXPECT_EQ(Wears("Father/Pant"), Tex("father_work_pant"));
    EXPECT_EQ(Wears("Father"), Tex("father_work_vest"));
    EXPECT_TRUE(Active("Level22/Tasks/SeeHimOff"));
    EXPECT_EQ(engine.FindByPath("Level22/Tasks/Wardrobe"), nullptr);  // it fires once
    // The children keep their own clothes.
    EXPECT_EQ(Wears("Son"), Tex("son_own"));

    // Out through the front door: behind the fade onto the doorstep, under the porch camera.
    ASSERT_TRUE(WalkTo("Girl1", vec3(-50, 0.1f, -13.1f), 40, 0.4f));
    Wait(0.3);
    EXPECT_FALSE(Active("GameCanvas/DoorLockedPanel")) << "the front door opens for her";
    EXPECT_FALSE(Active("GameCanvas/Joystick"));
    Wait(1.2);
    EXPECT_LT(glm::distance(Obj("Girl1")->transform().position(), vec3(-50, 0.06f, -11.1f)), 0.2f);
    EXPECT_TRUE(Active("Level22/Tasks/SeeHimOff/PorchCamera"));
    EXPECT_FALSE(Active("Main Camera"));
    const vec3 out = Obj("Level22/Father")->transform().position();
    EXPECT_GT(out.z, -12) << "the father stands outside";
    EXPECT_FALSE(Active("Level22/Tasks/SeeHimOff/Goodbye/WaveSpot")) << "not while he leaves";
    Wait(4);
    EXPECT_GT(glm::distance(Obj("Level22/Father")->transform().position(), out), 2.0f)
        << "he walks off";
    EXPECT_FALSE(Active("Main Camera"));
    Wait(5);
    // He is on his way: the girl has her camera and controls back.
    EXPECT_TRUE(Active("Main Camera"));
    EXPECT_FALSE(Active("Level22/Tasks/SeeHimOff/PorchCamera"));
    EXPECT_TRUE(Active("GameCanvas/Joystick"));
    EXPECT_TRUE(Active("Level22/Tasks/SeeHimOff/Goodbye/WaveSpot"));
    EXPECT_FALSE(Active("PopupCanvas/Win"));

    // Waving at the end of the path: the fade, he is gone, and the level is won.
    ASSERT_TRUE(WalkTo("Girl1", vec3(-50, 0.06f, -8.2f), 20, 0.4f));
    Wait(0.5);
    EXPECT_TRUE(Active("Level22/Father"));
    Wait(1);
    EXPECT_FALSE(Active("Level22/Father"));
    EXPECT_TRUE(Active("Level22/Tasks/SeeHimOff/Goodbye/Waved"));
    EXPECT_EQ(engine.FindByPath("Level22/Tasks/SeeHimOff/Goodbye/WaveSpot"), nullptr);
    for (int i = 0; i < 20 && !Active("PopupCanvas/Win"); ++i) Wait(0.5);
    ASSERT_TRUE(Active("PopupCanvas/Win"));
    Wait(2);
    Send({{"cmd", "click"}, {"op", "GameManager.NextLevel"}});
    Wait(1);
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"].value("SavedLevel", 0), 23);
}

}  // namespace
}  // namespace wf::test
