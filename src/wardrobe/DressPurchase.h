// The dress shop, a level screen on the level controller's DressCanvas: the chosen character
// tries on dresses, which show on her at once; a locked dress is bought with coins or unlocked
// with a rewarded video before Play is offered, and Play wins the level. Each character's first
// dress is always unlocked. The level controller also dresses the girl in the school uniform
// through the try-on operations (GameManager::PlayerUniform).
//
// Clothes are worn over the girl's own look: the first character wears ShirtMaterial (slot 1 of
// her figure) and FrakMaterial (slot 2), the second DressMaterial (slot 1). Each figure wears its
// own copies, so a try-on never repaints the shared assets.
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
struct Material;
struct Texture;
}  // namespace wf

class DressPurchase : public wf::Behaviour {
public:
    static constexpr int kVideoCoins = 1000;
    static constexpr const char* kVideoCoinsText = "Congratulation you have got 1000 coins";

    // One character's dresses, index for index.
    struct TextureSelection {
        // Per dress: ShirtMaterial's texture (first character), DressMaterial's (second).
        std::vector<const wf::Texture*> Shirttextures;
        std::vector<const wf::Texture*> Farktextures;  // per dress: FrakMaterial's texture
        std::vector<std::string> DressKey;             // stored 1 once the dress is unlocked
        std::vector<int> price;                        // coins

        static void Reflect(wf::RecordBuilder<TextureSelection>& r);
    };

    wf::Ref<wf::Button> UnlockCoins_Button;
    wf::Ref<wf::Button> play_button;
    wf::Ref<wf::Button> Unlock_WatchVideo;
    wf::Ref<wf::Image> video_Not_Available;
    wf::Ref<wf::Image> Not_enough_Coins;
    wf::Ref<wf::Image> Reward;
    wf::Ref<wf::Text> RewardText;
    std::vector<TextureSelection> textureSelections;  // one per character
    std::vector<wf::Ref<wf::GameObject>> DreesPanel;  // dress buttons, one panel per character
    const wf::Material* ShirtMaterial = nullptr;
    const wf::Material* FrakMaterial = nullptr;
    const wf::Material* DressMaterial = nullptr;
    // Per character, the figure that wears the clothes.
    std::vector<wf::Ref<wf::SkinnedMeshRenderer>> Models;
    int TotalCoins = 0;  // copy of the stored "TotalCoins", taken at start and before buying
    int CurrentTextureValue = 0;

    void Start() override;

    void BuyDress_Player_1(int CurrentID);
    void BuyDress_Player_2(int CurrentID);
    void Unlock_Wit_Coins();
    void Unlock_With_Video();
    void Watch_Video_Reward();
    void ApplyChanges();
    void Hide(wf::GameObject* target);

    static void Reflect(wf::TypeBuilder<DressPurchase>& t);

private:
    // The chosen character's list, or null when the scene has none for her.
    const TextureSelection* List() const;
    bool Unlocked(int dress) const;
    void ShowButtons(int dress);
    void ShowUnlocked();
    wf::Material* Garment(int character, int slot, const wf::Material* wear);
};
