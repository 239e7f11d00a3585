/*
 * Runs the level selector from one stored number, the newest open level. Start reads it, sets the
 * scrollbar, marks the buttons and places the row; LateUpdate then keeps the row in step with the
 * scrollbar. A chosen level is checked against the store again, written back under a key and
 * followed by the loading scene. The lock pictures are only a display: the refusal itself happens
 * in LevelSelecter through NewestOpen and IsOpen, the same rules that the marks and the scroll
 * start build on.
 */
#include "menus/CLManager.h"

#include <algorithm>

#include "ads/WatchVideo.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"

namespace {

constexpr const char* kLoadingScene = "Loading";
constexpr const char* kCharacterScene = "InAppurchase";
// The character screen opens the selector under this name too: one scene, one name.
constexpr const char* kSelectorScene = "LevelSelector";
constexpr const char* kRewardText = "Congratulation! you have won 1000 Coins";

// Activates the object that carries the widget, not just the widget; an unset reference is
// skipped, so a scene may leave these out.
template <class T>
void Show(const wf::Ref<T>& widget) {
    if (widget) widget->gameObject().SetActive(true);
}

// A damaged store with a negative "SavedLevel" still leaves the first level open.
int NewestOpen(int savedLevel) {
    return std::max(savedLevel, 0);
}

}  // namespace

void CLManager::Reflect(wf::TypeBuilder<CLManager>& t) {
    t.field("levelID", &CLManager::levelID)
        .field("tempId", &CLManager::tempId)
        .field("levelKey", &CLManager::levelKey)
        .field("lockImage", &CLManager::lockImage)
        .field("levelCanvas", &CLManager::levelCanvas)
        .field("instructions", &CLManager::instructions)
        .field("LevelPanel", &CLManager::LevelPanel)
        .field("LTextPanel", &CLManager::LTextPanel)
        .field("Ltext", &CLManager::Ltext)
        .field("clicksound", &CLManager::clicksound)
        .field("scroll", &CLManager::scroll)
        .field("Video_Not_Available", &CLManager::Video_Not_Available)
        .field("Get_Reward", &CLManager::Get_Reward)
        .field("Reward_Text", &CLManager::Reward_Text);
    t.op("LevelSelect", &CLManager::LevelSelect)
        .op("LevelSelecter", &CLManager::LevelSelecter)
        .op("back", &CLManager::back)
        .op("reset", &CLManager::reset)
        .op("AfterWatch_Video", &CLManager::AfterWatch_Video)
        .op("TextOn", &CLManager::TextOn)
        .op("Hide", &CLManager::Hide);
}

// Levels repeat their positions every 16, and each run of four shares one. Level 22 gives 22 % 16
// = 6, then 6 / 4 = 1, so 0.333808. A saved value of 32 has no button, so the result is empty and
// Start leaves the scrollbar alone.
std::optional<float> CLManager::ScrollPositionOf(int savedLevel) {
    const int level = NewestOpen(savedLevel);
    if (level >= GameManager::kLevelCount) return std::nullopt;
    return kGroupScroll[static_cast<size_t>(level % 16 / 4)];
}

// Bounds the level on both sides as well as by progress: with 32 saved, levels 0 to 31 are open
// but 32 itself is not, and with a negative value saved only level 0 is.
bool CLManager::IsOpen(int level, int savedLevel) {
    return level >= 0 && level < GameManager::kLevelCount && level <= NewestOpen(savedLevel);
}

// The origin has to be taken before PlaceLevels first moves the content; taken later, it would
// already include a slide, and every placement would be off by that amount.
void CLManager::Awake() {
    if (!levelCanvas) return;
    if (auto* rt = levelCanvas->GetComponent<wf::RectTransform>()) {
        contentOrigin_ = rt->anchoredPosition;
    }
}

void CLManager::Start() {
    wf::Time::SetTimeScale(1);
    levelID = wf::Engine::Current().settings().GetInt(Keys::SavedLevel);
    // The scrollbar gets its value before PlaceLevels runs below, so the first placement already
    // shows the right group.
    if (const std::optional<float> at = ScrollPositionOf(levelID); at && scroll) {
        scroll->SetValue(*at);
    }
    MarkLevels();
    PlaceLevels();
}

// Polls the scrollbar each frame instead of listening for changes; PlaceLevels returns early while
// the value stays the same.
void CLManager::LateUpdate() {
    PlaceLevels();
}

// A button's place among the children is its level number, so reordering them in the scene changes
// which level gets which mark. Buttons below the newest level keep the look the scene gave them.
// With 32 saved, none of buttons 0 to 31 is animated or locked.
void CLManager::MarkLevels() {
    if (!levelCanvas) return;
    const int newest = NewestOpen(levelID);
    const std::vector<wf::GameObject*>& buttons = levelCanvas->children();
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int n = static_cast<int>(i);
        if (n == newest) {
            if (auto* animator = buttons[i]->GetComponent<wf::Animator>()) {
                animator->SetEnabled(true);
            }
        } else if (n > newest && lockImage) {
            if (auto* image = buttons[i]->GetComponent<wf::Image>()) image->sprite = lockImage;
        }
    }
}

// Slides the buttons so that the scrollbar's value shows the matching part of them.
void CLManager::PlaceLevels() {
    if (!scroll || !levelCanvas) return;
    auto* content = levelCanvas->GetComponent<wf::RectTransform>();
    if (!content) return;
    const float value = scroll->value;
    // placedAt_ starts at -1, outside the scrollbar's 0 to 1, so the first call gets past this
    // test and places the content.
    if (value == placedAt_) return;
    placedAt_ = value;
    const wf::GameObject* view = levelCanvas->parent();
    const float viewWidth =
        view ? wf::RectTransform::LayoutRectOf(*view).size().x : wf::Canvas::kReferenceSize.x;
    // The range is how far the content overhangs its parent. Content 3000 wide in a view of 1920
    // gives 1080, so a value of 0.5 shifts it 540 to the left. Content narrower than the view
    // gives 0 and stays put.
    const float range = std::max(0.0f, content->rect().size().x - viewWidth);
    content->anchoredPosition.x = contentOrigin_.x - value * range;
}

void CLManager::ClickSound() {
    // A stored 0 means sound is on; any other value silences the click.
    if (wf::Engine::Current().settings().GetInt(Keys::Sound) != 0) return;
    if (auto* source = GetComponent<wf::AudioSource>())
        source->PlayOneShot(clicksound, kClickVolume);
}

void CLManager::LevelSelect(int selectedLevel) {
    ClickSound();
    LevelSelecter(selectedLevel);
}

void CLManager::LevelSelecter(int level) {
    wf::Engine& engine = wf::Engine::Current();
    // Progress is read from the store again here, not from levelID, which holds the value Start
    // saw.
    const int saved = engine.settings().GetInt(Keys::SavedLevel);
    if (level > NewestOpen(saved)) {
        wf::Log::Info("Level is Locked");
        return;
    }
    // With every level won "SavedLevel" is 32, one past the last level: the level scene must
    // never be asked for a level it does not have.
    if (!IsOpen(level, saved)) {
        wf::Log::Warning(fmt::format("There is no level {}", level));
        return;
    }
    // The level is stored before the scene change is requested, so the choice is already in place
    // for whatever loads next. An empty levelKey falls back to the standard key.
    engine.settings().SetInt(levelKey.empty() ? Keys::Level : levelKey, level);
    engine.LoadScene(kLoadingScene);
}

void CLManager::back() {
    ClickSound();
    wf::Engine::Current().LoadScene(kCharacterScene);
}

void CLManager::reset() {
    ClickSound();
    wf::Engine& engine = wf::Engine::Current();
    engine.settings().DeleteAll();
    // MarkLevels runs only from Start and never takes a mark off, so the scene is opened afresh to
    // rebuild the locks from the emptied store.
    engine.LoadScene(kSelectorScene);
}

void CLManager::AfterWatch_Video() {
    ClickSound();
    // The reward can arrive after this screen has gone; the coins are paid all the same.
    wf::Ref<CLManager> self = this;
    WatchVideo::WatchRewardedVideo(
        [self] {
            // Payment comes ahead of the screen check, so the early return below skips only the
            // popup and its text.
            if (ScoreManager::instance) ScoreManager::instance->AddPoints(kVideoCoins);
            CLManager* screen = self.get();
            if (!screen) return;
            Show(screen->Get_Reward);
            if (screen->Reward_Text) screen->Reward_Text->text = kRewardText;
        },
        [self] {
            if (CLManager* screen = self.get()) Show(screen->Video_Not_Available);
        });
}

void CLManager::TextOn() {
    Show(instructions);
}

void CLManager::Hide(wf::GameObject* target) {
    ClickSound();
    if (target) target->SetActive(false);
}
