// Fly-in: from the off-canvas point to the resting place with the back-out overshoot, from the
// centre, the resting place remembered across plays, restarts on re-enabling, a paused game, and
// the later of two animations on one element winning.
#include "uianim/FlyAnimation.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "support/Harness.h"
#include "uianim/ScaleAnimation.h"

namespace wf::test {
namespace {

class FlyAnimationTest : public EngineTest {
protected:
    // A 200 x 100 panel resting at (100, 50) on the canvas, inactive, with `fly` fields.
    void Load(const std::string& fly) {
        LoadInline("Fly", R"({ "scene": "Fly", "objects": [
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Panel", "active": false, "components": [
                { "type": "RectTransform", "anchoredPosition": [100, 50], "size": [200, 100] },
                { "type": "FlyAnimation" )" +
                              fly + R"( } ] } ] } ] })");
        panel = Obj("Canvas/Panel");
        rt = panel->GetComponent<RectTransform>();
        fly_ = panel->GetComponent<FlyAnimation>();
        fly_->OnAnimationStart.AddListener([this] { ++starts; });
        fly_->OnAnimationEnd.AddListener([this] { ++ends; });
    }
    GameObject* panel = nullptr;
    RectTransform* rt = nullptr;
    FlyAnimation* fly_ = nullptr;
    int starts = 0, ends = 0;
};

TEST_F(FlyAnimationTest, FliesInFromAboveOvershootsAndSettlesOnItsRestingPlace) {
    Load("");
    panel->SetActive(true);
    EXPECT_EQ(rt->localPosition(), vec2(100, 410));  // Top keeps its x
    EXPECT_EQ(fly_->initialAnchoredPosition, vec2(100, 50));
    float lowest = 1e9f;
    for (int i = 0; i < 30; ++i) {
        Step();
        lowest = std::min(lowest, rt->anchoredPosition.y);
    }
    EXPECT_EQ(rt->anchoredPosition, vec2(100, 50));
    EXPECT_LT(lowest, 50 - 20);  // about a tenth of the 360 travelled, past the target
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(FlyAnimationTest, FromTheCentreItGlidesOutToItsPlace) {
    Load(R"(, "fromDirection": "Center", "TweenType": "Linear", "Delay": 0, "Duration": 1)");
    panel->SetActive(true);
    EXPECT_EQ(rt->localPosition(), vec2(0, 0));
    engine.StepFrames(1, 0.5f);
    EXPECT_EQ(rt->anchoredPosition, vec2(50, 25));
    engine.StepFrames(1, 0.5f);
    EXPECT_EQ(rt->anchoredPosition, vec2(100, 50));
}

TEST_F(FlyAnimationTest, ReEnablingRestartsFromOffCanvasBackToTheFirstRestingPlace) {
    Load(R"(, "fromDirection": "Left")");
    panel->SetActive(true);
    engine.RunSeconds(0.2);
    panel->SetActive(false);
    rt->anchoredPosition = {-300, -200};  // moved while hidden
    panel->SetActive(true);
    EXPECT_EQ(rt->localPosition(), vec2(-740, -200));
    engine.RunSeconds(0.5);
    EXPECT_EQ(rt->anchoredPosition, vec2(100, 50));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);  // the first flight was cancelled
}

TEST_F(FlyAnimationTest, RunsWhileTheGameIsPaused) {
    Load("");
    Time::SetTimeScale(0);
    panel->SetActive(true);
    engine.RunSeconds(0.5);
    EXPECT_EQ(rt->anchoredPosition, vec2(100, 50));
    EXPECT_EQ(ends, 1);
}

TEST_F(FlyAnimationTest, ALaterAnimationOnTheSameElementCancelsTheEarlierOne) {
    Load("");
    auto* scale = panel->AddComponent<ScaleAnimation>();
    scale->PlayType = UIAnimationBase::AnimationPlayType::Script;
    panel->SetActive(true);
    engine.RunSeconds(0.15);
    const vec2 stopped = rt->anchoredPosition;
    scale->Animate();
    engine.RunSeconds(0.5);
    EXPECT_EQ(rt->anchoredPosition, stopped);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(panel->transform().localScale, vec3(1));
}

}  // namespace
}  // namespace wf::test
