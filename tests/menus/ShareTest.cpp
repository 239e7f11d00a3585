// The share button's intent.
#include "menus/Share.h"

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "platform/GameConfig.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Presses the share button's operation and checks the one intent that reaches the device. The
// share does not go out within the call: it waits through two frames, so the test steps between
// the call and each look at the device's list.
class ShareTest : public EngineTest {};

TEST_F(ShareTest, SharesTheStorePageAfterTwoFrameEnds) {
    LoadInline("S", R"({ "scene": "S", "objects": [
        { "name": "Share", "components": [ { "type": "Share" } ] } ] })");
    Step();
    Obj("Share")->GetComponent<Share>()->andriosTxtsharing();
    Step();
    // One frame is not enough; the intent appears after the second.
    EXPECT_TRUE(engine.device().opened().empty());
    Step();
    ASSERT_EQ(engine.device().opened().size(), 1u);
    const OpenedItem& item = engine.device().opened()[0];
    EXPECT_EQ(item.kind, "intent");
    EXPECT_EQ(item.text, GameConfig::kStorePageUrl);
    EXPECT_EQ(item.intent.action, ShareIntent::kActionSend);
    EXPECT_EQ(item.intent.type, "text/plain");
    EXPECT_EQ(item.intent.chooserTitle, "Share Via");
    EXPECT_EQ(item.intent.extras.at(ShareIntent::kExtraSubject),
              "Check Out the Really Awesome Game Wrenfield");
    EXPECT_EQ(item.intent.extras.at(Share::kExtraTitle), "Wrenfield");
    EXPECT_EQ(item.intent.extras.at(ShareIntent::kExtraText), GameConfig::kStorePageUrl);
    Step(5);
    // Five more frames show that the share is sent once and does not repeat.
    EXPECT_EQ(engine.device().opened().size(), 1u);
}

}  // namespace
}  // namespace wf::test
