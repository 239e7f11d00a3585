/*
 * Picks one picture per Start with a static counter, and keeps the index in the instance for the
 * link.
 */
#include "ads/SuccessBanner.h"

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/GameConfig.h"

int SuccessBanner::BannerNo = 0;

void SuccessBanner::Start() {
    const int count = static_cast<int>(BannerSprites.size());
    // The wrap happens here, not at the increment: with three sprites, the third start leaves 3
    // and the fourth resets it to 0.
    if (BannerNo >= count || BannerNo < 0) BannerNo = 0;
    if (count == 0) return;  // nothing to show, nothing to advance
    shown_ = BannerNo;
    if (BannerImage) BannerImage->sprite = BannerSprites[shown_];
    ++BannerNo;
}

void SuccessBanner::BannerLink() {
    // Without a chosen picture this falls back to the counter's last step; at 0 that gives -1 and
    // opens nothing.
    const int index = shown_ >= 0 ? shown_ : BannerNo - 1;
    if (index < 0 || index >= static_cast<int>(Bannerurl.size())) return;
    gameObject().engine().device().OpenURL("market://details?id=" + Bannerurl[index] +
                                           GameConfig::kReferrer);
}

void SuccessBanner::Reflect(wf::TypeBuilder<SuccessBanner>& t) {
    t.field("BannerImage", &SuccessBanner::BannerImage)
        .field("BannerSprites", &SuccessBanner::BannerSprites)
        .field("Bannerurl", &SuccessBanner::Bannerurl);
    t.op("BannerLink", &SuccessBanner::BannerLink);
    t.staticField("BannerNo", &SuccessBanner::BannerNo);
    wf::TypeRegistry::AddStaticReset([] { BannerNo = 0; });
}
