/*
 * Checks a component that switches one list of objects on and another off, both by itself when the
 * scene starts and when ItemChange_end is called later. The order of the two lists matters for an
 * object that is in both.
 */
#include "world/on_off_items.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using on_off_itemsSwitch = EngineTest;

TEST_F(on_off_itemsSwitch, AtStartOffFirstThenOnSoAnObjectInBothEndsUpOn) {
    // "Both" loads inactive and must end active: off then on gives that, on then off would not.
    // The null entry must be skipped without stopping the rest.
    LoadInline("Items", R"({ "objects": [
  { "name": "A", "id": "a", "active": false },
  { "name": "B", "id": "b" },
  { "name": "Both", "id": "both", "active": false },
  { "name": "Switch",
    "components": [ { "type": "on_off_items", "OnItems_end": ["@a", "@both", null],
                      "OffItems_end": ["@b", "@both"] } ] } ] })");
    Step();
    EXPECT_TRUE(Obj("A")->activeSelf());
    EXPECT_FALSE(Obj("B")->activeSelf());
    EXPECT_TRUE(Obj("Both")->activeSelf());

    // A and B are turned back to how they were loaded, so the call has to do its work again,
    // without a frame in between.
    Obj("A")->SetActive(false);
    Obj("B")->SetActive(true);
    Obj("Switch")->GetComponent<on_off_items>()->ItemChange_end();
    EXPECT_TRUE(Obj("A")->activeSelf());
    EXPECT_FALSE(Obj("B")->activeSelf());
}

// Neither list is given in the scene, so the start has to cope with both being empty.
TEST_F(on_off_itemsSwitch, EmptyListsDoNothing) {
    LoadInline(
        "Items",
        R"({ "objects": [ { "name": "Switch", "components": [ { "type": "on_off_items" } ] } ] })");
    Step();
    EXPECT_TRUE(Obj("Switch")->activeSelf());
}

}  // namespace
}  // namespace wf::test
