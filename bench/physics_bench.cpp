// The physics of a busy town frame: ~200 static boxes on a floor, 20 trigger volumes and 30
// characters walking circles through them.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/BoxCollider.h"
#include "engine/CharacterController.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"

namespace {

using wf::vec3;

// Counts what the volumes report, so the run shows the walkers do pass through them.
class EnterCounter : public wf::Behaviour {
public:
    static inline long enters = 0;
    void OnTriggerEnter(wf::Collider&) override { ++enters; }
};

class Town {
public:
    Town() {
        wf::RegisterEngineTypes();
        wf::Register<EnterCounter>("EnterCounter");
        EnterCounter::enters = 0;
        Box({0, -0.5f, 0}, {120, 1, 120}, false);
        // 14 x 14 crates, 6 m apart, of varied sizes.
        for (int i = 0; i < 14; ++i)
            for (int j = 0; j < 14; ++j) {
                const float s = 0.8f + 0.1f * float((i * 7 + j * 3) % 8);
                Box({-39 + 6.0f * i, s / 2, -39 + 6.0f * j}, {s, s, s}, false);
            }
        // Walkers circle between the crates; every third circle crosses a volume.
        for (int k = 0; k < 30; ++k) {
            const vec3 centre(-36 + 12.0f * float(k % 6), 0, -36 + 15.0f * float(k / 6));
            wf::GameObject* o = engine_.CreateObject("Walker");
            const float a = float(k);  // where Walk starts it on its circle
            o->transform().SetPosition(centre + kRadius * vec3(std::cos(a), 0, std::sin(a)));
            auto* cc = o->AddComponent<wf::CharacterController>();
            cc->center = {0, 1, 0};
            walkers_.push_back(cc);
            if (k % 3 == 0) Box(centre + vec3(kRadius, 1, 0), {2, 2, 2}, true);
        }
        for (int k = 0; triggers_ < 20; ++k) Box({-30 + 5.0f * float(k), 1, 45}, {3, 2, 3}, true);
        engine_.Frame(0.02f);
    }

    wf::Engine& engine() { return engine_; }
    wf::PhysicsWorld& world() { return *engine_.GetSystem<wf::PhysicsWorld>(); }
    long enters() const { return EnterCounter::enters; }

    // One frame's Move for every walker: a step along its circle (2.4 m/s), and gravity.
    void Walk() {
        const float dt = 0.02f, turn = 1.0f;  // radians per second
        for (size_t k = 0; k < walkers_.size(); ++k) {
            const float a = turn * dt * float(frame_) + float(k);
            const vec3 along(-std::sin(a), 0, std::cos(a));
            walkers_[k]->Move(along * (kRadius * turn * dt) + vec3(0, -2 * dt, 0));
        }
        ++frame_;
    }

    static constexpr float kRadius = 2.4f;

private:
    void Box(vec3 at, vec3 size, bool trigger) {
        wf::GameObject* o = engine_.CreateObject(trigger ? "Volume" : "Crate");
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<wf::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        if (trigger) {
            o->AddComponent<EnterCounter>();
            ++triggers_;
        }
    }

    wf::Engine engine_;
    std::vector<wf::CharacterController*> walkers_;
    int triggers_ = 0;
    long frame_ = 0;
};

// A whole frame of physics: the 30 moves and one fixed step with its trigger pass.
void BM_PhysicsStep(benchmark::State& state) {
    Town town;
    for (auto _ : state) {
        town.Walk();
        town.engine().Frame(0.02f);
    }
    state.counters["enters"] = double(town.enters());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The fixed step alone, with the walkers moved between steps.
void BM_FixedStepOnly(benchmark::State& state) {
    Town town;
    for (auto _ : state) {
        state.PauseTiming();
        town.Walk();
        state.ResumeTiming();
        town.world().FixedStep(0.02f);
    }
}
BENCHMARK(BM_FixedStepOnly)->Unit(benchmark::kMicrosecond);

// The 30 character moves alone (sweeps and the once-a-frame look at moved objects).
void BM_CharacterMoves(benchmark::State& state) {
    Town town;
    town.engine().time().timeScale = 0;  // frames without fixed steps
    for (auto _ : state) {
        town.Walk();
        town.engine().Frame(0.02f);
    }
}
BENCHMARK(BM_CharacterMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
