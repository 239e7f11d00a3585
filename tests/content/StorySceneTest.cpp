// The story introduction in the real scenes: a first run goes from the splash to the story, whose
// Skip button, or its own end after about 30 s, stores that it was seen and opens the main menu.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

constexpr const char* kIntro = "StoryScene/Introduction";
constexpr const char* kCaptions = "StoryScene/Introduction/CaptionCanvas/CaptionBand";

class StorySceneTest : public EngineTest {
protected:
    bool Shown(const std::string& path) {
        GameObject* o = Obj(path);
        return o && o->activeInHierarchy();
    }
    int Introduction() { return engine.settings().GetInt(Keys::Introduction); }
    // A first run on a fresh store: the splash's bar fills and hands over to the story. Returns
    // with the story's first frame run.
    void ReachTheStory() {
        ASSERT_TRUE(engine.LoadSceneNow("SplashScreen")) << engine.lastLoadError();
        Run(14);
        for (int frame = 0; frame < 120 && engine.activeSceneName() != "MainScene"; ++frame) Step();
        ASSERT_EQ(engine.activeSceneName(), "MainScene") << engine.lastLoadError();
        Step();
        ASSERT_TRUE(Shown(kIntro));
    }
    // The captions on screen now, by name.
    std::vector<std::string> CaptionsShown() {
        std::vector<std::string> on;
        if (GameObject* band = Obj(kCaptions))
            for (GameObject* c : band->children())
                if (c->activeInHierarchy()) on.push_back(c->name);
        return on;
    }
};

TEST_F(StorySceneTest, SkipIsOnTopAndOpensTheMainMenuWithTheStorySeen) {
    ReachTheStory();
    Run(3);
    EXPECT_EQ(Introduction(), 0);
    // The story's own camera draws last, over the main camera, which is left as it was.
    const std::vector<Camera*> cameras = Camera::AllEnabled(engine);
    ASSERT_FALSE(cameras.empty());
    EXPECT_EQ(&cameras.back()->gameObject(), Obj(std::string(kIntro) + "/StoryCamera"));
    EXPECT_TRUE(Shown("Main Camera"));
    EXPECT_FALSE(Shown("FadeCanvas/StartView"));  // the level start's cover is not in the way

    // The cutscene panel's skip button, shown by the story as it starts.
    GameObject* skipObject = Obj("CutsceneCanvas/CutscenePanel/Skip");
    ASSERT_NE(skipObject, nullptr);
    Button* skip = skipObject->GetComponent<Button>();
    const vec2 at = skipObject->GetComponent<RectTransform>()->canvasRect().center();
    EXPECT_EQ(EventSystem::ButtonAt(engine, at), skip);
    std::string why;
    ASSERT_TRUE(EventSystem::ClickButton(*skip, &why)) << why;
    Step();
    EXPECT_EQ(Introduction(), 1);  // stored at once, before the story was ever seen to its end
    EXPECT_EQ(engine.activeSceneName(), "MainScene");  // half a second before the menu
    Run(0.6);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu") << engine.lastLoadError();
}

TEST_F(StorySceneTest, StoryFliesFromTheTownToTheBedroomAndEndsByItselfInAboutThirtySeconds) {
    ReachTheStory();
    const vec3 start = Obj(std::string(kIntro) + "/StoryCamera")->transform().position();
    EXPECT_GT(start.y, 20);  // high over the town

    std::vector<std::string> seen;
    for (int half = 0; half < 56; ++half) {  // 28 s
        Run(0.5);
        const std::vector<std::string> on = CaptionsShown();
        ASSERT_EQ(on.size(), 1u) << "at " << (half + 1) * 0.5 << " s";
        if (seen.empty() || seen.back() != on[0]) seen.push_back(on[0]);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Caption", "Caption2", "Caption3", "Caption4",
                                              "Caption5", "Caption6"}));
    // The close of the story: the camera and the girl in her bedroom.
    for (const char* path : {"StoryScene/Introduction/StoryCamera", "Girl1"}) {
        SCOPED_TRACE(path);
        const vec3 p = Obj(path)->transform().position();
        EXPECT_TRUE(p.x > -56 && p.x < -47 && p.z > -32 && p.z < -22) << p.x << ", " << p.z;
    }
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    EXPECT_EQ(Introduction(), 0);

    Run(4);
    EXPECT_EQ(engine.activeSceneName(), "MainMenu") << engine.lastLoadError();
    EXPECT_EQ(Introduction(), 1);
}

}  // namespace
}  // namespace wf::test
