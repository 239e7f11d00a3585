/*
 * Runs one level from its opening to its outcome. Start chooses the story or the stored level; the
 * level path sets up the scene and the chosen character, and StartOk hands over control once the
 * instructions are confirmed. LevelComplete and failLevel both pass through Decide, which accepts
 * only the first outcome, and then a timed sequence brings up the popup. Instructions, popups and
 * pausing share one global time scale, so each step that stops it relies on a later one to set it
 * running again. Video and ad-panel callbacks hold a Ref, because they may answer after the scene
 * has gone.
 */
#include "levels/GameManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/AdLoad.h"
#include "ads/AdManager.h"
#include "ads/WatchVideo.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Text.h"
#include "platform/GameConfig.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/minimap/MapController.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerInputControllerC.h"
#include "player/PlayerMove.h"
#include "player/RPGCamera.h"
#include "progress/CLProgress.h"
#include "progress/DeveloperMode.h"
#include "progress/PlayerData.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"
#include "story/ChatBox.h"
#include "story/CutSceneManager.h"
#include "story/EyeCutScene.h"
#include "wardrobe/DressPurchase.h"
#include "wardrobe/InAppPurchase.h"
#include "world/MainDoor.h"

// Both statics outlive the scene; the reset added in Reflect returns them to these values.
GameManager* GameManager::Instance = nullptr;
bool GameManager::Run = false;

namespace {

// Scene references may be left unset, so the helpers skip empty ones instead of asking every
// caller to test.
void SetActive(const wf::Ref<wf::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void SetAllActive(const std::vector<wf::Ref<wf::GameObject>>& objects, bool on) {
    for (const auto& o : objects) SetActive(o, on);
}

// The minimap's "show", and what it follows; nothing without a map.
void MapShow(const wf::Ref<wf::GameObject>& map, bool on) {
    if (MapController* controller = MapController::Of(map.get())) controller->Show(on);
}

void MapFollow(const wf::Ref<wf::GameObject>& map, wf::GameObject* object) {
    if (MapController* controller = MapController::Of(map.get())) controller->Follow(object);
}

// Switches the whole object that carries the widget, unlike SetEnabled, which concerns only the
// component.
template <class W>
void ShowWidget(const wf::Ref<W>& widget, bool on) {
    if (widget) widget->gameObject().SetActive(on);
}

// Bytes in the UTF-8 sequence that starts with `lead`, so that typing never splits a letter.
size_t Utf8Length(unsigned char lead) {
    // The byte 0xC3 that begins "é" gives 2, plain ASCII gives 1. A stray continuation byte such
    // as 0xA9 also gives 1, so the typing loop still moves on.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Levels whose win keeps the view they end on: the outcome camera is switched off again.
bool KeepsItsOwnView(int level) {
    switch (level) {
        case 4:
        case 8:
        case 11:
        case 18:
        case 19:
        case 20:
        case 25:
            return true;
        default:
            return false;
    }
}

// Step 20 reaches the full range (20 x 0.05 = 1) and step 21 goes beyond it. The clamps in
// BlackFade then make the last step land exactly on 1 or 0 despite float rounding.
constexpr int kFadeSteps = 21;
constexpr float kFadeStep = 0.05f;
constexpr double kFadeWait = 0.005;

}  // namespace

// The strings are the names by which scene data reaches the members, so renaming a member must
// leave its string alone.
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
    // These methods can be called by name, from buttons and events for instance. All of them take
    // no argument; one that needs a parameter is bound through the other op overload.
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
        .op("InfoOk", &GameManager::InfoOk)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("failLevel", &GameManager::failLevel)
        .op("NextLevel", &GameManager::NextLevel)
        .op("DoubleCoins", &GameManager::DoubleCoins)
        .op("SkipLevel", &GameManager::SkipLevel)
        .op("PauseMenu", &GameManager::PauseMenu)
        .op("Resume", &GameManager::Resume)
        .op("Restart", &GameManager::Restart)
        .op("Home", &GameManager::Home)
        .op("HomeSuccess", &GameManager::HomeSuccess)
        .op("Setting_Open", &GameManager::Setting_Open)
        .op("Close_Setting", &GameManager::Close_Setting)
        .op("AddsCode", &GameManager::AddsCode)
        .op("rateUs", &GameManager::rateUs)
        .op("MoreGames", &GameManager::MoreGames);
    t.staticField("Run", &GameManager::Run);
    // Instance is a plain pointer to a component, which has no field kind, so it is cleared here
    // by hand and not offered as a static field.
    wf::TypeRegistry::AddStaticReset([] {
        Instance = nullptr;
        Run = false;
    });
}

// ---- start of the scene -----------------------------------------------------------------------

void GameManager::Awake() {
    Instance = this;
    // Made now, not from a button in the middle of a frame.
    analytics::AnalyticsService::Of(gameObject().engine());
}

void GameManager::OnDestroy() {
    // The comparison protects a newer manager: if its Awake has already run, the old one must not
    // wipe the pointer.
    if (Instance == this) Instance = nullptr;
    // The win popup's large banner must not stay over the next scene.
    if (AdManager* ads = AdManager::instance) ads->HideSuccessBanner();
}

void GameManager::Update() {
    // The shortcut leaves through NextLevel, so it logs the event and stores progress as a real
    // win does.
    if (DeveloperMode::DeveloperKeys && gameObject().engine().input().GetKey("N")) NextLevel();
}

void GameManager::Start() {
    wf::SettingsStore& store = gameObject().engine().settings();
    // Done ahead of the choice below, so story and level show the same skin.
    WearChosenSkin();
    // Either branch sets LevelID, which the skip button test afterwards depends on. With a
    // SavedLevel of 7, level 7 can be skipped and level 5 cannot.
    if (PlayerData::Introduction() != 0) {
        StartLevel();
    } else {
        StartStory();
    }
    // Only the newest unlocked level (or one past it) can be skipped.
    if (SkipLevel_button)
        SkipLevel_button->interactable = LevelID >= store.GetInt(Keys::SavedLevel);
}

// The skin picked on the character screen travels in memory, like the character itself.
void GameManager::WearChosenSkin() {
    // A negative ID would turn into a huge index as size_t. It is read as 0 here, but
    // ChosenCharacter still returns null for it, so nothing is painted.
    const size_t id = static_cast<size_t>(std::max(0, InAppPurchase::ID));
    if (id >= InAppPurchase::SelectedSkin.size() || !InAppPurchase::SelectedSkin[id]) return;
    wf::GameObject* girl = ChosenCharacter();
    if (!girl) return;
    for (auto* figure : girl->GetComponentsInChildren<wf::SkinnedMeshRenderer>(true))
        figure->SetMaterial(InAppPurchase::SelectedSkin[id]);
}

int GameManager::LevelToPlay() const {
    const int stored = gameObject().engine().settings().GetInt(Keys::Level);
    // The shorter of the level count and the scene's table sets the limit: with 10 entries in the
    // table last is 9, and a stored 12 plays level 9.
    const int last = std::min<int>(kLevelCount, static_cast<int>(levels.size())) - 1;
    if (last < 0) {
        wf::Log::Warning(
            fmt::format("The level table is empty; stored Level {} has no content", stored));
        // Level 0 has no entry either in this case; CurrentLevel returns null and its callers do
        // without level data.
        return 0;
    }
    // Only the level played is corrected; the stored value is left as it is.
    const int level = std::clamp(stored, 0, last);
    if (level != stored) {
        wf::Log::Warning(
            fmt::format("Stored Level {} is outside 0..{}; playing level {}", stored, last, level));
    }
    return level;
}

void GameManager::StartLevel() {
    // Must come first: CurrentLevel, ItemChange_end and LevelPositions all index with LevelID.
    LevelID = LevelToPlay();
    const Levels* level = CurrentLevel();
    if (level) SetActive(level->LevelData, true);
    // Follows LevelData, so the level's own enable and disable lists have the last word on objects
    // named in both.
    ItemChange_end();
    LevelPositions();
    MapShow(Map, false);
    if (level && level->UniformChange) PlayerUniform();
    // The previous scene may have ended with time stopped, as the lose popup does.
    wf::Time::SetTimeScale(1);
    LetsView();
    Run = false;
    // The play interface stays hidden through the opening; StartOk brings it back with GuiOn.
    GuiOff();
    SetActive(Controls, false);
    // The opening may live outside the level's content: it runs once switched on.
    if (level) SetActive(level->cutscene, true);
    if (level) {
        // Opens only the doors listed for this level; entries without a MainDoor are passed over.
        for (const auto& door : level->Doors)
            if (door)
                if (auto* lock = door->GetComponent<MainDoor>()) lock->UnLocked = true;
    }
}

// The story uses its own start position and leaves the level table alone: no level content, object
// lists or doors are touched.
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

// Null when the ID is out of range or its slot is empty, so each caller tests the result.
wf::GameObject* GameManager::ChosenCharacter() const {
    const int id = InAppPurchase::ID;
    if (id < 0 || id >= static_cast<int>(Player.size())) return nullptr;
    return Player[static_cast<size_t>(id)].get();
}

// Points into levels and is therefore fetched anew by each method rather than stored. Null stands
// for a LevelID without a table entry.
const GameManager::Levels* GameManager::CurrentLevel() const {
    if (LevelID < 0 || LevelID >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(LevelID)];
}

// ---- start view and instructions --------------------------------------------------------------

void GameManager::LetsView() {
    // A second call restarts the fade instead of letting two sequences write the same alpha.
    StopSequence(startView_);
    startView_ = StartSequence(StartViewFade());
}

wf::Sequence GameManager::StartViewFade() {
    // Held as Refs and tested again after waiting, because the scene can remove the image while
    // the sequence sleeps.
    wf::Ref<wf::Image> view = StartView;
    if (!view) co_return;
    wf::Ref<wf::CanvasGroup> group = view->GetComponent<wf::CanvasGroup>();
    view->gameObject().SetActive(true);
    // Without a group there is nothing to fade, and the cover must not stay up.
    if (group) {
        group->alpha = 1;
        // Counted from 1 so that the last step lands on 0 exactly.
        for (int step = 1; group && group->alpha > 0; ++step) {
            // Computed from the step number instead of subtracting each time, so rounding errors
            // do not add up: step 50 gives 0.5, step 100 gives 0.
            group->alpha = std::max(0.0f, 1.0f - 0.01f * static_cast<float>(step));
            co_await wf::Wait(0.0005);
        }
    }
    if (view) view->gameObject().SetActive(false);
}

void GameManager::LevelInstructions() {
    ShowWidget(PopupCanvas, true);
    SetActive(Instruction, true);
    // OK stays hidden until the typing has finished.
    SetActive(OkButton, false);
    if (StatementText) StatementText->text.clear();
    const Levels* level = CurrentLevel();
    StopSequence(instructions_);
    // Without level data the text is empty; the OK button then simply appears after the two fixed
    // waits, 1.4 seconds in all.
    instructions_ = StartSequence(TypeInstructions(level ? level->LevelInfo : std::string()));
}

// Takes the text by value because the sequence goes on long after LevelInstructions has returned;
// a reference could dangle.
wf::Sequence GameManager::TypeInstructions(std::string text) {
    co_await wf::Wait(1);
    for (size_t i = 0; i < text.size();) {
        // The length is cut to the bytes that remain, so a sequence broken off at the end of the
        // text is not read past.
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (StatementText) StatementText->text.append(text, i, n);
        i += n;
        ButtonClick();
        // One letter each 0.05 s: 40 letters take about 2 s, plus the waits before and after.
        // These waits follow game time, so a pause also holds the typing.
        co_await wf::Wait(0.05);
    }
    co_await wf::Wait(0.4);
    SetActive(OkButton, true);
    // Has to come last, since the waits above could not elapse with time stopped. StartOk sets it
    // running again.
    wf::Time::SetTimeScale(0);
}

void GameManager::StartOk() {
    // A call before the typing ended must not have it stop time again afterwards.
    StopSequence(instructions_);
    if (MainCamera)
        if (auto* follow = MainCamera->GetComponent<RPGCamera>()) follow->SetEnabled(true);
    wf::Time::SetTimeScale(1);
    SetActive(Instruction, false);
    ShowWidget(PopupCanvas, false);
    timerStart = true;
    SetActive(Map, true);
    GuiOn();
    const Levels* level = CurrentLevel();
    // Only one of these openings runs, and their order matters: level 4 is settled before its
    // ChatBox flag is looked at, and level 20 reaches its own branch only without that flag.
    if (LevelID == 4) {
        // She plays with the kick controls alone, but the kick zone still has to know her.
        if (wf::GameObject* girl = ChosenCharacter()) girl->tag = "Player";
        SetActive(KickControls, true);
        // Undoes the SetActive above; for this level the map is not wanted.
        SetActive(Map, false);
    } else if (level && level->ChatBox) {
        // The dialogue box hands control over when its talk closes.
        ChatBox* chat = References ? References->GetComponent<ChatBox>() : nullptr;
        if (chat) {
            chat->SetEnabled(true);
            chat->LevelStatements();
        } else {
            wf::Log::Warning(fmt::format(
                "Level {} opens with a talk, but References carries no ChatBox", LevelID));
        }
    } else if (LevelID == 20) {
        SetActive(CheatingCanvas, true);
    } else {
        CharacterControls();
    }
}

// ---- control schemes --------------------------------------------------------------------------

void GameManager::LevelPositions() {
    // Can also be called by name during play, and then puts the character back at the level's
    // start.
    wf::GameObject* girl = ChosenCharacter();
    if (!girl) return;
    girl->SetActive(true);
    const Levels* level = CurrentLevel();
    if (level && level->PlayerPos) {
        const wf::Transform& at = level->PlayerPos->transform();
        girl->transform().SetPositionAndRotation(at.position(), at.rotation());
    }
    // The camera is given its target even when the level names no start position.
    if (MainCamera)
        if (auto* follow = MainCamera->GetComponent<RPGCamera>()) follow->target = girl;
}

void GameManager::CharacterControls() {
    // Level 0 starts with the joystick alone, and its CharacterGUI is left as it was.
    if (LevelID != 0) {
        SetAllActive(CharacterGUI, true);
    } else {
        SetActive(Joystick, true);
    }
    if (wf::GameObject* girl = ChosenCharacter()) {
        // Each component is looked up separately, so a character lacking one still gets the
        // others.
        if (auto* move = girl->GetComponent<PlayerMove>()) move->SetEnabled(true);
        if (auto* animation = girl->GetComponent<PlayerAnimationC>()) animation->SetEnabled(true);
        if (auto* input = girl->GetComponent<PlayerInputControllerC>()) input->SetEnabled(true);
    }
    // Triggers recognise her by this tag: Checkpoint, for one, ignores colliders whose object is
    // not tagged "Player".
    if (wf::GameObject* girl = ChosenCharacter()) girl->tag = "Player";
    MapFollow(Map, ChosenCharacter());
    SetActive(Controls, true);
    SetActive(Joystick, true);
    // Only the canvas component is disabled, the object stays active; CarControls enables it
    // again.
    if (DashboardCanvas) DashboardCanvas->SetEnabled(false);
}

// Hides the widgets only. The movement, animation and input components that CharacterControls
// enabled remain enabled.
void GameManager::CharacterControlsOff() {
    SetAllActive(CharacterGUI, false);
    SetActive(Joystick, false);
}

// Changes the interface for driving but not the view. PlayerCar does the other half, switching the
// camera and hiding the character, so a full change to the car takes both.
void GameManager::CarControls() {
    SetAllActive(CarGUI, true);
    SetActive(Controls, false);
    SetActive(sprint, false);
    if (DashboardCanvas) DashboardCanvas->SetEnabled(true);
    MapShow(Map, true);
    MapFollow(Map, Car.get());
}

void GameManager::PlayerCar() {
    SetActive(CarCamera, true);
    SetActive(MainCamera, false);
    if (wf::GameObject* girl = ChosenCharacter()) girl->SetActive(false);
    MapFollow(Map, Car.get());
}

// The map is hidden through its controller, which is separate from the active state of the Map
// object that StartOk and WinSequence set.
void GameManager::GuiOff() {
    SetAllActive(PlayModeGUI, false);
    MapShow(Map, false);
}

void GameManager::GuiOn() {
    SetAllActive(PlayModeGUI, true);
    MapShow(Map, true);
}

// ---- fades and effects ------------------------------------------------------------------------

void GameManager::ImageFade() {
    // Shares fade_ with FadeInOut, so whichever was called last owns the image.
    StopSequence(fade_);
    fade_ = StartSequence(BlackFade(true));
}

void GameManager::FadeInOut() {
    // Passing false skips the darkening: the screen is black at once and then clears.
    StopSequence(fade_);
    fade_ = StartSequence(BlackFade(false));
}

// Each 0.005 s wait lasts a frame, so each half takes 21 frames.
wf::Sequence GameManager::BlackFade(bool fadeIn) {
    wf::Ref<wf::Image> image = f_Image;
    if (!image) co_return;
    // Optional: without a group the image shows unfaded for the same time and is then hidden.
    wf::Ref<wf::CanvasGroup> group = image->GetComponent<wf::CanvasGroup>();
    image->gameObject().SetActive(true);
    if (fadeIn) {
        if (group) group->alpha = 0;
        for (int i = 1; i <= kFadeSteps; ++i) {
            if (group) group->alpha = std::min(1.0f, kFadeStep * static_cast<float>(i));
            co_await wf::Wait(kFadeWait);
        }
        // Holds full black for a second before clearing.
        co_await wf::Wait(1);
    }
    // Needed when the first half was skipped, because the previous fade left alpha at 0.
    if (group) group->alpha = 1;
    for (int i = 1; i <= kFadeSteps; ++i) {
        if (group) group->alpha = std::max(0.0f, 1.0f - kFadeStep * static_cast<float>(i));
        co_await wf::Wait(kFadeWait);
    }
    if (image) image->gameObject().SetActive(false);
}

void GameManager::EyeBlinkCutScene(std::string statement, float time) {
    SetActive(EyeCutScene, true);
    if (!EyeCutScene) return;
    // The leading :: names the class; inside this class the plain name means the member of the
    // same name.
    if (auto* blink = EyeCutScene->GetComponent<::EyeCutScene>()) {
        blink->Statement = std::move(statement);
        blink->TextTime = time;
    }
}

void GameManager::CutSceneManagement() {
    // The director sits on this same object and is merely enabled here; without one the call does
    // nothing.
    if (auto* director = GetComponent<CutSceneManager>()) director->SetEnabled(true);
}

void GameManager::PlayerUniform() {
    DressPurchase* shop = DressCanvas ? DressCanvas->GetComponent<DressPurchase>() : nullptr;
    if (!shop) return;
    // The uniform is the dress with the character's own number in her list.
    shop->BuyDress_Player_1(InAppPurchase::ID);
    shop->BuyDress_Player_2(InAppPurchase::ID);
}

void GameManager::ItemChange_end() {
    const Levels* level = CurrentLevel();
    if (!level) return;
    // Disabling comes first, so an object that appears in both lists ends up on.
    SetAllActive(level->DisableObject, false);
    SetAllActive(level->EnableObject, true);
}

// ---- sounds and the info popup ----------------------------------------------------------------

void GameManager::ButtonClick() {
    // The stored setting works as a mute flag: 0 lets the click play, other values silence it.
    if (gameObject().engine().settings().GetInt(Keys::Sound) != 0 || !Click) return;
    if (auto* source = GetComponent<wf::AudioSource>()) source->PlayOneShot(Click, 0.6f);
}

// Shows the panel with time running, unlike the pause popup. The name also belongs to the text
// field in Levels, which is a different thing.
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

// ---- outcome ----------------------------------------------------------------------------------

bool GameManager::Decide(Outcome outcome, const char* call) {
    // A failure that arrives during the two seconds before the win popup is logged and dropped. No
    // method here clears the outcome again, so another attempt needs a freshly loaded scene.
    if (outcome_ != Outcome::None) {
        wf::Log::Info(fmt::format("{} ignored: level {} is already {}", call, LevelID,
                                  outcome_ == Outcome::Won ? "won" : "lost"));
        return false;
    }
    outcome_ = outcome;
    // Typing that ends after the outcome would stop time under the popup.
    StopSequence(instructions_);
    return true;
}

void GameManager::LevelComplete() {
    if (!Decide(Outcome::Won, "LevelComplete")) return;
    const Levels* level = CurrentLevel();
    // Paid before the sequence starts, so leaving the scene while it runs does not cost the player
    // the reward.
    PayCoins(level ? level->levelReward : 0);
    StartSequence(WinSequence());
}

void GameManager::failLevel() {
    if (!Decide(Outcome::Lost, "failLevel")) return;
    StartSequence(FailSequence());
}

// Used for the level reward and for the video bonus. Without a wallet the amount is reported in
// the log and the game goes on.
void GameManager::PayCoins(int amount) {
    ScoreManager* wallet = ScoreManager::instance.get();
    if (!wallet) {
        wf::Log::Warning(
            fmt::format("No coin wallet: {} coins of level {} not paid", amount, LevelID));
        return;
    }
    wallet->AddPoints(amount);
}

void GameManager::EndRace() {
    // Racers are told by name, so this controller needs no racer type of its own.
    for (const auto& racer : Racers) {
        if (!racer) continue;
        for (const auto& c : racer->components()) {
            // Components already waiting to be destroyed are left out.
            if (c->destroyPending()) continue;
            // FindOp searches the base types too, so a racer may inherit RaceEnd. The empty
            // argument means that the operation must be one without a parameter; components that
            // lack it are skipped.
            if (const wf::OpInfo* op = c->type().FindOp("RaceEnd")) op->call(c.get(), {});
        }
    }
}

// Clears the play interface at once, then stages popup and ads with waits. AdManager is looked up
// again after each wait because it may have gone in the meantime.
wf::Sequence GameManager::WinSequence() {
    gameObject().engine().settings().SetInt(Keys::TutroilValue, 1);
    // Level 8 is a race, whose runners must be told that it is over.
    if (LevelID == 8) EndRace();
    GuiOff();
    SetActive(Controls, false);
    SetAllActive(CharacterGUI, false);
    // Switches off the map object itself; GuiOff has only hidden it through its controller.
    SetActive(Map, false);
    timerStart = false;

    // The usual result is the outcome camera alone. Levels in KeepsItsOwnView end with all three
    // of these cameras off, and level 23 returns to MainCamera.
    SetActive(SuccessFailCam, true);
    SetActive(MainCamera, false);
    SetActive(CarCamera, false);
    if (KeepsItsOwnView(LevelID)) {
        SetActive(SuccessFailCam, false);
    } else if (LevelID == 23) {
        SetActive(SuccessFailCam, false);
        SetActive(MainCamera, true);
    }

    co_await wf::Wait(2);
    ShowWidget(PopupCanvas, true);
    if (AdManager* ads = AdManager::instance) ads->HideSmallBanner();

    // True for every level but the last, as numbering starts at 0.
    if (LevelID < kLevelCount - 1) {
        SetActive(Win, true);
        co_await wf::Wait(0.5);
        ShowWidget(Banner, true);
        if (AdManager* ads = AdManager::instance) ads->ShowSuccessBanner();
        co_await wf::Wait(0.5);
        if (AdManager* ads = AdManager::instance) ads->Add1();
        co_return;  // time keeps running behind the win popup
    }

    // The last level: the end-of-game panel, and the game stands still behind it.
    SetActive(WinEnd, true);
    co_await wf::Wait(1);
    if (AdManager* ads = AdManager::instance) ads->ShowSuccessBanner();
    AddsCode();
    co_await wf::Wait(4);
    // Stopped only after the waits, which run on game time and would otherwise not end.
    wf::Time::SetTimeScale(0);
}

wf::Sequence GameManager::FailSequence() {
    // Level 2 keeps the camera it was lost with.
    if (LevelID != 2) {
        SetActive(SuccessFailCam, true);
        SetActive(MainCamera, false);
    }
    SetAllActive(CharacterGUI, false);
    GuiOff();
    timerStart = false;
    co_await wf::Wait(2);
    ShowWidget(PopupCanvas, true);
    SetActive(Loose, true);
    // Time stays stopped until the next scene; StartLevel sets it back to 1.
    wf::Time::SetTimeScale(0);
}

void GameManager::StoreProgress() {
    // CLProgress is expected on this object. If it is absent the callers still change scene, with
    // only a warning left in the log.
    if (CLProgress* progress = GetComponent<CLProgress>()) {
        progress->UpdateLevel(Keys::Level, LevelID);
    } else {
        wf::Log::Warning("No CLProgress on the level controller: progress not stored");
    }
}

// The win popup, a finished skip video and the developer key all end here, so each of them stores
// progress. Both the event and the progress are written before the scene is left.
void GameManager::NextLevel() {
    ButtonClick();
    analytics::AnalyticsService::Of(gameObject().engine())
        .LogEvent(std::string(analytics::kEventLevelUp) + std::to_string(LevelID));
    StoreProgress();
    // Past the last level there is nothing to load: "MainScene" must never see Level 32.
    gameObject().engine().LoadScene(LevelID >= kLevelCount - 1 ? "SplashScreen" : "Loading");
}

void GameManager::DoubleCoins() {
    ButtonClick();
    // The answer may come after this scene has gone.
    wf::Ref<GameManager> self = this;
    // The first callback pays the bonus; the second shows the notice and disables the button.
    WatchVideo::WatchRewardedVideo(
        [self] {
            if (GameManager* gm = self.get()) gm->PayDoubleCoins();
        },
        [self] {
            if (GameManager* gm = self.get()) gm->VideoNotAvailableNotice(true);
        });
}

void GameManager::PayDoubleCoins() {
    // Done ahead of the test, so the button goes dead even when nothing is paid.
    if (DoubleCoinsButton) DoubleCoinsButton->interactable = false;
    // Once per win: a repeated reward report, or a call without a win, pays nothing.
    if (outcome_ != Outcome::Won || coinsDoubled_) return;
    // Set before paying, so a second report finds the bonus already taken.
    coinsDoubled_ = true;
    const Levels* level = CurrentLevel();
    // Comes on top of the single reward from LevelComplete: for a reward of 100, first 100 and now
    // 200.
    PayCoins(2 * (level ? level->levelReward : 0));
}

void GameManager::VideoNotAvailableNotice(bool disableDoubleCoins) {
    if (disableDoubleCoins && DoubleCoinsButton) DoubleCoinsButton->interactable = false;
    if (!VideoNotAvailable) return;
    ShowWidget(VideoNotAvailable, true);
    // Without this the countdown of an earlier notice would hide the new one too soon.
    StopSequence(notice_);
    notice_ = StartSequence(HideNoticeLater());
}

// In real time: the notice also comes up on the lose popup, where time stands still.
wf::Sequence GameManager::HideNoticeLater() {
    co_await wf::WaitRealtime(kNoticeSeconds);
    ShowWidget(VideoNotAvailable, false);
}

void GameManager::SkipLevel() {
    ButtonClick();
    wf::Ref<GameManager> self = this;
    // A watched video leads to NextLevel without passing Decide, so no reward is paid. When no
    // video is available the button stays usable, hence false in the second callback.
    WatchVideo::WatchRewardedVideo(
        [self] {
            if (GameManager* gm = self.get()) gm->NextLevel();
        },
        [self] {
            if (GameManager* gm = self.get()) gm->VideoNotAvailableNotice(false);
        });
}

// Stores nothing, so the stored level remains what it was when the scene loads again.
void GameManager::Restart() {
    ButtonClick();
    gameObject().engine().LoadScene("Loading");
}

// Leaves without storing progress; HomeSuccess is the way home that keeps a win.
void GameManager::Home() {
    ButtonClick();
    gameObject().engine().LoadScene("SplashScreen");
}

void GameManager::HomeSuccess() {
    ButtonClick();
    StoreProgress();
    gameObject().engine().LoadScene("SplashScreen");
}

// Runs the given method once the ad panel reports back, or immediately within this call when there
// is no panel. Callers must therefore have finished their own work before calling it.
void GameManager::AfterAdWait(void (GameManager::*then)()) {
    wf::Ref<GameManager> self = this;
    auto run = [self, then] {
        if (GameManager* gm = self.get()) (gm->*then)();
    };
    if (AdLoad* panel = AdLoad::Instance()) {
        panel->ShowPanel(run);
    } else {
        run();
    }
}

void GameManager::PauseMenu() {
    ButtonClick();
    if (AdManager* ads = AdManager::instance) ads->ShowSettingBanner();
    AfterAdWait(&GameManager::OpenPause);
}

void GameManager::OpenPause() {
    // Won or lost during the wait: that popup is up, and pausing over it would stop its sequence.
    if (outcome_ != Outcome::None) return;
    ShowWidget(PopupCanvas, true);
    SetActive(Pause, true);
    // Repeats the instructions as far as they were typed; if they were interrupted, only that part
    // is shown.
    if (InfoText) InfoText->text = StatementText ? StatementText->text : std::string();
    wf::Time::SetTimeScale(0);
}

void GameManager::Resume() {
    ButtonClick();
    if (AdManager* ads = AdManager::instance) ads->HideSettingBanner();
    ShowWidget(PopupCanvas, false);
    SetActive(Pause, false);
    // Sets full speed whatever the scale was before the pause.
    wf::Time::SetTimeScale(1);
}

void GameManager::Setting_Open() {
    ButtonClick();
    if (AdManager* ads = AdManager::instance) ads->ShowSettingBanner();
    AfterAdWait(&GameManager::OpenSettings);
}

// Leaves the time scale alone, so settings opened over the pause popup keep the game stopped, and
// opened during play they let it run.
void GameManager::OpenSettings() {
    ShowWidget(PopupCanvas, true);
    ShowWidget(settingPop, true);
}

// The settings panel is deliberately absent from the list, since Close_Setting asks only about
// what else still needs the shared canvas.
bool GameManager::OtherPopupShown() const {
    for (const wf::Ref<wf::GameObject>* panel :
         {&Instruction, &Win, &Loose, &Pause, &Info, &WinEnd})
        if (*panel && (*panel)->activeSelf()) return true;
    return false;
}

void GameManager::Close_Setting() {
    ButtonClick();
    if (AdManager* ads = AdManager::instance) ads->HideSettingBanner();
    ShowWidget(settingPop, false);
    // Settings opened over the pause popup close back to it, not to a frozen game with no popup.
    if (!OtherPopupShown()) ShowWidget(PopupCanvas, false);
}

// Gives buttons and events a way to request the ad by name; WinSequence uses it for the last
// level.
void GameManager::AddsCode() {
    if (AdManager* ads = AdManager::instance) ads->Add1();
}

void GameManager::rateUs() {
    // The market scheme is handled by the store app on Android, which opens the page of the given
    // package id.
    gameObject().engine().device().OpenURL(std::string("market://details?id=") +
                                           GameConfig::kStoreId);
}

void GameManager::MoreGames() {
    ButtonClick();
    gameObject().engine().device().OpenURL(std::string("market://search?q=pub:") +
                                           GameConfig::kPublisher);
}
