// The gliding opener and its hand-over flags, on a small level controller.
#include "story/UpdatedCutScene.h"

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "levels/GameManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Doubled braces are how fmt writes a literal brace; {0} takes the extra fields of the cutscene
// component. It follows the EnableEnd array directly, so non-empty flags must start with a comma,
// and an empty string leaves valid JSON.
std::string Scene(const std::string& flags) {
    return fmt::format(R"({{ "scene": "Glide", "objects": [
        {{ "name": "GM", "components": [
            {{ "type": "GameManager",
              "levels": [ {{ "LevelInfo": "Go.", "PlayerPos": "@start", "LevelData": "@content" }} ],
              "Player": ["@girl"], "MainCamera": "@cam", "CarCamera": "@carcam",
              "PopupCanvas": "@popup:Canvas", "Instruction": "@instruction",
              "StatementText": "@statement:Text", "OkButton": "@ok", "f_Image": "@fade:Image" }} ] }},
        {{ "name": "Content", "id": "content", "active": false }},
        {{ "name": "Start", "id": "start", "position": [7, 0, 3] }},
        {{ "name": "Girl", "id": "girl", "active": false }},
        {{ "name": "Cam", "id": "cam" }},
        {{ "name": "CarCam", "id": "carcam" }},
        {{ "name": "Merged", "id": "merged", "active": false }},
        {{ "name": "AtEnd", "id": "atend", "active": false }},
        {{ "name": "Popup", "id": "popup", "components": [ {{ "type": "Canvas" }} ],
           "children": [
             {{ "name": "Instruction", "id": "instruction", "active": false, "children": [
                {{ "name": "Statement", "id": "statement", "components": [ {{ "type": "Text" }} ] }},
                {{ "name": "Ok", "id": "ok", "active": false }} ] }} ] }},
        {{ "name": "Fade", "id": "fade", "active": false,
           "components": [ {{ "type": "Image" }}, {{ "type": "CanvasGroup" }} ] }},
        {{ "name": "Opening", "components": [
            {{ "type": "UpdatedCutScene", "Camera": "@shot", "FinalPoint": "@final",
              "CameraLookAt": "@look", "SceneTime": 2, "MergedScene": "@merged",
              "EnableEnd": ["@atend"] {0} }} ],
           "children": [
             {{ "name": "Shot", "id": "shot", "position": [0, 0, 0] }},
             {{ "name": "Final", "id": "final", "position": [12, 0, 0] }},
             {{ "name": "Look", "id": "look", "position": [0, 0, 50] }} ] }}
    ] }})",
                       flags);
}

class UpdatedCutSceneTest : public EngineTest {
protected:
    // The setting is stored before the scene loads, so it is already in place when the scene's
    // components start. The single step then runs the first frame of the glide, which the first
    // test measures.
    void Play(const std::string& flags) {
        engine.settings().SetInt("Introduction", 1);
        LoadInline("Glide", Scene(flags));
        Step();
    }
    bool Active(const char* path) {
        GameObject* o = Obj(path);
        // A missing object counts as not active, so paths can still be asked for after the opening
        // is destroyed. Activity is taken from the whole hierarchy: an object under an inactive
        // parent counts as off.
        return o && o->activeInHierarchy();
    }
};

TEST_F(UpdatedCutSceneTest, TakesBothPlayerCamerasAndGlidesByTheFrameTimeOverSceneTime) {
    Play("");
    EXPECT_FALSE(Active("Cam"));
    EXPECT_FALSE(Active("CarCam"));
    // Each frame covers 1/60 / 2 of the distance left.
    const float x = Obj("Opening/Shot")->transform().position().x;
    // The step is a share of what is left, not of the whole way: the first frame moves 12 / 120 =
    // 0.1, the second 11.9 / 120, to about 0.199. The glide therefore slows down as it nears the
    // final point.
    EXPECT_NEAR(x, 12.0f / 120, 1e-4);
    Step();
    EXPECT_NEAR(Obj("Opening/Shot")->transform().position().x, x + (12 - x) / 120, 1e-4);
    // The look-at target is 50 units ahead and the shot has moved sideways by only about 0.2, so
    // its forward axis is still almost exactly z.
    EXPECT_NEAR(Obj("Opening/Shot")->transform().forward().z, 1, 1e-2);
}

// One case: the extra JSON fields and the state expected about 7 s after the start. `gone` stands
// for the whole hand-over, as the fade, the EnableEnd object and the removal of the opening are
// all checked against it. `name` becomes part of the test's name, so it must be unique and
// alphanumeric.
struct HandOver {
    const char* name;
    const char* flags;
    bool main, car, instructions, merged, gone;
};

class UpdatedCutSceneHandOverTest : public UpdatedCutSceneTest,
                                    public ::testing::WithParamInterface<HandOver> {};

TEST_P(UpdatedCutSceneHandOverTest, TheFirstFlagSetDecidesTheEnd) {
    const HandOver c = GetParam();
    Play(c.flags);
    // The hand-over is due 4 s after the 2 s scene time. The checks at about 5.9 s and 6.1 s
    // enclose that moment, and the further second lets the cameras, the instructions and the
    // removal settle.
    Run(2 + 4 - 0.1);
    EXPECT_FALSE(Active("Fade"));
    Run(0.2);
    EXPECT_EQ(Active("Fade"), c.gone) << "the fade comes with every hand-over";
    Run(1);
    EXPECT_EQ(Active("Cam"), c.main);
    EXPECT_EQ(Active("CarCam"), c.car);
    EXPECT_EQ(Active("Merged"), c.merged);
    EXPECT_EQ(Active("AtEnd"), c.gone);
    EXPECT_EQ(Obj("Opening") == nullptr, c.gone);
    EXPECT_EQ(Active("Popup/Instruction"), c.instructions);
    // With the main camera and the instructions, the level controller has also switched the girl
    // on and put her at the level's start point, whose x is 7.
    if (c.main && c.instructions) {
        EXPECT_TRUE(Active("Girl"));
        EXPECT_FLOAT_EQ(Obj("Girl")->transform().position().x, 7);
    }
    // Asked for twice with both cameras, the instructions are still typed once, in full.
    Run(2);
    if (c.instructions) {
        EXPECT_EQ(Obj("Popup/Instruction/Statement")->GetComponent<Text>()->text, "Go.");
        EXPECT_TRUE(Active("Popup/Instruction/Ok"));
    }
}

// MergeFirst sets every kind of flag it can and still gets just the merged scene, so merging
// outranks the instructions and their camera. Middle gives the camera back without instructions.
// None has no flag to act on, so the opening stays and both cameras remain off.
INSTANTIATE_TEST_SUITE_P(
    Flags, UpdatedCutSceneHandOverTest,
    ::testing::Values(
        HandOver{"Person", R"(, "StartSceneInstruction": true, "PersonCam": true)", true, false,
                 true, false, true},
        HandOver{"Car", R"(, "StartSceneInstruction": true, "CarCam": true)", false, true, true,
                 false, true},
        HandOver{"Both", R"(, "StartSceneInstruction": true, "PersonCam": true, "CarCam": true)",
                 true, true, true, false, true},
        HandOver{"Middle", R"(, "MiddleScene": true, "PersonCam": true)", true, false, false, false,
                 true},
        HandOver{"MergeFirst", R"(, "MergeScene": true, "StartSceneInstruction": true,
                                   "PersonCam": true)",
                 false, false, false, true, true},
        HandOver{"None", "", false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf::test
