// The second advert network: started with a game identifier and a test-mode flag, it loads and
// shows video placements by name. Results go to the listener handed to each call, from the
// frame's pump.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/adnet/AdTypes.h"

namespace adnet {

namespace detail {
class Core;
}

struct VideoListener {
    std::function<void()> onInitializationComplete;
    std::function<void(const AdError&)> onInitializationFailed;
    std::function<void(const std::string& placement)> onAdLoaded;
    std::function<void(const std::string& placement, const AdError&)> onAdFailedToLoad;
    std::function<void(const std::string& placement, const AdError&)> onShowFailure;
    std::function<void(const std::string& placement)> onShowStart;
    std::function<void(const std::string& placement)> onShowClick;
    // completed is false when the player closed the video before its end.
    std::function<void(const std::string& placement, bool completed)> onShowComplete;
};

class VideoNetwork {
public:
    explicit VideoNetwork(std::shared_ptr<detail::Core> core);

    bool isSupported() const;
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }

    // Recorded as "initialize video GAMEID" (plus " test-mode"). Fails where unsupported.
    void Initialize(std::string gameId, bool testMode, VideoListener listener = {});
    // Recorded as "load video PLACEMENT". Needs the network initialised, online and filling.
    void Load(std::string placement, VideoListener listener = {});
    // Recorded as "show video PLACEMENT" whatever follows. A loaded placement plays once; one
    // that is not loaded reports a show failure.
    void Show(std::string placement, VideoListener listener = {});
    bool IsLoaded(const std::string& placement) const { return loaded_.count(placement) != 0; }

private:
    std::shared_ptr<detail::Core> core_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    std::set<std::string> loaded_;
};

}  // namespace adnet
