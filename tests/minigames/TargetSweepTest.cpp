/*
 * Drives a marker carrying an Animator and a TargetSweep through one scripted timeline and checks
 * where it stands after each stretch. The animator decides whether it moves: the marker holds
 * still while the animator is off or idle, and otherwise sweeps along x between From and To. The
 * steps build on each other, since each expected position follows from the time already run.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "minigames/TargetSweep.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// The marker's sweep clip lasts 1.5 s: one way across per 1.5 s, from the middle at first.
class MarkerSweep : public EngineTest {
protected:
    void SetUp() override {
        LoadInline("Sweep", R"({ "objects": [
          { "name": "Marker", "position": [0, 3, 5],
            "components": [ { "type": "Animator", "controller": "Marker", "enabled": false },
                            { "type": "TargetSweep", "From": [-1, 3, 5], "To": [1, 3, 5] } ] } ] })");
        marker = Obj("Marker");
        animator = marker->GetComponent<Animator>();
        sweep = marker->GetComponent<TargetSweep>();
    }
    float X() { return marker->transform().position().x; }

    GameObject* marker = nullptr;
    Animator* animator = nullptr;
    TargetSweep* sweep = nullptr;
};

TEST_F(MarkerSweep, GoesBackAndForthWhileSweepingAndStopsWhereItIs) {
    Run(1);
    EXPECT_FLOAT_EQ(X(), 0) << "still until its animator is on";
    animator->SetEnabled(true);
    Run(0.75);
    EXPECT_NEAR(X(), 1, 0.03f);
    EXPECT_NEAR(sweep->offset, 1, 0.03f);
    Run(1.5);
    EXPECT_NEAR(X(), -1, 0.03f);
    // At 2 units per 1.5 s, 0.4 s takes the marker from -1 to about -0.47, away from both ends and
    // the middle, so a jump to any of them on stopping would show.
    Run(0.4);
    animator->Play("TargetIdle");
    const float stopped = X();
    Run(1);
    EXPECT_FLOAT_EQ(X(), stopped);
    EXPECT_FLOAT_EQ(marker->transform().position().y, 3);
    animator->Play("TargetMove");
    Run(0.2);
    EXPECT_GT(X(), stopped) << "on its way back towards To";
}

}  // namespace
}  // namespace wf::test
