/*
 * Reads and writes the introduction flag straight through the settings store, keeping no copy in
 * memory; an unwritten flag reads 0.
 */
#include "progress/PlayerData.h"

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "progress/StoredKeys.h"

const std::string PlayerData::Levels = Keys::SavedLevel;

int PlayerData::Introduction() {
    return wf::Engine::Current().settings().GetInt(Keys::Introduction, 0);
}

void PlayerData::SetIntroduction(int value) {
    wf::Engine::Current().settings().SetInt(Keys::Introduction, value);
}
