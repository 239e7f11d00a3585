// The level controller of "MainScene": all 32 levels live side by side in the scene and this
// component switches on the one stored under "Level", places the chosen character, types the
// level's instructions and hands control to the player. Other components call back into it
// (controls and play GUI on and off, car mode, fades, eye-blink captions), and finally win or
// lose the level: the outcome pays the reward, shows the win or lose popup and its adverts, and
// the popup's buttons store the progress and leave for the next scene.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Image;
class Text;
class Canvas;
class Button;
class SkinnedMeshRenderer;
struct AudioClip;
}  // namespace wf

class GameManager : public wf::Behaviour {
public:
    // One entry of the level table.
    struct Levels {
        wf::Ref<wf::GameObject> LevelData;  // the level's content root
        std::string LevelInfo;              // instruction text
        wf::Ref<wf::GameObject> PlayerPos;  // start point: its transform is used
        // The level's opening: switched on at the level's start (it may sit outside LevelData).
        wf::Ref<wf::GameObject> cutscene;
        bool UniformChange = false;
        bool ChatBox = false;
        bool CarOn = false;
        bool Character = false;
        std::vector<wf::Ref<wf::GameObject>> EnableObject;
        std::vector<wf::Ref<wf::GameObject>> DisableObject;
        std::vector<wf::Ref<wf::GameObject>> Doors;
        int levelReward = 0;

        static void Reflect(wf::RecordBuilder<Levels>& r);
    };

    static constexpr int kLevelCount = 32;
    // How long the video-not-available notice stays up, in real seconds.
    static constexpr double kNoticeSeconds = 2;

    // The live level controller, set in Awake so that it exists before anything starts.
    static GameManager* Instance;
    // Run toggle of the on-foot controls.
    static bool Run;

    std::vector<Levels> levels;
    int LevelID = 0;
    wf::Ref<wf::GameObject> StoryScene;
    wf::Ref<wf::GameObject> StoryScenePos;
    wf::Ref<wf::GameObject> References;
    wf::Ref<wf::Image> settingPop;
    std::vector<wf::Ref<wf::GameObject>> Player;
    std::vector<wf::Ref<wf::GameObject>> PlayModeGUI;
    std::vector<wf::Ref<wf::GameObject>> CarGUI;
    std::vector<wf::Ref<wf::GameObject>> CharacterGUI;
    std::vector<wf::Ref<wf::GameObject>> Tutorial;
    wf::Ref<wf::GameObject> Joystick;
    wf::Ref<wf::GameObject> Controls;
    wf::Ref<wf::GameObject> MainCamera;
    wf::Ref<wf::GameObject> Car;
    wf::Ref<wf::GameObject> SuccessFailCam;
    wf::Ref<wf::GameObject> CarCamera;
    wf::Ref<wf::GameObject> Bag;
    const wf::AudioClip* Click = nullptr;
    std::vector<wf::Ref<wf::GameObject>> Racers;
    wf::Ref<wf::Image> f_Image;
    wf::Ref<wf::GameObject> CarInButton;
    wf::Ref<wf::Image> StartView;
    wf::Ref<wf::Text> StatementText;
    wf::Ref<wf::GameObject> OkButton;
    wf::Ref<wf::Canvas> DashboardCanvas;
    wf::Ref<wf::GameObject> Map;
    wf::Ref<wf::Text> InfoText;
    wf::Ref<wf::Text> WinEndText;
    wf::Ref<wf::Text> TotalScore;
    wf::Ref<wf::Text> LevelScoreText;
    wf::Ref<wf::Text> TotalRewardCounttext;
    int Score = 0;
    wf::Ref<wf::GameObject> EyeCutScene;
    wf::Ref<wf::GameObject> KickControls;
    wf::Ref<wf::GameObject> LevelNineRace;
    wf::Ref<wf::Image> Banner;
    wf::Ref<wf::GameObject> sprint;
    wf::Ref<wf::GameObject> WinText;
    wf::Ref<wf::GameObject> RateBtnInWin;
    wf::Ref<wf::GameObject> DoorLockedPanel;
    wf::Ref<wf::SkinnedMeshRenderer> Shirt;
    wf::Ref<wf::SkinnedMeshRenderer> Pant;
    wf::Ref<wf::SkinnedMeshRenderer> Girl2Dress;
    wf::Ref<wf::Canvas> PopupCanvas;
    wf::Ref<wf::GameObject> Instruction;
    wf::Ref<wf::GameObject> Win;
    wf::Ref<wf::GameObject> Loose;
    wf::Ref<wf::GameObject> Pause;
    wf::Ref<wf::GameObject> Info;
    wf::Ref<wf::GameObject> WinEnd;
    wf::Ref<wf::Button> SkipLevel_button;
    wf::Ref<wf::GameObject> DressCanvas;
    wf::Ref<wf::GameObject> CheatingCanvas;
    wf::Ref<wf::GameObject> cutscenePanel;
    wf::Ref<wf::Image> VideoNotAvailable;
    wf::Ref<wf::Button> DoubleCoinsButton;
    bool levelUp = false;
    bool LevelFail = false;
    bool timerStart = false;

    void Awake() override;
    void Start() override;
    // Developer shortcut N (with --developer only): NextLevel every frame while held.
    void Update() override;
    void OnDestroy() override;

    // Types the level's instructions, then stops time until OK.
    void LevelInstructions();
    void StartOk();
    void LevelPositions();
    void CharacterControls();
    void CharacterControlsOff();
    void CarControls();
    void PlayerCar();
    void GuiOff();
    void GuiOn();
    void ImageFade();
    void FadeInOut();
    // Two arguments, so code calls only: operations reached by name take at most one.
    void EyeBlinkCutScene(std::string statement, float time);
    void CutSceneManagement();
    void PlayerUniform();
    void ItemChange_end();
    void LetsView();
    void ButtonClick();
    void LevelInfo();
    void InfoOk();

    // ---- outcome ----
    // A level is decided once: the first LevelComplete or failLevel of a play wins or loses it,
    // and later calls of either are ignored, so a reward is paid once and a won level cannot
    // turn into a lost one (or back).
    void LevelComplete();
    void failLevel();
    // Stores the next level and loads it; after the last level it goes home instead, since
    // there is no level past it to play.
    void NextLevel();
    // Rewarded video on the win popup: twice the reward more, once per win.
    void DoubleCoins();
    // Rewarded video: NextLevel once watched.
    void SkipLevel();
    void PauseMenu();
    void Resume();
    void Restart();
    void Home();
    void HomeSuccess();
    void Setting_Open();
    void Close_Setting();
    void AddsCode();
    void rateUs();
    void MoreGames();
    // Calls RaceEnd on every component of every object in Racers that has it.
    void EndRace();

    // The chosen character (Player[InAppPurchase.ID]), or null when the list has no such entry.
    wf::GameObject* ChosenCharacter() const;
    // The record of the level being played, or null when the table has no entry for it.
    const Levels* CurrentLevel() const;

    static void Reflect(wf::TypeBuilder<GameManager>& t);

private:
    void StartLevel();
    void StartStory();
    // The stored "Level" brought into the table's range; warns about a value outside it.
    int LevelToPlay() const;
    void WearChosenSkin();
    wf::Sequence StartViewFade();
    wf::Sequence TypeInstructions(std::string text);
    wf::Sequence BlackFade(bool fadeIn);

    enum class Outcome { None, Won, Lost };
    // False, with a log line, when the level has already been won or lost.
    bool Decide(Outcome outcome, const char* call);
    wf::Sequence WinSequence();
    wf::Sequence FailSequence();
    void PayCoins(int amount);
    void PayDoubleCoins();
    void VideoNotAvailableNotice(bool disableDoubleCoins);
    wf::Sequence HideNoticeLater();
    void StoreProgress();
    // Puts up the advert-wait panel, then runs `then` on this controller if it still exists;
    // at once when there is no panel.
    void AfterAdWait(void (GameManager::*then)());
    void OpenPause();
    void OpenSettings();
    // Whether a popup other than the settings is up, which must stay up when the settings close.
    bool OtherPopupShown() const;

    wf::SequenceHandle startView_;
    wf::SequenceHandle instructions_;
    wf::SequenceHandle fade_;
    wf::SequenceHandle notice_;
    Outcome outcome_ = Outcome::None;
    bool coinsDoubled_ = false;
};
