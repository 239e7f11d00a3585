// The split view: its viewport frame by frame as it opens and closes, a view that is already
// half open, closing a closed view, and closing during the opening.
#include "story/HalfCamView.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

class HalfCamViewTest : public EngineTest {
protected:
    void Load(float width) {
        LoadInline("Split", R"({ "scene": "Split", "objects": [
            { "name": "Split", "active": false, "components": [
                { "type": "Camera", "depth": 1 },
                { "type": "HalfCamView", "Cam": "@split", "width": )" +
                                std::to_string(width) + R"( } ], "id": "split" } ] })");
        split = Obj("Split");
        view = split->GetComponent<HalfCamView>();
        camera = split->GetComponent<Camera>();
    }
    // The viewport's width after each of 40 frames, up to where it stops changing.
    std::vector<float> Widths() {
        std::vector<float> out;
        for (int i = 0; i < 40; ++i) {
            Step();
            out.push_back(camera->rect.z);
        }
        while (out.size() > 1 && out.back() == out[out.size() - 2]) out.pop_back();
        return out;
    }
    GameObject* split = nullptr;
    HalfCamView* view = nullptr;
    Camera* camera = nullptr;
};

TEST_F(HalfCamViewTest, OpensFromTheLeftEdgeByATwentyFifthOfHalfAFrameToJustUnderHalf) {
    Load(0);
    split->SetActive(true);
    const std::vector<float> widths = Widths();
    ASSERT_EQ(widths.size(), 25u);
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], 0.02f * i, 1e-5) << i;
    EXPECT_LT(widths.back(), 0.5f);
    EXPECT_EQ(camera->rect.x, 0);
    EXPECT_EQ(camera->rect.y, 0);
    EXPECT_EQ(camera->rect.w, 1);
    Run(0.5);
    EXPECT_NEAR(camera->rect.z, 0.48f, 1e-5);  // stays open

    view->HalfCamOff();
    EXPECT_NEAR(camera->rect.z, 0.5f, 1e-5);  // the first closing step, at once
    std::vector<float> closing{camera->rect.z};
    while (split->activeSelf() && closing.size() < 60) {
        Step();
        if (split->activeSelf()) closing.push_back(camera->rect.z);
    }
    EXPECT_FALSE(split->activeSelf());
    ASSERT_GE(closing.size(), 25u);
    for (size_t i = 1; i < 25; ++i) EXPECT_NEAR(closing[i], closing[i - 1] - 0.02f, 1e-5) << i;
    EXPECT_GT(closing.back(), 0);
}

TEST_F(HalfCamViewTest, AViewStartingAtHalfOrMoreLeavesTheViewportAlone) {
    Load(0.5f);
    split->SetActive(true);
    Run(0.5);
    EXPECT_EQ(camera->rect, vec4(0, 0, 1, 1));
    EXPECT_TRUE(split->activeSelf());
}

TEST_F(HalfCamViewTest, ClosingAClosedViewSwitchesItOffAtOnce) {
    Load(0);
    view->HalfCamOff();  // inactive: nothing to close
    split->SetActive(true);
    view->HalfCamOff();  // before its first frame: width 0
    EXPECT_FALSE(split->activeSelf());
}

TEST_F(HalfCamViewTest, ClosingDuringTheOpeningStopsIt) {
    Load(0);
    split->SetActive(true);
    Step(10);
    const float reached = camera->rect.z;
    view->HalfCamOff();
    float widest = 0;
    while (split->activeSelf()) {
        Step();
        widest = std::max(widest, camera->rect.z);
    }
    EXPECT_LE(widest, reached + 0.02f + 1e-5);
}

}  // namespace
}  // namespace wf::test
