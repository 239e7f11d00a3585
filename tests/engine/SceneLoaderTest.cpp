// The strict scene loader, the field <-> JSON conversions and the assets file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/Event.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/SceneDesc.h"
#include "engine/SceneLibrary.h"
#include "engine/TypeRegistry.h"

namespace {

using wf::GameObject;

// ---- test types: one field of every kind -------------------------------------------------------

enum class LoaderMood : int { Calm, Happy, Angry };

// A record rather than a component. LoaderAll holds it both as a single field and as vector
// elements, so reading a record is tested in both places. The default member values matter: a key
// that the scene leaves out keeps them.
struct LoaderLevel {
    int number = 0;
    float time = 0;
    std::string title;
    // Flags are kept as char, 1 for true and 0 for false, while the JSON side uses true and false.
    // Unlike std::vector<bool>, this gives each element an address of its own.
    std::vector<char> flags;
    static void Reflect(wf::RecordBuilder<LoaderLevel>& r) {
        // These strings are the keys the scene text must use, and a record key outside them is
        // rejected, as the UnknownRecordField case checks.
        r.field("number", &LoaderLevel::number)
            .field("time", &LoaderLevel::time)
            .field("title", &LoaderLevel::title)
            .field("flags", &LoaderLevel::flags);
    }
};

// The receiving end of references and event calls. There is one operation for each argument kind
// used here: none, int, string, object and component. Each one leaves its trace in a separate
// member, so a test can tell which call arrived and with what.
class LoaderTarget : public wf::Behaviour {
public:
    // Both a scene field and the result of SetCount. The good scene sets 9 and its event then
    // sends 5, so a check of the loaded value has to come before the event is invoked.
    int count = 0;
    int pings = 0;
    int callbacks = 0;  // any lifecycle callback at all
    std::string said;
    // Plain pointers without ownership. They point into the built scene and hold only as long as
    // its objects exist.
    GameObject* taken = nullptr;
    LoaderTarget* picked = nullptr;

    // Shares one counter with OnEnable, so a zero proves that neither of the two ran.
    void Awake() override { ++callbacks; }
    void OnEnable() override { ++callbacks; }
    void Ping() { ++pings; }
    void SetCount(int n) { count = n; }
    void Say(std::string s) { said = std::move(s); }
    void Take(GameObject* o) { taken = o; }
    void Pick(LoaderTarget* t) { picked = t; }

    // Only count is a field here. The other members are not registered, so just the operations can
    // change them, and a changed value shows that a call really went through.
    static void Reflect(wf::TypeBuilder<LoaderTarget>& t) {
        t.field("count", &LoaderTarget::count)
            .op("Ping", &LoaderTarget::Ping)
            .op("SetCount", &LoaderTarget::SetCount)
            .op("Say", &LoaderTarget::Say)
            .op("Take", &LoaderTarget::Take)
            .op("Pick", &LoaderTarget::Pick);
    }
};

// A second type on the same objects, so that "@id" and "@id:Type" must pick the right one.
class LoaderOther : public wf::Behaviour {
public:
    // LoaderTarget has no Honk, so a count of 1 here shows that a call on the bare "@t" searched
    // the object's components for the operation instead of taking LoaderTarget.
    int honks = 0;
    void Honk() { ++honks; }
    static void Reflect(wf::TypeBuilder<LoaderOther>& t) { t.op("Honk", &LoaderOther::Honk); }
};

// The component most cases work on. Apart from sound, the values that the good scene gives these
// fields differ from the defaults below, so a field the loader skipped would show up as a failed
// check.
class LoaderAll : public wf::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    wf::vec2 size{0.0f};
    wf::vec3 offset{0.0f};
    wf::vec4 rect{0.0f};
    // The scalar part comes first, so this is the identity rotation.
    wf::quat turn{1, 0, 0, 0};
    wf::Color tint;
    LoaderMood mood = LoaderMood::Calm;
    wf::Ref<GameObject> other;
    wf::Ref<LoaderTarget> target;
    // The base class says nothing about which component is meant, so the scene names the type as
    // well: "@t:LoaderOther".
    wf::Ref<wf::Component> any;
    // Assets are held by plain pointer. The scene gives their name, and null stands for none.
    const wf::Sprite* icon = nullptr;
    const wf::AudioClip* sound = nullptr;
    std::vector<int> numbers;
    std::vector<char> switches;
    std::vector<wf::Ref<GameObject>> friends;
    LoaderLevel level;
    std::vector<LoaderLevel> levels;
    wf::Event onDone;
    // Belongs to the class and not to one component, so it is registered through staticField. A
    // scene that tries to set it must be refused, which the StaticField case covers.
    static int total;

    static void Reflect(wf::TypeBuilder<LoaderAll>& t) {
        // The name given here is also what an error message shows after the type, as in
        // "LoaderAll.count".
        t.field("flag", &LoaderAll::flag)
            .field("count", &LoaderAll::count)
            .field("speed", &LoaderAll::speed)
            .field("label", &LoaderAll::label)
            .field("size", &LoaderAll::size)
            .field("offset", &LoaderAll::offset)
            .field("rect", &LoaderAll::rect)
            .field("turn", &LoaderAll::turn)
            .field("tint", &LoaderAll::tint)
            .field("mood", &LoaderAll::mood)
            .field("other", &LoaderAll::other)
            .field("target", &LoaderAll::target)
            .field("any", &LoaderAll::any)
            .field("icon", &LoaderAll::icon)
            .field("sound", &LoaderAll::sound)
            .field("numbers", &LoaderAll::numbers)
            .field("switches", &LoaderAll::switches)
            .field("friends", &LoaderAll::friends)
            .field("level", &LoaderAll::level)
            .field("levels", &LoaderAll::levels)
            .field("onDone", &LoaderAll::onDone)
            .staticField("total", &LoaderAll::total);
    }
};
// A static member that is not inline needs exactly one definition outside the class.
int LoaderAll::total = 0;

// The registry is shared by the whole process while a fixture is made anew for each test, so both
// fixtures call this from their constructors and only the first call does any work.
void RegisterLoaderTypes() {
    static bool done = false;  // the registry refuses a second registration of a name
    if (done) return;
    // Set before the work and not after it, so a failure below is reported by the first test alone
    // and the registrations are not tried again by the next one.
    done = true;
    wf::RegisterEngineTypes();
    wf::RegisterEnum<LoaderMood>("LoaderMood", {{"Calm", 0}, {"Happy", 1}, {"Angry", 2}});
    wf::Register<LoaderTarget>("LoaderTarget");
    wf::Register<LoaderOther>("LoaderOther");
    wf::Register<LoaderAll>("LoaderAll");
    std::string error;
    // Goes into the shared assets and not into a local object, because that is where the scene's
    // "icon": "loader_icon" must be found and where the tests look it up for comparison.
    if (!wf::Assets::Shared().LoadFromString(
            R"({ "sprites": { "loader_icon": { "color": [1, 0, 0] } },
                 "clips": { "loader_beep": { "length": 0.1 } } })",
            "loader-test-assets.json", &error)) {
        // Marks the running test as failed but does not stop it.
        ADD_FAILURE() << error;
    }
}

// Every field kind set, plus the object properties; the children hold the reference targets.
const char* kGoodScene = R"(// every field kind
{ "scene": "Good",
  "objects": [
    { "name": "Root", "id": "root", "tag": "Player", "layer": 3, "active": false,
      "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
      "components": [
        { "type": "LoaderAll", "enabled": false, "flag": true, "count": 7, "speed": 2.5,
          "label": "hi", "size": [1, 2], "offset": [1, 2, 3], "rect": [1, 2, 3, 4],
          "turn": [0, 90, 0], "tint": [1, 0.5, 0, 0.25], "mood": "Happy",
          "other": "@t", "target": "@t", "any": "@t:LoaderOther", "icon": "loader_icon",
          "sound": null, "numbers": [1, 2, 3], "switches": [true, false, true],
          "friends": ["@t", null, "@root"],
          "level": { "number": 4, "title": "Four", "flags": [false, true] },
          "levels": [ { "number": 1 }, { "number": 2, "time": 0.5 } ],
          "onDone": [ { "target": "@t:LoaderTarget", "op": "Ping" },
                      { "target": "@t", "op": "SetCount", "arg": 5 },
                      { "target": "@t:LoaderTarget", "op": "Say", "arg": "hello" },
                      { "target": "@t", "op": "Take", "arg": "@root" },
                      { "target": "@t", "op": "Pick", "arg": "@t" },
                      { "target": "@t", "op": "Honk" } ] } ],
      "children": [
        { "name": "Target", "id": "t", "dontDestroyOnLoad": true,
          "components": [ { "type": "LoaderOther" }, { "type": "LoaderTarget", "count": 9 } ] },
        { "name": "Second" } ] }
  ] }
)";

// Gives each test its own engine and takes back what Build made. The built objects are detached,
// so the fixture keeps a list of the roots and discards them itself.
class SceneLoader : public ::testing::Test {
protected:
    // The engine member already exists when this body runs. The types are therefore registered
    // after the engine is made but before a test parses its first scene.
    SceneLoader() { RegisterLoaderTypes(); }
    ~SceneLoader() override {
        // Members are destroyed after this body, so the engine is still alive here. A test must
        // not discard a root it got from Build, or it would be discarded twice; discarding a child
        // is fine, as its root no longer lists it.
        for (GameObject* r : built_) engine.DiscardDetached(r);
    }

    // Parses and builds a scene; fails the test with the loader's message.
    std::vector<GameObject*> Build(const std::string& scene) {
        std::string error;
        // Loading has two stages: Parse turns the text into a description, and BuildScene makes
        // objects from it. Both put their message in the same string.
        auto desc = engine.scenes().Parse(scene, &error);
        EXPECT_TRUE(desc) << error;
        std::vector<GameObject*> roots;
        // If parsing failed there is nothing to build and the result stays empty. The checks here
        // do not stop the test, so callers assert the number of roots before they index into it.
        if (desc) {
            EXPECT_TRUE(wf::BuildScene(engine, *desc, &roots, &error)) << error;
        }
        // Done even when BuildScene reported failure, so that roots it had already handed over are
        // discarded too.
        built_.insert(built_.end(), roots.begin(), roots.end());
        return roots;
    }

    wf::Engine engine;

private:
    std::vector<GameObject*> built_;
};

TEST_F(SceneLoader, BuildsEveryFieldKindWithoutRunningCallbacks) {
    engine.scenes().AddScene("Good", kGoodScene);
    // Taken before building, so the check below counts the scene's own objects whatever the engine
    // held already.
    const size_t before = engine.objectCount();
    const auto roots = Build("Good");
    ASSERT_EQ(roots.size(), 1u);
    // Root, Target and Second.
    EXPECT_EQ(engine.objectCount(), before + 3);

    GameObject* root = roots[0];
    EXPECT_EQ(root->name, "Root");
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, 3);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(root->transform().localPosition, wf::vec3(1, 2, 3));
    // Two equal unit quaternions have a dot product of 1, so this compares the rotations while
    // allowing for rounding. The scene writes the angles in degrees.
    EXPECT_NEAR(glm::dot(root->transform().localRotation, wf::EulerToQuat({0, 90, 0})), 1, 1e-6);
    EXPECT_EQ(root->transform().localScale, wf::vec3(2, 2, 2));
    // A flag below the root keeps the whole root.
    EXPECT_TRUE(root->dontDestroyOnLoad());
    ASSERT_EQ(root->children().size(), 2u);
    // Children keep the order of the file, so index 0 is the object with the id "t".
    GameObject* t = root->children()[0];
    EXPECT_EQ(t->name, "Target");
    EXPECT_EQ(root->children()[1]->name, "Second");

    auto* all = root->GetComponent<LoaderAll>();
    auto* target = t->GetComponent<LoaderTarget>();
    auto* otherComponent = t->GetComponent<LoaderOther>();
    // The checks below dereference all three, so the test must stop here if one is missing.
    ASSERT_TRUE(all && target && otherComponent);
    EXPECT_EQ(target->callbacks, 0) << "a scene being built runs no callbacks";
    // Checked before onDone is invoked, since that call replaces the 9.
    EXPECT_EQ(target->count, 9);

    EXPECT_FALSE(all->enabled());
    EXPECT_TRUE(all->flag);
    EXPECT_EQ(all->count, 7);
    // Exact comparison works because 2.5 has an exact float value, as do the 0.5 and 0.25 used
    // further down.
    EXPECT_EQ(all->speed, 2.5f);
    EXPECT_EQ(all->label, "hi");
    EXPECT_EQ(all->size, wf::vec2(1, 2));
    EXPECT_EQ(all->offset, wf::vec3(1, 2, 3));
    EXPECT_EQ(all->rect, wf::vec4(1, 2, 3, 4));
    EXPECT_NEAR(glm::dot(all->turn, wf::EulerToQuat({0, 90, 0})), 1, 1e-6);
    // The outer parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(all->tint, (wf::Color{1, 0.5f, 0, 0.25f}));
    EXPECT_EQ(all->mood, LoaderMood::Happy);
    // The text mentions "@t" before the object with that id appears, so this also shows that a
    // reference may point forward in the file.
    EXPECT_EQ(all->other.get(), t);
    EXPECT_EQ(all->target.get(), target) << "\"@t\" is the component of the field's type";
    EXPECT_EQ(all->any.get(), otherComponent);
    // Compares addresses: the field points at the shared sprite itself and not at a copy of it.
    EXPECT_EQ(all->icon, wf::Assets::Shared().FindSprite("loader_icon"));
    EXPECT_EQ(all->sound, nullptr);
    EXPECT_EQ(all->numbers, (std::vector<int>{1, 2, 3}));
    // JSON true and false arrive as 1 and 0.
    EXPECT_EQ(all->switches, (std::vector<char>{1, 0, 1}));
    ASSERT_EQ(all->friends.size(), 3u);
    EXPECT_EQ(all->friends[0].get(), t);
    // A null inside the array keeps its place as an unassigned reference, which is why the size
    // above is 3 and not 2.
    EXPECT_FALSE(all->friends[1].assigned());
    // A reference may also point at the object that holds the component.
    EXPECT_EQ(all->friends[2].get(), root);
    EXPECT_EQ(all->level.number, 4);
    EXPECT_EQ(all->level.time, 0) << "a record field left out keeps its default";
    EXPECT_EQ(all->level.title, "Four");
    EXPECT_EQ(all->level.flags, (std::vector<char>{0, 1}));
    ASSERT_EQ(all->levels.size(), 2u);
    EXPECT_EQ(all->levels[1].number, 2);
    EXPECT_EQ(all->levels[1].time, 0.5f);

    // The calls reach the component that has each operation, with their arguments.
    all->onDone.Invoke();
    EXPECT_EQ(target->pings, 1);
    // Was 9 from the scene until SetCount brought its argument 5.
    EXPECT_EQ(target->count, 5);
    EXPECT_EQ(target->said, "hello");
    // The same "@id" form serves as an argument. Take wants an object and gets Root itself, while
    // Pick below wants a LoaderTarget and gets that component of "t".
    EXPECT_EQ(target->taken, root);
    EXPECT_EQ(target->picked, target);
    // The target was the bare "@t", which holds both a LoaderOther and a LoaderTarget. The
    // operation's name decided between them.
    EXPECT_EQ(otherComponent->honks, 1);
}

TEST_F(SceneLoader, IncludesAndPrefabInstancesWithOverrides) {
    auto& lib = engine.scenes();
    // The library files a scene under scenes/NAME.json, so "parts/street.json" means
    // scenes/parts/street.json here. Prefab paths differ: "prefabs/loader_door.json" starts from
    // the content folder, not from the scene's folder.
    lib.AddScene("Town", R"({ "scene": "Town", "objects": [
        { "include": "parts/street.json" },
        { "prefab": "prefabs/loader_door.json", "name": "DoorA", "id": "a", "position": [5, 0, 0],
          "set": { "LoaderTarget.count": 2, "Knob/LoaderAll.other": "@lamp" } },
        { "prefab": "prefabs/loader_door.json", "id": "b", "active": false },
        { "name": "Watcher", "components": [ { "type": "LoaderAll", "target": "@b" } ] } ] })");
    // Includes are relative to the including file.
    lib.AddFile(
        "scenes/parts/street.json",
        R"({ "objects": [ { "name": "Lamp", "id": "lamp" }, { "include": "more.json" } ] })");
    // Included from street.json by the bare name "more.json", so it has to lie next to that file
    // in scenes/parts and not next to the scene.
    lib.AddFile("scenes/parts/more.json", R"({ "objects": [ { "name": "Bench" } ] })");
    // Its ids are its own: both instances say "door" and "knob".
    lib.AddFile("prefabs/loader_door.json", R"({ "object":
        { "name": "Door", "id": "door", "components": [ { "type": "LoaderTarget", "count": 1 } ],
          "children": [ { "name": "Knob", "id": "knob",
                          "components": [ { "type": "LoaderAll", "target": "@door",
                                            "other": "@knob" } ] } ] } })");

    const auto roots = Build("Town");
    // Included objects take the place of their include entry. The first entry gives Lamp and,
    // through the nested include, Bench; then come two doors and the watcher, which makes five.
    ASSERT_EQ(roots.size(), 5u);
    std::vector<std::string> names;
    for (GameObject* r : roots) names.push_back(r->name);
    // The second instance sets no name of its own and keeps the prefab's "Door".
    EXPECT_EQ(names, (std::vector<std::string>{"Lamp", "Bench", "DoorA", "Door", "Watcher"}));

    GameObject* doorA = roots[2];
    GameObject* doorB = roots[3];
    EXPECT_EQ(doorA->transform().localPosition, wf::vec3(5, 0, 0));
    EXPECT_TRUE(doorA->activeSelf());
    EXPECT_FALSE(doorB->activeSelf());
    // "set" changed the count for this instance alone. The other door still has the prefab's 1, so
    // an override does not leak into the prefab.
    EXPECT_EQ(doorA->GetComponent<LoaderTarget>()->count, 2);
    EXPECT_EQ(doorB->GetComponent<LoaderTarget>()->count, 1);

    auto* knobA = doorA->FindChild("Knob")->GetComponent<LoaderAll>();
    auto* knobB = doorB->FindChild("Knob")->GetComponent<LoaderAll>();
    // Both prefab instances contain "@door", and each knob must find the door of its own instance
    // and not the first one built.
    EXPECT_EQ(knobA->target.get(), doorA->GetComponent<LoaderTarget>());
    EXPECT_EQ(knobB->target.get(), doorB->GetComponent<LoaderTarget>());
    // Lamp comes from an included file, so this also shows that the ids of includes are shared
    // with the scene that includes them.
    EXPECT_EQ(knobA->other.get(), roots[0]) << "an override's id is the scene's";
    // Without an override the prefab's own "@knob" stands, which names the object that holds the
    // component.
    EXPECT_EQ(knobB->other.get(), doorB->FindChild("Knob"));
    // "b" is the id the scene gave to the instance. It leads to the prefab's top object, and the
    // field's type then selects the LoaderTarget on it.
    EXPECT_EQ(roots[4]->GetComponent<LoaderAll>()->target.get(),
              doorB->GetComponent<LoaderTarget>());
}

// ---- malformed files ---------------------------------------------------------------------------

// Cuts the '^' out of a text and returns "LINE:COLUMN" of where it stood ("" if there is none).
std::string TakeMarker(std::string* text) {
    // Finds and removes the first '^' only, so a text can hold one marker.
    const size_t at = text->find('^');
    if (at == std::string::npos) return "";
    // The loader must see the text without the marker. Cutting it first does not disturb the count
    // below, which covers only what stands before it.
    text->erase(at, 1);
    int line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
        if ((*text)[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return fmt::format("{}:{}", line, column);
}

std::string BadScene(const std::string& objects) {
    return "// one mistake\n"
           "/* and a { \"block\": comment }\n"
           "   over two lines */\n"
           "{ \"scene\": \"Bad\",\n"
           "  \"objects\": [\n" +
           objects + "\n  ] }\n";
}

// The reference targets the cases point at: "a" has a LoaderOther only, "t" a LoaderTarget.
const std::string kTargets =
    R"(    { "name": "A", "id": "a", "components": [ { "type": "LoaderOther" } ] },
    { "name": "T", "id": "t", "components": [ { "type": "LoaderTarget" } ] },
)";

// The knob has no id here and the door component sets no field, so a case that uses this prefab
// has to bring its mistake itself.
const char* kDoorPrefab = R"({ "object":
  { "name": "Door", "id": "door", "components": [ { "type": "LoaderTarget" } ],
    "children": [ { "name": "Knob", "components": [ { "type": "LoaderAll" } ] } ] } })";

// One malformed scene and the message it must cause. The expected file, line and column are not
// stored: they follow from where the marker stands.
struct BadCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // one holds the '^' marker
    // Object names from the root down, joined by slashes, such as "Root/Child".
    std::string objectPath;                                  // may be empty
    std::string field;                                       // may be empty
    std::string what;                                        // part of the explanation
};

std::vector<BadCase> BadCases() {
    auto one = [](std::string objects) {
        return std::vector<std::pair<std::string, std::string>>{
            {"scenes/Bad.json", BadScene(kTargets + objects)}};
    };
    // Adds the prefab as a second file. It holds no marker, so the mistake is expected in the
    // scene that uses it.
    auto withDoor = [&](std::string objects) {
        auto files = one(std::move(objects));
        files.emplace_back("prefabs/loader_door.json", kDoorPrefab);
        return files;
    };
    // Puts the given fields on a LoaderAll of an object named Root. That is why these cases expect
    // "Root" as the path and "LoaderAll." in front of the field.
    auto all = [](std::string fields) {
        return R"(    { "name": "Root", "components": [ { "type": "LoaderAll", )" + fields +
               " } ] }";
    };
    return {
        {"SyntaxError", one(R"(    { "name": "Root", "position": [1, 2, ^] })"), "", "",
         "syntax error"},
        {"DuplicateKey", one(all(R"("count": 1, ^"count": 2)")), "", "", "appears twice"},
        {"UnknownComponentType",
         one(R"(    { "name": "Root", "components": [ { "type": ^"Nope" } ] })"), "Root", "",
         "unknown component type 'Nope'"},
        {"UnknownField", one(R"(    { "name": "Root", "children": [ { "name": "Child",
        "components": [ { "type": "LoaderAll", ^"bogus": 1 } ] } ] })"),
         "Root/Child", "LoaderAll.bogus", "unknown field"},
        {"StaticField", one(all(R"(^"total": 3)")), "Root", "LoaderAll.total", "static"},
        {"UnknownObjectKey", one(R"(    { "name": "Root", ^"colour": [1, 1, 1] })"), "Root", "",
         "unknown key 'colour'"},
        {"UnknownOperation",
         one(all(R"("onDone": [ { "target": "@t:LoaderTarget", "op": ^"Jump" } ])")), "Root",
         "LoaderAll.onDone", "LoaderTarget has no operation 'Jump'"},
        {"UnknownOperationOnBareTarget",
         one(all(R"("onDone": [ { "target": "@a", "op": ^"SetCount", "arg": 1 } ])")), "Root",
         "LoaderAll.onDone", "no component of 'a' has an operation 'SetCount'"},
        {"WrongArgumentKind",
         one(all(R"("onDone": [ { "target": "@t", "op": "SetCount", "arg": ^"five" } ])")), "Root",
         "LoaderAll.onDone", "expected an int"},
        {"MissingArgument",
         one(all(R"("onDone": [ ^{ "target": "@t:LoaderTarget", "op": "SetCount" } ])")), "Root",
         "LoaderAll.onDone", "'SetCount' needs an int argument"},
        {"UnknownAsset", one(all(R"("icon": ^"no_such_sprite")")), "Root", "LoaderAll.icon",
         "unknown sprite 'no_such_sprite'"},
        {"UnknownId", one(all(R"("other": ^"@ghost")")), "Root", "LoaderAll.other",
         "unknown id 'ghost'"},
        {"UnknownIdInArray", one(all(R"("friends": ["@a", ^"@ghost"])")), "Root",
         "LoaderAll.friends", "unknown id 'ghost'"},
        {"NoComponentOfTheFieldsType", one(all(R"("target": ^"@a")")), "Root", "LoaderAll.target",
         "'a' has no LoaderTarget component"},
        {"ComponentOfAnotherType", one(all(R"("target": ^"@a:LoaderOther")")), "Root",
         "LoaderAll.target", "LoaderOther is not a LoaderTarget"},
        {"WrongValueType", one(all(R"("count": ^"three")")), "Root", "LoaderAll.count",
         "expected an int"},
        {"FractionForAnInt", one(all(R"("count": ^1.5)")), "Root", "LoaderAll.count",
         "expected an int"},
        {"WrongVecLength", one(all(R"("offset": ^[1, 2])")), "Root", "LoaderAll.offset",
         "expected an array of 3 numbers"},
        {"ColourOutOfRange", one(all(R"("tint": ^[2, 0, 0])")), "Root", "LoaderAll.tint",
         "from 0 to 1"},
        {"UnknownEnumName", one(all(R"("mood": ^"Sleepy")")), "Root", "LoaderAll.mood",
         "LoaderMood (Calm, Happy, Angry)"},
        {"UnknownRecordField", one(all(R"("levels": [ {}, { ^"speed": 1 } ])")), "Root",
         "LoaderAll.levels", "no field 'speed'"},
        {"FlagArrayOfNumbers", one(all(R"("switches": [true, ^1])")), "Root", "LoaderAll.switches",
         "expected true or false"},
        {"DuplicateId", one(R"(    { "name": "X1", "id": "x" }, { "name": "X2", "id": ^"x" })"),
         "X2", "id", "duplicate id 'x' (first at scenes/Bad.json:8:"},
        {"IdClashesWithInclude",
         {{"scenes/Bad.json",
           BadScene(R"(    { "include": "in.json" }, { "name": "B", "id": ^"x" })")},
          {"scenes/in.json", R"({ "objects": [ { "name": "A", "id": "x" } ] })"}},
         "B",
         "id",
         "duplicate id 'x' (first at scenes/in.json:1:"},
        {"MissingInclude", one(R"(    { "include": ^"parts/missing.json" })"), "", "",
         "cannot find 'scenes/parts/missing.json'"},
        {"ErrorInsideAnInclude",
         {{"scenes/Bad.json", BadScene(R"(    { "include": "parts/inner.json" })")},
          {"scenes/parts/inner.json",
           "{ \"objects\": [\n  { \"name\": \"Inner\",\n    \"components\": [ { \"type\": "
           "\"LoaderAll\", \"count\": ^true } ] } ] }"}},
         "Inner",
         "LoaderAll.count",
         "expected an int"},
        {"IncludeCycle",
         {{"scenes/Bad.json", BadScene(R"(    { "include": "parts/loop.json" })")},
          {"scenes/parts/loop.json", R"({ "objects": [ { "include": ^"../Bad.json" } ] })"}},
         "",
         "include",
         "'scenes/Bad.json' includes itself"},
        {"PrefabIdsStayInside", withDoor(R"(    { "prefab": "prefabs/loader_door.json" },
    { "name": "Root", "components": [ { "type": "LoaderAll", "other": ^"@door" } ] })"),
         "Root", "LoaderAll.other", "unknown id 'door'"},
        {"OverrideOfUnknownChild",
         withDoor(
             R"(    { "prefab": "prefabs/loader_door.json", "set": { ^"Nope/LoaderAll.count": 1 } })"),
         "Door", "", "no child 'Nope' in the prefab"},
        {"OverrideWithWrongValue",
         withDoor(
             R"(    { "prefab": "prefabs/loader_door.json", "name": "Front", "set": { "Knob/LoaderAll.count": ^"x" } })"),
         "Front/Knob", "LoaderAll.count", "expected an int"},
        {"MissingPrefab", one(R"(    { "prefab": ^"prefabs/none.json" })"), "", "",
         "cannot find 'prefabs/none.json'"},
        {"SceneNameMismatch",
         {{"scenes/Bad.json", "{ \"scene\": ^\"Other\", \"objects\": [] }"}},
         "",
         "scene",
         "expected \"Bad\""},
    };
}

// Runs once for each BadCase with a new engine. It has no list of roots to discard, because a
// rejected scene must not create objects, and the test checks the object count to make sure.
class SceneLoaderRejects : public ::testing::TestWithParam<BadCase> {
protected:
    SceneLoaderRejects() { RegisterLoaderTypes(); }
    wf::Engine engine;
};

TEST_P(SceneLoaderRejects, NamingFileLineColumnObjectAndField) {
    const BadCase& c = GetParam();
    std::string markedFile, location;
    // Binds by value, so the marker is cut from a copy and the shared parameter stays unchanged.
    for (auto [path, text] : c.files) {
        // The file that has a marker decides where the error is expected. The others are added to
        // the library as they are.
        if (std::string at = TakeMarker(&text); !at.empty()) {
            markedFile = path;
            location = at;
        }
        engine.scenes().AddFile(path, text);
    }
    // Guards the table itself: without a marker the expected text below would have no file or
    // position.
    ASSERT_FALSE(location.empty()) << "the case has no ^ marker";
    // Grows to "file:line:column: path: field: ", with the last two parts only where the case
    // names them.
    std::string expected = markedFile + ":" + location + ": ";
    if (!c.objectPath.empty()) expected += c.objectPath + ": ";
    if (!c.field.empty()) expected += c.field + ": ";

    const size_t before = engine.objectCount();
    std::string error;
    auto desc = engine.scenes().Parse("Bad", &error);
    std::vector<GameObject*> roots;
    // Reached only if Parse accepted the mistake. The test fails at the next check anyway, and
    // error then holds whatever BuildScene reported.
    if (desc) wf::BuildScene(engine, *desc, &roots, &error);
    EXPECT_EQ(desc, nullptr);
    // Compares just the start of the message, since the explanation follows it. An empty error is
    // fine for substr at position 0 and simply does not match.
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    // A rejected scene leaves no objects behind.
    EXPECT_EQ(engine.objectCount(), before);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(SceneLoader, SceneLoaderRejects, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoader, MissingSceneIsAnError) {
    std::string error;
    EXPECT_EQ(engine.scenes().Parse("NoSuchSceneAnywhere", &error), nullptr);
    // Compared as a whole: there is no file to point into, so the message has no line or column.
    EXPECT_EQ(error, "scenes/NoSuchSceneAnywhere.json: no such scene");
}

TEST_F(SceneLoader, AddedFilesShadowTheContentFolder) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("wf-scenes-{}", ::getpid());
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the library reads it.
    std::ofstream(dir / "scenes" / "OnDisk.json") << R"({ "objects": [ { "name": "Disk" } ] })";
    std::ofstream(dir / "scenes" / "Both.json") << R"({ "objects": [ { "name": "Disk" } ] })";

    // A separate library on the temporary folder. The engine's own library is not involved until
    // the parsed scene is built.
    wf::SceneLibrary lib(dir.string());
    lib.AddScene("Both", R"({ "objects": [ { "name": "Memory" } ] })");
    lib.AddScene("OnlyAdded", R"({ "objects": [] })");
    // "Both" exists on disk and in memory but is listed once, and names from the two sources come
    // in one sorted list.
    EXPECT_EQ(lib.SceneNames(), (std::vector<std::string>{"Both", "OnDisk", "OnlyAdded"}));
    EXPECT_TRUE(lib.Exists("OnDisk"));
    EXPECT_FALSE(lib.Exists("Nowhere"));

    std::string error;
    auto desc = lib.Parse("Both", &error);
    ASSERT_TRUE(desc) << error;
    std::vector<GameObject*> roots;
    ASSERT_TRUE(wf::BuildScene(engine, *desc, &roots, &error)) << error;
    ASSERT_EQ(roots.size(), 1u);
    // The copy on disk names its object "Disk", so this name proves that the added text won.
    EXPECT_EQ(roots[0]->name, "Memory");
    // This root did not come from Build, so the fixture does not know it and the test must discard
    // it.
    engine.DiscardDetached(roots[0]);
    std::filesystem::remove_all(dir);
}

TEST_F(SceneLoader, AParseIsKeptOnlyWhileEveryFileReadsTheSame) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / fmt::format("wf-kept-{}", ::getpid());
    std::filesystem::create_directories(dir / "scenes" / "parts");
    // Each call replaces the whole file and closes it before returning, so the next Parse sees the
    // full new text.
    auto write = [&](const char* file, const std::string& text) {
        std::ofstream(dir / "scenes" / file, std::ios::trunc) << text;
    };
    write("Kept.json", R"({ "objects": [ { "include": "parts/a.json" } ] })");
    write("parts/a.json", R"({ "objects": [ { "name": "Aaa" } ] })");
    wf::SceneLibrary lib(dir.string());
    // Puts the first object's name in name on success and the error text on failure, so one string
    // shows either result. The returned description lets the caller compare identity.
    auto parse = [&](const wf::SceneLibrary& from, std::string* name) {
        std::string error;
        auto desc = from.Parse("Kept", &error);
        *name = desc ? desc->objects.at(0).name : error;
        return desc;
    };

    std::string name;
    auto first = parse(lib, &name);
    ASSERT_TRUE(first) << name;
    // The same pointer means that the kept parse was returned, not a new one with equal content.
    EXPECT_EQ(parse(lib, &name), first);
    // Same size, written at once: a size and time stamp would not tell.
    write("parts/a.json", R"({ "objects": [ { "name": "Bbb" } ] })");
    // Only the included file changed while Kept.json stayed the same, so a kept parse depends on
    // the files it includes as well.
    EXPECT_NE(parse(lib, &name), first);
    EXPECT_EQ(name, "Bbb");
    // Another library shadowing the file gets its own text, and a mistake its place.
    wf::SceneLibrary shadowed(dir.string());
    // Same folder and same scene name, but this library has its own text for one included file. A
    // parse kept for the other library must not be handed out here.
    shadowed.AddFile("scenes/parts/a.json", "{ \"objects\": [ { \"name\": \"Ccc\" } ] }");
    parse(shadowed, &name);
    EXPECT_EQ(name, "Ccc");
    shadowed.AddFile("scenes/parts/a.json", "{ \"objects\": [ { \"name\": 7 } ] }");
    EXPECT_FALSE(parse(shadowed, &name));
    // The position is in the included file. In that text the opening brace of the object is column
    // 16, "name" starts at 18, its colon is 24, and the 7 stands at 26.
    EXPECT_EQ(name, "scenes/parts/a.json:1:26: name: expected a string, got the integer 7") << name;
    EXPECT_FALSE(parse(shadowed, &name));  // failures are not kept
    // The first library still reads "Bbb" from disk, unaffected by the text and the failure of the
    // shadowing one.
    parse(lib, &name);
    EXPECT_EQ(name, "Bbb");
    std::filesystem::remove(dir / "scenes" / "parts" / "a.json");
    // A deleted file counts as a change too: the earlier successful parse must not hide that it is
    // gone.
    EXPECT_FALSE(parse(lib, &name));
    EXPECT_NE(name.find("cannot find 'scenes/parts/a.json'"), std::string::npos) << name;
    std::filesystem::remove_all(dir);
}

// ---- FieldToJson ----------------------------------------------------------------------------

// Numbers compared loosely (euler angles come back through a quaternion), the rest exactly.
bool JsonNear(const nlohmann::json& a, const nlohmann::json& b) {
    // Has to come before the type check, because JSON keeps integers and floating-point numbers as
    // different types and 1 should match 1.0.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    // Equal sizes let the loops below walk one side only.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!JsonNear(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        // With equal sizes, finding each key of a in b means the key sets are the same. The
        // contains test must come first, since reading a missing key of a const object is
        // undefined.
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !JsonNear(it.value(), b[it.key()])) return false;
        return true;
    }
    // Left for strings, booleans and null.
    return a == b;
}

// The same fixture under a second name, which gives these tests a suite of their own and keeps
// Build and the cleanup.
class FieldJson : public SceneLoader {};

TEST_F(FieldJson, EveryKindAsTheAutomationInterfaceShowsIt) {
    engine.scenes().AddScene("Good", kGoodScene);
    const auto roots = Build("Good");
    ASSERT_EQ(roots.size(), 1u);
    auto* all = roots[0]->GetComponent<LoaderAll>();
    ASSERT_TRUE(all);

    // Shows where writing differs from the scene text. A reference becomes the object's path
    // without the component type, so three different fields all give "Root/Target". A record lists
    // all its fields, including the ones the scene left out. An event becomes a list of
    // "Type.Operation" without arguments, and the component found for a bare "@t" is named.
    const std::pair<const char*, const char*> expected[] = {
        {"enabled", "false"},
        {"flag", "true"},
        {"count", "7"},
        {"speed", "2.5"},
        {"label", R"("hi")"},
        {"size", "[1, 2]"},
        {"offset", "[1, 2, 3]"},
        {"rect", "[1, 2, 3, 4]"},
        {"turn", "[0, 90, 0]"},
        {"tint", "[1, 0.5, 0, 0.25]"},
        {"mood", R"("Happy")"},
        {"other", R"("Root/Target")"},
        {"target", R"("Root/Target")"},
        {"any", R"("Root/Target")"},
        {"icon", R"("loader_icon")"},
        {"sound", "null"},
        {"numbers", "[1, 2, 3]"},
        {"switches", "[true, false, true]"},
        {"friends", R"(["Root/Target", null, "Root"])"},
        {"level", R"({"number": 4, "time": 0, "title": "Four", "flags": [false, true]})"},
        {"levels", R"([{"number": 1, "time": 0, "title": "", "flags": []},
                       {"number": 2, "time": 0.5, "title": "", "flags": []}])"},
        {"onDone", R"(["LoaderTarget.Ping", "LoaderTarget.SetCount", "LoaderTarget.Say",
                       "LoaderTarget.Take", "LoaderTarget.Pick", "LoaderOther.Honk"])"},
    };
    for (auto [name, text] : expected) {
        // "enabled" is found here as well, although LoaderAll does not register it itself.
        const wf::FieldInfo* f = all->type().FindField(name);
        ASSERT_TRUE(f) << name;
        // The field description is shared by all objects of the type. address gives the place of
        // the field inside this particular component.
        const nlohmann::json got = wf::FieldToJson(*f, f->address(all));
        // The tolerance is needed for "turn", which goes from degrees to a quaternion and back.
        EXPECT_TRUE(JsonNear(got, nlohmann::json::parse(text))) << name << ": " << got.dump();
    }

    // A reference to something destroyed since reads as null.
    engine.DiscardDetached(roots[0]->children()[0]);
    const wf::FieldInfo* other = all->type().FindField("other");
    EXPECT_TRUE(wf::FieldToJson(*other, other->address(all)).is_null());
}

// What FieldToJson writes, the loader reads back to the same value.
TEST_F(FieldJson, PlainKindsReadBackWhatTheyWrite) {
    engine.scenes().AddScene("Good", kGoodScene);
    const auto roots = Build("Good");
    ASSERT_EQ(roots.size(), 1u);
    auto* all = roots[0]->GetComponent<LoaderAll>();
    // Made outside Build, so it is discarded at the end of this test.
    GameObject* spare = engine.CreateDetached("Spare");
    // The new component starts with default values, so whatever matches later was carried over
    // through JSON. The cast holds because the type passed in is that of a LoaderAll.
    auto* copy = static_cast<LoaderAll*>(spare->AddComponent(all->type()));
    // Can stay empty because the kinds listed below hold no scene references. Reference and event
    // fields are left out: they are written as paths and operation names, not in the "@id" form
    // that a scene uses.
    const wf::RefTargets noRefs;
    for (const char* name : {"flag", "count", "speed", "label", "size", "offset", "rect", "turn",
                             "tint", "mood", "icon", "numbers", "switches", "level", "levels"}) {
        const wf::FieldInfo* f = all->type().FindField(name);
        // Goes through text, because the writer returns nlohmann::json while the reader takes
        // wf::Json.
        const wf::Json written = wf::Json::parse(wf::FieldToJson(*f, f->address(all)).dump());
        wf::FieldValue value;
        wf::ValueError error;
        // Reading and writing are separate steps. The value is checked and converted first, and
        // the component is touched only once that has succeeded.
        ASSERT_TRUE(wf::ReadFieldValue(*f, written, "", wf::Assets::Shared(), &value, &error))
            << name << ": " << error.what;
        wf::WriteFieldValue(*f, value, f->address(copy), noRefs);
        // Compares the JSON of the copy with the JSON it was read from, so a loss on the way in or
        // on the way out shows up.
        EXPECT_TRUE(
            JsonNear(wf::FieldToJson(*f, f->address(copy)), nlohmann::json::parse(written.dump())))
            << name;
    }
    engine.DiscardDetached(spare);
}

// ---- assets.json --------------------------------------------------------------------------------

TEST(Assets, ReadsEverySectionAndLinksByName) {
    // A local object, so the names used here do not mix with the shared assets of the scene tests.
    wf::Assets assets;
    std::string error;
    ASSERT_TRUE(assets.LoadFromString(R"(// comments are fine
    { "textures": { "bricks": { "color": "#ff0000", "pattern": "checks", "color2": [0, 0, 1], "scale": 4 } },
      "sprites": { "coin": { "color": [1, 1, 0, 0.5], "texture": "bricks", "label": "$", "shape": "circle" } },
      "materials": { "wall": { "texture": "bricks" } },
      "clips": { "beep": { "length": 0.2, "tones": [ { "frequency": 440, "start": 0.05, "duration": 0.1,
                                                        "volume": 0.5, "wave": "saw" } ] } },
      "animations": { "walk": { "length": 1, "loop": false, "velocity": [0, 0, 1.5], "pose": "walk" },
                      "Idle": {} },
      "controllers": { "Girl": { "parameters": ["walk"],
                                 "states": [ { "name": "Idle" }, { "name": "Walk", "clip": "walk", "speed": 2 } ],
                                 "transitions": [ { "to": "Walk", "when": { "walk": true } } ] } },
      "fonts": { "main": { "file": "DejaVuSans.ttf", "size": 30 } } })",
                                      "assets.json", &error))
        << error;

    const wf::Texture* bricks = assets.FindTexture("bricks");
    ASSERT_TRUE(bricks);
    // The six hex digits give red 255, which becomes 1, and an alpha that is not written becomes
    // 1. The array of three numbers below gets the same alpha.
    EXPECT_EQ(bricks->color, (wf::Color{1, 0, 0, 1}));
    EXPECT_EQ(bricks->pattern, "checks");
    EXPECT_EQ(bricks->color2, (wf::Color{0, 0, 1, 1}));
    EXPECT_EQ(bricks->scale, 4);
    const wf::Sprite* coin = assets.FindSprite("coin");
    ASSERT_TRUE(coin);
    // The name in the file has become a pointer to the texture in the same Assets object.
    EXPECT_EQ(coin->texture, bricks);
    EXPECT_EQ(coin->color.a, 0.5f);
    EXPECT_EQ(coin->label, "$");
    EXPECT_EQ(coin->shape, "circle");
    EXPECT_EQ(assets.FindMaterial("wall")->texture, bricks);
    const wf::AudioClip* beep = assets.FindClip("beep");
    ASSERT_TRUE(beep && beep->tones.size() == 1);
    EXPECT_EQ(beep->tones[0].wave, "saw");
    EXPECT_EQ(beep->tones[0].start, 0.05f);
    const wf::AnimationClip* walk = assets.FindAnimation("walk");
    EXPECT_FALSE(walk->loop);
    EXPECT_EQ(walk->velocity, wf::vec3(0, 0, 1.5f));
    const wf::AnimatorController* girl = assets.FindController("Girl");
    ASSERT_TRUE(girl);
    EXPECT_EQ(girl->defaultState, "Idle") << "the first state is the default";
    EXPECT_EQ(girl->FindState("Idle")->clip, assets.FindAnimation("Idle"))
        << "a state without a clip plays the animation of its name";
    EXPECT_EQ(girl->FindState("Walk")->clip, walk);
    EXPECT_EQ(girl->FindState("Walk")->speed, 2);
    ASSERT_EQ(girl->transitions.size(), 1u);
    // The transition has no "from", which makes it one from any state.
    EXPECT_EQ(girl->transitions[0].from, "Any");
    // The key inside "when" is the name of the parameter.
    EXPECT_EQ(girl->transitions[0].conditions[0].parameter, "walk");
    EXPECT_EQ(assets.FindFont("main")->size, 30);

    EXPECT_EQ(assets.Find(wf::AssetKind::Sprite, "coin"), coin);
    // Names are looked up within one kind, so a sprite's name is not found among the textures.
    EXPECT_EQ(assets.Find(wf::AssetKind::Texture, "coin"), nullptr);
    EXPECT_EQ(*assets.NameOf(wf::AssetKind::AnimationClip, walk), "walk");
    // The pointer belongs to an animation, so asking for it as a sprite gives null and not a name.
    EXPECT_EQ(assets.NameOf(wf::AssetKind::Sprite, walk), nullptr);
}

TEST(Assets, RejectsMistakesNamingFileLineAndColumn) {
    // Marked text and a part of the message that must follow the position. In the "sprite" case
    // the marker stands after two characters, so the message starts with "more.json:1:3: ". In the
    // tone case it is on the second line, at 2:14, where a tone of 0.2 s is too long for a clip of
    // 0.1 s.
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"sprites\": { \"a\": { ^\"colour\": [1, 1, 1] } } }",
         "sprites.a: unknown key 'colour'"},
        {"{ ^\"sprite\": {} }", "unknown section 'sprite'"},
        {"{ \"sprites\": { \"a\": { \"texture\": ^\"none\" } } }", "sprites.a: unknown texture"},
        {"{ \"textures\": { \"t\": { \"color\": ^\"#12345\" } } }",
         "textures.t: expected a colour"},
        {"{ \"textures\": { \"t\": { \"pattern\": ^\"plaid\" } } }", "textures.t: expected one of"},
        {"{ \"clips\": { \"c\": { \"length\": 0.1,\n  \"tones\": [ ^{ \"duration\": 0.2 } ] } } }",
         "clips.c: the tone ends at 0.2 s"},
        {"{ \"animations\": { \"a\": { \"velocity\": ^[0, 1] } } }",
         "animations.a: expected an array of 3 numbers"},
        {"{ \"animations\": { \"idle\": {} },\n  \"controllers\": { \"g\": { \"states\": "
         "[ { \"name\": \"idle\" } ],\n    \"transitions\": [ { \"to\": ^\"walk\" } ] } } }",
         "controllers.g: no state named 'walk'"},
        {"{ \"animations\": { \"idle\": {} },\n  \"controllers\": { \"g\": { \"states\": "
         "[ { \"name\": \"idle\" } ],\n    \"transitions\": [ { \"to\": \"idle\", \"when\": { "
         "^\"run\": true } } ] } } }",
         "controllers.g: no parameter named 'run'"},
        {"{ \"fonts\": { \"f\": { \"file\": \"a.ttf\", ^\"file\": \"b.ttf\" } } }",
         "appears twice"},
        {"{ \"fonts\": { \"f\": { \"file\": \"a.ttf\" } }^", "syntax error"},
    };
    for (auto [marked, what] : cases) {
        std::string text = marked;
        const std::string at = TakeMarker(&text);
        // New for each case, so assets from one text cannot satisfy a name in another.
        wf::Assets assets;
        std::string error;
        EXPECT_FALSE(assets.LoadFromString(text, "more.json", &error)) << text;
        // Position 0 means the message begins with this text and does not merely contain it.
        EXPECT_EQ(error.rfind("more.json:" + at + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(what), std::string::npos) << error;
    }
}

TEST(Assets, ALaterFileReplacesInPlaceAndAFailedOneChangesNothing) {
    wf::Assets assets;
    std::string error;
    ASSERT_TRUE(assets.LoadFromString(R"({ "textures": { "t": { "scale": 1 } },
                                           "sprites": { "s": { "texture": "t" } } })",
                                      "a.json", &error))
        << error;
    // Both pointers are held across the two loads below, and the checks depend on them.
    const wf::Texture* t = assets.FindTexture("t");
    const wf::Sprite* s = assets.FindSprite("s");

    // Bad in its last section: nothing of it lands, not even the good textures before.
    EXPECT_FALSE(assets.LoadFromString(R"({ "textures": { "t": { "scale": 9 }, "u": {} },
                                            "fonts": { "f": { "size": 1 } } })",
                                       "b.json", &error));
    // Read through the held pointer: the 9 from the failed file did not reach the existing
    // texture.
    EXPECT_EQ(t->scale, 1);
    // A new name from the failed file is not left behind either.
    EXPECT_EQ(assets.FindTexture("u"), nullptr);

    ASSERT_TRUE(assets.LoadFromString(R"({ "textures": { "t": { "scale": 3 } },
                                           "sprites": { "s2": { "texture": "t" } } })",
                                      "c.json", &error))
        << error;
    // The texture is overwritten where it is and not replaced by a new object, so its address
    // stays the same.
    EXPECT_EQ(assets.FindTexture("t"), t) << "held pointers stay valid";
    EXPECT_EQ(t->scale, 3);
    // This sprite is not in the third file, yet it sees the new scale because it points at the
    // same texture.
    EXPECT_EQ(s->texture, t);
    // A sprite from the later file links to that object too, not to a second "t".
    EXPECT_EQ(assets.FindSprite("s2")->texture, t);
}

TEST(Assets, TheShippedAssetsLoad) {
    wf::Assets assets;
    std::string error;
    // Reads the real content folder, so this test depends on the names in that file and not only
    // on the code.
    ASSERT_TRUE(assets.LoadFile(wf::DefaultContentDir() + "/assets.json", &error)) << error;
    // Taking one of these names out of assets.json or renaming it fails here, with the name in the
    // message.
    for (const char* sprite :
         {"white", "panel", "button_green", "button_red", "bar_fill", "icon_coin"}) {
        EXPECT_TRUE(assets.FindSprite(sprite)) << sprite;
    }
    for (const char* material : {"default", "ground", "wall"}) {
        EXPECT_TRUE(assets.FindMaterial(material)) << material;
    }
    EXPECT_TRUE(assets.FindClip("click") && assets.FindClip("music_loop"));
    for (const char* clip : {"idle", "walk", "run"}) EXPECT_TRUE(assets.FindAnimation(clip));
    const wf::AnimatorController* girl = assets.FindController("Girl");
    ASSERT_TRUE(girl);
    // The default state must be one the controller really has.
    EXPECT_TRUE(girl->FindState(girl->defaultState));
}

}  // namespace
