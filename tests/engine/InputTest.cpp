/*
 * Pins down how writes to Input turn into per-frame state. Button, key and pointer writes wait
 * until BeginFrame, which publishes the held state together with the down and up edges of that
 * frame; axes can be read as soon as they are written. The parameterized cases drive the three
 * kinds of switch through one set of callbacks, so they must all follow the same rules. The plain
 * tests cover names and axes, and the last one lets engine frames call the input instead of the
 * test.
 */
#include "engine/Input.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/GameObject.h"

namespace wf {
namespace {

// Buttons, keys and the pointer button share their edge rules; each case reaches one of them.
struct Channel {
    // Also used as the suffix of the generated test name, so it has to stay alphanumeric for
    // GoogleTest.
    std::string name;
    std::function<void(Input&, bool)> set;
    std::function<bool(const Input&)> held, down, up;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing parameter
// instead of its raw bytes.
void PrintTo(const Channel& c, std::ostream* os) {
    *os << c.name;
}

class InputEdges : public ::testing::TestWithParam<Channel> {
protected:
    struct Seen {
        bool held, down, up;
        // EXPECT_EQ compares whole Seen values, so a wrong edge fails even when the held state is
        // right.
        bool operator==(const Seen&) const = default;
    };
    Seen Read() const { return {GetParam().held(in), GetParam().down(in), GetParam().up(in)}; }
    void Set(bool held) { GetParam().set(in, held); }
    Input in;
};

TEST_P(InputEdges, PressAndReleaseAreSeenOnceOnTheNextFrame) {
    Set(true);
    EXPECT_EQ(Read(), (Seen{false, false, false})) << "a frame in progress keeps its state";
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{true, true, false}));
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{true, false, false})) << "held across frames, pressed only once";
    Set(false);
    EXPECT_EQ(Read(), (Seen{true, false, false}));
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{false, false, true}));
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{false, false, false}));
}

TEST_P(InputEdges, TapBetweenTwoFramesIsNotLost) {
    Set(true);
    Set(false);
    in.BeginFrame();
    // Down and up are both set in the same frame although held is false: the net state did not
    // change, so comparing only the states at two frame starts would miss the tap.
    EXPECT_EQ(Read(), (Seen{false, true, true}));
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{false, false, false}));
}

TEST_P(InputEdges, RewritingTheSameStateMakesNoEdge) {
    Set(true);
    in.BeginFrame();
    Set(true);
    in.BeginFrame();
    // The second write of true must not raise down again, and below, the second write of false
    // must not raise up again.
    EXPECT_EQ(Read(), (Seen{true, false, false}));
    Set(false);
    in.BeginFrame();
    Set(false);
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{false, false, false}));
}

TEST_P(InputEdges, ReleaseAllLetsGoOnTheNextFrame) {
    Set(true);
    in.BeginFrame();
    in.ReleaseAll();
    in.BeginFrame();
    EXPECT_EQ(Read(), (Seen{false, false, true}));
}

INSTANTIATE_TEST_SUITE_P(
    Input, InputEdges,
    ::testing::Values(Channel{"Button", [](Input& i, bool h) { i.SetButton("Jump", h); },
                              [](const Input& i) { return i.GetButton("Jump"); },
                              [](const Input& i) { return i.GetButtonDown("Jump"); },
                              [](const Input& i) { return i.GetButtonUp("Jump"); }},
                      Channel{"Key", [](Input& i, bool h) { i.SetKey("Escape", h); },
                              [](const Input& i) { return i.GetKey("Escape"); },
                              [](const Input& i) { return i.GetKeyDown("Escape"); },
                              [](const Input& i) { return i.GetKeyUp("Escape"); }},
                      Channel{"Pointer", [](Input& i, bool h) { i.SetPointer(h); },
                              [](const Input& i) { return i.GetPointer(); },
                              [](const Input& i) { return i.GetPointerDown(); },
                              [](const Input& i) { return i.GetPointerUp(); }}),
    [](const auto& info) { return info.param.name; });

TEST(InputTest, NamesAreIndependent) {
    Input in;
    in.SetButton("Jump", true);
    in.SetKey("H", true);
    in.BeginFrame();
    // Buttons and keys have separate name spaces, key names are case-sensitive, and a name never
    // written reads as not held.
    EXPECT_FALSE(in.GetKey("Jump"));
    EXPECT_FALSE(in.GetButton("H"));
    EXPECT_FALSE(in.GetKey("h"));
    EXPECT_FALSE(in.GetButton("Sprint"));
    EXPECT_TRUE(in.anyKeyDown());
    EXPECT_FALSE(in.backKeyDown());
    // "H" did not count as the back key; "Escape" does.
    in.SetKey("Escape", true);
    in.BeginFrame();
    EXPECT_TRUE(in.backKeyDown());
}

TEST(InputTest, AxesReadAsLastWritten) {
    Input in;
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
    in.SetAxis("Horizontal", -0.5f);
    in.SetAxis("Mouse X", 3.0f);  // mouse deltas are not clamped
    EXPECT_EQ(in.GetAxis("Horizontal"), -0.5f);
    in.BeginFrame();
    EXPECT_EQ(in.GetAxis("Mouse X"), 3.0f);
    in.ReleaseAll();
    // No BeginFrame comes between ReleaseAll and this read: axes drop to zero at once, while held
    // buttons wait for the next frame.
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
}

// Records what the input looked like to a component's Update in each frame.
class KeySpy : public Behaviour {
public:
    std::vector<std::pair<bool, bool>> seen;  // (held, pressed) per frame
    void Update() override {
        const Input& in = gameObject().engine().input();
        seen.emplace_back(in.GetKey("Space"), in.GetKeyDown("Space"));
    }
};

TEST(InputTest, EngineFramesTurnWritesIntoEdges) {
    RegisterEngineTypes();
    Register<KeySpy>("InputTestKeySpy");
    Engine e;
    auto* spy = e.CreateObject("Spy")->AddComponent<KeySpy>();
    e.StepFrames(1);
    e.input().SetKey("Space", true);  // written between frames, as the front end does
    e.StepFrames(3);
    using Frame = std::pair<bool, bool>;
    // One entry per frame: the first frame ran before the write, the second sees the press, and
    // the last two see the key held without a new edge.
    EXPECT_EQ(spy->seen,
              (std::vector<Frame>{{false, false}, {true, true}, {true, false}, {true, false}}));
}

}  // namespace
}  // namespace wf
