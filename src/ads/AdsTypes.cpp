#include "ads/AdsTypes.h"

#include "ads/AdLoad.h"
#include "ads/AdManager.h"
#include "ads/Analytics.h"
#include "ads/SuccessBanner.h"
#include "ads/WatchVideo.h"
#include "engine/TypeRegistry.h"

void RegisterAdsTypes() {
    wf::Register<AdManager>("AdManager");
    wf::Register<AdLoad>("AdLoad");
    wf::Register<SuccessBanner>("SuccessBanner");
    wf::Register<Analytics>("Analytics");
    // The gateway is no component, but its callbacks are statics of the run all the same.
    static const bool resetRegistered = [] {
        wf::TypeRegistry::AddStaticReset(&WatchVideo::ResetStatics);
        return true;
    }();
    (void)resetRegistered;
}
