#include "progress/DailyReward.h"

#include <array>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"

namespace {

struct Gift {
    int coins;
    const char* text;
};

// The seventh gift says only what it pays: collecting it unlocks nothing but the coins.
constexpr std::array<Gift, 7> kGifts{{
    {200, "You have Got 200 Coins"},
    {500, "You have Got 500 Coins"},
    {1000, "You have Got 1000 Coins"},
    {1200, "You have Got 1200 Coins"},
    {1500, "You have Got 1500 Coins"},
    {1800, "You have Got 1800 Coins"},
    {2000, "You have Got 2000 Coins"},
}};

template <class T>
void SetShown(const wf::Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void DailyReward::Start() {
    StartSequence(Check());
}

bool DailyReward::GiftDue(int today, int nextDay) {
    // "NextDay" is always the collection day + 1, or today when first written, so within one year
    // today >= nextDay - 1. A smaller day means the year has turned since: the gift is due, not
    // withheld until the old day number comes round again.
    return today >= nextDay || today < nextDay - 1;
}

wf::Sequence DailyReward::Check() {
    co_await wf::Wait(_WaitBeforeActivating);
    wf::Engine& engine = wf::Engine::Current();
    wf::SettingsStore& store = engine.settings();
    const int buttons = static_cast<int>(dayRewardButton.size());
    const int collected = store.GetInt(Keys::CollectedDay);
    // A finished cycle starts again (a damaged negative index too).
    if (collected >= buttons || collected < 0) store.SetInt(Keys::CollectedDay, 0);
    if (!store.HasKey(Keys::NextDay)) store.SetInt(Keys::NextDay, engine.device().dayOfYear());
    _NextDay = store.GetInt(Keys::NextDay);
    _Today = engine.device().dayOfYear();
    if (GiftDue(_Today, _NextDay)) Offer(store.GetInt(Keys::CollectedDay));
}

void DailyReward::Offer(int day) {
    SetShown(RewardsPanel, true);
    SetShown(BlackPanel, true);
    if (MainMenuPanel) MainMenuPanel->SetActive(false);
    const wf::OpInfo* collect = type().FindOp("CollectReward");
    for (const wf::Ref<wf::Button>& ref : dayRewardButton) {
        wf::Button* button = ref.get();
        if (!button) continue;
        button->interactable = false;
        // Drop any collection call bound before, so a button never pays twice or the wrong gift;
        // the scene's own calls (the click sound) stay.
        std::erase_if(button->onClick.calls, [&](const wf::EventCall& c) {
            return c.op == collect && c.target.get() == this;
        });
    }
    if (day < 0 || day >= static_cast<int>(dayRewardButton.size())) return;
    wf::Button* due = dayRewardButton[static_cast<size_t>(day)].get();
    if (!due) return;
    // Bound as an operation call, not a lambda, so the automation interface shows what it does.
    wf::EventCall call;
    call.target = this;
    call.op = collect;
    call.arg.kind = wf::ArgKind::Int;
    call.arg.i = day;
    due->onClick.RemoveAllListeners();
    due->onClick.calls.push_back(std::move(call));
    due->interactable = true;
}

void DailyReward::CollectReward(int dayToGet) {
    if (dayToGet >= 0 && dayToGet < static_cast<int>(kGifts.size())) {
        const Gift& gift = kGifts[static_cast<size_t>(dayToGet)];
        if (ScoreManager::instance) ScoreManager::instance->AddPoints(gift.coins);
        if (CoinsText) CoinsText->text = gift.text;
    }
    wf::SettingsStore& store = wf::Engine::Current().settings();
    store.SetInt(Keys::NextDay, _Today + 1);
    store.SetInt(Keys::CollectedDay, store.GetInt(Keys::CollectedDay) + 1);
    SetShown(RewardCollectedPanel, true);
    SetShown(RewardsPanel, false);
}

void DailyReward::okayButton() {
    SetShown(BlackPanel, false);
    SetShown(RewardCollectedPanel, false);
    if (MainMenuPanel) MainMenuPanel->SetActive(true);
}

void DailyReward::ButtonClickSound() {
    if (wf::Engine::Current().settings().GetInt(Keys::Sound) != 0) return;
    if (auto* source = GetComponent<wf::AudioSource>()) source->PlayOneShot(ButonClick, 0.5f);
}

void DailyReward::Reflect(wf::TypeBuilder<DailyReward>& t) {
    t.field("_WaitBeforeActivating", &DailyReward::_WaitBeforeActivating)
        .field("_Today", &DailyReward::_Today)
        .field("_NextDay", &DailyReward::_NextDay)
        .field("RewardsPanel", &DailyReward::RewardsPanel)
        .field("BlackPanel", &DailyReward::BlackPanel)
        .field("MainMenuPanel", &DailyReward::MainMenuPanel)
        .field("RewardCollectedPanel", &DailyReward::RewardCollectedPanel)
        .field("dayRewardButton", &DailyReward::dayRewardButton)
        .field("CoinsText", &DailyReward::CoinsText)
        .field("ButonClick", &DailyReward::ButonClick)
        .op("CollectReward", &DailyReward::CollectReward)
        .op("okayButton", &DailyReward::okayButton)
        .op("ButtonClickSound", &DailyReward::ButtonClickSound);
}
