/*
 * Runs the bath sequence against the clock: the entry hides the marker and the listed objects, the
 * blink comes at 1 s, and at 7 s the objects return, the next marker appears and the tub is
 * removed. The second test overlaps two such sequences to show that the pending one ends with the
 * tub.
 */
#include "world/Bathroom.h"

#include <gtest/gtest.h>

#include "world/TriggerScene.h"

namespace wf::test {
namespace {

class BathroomTub : public TriggerTest {
protected:
    void SetUp() override {
        LoadInline("Bath", R"({ "objects": [)" + ControllerObjects() + R"(,
  { "name": "Marker", "id": "marker" },
  { "name": "BedMarker", "id": "bedmarker", "active": false },
  { "name": "Towel", "id": "towel" },
  { "name": "Tub", "position": [0, 1, 0],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                    { "type": "Bathroom", "ThisParticle": "@marker", "NextParticle": "@bedmarker",
                      "ObjectsOnOff": ["@towel"] } ] } ] })");
        Step();
    }
    // Reads through the found object, so it is only for objects that still exist; the removed tub
    // is checked with Obj() against null instead.
    bool Shown(const char* path) { return Obj(path)->activeSelf(); }
};

TEST_F(BathroomTub, HidesBlinksAfterASecondAndSixSecondsLaterShowsTheNextSpot) {
    Put("Girl", {0, 0, 0});
    EXPECT_FALSE(Shown("Marker"));
    EXPECT_FALSE(Shown("Towel"));
    // The running total goes 0.95, 1.05, 6.85 and 7.05 s, which puts one check on each side of the
    // blink at 1 s and of the ending at 7 s.
    Run(0.95);
    EXPECT_FALSE(Shown("EyeCut"));
    Run(0.1);
    EXPECT_TRUE(Shown("EyeCut")) << "the blink with its caption";
    Run(5.8);
    EXPECT_FALSE(Shown("Towel"));
    EXPECT_FALSE(Shown("BedMarker"));
    Run(0.2);
    EXPECT_TRUE(Shown("Towel"));
    EXPECT_TRUE(Shown("BedMarker"));
    EXPECT_EQ(Obj("Tub"), nullptr);
}

// A second entry mid-bath hides again and asks for the blink again, and its sequence dies with
// the object that the first one removes.
TEST_F(BathroomTub, ASecondEntryDuringTheBathRunsASecondSequenceUntilTheFirstEnds) {
    Put("Girl", {0, 0, 0});
    Run(3);
    Put("Girl", {0, 0, -20});
    // Puts back what the first entry changed, the towel hidden and the blink shown, so that the
    // second entry's effects can be told apart from the first's.
    Obj("Towel")->SetActive(true);
    Obj("EyeCut")->SetActive(false);
    Put("Girl", {0, 0, 0});
    EXPECT_FALSE(Shown("Towel"));
    Run(1.05);
    EXPECT_TRUE(Shown("EyeCut"));
    Run(3.1);  // the first sequence ends at 7 s
    EXPECT_EQ(Obj("Tub"), nullptr);
    EXPECT_TRUE(Shown("Towel"));
    // Hidden again so that a surviving second sequence would give itself away. It began at 3 s and
    // would end at 10, and the 4 s below run to about 11.
    Obj("BedMarker")->SetActive(false);
    Obj("Towel")->SetActive(false);
    Run(4);
    EXPECT_FALSE(Shown("BedMarker")) << "the second sequence ended with the object";
    EXPECT_FALSE(Shown("Towel"));
}

}  // namespace
}  // namespace wf::test
