// Copying a 50-object template into a live scene: the cost of spawning a course piece or an
// effect mid-run.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/template_store.h"
#include "engine/scene/destroy_queue.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace {

class Spinner : public eng::ComponentOf<Spinner> {
public:
    float speed_ = 90.0f;  // degrees per second
    // Refers to another object of the same template, so the template holds links between its
    // objects as well as plain values.
    eng::Ref<eng::GameObject> pivot_;
    static void describe(eng::FieldList<Spinner>& f) {
        f.add("speed_", &Spinner::speed_).add("pivot_", &Spinner::pivot_);
    }
};

// Root, 7 branches of 7 leaves; every object has a Spinner pointing at its parent.
eng::GameObject* build_template() {
    eng::GameObject* root = eng::TemplateStore::create("piece");
    // The root has no parent to point at, so its pivot_ keeps the default.
    root->add_component<Spinner>();
    for (int b = 0; b < 7; ++b) {
        eng::GameObject* branch = eng::TemplateStore::create("branch", root->transform());
        branch->transform()->set_local_position({static_cast<float>(b), 0.0f, 0.0f});
        branch->add_component<Spinner>()->pivot_ = root;
        for (int l = 0; l < 6; ++l) {
            eng::GameObject* leaf = eng::TemplateStore::create("leaf", branch->transform());
            leaf->add_component<Spinner>()->pivot_ = branch;
        }
    }
    return root;  // 1 + 7 + 42 = 50 objects
}

void BM_Instantiate50(benchmark::State& state) {
    eng::Engine::reset_for_tests();
    eng::ComponentRegistry::register_type<Spinner>("BenchSpinner");
    eng::GameObject* piece = build_template();
    std::vector<eng::GameObject*> copies;
    // Sets the batch size as well as the storage: the loop empties the vector whenever it is full,
    // so push_back never reallocates while being timed.
    copies.reserve(256);
    for (auto _ : state) {
        copies.push_back(eng::instantiate(piece));
        if (copies.size() == copies.capacity()) {
            // Destruction is kept off the clock, and doing it per batch limits how many copies are
            // alive at once.
            state.PauseTiming();
            for (eng::GameObject* c : copies) eng::DestroyQueue::destroy_now(c);
            copies.clear();
            state.ResumeTiming();
        }
    }
    // Destroys the last, partly filled batch: with a capacity of 256, 300 iterations leave 44
    // copies here.
    for (eng::GameObject* c : copies) eng::DestroyQueue::destroy_now(c);
    eng::TemplateStore::free(piece);
    eng::Engine::reset_for_tests();
}
// The run is repeated five times and only the aggregates are printed, so a single noisy run shows
// up as spread and does not pass for the result.
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
