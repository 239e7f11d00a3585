// The two fixed openers that end on the popup canvas.
#include "story/CutScenes.h"

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Starts each opener by hand on a small scene and checks which objects are active just before and
// just after each switch. SetUp loads the scene and takes a frame before it looks up the director,
// so a test only has to call the opener it wants. The popup and the fade begin inactive, so
// finding one active means the opener turned it on.
constexpr const char* kScene = R"({ "scene": "Openers", "objects": [
    { "name": "GM", "id": "gm", "components": [ { "type": "GameManager", "levels": [ {} ],
        "MainCamera": "@cam", "PopupCanvas": "@popup:Canvas", "f_Image": "@fade:Image" } ] },
    { "name": "Cam", "id": "cam" },
    { "name": "Popup", "id": "popup", "active": false, "components": [ { "type": "Canvas" } ] },
    { "name": "Fade", "id": "fade", "active": false,
      "components": [ { "type": "Image" }, { "type": "CanvasGroup" } ] },
    { "name": "Director", "components": [ { "type": "CutScenes", "GM": "@gm:GameManager" } ] }
] })";

class CutScenesTest : public EngineTest {
protected:
    void SetUp() override {
        // Written before the load, so the setting is in place when the scene's components start.
        engine.settings().SetInt("Introduction", 1);
        LoadInline("Openers", kScene);
        Step();
        director = Obj("Director")->GetComponent<CutScenes>();
    }
    bool Active(const char* path) { return Obj(path)->activeInHierarchy(); }
    CutScenes* director = nullptr;
};

TEST_F(CutScenesTest, TheFirstTakesTheCameraForSixSecondsThenFadesOntoThePopup) {
    director->StartCutScene();
    EXPECT_FALSE(Active("Cam"));
    // Checks at 5.95 s and 6.05 s bracket the six seconds, three frames of 1/60 s either way.
    Run(5.95);
    EXPECT_FALSE(Active("Fade"));
    Run(0.1);
    EXPECT_TRUE(Active("Fade"));
    EXPECT_FALSE(Active("Popup"));
    Run(1);
    EXPECT_TRUE(Active("Popup"));
    EXPECT_FALSE(Active("Cam"));  // giving the camera back is left to whoever started it
}

TEST_F(CutScenesTest, TheSecondShowsThePopupAfterASecond) {
    director->StartCutScene2();
    EXPECT_TRUE(Active("Cam"));
    Run(0.95);
    EXPECT_FALSE(Active("Popup"));
    Run(0.1);
    EXPECT_TRUE(Active("Popup"));
    // At 1.05 s the popup is up without a fade.
    EXPECT_FALSE(Active("Fade"));
}

}  // namespace
}  // namespace wf::test
