// The follow camera: where it starts each level, how it follows and turns, its pitch limits,
// and how walls tagged "Wall" pull it in.
#include "player/RPGCamera.h"

#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The girl stands at the origin facing +z; `extra` objects go beside her.
std::string Scene(const std::string& extra = "") {
    // LevelRotation is indexed by level: entry 3 is 45 degrees and entry 9 is -120. The camera
    // begins far off at (30, 30, 30), so a correct position can only come from the follow code.
    // Text in extra lands right behind the last object and must bring its own leading comma.
    return R"({ "scene": "Follow", "objects": [
        { "name": "Floor", "position": [0, -0.5, 0],
          "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
        { "name": "Girl", "id": "girl",
          "components": [
            { "type": "CharacterController", "center": [0, 0.75, 0], "radius": 0.3,
              "height": 1.5 },
            { "type": "PlayerMove" } ] },
        { "name": "Camera", "position": [30, 30, 30],
          "components": [ { "type": "Camera" },
                          { "type": "RPGCamera", "target": "@girl",
                            "LevelRotation": [0, 0, 0, 45, 0, 0, 0, 0, 0, -120] } ] })" +
           extra + "] }";
}

class Follow : public EngineTest {
protected:
    void Load(int level = 0, const std::string& extra = "") {
        // The level has to be stored before the scene loads, since the camera picks its yaw while
        // starting; a value written afterwards would come too late.
        engine.settings().SetInt(Keys::Level, level);
        LoadInline("Follow", Scene(extra));
        girl = Obj("Girl");
        camera = Obj("Camera");
        follow = camera->GetComponent<RPGCamera>();
    }
    // The point the camera looks past, 1.2 m above her origin. It leaves out the 0.6 m shift to
    // the right, which is why distances from it come out slightly above 4 m.
    vec3 LookPoint() const { return girl->transform().position() + vec3(0, 1.2f, 0); }
    float DistanceFromLookPoint() const {
        return glm::distance(camera->transform().position(), LookPoint());
    }

    GameObject* girl = nullptr;
    GameObject* camera = nullptr;
    RPGCamera* follow = nullptr;
};

TEST_F(Follow, StartsAtTheLevelsYawBehindAndRightOfHer) {
    for (int level : {3, 9}) {
        SCOPED_TRACE(level);
        Load(level);
        // Checked before any step, so the level is read and logged during the load itself.
        EXPECT_TRUE(log.Contains(std::to_string(level)));
        Step();
        const float yaw = glm::radians(level == 3 ? 45.0f : -120.0f);
        // Yaw 0 faces +z and grows towards +x. For level 3 both vectors have parts of 0.707, which
        // puts the expected camera at about (-2.40, 1.2, -3.25).
        const vec3 forward(std::sin(yaw), 0, std::cos(yaw));
        const vec3 right(std::cos(yaw), 0, -std::sin(yaw));
        const vec3 at = camera->transform().position();
        // 4 m behind, 0.6 m to her right, 1.2 m above her origin, looking level.
        const vec3 expected = vec3(0, 1.2f, 0) - 4.0f * forward + 0.6f * right;
        EXPECT_NEAR(glm::distance(at, expected), 0, 1e-3);
        EXPECT_NEAR(glm::dot(camera->transform().forward(), forward), 1, 1e-4);
    }
}

TEST_F(Follow, DraggingNeverTiltsPastTheLimits) {
    Load();
    Step();
    const float reach = DistanceFromLookPoint();
    // The shift of 0.6 m is 0.15 of the 4 m, so the true reach is 4 * sqrt(1.0225), about 4.045 m.
    EXPECT_NEAR(reach, 4 * std::sqrt(1 + 0.15f * 0.15f), 1e-3);
    for (float drag : {-5.0f, 5.0f}) {  // dragging down tilts the camera up, and back
        SCOPED_TRACE(drag);
        engine.input().SetAxis("Mouse Y", drag);
        // The limits and the reach are checked on every frame, so an overshoot in the middle of
        // the drag is caught too and not just a wrong final angle.
        for (int i = 0; i < 40; ++i) {
            Step();
            ASSERT_GE(follow->y, -10);
            ASSERT_LE(follow->y, 70);
            ASSERT_NEAR(DistanceFromLookPoint(), reach, 1e-3);
        }
        const float pitch = camera->transform().eulerAngles().x;
        // Euler angles are read back in the range 0 to 360, so the lower limit of -10 appears as
        // 350.
        EXPECT_NEAR(pitch, drag < 0 ? 70 : 350, 1e-2);
    }
}

TEST_F(Follow, DragTurnsOnlyTheCameraUntilSheMoves) {
    Load();
    Step();
    engine.input().SetAxis("Mouse X", 1);  // 5 degrees a frame
    Step(6);
    // The drag has to be zeroed before the extra step, or a seventh frame would take the yaw to 35
    // instead of 6 * 5 = 30.
    engine.input().SetAxis("Mouse X", 0);
    Step();
    EXPECT_NEAR(follow->x, 30, 1e-3);
    EXPECT_NEAR(girl->transform().eulerAngles().y, 0, 1e-3);

    // A light sideways push is enough to count as moving. One step later her heading must equal
    // the camera's yaw.
    engine.input().SetAxis("Horizontal", 0.3f);
    Step();
    EXPECT_NEAR(girl->transform().eulerAngles().y, 30, 1e-3) << "at once, without smoothing";
}

TEST_F(Follow, StaysFourMetresBehindWhileSheWalksAway) {
    Load(3);
    Step();
    engine.input().SetAxis("Vertical", 1);
    Step(2);  // the camera turns her at the end of the first frame
    // Measured only after she has been turned, because the first frame still walks along her old
    // heading and would bend the path off the diagonal.
    const vec3 from = girl->transform().position();
    Run(2);
    const vec3 walked = girl->transform().position() - from;
    // Two seconds at her walking speed of 6 m/s.
    EXPECT_NEAR(glm::length(walked), 12, 0.1);
    EXPECT_NEAR(walked.x, walked.z, 1e-3) << "away from the camera, along its 45 degrees";
    EXPECT_NEAR(DistanceFromLookPoint(), 4 * std::sqrt(1 + 0.15f * 0.15f), 1e-3);
}

struct WallCase {
    const char* name;
    std::string objects;
    bool pulledIn;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds one extra scene object, with the leading comma that Scene needs. The box is 0.2 m thick
// and centred on z, so its face towards the girl is at z + 0.1: a box at -2 begins at -1.9.
std::string Box(const char* name, const char* tag, float z, bool trigger = false) {
    return std::string(R"(,{ "name": ")") + name + R"(", "tag": ")" + tag +
           R"(", "position": [0, 1.5, )" + std::to_string(z) +
           R"(], "components": [ { "type": "BoxCollider", "size": [10, 3, 0.2], "isTrigger": )" +
           (trigger ? "true" : "false") + " } ] }";
}

class WallPull : public Follow, public ::testing::WithParamInterface<WallCase> {};

// The camera would stand at z = -4; the wall's near face is at z = -1.9.
TEST_P(WallPull, OnlyWallsStopTheView) {
    Load(0, GetParam().objects);
    Step();
    const vec3 at = camera->transform().position();
    // A stopped camera ends at z = -1.8, between the wall and the girl, and keeps its height.
    if (GetParam().pulledIn) {
        EXPECT_NEAR(at.z, -1.9f + 0.1f, 1e-3) << "0.1 m in front of the wall";
        EXPECT_NEAR(at.y, 1.2f, 1e-3);
    } else {
        EXPECT_NEAR(at.z, -4, 1e-3);
    }
}

// In the last two cases something untagged stands nearer than the wall. It must neither stop the
// camera, which would leave it near z = -0.8, nor hide the wall behind it.
INSTANTIATE_TEST_SUITE_P(
    Walls, WallPull,
    ::testing::Values(WallCase{"TaggedWall", Box("House", "Wall", -2), true},
                      WallCase{"UntaggedWall", Box("Fence", "Untagged", -2), false},
                      WallCase{"FenceInFrontOfAWall",
                               Box("Fence", "Untagged", -1) + Box("House", "Wall", -2), true},
                      WallCase{"TriggerInFrontOfAWall",
                               Box("Zone", "Untagged", -1, true) + Box("House", "Wall", -2), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf::test
