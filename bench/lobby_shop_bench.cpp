// A lobby frame of the whole game scene, headless, with the upgrade shop open: the session, the
// idling boat, the course, the hub and the shop. Once as it stands, once with a tab switch in
// every frame (the shop's full restyle and refresh).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game_components.h"
#include "engine/app/frame.h"
#include "engine/platform/log.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/scene_document_loader.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/game_world.h"
#include "ui/upgrade_contents_ui.h"

namespace {

constexpr double FRAME = 0.02;  // s

void step() {
    eng::Input::begin_frame();
    eng::Frame::run(FRAME);
}

// The game scene in its lobby, saves in a private folder, gold for every first level.
bool open_lobby(const std::filesystem::path& data_dir) {
    reset_game_world();
    std::filesystem::remove_all(data_dir);
    std::filesystem::create_directories(data_dir);
    eng::Application::set_persistent_data_path(data_dir);
    eng::Application::set_screen(720, 1280, 320.0f);
    eng::Log::set_sink([](eng::LogLevel, std::string_view) {});
    eng::register_engine_components();
    register_game_components();
    eng::SceneDocumentLoader::install();
    JsonDataMgr::create_instance();
    JsonDataMgr::inst_->user_.add_gold(1000);
    eng::SceneManager::load_scene(InGameMgr::GAME_SCENE);
    for (int i = 0; i < 5; ++i) step();
    return InGameMgr::inst_ && InGameMgr::inst_->game_state() == eGameState::kReady &&
           InGameUIMgr::inst_ && InGameUIMgr::inst_->up_contents() &&
           InGameUIMgr::inst_->up_contents()->is_shown();
}

void close_lobby(const std::filesystem::path& data_dir) {
    eng::SceneManager::reset();
    reset_game_world();
    eng::Log::set_sink({});
    std::filesystem::remove_all(data_dir);
}

// Arg 0: the shop as it stands; 1: a tab switch every frame.
void BM_LobbyFrameShopOpen(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "skiffrun_lobby_shop_bench";
    if (!open_lobby(dir)) {
        state.SkipWithError("the lobby with the shop did not open");
        close_lobby(dir);
        return;
    }
    UpgradeContentsUI* shop = InGameUIMgr::inst_->up_contents();
    int tab = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) shop->on_btn_tab(tab = (tab + 1) % UpgradeContentsUI::KIND_COUNT);
        step();
    }
    close_lobby(dir);
}
BENCHMARK(BM_LobbyFrameShopOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
