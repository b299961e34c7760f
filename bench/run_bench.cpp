// The boat's run in the real game code, on the packaged templates and the shipped tables: one
// simulated frame of a run (boat, three road pieces, gauge, camera, effects, physics) and a whole
// run of a new player from the first tap to the boat at rest, at perfect and at ok taps.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/app/frame.h"
#include "engine/platform/random.h"
#include "tests/sim/boat_run_scene.h"
#include "tests/sim/gauge_tapper.h"

namespace {

using boat_test::GaugeTapper;
using boat_test::RunScene;

constexpr int MAX_FRAMES = 6000;
constexpr double FRAME = 0.02;  // s

void build(RunScene& scene) {
    reset_game_world();
    eng::Application::set_screen(720, 1280, 320.0f);
    RunScene::player_at_level(0);
    scene.build();
    eng::Random::game().reseed(2024);
}

void step() {
    eng::Input::begin_frame();
    eng::Frame::run(FRAME);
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
            step();
            in_run = 1;
            state.ResumeTiming();
        }
        step();
        ++in_run;
    }
    reset_game_world();
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

// What one run reached, for the counters.
struct RunFigures {
    double distance = 0.0;
    double top_speed = 0.0;
    double jump_hop_s = 0.0;  // from leaving the board to the first water contact
    double above_2m_s = 0.0;  // above the drag height, where the boat can be levelled
    double top_height = 0.0;
    double frames = 0.0;
};

// Arg 0: perfect taps, 1: ok taps.
void BM_WholeRun(benchmark::State& state) {
    const eInputResult grade = state.range(0) == 0 ? eInputResult::kPerfect : eInputResult::kOk;
    RunFigures fig;
    for (auto _ : state) {
        state.PauseTiming();
        RunScene scene;
        build(scene);
        GaugeTapper tapper(scene.gauge, grade);
        scene.start_run();
        int f = 1;
        for (; f < MAX_FRAMES && !tapper.poll(); ++f) step();
        state.ResumeTiming();
        BoatController* boat = scene.boat();
        const eng::Transform* hull = boat->transform();
        RunFigures run;
        int hop_frames = 0;
        int high_frames = 0;
        // The first tap is down already; every later frame asks the player first.
        for (bool first = true;
             f <= MAX_FRAMES && scene.session->game_state() != eGameState::kResult;
             ++f, first = false) {
            if (!first) tapper.poll();
            step();
            const double y = hull->local_position().y;
            run.top_speed = std::max<double>(run.top_speed, boat->cur_speed() * boat->cur_boost());
            if (!boat->is_jumped_) continue;
            run.top_height = std::max(run.top_height, y);
            if (boat->bounce_count_ == 0) ++hop_frames;
            if (boat->bounce_count_ < 2 && y > BoatController::ROATE_APPLY_MIN_HEIGHT) {
                ++high_frames;
            }
        }
        state.PauseTiming();
        run.distance = boat->total_move();
        run.jump_hop_s = hop_frames * FRAME;
        run.above_2m_s = high_frames * FRAME;
        run.frames = f;
        fig = run;
        reset_game_world();
        state.ResumeTiming();
    }
    state.counters["distance_m"] = fig.distance;
    state.counters["top_speed"] = fig.top_speed;
    state.counters["jump_hop_s"] = fig.jump_hop_s;
    state.counters["above_2m_s"] = fig.above_2m_s;
    state.counters["top_height"] = fig.top_height;
    state.counters["frames"] = fig.frames;
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
