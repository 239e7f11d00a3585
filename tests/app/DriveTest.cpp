/*
 * Sends the drive protocol one JSON line at a time and checks the answers as well as what happened
 * in the engine behind them. DriveProbe is registered by name, so that get, call and click can
 * reach its fields and operations in a small inline scene. Ok and Refused both go through Send,
 * which insists on one JSON object on one line. Within a test every line meets the state left by
 * those before it. The last part starts the real binary and speaks the same protocol to it through
 * pipes.
 */
#include "app/Drive.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneLibrary.h"
#include "engine/SettingsStore.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A component with a field of each kind the protocol reports and an operation of each argument
// kind it converts.
class DriveProbe : public Behaviour {
public:
    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string title = "probe";
    Ref<GameObject> target;
    Ref<GameObject> none;
    Ref<DriveProbe> peer;
    std::vector<int> nums;
    int quitOnUpdate = 0;  // the game quits during this update, counted from 1
    int updates = 0;
    // Shared by every probe and kept from one test to the next, unlike the fields above, so the
    // fixture sets it back to 0.
    static int total;

    // The names given here are the ones requests use: a field in get, an operation in call or
    // click, and DriveProbe.total for the static. What is not listed cannot be reached by the
    // protocol, so quitOnUpdate is set from C++.
    static void Reflect(TypeBuilder<DriveProbe>& t) {
        t.field("count", &DriveProbe::count)
            .field("speed", &DriveProbe::speed)
            .field("flag", &DriveProbe::flag)
            .field("title", &DriveProbe::title)
            .field("target", &DriveProbe::target)
            .field("none", &DriveProbe::none)
            .field("peer", &DriveProbe::peer)
            .field("nums", &DriveProbe::nums)
            .staticField("total", &DriveProbe::total);
        // Only the name and the member function are given, so the parameter type decides which
        // 'arg' an operation accepts. Changing a signature below changes what the call tests must
        // send.
        t.op("Count", &DriveProbe::Count)
            .op("Reset", &DriveProbe::Reset)
            .op("Add", &DriveProbe::Add)
            .op("SetSpeed", &DriveProbe::SetSpeed)
            .op("SetFlag", &DriveProbe::SetFlag)
            .op("SetTitle", &DriveProbe::SetTitle)
            .op("Aim", &DriveProbe::Aim)
            .op("Pair", &DriveProbe::Pair)
            .op("Open", &DriveProbe::Open)
            .op("Quit", &DriveProbe::Quit);
    }
    void Count() { ++count; }
    // Bound to the locked button alone, so a click by this operation finds a button but none that
    // can be pressed.
    void Reset() { count = 0; }
    void Add(int n) { count += n; }
    void SetSpeed(float s) { speed = s; }
    void SetFlag(bool b) { flag = b; }
    void SetTitle(std::string s) { title = std::move(s); }
    // Null is a valid argument and clears the target.
    void Aim(GameObject* o) { target = o; }
    void Pair(DriveProbe* p) { peer = p; }
    void Open() { gameObject().engine().device().OpenURL("https://example.org/wrenfield"); }
    void Quit() { gameObject().engine().device().Quit(); }
    void Update() override {
        // The count is raised before it is compared, so it starts at 1 and the default of 0 does
        // not match. With quitOnUpdate at 3 the third update quits.
        if (++updates == quitOnUpdate) Quit();
    }
};
int DriveProbe::total = 0;

// Locked comes before Play so that clicking by operation has to pass over it.
constexpr const char* kFixture = R"({ "scene": "DriveFixture", "objects": [
    { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Locked", "components": [ { "type": "Button", "interactable": false,
            "onClick": [ { "target": "@probe:DriveProbe", "op": "Count" },
                         { "target": "@probe:DriveProbe", "op": "Reset" } ] } ] },
        { "name": "Play", "components": [ { "type": "Button",
            "onClick": [ { "target": "@probe:DriveProbe", "op": "Count" } ] } ],
          "children": [
            { "name": "Icon", "active": false, "components": [ { "type": "Text", "text": "hidden" } ] },
            { "name": "Label", "components": [ { "type": "Text", "text": "Play" } ] } ] },
        { "name": "Hidden", "active": false, "components": [ { "type": "Button",
            "onClick": [ { "target": "@probe:DriveProbe", "op": "Count" } ] } ],
          "children": [ { "name": "Tip" } ] } ] },
    { "name": "OffCanvas", "components": [ { "type": "Canvas", "enabled": false } ], "children": [
        { "name": "Ghost", "components": [ { "type": "Button",
            "onClick": [ { "target": "@probe:DriveProbe", "op": "Count" } ] } ] } ] },
    { "name": "Probe", "id": "probe", "components": [
        { "type": "DriveProbe", "target": "@play", "peer": "@other:DriveProbe", "nums": [1, 2, 3] } ] },
    { "name": "Other", "id": "other", "components": [ { "type": "DriveProbe" } ] },
    { "name": "PlayRef", "id": "play", "active": false }
] })";

class DriveTest : public EngineTest {
protected:
    DriveTest() {
        // The type has to be known before the scene is loaded, because the scene text names its
        // components by type.
        Register<DriveProbe>("DriveProbe");
        DriveProbe::total = 0;
        LoadInline("DriveFixture", kFixture);
    }

    // Sends one line and returns the answer, which must be one JSON object on one line.
    json Send(const std::string& line) {
        const std::string answer = drive.Answer(line);
        // A line break inside an answer would split it in two for a client that reads by lines.
        EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
        // The last argument turns exceptions off: bad text gives a discarded value, which is not
        // an object, so the next check fails with the line and its answer in the message.
        json parsed = json::parse(answer, nullptr, false);
        EXPECT_TRUE(parsed.is_object()) << line << " -> " << answer;
        return parsed;
    }
    json Ok(const std::string& line) {
        json a = Send(line);
        // The default is false, so an answer without 'ok' does not pass as a success.
        EXPECT_EQ(a.value("ok", false), true) << line << " -> " << a.dump();
        return a;
    }
    std::string Refused(const std::string& line) {
        json a = Send(line);
        // Here the default is true for the same reason: a refusal has to say so itself.
        EXPECT_EQ(a.value("ok", true), false) << line << " -> " << a.dump();
        // The callers match a part of this text. It is empty if the answer gives no error.
        return a.value("error", "");
    }
    // Looks the object up on every call and needs the fixture scene to be loaded, since neither
    // pointer is checked.
    DriveProbe& Probe() { return *Obj("Probe")->GetComponent<DriveProbe>(); }

    // Built after the engine in the base class but before the constructor body loads the scene,
    // and destroyed before the engine it refers to.
    Drive drive{engine};
};

TEST_F(DriveTest, StepAndRunAdvanceFramesOfASixtiethOfASecond) {
    json a = Ok(R"({"cmd":"step","frames":3})");
    EXPECT_EQ(a["frame"], 3);
    // The clock moves with the frames and not with real time: 3 frames give 0.05 s.
    EXPECT_NEAR(a["time"].get<double>(), 3 / 60.0, 1e-6);
    EXPECT_EQ(a["scene"], "DriveFixture");
    a = Ok(R"({"cmd":"run","seconds":0.5})");
    // Half a second is 30 frames, added to the 3 already run.
    EXPECT_EQ(a["frame"], 33);
    EXPECT_NEAR(a["time"].get<double>(), 33 / 60.0, 1e-5);
    // Zero frames is a valid request: it moves nothing and reports the current state.
    EXPECT_EQ(Ok(R"({"cmd":"step","frames":0})")["frame"], 33);
    // A number written as 2.0 still counts as whole; 1.5 is refused in the test of malformed
    // lines.
    EXPECT_EQ(Ok(R"({"cmd":"step","frames":2.0})")["frame"], 35);
}

TEST_F(DriveTest, LoadFinishesOnTheNextStep) {
    engine.scenes().AddScene("Second", R"({ "scene": "Second", "objects": [ { "name": "S" } ] })");
    json a = Ok(R"({"cmd":"load","scene":"Second"})");
    // The load is only asked for at this point, so the answer still names the old scene and
    // 'loading' tells that another is on its way.
    EXPECT_EQ(a["scene"], "DriveFixture");
    EXPECT_EQ(a["loading"], true);
    EXPECT_EQ(Ok(R"({"cmd":"step","frames":1})")["scene"], "Second");
    a = Ok(R"({"cmd":"scene"})");
    EXPECT_EQ(a["scene"], "Second");
    EXPECT_EQ(a["loading"], false);
    // An unknown name is refused at once, without waiting for a step.
    EXPECT_THAT(Refused(R"({"cmd":"load","scene":"Nowhere"})"), HasSubstr("'Nowhere'"));
}

TEST_F(DriveTest, ButtonsListsThoseOnActiveObjectsOfEnabledCanvases) {
    const json a = Ok(R"({"cmd":"buttons"})");
    // Hidden is left out because its object is inactive, and Ghost because its canvas is disabled.
    // Locked is listed, marked as not interactable. Play's label comes from its Label child, as
    // the text in the inactive Icon before it is passed over.
    EXPECT_EQ(a["buttons"], json::parse(R"([
        {"path":"UI/Locked","label":"","ops":["DriveProbe.Count","DriveProbe.Reset"],
         "interactable":false},
        {"path":"UI/Play","label":"Play","ops":["DriveProbe.Count"],"interactable":true}
    ])"));
}

TEST_F(DriveTest, ClickPressesLikeThePointerAndRefusesWhatThePointerCannotPress) {
    EXPECT_EQ(Ok(R"({"cmd":"click","path":"UI/Play"})")["path"], "UI/Play");
    // The operation has run by the time the answer arrives; no step is needed in between.
    EXPECT_EQ(Probe().count, 1);
    // By operation: the first button that can be pressed, passing over the locked one.
    EXPECT_EQ(Ok(R"({"cmd":"click","op":"DriveProbe.Count"})")["path"], "UI/Play");
    EXPECT_EQ(Probe().count, 2);

    // Each pair is a request and a part of the reason expected. Reset and Open differ: Reset is
    // bound to a button that is locked, Open to no button at all.
    const std::pair<const char*, const char*> refusals[] = {
        {R"({"cmd":"click","path":"UI/Locked"})", "not interactable"},
        {R"({"cmd":"click","op":"DriveProbe.Reset"})", "not interactable"},
        {R"({"cmd":"click","path":"UI/Hidden"})", "inactive"},
        {R"({"cmd":"click","path":"OffCanvas/Ghost"})", "canvas 'OffCanvas' is disabled"},
        {R"({"cmd":"click","path":"Probe"})", "'Probe' has no Button"},
        {R"({"cmd":"click","path":"UI/Nope"})", "no object 'UI/Nope'"},
        {R"({"cmd":"click","op":"DriveProbe.Open"})", "no button is bound to DriveProbe.Open"},
        {R"({"cmd":"click"})", "either 'path' or 'op'"},
        {R"({"cmd":"click","path":"UI/Play","op":"DriveProbe.Count"})", "either 'path' or 'op'"},
    };
    for (auto [line, why] : refusals) EXPECT_THAT(Refused(line), HasSubstr(why)) << line;
    // Still 2 from the accepted clicks, so no refused click ran an operation.
    EXPECT_EQ(Probe().count, 2);
}

TEST_F(DriveTest, GetReadsFieldsAsJson) {
    DriveProbe::total = 4;
    // A reference reads as the path of its object, also when it points to a component, so peer
    // gives "Other" without a type. An unset one reads as null, and a button's onClick as a list
    // of Type.operation names.
    const std::pair<std::string, json> cases[] = {
        {R"("path":"Probe","component":"DriveProbe","field":"count")", 0},
        {R"("path":"Probe","component":"DriveProbe","field":"speed")", 1.5},
        {R"("path":"Probe","component":"DriveProbe","field":"flag")", false},
        {R"("path":"Probe","component":"DriveProbe","field":"title")", "probe"},
        {R"("path":"Probe","component":"DriveProbe","field":"target")", "PlayRef"},
        {R"("path":"Probe","component":"DriveProbe","field":"none")", nullptr},
        {R"("path":"Probe","component":"DriveProbe","field":"peer")", "Other"},
        {R"("path":"Probe","component":"DriveProbe","field":"nums")", json::array({1, 2, 3})},
        {R"("path":"Probe","component":"DriveProbe","field":"enabled")", true},
        {R"("path":"UI/Play/Label","component":"Text","field":"text")", "Play"},
        {R"("path":"UI/Play","component":"Button","field":"onClick")",
         json::array({"DriveProbe.Count"})},
        {R"("static":"DriveProbe.total")", 4},
    };
    for (const auto& [args, expected] : cases) {
        const json a = Ok(R"({"cmd":"get",)" + args + "}");
        // JSON numbers compare by value, so an expected 4 also equals 4.0.
        EXPECT_EQ(a["value"], expected) << args;
    }
}

TEST_F(DriveTest, ActiveAndFind) {
    // The first flag tells whether the object is active in the scene, the second only its own
    // setting. Tip is switched on itself but lies under the inactive Hidden, hence false and true.
    const std::pair<const char*, std::pair<bool, bool>> cases[] = {
        {"UI/Play", {true, true}},
        {"UI/Hidden", {false, false}},
        {"UI/Hidden/Tip", {false, true}},
    };
    for (auto [path, expected] : cases) {
        const json a = Ok(std::string(R"({"cmd":"active","path":")") + path + "\"}");
        EXPECT_EQ(a["active"], expected.first) << path;
        EXPECT_EQ(a["activeSelf"], expected.second) << path;
    }
    // Paths come in the order of the scene text.
    EXPECT_EQ(Ok(R"({"cmd":"find","type":"DriveProbe"})")["paths"],
              json::array({"Probe", "Other"}));
    // Unlike the buttons command, find also lists inactive objects and those under a disabled
    // canvas.
    EXPECT_EQ(Ok(R"({"cmd":"find","type":"Button"})")["paths"],
              json::array({"UI/Locked", "UI/Play", "UI/Hidden", "OffCanvas/Ghost"}));
    // A known type with no instance gives an empty list; only an unknown type is an error.
    EXPECT_EQ(Ok(R"({"cmd":"find","type":"Slider"})")["paths"], json::array());
}

TEST_F(DriveTest, TransformTellsWhereAnObjectIsInTheWorld) {
    Obj("Probe")->transform().SetPosition(vec3(1, 2, 3));
    // A quarter turn about the y axis takes forward from +z to +x, which is what the two forward
    // checks below expect.
    Obj("Probe")->transform().SetEulerAngles(vec3(0, 90, 0));
    // Only the parent is moved. Its child Play has no position of its own, so it must be reported
    // at x = 10 as well.
    Obj("UI")->transform().SetPosition(vec3(10, 0, 0));
    const json a = Ok(R"({"cmd":"transform","path":"Probe"})");
    EXPECT_EQ(a["position"], json::array({1, 2, 3}));
    EXPECT_NEAR(a["rotation"][1].get<double>(), 90, 1e-3);
    EXPECT_NEAR(a["forward"][0].get<double>(), 1, 1e-5);  // facing east
    EXPECT_NEAR(a["forward"][2].get<double>(), 0, 1e-5);
    // In the world, not relative to the parent.
    EXPECT_NEAR(Ok(R"({"cmd":"transform","path":"UI/Play"})")["position"][0].get<double>(), 10,
                1e-5);
    EXPECT_THAT(Refused(R"({"cmd":"transform","path":"Nope"})"), HasSubstr("no object 'Nope'"));
}

TEST_F(DriveTest, CallConvertsTheArgumentToTheOperationsKind) {
    // The cases run in order on one probe and build on each other: Add makes the count 5, then
    // Count makes it 6. A whole number is accepted for a float, and a component can be named as
    // path:Type or by its object alone.
    const std::pair<std::string, std::pair<std::string, json>> cases[] = {
        {R"("op":"Add","arg":5)", {"count", 5}},
        {R"("op":"Count")", {"count", 6}},
        {R"("op":"SetSpeed","arg":2.25)", {"speed", 2.25}},
        {R"("op":"SetSpeed","arg":3)", {"speed", 3.0}},
        {R"("op":"SetFlag","arg":true)", {"flag", true}},
        {R"("op":"SetTitle","arg":"hello")", {"title", "hello"}},
        {R"("op":"Aim","arg":"UI/Locked")", {"target", "UI/Locked"}},
        {R"("op":"Aim","arg":null)", {"target", nullptr}},
        {R"("op":"Pair","arg":"Probe:DriveProbe")", {"peer", "Probe"}},
        {R"("op":"Pair","arg":"Other")", {"peer", "Other"}},
    };
    for (const auto& [args, readBack] : cases) {
        Ok(R"({"cmd":"call","path":"Probe","component":"DriveProbe",)" + args + "}");
        // Read back by a second request, so both directions of the conversion are checked.
        const json a = Ok(R"({"cmd":"get","path":"Probe","component":"DriveProbe","field":")" +
                          readBack.first + "\"}");
        EXPECT_EQ(a["value"], readBack.second) << args;
    }
}

TEST_F(DriveTest, CallRefusesWhatDoesNotFit) {
    // The argument is checked against the operation's kind and never bent to fit: 1.5 is not cut
    // to an int, and 1 does not pass for true. An argument where none is taken is refused too.
    const std::pair<std::string, const char*> cases[] = {
        {R"("component":"DriveProbe","op":"Add","arg":"five")",
         "needs an int 'arg', got the string"},
        {R"("component":"DriveProbe","op":"Add","arg":1.5)", "needs an int"},
        {R"("component":"DriveProbe","op":"Add")", "needs an int 'arg'"},
        {R"("component":"DriveProbe","op":"SetFlag","arg":1)", "needs a boolean"},
        {R"("component":"DriveProbe","op":"Count","arg":1)", "takes no argument"},
        {R"("component":"DriveProbe","op":"Aim","arg":"Nowhere")", "no object 'Nowhere'"},
        {R"("component":"DriveProbe","op":"Pair","arg":"UI/Play")", "'UI/Play' has no DriveProbe"},
        {R"("component":"DriveProbe","op":"Pair","arg":"UI/Play:Button")",
         "needs a DriveProbe, not a Button"},
        {R"("component":"DriveProbe","op":"Fly")", "DriveProbe has no operation 'Fly'"},
        {R"("component":"Button","op":"Count")", "'Probe' has no Button"},
        {R"("component":"Nope","op":"Count")", "unknown type 'Nope'"},
    };
    for (const auto& [args, why] : cases)
        EXPECT_THAT(Refused(R"({"cmd":"call","path":"Probe",)" + args + "}"), HasSubstr(why))
            << args;
    // Neither the Add nor the Count requests among them got as far as running.
    EXPECT_EQ(Probe().count, 0);
}

TEST_F(DriveTest, InputIsHeldUntilChangedAndEdgesShowOnTheNextFrame) {
    Input& input = engine.input();
    Ok(R"({"cmd":"axis","name":"Vertical","value":1})");
    Ok(R"({"cmd":"key","key":"Escape","state":"down"})");
    Ok(R"({"cmd":"button","name":"Jump","state":"down"})");
    // The key is down as far as the protocol goes, but the game reads input by frames and has had
    // none since.
    EXPECT_FALSE(input.GetKeyDown("Escape"));
    Ok(R"({"cmd":"step","frames":1})");
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_TRUE(input.GetButtonDown("Jump"));
    // On the second frame the key is still held but the edge is gone. Only a new change would
    // bring it back.
    Ok(R"({"cmd":"step","frames":1})");
    EXPECT_TRUE(input.GetKey("Escape"));
    EXPECT_FALSE(input.GetKeyDown("Escape"));
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
    Ok(R"({"cmd":"key","key":"Escape","state":"up"})");
    Ok(R"({"cmd":"button","name":"Jump","state":"up"})");
    // A release needs a frame as well before GetKeyUp and GetButtonUp can report it.
    Ok(R"({"cmd":"step","frames":1})");
    EXPECT_TRUE(input.GetKeyUp("Escape"));
    EXPECT_TRUE(input.GetButtonUp("Jump"));
    EXPECT_FALSE(input.GetKey("Escape"));
}

TEST_F(DriveTest, PrefsLogAndOpenedReport) {
    engine.settings().SetInt("Coins", 7);
    engine.settings().SetInt("Level", 2);
    // Holds exactly the two values set above, so the fixture starts with empty settings.
    EXPECT_EQ(Ok(R"({"cmd":"prefs"})")["prefs"], json::parse(R"({"Coins":7,"Level":2})"));

    Log::Info("first");
    Log::Warning("second");
    EXPECT_EQ(Ok(R"({"cmd":"log"})")["lines"], json::parse(R"([
        {"level":"info","text":"first"}, {"level":"warning","text":"second"}])"));
    Log::Error("third");
    // Reading the log takes its lines away: the first two are not repeated here.
    EXPECT_EQ(Ok(R"({"cmd":"log"})")["lines"],
              json::parse(R"([{"level":"error","text":"third"}])"));

    Ok(R"({"cmd":"call","path":"Probe","component":"DriveProbe","op":"Open"})");
    ShareIntent share;
    share.extras[ShareIntent::kExtraText] = "Play Wrenfield!";
    share.chooserTitle = "Share via";
    engine.device().Share(share);
    // Links and shares come in one list in the order they were made, told apart by 'kind'.
    const json opened = Ok(R"({"cmd":"opened"})")["opened"];
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], json::parse(R"({"kind":"url","text":"https://example.org/wrenfield"})"));
    EXPECT_EQ(opened[1]["kind"], "intent");
    EXPECT_EQ(opened[1]["text"], "Play Wrenfield!");
    EXPECT_EQ(opened[1]["chooserTitle"], "Share via");
    EXPECT_EQ(opened[1]["action"], ShareIntent::kActionSend);
    // The list empties on reading, like the log.
    EXPECT_EQ(Ok(R"({"cmd":"opened"})")["opened"], json::array());
}

TEST_F(DriveTest, ClockOnlineAndTimeScale) {
    EXPECT_EQ(Ok(R"({"cmd":"clock","local":"2027-01-01T23:59:30"})")["local"],
              "2027-01-01T23:59:30");
    // The set clock runs on with simulated time: 60 s after 23:59:30 is 00:00:30 on the next day.
    Ok(R"({"cmd":"run","seconds":60})");
    EXPECT_EQ(engine.device().localTimeIso(), "2027-01-02T00:00:30");
    EXPECT_THAT(Refused(R"({"cmd":"clock","local":"tomorrow"})"), HasSubstr("'tomorrow'"));

    EXPECT_EQ(Ok(R"({"cmd":"online","value":false})")["online"], false);
    EXPECT_FALSE(engine.device().internetReachable());
    Ok(R"({"cmd":"online","value":true})");
    // Without a value that can be put back a later test step would stay offline, so both
    // directions are checked on the device itself.
    EXPECT_TRUE(engine.device().internetReachable());

    EXPECT_EQ(Ok(R"({"cmd":"timescale"})")["timescale"], 1.0);
    // Set from the game's side, because the command is used here only to read the scale.
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(Ok(R"({"cmd":"timescale"})")["timescale"], 0.5);
}

TEST_F(DriveTest, MalformedLinesAreRefusedAndTheSessionGoesOn) {
    // Each line is wrong in one way: its JSON, its command, or a missing, unknown or ill-typed
    // argument. The expected text names the culprit, so a client can tell which part to mend.
    const std::pair<const char*, const char*> cases[] = {
        {"hello", "not JSON"},
        {R"({"cmd":"scene")", "not JSON"},
        {"[1, 2]", "must be a JSON object"},
        {"{}", "missing 'cmd'"},
        {R"({"cmd":5})", "'cmd' must be a string"},
        {R"({"cmd":"fly"})", "unknown cmd 'fly'"},
        {R"({"cmd":"step"})", "step: missing 'frames'"},
        {R"({"cmd":"step","frames":"a"})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frames":-1})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frames":1.5})", "'frames' must be a whole number"},
        {R"({"cmd":"step","frame":1})", "unknown argument 'frame'"},
        {R"({"cmd":"run","seconds":-2})", "'seconds'"},
        {R"({"cmd":"scene","extra":1})", "takes no 'extra'"},
        {R"({"cmd":"get","path":"Probe","component":"DriveProbe","field":"nope"})",
         "DriveProbe has no field 'nope'"},
        {R"({"cmd":"get","path":"Probe","component":"DriveProbe"})", "missing 'field'"},
        {R"({"cmd":"get","static":"DriveProbe"})", "not Type.field"},
        {R"({"cmd":"get","static":"DriveProbe.nope"})", "DriveProbe has no static 'nope'"},
        {R"({"cmd":"get","static":"Nope.total"})", "unknown type 'Nope'"},
        {R"({"cmd":"find","type":"Nope"})", "unknown type 'Nope'"},
        {R"({"cmd":"find","type":7})", "'type' must be a string"},
        {R"({"cmd":"active","path":"Nope"})", "no object 'Nope'"},
        {R"({"cmd":"axis","name":"Vertical","value":"up"})", "'value' must be a number"},
        {R"({"cmd":"key","key":"Space","state":"pressed"})", "'state' must be \"down\" or \"up\""},
        {R"({"cmd":"button","state":"down"})", "missing 'name'"},
        {R"({"cmd":"online","value":"yes"})", "'value' must be true or false"},
    };
    for (auto [line, why] : cases) EXPECT_THAT(Refused(line), HasSubstr(why)) << line;
    // A blank line is no error and gets no answer, not even an empty object.
    EXPECT_EQ(drive.Answer("   "), "");
    EXPECT_FALSE(drive.finished());
    // After all these refusals the same drive still answers and the scene is unchanged.
    EXPECT_EQ(Ok(R"({"cmd":"scene"})")["scene"], "DriveFixture");
}

TEST_F(DriveTest, QuitAnswersThenEndsTheSession) {
    // The empty second line is passed over, and the command after quit is left unanswered, so four
    // lines in give two lines out.
    std::istringstream in("{\"cmd\":\"scene\"}\n\n{\"cmd\":\"quit\"}\n{\"cmd\":\"scene\"}\n");
    std::ostringstream out;
    drive.Run(in, out);
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"scene\":\"DriveFixture\",\"loading\":false}\n{\"ok\":true}\n");
    EXPECT_TRUE(drive.finished());
}

TEST_F(DriveTest, TheGameQuittingEndsTheSessionAndNoFrameRunsAfter) {
    Probe().quitOnUpdate = 3;
    const json a = Ok(R"({"cmd":"step","frames":10})");
    // Ten frames were asked for, but the run stops with the frame in which the game quit and
    // reports that number.
    EXPECT_EQ(a["frame"], 3);
    EXPECT_EQ(a["quit"], true);
    EXPECT_TRUE(drive.finished());

    std::istringstream in("{\"cmd\":\"step\",\"frames\":5}\n");
    std::ostringstream out;
    // A finished session does not take up a new stream: the step is not answered, and the frame
    // count below stays at 3.
    drive.Run(in, out);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(engine.time().frameCount, 3u);
}

TEST_F(DriveTest, AQuitFromAnOperationIsReportedWithItsAnswer) {
    const json a = Ok(R"({"cmd":"call","path":"Probe","component":"DriveProbe","op":"Quit"})");
    // No frame is run here. The quit is noticed right after the operation and added to its own
    // answer.
    EXPECT_EQ(a["quit"], true);
    EXPECT_TRUE(drive.finished());
}

// ---- the real program, through pipes -------------------------------------------------------

struct ProcessResult {
    // Stays -1 if the pipes could not be made or a signal ended the child. A program that could
    // not be started gives 127 instead.
    int status = -1;
    std::string out;
};

// Runs `argv` with `input` on its stdin; stderr is left to the test's.
ProcessResult RunProcess(const std::vector<std::string>& args, const std::string& input) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's ends of the pipes become its stdin and stdout, which stay in place across
        // execv.
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        // The originals must go once they are copied. If the child kept the write end of its own
        // stdin, it would never see the end of its input.
        close(toChild[0]), close(toChild[1]), close(fromChild[0]), close(fromChild[1]);
        std::vector<char*> argv;
        // execv takes pointers to non-const characters but does not change the strings; they
        // belong to args.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // There is no search through PATH, so the first argument has to be the path of the
        // program. The call returns only if it fails.
        execv(argv[0], argv.data());
        // Leaves without running the exit handlers or flushing the stream buffers copied from the
        // test process.
        _exit(127);
    }
    close(toChild[0]);
    // The parent's copy of the write end has to be closed, or the read loop below would wait for
    // ever after the child has ended.
    close(fromChild[1]);
    // A child that ends early must not take the test down with SIGPIPE.
    void (*previous)(int) = signal(SIGPIPE, SIG_IGN);
    // The commands fit in the pipe's buffer, so writing them all first cannot block.
    size_t written = 0;
    while (written < input.size()) {
        // A write can take less than it was given, so the loop goes on from what has been written
        // so far.
        const ssize_t n = write(toChild[1], input.data() + written, input.size() - written);
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) written += static_cast<size_t>(n);
    }
    // Gives the child the end of its input, so it can stop even if no quit was sent.
    close(toChild[1]);
    signal(SIGPIPE, previous);
    ProcessResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fromChild[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero means that every write end is closed, which is normally when the child has ended.
        if (n <= 0) break;
        result.out.append(buffer, static_cast<size_t>(n));
    }
    close(fromChild[0]);
    int status = 0;
    // Comes after the output is read to its end. Waiting first could hang, with the child blocked
    // on a full pipe. It also keeps the ended child from staying behind as a zombie.
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(DriveBinary, EveryStdoutLineIsOneJsonAnswer) {
    TempDir data, content;
    content.Write("scenes/DriveFixture.json", R"({ "scene": "DriveFixture", "objects": [
        { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Go", "components": [ { "type": "Button" } ],
              "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Go" } ] } ] } ] }
    ] })");
    // The answers are later checked by position, so a command added in the middle moves the
    // indices below.
    const std::vector<std::string> commands = {
        R"({"cmd":"scene"})",
        R"({"cmd":"buttons"})",
        R"({"cmd":"click","path":"UI/Go"})",
        "not json at all",
        R"({"cmd":"step","frames":10})",
        R"({"cmd":"get","path":"UI/Go/Label","component":"Text","field":"text"})",
        R"({"cmd":"log"})",
        R"({"cmd":"quit"})",
        R"({"cmd":"scene"})",  // after quit: never answered
    };
    std::string input;
    for (const std::string& c : commands) input += c + "\n";
    const ProcessResult r = RunProcess({WF_GAME_BINARY, "--drive", "--data-dir", data.path(),
                                        "--content", content.path(), "--scene", "DriveFixture"},
                                       input);
    EXPECT_EQ(r.status, 0);

    std::vector<json> answers;
    std::istringstream lines(r.out);
    // The whole of stdout goes through the parser, so a log line printed there by mistake would
    // fail the test.
    for (std::string line; std::getline(lines, line);) {
        const json a = json::parse(line, nullptr, false);
        EXPECT_TRUE(a.is_object()) << "not one JSON object: " << line;
        answers.push_back(a);
    }
    // Nine commands give eight answers, as the one after quit gets none. An assertion, because the
    // checks below index into the list.
    ASSERT_EQ(answers.size(), commands.size() - 1) << r.out;
    EXPECT_EQ(answers[0]["scene"], "DriveFixture");
    EXPECT_EQ(answers[1]["buttons"][0]["label"], "Go");
    EXPECT_EQ(answers[2]["ok"], true);
    // The line that was not JSON has an answer of its own and does not end the session.
    EXPECT_EQ(answers[3]["ok"], false);
    // The commands before this one ran no frames, so the count is just the 10 asked for.
    EXPECT_EQ(answers[4]["frame"], 10);
    EXPECT_EQ(answers[5]["value"], "Go");
    EXPECT_EQ(answers[7], json::parse(R"({"ok":true})"));
    EXPECT_TRUE(std::filesystem::exists(data / "settings.db"));
}

}  // namespace
}  // namespace wf::test
