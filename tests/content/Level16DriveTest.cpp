// Level 16 played with inputs alone: run after each of the four kids in the yard and catch it.
#include <string>

#include <gtest/gtest.h>

#include "content/LevelDrive.h"
#include "engine/GameObject.h"

namespace wf::test {
namespace {

class Level16Drive : public LevelDriveTest {
protected:
    int Caught() { return Send({{"cmd", "get"}, {"static", "CatchAndWin.Counter"}})["value"]; }
    // Chases a kid, steering anew at where it is now every half second.
    bool Chase(const std::string& kid, int before) {
        for (int leg = 0; leg < 60 && Caught() == before; ++leg)
            WalkTo("Girl1", Obj(kid)->transform().position(), 0.5, 0.4f);
        return Caught() == before + 1;
    }
};

TEST_F(Level16Drive, CatchTheFourKids) {
    StartLevel(16);
    ConfirmInstructions();
    // The kids are off before she even moves.
    const vec3 first = Obj("Level16/Tasks/Runner2")->transform().position();
    Wait(1);
    EXPECT_GT(glm::distance(first, Obj("Level16/Tasks/Runner2")->transform().position()), 1.0f);
    int caught = 0;
    for (const char* kid : {"Runner2", "Runner1", "Runner3", "Runner4"}) {
        SCOPED_TRACE(kid);
        ASSERT_TRUE(Chase(std::string("Level16/Tasks/") + kid, caught));
        ++caught;
        EXPECT_EQ(Get("Level16/Tasks/CatchCanvas/Count", "Text", "text"), std::to_string(caught));
    }
    ASSERT_TRUE(WaitForWin(5));
}

}  // namespace
}  // namespace wf::test
