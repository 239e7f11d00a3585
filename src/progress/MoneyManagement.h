// A stand-alone money counter, apart from the coin wallet: keeps its own amount under
// "GameScore". Nothing else in the game calls it.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Text;
class AudioSource;
struct AudioClip;
}  // namespace wf

class MoneyManagement : public wf::Behaviour {
public:
    int totalMoney = 0;
    std::string totalMoneyKey;  // where ChangeMoney stores the amount
    wf::Ref<wf::Text> totalMoneyText;
    wf::Ref<wf::AudioSource> audioSource;  // taken from this object at start
    const wf::AudioClip* buyClip = nullptr;
    const wf::AudioClip* errorClip = nullptr;

    int GetMoney() const { return totalMoney; }
    // Adds `value` and stores the amount under "GameScore".
    void SetMoney(int value);
    // Adds `value` and stores the amount under `totalMoneyKey`.
    void ChangeMoney(int value);
    // 0: the buy sound; anything else: the error sound.
    void PlayAudio(int id);

    // Up to 50 as a plain number, above that in groups of three: "1,234,567".
    static std::string FormatMoney(int amount);

    void Start() override;
    void Update() override;

    static void Reflect(wf::TypeBuilder<MoneyManagement>& t);

private:
    void ShowMoney();
};
