// One of the two volumes at the hoop: the one with Win set sits inside the ring and counts
// baskets, the one with Loose set lies where missed balls land. Whichever the ball enters first
// judges the throw and switches both volumes off, so a throw is judged once; the court's throw
// steps switch them back on for the next throw. The fourth basket wins the level.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class Text;
}  // namespace wf
class GameManager;

class Win_Loose : public wf::Behaviour {
public:
    static constexpr int kBasketsToWin = 4;

    bool Win = false;
    bool Loose = false;
    wf::Ref<wf::GameObject> WinImage;
    wf::Ref<wf::GameObject> LooseImage;
    wf::Ref<wf::GameObject> WinObj;
    wf::Ref<wf::GameObject> LooseObj;
    wf::Ref<GameManager> GM;
    int winCount = 0;
    wf::Ref<wf::Text> CountText;        // "N / 4"
    wf::Ref<wf::GameObject> MaleAnime;  // a watcher who cheers at a basket

    void Start() override;
    void OnTriggerEnter(wf::Collider& other) override;

    static std::string Score(int baskets);
    static void Reflect(wf::TypeBuilder<Win_Loose>& t);

private:
    void ShowCount();
    void SwitchVolumesOff();
};
