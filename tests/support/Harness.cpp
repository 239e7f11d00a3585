/*
 * Gives the engine tests their shared groundwork: type registration, the journal the spies write
 * to, and loading a scene from a JSON string.
 */
#include "support/Harness.h"

#include "app/GameSetup.h"

namespace wf::test {

std::vector<std::string>& Spy::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Spy::Reflect(TypeBuilder<Spy>& t) {
    t.field("label", &Spy::label).field("noteUpdates", &Spy::noteUpdates);
    t.op("Ping", &Spy::Ping).op("PingWith", &Spy::PingWith);
}

void RegisterTestTypes() {
    RegisterAllTypes();
    Register<Spy>("Spy");
}

EngineTest::EngineTest() {
    RegisterTestTypes();
    // The journal is static and outlives each test, so entries from an earlier one would still be
    // there.
    Spy::Journal().clear();
}

void EngineTest::LoadInline(const std::string& name, const std::string& json) {
    engine.scenes().AddScene(name, json);
    ASSERT_TRUE(engine.LoadSceneNow(name)) << engine.lastLoadError();
}

}  // namespace wf::test
