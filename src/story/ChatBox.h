// The dialogue box of "MainScene": conversations shown line by line with the speaker's portrait,
// while the speakers play their talking states and, for a talk that asks for it, a talk camera
// glides towards them. Each level has an ordered list of talks, each talk an ordered list of
// lines. The level controller opens a level's first talk after OK on the instructions (levels
// whose record has the ChatBox flag); errands open later talks. "next" shows the following line,
// "close" after the last line hands control back and can win the level. The component is enabled
// only while a talk is open.
//
// Scene data (fields of ChatBox):
//   PlayerImage          portrait of each playable girl, by InAppPurchase.ID
//   DialogBox, NextBtn, D_OffBtn, Dialogtext, DialogPhoto   the box, its buttons and widgets;
//                        NextBtn is bound to LevelStatements, D_OffBtn to BoxOff
//   InCar                the next talk closes into the car (dashboard on, on-foot controls off)
//   Lvl_Num              [ { "talk": [ LevelTalk... ] } ... ], by level number
// LevelTalk: chatNum (the lines), CameraRun, ChatCamera, FinalPoint, Target, cameraspeed.
// Dialogues (a line): chat, img (the other speaker's portrait), AllowWin and AfterTalkCheckPoint
//   (read on the last line), Me + PlayerAnim (the girl speaks), Other + OtherPerson + OppAnim.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Camera;
class Image;
class Text;
struct Sprite;
struct AnimationClip;
}  // namespace wf
class GameManager;

class ChatBox : public wf::Behaviour {
public:
    struct LevelNumber {
        struct LevelTalk {
            struct Dialogues {
                std::string chat;
                const wf::Sprite* img = nullptr;
                bool AllowWin = false;
                wf::Ref<wf::GameObject> AfterTalkCheckPoint;
                bool Me = false;
                wf::Ref<wf::GameObject> Player;  // carried: the girl speaking is the chosen one
                const wf::AnimationClip* PlayerAnim = nullptr;
                bool Other = false;
                wf::Ref<wf::GameObject> OtherPerson;
                const wf::AnimationClip* OppAnim = nullptr;

                static void Reflect(wf::RecordBuilder<Dialogues>& r);
            };

            std::vector<Dialogues> chatNum;
            bool CameraRun = false;
            wf::Ref<wf::Camera> ChatCamera;
            wf::Ref<wf::GameObject> FinalPoint;
            wf::Ref<wf::GameObject> Target;
            float cameraspeed = 1;  // smoothing time of the glide, seconds

            static void Reflect(wf::RecordBuilder<LevelTalk>& r);
        };

        std::vector<LevelTalk> talk;

        static void Reflect(wf::RecordBuilder<LevelNumber>& r);
    };
    using LevelTalk = LevelNumber::LevelTalk;
    using Dialogues = LevelTalk::Dialogues;

    // Scaled seconds before "next" or "close" appears under a line.
    static constexpr double kButtonDelay = 1;

    std::vector<const wf::Sprite*> PlayerImage;
    wf::Ref<wf::GameObject> DialogBox;
    wf::Ref<wf::GameObject> NextBtn;
    wf::Ref<wf::GameObject> D_OffBtn;
    wf::Ref<wf::Text> Dialogtext;
    wf::Ref<wf::Image> DialogPhoto;
    wf::Ref<GameManager> GM;
    int TalkNumber = 0;
    int DialogNumber = 0;  // the line to show next
    bool InCar = false;
    std::vector<LevelNumber> Lvl_Num;
    bool levelUp = false;  // never cleared: the level is won when the box closes
    bool WalkAfterChat = false;
    std::vector<wf::Ref<wf::GameObject>> Models;

    void Start() override;
    // The talk camera's glide, while a talk with CameraRun is open.
    void Update() override;

    // Shows the line DialogNumber of the current talk; also the "next" button. Opens the box
    // (enables this component) when it shows a line, so every way of starting a talk works.
    void LevelStatements();
    void WorkingDialogues();
    void DialoguesEnd();
    void BoxOff();

    // The talk TalkNumber of the level being played, or null when there is none.
    LevelTalk* CurrentTalk();
    Dialogues* CurrentLine();

    static void Reflect(wf::TypeBuilder<ChatBox>& t);

private:
    GameManager* Controller();
    wf::Sequence ShowLater(wf::Ref<wf::GameObject> button);

    wf::SequenceHandle button_;
    bool shown_ = false;  // a line was shown before the one-time start step
};
