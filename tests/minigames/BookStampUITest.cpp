#include "minigames/BookStampUI.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using BookStampUIPanel = EngineTest;

TEST_F(BookStampUIPanel, TheStampLandsAfterItsTimeAndThePanelClosesAsLongAfter) {
    LoadInline("Stamp", R"({ "objects": [ { "name": "Panel", "id": "panel",
        "components": [ { "type": "BookStampUI", "stampImage": "@stamp:Image", "stampDuration": 0.5 } ],
        "children": [ { "name": "Stamp", "id": "stamp", "components": [ { "type": "Image" } ] } ] } ] })");
    GameObject* stamp = Obj("Panel/Stamp");
    Step();
    EXPECT_FALSE(stamp->activeSelf());
    Run(0.45);
    EXPECT_FALSE(stamp->activeSelf());
    Run(0.1);
    EXPECT_TRUE(stamp->activeSelf());
    Run(0.4);
    EXPECT_TRUE(Obj("Panel")->activeSelf());
    Run(0.1);
    EXPECT_FALSE(Obj("Panel")->activeSelf());
}

TEST_F(BookStampUIPanel, TheDefaultIsTwoSecondsEach) {
    LoadInline("Stamp", R"({ "objects": [ { "name": "Panel",
        "components": [ { "type": "BookStampUI", "stampImage": "@stamp:Image" } ],
        "children": [ { "name": "Stamp", "id": "stamp", "components": [ { "type": "Image" } ] } ] } ] })");
    Run(1.95);
    EXPECT_FALSE(Obj("Panel/Stamp")->activeSelf());
    Run(0.1);
    EXPECT_TRUE(Obj("Panel/Stamp")->activeSelf());
    Run(2);
    EXPECT_FALSE(Obj("Panel")->activeSelf());
}

}  // namespace
}  // namespace wf::test
