#include "progress/CLProgress.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "progress/PlayerData.h"

void CLProgress::UpdateLevel(std::string key, int currentLevel) {
    wf::SettingsStore& store = wf::Engine::Current().settings();
    store.SetInt(key, currentLevel + 1);
    const int reached = store.GetInt(key);
    if (store.GetInt(PlayerData::Levels) < reached) store.SetInt(PlayerData::Levels, reached);
}

// Two arguments: called from code only, so there is no operation to register.
void CLProgress::Reflect(wf::TypeBuilder<CLProgress>&) {}
