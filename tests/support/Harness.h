// Test harness: an engine with an in-memory store, every type registered, the log captured, and
// helpers to load inline scenes and step frames at 1/60 s.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneLibrary.h"

namespace wf::test {

void RegisterTestTypes();  // every game type plus the spies below

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    // Loads a scene written inline, now; fails the test with the loader's message on error.
    void LoadInline(const std::string& name, const std::string& json);
    void Step(int frames = 1) { engine.StepFrames(frames); }
    void Run(double seconds) { engine.RunSeconds(seconds); }
    GameObject* Obj(const std::string& path) { return engine.FindByPath(path); }

    LogCapture log;
    Engine engine;
};

// Records every lifecycle callback as "name:Callback" into one journal shared by all spies.
class Spy : public Behaviour {
public:
    std::string label;
    static std::vector<std::string>& Journal();
    static void Reflect(TypeBuilder<Spy>& t);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (noteUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (noteUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void PingWith(int v) { Note("Ping" + std::to_string(v)); }

    int updates = 0;
    bool noteUpdates = false;

private:
    void Note(const std::string& what) {
        Journal().push_back((label.empty() ? gameObject().name : label) + ":" + what);
    }
};

}  // namespace wf::test
