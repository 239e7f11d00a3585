#include "levels/GameManager.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "progress/PlayerData.h"
#include "progress/StoredKeys.h"
#include "wardrobe/InAppPurchase.h"

GameManager* GameManager::Instance = nullptr;
bool GameManager::Run = false;

namespace {

void SetActive(const wf::Ref<wf::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetAllActive(const std::vector<wf::Ref<wf::GameObject>>& objects, bool on) {
    for (const auto& o : objects) SetActive(o, on);
}

template <class W>
void ShowWidget(const wf::Ref<W>& widget, bool on) {
    if (widget) widget->gameObject().SetActive(on);
}

// Bytes in the UTF-8 sequence that starts with `lead`, so that typing never splits a letter.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

constexpr int kFadeSteps = 21;
constexpr float kFadeStep = 0.05f;
constexpr double kFadeWait = 0.005;

}  // namespace

void GameManager::Levels::Reflect(wf::RecordBuilder<Levels>& r) {
    r.field("LevelData", &Levels::LevelData)
        .field("LevelInfo", &Levels::LevelInfo)
        .field("PlayerPos", &Levels::PlayerPos)
        .field("cutscene", &Levels::cutscene)
        .field("UniformChange", &Levels::UniformChange)
        .field("ChatBox", &Levels::ChatBox)
        .field("CarOn", &Levels::CarOn)
        .field("Character", &Levels::Character)
        .field("EnableObject", &Levels::EnableObject)
        .field("DisableObject", &Levels::DisableObject)
        .field("Doors", &Levels::Doors)
        .field("levelReward", &Levels::levelReward);
}

void GameManager::Reflect(wf::TypeBuilder<GameManager>& t) {
    t.field("levels", &GameManager::levels)
        .field("LevelID", &GameManager::LevelID)
        .field("StoryScene", &GameManager::StoryScene)
        .field("StoryScenePos", &GameManager::StoryScenePos)
        .field("References", &GameManager::References)
        .field("settingPop", &GameManager::settingPop)
        .field("Player", &GameManager::Player)
        .field("PlayModeGUI", &GameManager::PlayModeGUI)
        .field("CarGUI", &GameManager::CarGUI)
        .field("CharacterGUI", &GameManager::CharacterGUI)
        .field("Tutorial", &GameManager::Tutorial)
        .field("Joystick", &GameManager::Joystick)
        .field("Controls", &GameManager::Controls)
        .field("MainCamera", &GameManager::MainCamera)
        .field("Car", &GameManager::Car)
        .field("SuccessFailCam", &GameManager::SuccessFailCam)
        .field("CarCamera", &GameManager::CarCamera)
        .field("Bag", &GameManager::Bag)
        .field("Click", &GameManager::Click)
        .field("Racers", &GameManager::Racers)
        .field("f_Image", &GameManager::f_Image)
        .field("CarInButton", &GameManager::CarInButton)
        .field("StartView", &GameManager::StartView)
        .field("StatementText", &GameManager::StatementText)
        .field("OkButton", &GameManager::OkButton)
        .field("DashboardCanvas", &GameManager::DashboardCanvas)
        .field("Map", &GameManager::Map)
        .field("InfoText", &GameManager::InfoText)
        .field("WinEndText", &GameManager::WinEndText)
        .field("TotalScore", &GameManager::TotalScore)
        .field("LevelScoreText", &GameManager::LevelScoreText)
        .field("TotalRewardCounttext", &GameManager::TotalRewardCounttext)
        .field("Score", &GameManager::Score)
        .field("EyeCutScene", &GameManager::EyeCutScene)
        .field("KickControls", &GameManager::KickControls)
        .field("LevelNineRace", &GameManager::LevelNineRace)
        .field("Banner", &GameManager::Banner)
        .field("sprint", &GameManager::sprint)
        .field("WinText", &GameManager::WinText)
        .field("RateBtnInWin", &GameManager::RateBtnInWin)
        .field("DoorLockedPanel", &GameManager::DoorLockedPanel)
        .field("Shirt", &GameManager::Shirt)
        .field("Pant", &GameManager::Pant)
        .field("Girl2Dress", &GameManager::Girl2Dress)
        .field("PopupCanvas", &GameManager::PopupCanvas)
        .field("Instruction", &GameManager::Instruction)
        .field("Win", &GameManager::Win)
        .field("Loose", &GameManager::Loose)
        .field("Pause", &GameManager::Pause)
        .field("Info", &GameManager::Info)
        .field("WinEnd", &GameManager::WinEnd)
        .field("SkipLevel_button", &GameManager::SkipLevel_button)
        .field("DressCanvas", &GameManager::DressCanvas)
        .field("CheatingCanvas", &GameManager::CheatingCanvas)
        .field("cutscenePanel", &GameManager::cutscenePanel)
        .field("VideoNotAvailable", &GameManager::VideoNotAvailable)
        .field("DoubleCoinsButton", &GameManager::DoubleCoinsButton)
        .field("levelUp", &GameManager::levelUp)
        .field("LevelFail", &GameManager::LevelFail)
        .field("timerStart", &GameManager::timerStart);
    t.op("LevelInstructions", &GameManager::LevelInstructions)
        .op("StartOk", &GameManager::StartOk)
        .op("LevelPositions", &GameManager::LevelPositions)
        .op("CharacterControls", &GameManager::CharacterControls)
        .op("CharacterControlsOff", &GameManager::CharacterControlsOff)
        .op("CarControls", &GameManager::CarControls)
        .op("PlayerCar", &GameManager::PlayerCar)
        .op("GuiOff", &GameManager::GuiOff)
        .op("GuiOn", &GameManager::GuiOn)
        .op("ImageFade", &GameManager::ImageFade)
        .op("FadeInOut", &GameManager::FadeInOut)
        .op("CutSceneManagement", &GameManager::CutSceneManagement)
        .op("PlayerUniform", &GameManager::PlayerUniform)
        .op("ItemChange_end", &GameManager::ItemChange_end)
        .op("LetsView", &GameManager::LetsView)
        .op("ButtonClick", &GameManager::ButtonClick)
        .op("LevelInfo", &GameManager::LevelInfo)
        .op("InfoOk", &GameManager::InfoOk);
    t.staticField("Run", &GameManager::Run);
    wf::TypeRegistry::AddStaticReset([] {
        Instance = nullptr;
        Run = false;
    });
}

// ---- start of the scene -----------------------------------------------------------------------

void GameManager::Awake() {
    Instance = this;
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameManager::Start() {
    wf::SettingsStore& store = gameObject().engine().settings();
    if (PlayerData::Introduction() != 0) {
        StartLevel();
    } else {
        StartStory();
    }
    // Only the newest unlocked level (or one past it) can be skipped.
    if (SkipLevel_button)
        SkipLevel_button->interactable = LevelID >= store.GetInt(Keys::SavedLevel);
}

int GameManager::LevelToPlay() const {
    const int stored = gameObject().engine().settings().GetInt(Keys::Level);
    const int last = std::min<int>(kLevelCount, static_cast<int>(levels.size())) - 1;
    if (last < 0) {
        wf::Log::Warning(
            fmt::format("The level table is empty; stored Level {} has no content", stored));
        return 0;
    }
    const int level = std::clamp(stored, 0, last);
    if (level != stored) {
        wf::Log::Warning(
            fmt::format("Stored Level {} is outside 0..{}; playing level {}", stored, last, level));
    }
    return level;
}

void GameManager::StartLevel() {
    LevelID = LevelToPlay();
    const Levels* level = CurrentLevel();
    if (level) SetActive(level->LevelData, true);
    ItemChange_end();
    LevelPositions();
    // minimap: its "show" set to false here once the minimap exists
    if (level && level->UniformChange) PlayerUniform();
    wf::Time::SetTimeScale(1);
    LetsView();
    Run = false;
    GuiOff();
    SetActive(Controls, false);
    // doors: each present door's MainDoor.UnLocked set to true here once MainDoor exists
}

void GameManager::StartStory() {
    LevelID = 0;
    SetActive(StoryScene, true);
    if (wf::GameObject* girl = ChosenCharacter()) {
        girl->SetActive(true);
        if (StoryScenePos) {
            const wf::Transform& at = StoryScenePos->transform();
            girl->transform().SetPositionAndRotation(at.position(), at.rotation());
        }
    }
    GuiOff();
}

wf::GameObject* GameManager::ChosenCharacter() const {
    const int id = InAppPurchase::ID;
    if (id < 0 || id >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<size_t>(id)].get();
}

const GameManager::Levels* GameManager::CurrentLevel() const {
    if (LevelID < 0 || LevelID >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(LevelID)];
}

// ---- start view and instructions --------------------------------------------------------------

void GameManager::LetsView() {
    StopSequence(startView_);
    startView_ = StartSequence(StartViewFade());
}

wf::Sequence GameManager::StartViewFade() {
    wf::Ref<wf::Image> view = StartView;
    if (!view) co_return;
    wf::Ref<wf::CanvasGroup> group = view->GetComponent<wf::CanvasGroup>();
    view->gameObject().SetActive(true);
    // Without a group there is nothing to fade, and the cover must not stay up.
    if (group) {
        group->alpha = 1;
        // Counted from 1 so that the last step lands on 0 exactly.
        for (int step = 1; group && group->alpha > 0; ++step) {
            group->alpha = std::max(0.0f, 1.0f - 0.01f * static_cast<float>(step));
            co_await wf::Wait(0.0005);
        }
    }
    if (view) view->gameObject().SetActive(false);
}

void GameManager::LevelInstructions() {
    ShowWidget(PopupCanvas, true);
    SetActive(Instruction, true);
    SetActive(OkButton, false);
    if (StatementText) StatementText->text.clear();
    const Levels* level = CurrentLevel();
    StopSequence(instructions_);
    instructions_ = StartSequence(TypeInstructions(level ? level->LevelInfo : std::string()));
}

wf::Sequence GameManager::TypeInstructions(std::string text) {
    co_await wf::Wait(1);
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (StatementText) StatementText->text.append(text, i, n);
        i += n;
        ButtonClick();
        co_await wf::Wait(0.05);
    }
    co_await wf::Wait(0.4);
    SetActive(OkButton, true);
    wf::Time::SetTimeScale(0);
}

void GameManager::StartOk() {
    // A call before the typing ended must not have it stop time again afterwards.
    StopSequence(instructions_);
    // follow camera: RPGCamera on MainCamera enabled here once it exists
    wf::Time::SetTimeScale(1);
    SetActive(Instruction, false);
    ShowWidget(PopupCanvas, false);
    timerStart = true;
    SetActive(Map, true);
    GuiOn();
    const Levels* level = CurrentLevel();
    if (LevelID == 4) {
        SetActive(KickControls, true);
        SetActive(Map, false);
    } else if (level && level->ChatBox) {
        // dialogue box: ChatBox on References enabled and LevelStatements() called once it exists
    } else if (LevelID == 20) {
        SetActive(CheatingCanvas, true);
    } else {
        CharacterControls();
    }
}

// ---- control schemes --------------------------------------------------------------------------

void GameManager::LevelPositions() {
    wf::GameObject* girl = ChosenCharacter();
    if (!girl) return;
    girl->SetActive(true);
    const Levels* level = CurrentLevel();
    if (level && level->PlayerPos) {
        const wf::Transform& at = level->PlayerPos->transform();
        girl->transform().SetPositionAndRotation(at.position(), at.rotation());
    }
    // follow camera: RPGCamera's target set to the chosen character here once it exists
}

void GameManager::CharacterControls() {
    if (LevelID != 0) {
        SetAllActive(CharacterGUI, true);
    } else {
        SetActive(Joystick, true);
    }
    // movement: PlayerMove, PlayerAnimationC, PlayerInputControllerC enabled once they exist
    if (wf::GameObject* girl = ChosenCharacter()) girl->tag = "Player";
    // minimap: follows the chosen character here once the minimap exists
    SetActive(Controls, true);
    SetActive(Joystick, true);
    if (DashboardCanvas) DashboardCanvas->SetEnabled(false);
}

void GameManager::CharacterControlsOff() {
    SetAllActive(CharacterGUI, false);
    SetActive(Joystick, false);
}

void GameManager::CarControls() {
    SetAllActive(CarGUI, true);
    SetActive(Controls, false);
    SetActive(sprint, false);
    if (DashboardCanvas) DashboardCanvas->SetEnabled(true);
    // minimap: "show" set to true and follows Car here once the minimap exists
}

void GameManager::PlayerCar() {
    SetActive(CarCamera, true);
    SetActive(MainCamera, false);
    if (wf::GameObject* girl = ChosenCharacter()) girl->SetActive(false);
    // minimap: follows Car here once the minimap exists
}

void GameManager::GuiOff() {
    SetAllActive(PlayModeGUI, false);
    // minimap: "show" set to false here once the minimap exists
}

void GameManager::GuiOn() {
    SetAllActive(PlayModeGUI, true);
    // minimap: "show" set to true here once the minimap exists
}

// ---- fades and effects ------------------------------------------------------------------------

void GameManager::ImageFade() {
    StopSequence(fade_);
    fade_ = StartSequence(BlackFade(true));
}

void GameManager::FadeInOut() {
    StopSequence(fade_);
    fade_ = StartSequence(BlackFade(false));
}

// Each 0.005 s wait lasts a frame, so each half takes 21 frames.
wf::Sequence GameManager::BlackFade(bool fadeIn) {
    wf::Ref<wf::Image> image = f_Image;
    if (!image) co_return;
    wf::Ref<wf::CanvasGroup> group = image->GetComponent<wf::CanvasGroup>();
    image->gameObject().SetActive(true);
    if (fadeIn) {
        if (group) group->alpha = 0;
        for (int i = 1; i <= kFadeSteps; ++i) {
            if (group) group->alpha = std::min(1.0f, kFadeStep * static_cast<float>(i));
            co_await wf::Wait(kFadeWait);
        }
        co_await wf::Wait(1);
    }
    if (group) group->alpha = 1;
    for (int i = 1; i <= kFadeSteps; ++i) {
        if (group) group->alpha = std::max(0.0f, 1.0f - kFadeStep * static_cast<float>(i));
        co_await wf::Wait(kFadeWait);
    }
    if (image) image->gameObject().SetActive(false);
}

void GameManager::EyeBlinkCutScene([[maybe_unused]] std::string statement,
                                   [[maybe_unused]] float time) {
    SetActive(EyeCutScene, true);
    // eye-blink effect: its Statement and TextTime set to statement and time once it exists
}

void GameManager::CutSceneManagement() {
    // cutscene director: the director on this object enabled here once it exists
}

void GameManager::PlayerUniform() {
    // dress shop: BuyDress_Player_1 and _2 (InAppPurchase::ID) on DressCanvas once it exists
}

void GameManager::ItemChange_end() {
    const Levels* level = CurrentLevel();
    if (!level) return;
    SetAllActive(level->DisableObject, false);
    SetAllActive(level->EnableObject, true);
}

// ---- sounds and the info popup ----------------------------------------------------------------

void GameManager::ButtonClick() {
    if (gameObject().engine().settings().GetInt(Keys::Sound) != 0 || !Click) return;
    if (auto* source = GetComponent<wf::AudioSource>()) source->PlayOneShot(Click, 0.6f);
}

void GameManager::LevelInfo() {
    ShowWidget(PopupCanvas, true);
    SetActive(Info, true);
    wf::Time::SetTimeScale(1);
}

void GameManager::InfoOk() {
    ButtonClick();
    ShowWidget(PopupCanvas, false);
    SetActive(Info, false);
    wf::Time::SetTimeScale(1);
}
