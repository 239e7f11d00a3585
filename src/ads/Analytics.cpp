/*
 * Asks the analytics service whether its dependencies are available and publishes the answer in
 * one static flag, which a registered static reset clears.
 */
#include "ads/Analytics.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/analytics/AnalyticsService.h"

std::atomic<bool> Analytics::isAnalyticsReady{false};

void Analytics::Reflect(wf::TypeBuilder<Analytics>&) {
    wf::TypeRegistry::AddStaticReset([] { isAnalyticsReady = false; });
}

void Analytics::Start() {
    using analytics::DependencyStatus;
    analytics::AnalyticsService::Of(gameObject().engine())
        .CheckAndFixDependenciesAsync([](DependencyStatus status) {
            if (status != DependencyStatus::Available) {
                wf::Log::Error(fmt::format("Could not resolve all analytics dependencies: {}",
                                           analytics::StatusName(status)));
                // The flag is shared by every instance, so a failed check also withdraws a true
                // that an earlier check left.
                isAnalyticsReady = false;
                return;
            }
            isAnalyticsReady = true;
        });
}
