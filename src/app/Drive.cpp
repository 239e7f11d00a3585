/*
 * Answers JSON commands, one per line, with one JSON object each, to step, inspect and operate a
 * running engine. Run hands each line to Session::Answer, which parses it; Dispatch finds the
 * command in a table, checks its argument names and calls the handler. Handlers read their values
 * through Args, and a refusal travels as an exception back to Answer, which turns it into an error
 * answer. Between commands the session keeps the captured log and the finished flag; everything
 * else lives in the engine. Frames are run here only by StepFrames, so input set by one command
 * waits for a later step or run.
 */
#include "app/Drive.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneLibrary.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "engine/TypeRegistry.h"
#include "platform/adnet/AdSimulation.h"

namespace wf {
namespace {

// Log lines the session holds for its "log" answers; older ones go.
constexpr size_t kLogKept = 4096;

// A refused command: its text becomes {"ok":false,"error":...} and the session goes on.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Since this never returns, code after a failed check can rely on the checked condition, and
// value-returning functions such as Args::Count may end in a refusal without a return.
[[noreturn]] void Refuse(std::string what) {
    throw Refusal(what);
}

// An indent of -1 keeps the answer on one line, which the line-based protocol needs. Invalid UTF-8
// is replaced instead of throwing; Answer calls this outside its try block, so an exception here
// would end the session.
std::string Show(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The arguments of one command, read with messages that name the command and the argument.
class Args {
public:
    // Both arguments are kept as references, so an Args may only live as long as the command name
    // and request it was made from. Dispatch makes one for the length of a single handler call.
    Args(const std::string& cmd, const Json& json) : cmd_(cmd), json_(json) {}

    // A key with the value null counts as present; ReadArg relies on this to accept null as an
    // empty reference.
    bool Has(const char* key) const { return json_.contains(key); }

    const Json& Get(const char* key) const {
        auto it = json_.find(key);
        if (it == json_.end()) Refuse(fmt::format("{}: missing '{}'", cmd_, key));
        return *it;
    }
    // The value is fetched again through Get for the message, so a key that is absent is refused
    // as missing and not as having the wrong type.
    [[noreturn]] void Wrong(const char* key, const char* expected) const {
        Refuse(fmt::format("{}: '{}' must be {}, got {}", cmd_, key, expected,
                           DescribeJson(Get(key))));
    }
    std::string String(const char* key) const {
        const Json& v = Get(key);
        if (!v.is_string()) Wrong(key, "a string");
        return v.get<std::string>();
    }
    bool Bool(const char* key) const {
        const Json& v = Get(key);
        if (!v.is_boolean()) Wrong(key, "true or false");
        return v.get<bool>();
    }
    double Number(const char* key) const {
        const Json& v = Get(key);
        if (!v.is_number()) Wrong(key, "a number");
        return v.get<double>();
    }
    // A whole number, also when written as 3.0.
    long long Count(const char* key) const {
        // 3 is taken by the integer test and 3.0 by the float test, while -1 and 2.5 fall through
        // to the refusal. The 1e15 bound keeps the cast within long long and in the range where a
        // double still holds whole numbers exactly.
        const Json& v = Get(key);
        if (v.is_number_integer() && v.get<long long>() >= 0) return v.get<long long>();
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (d >= 0 && d < 1e15 && std::floor(d) == d) return static_cast<long long>(d);
        }
        Wrong(key, "a whole number >= 0");
    }
    bool Pressed(const char* key) const {
        const std::string state = String(key);
        if (state != "down" && state != "up") Wrong(key, "\"down\" or \"up\"");
        return state == "down";
    }

    const std::string& cmd() const { return cmd_; }
    const Json& json() const { return json_; }

private:
    const std::string& cmd_;
    const Json& json_;
};

Json Ok() {
    Json answer = Json::object();
    answer["ok"] = true;
    return answer;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// A button's label: the first Text on it or below it, depth-first, among active objects.
std::string LabelOf(const Button& button) {
    const Text* text = button.gameObject().GetComponentInChildren<Text>();
    return text ? text->text : std::string();
}

// The whole "Type.Operation" text must match exactly; a button with several bound operations
// matches on any one of them.
bool BoundTo(const Button& button, const std::string& op) {
    for (const std::string& bound : button.onClick.BoundOperations())
        if (bound == op) return true;
    return false;
}

// The action, type, extras and chooserTitle keys exist only when kind is "intent", so a reader
// must look at kind first.
Json OpenedToJson(const OpenedItem& item) {
    Json j = Json::object();
    j["kind"] = item.kind;
    j["text"] = item.text;
    if (item.kind == "intent") {
        j["action"] = item.intent.action;
        j["type"] = item.intent.type;
        j["extras"] = item.intent.extras;
        j["chooserTitle"] = item.intent.chooserTitle;
    }
    return j;
}

}  // namespace

// The state and handlers behind one Drive. Handlers return the success answer or leave by Refuse;
// they never write output themselves.
class Drive::Session {
public:
    explicit Session(Engine& engine) : engine_(engine) {
        // Whatever was held before the session is let go: commands start from a clean input.
        engine_.input().ReleaseAll();
    }

    std::string Answer(std::string_view line);
    bool finished = false;

private:
    using Handler = Json (Session::*)(const Args&);
    // The key list serves only to reject unknown argument names. Whether an argument is required
    // is decided by the handler when it reads it.
    struct Command {
        const char* name;
        std::vector<const char*> keys;  // the arguments it takes besides "cmd"
        Handler run;
    };
    // Every command of the protocol, in the order README.md lists them.
    static const std::vector<Command>& Commands() {
        // A new argument must be listed here as well as read in its handler, or Dispatch refuses
        // the command before the handler runs. The table is built once and kept, so pointers into
        // it stay valid.
        static const std::vector<Command> commands = {
            {"step", {"frames"}, &Session::Step},
            {"run", {"seconds"}, &Session::RunSeconds},
            {"scene", {}, &Session::Scene},
            {"load", {"scene"}, &Session::Load},
            {"buttons", {}, &Session::Buttons},
            {"click", {"path", "op"}, &Session::Click},
            {"get", {"path", "component", "field", "static"}, &Session::Get},
            {"active", {"path"}, &Session::Active},
            {"transform", {"path"}, &Session::TransformOf},
            {"find", {"type"}, &Session::Find},
            {"call", {"path", "component", "op", "arg"}, &Session::Call},
            {"axis", {"name", "value"}, &Session::Axis},
            {"button", {"name", "state"}, &Session::InputButton},
            {"key", {"key", "state"}, &Session::Key},
            {"prefs", {}, &Session::Prefs},
            {"log", {}, &Session::LogLines},
            {"opened", {}, &Session::Opened},
            {"clock", {"local"}, &Session::Clock},
            {"online", {"value"}, &Session::Online},
            {"ads", {"fill", "rewarded"}, &Session::Ads},
            {"timescale", {}, &Session::TimeScale},
            {"quit", {}, &Session::Quit},
        };
        return commands;
    }

    Json Dispatch(const Json& request);

    // Shared by "step" and "run" and read after their frames, so the scene named is the one active
    // at the end, and the frame count shows when a quit cut the run short.
    Json StepAnswer() {
        Json a = Ok();
        a["frame"] = engine_.time().frameCount;
        a["time"] = engine_.time().time;
        a["scene"] = engine_.activeSceneName();
        return a;
    }
    // Stops early when the game quits: no frame runs after the quit.
    void StepFrames(long long frames) {
        for (long long i = 0; i < frames && !engine_.device().quitRequested(); ++i)
            engine_.Frame(kFrameSeconds);
    }

    GameObject& ObjectAt(const Args& args) {
        const std::string path = args.String("path");
        GameObject* o = engine_.FindByPath(path);
        if (!o) Refuse(fmt::format("{}: no object '{}'", args.cmd(), path));
        return *o;
    }
    const TypeInfo& TypeNamed(const Args& args, const char* key) {
        const std::string name = args.String(key);
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type) Refuse(fmt::format("{}: unknown type '{}'", args.cmd(), name));
        return *type;
    }
    // The object is looked up first, then the type, then the component, so the refusal names the
    // first of the three that failed.
    Component& ComponentAt(const Args& args) {
        GameObject& o = ObjectAt(args);
        const TypeInfo& type = TypeNamed(args, "component");
        Component* c = o.GetComponent(type);
        if (!c) Refuse(fmt::format("{}: '{}' has no {}", args.cmd(), o.Path(), type.name));
        return *c;
    }
    OpArg ReadArg(const Args& args, const Component& target, const OpInfo& op);

    Json Step(const Args& args) {
        StepFrames(args.Count("frames"));
        return StepAnswer();
    }
    Json RunSeconds(const Args& args) {
        const double seconds = args.Number("seconds");
        if (seconds < 0 || seconds > 1e7) args.Wrong("seconds", "between 0 and 1e7");
        // Time is turned into whole frames by rounding to the nearest: a span worth 2.4 frames
        // runs 2, one worth 2.6 runs 3, and less than half a frame runs none. The upper limit
        // above keeps the frame count bounded.
        StepFrames(std::llround(seconds / kFrameSeconds));
        return StepAnswer();
    }
    Json Scene(const Args&) {
        Json a = Ok();
        a["scene"] = engine_.activeSceneName();
        a["loading"] = engine_.loadPending();
        return a;
    }
    Json Load(const Args& args) {
        const std::string name = args.String("scene");
        if (!engine_.scenes().Exists(name)) Refuse(fmt::format("load: no scene '{}'", name));
        engine_.LoadScene(name);
        // Answers as "scene" does, so "loading" tells the driver whether the load is still pending
        // when the command returns.
        return Scene(args);
    }
    Json Buttons(const Args&) {
        Json list = Json::array();
        for (Button* b : EventSystem::ClickableButtons(engine_)) {
            Json j = Json::object();
            j["path"] = b->gameObject().Path();
            j["label"] = LabelOf(*b);
            j["ops"] = b->onClick.BoundOperations();
            // Buttons that would refuse a click are listed too, and this flag tells them apart. It
            // uses the same test by which "click" chooses among buttons bound to one operation.
            j["interactable"] = EventSystem::CanClick(*b);
            list.push_back(std::move(j));
        }
        Json a = Ok();
        a["buttons"] = std::move(list);
        return a;
    }
    Json Click(const Args& args);
    Json Get(const Args& args);
    Json Active(const Args& args) {
        GameObject& o = ObjectAt(args);
        Json a = Ok();
        a["active"] = o.activeInHierarchy();
        a["activeSelf"] = o.activeSelf();
        return a;
    }
    // Where an object is in the world, so that a driver can steer by what it sees.
    Json TransformOf(const Args& args) {
        const Transform& t = ObjectAt(args).transform();
        const vec3 p = t.position();
        const vec3 e = QuatToEuler(t.rotation());
        const vec3 f = t.forward();
        Json a = Ok();
        a["position"] = {p.x, p.y, p.z};
        a["rotation"] = {e.x, e.y, e.z};
        a["forward"] = {f.x, f.y, f.z};
        return a;
    }
    Json Find(const Args& args) {
        const TypeInfo& type = TypeNamed(args, "type");
        Json paths = Json::array();
        const GameObject* last = nullptr;
        // Inactive objects too: a hidden panel is still there to be found (see "active").
        for (Component* c : engine_.FindObjectsOfType(type, true)) {
            // An object holding two components of the type would give its path twice; comparing
            // with the previous object drops repeats that come one after the other.
            if (&c->gameObject() == last) continue;
            last = &c->gameObject();
            paths.push_back(last->Path());
        }
        Json a = Ok();
        a["paths"] = std::move(paths);
        return a;
    }
    // The operation is looked up on the component's own type, as target.type() gives it, and the
    // argument is converted before anything is called, so a refusal up to that point has run no
    // game code.
    Json Call(const Args& args) {
        Component& target = ComponentAt(args);
        const std::string name = args.String("op");
        const OpInfo* op = target.type().FindOp(name);
        if (!op) Refuse(fmt::format("call: {} has no operation '{}'", target.typeName(), name));
        const OpArg arg = ReadArg(args, target, *op);
        if (!CallOperation(target, *op, arg))
            Refuse(fmt::format("call: {}.{} refused its argument", target.typeName(), name));
        return Ok();
    }
    Json Axis(const Args& args) {
        const std::string name = args.String("name");
        const double value = args.Number("value");
        engine_.input().SetAxis(name, static_cast<float>(value));
        return Ok();
    }
    Json InputButton(const Args& args) {
        const std::string name = args.String("name");
        engine_.input().SetButton(name, args.Pressed("state"));
        return Ok();
    }
    Json Key(const Args& args) {
        const std::string key = args.String("key");
        engine_.input().SetKey(key, args.Pressed("state"));
        return Ok();
    }
    Json Prefs(const Args&) {
        Json prefs = Json::object();
        for (const auto& [key, value] : engine_.settings().All()) prefs[key] = value;
        Json a = Ok();
        a["prefs"] = std::move(prefs);
        return a;
    }
    Json LogLines(const Args&) {
        Json lines = Json::array();
        for (const LogLine& line : log_.TakeNew())
            lines.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
        Json a = Ok();
        a["lines"] = std::move(lines);
        return a;
    }
    Json Opened(const Args&) {
        Json items = Json::array();
        for (const OpenedItem& item : engine_.device().TakeOpened())
            items.push_back(OpenedToJson(item));
        Json a = Ok();
        a["opened"] = std::move(items);
        return a;
    }
    Json Clock(const Args& args) {
        const std::string local = args.String("local");
        if (!engine_.device().SetLocalTime(local))
            Refuse(fmt::format("clock: '{}' is not a local date and time like 2027-01-01T09:00:00",
                               local));
        // The time is read back from the device rather than echoed, so the answer shows what was
        // actually set.
        Json a = Ok();
        a["local"] = engine_.device().localTimeIso();
        return a;
    }
    Json Online(const Args& args) {
        const bool online = args.Bool("value");
        engine_.device().SetInternetReachable(online);
        Json a = Ok();
        a["online"] = online;
        return a;
    }
    // Both arguments are read before either is applied: a refused command changes nothing.
    Json Ads(const Args& args) {
        // A reference to the simulation's live settings, which is why the new values are gathered
        // in locals first. With neither argument given, the command just reports the current
        // state.
        adnet::SimSettings& sim = adnet::AdSimulation::Of(engine_).settings();
        bool fill = sim.fill;
        adnet::PlayerBehaviour player = sim.player;
        if (args.Has("fill")) fill = args.Bool("fill");
        if (args.Has("rewarded") && !adnet::ParsePlayerBehaviour(args.String("rewarded"), &player))
            args.Wrong("rewarded", "\"watch\" or \"close-early\"");
        sim.fill = fill;
        sim.player = player;
        Json a = Ok();
        a["fill"] = sim.fill;
        a["rewarded"] = adnet::PlayerBehaviourName(sim.player);
        a["shown"] = adnet::AdSimulation::Of(engine_).Shown();  // the adverts shown, latest last
        return a;
    }
    Json TimeScale(const Args&) {
        Json a = Ok();
        a["timescale"] = engine_.time().timeScale;
        return a;
    }
    Json Quit(const Args&) {
        // Set before Answer looks for a quit by the game, so the answer to this command carries no
        // "quit" key; that key marks the game's own quit.
        finished = true;
        return Ok();
    }

    Engine& engine_;
    LogCapture log_{kLogKept};  // a session may run for hours without asking for the log
};

// Checks the request from the outside in: it must be an object, "cmd" must be a known string, and
// every other key must belong to that command. Only then does the handler run, so a misspelt name
// changes nothing in the game.
Json Drive::Session::Dispatch(const Json& request) {
    if (!request.is_object())
        Refuse("a command must be a JSON object, got " + DescribeJson(request));
    auto cmdIt = request.find("cmd");
    if (cmdIt == request.end()) Refuse("missing 'cmd'");
    if (!cmdIt->is_string()) Refuse("'cmd' must be a string, got " + DescribeJson(*cmdIt));
    const std::string cmd = cmdIt->get<std::string>();

    const Command* command = nullptr;
    std::vector<std::string> names;
    // The loop goes on after a match because it also collects the names for the "known" list of
    // the refusal below.
    for (const Command& c : Commands()) {
        if (cmd == c.name) command = &c;
        names.emplace_back(c.name);
    }
    if (!command) Refuse(fmt::format("unknown cmd '{}' (known: {})", cmd, Join(names)));
    // A misspelt argument would otherwise be silently ignored.
    for (auto it = request.begin(); it != request.end(); ++it) {
        if (it.key() == "cmd") continue;
        bool known = false;
        for (const char* k : command->keys) known = known || it.key() == k;
        if (!known) {
            std::vector<std::string> keys(command->keys.begin(), command->keys.end());
            // A command with an empty key list gets a shorter message, as there are no names to
            // suggest.
            Refuse(keys.empty() ? fmt::format("{}: takes no '{}'", cmd, it.key())
                                : fmt::format("{}: unknown argument '{}' (takes {})", cmd, it.key(),
                                              Join(keys)));
        }
    }
    return (this->*command->run)(Args(cmd, request));
}

Json Drive::Session::Click(const Args& args) {
    // The two are equal when both are given or both are missing, so one test refuses either case.
    if (args.Has("path") == args.Has("op")) Refuse("click: give either 'path' or 'op'");
    Button* chosen = nullptr;
    std::string why;
    if (args.Has("path")) {
        GameObject& o = ObjectAt(args);
        chosen = o.GetComponent<Button>();
        if (!chosen) Refuse(fmt::format("click: '{}' has no Button", o.Path()));
    } else {
        const std::string op = args.String("op");
        Button* refused = nullptr;
        for (Button* b : EventSystem::ClickableButtons(engine_)) {
            if (!BoundTo(*b, op)) continue;
            // A button that can be clicked now wins over earlier ones that cannot. With two
            // buttons bound to the operation, the first disabled and the second enabled, the
            // second is clicked; if both are disabled, the first is kept so that its reason can be
            // reported.
            if (EventSystem::CanClick(*b)) {
                chosen = b;
                break;
            }
            if (!refused) refused = b;
        }
        if (!chosen && !refused) Refuse(fmt::format("click: no button is bound to {}", op));
        if (!chosen) chosen = refused;  // refused below, with its reason
    }
    // The click itself decides and fills in the reason. This is also the only such check for a
    // button given by path, which was chosen without asking CanClick.
    if (!EventSystem::ClickButton(*chosen, &why)) Refuse("click: " + why);
    Json a = Ok();
    a["path"] = chosen->gameObject().Path();
    return a;
}

// Both forms end in a field description and an address, which the shared last step turns into
// JSON. "static" excludes the other three arguments, as it names type and field in one string.
Json Drive::Session::Get(const Args& args) {
    const FieldInfo* field = nullptr;
    void* address = nullptr;
    if (args.Has("static")) {
        if (args.Has("path") || args.Has("component") || args.Has("field"))
            Refuse("get: give either 'static' or 'path', 'component' and 'field'");
        const std::string name = args.String("static");
        // Splits at the last dot, so the type name may itself hold dots: "A.B.c" gives type "A.B"
        // and field "c". A dot at either end would leave one half empty and is refused.
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
            Refuse(fmt::format("get: static '{}' is not Type.field", name));
        const std::string typeName = name.substr(0, dot);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) Refuse(fmt::format("get: unknown type '{}'", typeName));
        field = type->FindStatic(name.substr(dot + 1));
        if (!field)
            Refuse(fmt::format("get: {} has no static '{}'", typeName, name.substr(dot + 1)));
        // A static field belongs to no instance, so its address is asked for with a null object.
        address = field->address(nullptr);
    } else {
        Component& c = ComponentAt(args);
        const std::string name = args.String("field");
        field = c.type().FindField(name);
        if (!field) Refuse(fmt::format("get: {} has no field '{}'", c.typeName(), name));
        address = field->address(&c);
    }
    Json a = Ok();
    a["value"] = Json(FieldToJson(*field, address));
    return a;
}

// Converts the JSON "arg" into the kind the operation declares, filling just the matching member
// of the result. For None, giving an argument is an error; for the other kinds leaving it out is
// one, though null passes for object and component references.
OpArg Drive::Session::ReadArg(const Args& args, const Component& target, const OpInfo& op) {
    OpArg arg;
    arg.kind = op.arg;
    const std::string who = target.typeName() + "." + op.name;
    if (op.arg == ArgKind::None) {
        if (args.Has("arg")) Refuse(fmt::format("call: {} takes no argument", who));
        return arg;
    }
    // Indexed by the numeric value of ArgKind, so the entries must stay in the order of that enum
    // and a new kind needs an entry here.
    static const char* const kExpected[] = {"nothing",         "an int",   "a number",
                                            "a boolean",       "a string", "an object path",
                                            "a component path"};
    const char* expected = kExpected[static_cast<int>(op.arg)];
    if (!args.Has("arg")) Refuse(fmt::format("call: {} needs {} 'arg'", who, expected));
    const Json& v = args.Get("arg");
    // Always throws through Refuse, so the conversions after a failed check below are not reached.
    auto wrong = [&] {
        Refuse(fmt::format("call: {} needs {} 'arg', got {}", who, expected, DescribeJson(v)));
    };
    switch (op.arg) {
        case ArgKind::None:
            break;
        case ArgKind::Int:
            // Stricter than Args::Count: 3.0 is refused here because it is not a JSON integer, but
            // negative values are allowed. 2147483648 is one above the int maximum and is refused
            // instead of being narrowed.
            if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
                v.get<long long>() > std::numeric_limits<int>::max())
                wrong();
            arg.i = v.get<int>();
            break;
        case ArgKind::Float:
            if (!v.is_number()) wrong();
            arg.f = v.get<float>();
            break;
        case ArgKind::Bool:
            if (!v.is_boolean()) wrong();
            arg.b = v.get<bool>();
            break;
        case ArgKind::String:
            if (!v.is_string()) wrong();
            arg.s = v.get<std::string>();
            break;
        case ArgKind::Object: {
            if (v.is_null()) break;  // an empty reference, as a scene may pass one
            if (!v.is_string()) wrong();
            GameObject* o = engine_.FindByPath(v.get<std::string>());
            if (!o) Refuse(fmt::format("call: no object '{}'", v.get<std::string>()));
            arg.object = o;
            break;
        }
        case ArgKind::Component: {
            // Null leaves the component reference as OpArg set it up, like the object case above.
            if (v.is_null()) break;
            if (!v.is_string()) wrong();
            // "Path/To/Object:Type", or just the path for the operation's own argument type.
            std::string path = v.get<std::string>();
            // The type the operation declares, if it declares one. Without it the path must name a
            // type after a colon, since there is otherwise nothing to look up and the call is
            // refused below.
            const TypeInfo* wanted = op.argType ? *op.argType : nullptr;
            // "Root/Panel:Text" becomes the path "Root/Panel" and the type "Text". The named type
            // must be the declared one or derive from it, and it then replaces it, so the lookup
            // is for the more specific type.
            if (const size_t colon = path.rfind(':'); colon != std::string::npos) {
                const std::string typeName = path.substr(colon + 1);
                const TypeInfo* named = TypeRegistry::Find(typeName);
                if (!named) Refuse(fmt::format("call: unknown type '{}'", typeName));
                if (wanted && !named->IsA(*wanted))
                    Refuse(
                        fmt::format("call: {} needs a {}, not a {}", who, wanted->name, typeName));
                wanted = named;
                path.resize(colon);
            }
            GameObject* o = engine_.FindByPath(path);
            if (!o) Refuse(fmt::format("call: no object '{}'", path));
            Component* c = wanted ? o->GetComponent(*wanted) : nullptr;
            if (!c)
                Refuse(fmt::format("call: '{}' has no {}", path,
                                   wanted ? wanted->name : std::string("component")));
            arg.component = c;
            break;
        }
    }
    return arg;
}

// Turns one input line into one answer line, whatever goes wrong in between. A blank line gives an
// empty string, which Run takes as nothing to send.
std::string Drive::Session::Answer(std::string_view line) {
    if (line.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    Json answer;
    try {
        Json request;
        try {
            request = Json::parse(line);
        } catch (const Json::parse_error& e) {
            // Raised as a refusal so that bad syntax takes the same way out as a bad command; the
            // handler below builds the answer.
            Refuse(fmt::format("not JSON: syntax error at column {}", e.byte));
        }
        answer = Dispatch(request);
    } catch (const Refusal& r) {
        // Starts from a new object, so an error answer holds nothing from a handler that was left
        // halfway.
        answer = Json::object();
        answer["ok"] = false;
        answer["error"] = r.what();
    } catch (const std::exception& e) {
        // Not a bad command but a fault inside: say so and keep the session.
        answer = Json::object();
        answer["ok"] = false;
        answer["error"] = fmt::format("internal error: {}", e.what());
    }
    // The game may quit from anything that ran its code (a click, a call, a frame).
    if (engine_.device().quitRequested() && !finished) {
        // Added to error answers as well, since a command may make the game quit and still fail.
        // Setting finished makes Run stop after this answer is sent.
        answer["quit"] = true;
        finished = true;
    }
    return Show(answer);
}

// The session starts here, not at the first command: held input is released and the log capture is
// created at construction. The engine is kept by reference and must outlive the Drive.
Drive::Drive(Engine& engine) : session_(std::make_unique<Session>(engine)) {}

Drive::~Drive() = default;

std::string Drive::Answer(std::string_view line) {
    return session_->Answer(line);
}

bool Drive::finished() const {
    return session_->finished;
}

void Drive::Run(std::istream& in, std::ostream& out) {
    std::string line;
    // The flag is tested before reading, so once the session has finished no further line is taken
    // from the input. The end of the input ends the loop too, without marking the session as
    // finished.
    while (!finished() && std::getline(in, line)) {
        const std::string answer = Answer(line);
        if (answer.empty()) continue;
        out << answer << '\n';
        out.flush();  // the other end waits for each answer before it sends the next command
    }
}

}  // namespace wf
