// A dressing-up scene inside a level: three people in turn stand on a stage, each tries up to two
// dresses and keeps one, or keeps their own clothes; when all three are done the level is won.
// The scene calls dresschange() to begin (for example at the end of a short cutscene). The
// component takes the main camera off the follow camera for the stage shots and gives it back at
// the end, and is switched off once the level is won.
//
// Each choice is stored under the person's `plyerdress` key: 0 own clothes, 1 or 2 the dress.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class Button;
class GameObject;
class SkinnedMeshRenderer;
struct Material;
struct Sprite;
}  // namespace wf
class GameManager;

class Dresschange : public wf::Behaviour {
public:
    static constexpr int kPeople = 3;

    // One person on the stage.
    struct dressRequiremnnt {
        wf::Ref<wf::SkinnedMeshRenderer> modelRendrer;
        std::vector<const wf::Material*> Dresstochnage;  // dress 1, dress 2
        const wf::Material* TemPmat = nullptr;           // the person's own clothes
        int numofMchange = 0;                            // material slot of the clothes
        wf::Ref<wf::GameObject> Model;
        wf::Ref<wf::GameObject> playerSPanpos;      // where the model stands on the stage
        wf::Ref<wf::GameObject> playernewposition;  // where it goes after its turn
        wf::Ref<wf::GameObject> playerCamepos;      // the camera's pose for this turn
        // The same person elsewhere in the scene: they take the chosen dress too.
        std::vector<wf::Ref<wf::SkinnedMeshRenderer>> other;
        const wf::Sprite* Dress1spri = nullptr;
        const wf::Sprite* Dress2Spri = nullptr;
        int tempdressnum = 0;  // the stored choice, read back
        std::string plyerdress;

        static void Reflect(wf::RecordBuilder<dressRequiremnnt>& r);
    };

    std::vector<dressRequiremnnt> DR;
    std::vector<const wf::Material*> tempMat;  // working copy of a renderer's materials
    int playernumber = 0;                      // whose turn; 3 once everyone is done
    wf::Ref<wf::Button> Dress1;
    wf::Ref<wf::Button> Dress2;
    wf::Ref<wf::Button> selectbtn;   // select / next / complete
    wf::Ref<wf::Button> dontchnage;  // keep own clothes
    struct SpriteList {
        std::vector<const wf::Sprite*> sprites;
        static void Reflect(wf::RecordBuilder<SpriteList>& r);
    };
    std::vector<SpriteList> playerchatsprite;  // carried for the scene; nothing reads it
    int dressNum = 0;                          // the dress tried last (0 or 1)
    bool nxt = false;                          // select leads on to the next person
    bool select = false;                       // a dress is being tried and not yet confirmed
    bool finsh = false;                        // select completes the dressing-up
    const wf::Sprite* change = nullptr;
    const wf::Sprite* next = nullptr;
    const wf::Sprite* compelet = nullptr;
    wf::Ref<GameManager> GM;  // found in the scene when the component starts
    wf::Ref<wf::GameObject> dresscanv;

    void Start() override;

    void dresschange();
    void dressButton(int x);
    void SelectDress();
    void donchnagedress();

    static void Reflect(wf::TypeBuilder<Dresschange>& t);

private:
    dressRequiremnnt* Person(int p);
    void OpenStage(int p);
    void SetFace(const wf::Sprite* face);
    void StoreChoice(dressRequiremnnt& person, int value);
    void FollowCamera(bool on);
    wf::Sequence NextPerson(float delay);
    wf::Sequence FinishAfterSelect();
    wf::Sequence KeepOwnClothes();
    wf::Sequence Finish();

    wf::SequenceHandle turn_;
};
