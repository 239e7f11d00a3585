/*
 * Checks a component that deactivates its own object once, a given number of seconds after its
 * start. The object is hidden and not destroyed, so the tests can keep their pointer to it and
 * show it again.
 */
#include "world/CloseObject.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using CloseObjectNotice = EngineTest;

TEST_F(CloseObjectNotice, ClosesItsObjectAfterTheGivenSecondsOnceOnly) {
    LoadInline("Notice", R"({ "objects": [ { "name": "Notice",
        "components": [ { "type": "CloseObject", "CloseinGivenTime": 2 } ] } ] })");
    GameObject* notice = Obj("Notice");
    // 1.9 s and then 0.2 s more put the checks on either side of the 2 s delay.
    Run(1.9);
    EXPECT_TRUE(notice->activeSelf());
    Run(0.2);
    EXPECT_FALSE(notice->activeSelf());
    notice->SetActive(true);
    // More than twice the delay, so a countdown restarted by the reactivation would have closed it
    // again.
    Run(5);
    EXPECT_TRUE(notice->activeSelf()) << "its start does not repeat";
}

TEST_F(CloseObjectNotice, ZeroSecondsClosesOnTheNextFrame) {
    // CloseinGivenTime is left out, so this relies on its default being zero.
    LoadInline("Notice", R"({ "objects": [ { "name": "Notice",
        "components": [ { "type": "CloseObject" } ] } ] })");
    GameObject* notice = Obj("Notice");
    Step();
    EXPECT_TRUE(notice->activeSelf()) << "the frame it starts in";
    Step();
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace wf::test
