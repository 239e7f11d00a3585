// The game's own cross-promotion banner on the level-success panel: each one that starts shows
// the next picture of the list, and tapping it opens that picture's app page in the store.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Object.h"

namespace wf {
struct Sprite;
}

class SuccessBanner : public wf::Behaviour {
public:
    wf::Ref<wf::Image> BannerImage;
    std::vector<const wf::Sprite*> BannerSprites;
    std::vector<std::string> Bannerurl;  // store application ids, in BannerSprites' order

    static int BannerNo;  // the next banner to show, shared and kept for the whole run

    void Start() override;
    void BannerLink();

    static void Reflect(wf::TypeBuilder<SuccessBanner>& t);

private:
    int shown_ = -1;  // the banner this one shows, so its link names it whatever starts later
};
