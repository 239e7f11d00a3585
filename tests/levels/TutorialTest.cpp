// The tutorial shot that opens a level, and the menus' onboarding arrows.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "levels/Tutorial.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// A level controller with only what the shot touches; the instructions need nothing more to
// stop time.
std::string Level(bool withShotCamera) {
    // The camera reference is spliced inside the one entry of "tt", so passing false leaves an
    // empty step rather than no step. The tutorial object starts inactive, which lets a test
    // choose the moment it begins.
    return std::string(R"({ "objects": [
      { "name": "GameController", "id": "gm",
        "components": [ { "type": "GameManager", "MainCamera": "@main" } ] },
      { "name": "Main Camera", "id": "main", "components": [ { "type": "Camera" } ] },
      { "name": "ShotCamera", "id": "shot", "active": false,
        "components": [ { "type": "Camera", "depth": -1 } ] },
      { "name": "Ok", "id": "ok", "active": false },
      { "name": "Tutorial", "active": false,
        "components": [ { "type": "Tutorial", "OkButton": "@ok", "tt": [ { )") +
           (withShotCamera ? R"("Camera": "@shot")" : "") + R"( } ] } ] } ] })";
}

class TutorialTest : public EngineTest {
protected:
    // The setting is stored before the scene loads, and the first Step lets the controller and
    // cameras come up before the tutorial is switched on. The second Step gives the tutorial its
    // first frame, so callers see the shot already begun.
    void Open(bool withShotCamera) {
        engine.settings().SetInt(Keys::Introduction, 1);
        LoadInline("Level", Level(withShotCamera));
        Step();
        Obj("Tutorial")->SetActive(true);
        Step();
    }
};

TEST_F(TutorialTest, ShotCameraTakesOverAndOkComesAfterTwoSeconds) {
    Open(true);
    EXPECT_FALSE(Obj("Main Camera")->activeSelf());
    EXPECT_TRUE(Obj("ShotCamera")->activeSelf());
    // The two runs bracket the wait: OK is still hidden at about 1.9 seconds and shown by about
    // 2.1.
    Run(1.9);
    EXPECT_FALSE(Obj("Ok")->activeSelf());
    Run(0.2);
    EXPECT_TRUE(Obj("Ok")->activeSelf());

    // No Step follows this call, so the button and the main camera must change within it.
    Obj("Tutorial")->GetComponent<Tutorial>()->chaloOk();
    EXPECT_FALSE(Obj("Ok")->activeSelf());
    EXPECT_TRUE(Obj("Main Camera")->activeSelf());
    // OK leaves the shot's camera on; the main camera draws over it.
    EXPECT_TRUE(Obj("ShotCamera")->activeSelf());
    Run(8);
    EXPECT_EQ(engine.time().timeScale, 0) << "the instructions stop time until their OK";
}

TEST_F(TutorialTest, StepWithoutCameraKeepsTheMainCameraOn) {
    Open(false);
    // Each pass checks before it runs, so the main camera is seen on at about 0, 1 and 2 seconds.
    // The last run ends near 3 seconds, past the wait for OK.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Obj("Main Camera")->activeSelf());
        Run(1);
    }
    EXPECT_FALSE(Obj("ShotCamera")->activeSelf());
    EXPECT_TRUE(Obj("Ok")->activeSelf());
}

class OnboardingTest : public EngineTest {
protected:
    // Each call loads the menu afresh, so it counts as a new visit, while the engine's settings
    // carry over between calls. The arrow is active in the scene, so a false result means it was
    // switched off after loading.
    bool ArrowShown() {
        LoadInline("Menu", R"({ "objects": [
          { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Arrow", "id": "arrow",
              "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
          { "name": "Onboarding",
            "components": [ { "type": "OnBording", "ArrowUI": [ "@arrow:Image" ] } ] } ] })");
        Step();
        return Obj("Canvas/Arrow")->activeSelf();
    }
};

TEST_F(OnboardingTest, ArrowsUntilAFirstWinAndAgainAfterADeleteAll) {
    EXPECT_TRUE(ArrowShown());
    // Asking twice shows that displaying the arrows does not itself store anything that would hide
    // them next time.
    EXPECT_TRUE(ArrowShown()) << "every visit before a win";
    engine.settings().SetInt(Keys::TutroilValue, 1);  // what a win stores
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(ArrowShown());
    engine.settings().DeleteAll();
    EXPECT_TRUE(ArrowShown());
}

}  // namespace
}  // namespace wf::test
