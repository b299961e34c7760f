// Building the skin window's grid (every skin of the boat table plus the random tile) and
// opening the window, headless: the lobby pays this once when it is first prepared.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game_components.h"
#include "engine/app/frame.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/game_world.h"
#include "ui/boat_scroll_ui.h"
#include "ui/boat_select_ui.h"

namespace {

void BM_SkinGridBuildAndOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        reset_game_world();
        eng::Application::set_persistent_data_path(std::filesystem::temp_directory_path() /
                                                   "skiffrun_skin_window_bench");
        eng::register_engine_components();
        register_game_components();
        eng::SceneDocumentLoader::install();
        JsonDataMgr::create_instance();
        eng::SceneManager::load_scene("in_game");
        // The session counts as built, so the first frame does not build the scene's objects.
        if (InGameMgr::inst_) InGameMgr::inst_->game_state_ = eGameState::kReady;
        if (ObjectMgr::inst_) ObjectMgr::inst_->precache_atlas(InGameMgr::BOAT_SKIN_ATLAS);
        BoatSelectUI* window = InGameUIMgr::inst_ ? InGameUIMgr::inst_->boat_selector() : nullptr;
        if (!window) {
            state.SkipWithError("no skin window in the scene");
            return;
        }
        state.ResumeTiming();
        window->initialize_skin_list();
        window->on_btn_open_ui();
        eng::Frame::run(0.02);  // the grid lays out and the slide starts
        benchmark::DoNotOptimize(window->scroll_ui_->item_list_.size());
    }
    reset_game_world();
}
BENCHMARK(BM_SkinGridBuildAndOpen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
