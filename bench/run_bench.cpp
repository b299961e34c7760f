// The boat's run in the real game code: one simulated frame of a run (boat, three road pieces,
// gauge, camera, effects, physics) and a whole run from the first tap to the boat at rest.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "engine/app/frame.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/random.h"
#include "tests/sim/boat_run_scene.h"

namespace {

using boat_test::RunScene;

// Taps of a new player's run: crazy, perfect, one on the running boost, good.
constexpr int FIRST_TAP = 165;
const char* const TRACK =
    "{\"frame\":165,\"tap\":[360,900]}\n{\"frame\":333,\"tap\":[360,900]}\n"
    "{\"frame\":353,\"tap\":[360,900]}\n{\"frame\":456,\"tap\":[360,900]}\n";
constexpr int MAX_FRAMES = 6000;

void build(RunScene& scene) {
    boat_test::reset_world();
    eng::Application::set_screen(720, 1280, 320.0f);
    JsonDataMgr::inst_ = std::make_unique<JsonDataMgr>();
    RunScene::new_player(JsonDataMgr::inst_->user_);
    scene.build();
    eng::Random::game().reseed(2024);
}

void step(eng::ScriptedInput* track, int frame) {
    if (track) track->poll(frame);
    eng::Input::begin_frame();
    eng::Frame::run(0.02);
}

void BM_RunFrame(benchmark::State& state) {
    RunScene scene;
    build(scene);
    int in_run = 0;
    for (auto _ : state) {
        // The gauge empties after about 3 s without a tap: start a fresh run before it does.
        if (in_run == 0 || in_run > 150) {
            state.PauseTiming();
            scene.boat()->reset_game();
            scene.start_run();
            step(nullptr, 0);
            in_run = 1;
            state.ResumeTiming();
        }
        step(nullptr, in_run);
        ++in_run;
    }
    boat_test::reset_world();
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeRun(benchmark::State& state) {
    float distance = 0.0f;
    float top_speed = 0.0f;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RunScene scene;
        build(scene);
        auto track = eng::ScriptedInput::parse(TRACK, "bench");
        scene.start_run();
        int f = 1;
        for (; f < FIRST_TAP; ++f) step(&track, f);
        state.ResumeTiming();
        BoatController* boat = scene.boat();
        for (; f <= MAX_FRAMES && scene.session->game_state() != eGameState::kResult; ++f) {
            step(&track, f);
            top_speed = std::max(top_speed, boat->cur_speed() * boat->cur_boost());
        }
        state.PauseTiming();
        distance = boat->total_move();
        frames = f;
        boat_test::reset_world();
        state.ResumeTiming();
    }
    state.counters["distance_m"] = distance;
    state.counters["top_speed"] = top_speed;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
