/*
 * Holds the money total in memory, shows it as text and writes it to the settings store on each
 * change. Start loads the total from GameScore and SetMoney saves it there, while ChangeMoney
 * saves the same total under totalMoneyKey. Sums go through one helper that stops at the limits of
 * int.
 */
#include "progress/MoneyManagement.h"

#include <climits>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/DeveloperMode.h"
#include "progress/StoredKeys.h"

namespace {

// Added in 64 bits, since signed int overflow is undefined: 2147483000 + 1000 gives INT_MAX.
int Added(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

std::string MoneyManagement::FormatMoney(int amount) {
    std::string digits = std::to_string(amount);
    // Negative amounts leave here too, so the grouping below never meets a minus sign.
    if (amount <= 50) return digits;
    // The desktop game groups with "," whatever the system's locale says.
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in where the digits left are a multiple of three: for 1234567 that is at i
        // = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

void MoneyManagement::Start() {
    // An AudioSource on this object replaces one set in the scene.
    if (auto* own = GetComponent<wf::AudioSource>()) audioSource = own;
    totalMoney = wf::Engine::Current().settings().GetInt(Keys::GameScore);
    ShowMoney();
}

void MoneyManagement::Update() {
    if (!DeveloperMode::DeveloperKeys) return;
    wf::Engine& engine = wf::Engine::Current();
    const wf::Input& input = engine.input();
    wf::SettingsStore& store = engine.settings();
    if (input.GetKeyDown("H")) store.DeleteAll();
    if (input.GetKeyDown("E") && !totalMoneyKey.empty())
        store.SetInt(totalMoneyKey, Added(store.GetInt(totalMoneyKey), 1000000));
    if (input.GetKeyDown("S")) {
        store.SetInt(Keys::GameScore, Added(totalMoney, 500));
        totalMoney = store.GetInt(Keys::GameScore);
        if (totalMoneyText) totalMoneyText->text = std::to_string(totalMoney);
    }
}

// Adds to the total rather than replacing it; a negative value takes money away, and nothing here
// stops the total at zero.
void MoneyManagement::SetMoney(int value) {
    totalMoney = Added(totalMoney, value);
    ShowMoney();
    wf::Engine::Current().settings().SetInt(Keys::GameScore, totalMoney);
}

void MoneyManagement::ChangeMoney(int value) {
    totalMoney = Added(totalMoney, value);
    ShowMoney();
    // No key set in the scene: nowhere to store it.
    if (!totalMoneyKey.empty()) wf::Engine::Current().settings().SetInt(totalMoneyKey, totalMoney);
}

// Id 0 plays the buy clip and any other id the error clip.
void MoneyManagement::PlayAudio(int id) {
    if (audioSource) audioSource->PlayOneShot(id == 0 ? buyClip : errorClip);
}

void MoneyManagement::ShowMoney() {
    if (totalMoneyText) totalMoneyText->text = FormatMoney(totalMoney);
}

void MoneyManagement::Reflect(wf::TypeBuilder<MoneyManagement>& t) {
    t.field("totalMoney", &MoneyManagement::totalMoney)
        .field("totalMoneyKey", &MoneyManagement::totalMoneyKey)
        .field("totalMoneyText", &MoneyManagement::totalMoneyText)
        .field("audioSource", &MoneyManagement::audioSource)
        .field("buyClip", &MoneyManagement::buyClip)
        .field("errorClip", &MoneyManagement::errorClip)
        .op("SetMoney", &MoneyManagement::SetMoney)
        .op("ChangeMoney", &MoneyManagement::ChangeMoney)
        .op("PlayAudio", &MoneyManagement::PlayAudio);
}
