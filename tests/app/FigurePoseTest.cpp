/*
 * Poses a figure at chosen times and checks where its parts land, then checks which pose a scene
 * object takes from an Animator. The pure tests call PoseFigure with a clip name, a time and a
 * cycle length, look parts up by name and compare points taken from their local matrices, with y
 * up, z forward and the left side at negative x. The fixture tests load a small scene and step the
 * engine before reading PoseOf, since the clip and its time come from the running Animator.
 */
#include "app/FigurePose.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The result points into `parts`, so the vector must outlive it; the tests keep each pose in a
// named variable.
const FigurePart& Part(const std::vector<FigurePart>& parts, const std::string& name) {
    for (const FigurePart& p : parts)
        if (name == p.name) return p;
    // ADD_FAILURE records the miss but does not return, so a static part follows to keep the
    // reference valid.
    ADD_FAILURE() << "no part " << name;
    static const FigurePart none{"none", PrimitiveType::Sphere, glm::mat4(1),
                                 FigurePart::Paint::Skin};
    return none;
}
// A limb segment runs from its unit capsule's bottom (y = -1) to its top (y = 1).
glm::vec3 Start(const FigurePart& p) {
    return glm::vec3(p.local * glm::vec4(0, -1, 0, 1));
}
glm::vec3 End(const FigurePart& p) {
    return glm::vec3(p.local * glm::vec4(0, 1, 0, 1));
}
glm::vec3 Centre(const FigurePart& p) {
    // Column 3 of a glm matrix is its translation, the place where the part's own origin lands.
    return glm::vec3(p.local[3]);
}

TEST(FigurePose, StandsOnItsOriginAboutOneAndAHalfMetresTall) {
    const auto parts = PoseFigure("idle", 0, 2);
    const FigurePart& head = Part(parts, "head");
    // With 0.12 added and a tolerance of 0.08, the head's centre must lie between 1.30 and 1.46.
    EXPECT_NEAR(Centre(head).y + 0.12f, 1.5f, 0.08f);
    for (const char* shoe : {"leftShoe", "rightShoe"})
        EXPECT_NEAR(Centre(Part(parts, shoe)).y, 0.03f, 0.05f);
    EXPECT_LT(End(Part(parts, "leftHand")).y, Start(Part(parts, "leftThigh")).y + 0.1f);
    EXPECT_LT(Centre(Part(parts, "leftHand")).x, 0);
    EXPECT_GT(Centre(Part(parts, "rightHand")).x, 0);
}

TEST(FigurePose, AWalkSwingsLegsAndArmsInTurn) {
    // A quarter and three quarters into a one-second stride.
    const auto a = PoseFigure("walk", 0.25f, 1);
    // Half a cycle after `a`, so the leading foot swaps and the difference changes sign.
    const auto b = PoseFigure("walk", 0.75f, 1);
    const float leftFoot = Centre(Part(a, "leftShoe")).z,
                rightFoot = Centre(Part(a, "rightShoe")).z;
    EXPECT_GT(leftFoot - rightFoot, 0.2f);
    EXPECT_LT(Centre(Part(b, "leftShoe")).z - Centre(Part(b, "rightShoe")).z, -0.2f);
    // Each arm swings against its leg.
    EXPECT_LT(Centre(Part(a, "leftHand")).z, Centre(Part(a, "rightHand")).z);
    // A run reaches further than a walk.
    const auto run = PoseFigure("run", 0.175f, 0.7f);
    // 0.175 of a 0.7 second cycle is a quarter, the same phase as `a`, so the two strides compare
    // like for like.
    EXPECT_GT(Centre(Part(run, "leftShoe")).z - Centre(Part(run, "rightShoe")).z,
              leftFoot - rightFoot);
}

TEST(FigurePose, SitCheerAndDanceAreTheirOwnShapes) {
    const auto idle = PoseFigure("idle", 0, 2);
    const auto sit = PoseFigure("sit", 0, 1);
    EXPECT_LT(Start(Part(sit, "leftThigh")).y, Start(Part(idle, "leftThigh")).y - 0.2f);
    EXPECT_GT(End(Part(sit, "leftThigh")).z, 0.3f) << "the knees point forward";
    // Both ends of the thigh at one height means it lies level.
    EXPECT_NEAR(End(Part(sit, "leftThigh")).y, Start(Part(sit, "leftThigh")).y, 0.02f);

    const auto cheer = PoseFigure("cheer", 0.15f, 1);
    EXPECT_GT(Centre(Part(cheer, "leftHand")).y, Centre(Part(cheer, "head")).y);
    EXPECT_GT(Centre(Part(cheer, "rightHand")).y, Centre(Part(cheer, "head")).y);

    const auto dance = PoseFigure("dance", 0.3f, 1.2f);
    EXPECT_NE(Centre(Part(dance, "leftHand")).y, Centre(Part(dance, "rightHand")).y);
}

TEST(FigurePose, AnUnknownPoseStandsIdle) {
    const auto idle = PoseFigure("idle", 0.4f, 2);
    const auto other = PoseFigure("juggle", 0.4f, 2);
    // Must stop here on a mismatch, as the loop indexes both vectors by the size of one.
    ASSERT_EQ(idle.size(), other.size());
    for (size_t i = 0; i < idle.size(); ++i)
        EXPECT_EQ(idle[i].local, other[i].local) << idle[i].name;
    EXPECT_EQ(PoseFigure("walk", 0.3f, 0).size(), idle.size()) << "a clip without length";
}

class PoseOfTest : public EngineTest {};

TEST_F(PoseOfTest, ComesFromTheAnimatorsClipOnTheObjectOrAbove) {
    // Body has no Animator and must find its parent's; Statue has none on itself or above.
    LoadInline("Girls", R"({ "scene": "Girls", "objects": [
        { "name": "Girl", "components": [ { "type": "Animator", "controller": "Girl" } ],
          "children": [ { "name": "Body", "components": [ { "type": "SkinnedMeshRenderer" } ] } ] },
        { "name": "Statue", "components": [ { "type": "SkinnedMeshRenderer" } ] } ] })");
    Step();
    EXPECT_EQ(PoseOf(*Obj("Girl/Body")).pose, "idle");
    Obj("Girl")->GetComponent<Animator>()->SetBool("walk", true);
    Step(6);
    const PoseState walking = PoseOf(*Obj("Girl/Body"));
    EXPECT_EQ(walking.pose, "walk");
    // Six steps of 1/60 s make 0.1, so the time counts from the switch to walk; with the earlier
    // idle step included it would be about 0.117.
    EXPECT_NEAR(walking.time, 0.1f, 0.001f);
    EXPECT_FLOAT_EQ(walking.cycle, 1);
    EXPECT_EQ(PoseOf(*Obj("Statue")).pose, "idle");
    Obj("Girl")->GetComponent<Animator>()->SetEnabled(false);
    EXPECT_EQ(PoseOf(*Obj("Girl/Body")).pose, "idle") << "a disabled animator poses nothing";
}

}  // namespace
}  // namespace wf::test
