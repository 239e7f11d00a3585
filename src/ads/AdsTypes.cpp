#include "ads/AdsTypes.h"

void RegisterAdsTypes() {}
