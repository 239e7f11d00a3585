// Level 30 played through the automation interface: the opening hands over to the
// instructions, OK, down the front path the split view opens on Mum with her message typed out,
// OK on the message closes it, and the walk across Main Street to the school gate wins.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

class Level30Drive : public DrivenGameTest {
protected:
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    vec3 Girl() { return Obj("Girl1")->transform().position(); }
    // Holds the stick one way until `arrived` says so (at most `seconds`).
    template <class F>
    bool WalkUntil(const char* axis, float value, double seconds, F arrived) {
        Axis(axis, value);
        for (int i = 0; i < seconds * 60 && !arrived(); ++i) Send({{"cmd", "step"}, {"frames", 1}});
        Axis(axis, 0);
        return arrived();
    }
    static constexpr const char* kMessage = "Level30/Tasks/MumMessage";
};

TEST_F(Level30Drive, MumsMessageInSplitViewThenTheWalkToSchool) {
    engine.settings().SetInt(Keys::Introduction, 1);
    engine.settings().SetInt(Keys::Level, 30);
    engine.settings().SetInt(Keys::SavedLevel, 30);
    ASSERT_TRUE(engine.LoadSceneNow("MainScene")) << engine.lastLoadError();

    // The opening, then the typed instructions.
    Wait(3);
    EXPECT_TRUE(Active("Level30_Cameras/HouseFront"));
    Wait(6);
    EXPECT_EQ(Obj("Level30_Opening"), nullptr);  // removed once played
    for (int i = 0; i < 40 && !Active("PopupCanvas/Instruction/OkButton"); ++i) Wait(0.25);
    ASSERT_EQ(Send({{"cmd", "timescale"}})["timescale"], 0);
    Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
    Wait(0.2);
    EXPECT_FALSE(Active(kMessage));

    // Down the front path: the message arrives.
    ASSERT_TRUE(WalkUntil("Vertical", 1, 3, [&] { return Active(kMessage); }));
    Axis("Vertical", 0);
    Wait(3);
    const float width = Obj(kMessage + std::string("/MumCamera"))->GetComponent<Camera>()->rect.z;
    EXPECT_NEAR(width, 0.48f, 1e-4);
    EXPECT_EQ(
        Obj(kMessage + std::string("/MessageCanvas/Bubble/Message"))->GetComponent<Text>()->text,
        "Mum: Have a wonderful last day at school, sweetheart! I'm so proud of you.");
    Wait(1.5);
    EXPECT_FALSE(Active(kMessage + std::string("/MessageCanvas/NewMessage")));
    Send({{"cmd", "click"}, {"path", kMessage + std::string("/MessageCanvas/Bubble/OK")}});
    Wait(1);
    EXPECT_FALSE(Active(kMessage));

    // Across Main Street, east along it and in through the gate.
    ASSERT_TRUE(WalkUntil("Vertical", 1, 10, [&] { return Girl().z > 3; })) << Girl().z;
    ASSERT_TRUE(WalkUntil("Horizontal", 1, 30, [&] { return Girl().x > 5; })) << Girl().x;
    ASSERT_TRUE(WalkUntil("Vertical", 1, 10, [&] { return Active("PopupCanvas/Win"); }))
        << Girl().x << ", " << Girl().z;
    Wait(2);
    EXPECT_TRUE(Active("PopupCanvas/Win"));
    Send({{"cmd", "click"}, {"op", "GameManager.NextLevel"}});
    Wait(1);
    EXPECT_EQ(Send({{"cmd", "prefs"}})["prefs"].value("SavedLevel", 0), 31);
}

}  // namespace
}  // namespace wf::test
