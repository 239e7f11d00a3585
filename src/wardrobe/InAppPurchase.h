// The character screen ("InAppurchase"): the player picks one of the two girls and one of her
// skins. Skins are locked until bought with coins or unlocked with a rewarded video, and only an
// unlocked skin can be played. The chosen character travels to the levels in memory, in `ID`.
//
// A skin here is a material: showing one puts it on the girl's figure renderer. The screen
// always opens on character 0 and her first skin, which everyone owns.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Button;
class GameObject;
class Image;
class SkinnedMeshRenderer;
class Text;
struct AudioClip;
struct Material;
}  // namespace wf

class InAppPurchase : public wf::Behaviour {
public:
    // One character's skins, index for index.
    struct PlayerTexture {
        std::vector<const wf::Material*> Current_Object_Texture;  // each skin's look
        std::vector<int> Current_Object_price;                    // coins
        std::vector<std::string> TextureKey;  // stored 1 once the skin is unlocked
        std::vector<wf::Ref<wf::Image>> SelectedTick;
        // On each skin's button while it is locked (optional): which skins are owned at a glance.
        std::vector<wf::Ref<wf::GameObject>> LockMark;

        static void Reflect(wf::RecordBuilder<PlayerTexture>& r);
    };

    // Index of the chosen character (0 or 1) into every per-character array of the game. 0 at
    // the start of a run and whenever the screen starts; only the character buttons change it.
    static int ID;
    // Per character, the skin last shown while unlocked (null until then): what the player
    // chose to wear, for the level scene to put on her.
    static std::vector<const wf::Material*> SelectedSkin;

    int Score = 0;  // copy of the stored "TotalCoins", taken at start and before a coin unlock
    std::vector<PlayerTexture> TextureHandling;  // one per character
    // Per character, the figure renderer that shows the chosen skin.
    std::vector<wf::Ref<wf::SkinnedMeshRenderer>> Player_1_Material;
    wf::Ref<wf::Text> TexturePrice;  // price of the shown skin, or "Free"
    wf::Ref<wf::Button> PlayButton;
    wf::Ref<wf::Button> Unlock_Btn;               // with coins
    wf::Ref<wf::Button> Unlock_watchVideo;        // with a rewarded video
    std::vector<wf::Ref<wf::GameObject>> Player;  // the models on the podium, one per character
    wf::Ref<wf::GameObject> TexturePanel_1;       // skin buttons of character 0
    wf::Ref<wf::GameObject> TexturePanel_2;       // skin buttons of character 1
    int current_TextureID = 0;
    wf::Ref<wf::GameObject> Lock;  // over a locked skin
    wf::Ref<wf::Button> Unlock;    // second unlock button, hidden once the item is unlocked
    wf::Ref<wf::Text> Price_Text;  // price of the shown character
    wf::Ref<wf::GameObject> UnlockPopUp;
    wf::Ref<wf::GameObject> VideoNoAvailable;
    wf::Ref<wf::GameObject> NotEnoughCoins;  // with the offer of a coin video
    wf::Ref<wf::GameObject> env;             // the 3D podium
    wf::Ref<wf::GameObject> rewardpop;
    wf::Ref<wf::Text> rewardText;
    // At start the default look is put on this renderer.
    const wf::Material* Defult_texture = nullptr;
    wf::Ref<wf::SkinnedMeshRenderer> Defult_Material;
    // Arrow and portrait buttons; the shown character's are unusable.
    wf::Ref<wf::Button> Left;
    wf::Ref<wf::Button> Right;
    wf::Ref<wf::Button> player_1;
    wf::Ref<wf::Button> player_2;
    std::vector<std::string> PlayersKey;  // per character
    std::vector<int> PlayerPrice;         // per character, shown in Price_Text
    std::vector<int> PlayerKeyId;         // mirror of the stored values under PlayersKey
    // Played through this object's AudioSource by ButtonClickSound.
    const wf::AudioClip* ClickSound = nullptr;

    void Player_1();   // show character 0
    void Right_fun();  // show character 1
    // Shows skin `CurrentPlayer` of the chosen character; the skin buttons pass their index.
    void TextureChange(int CurrentPlayer);
    void Coins_Unlock();
    void Unlock_On_WatchVideo();
    void WatchVideo_For_Reward();  // rewarded video for 1000 coins
    void WatchVideo_Unlock();      // unlocks the chosen character
    void Play_fun();
    void Unlock_fun();
    void Close_UnlockFun();
    void ClosePopUps();
    void VideoNotWatched();
    void Back_MainMenu();
    void Hide(wf::GameObject* Target);
    void ButtonClickSound();

    void Start() override;

    static void Reflect(wf::TypeBuilder<InAppPurchase>& t);

private:
    void ShowCharacter(int n);
    void ShowModels(int n);  // the model and skin panel of character n, the others hidden
    void RefreshPlayerKeys();
    // The shown skin's list entry, or null when the scene data has no such skin.
    PlayerTexture* SkinList(int character, int skin);
    bool SkinUnlocked(int character, int skin) const;
    void ShowUnlocked(int character, int skin);
    void RefreshLockMarks(int character);
};
