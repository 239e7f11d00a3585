// Fixed cameras stepped with fades, and back to the main camera after the last.
#include "story/AddCutScene.h"

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

constexpr const char* kScene = R"({ "scene": "Cams", "objects": [
    { "name": "GM", "components": [ { "type": "GameManager", "levels": [ {} ],
                                      "MainCamera": "@cam", "f_Image": "@fade:Image" } ] },
    { "name": "Cam", "id": "cam" },
    { "name": "Fade", "id": "fade", "active": false,
      "components": [ { "type": "Image" }, { "type": "CanvasGroup" } ] },
    { "name": "Row", "components": [ { "type": "AddCutScene", "Cameras": ["@a", "@b"] } ],
      "children": [ { "name": "A", "id": "a", "active": false },
                    { "name": "B", "id": "b", "active": false } ] }
] })";

class AddCutSceneTest : public EngineTest {
protected:
    void SetUp() override {
        engine.settings().SetInt("Introduction", 1);
        LoadInline("Cams", kScene);
        Step();
        row = Obj("Row")->GetComponent<AddCutScene>();
    }
    bool Active(const char* path) { return Obj(path)->activeInHierarchy(); }
    // One step: the fade starts at once and the cameras switch a second later.
    void Abc() {
        row->abc();
        EXPECT_TRUE(Active("Fade"));
        Run(0.95);
        cameras[0] = Active("Row/A"), cameras[1] = Active("Row/B"), cameras[2] = Active("Cam");
        Run(0.1);
    }

    AddCutScene* row = nullptr;
    bool cameras[3] = {};  // A, B and the main camera just before the switch
};

TEST_F(AddCutSceneTest, StepsThroughTheRowThenBackToTheMainCameraAndStaysOnTheLast) {
    // The main camera when left empty is the level controller's.
    EXPECT_TRUE(Active("Row/A"));
    EXPECT_FALSE(Active("Cam"));

    Abc();
    EXPECT_TRUE(cameras[0]) << "switched while black, a second after the call";
    EXPECT_FALSE(Active("Row/A"));
    EXPECT_TRUE(Active("Row/B"));
    EXPECT_EQ(row->CameraCount, 1);

    Abc();
    EXPECT_FALSE(Active("Row/B"));
    EXPECT_TRUE(Active("Cam"));
    EXPECT_EQ(row->CameraCount, 1);  // left on the last camera

    Run(2);
    EXPECT_FALSE(Active("Fade"));
    Abc();  // past the last: the same fade and the same switch again
    EXPECT_FALSE(Active("Row/B"));
    EXPECT_TRUE(Active("Cam"));
    EXPECT_EQ(row->CameraCount, 1);
    EXPECT_TRUE(Obj("Row") != nullptr);
}

}  // namespace
}  // namespace wf::test
