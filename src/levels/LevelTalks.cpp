#include "levels/LevelTalks.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"
#include "world/Reference.h"

void LevelTalks::Reflect(wf::TypeBuilder<LevelTalks>& t) {
    t.field("Level", &LevelTalks::Level)
        .field("talk", &LevelTalks::talk)
        .field("InCar", &LevelTalks::InCar);
}

// Awake runs as the level's content is switched on, before the instructions' OK can open a talk.
void LevelTalks::Awake() {
    if (Level < 0) {
        wf::Log::Warning(fmt::format("LevelTalks on {}: no Level set", gameObject().name));
        return;
    }
    ChatBox* box = gameObject().engine().FindObjectOfType<ChatBox>(true);
    if (!box) {
        wf::Log::Warning(
            fmt::format("LevelTalks on {}: the scene has no ChatBox", gameObject().name));
        return;
    }
    // Task points that open a talk find the box by its marker; mark it if the scene did not.
    if (!box->GetComponent<Reference>()) box->gameObject().AddComponent<Reference>();
    if (InCar) box->InCar = true;
    const size_t index = static_cast<size_t>(Level);
    if (box->Lvl_Num.size() <= index) box->Lvl_Num.resize(index + 1);
    auto& talks = box->Lvl_Num[index].talk;
    // Talks authored on the box itself win; two sources for one level is a content mistake.
    if (!talks.empty()) {
        wf::Log::Warning(fmt::format("LevelTalks on {}: level {} already has talks on the ChatBox",
                                     gameObject().name, Level));
        return;
    }
    talks = talk;
}
