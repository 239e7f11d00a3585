// Starts the analytics service's dependency check once, when the first scene starts, and
// records whether the service is ready. The level-up events are logged either way.
#pragma once

#include <atomic>

#include "engine/Component.h"

class Analytics : public wf::Behaviour {
public:
    // Written by the check's continuation on a worker thread, hence atomic.
    static std::atomic<bool> isAnalyticsReady;

    void Start() override;

    static void Reflect(wf::TypeBuilder<Analytics>& t);
};
