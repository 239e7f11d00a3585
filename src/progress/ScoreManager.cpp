#include "progress/ScoreManager.h"

#include <climits>
#include <string>

#include "engine/Engine.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/StoredKeys.h"

wf::Ref<ScoreManager> ScoreManager::instance;
int ScoreManager::Coins = 0;
int ScoreManager::TotalCoins = 0;
long long ScoreManager::unsaved_ = 0;

namespace {

// Takes the wallet's place once the last live one is gone; owned here, never in a scene.
ScoreManager* standIn = nullptr;

// The balance saturates rather than wrapping round into debt.
int Clamped(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void Show(const wf::Ref<wf::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

}  // namespace

void ScoreManager::Awake() {
    instance = this;
    wf::SettingsStore& store = wf::Engine::Current().settings();
    // Plus what was paid since the last write, which the store does not hold yet.
    if (store.HasKey(Keys::TotalCoins))
        TotalCoins = Clamped(store.GetInt(Keys::TotalCoins) + unsaved_);
    // Without the key the balance in memory stands (a fresh install, or just after a delete-all).
    Show(Totalcoins, TotalCoins);
    Show(Totalcoins2, TotalCoins);
    Show(TotalcoinsLevelcomple, TotalCoins);
    Show(Totalcoinsmodecomple, TotalCoins);
}

void ScoreManager::Update() {
    Show(Totalcoins, TotalCoins);
    Show(Totalcoins2, TotalCoins);
    Show(Totalcoins3, TotalCoins);
    // Also puts the balance back right after a delete-all.
    wf::Engine::Current().settings().SetInt(Keys::TotalCoins, TotalCoins);
    unsaved_ = 0;
}

void ScoreManager::OnDestroy() {
    if (instance != this) return;
    if (!standIn) standIn = new ScoreManager();
    instance = standIn;
}

void ScoreManager::AddPoints(int pointsToAdd) {
    Coins = pointsToAdd;
    TotalCoins = Clamped(static_cast<long long>(TotalCoins) + pointsToAdd);
    unsaved_ += pointsToAdd;
    ShowCoins();
}

void ScoreManager::Subpoint(int pointsToAdd) {
    Coins = pointsToAdd;
    TotalCoins = Clamped(static_cast<long long>(TotalCoins) - pointsToAdd);
    unsaved_ -= pointsToAdd;
    ShowCoins();
}

void ScoreManager::reset() {
    wf::Engine::Current().settings().DeleteAll();
}

void ScoreManager::ShowCoins() {
    Show(CoinText, Coins);
}

void ScoreManager::ResetStatics() {
    instance.reset();
    delete standIn;
    standIn = nullptr;
    Coins = 0;
    TotalCoins = 0;
    unsaved_ = 0;
}

void ScoreManager::Reflect(wf::TypeBuilder<ScoreManager>& t) {
    t.field("CoinText", &ScoreManager::CoinText)
        .field("Totalcoins", &ScoreManager::Totalcoins)
        .field("Totalcoins2", &ScoreManager::Totalcoins2)
        .field("Totalcoins3", &ScoreManager::Totalcoins3)
        .field("TotalcoinsLevelcomple", &ScoreManager::TotalcoinsLevelcomple)
        .field("Totalcoinsmodecomple", &ScoreManager::Totalcoinsmodecomple)
        .op("AddPoints", &ScoreManager::AddPoints)
        .op("Subpoint", &ScoreManager::Subpoint)
        .op("reset", &ScoreManager::reset)
        // `instance` is left out: tools name a component by its scene object, which the
        // stand-in has none of. They find the wallet in the scene instead.
        .staticField("Coins", &ScoreManager::Coins)
        .staticField("TotalCoins", &ScoreManager::TotalCoins);
    wf::TypeRegistry::AddStaticReset(&ScoreManager::ResetStatics);
}
