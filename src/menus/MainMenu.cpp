#include "menus/MainMenu.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/AdLoad.h"
#include "ads/AdManager.h"
#include "ads/WatchVideo.h"
#include "engine/AudioSource.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "platform/GameConfig.h"
#include "progress/DailyReward.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"

namespace {

template <class T>
void SetShown(const wf::Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

template <class T>
bool Shown(const wf::Ref<T>& widget) {
    return widget && widget->gameObject().activeSelf();
}

// Behind the wait panel; without one (a menu opened on its own) the continuation runs at once
// rather than never.
void AfterWaitPanel(std::function<void()> then) {
    if (AdLoad* panel = AdLoad::Instance())
        panel->ShowPanel(std::move(then));
    else
        then();
}

}  // namespace

void MainMenu::Start() {
    wf::Time::SetTimeScale(1);
    if (AdManager::instance) AdManager::instance->ShowSmallBanner();
}

void MainMenu::Update() {
    // One press opens the panel once; back does nothing more while it is up.
    if (gameObject().engine().input().backKeyDown() && !Shown(ExitPanel)) ShowExitCanvas();
}

void MainMenu::ClickSound() {
    if (gameObject().engine().settings().GetInt(Keys::Sound) != 0) return;
    if (auto* source = GetComponent<wf::AudioSource>()) source->PlayOneShot(clicksound, 0.8f);
}

void MainMenu::PlayLevel() {
    ClickSound();
    if (AdManager::instance) AdManager::instance->ShowSettingBanner();
    wf::Ref<MainMenu> self = this;
    AfterWaitPanel([self] {
        // The panel outlives scenes: a menu that has gone meanwhile leads nowhere.
        MainMenu* menu = self.get();
        if (!menu) return;
        if (AdManager::instance) AdManager::instance->HideSettingBanner();
        menu->gameObject().engine().LoadScene("InAppurchase");
        SetShown(menu->MainMenuPanel, false);
    });
}

void MainMenu::SettingOpen() {
    if (AdManager::instance) AdManager::instance->ShowSettingBanner();
    wf::Ref<MainMenu> self = this;
    AfterWaitPanel([self] {
        if (MainMenu* menu = self.get()) SetShown(menu->SettingPanel, true);
    });
}

void MainMenu::SettingClose() {
    if (AdManager::instance) AdManager::instance->HideSettingBanner();
    SetShown(SettingPanel, false);
}

void MainMenu::ShowExitCanvas() {
    SetShown(ExitPanel, true);
    if (AdManager::instance) AdManager::instance->ShowSettingBanner();
}

void MainMenu::NOExit() {
    if (AdManager::instance) AdManager::instance->HideSettingBanner();
    SetShown(ExitPanel, false);
}

void MainMenu::YesExit() {
    ClickSound();
    gameObject().engine().device().Quit();
}

void MainMenu::Reset() {
    ClickSound();
    gameObject().engine().settings().DeleteAll();
}

void MainMenu::AfterWatchVideo() {
    wf::Ref<MainMenu> self = this;
    WatchVideo::WatchRewardedVideo(
        [self] {
            // The reward arrives after the advert; coins are paid even if the menu has gone.
            if (ScoreManager::instance) ScoreManager::instance->AddPoints(kVideoCoins);
            MainMenu* menu = self.get();
            if (!menu) return;
            SetShown(menu->GetReward, true);
            if (menu->RewardText) menu->RewardText->text = kRewardText;
        },
        [self] {
            if (MainMenu* menu = self.get()) SetShown(menu->VideoNotAvailable, true);
        });
}

void MainMenu::Hide(wf::GameObject* target) {
    ClickSound();
    if (target) target->SetActive(false);
}

void MainMenu::Crose(wf::GameObject* target) {
    DailyReward* reward = dailyReward.get();
    if (reward) reward->SetEnabled(true);
    if (target) target->SetActive(false);
    // A gift that is due covers the menu itself; until the gift has checked the day (_Today 0)
    // the menu comes back, and the check hides it again if a gift is due. The test is the gift's
    // own, so the turn of the year agrees with it.
    const int nextDay = gameObject().engine().settings().GetInt(Keys::NextDay);
    const bool giftDue =
        reward && reward->_Today != 0 && DailyReward::GiftDue(reward->_Today, nextDay);
    if (!giftDue) SetShown(MainMenuPanel, true);
}

void MainMenu::More() {
    gameObject().engine().device().OpenURL(std::string("market://search?q=pub:") +
                                           GameConfig::kPublisher);
}

void MainMenu::RateUs() {
    gameObject().engine().device().OpenURL(std::string("market://details?id=") +
                                           GameConfig::kStoreId);
}

void MainMenu::ReadPrivacyPolicy() {
    gameObject().engine().device().OpenURL(GameConfig::kPrivacyPolicyUrl);
}

void MainMenu::Reflect(wf::TypeBuilder<MainMenu>& t) {
    t.field("MainCanvas", &MainMenu::MainCanvas)
        .field("MainMenuPanel", &MainMenu::MainMenuPanel)
        .field("ExitPanel", &MainMenu::ExitPanel)
        .field("SettingPanel", &MainMenu::SettingPanel)
        .field("fader", &MainMenu::fader)
        .field("MainCamera", &MainMenu::MainCamera)
        .field("clicksound", &MainMenu::clicksound)
        .field("Play", &MainMenu::Play)
        .field("dailyReward", &MainMenu::dailyReward)
        .field("VideoNotAvailable", &MainMenu::VideoNotAvailable)
        .field("GetReward", &MainMenu::GetReward)
        .field("RewardText", &MainMenu::RewardText);
    t.op("PlayLevel", &MainMenu::PlayLevel)
        .op("SettingOpen", &MainMenu::SettingOpen)
        .op("SettingClose", &MainMenu::SettingClose)
        .op("ShowExitCanvas", &MainMenu::ShowExitCanvas)
        .op("NOExit", &MainMenu::NOExit)
        .op("YesExit", &MainMenu::YesExit)
        .op("Reset", &MainMenu::Reset)
        .op("AfterWatchVideo", &MainMenu::AfterWatchVideo)
        .op("Hide", &MainMenu::Hide)
        .op("Crose", &MainMenu::Crose)
        .op("More", &MainMenu::More)
        .op("RateUs", &MainMenu::RateUs)
        .op("ReadPrivacyPolicy", &MainMenu::ReadPrivacyPolicy);
}
