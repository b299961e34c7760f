// One engine frame over 1,000 active objects with two trivial components each.
#include <benchmark/benchmark.h>

#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace {

// Its update is a single addition, so the figure is mostly the engine's own cost of visiting
// components.
class Spinner : public eng::ComponentOf<Spinner> {
public:
    void update() override { angle_ += 1.0f; }
    float angle_ = 0.0f;
};

// Uses late_update where Spinner uses update, so a frame has calls to make in both phases.
class Counter : public eng::ComponentOf<Counter> {
public:
    void late_update() override { ++ticks_; }
    int ticks_ = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    eng::Engine::reset_for_tests();
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto* go = eng::GameObject::create("obj");
        go->add_component<Spinner>();
        go->add_component<Counter>();
    }
    eng::Frame::run(0.02);  // starts everything
    for (auto _ : state) eng::Frame::run(0.02);
    // Counts objects times frames: 500 timed frames over 1,000 objects give 500,000 items, so the
    // reported rate is objects per second.
    state.SetItemsProcessed(state.iterations() * objects);
    eng::Engine::reset_for_tests();
}
BENCHMARK(BM_EngineFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
