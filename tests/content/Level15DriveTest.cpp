// Level 15 played through the automation interface from a profile that has reached it: the girl
// walks to the photo spot and dresses her mother, brother and sister in turn. Only inputs after
// the start.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

class Level15Drive : public DrivenGameTest {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 15);
        engine.settings().SetInt(Keys::SavedLevel, 15);
        engine.settings().SetInt(Keys::TotalCoins, 3000);
        ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();
    }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    void Click(const std::string& path) { Send({{"cmd", "click"}, {"path", path}}); }
    std::string Face() {
        auto v = Send({{"cmd", "get"},
                       {"path", canvas + "/Select"},
                       {"component", "Image"},
                       {"field", "sprite"}})["value"];
        return v.is_string() ? v.get<std::string>() : "";
    }
    int Stored(const char* key) { return Send({{"cmd", "prefs"}})["prefs"].value(key, -1); }
    const Material* Clothes(const char* person) {
        return engine.FindByPath(std::string("Level15/Family/") + person)
            ->GetComponent<SkinnedMeshRenderer>()
            ->materials.at(1);
    }

    const std::string canvas = "Level15/Tasks/DressingCanvas";
};

TEST_F(Level15Drive, DressingThreePeopleWinsTheLevel) {
    for (int i = 0; i < 40 && !Active("PopupCanvas/Instruction/OkButton"); ++i) Wait(0.5);
    Click("PopupCanvas/Instruction/OkButton");
    Wait(0.5);
    ASSERT_TRUE(WalkTo("Girl1", vec3(-47.5f, 0.1f, -14), 30, 0.5f));
    Wait(1);
    ASSERT_TRUE(Active(canvas));
    EXPECT_FALSE(Active("Level15/Family/Son"));  // one at a time on the rug
    EXPECT_EQ(Face(), "select_change");

    // The mother tries both and takes the second.
    Click(canvas + "/Dress1");
    Click(canvas + "/Dress2");
    Click(canvas + "/Select");
    EXPECT_EQ(Face(), "select_next");
    Click(canvas + "/Select");
    Wait(1.2);
    EXPECT_TRUE(Active("Level15/Family/Son"));
    // The son tries one, then keeps his own clothes, and the turn moves on by itself.
    Click(canvas + "/Dress1");
    Click(canvas + "/KeepOwnClothes");
    Wait(2.2);
    // The sister takes her first dress, and the last select completes.
    Click(canvas + "/Dress1");
    Click(canvas + "/Select");
    EXPECT_EQ(Face(), "select_complete");
    Click(canvas + "/Select");
    Wait(5);
    EXPECT_FALSE(Active(canvas));
    EXPECT_TRUE(Active("PopupCanvas/Win"));
    EXPECT_EQ(Stored("MotherDress"), 2);
    EXPECT_EQ(Stored("SonDress"), 0);
    EXPECT_EQ(Stored("DaughterDress"), 1);
    EXPECT_EQ(Clothes("Mother"), Assets::Shared().FindMaterial("mother_dress2"));
    EXPECT_EQ(Clothes("Son"), Assets::Shared().FindMaterial("son_own"));
    EXPECT_EQ(Clothes("Daughter"), Assets::Shared().FindMaterial("daughter_dress1"));
    EXPECT_EQ(Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"], 3475);
}

}  // namespace
}  // namespace wf::test
