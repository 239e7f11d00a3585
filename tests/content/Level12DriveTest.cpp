// Level 12 played through the automation interface: the girl walks to the free-throw line and
// throws, each press timed on the sweeping marker. A throw pressed with the marker far out
// misses; four pressed with it on the backboard's square score and win the level.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "SportsLevelDrive.h"

namespace wf::test {
namespace {

class Level12Drive : public SportsLevelDrive {
protected:
    static constexpr const char* kMarker = "BasketballGame/Marker";
    static constexpr const char* kBasket = "BasketballGame/BasketVolume";

    float MarkerOffset() { return Get(kMarker, "TargetSweep", "offset").get<float>(); }
    int Baskets() { return Get(kBasket, "Win_Loose", "winCount"); }
    std::string Score() { return Get("BasketballGame/BasketballCanvas/Score", "Text", "text"); }

    // One throw: aim when the marker is within `near` of the middle (or beyond `far` from it),
    // then throw.
    void Throw(bool onTarget) {
        ASSERT_TRUE(WaitForButton("BasketBallPlay.ThrowDirectionAdjustment", 12))
            << "no throw offered";
        bool timed = false;
        for (int frame = 0; frame < 400 && !timed; ++frame) {
            const float offset = std::abs(MarkerOffset());
            timed = onTarget ? offset < 0.05f : offset > 0.9f;
            if (!timed) StepFrames(1);
        }
        ASSERT_TRUE(timed) << "the marker never came round";
        Click("BasketBallPlay.ThrowDirectionAdjustment");
        StepFrames(10);
        // The marker stands still once the aim is fixed.
        const float frozen = MarkerOffset();
        ASSERT_TRUE(Pressable("BasketBallPlay.ThrowSpeedAdjustment"));
        Click("BasketBallPlay.ThrowSpeedAdjustment");
        EXPECT_FLOAT_EQ(MarkerOffset(), frozen);
        Wait(3.5);  // the flight
    }
};

TEST_F(Level12Drive, AMissThenFourBasketsWinTheLevel) {
    OpenLevel(12);
    ConfirmInstructions();
    EXPECT_EQ(Score(), "0 / 4");
    ASSERT_TRUE(WalkUntilActive("FadeCanvas/BlackFade", 3)) << "the throw never set up";

    Throw(false);
    EXPECT_EQ(Baskets(), 0);
    EXPECT_TRUE(Active("BasketballGame/BasketballCanvas/Missed"));

    for (int basket = 1; basket <= 4; ++basket) {
        SCOPED_TRACE(basket);
        Throw(true);
        EXPECT_EQ(Baskets(), basket);
        EXPECT_EQ(Score(), std::to_string(basket) + " / 4");
        EXPECT_TRUE(Active("BasketballGame/BasketballCanvas/Basket"));
    }
    Wait(2);
    EXPECT_TRUE(Won());
    // No fifth throw is set up.
    Wait(6);
    EXPECT_FALSE(Pressable("BasketBallPlay.ThrowDirectionAdjustment"));
}

}  // namespace
}  // namespace wf::test
