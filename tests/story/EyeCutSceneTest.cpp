// The eye blink as the level controller starts it: lids, camera cut, caption and the length of
// a blink with a 2 s caption, and a second blink that runs exactly like the first.
#include "story/EyeCutScene.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

constexpr float kDt = 1.0f / 60;

class EyeCutSceneTest : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Blink", R"({ "scene": "Blink", "objects": [
            { "name": "GM", "components": [ { "type": "GameManager", "MainCamera": "@main",
                                              "EyeCutScene": "@eyecut" } ] },
            { "name": "Main", "id": "main", "components": [ { "type": "Camera" } ] },
            { "name": "Other", "id": "other", "active": false,
              "components": [ { "type": "Camera" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Eye", "id": "eyecut", "active": false,
                "components": [ { "type": "EyeCutScene", "Camera": "@other",
                    "Fill_Images": [ "@top:Image", "@bottom:Image" ],
                    "SceneText": "@caption:Text" } ],
                "children": [
                  { "name": "Top", "id": "top", "components": [ { "type": "Image" } ] },
                  { "name": "Bottom", "id": "bottom", "components": [ { "type": "Image" } ] },
                  { "name": "Caption", "id": "caption",
                    "components": [ { "type": "Text", "text": "placeholder" } ] } ] } ] } ] })");
        gm = Obj("GM")->GetComponent<GameManager>();
        eye = Obj("Canvas/Eye");
        top = Obj("Canvas/Eye/Top")->GetComponent<Image>();
        bottom = Obj("Canvas/Eye/Bottom")->GetComponent<Image>();
        caption = Obj("Canvas/Eye/Caption");
        Step();
    }

    // Runs one blink to its end; what it saw, in seconds from its start.
    struct Seen {
        double length = 0, cutAt = -1, captionFrom = -1, captionTo = -1;
        float closedFill = 0;
        std::string captionText;
    };
    Seen Blink(const std::string& statement, float time) {
        Seen seen;
        gm->EyeBlinkCutScene(statement, time);
        EXPECT_TRUE(eye->activeSelf());
        for (int frame = 1; frame < 20 * 60 && eye->activeSelf(); ++frame) {
            engine.Frame(kDt);
            const double t = frame * double(kDt);
            EXPECT_FLOAT_EQ(top->fillAmount, bottom->fillAmount);
            seen.closedFill = std::max(seen.closedFill, top->fillAmount);
            if (seen.cutAt < 0 && Obj("Other")->activeSelf()) seen.cutAt = t;
            if (caption->activeSelf()) {
                if (seen.captionFrom < 0) seen.captionFrom = t;
                seen.captionTo = t;
                seen.captionText = caption->GetComponent<Text>()->text;
            }
            seen.length = t;
        }
        return seen;
    }

    GameManager* gm = nullptr;
    GameObject* eye = nullptr;
    GameObject* caption = nullptr;
    Image* top = nullptr;
    Image* bottom = nullptr;
};

TEST_F(EyeCutSceneTest, ABlinkWithATwoSecondCaptionLastsAboutSevenPointThreeSeconds) {
    const Seen seen = Blink("10 Minutes Later", 2);
    // 1.7 + 1 + 2 + 1 + 1.7 s, give or take the frames each step rounds up to.
    EXPECT_NEAR(seen.length, 7.33, 0.1);
    EXPECT_EQ(seen.closedFill, 1);
    // Lids closed after about 1.7 s: the cut; the caption a second later, for its 2 s.
    EXPECT_NEAR(seen.cutAt, 1.68, 0.03);
    EXPECT_NEAR(seen.captionFrom, 2.68, 0.03);
    EXPECT_NEAR(seen.captionTo - seen.captionFrom, 2, 0.03);
    EXPECT_EQ(seen.captionText, "10 Minutes Later");
    // Lids open, the blink's object off; the main camera is left off.
    EXPECT_FALSE(eye->activeSelf());
    EXPECT_EQ(top->fillAmount, 0);
    EXPECT_FALSE(Obj("Main")->activeSelf());
    EXPECT_TRUE(Obj("Other")->activeSelf());
    auto* blink = eye->GetComponent<EyeCutScene>();
    EXPECT_TRUE(blink->fillUp);
    EXPECT_FALSE(blink->FillDown);
}

TEST_F(EyeCutSceneTest, ASecondBlinkRunsExactlyLikeTheFirst) {
    const Seen first = Blink("Bath Time...", 2);
    Obj("Main")->SetActive(true);
    Obj("Other")->SetActive(false);
    Run(1);
    const Seen second = Blink("Best Performances Prize Distribution", 4);
    EXPECT_NEAR(second.length - first.length, 2, 1e-6);  // the longer caption only
    EXPECT_DOUBLE_EQ(second.cutAt, first.cutAt);
    EXPECT_DOUBLE_EQ(second.captionFrom, first.captionFrom);
    EXPECT_EQ(second.captionText, "Best Performances Prize Distribution");
    EXPECT_FALSE(Obj("Main")->activeSelf());
}

TEST_F(EyeCutSceneTest, ABlinkCutShortStartsOverAtTheNextSwitchOn) {
    gm->EyeBlinkCutScene("10 Minutes Later", 2);
    Run(3);  // closed, caption up
    eye->SetActive(false);
    Obj("Main")->SetActive(true);
    Obj("Other")->SetActive(false);
    const Seen seen = Blink("10 Minutes Later", 2);
    EXPECT_NEAR(seen.length, 7.33, 0.1);
    EXPECT_NEAR(seen.cutAt, 1.68, 0.03);
    EXPECT_EQ(seen.captionText, "10 Minutes Later");
}

}  // namespace
}  // namespace wf::test
