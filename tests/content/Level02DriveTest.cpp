// Level 2, the race to school, played through the automation interface with inputs alone: the
// girl gets into the family car and is steered out of the garage and along Main Street by the
// joystick axes, reading only where the car is. Driving at once wins; dawdling loses to the
// neighbour's car.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"
#include "support/DriveHarness.h"

namespace wf::test {
namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979;

class Level02Drive : public DrivenGameTest {
protected:
    void SetUp() override {
        engine.settings().SetInt(Keys::Introduction, 1);
        engine.settings().SetInt(Keys::Level, 2);
        engine.settings().SetInt(Keys::SavedLevel, 2);
        Send({{"cmd", "load"}, {"scene", "MainScene"}});
        Send({{"cmd", "step"}, {"frames", 1}});
    }
    bool Active(const std::string& path) {
        return Send({{"cmd", "active"}, {"path", path}})["active"];
    }
    json Get(const std::string& path, const char* component, const char* field) {
        return Send(
            {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    bool Offered(const std::string& op) {
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"])
            if (b["interactable"].get<bool>())
                for (const json& bound : b["ops"])
                    if (bound.get<std::string>() == op) return true;
        return false;
    }
    // Waits, a tenth of a second at a time, until a button bound to `op` can be pressed.
    void WaitFor(const std::string& op, double seconds) {
        for (double t = 0; t < seconds && !Offered(op); t += 0.1) Wait(0.1);
        ASSERT_TRUE(Offered(op)) << op << " not offered";
    }
    // The opening, the instructions, then into the car.
    void GetIn() {
        WaitFor("GameManager.StartOk", 20);
        Send({{"cmd", "click"}, {"op", "GameManager.StartOk"}});
        Wait(0.2);
        Send({{"cmd", "click"}, {"op", "CarPlayer.EnterInCar"}});
        Wait(1.1);
        ASSERT_TRUE(Active("CarCamera"));
        ASSERT_FALSE(Active("Main Camera"));
        ASSERT_TRUE(Get("DashboardCanvas", "Canvas", "enabled"));
        ASSERT_EQ(Get("Map", "MapController", "target"), "FamilyCar");
    }
    bool Decided() { return Active("PopupCanvas/Win") || Active("PopupCanvas/Loose"); }
    // Steers with the joystick axes towards each point of the way in turn: out of the garage,
    // into the street, east to the school. Returns the seconds driven until a popup came up.
    double Drive() {
        const std::vector<std::pair<double, double>> way = {{-28, -3}, {-20, -1.5}, {30, -1.5}};
        size_t next = 0;
        double seconds = 0;
        for (; seconds < 30 && !Decided(); seconds += 0.05) {
            const json t = Send({{"cmd", "transform"}, {"path", "FamilyCar"}});
            const double x = t["position"][0], z = t["position"][2];
            const double fx = t["forward"][0], fz = t["forward"][2];
            if (next + 1 < way.size() && std::hypot(way[next].first - x, way[next].second - z) < 4)
                ++next;
            double off = std::atan2(way[next].first - x, way[next].second - z) - std::atan2(fx, fz);
            off = std::remainder(off, 2 * kPi);
            Axis("Horizontal", static_cast<float>(std::clamp(off / (25 * kPi / 180), -1.0, 1.0)));
            Axis("Vertical", std::abs(off) < 0.6 ? 1.0f : 0.3f);
            Send({{"cmd", "step"}, {"frames", 3}});
        }
        Axis("Horizontal", 0);
        Axis("Vertical", 0);
        return seconds;
    }
    int Coins() { return Send({{"cmd", "get"}, {"static", "ScoreManager.TotalCoins"}})["value"]; }
};

TEST_F(Level02Drive, DrivingStraightToSchoolBeatsTheNeighbour) {
    const int before = Coins();
    GetIn();
    const double took = Drive();
    EXPECT_LT(took, 10);
    Wait(3);
    ASSERT_TRUE(Active("PopupCanvas/Win"));
    EXPECT_FALSE(Active("PopupCanvas/Loose"));
    EXPECT_EQ(Coins(), before + 150);
    // Braked over the line, the dashboard gone.
    EXPECT_EQ(Get("FamilyCar", "Rigidbody", "drag"), 6.0);
    EXPECT_FALSE(Get("DashboardCanvas", "Canvas", "enabled"));
    // The neighbour still drove on to her stop line and is pinned there.
    Wait(8);
    EXPECT_TRUE(Get("NeighbourCar", "Rigidbody", "isKinematic"));
    EXPECT_TRUE(Active("PopupCanvas/Win"));
}

TEST_F(Level02Drive, DawdlingLetsTheNeighbourArriveFirstAndLoses) {
    GetIn();
    Wait(6);
    Drive();
    ASSERT_TRUE(Active("PopupCanvas/Loose"));
    EXPECT_FALSE(Active("PopupCanvas/Win"));
    // Losing this level keeps the view it was lost in.
    EXPECT_FALSE(Active("SuccessFailCam"));
    EXPECT_EQ(Send({{"cmd", "timescale"}})["timescale"], 0.0);
}

}  // namespace
}  // namespace wf::test
