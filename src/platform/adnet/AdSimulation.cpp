/*
 * Ties one shared core to the two networks that post to it and exposes its state for drawing and
 * testing. Requests made through either network land in the core's log and queue, and the engine's
 * tick pumps that queue. Views of the screen and the banners are built afresh on each call.
 */
#include "platform/adnet/AdSimulation.h"

#include "platform/adnet/AdNetwork.h"
#include "platform/adnet/BannerView.h"
#include "platform/adnet/SimCore.h"
#include "platform/adnet/VideoNetwork.h"

namespace adnet {

AdSimulation& AdSimulation::Of(wf::Engine& engine) {
    if (auto* existing = engine.GetSystem<AdSimulation>()) return *existing;
    auto made = std::make_unique<AdSimulation>(engine);
    // Taken before the move, which leaves the unique pointer empty.
    AdSimulation& ref = *made;
    engine.AddSystem(std::move(made));
    return ref;
}

// The core is declared first in the class, so it exists before the networks that receive it and is
// released by this object after them.
AdSimulation::AdSimulation(wf::Engine& engine)
    : core_(std::make_shared<detail::Core>(engine)),
      network_(std::make_unique<AdNetwork>(core_)),
      video_(std::make_unique<VideoNetwork>(core_)) {}

// Defined here because the header only forward-declares the networks, and destroying their unique
// pointers needs the full types.
AdSimulation::~AdSimulation() = default;

SimSettings& AdSimulation::settings() {
    return core_->settings;
}

AdNetwork& AdSimulation::network() {
    return *network_;
}

VideoNetwork& AdSimulation::video() {
    return *video_;
}

std::optional<AdSimulation::FullScreenView> AdSimulation::FullScreen() const {
    if (!core_->screen) return std::nullopt;
    const detail::Screen& s = *core_->screen;
    // The time shown is a difference of core clock readings: up since 10, read at 13.5, gives 3.5
    // s.
    return FullScreenView{s.format, s.unit, core_->Now() - s.since, s.watchSeconds, s.byPerson};
}

bool AdSimulation::CloseFullScreen() {
    return core_->CloseByPerson();
}

std::vector<AdSimulation::BannerOnScreen> AdSimulation::Banners() const {
    std::vector<BannerOnScreen> out;
    // A banner its owner has dropped fails to lock and is skipped, as is one that is hidden,
    // destroyed or not yet loaded.
    for (const std::weak_ptr<BannerView>& weak : core_->banners)
        if (auto banner = weak.lock(); banner && banner->onScreen())
            out.push_back({banner->unitId(), banner->size(), banner->position()});
    return out;
}

const std::deque<std::string>& AdSimulation::log() const {
    return core_->log;
}

std::vector<std::string> AdSimulation::Shown() const {
    std::vector<std::string> out;
    // Only a match at position 0 counts; "show banner X" becomes "banner X", the 5 being the
    // length of "show ".
    for (const std::string& line : core_->log)
        if (line.rfind("show ", 0) == 0) out.push_back(line.substr(5));
    return out;
}

void AdSimulation::ClearLog() {
    core_->log.clear();
}

size_t AdSimulation::pendingEvents() const {
    return core_->pending();
}

void AdSimulation::Tick(float) {
    core_->Pump();
}

}  // namespace adnet
