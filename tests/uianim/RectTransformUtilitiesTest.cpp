// The off-canvas start points of every direction, and the anchored-position move.
#include "uianim/RectTransformUtilities.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "platform/tween/TweenSystem.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using D = UIAnimationBase::AnimationDirection;

// A 200 x 100 panel at (30, 40) on a 1280 x 720 canvas.
class RectTransformUtilitiesTest : public EngineTest {
protected:
    // Loads a fresh panel for each test, so the move in the last one cannot affect the points
    // expected elsewhere. The scene gives the canvas no size; the expected points rest on 1280 x
    // 720.
    void SetUp() override {
        LoadInline("Utils", R"({ "scene": "Utils", "objects": [
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
              { "name": "Panel", "components": [
                { "type": "RectTransform", "anchoredPosition": [30, 40], "size": [200, 100] } ] } ] } ] })");
        panel = Obj("Canvas/Panel")->GetComponent<RectTransform>();
    }
    RectTransform* panel = nullptr;
};

TEST_F(RectTransformUtilitiesTest, EveryDirectionGivesItsPointJustOutsideTheCanvas) {
    // Half the canvas plus half the panel: 640 + 100 across, 360 + 50 up.
    struct Case {
        D direction;
        vec2 expected;
    } cases[] = {
        {D::TopRight, {740, 410}},
        {D::TopCenter, {0, 410}},
        {D::TopLeft, {-740, 410}},
        {D::MiddleLeft, {-740, 0}},
        {D::MiddleRight, {740, 0}},
        {D::Center, {0, 0}},
        {D::BottomLeft, {-740, -410}},
        {D::BottomCenter, {0, -410}},
        {D::BottomRight, {740, -410}},
        // The edge directions keep the panel's own coordinate along the edge.
        {D::Bottom, {30, -410}},
        {D::Right, {740, 40}},
        {D::Left, {-740, 40}},
        {D::Top, {30, 410}},
        {static_cast<D>(13), {0, 0}},
        {static_cast<D>(-1), {0, 0}},
    };
    // The corner, centre and middle cases do not depend on where the panel is, while the four edge
    // cases carry its 30 or 40. The casts of 13 and -1 expect the origin, the same point as
    // Center.
    for (const Case& c : cases) {
        const vec2 p = RectTransformUtilities::GetLocalPosition(c.direction, *panel);
        // The direction's number is printed on failure, since the loop would otherwise not show
        // which case went wrong.
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << static_cast<int>(c.direction);
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << static_cast<int>(c.direction);
    }
}

TEST_F(RectTransformUtilitiesTest, OnlyMiddleRightWritesItsPointToTheLog) {
    // Drops whatever loading the scene may have logged, so that the emptiness check below concerns
    // the MiddleLeft call alone.
    log.Clear();
    RectTransformUtilities::GetLocalPosition(D::MiddleLeft, *panel);
    EXPECT_TRUE(log.lines().empty());
    RectTransformUtilities::GetLocalPosition(D::MiddleRight, *panel);
    // The point is logged with one decimal: 640 + 100 = 740 across and 0 up.
    EXPECT_TRUE(log.Contains("(740.0, 0.0)"));
}

TEST_F(RectTransformUtilitiesTest, AnchoredPositionMoveTweensFromWhereThePanelIsNow) {
    // The target is an absolute anchored position, not an offset from (30, 40). The handle is kept
    // so that the end of the tween can be checked.
    tween::Tween t = RectTransformUtilities::AnchoredPositionMove(*panel, {130, -60}, 0.2f);
    EXPECT_TRUE(tween::TweenSystem::Of(engine).IsTweening(panel->gameObject()));
    // Half of the 0.2 s: x goes from 30 halfway to 130, which is 80, and y from 40 halfway to -60,
    // which is -10.
    engine.StepFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.x, 80);
    EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -10);
    engine.StepFrames(1, 0.1f);
    // Compared exactly, so the last step has to land on the target itself.
    EXPECT_EQ(panel->anchoredPosition, vec2(130, -60));
    EXPECT_FALSE(t.running());
}

}  // namespace
}  // namespace wf::test
