// The clip cutscene player: the order of clip and cutscene handling, moves and rests at their
// edges (reach and stay times of 0, a curve that comes back before its end), the return to the
// initial pose, stopping, the refusals, and the hand-over of a level's opening and of the story.
#include "story/Cutscene.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "levels/GameManager.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using Tessaly::Cutscene;
using Tessaly::Easings;
using ::testing::ElementsAre;

// Event calls that write "<what><clip>" into the spy's journal: codes 100+k, 200+k, 300+k are
// clip k's start, reach and end; 1, 2, 3 the cutscene's started, stopped and ended.
std::string Ping(int code) {
    return fmt::format(R"([ {{ "target": "@log:Spy", "op": "PingWith", "arg": {} }} ])", code);
}
std::string ClipEvents(int k) {
    return fmt::format(R"("OnStart": {}, "OnReach": {}, "OnEnd": {})", Ping(100 + k), Ping(200 + k),
                       Ping(300 + k));
}

// A camera "Cam" at (1, 2, 3) turned 90 degrees, objects "A" and "B" to switch, the spy "Log",
// a level controller in story mode with its cutscene panel "Panel" and instruction panel
// "Instruction", and the cutscene on "Cut" with `fields` (clips and the rest).
std::string Fixture(const std::string& fields) {
    return fmt::format(R"({{ "scene": "Cutscene", "objects": [
        {{ "name": "GM", "components": [ {{ "type": "GameManager", "cutscenePanel": "@panel",
                                          "Instruction": "@instruction" }} ] }},
        {{ "name": "Panel", "id": "panel", "active": false }},
        {{ "name": "Instruction", "id": "instruction", "active": false }},
        {{ "name": "Log", "id": "log", "components": [ {{ "type": "Spy" }} ] }},
        {{ "name": "Cam", "id": "cam", "position": [1, 2, 3], "rotation": [0, 90, 0] }},
        {{ "name": "Target", "id": "target", "position": [10, 0, 30] }},
        {{ "name": "A", "id": "a", "active": false }},
        {{ "name": "B", "id": "b", "active": false }},
        {{ "name": "Cut", "components": [ {{ "type": "Cutscene",
            "OnCutsceneStarted": {}, "OnCutsceneStopped": {}, "OnCutsceneEnded": {},
            {} }} ] }} ] }})",
                       Ping(1), Ping(2), Ping(3), fields);
}

bool SameRotation(const quat& a, const quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

class CutsceneTest : public EngineTest {
protected:
    void Load(const std::string& fields) {
        LoadInline("Cutscene", Fixture(fields));
        cut = Obj("Cut")->GetComponent<Cutscene>();
    }
    Transform& Camera() { return Obj("Cam")->transform(); }
    bool Shown(const std::string& path) { return Obj(path)->activeSelf(); }
    // The journal in words, runs of the same entry (the reach of every resting frame) as one.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& e : Journal()) {
            if (out.empty() || out.back() != e) out.push_back(e);
        }
        return out;
    }
    int Count(const std::string& what) const {
        const auto journal = Journal();
        return static_cast<int>(std::count(journal.begin(), journal.end(), what));
    }
    std::vector<std::string> Journal() const {
        std::vector<std::string> out;
        const std::string prefix = "Log:Ping";
        for (const std::string& line : Spy::Journal()) {
            if (line.rfind(prefix, 0) != 0) continue;
            const int code = std::stoi(line.substr(prefix.size()));
            static const char* const kWhole[] = {"", "started", "stopped", "ended"};
            static const char* const kClip[] = {"", "start", "reach", "end"};
            out.push_back(code < 100 ? kWhole[code]
                                     : kClip[code / 100] + std::to_string(code % 100));
        }
        return out;
    }
    // Steps until the cutscene's object is gone (at most `seconds`).
    void RunToTheEnd(double seconds = 20) {
        for (int frame = 0; frame < seconds * 60 && Obj("Cut"); ++frame) Step();
    }

    Cutscene* cut = nullptr;
};

TEST_F(CutsceneTest, ClipsPlayInOrderSwitchTheirObjectsAndTheCutsceneRemovesItself) {
    Load(fmt::format(R"("ObjectsToTurnOnOnStart": ["@b"], "ObjectsToTurnOffOnEnd": ["@b"],
        "cameraTransform": "@cam", "clips": [
          {{ "CameraPosition": [0, 0, 5], "CameraRotation": [0, 45, 0], "EaseType": "Linear",
             "ReachTime": 0.5, "StayTime": 0.2, "ObjectsToTurnOnOnStart": ["@a"],
             "ObjectsToTurnOffOnEnd": ["@a"], {} }},
          {{ "CameraPosition": [10, 0, 0], "LookAtTransform": "@target", "EaseType": "BackEaseOut",
             "ReachTime": 0.4, "StayTime": 0.5, {} }} ] )",
                     ClipEvents(0), ClipEvents(1)));
    const vec3 home = Camera().position();
    Step();
    EXPECT_TRUE(cut->isPlaying);
    EXPECT_TRUE(Shown("A"));
    EXPECT_TRUE(Shown("B"));
    Step(14);  // about half way, along a straight line
    const float t = cut->currentTimeInPath / 0.5f;
    EXPECT_NEAR(t, 0.5f, 0.02f);
    EXPECT_NEAR(glm::distance(Camera().position(), glm::mix(home, vec3(0, 0, 5), t)), 0, 1e-4f);
    Step(20);  // resting at the pose
    EXPECT_EQ(cut->currentClipIndex, 0);
    EXPECT_NEAR(glm::distance(Camera().position(), vec3(0, 0, 5)), 0, 1e-4f);
    EXPECT_TRUE(SameRotation(Camera().rotation(), EulerToQuat({0, 45, 0})));

    Step(40);  // clip 1 has moved and rests
    EXPECT_EQ(cut->currentClipIndex, 1);
    EXPECT_FALSE(Shown("A"));
    EXPECT_NEAR(glm::distance(Camera().position(), vec3(10, 0, 0)), 0, 1e-4f);
    // Turned to face the target rather than to a rotation of its own.
    EXPECT_NEAR(glm::dot(Camera().forward(), glm::normalize(vec3(0, 0, 30))), 1, 1e-4f);

    RunToTheEnd();
    EXPECT_EQ(Obj("Cut"), nullptr);
    EXPECT_FALSE(Shown("B"));
    EXPECT_THAT(Events(), ElementsAre("start0", "started", "reach0", "end0", "start1", "reach1",
                                      "end1", "ended"));
}

TEST_F(CutsceneTest, OneClipStartsAtPlayAndEndsOnceAtTheEnd) {
    Load(fmt::format(R"("cameraTransform": "@cam", "clips": [
          {{ "CameraPosition": [0, 0, 5], "ReachTime": 0.1, "StayTime": 0.1, {} }} ] )",
                     ClipEvents(0)));
    Step();
    EXPECT_THAT(Events(), ElementsAre("start0", "started"));
    RunToTheEnd();
    EXPECT_THAT(Events(), ElementsAre("start0", "started", "reach0", "end0", "ended"));
    EXPECT_EQ(Count("end0"), 1);
}

// Reach and stay times at their edges, on clip 0 of two: the frame on which clip 1 starts, how
// often clip 0 raised its reach, and whether clip 0 moved the camera.
struct RestCase {
    const char* name;
    float reach, stay;
    int clip1StartsOnFrame;
    int reaches;
    bool moves;
};

class CutsceneRestTest : public CutsceneTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(CutsceneRestTest, Clip0) {
    const RestCase& c = GetParam();
    Load(fmt::format(R"("cameraTransform": "@cam", "clips": [
          {{ "CameraPosition": [0, 0, 5], "ReachTime": {}, "StayTime": {}, {} }},
          {{ "CameraPosition": [0, 0, 9], "ReachTime": 1, "StayTime": 1 }} ] )",
                     c.reach, c.stay, ClipEvents(0)));
    const vec3 before = Camera().position();
    int frame = 0;
    while (cut->currentClipIndex != 1 && frame < 120) {
        const vec3 at = Camera().position();
        Step();
        ++frame;
        if (cut->currentClipIndex == 0 && !c.moves) {
            EXPECT_EQ(Camera().position(), at) << "frame " << frame;
        }
    }
    EXPECT_EQ(frame, c.clip1StartsOnFrame);
    EXPECT_EQ(Count("reach0"), c.reaches);
    EXPECT_NEAR(glm::distance(cut->cameraStartPosition, c.moves ? vec3(0, 0, 5) : before), 0,
                1e-4f);
}

INSTANTIATE_TEST_SUITE_P(EdgeTimes, CutsceneRestTest,
                         ::testing::Values(
                             // Rests at once where the camera is, six frames of 1/60 s.
                             RestCase{"ReachZeroDoesNotMove", 0, 0.09f, 7, 6, false},
                             RestCase{"NegativeReachDoesNotMove", -1, 0.09f, 7, 6, false},
                             // Six frames of move, then straight on.
                             RestCase{"StayZeroGoesOnWithoutReach", 0.09f, 0, 7, 0, true},
                             RestCase{"NegativeStayGoesOnWithoutReach", 0.09f, -1, 7, 0, true},
                             RestCase{"ShortStayReachesOnce", 0.09f, 0.001f, 8, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CutsceneTest, MoveEndsOnTheFrameThatReachesItsTimeWithoutSnappingToThePose) {
    // An out curve evaluated just past 1 lands short of the pose.
    Load(R"("cameraTransform": "@cam", "clips": [
          { "CameraPosition": [1, 2, 13], "ReachTime": 0.51, "StayTime": 0,
            "EaseType": "QuadraticEaseOut" },
          { "CameraPosition": [1, 2, 20], "ReachTime": 1, "StayTime": 0 } ] )");
    int frames = 0;
    do {
        Step();
        ++frames;
    } while (cut->currentTimeInPath < 0.51f && frames < 100);
    EXPECT_EQ(frames, 31);  // 30 frames are 0.5 s
    const float p = cut->currentTimeInPath / 0.51f;
    EXPECT_GT(p, 1);
    const float eased = Easings::QuadraticEaseOut(p);
    EXPECT_NEAR(Camera().position().z, 3 + 10 * eased, 1e-4f);
    const vec3 landed = Camera().position();
    EXPECT_GT(glm::distance(landed, vec3(1, 2, 13)), 1e-4f);

    Step();
    ASSERT_EQ(cut->currentClipIndex, 1);
    EXPECT_EQ(cut->cameraStartPosition, landed);
}

TEST_F(CutsceneTest, ReturnToInitialPositionAppendsAClipBackToThePlayPose) {
    Load(R"("cameraTransform": "@cam", "returnToInitialPosition": true, "clips": [
          { "CameraPosition": [10, 0, 0], "CameraRotation": [0, 0, 0], "ReachTime": 0.2,
            "StayTime": 0.1, "EaseType": "Linear" },
          { "CameraPosition": [20, 0, 0], "CameraRotation": [30, 0, 0], "ReachTime": 0.3,
            "StayTime": 0.1, "EaseType": "BackEaseOut" } ] )");
    const vec3 home = Camera().position();
    const quat homeRotation = Camera().rotation();
    Step();
    ASSERT_EQ(cut->clips.size(), 3u);
    const Tessaly::CutsceneClip& back = cut->clips[2];
    EXPECT_FLOAT_EQ(back.ReachTime, 0.3f);
    EXPECT_FLOAT_EQ(back.StayTime, 1);
    EXPECT_EQ(back.EaseType, Easings::EaseType::QuinticEaseInOut);
    EXPECT_EQ(back.CameraPosition, home);
    EXPECT_TRUE(SameRotation(back.CameraRotation, homeRotation));

    RunToTheEnd();
    EXPECT_NEAR(glm::distance(Camera().position(), home), 0, 1e-4f);
    EXPECT_TRUE(SameRotation(Camera().rotation(), homeRotation));
}

TEST_F(CutsceneTest, NotReturnToInitialPositionEndsTheLastClipAtThePlayPose) {
    Load(R"("cameraTransform": "@cam", "NotreturnToInitialPosition": true, "clips": [
          { "CameraPosition": [10, 0, 0], "ReachTime": 0.2, "StayTime": 0.1 },
          { "CameraPosition": [20, 0, 0], "ReachTime": 0.2, "StayTime": 0.1 } ] )");
    const vec3 home = Camera().position();
    Step();
    ASSERT_EQ(cut->clips.size(), 2u);
    EXPECT_EQ(cut->clips[1].CameraPosition, home);
    RunToTheEnd();
    EXPECT_NEAR(glm::distance(Camera().position(), home), 0, 1e-4f);
}

TEST_F(CutsceneTest, AClipWithoutARotationKeepsTheCameraTurnedAsItWas) {
    Load(R"("cameraTransform": "@cam", "clips": [
          { "CameraPosition": [5, 0, 0], "ReachTime": 0.2, "StayTime": 0.5 } ] )");
    const quat before = Camera().rotation();
    Run(0.3);
    EXPECT_NEAR(Camera().position().x, 5, 1e-4f);
    EXPECT_TRUE(SameRotation(Camera().rotation(), before));
}

TEST_F(CutsceneTest, StopDuringAMoveEndsTheClipAndRaisesStoppedOnce) {
    Load(fmt::format(R"("cameraTransform": "@cam", "ObjectsToTurnOnOnEnd": ["@a"], "clips": [
          {{ "CameraPosition": [0, 0, 50], "ReachTime": 1, "StayTime": 1, {} }},
          {{ "CameraPosition": [0, 0, 90], "ReachTime": 1, "StayTime": 1, {} }} ] )",
                     ClipEvents(0), ClipEvents(1)));
    Step(10);
    const vec3 at = Camera().position();
    cut->Stop();
    EXPECT_FALSE(cut->isPlaying);
    cut->Stop();  // a second press of a skip button
    cut->End();
    Step(30);
    EXPECT_EQ(Obj("Cut"), nullptr);
    EXPECT_EQ(Camera().position(), at);
    EXPECT_TRUE(Shown("A"));
    EXPECT_THAT(Events(), ElementsAre("start0", "started", "end0", "stopped"));
}

TEST_F(CutsceneTest, PlayRefusesWithoutClipsOrCameraButTheFlaggedPanelStillShows) {
    struct Case {
        const char* fields;
        const char* error;
    };
    for (const Case& c :
         {Case{R"("introduction": true, "cameraTransform": "@cam", "clips": [])",
               "Cutscene have 0 clips, Play call ignored"},
          Case{R"("introduction": true, "clips": [ { "CameraPosition": [5, 0, 0] } ])",
               "Cutscene have no camera, Play call ignored"}}) {
        SCOPED_TRACE(c.error);
        log.Clear();
        Load(c.fields);
        const vec3 before = Camera().position();
        Run(5);
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_FALSE(cut->isPlaying);
        EXPECT_EQ(cut->currentClipIndex, -1);
        ASSERT_NE(Obj("Cut"), nullptr);
        EXPECT_TRUE(Shown("Panel"));
        EXPECT_EQ(Camera().position(), before);
        EXPECT_EQ(engine.settings().GetInt("Introduction"), 0);
    }
}

// The hand-over of the two flagged kinds, after a stop or at the natural end.
struct HandOverCase {
    const char* name;
    const char* flag;
    bool stop;
};

class CutsceneHandOverTest : public CutsceneTest,
                             public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(CutsceneHandOverTest, AfterHalfASecond) {
    const HandOverCase& c = GetParam();
    const bool story = std::string(c.flag) == "introduction";
    Load(fmt::format(R"("{}": true, "cameraTransform": "@cam", "clips": [
          {{ "CameraPosition": [0, 0, 5], "ReachTime": 0.2, "StayTime": 0.2 }} ] )",
                     c.flag));
    Step();
    EXPECT_TRUE(Shown("Panel"));
    if (c.stop) {
        Step(5);
        cut->Stop();
    } else {
        for (int frame = 0; frame < 60 && cut->isPlaying; ++frame) Step();
    }
    ASSERT_FALSE(cut->isPlaying);
    // The story counts as seen at once; everything else waits.
    EXPECT_EQ(engine.settings().GetInt("Introduction"), story ? 1 : 0);
    Run(0.45);
    EXPECT_TRUE(Shown("Panel"));
    EXPECT_FALSE(Shown("Instruction"));
    EXPECT_FALSE(engine.loadPending());
    Run(0.1);
    EXPECT_THAT(Events(), ElementsAre("started", c.stop ? "stopped" : "ended"));
    if (story) {
        Step();
        EXPECT_EQ(engine.activeSceneName(), "MainMenu");
    } else {
        EXPECT_FALSE(Shown("Panel"));
        EXPECT_TRUE(Shown("Instruction"));  // the level's instructions are being typed
        EXPECT_EQ(Obj("Cut"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, CutsceneHandOverTest,
                         ::testing::Values(HandOverCase{"StoryStopped", "introduction", true},
                                           HandOverCase{"StoryEnded", "introduction", false},
                                           HandOverCase{"LevelOpeningStopped", "cutscene", true},
                                           HandOverCase{"LevelOpeningEnded", "cutscene", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wf::test
