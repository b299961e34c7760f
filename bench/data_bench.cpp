// Start-up data work: parse the seven tables, load both records, compute the stats.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/json_data_mgr.h"
#include "data/nrbf_string_file.h"
#include "engine/platform/application.h"
#include "engine/platform/log.h"

namespace {

// A data folder holding a played-in pair of records, so loading reads and decodes both.
class PlayedDataFolder {
public:
    PlayedDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skiffrun_bench_XXXXXX").string();
        // mkdtemp writes the unique suffix over the six X characters in place, so it needs a
        // writable string that outlives the call.
        path_ = mkdtemp(pattern.data());
        // Set before the saves below, so that the records land in this folder.
        eng::Application::set_persistent_data_path(path_);
        JsonDataMgr mgr;
        mgr.user_.data_.gold_ = 123456;
        mgr.user_.data_.best_dist_ = 1234.5f;
        mgr.user_.data_.speed_lv_ = 12;
        mgr.user_.data_.player_lv_ = 20;
        mgr.user_.save_user_info();
        mgr.game_.data_.skin_list_ = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        mgr.game_.save_game_info();
    }
    ~PlayedDataFolder() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

void BM_StartupDataLoad(benchmark::State& state) {
    eng::Log::set_min_level(eng::LogLevel::kError);
    // Built outside the loop, so writing the records is not timed.
    PlayedDataFolder folder;
    for (auto _ : state) {
        JsonDataMgr::create_instance();
        benchmark::DoNotOptimize(JsonDataMgr::inst_->user_.max_gear_cnt_);
        // Releasing inside the loop gives each pass a new instance to create; the figure therefore
        // covers teardown as well as loading.
        JsonDataMgr::release_instance();
    }
}
BENCHMARK(BM_StartupDataLoad)->Unit(benchmark::kMillisecond);

void BM_SaveFileRoundTrip(benchmark::State& state) {
    const std::string text = "1,0,1,0,1,23,-1,Skin|3|1|4|7,1,2";
    for (auto _ : state) {
        // Each pass times encoding and decoding together; only the text is prepared beforehand.
        std::string file = NrbfStringFile::encode(text);
        benchmark::DoNotOptimize(NrbfStringFile::decode(file, nullptr));
    }
}
BENCHMARK(BM_SaveFileRoundTrip);

}  // namespace
