// The coin wallet. The balance is a static that lives for the whole run; each scene that shows or
// changes coins holds a wallet component, which shows the balance in its texts and writes it to
// "TotalCoins" every frame. That write is the only way the balance reaches the store.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Text;
}

class ScoreManager : public wf::Behaviour {
public:
    // The wallet created last. Once it has gone, a stand-in with no scene object takes its place,
    // so coins paid while no wallet is live still reach the balance. Empty until the first wallet
    // of a run is created: callers test it.
    static wf::Ref<ScoreManager> instance;
    // The amount of the last addition or deduction.
    static int Coins;
    // The balance. 0 at the start of a run until a wallet loads it.
    static int TotalCoins;

    // Each optional.
    wf::Ref<wf::Text> CoinText;    // the last amount added or deducted
    wf::Ref<wf::Text> Totalcoins;  // the balance, every frame (also the two below)
    wf::Ref<wf::Text> Totalcoins2;
    wf::Ref<wf::Text> Totalcoins3;
    wf::Ref<wf::Text> TotalcoinsLevelcomple;  // the balance, once when the wallet is created
    wf::Ref<wf::Text> Totalcoinsmodecomple;

    void AddPoints(int pointsToAdd);
    // Does not check the balance: callers compare the stored "TotalCoins" with the price first.
    void Subpoint(int pointsToAdd);
    // Erases the whole settings store (a button). A live wallet writes the balance back next frame.
    void reset();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(wf::TypeBuilder<ScoreManager>& t);

private:
    static void ResetStatics();
    void ShowCoins();
    // Added and deducted since the balance last reached the store: kept when a new wallet reloads
    // the store, so a payment made while no wallet was live (or in the frame a scene changed)
    // is not lost.
    static long long unsaved_;
};
