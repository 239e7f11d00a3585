// Level 22's wardrobe part through the automation interface: the girl walks from the hall to
// the parents' wardrobe, the screen blinks and her father comes out in his work clothes.
#include <string>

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

TEST_F(Level22Drive, TheFatherChangesIntoHisWorkClothesAtTheWardrobe) {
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
}

}  // namespace
}  // namespace wf::test
