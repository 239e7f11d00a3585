// What the driven levels' tests share: the girl walks to the car, gets in by the button, and the
// car is steered with the stick axes through a list of points, reading only where it is.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "LevelDrive.h"

namespace wf::test {

class CarLevelDriveTest : public LevelDriveTest {
protected:
    static constexpr double kPi = 3.14159265358979;

    bool Offered(const std::string& op) {
        const json answer = Send({{"cmd", "buttons"}});
        for (const json& b : answer["buttons"])
            if (b["interactable"].get<bool>())
                for (const json& bound : b["ops"])
                    if (bound.get<std::string>() == op) return true;
        return false;
    }
    bool WaitForOp(const std::string& op, double seconds) {
        for (double t = 0; t < seconds && !Offered(op); t += 0.1) Wait(0.1);
        return Offered(op);
    }
    bool WaitFor(const std::string& path, bool active, double seconds) {
        for (double t = 0; t < seconds && Active(path) != active; t += 0.1) Wait(0.1);
        return Active(path) == active;
    }
    // Walks her up to the driver's door and presses the enter-car button.
    void WalkToTheCarAndGetIn() {
        ASSERT_TRUE(WalkTo("Girl1", vec3(-30, 0.1f, -20), 60, 0.3f)) << "never reached the car";
        ASSERT_TRUE(WaitForOp("CarPlayer.EnterInCar", 2)) << "no get-in button at the car";
        Click("CarPlayer.EnterInCar");
        Wait(1.1);
        ASSERT_TRUE(Active("CarCamera"));
        ASSERT_FALSE(Active("Girl1"));
    }
    // Whether a task object is still there (reached ones remove themselves).
    bool Exists(const std::string& path) { return engine.FindByPath(path) != nullptr; }
    std::pair<double, double> CarAt() {
        const json t = Send({{"cmd", "transform"}, {"path", "FamilyCar"}});
        return {t["position"][0].get<double>(), t["position"][2].get<double>()};
    }
    // Steers towards each point in turn (passed within `reach` metres) until `done` holds or the
    // last point is reached; brakes into corners taken too fast and backs
    // off a moment when a wall holds the car up. The seconds driven.
    double Drive(const std::vector<std::pair<double, double>>& way,
                 const std::function<bool()>& done, double timeout = 60, double reach = 3) {
        size_t next = 0;
        double seconds = 0, stuck = 0, reverse = 0;
        std::pair<double, double> last = CarAt();
        for (; seconds < timeout && !done(); seconds += 0.05) {
            const json t = Send({{"cmd", "transform"}, {"path", "FamilyCar"}});
            const double x = t["position"][0], z = t["position"][2];
            const double fx = t["forward"][0], fz = t["forward"][2];
            if (std::hypot(way[next].first - x, way[next].second - z) < reach) {
                if (next + 1 == way.size()) break;
                ++next;
            }
            double off = std::atan2(way[next].first - x, way[next].second - z) - std::atan2(fx, fz);
            off = std::remainder(off, 2 * kPi);
            const double moved = std::hypot(x - last.first, z - last.second);
            last = {x, z};
            if (reverse > 0) {
                reverse -= 0.05;
                Axis("Horizontal", 0);
                Axis("Vertical", -1);
            } else {
                stuck = moved < 0.01 ? stuck + 0.05 : 0;
                if (stuck > 1.5) reverse = 1, stuck = 0;
                Axis("Horizontal",
                     static_cast<float>(std::clamp(off / (25 * kPi / 180), -1.0, 1.0)));
                // Into a corner too fast: brake, as the turn is wide at speed.
                const bool fast = moved / 0.05 > 7;
                Axis("Vertical", std::abs(off) < 0.6 ? 1.0f : fast ? -1.0f : 0.3f);
            }
            Send({{"cmd", "step"}, {"frames", 3}});
        }
        Axis("Horizontal", 0);
        Axis("Vertical", 0);
        return seconds;
    }
};

}  // namespace wf::test
