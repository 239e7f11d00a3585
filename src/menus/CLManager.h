// The level selector: one button per level under `levelCanvas` (child n is level n). Levels above
// the stored "SavedLevel" show the lock picture and refuse to open; the newest open one is
// animated, and the scrollbar starts on the group of levels that holds it. Choosing an open level
// stores it under `levelKey` and opens the loading screen. Also the 1000-coin video, the way back
// to the character screen and a reset of all stored data.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Image;
class Scrollbar;
class Text;
struct AudioClip;
struct Sprite;
}  // namespace wf

class CLManager : public wf::Behaviour {
public:
    // The scroll positions of the four groups of four levels; levels 16..31 share them with
    // 0..15 (the buttons stand in two rows).
    static constexpr std::array<float, 4> kGroupScroll{0.0f, 0.333808f, 0.666f, 1.0f};
    static constexpr float kClickVolume = 0.8f;
    static constexpr int kVideoCoins = 1000;

    int levelID = 0;  // the stored "SavedLevel", taken at the start
    int tempId = 0;
    std::string levelKey = "Level";
    const wf::Sprite* lockImage = nullptr;  // replaces a locked level's button image
    // Parent of the level buttons. When it is wider than its parent it is the scroll content:
    // the scrollbar slides it across, 0 showing its left edge and 1 its right.
    wf::Ref<wf::GameObject> levelCanvas;
    wf::Ref<wf::Text> instructions;
    wf::Ref<wf::GameObject> LevelPanel;
    wf::Ref<wf::GameObject> LTextPanel;
    wf::Ref<wf::GameObject> Ltext;
    const wf::AudioClip* clicksound = nullptr;  // played through this object's AudioSource
    wf::Ref<wf::Scrollbar> scroll;
    wf::Ref<wf::Image> Video_Not_Available;
    wf::Ref<wf::Image> Get_Reward;
    wf::Ref<wf::Text> Reward_Text;

    void LevelSelect(int selectedLevel);
    void LevelSelecter(int level);  // the same without the click sound
    void back();
    // Erases every stored key and opens the selector again.
    void reset();
    void AfterWatch_Video();
    void TextOn();
    void Hide(wf::GameObject* target);

    // Where the scrollbar starts when `savedLevel` is the newest open level; none above 31.
    static std::optional<float> ScrollPositionOf(int savedLevel);
    // Whether `level` may be played when the stored "SavedLevel" is `savedLevel`.
    static bool IsOpen(int level, int savedLevel);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    static void Reflect(wf::TypeBuilder<CLManager>& t);

private:
    void ClickSound();
    void MarkLevels();
    void PlaceLevels();

    wf::vec2 contentOrigin_{0.0f};  // levelCanvas's anchored position at scroll 0
    float placedAt_ = -1;           // the scroll value the content was last placed for
};
