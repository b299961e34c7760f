// The run-simulation headers stand on their own, and the values other code and content rely
// on (state numbers, grades, the shift length, sound ids) are the ones the game fixes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "audio/sound_clip.h"
#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "audio/sound_player.h"
#include "core/ani_event_receiver.h"
#include "core/e_game_state.h"
#include "core/effect_data.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "sim/balance_guide.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "sim/e_input_result.h"
#include "sim/jump_board_data.h"
#include "sim/marker_data.h"
#include "sim/road_manager.h"
#include "sim/road_pariticls_updator.h"
#include "ui/in_game_ui_mgr.h"
#include "ui/ui_menu_sequence.h"

namespace {

using std::string_view;

// Saved and logged as numbers, so the values themselves are part of the contract.
static_assert(static_cast<int>(eGameState::kError) == -1);
static_assert(static_cast<int>(eGameState::kLoading) == 0);
static_assert(static_cast<int>(eGameState::kPlay) == 3);
static_assert(static_cast<int>(eGameState::kResult) == 5);
static_assert(static_cast<int>(eGameState::kResetPlay) == 6);
static_assert(static_cast<int>(eInputResult::kError) == -1);
static_assert(static_cast<int>(eInputResult::kOk) == 0);
static_assert(static_cast<int>(eInputResult::kCrazy) == 3);

// The floating origin, the course and the content share these lengths and names.
static_assert(RoadManager::ROAD_DIST == 200.0f);
static_assert(RoadManager::ROAD_CACHE_COUNT == 3);
static_assert(JumpBoardData::COLLISION_HIDE_SPEED == 60.0f);
static_assert(string_view(BoatController::INPUT_ANI_NODE) == "goodjob");
static_assert(string_view(BoatController::INPUT_CRAZY_EFF_NAME) == "crazy");
static_assert(BoatController::EFFECT_IDX_INPUT_EFF3 == 7);
static_assert(string_view(InGameMgr::BOAT) == "Prefab/boat/boat_root");
static_assert(string_view(ObjectMgr::OBJECT_LOAD_FAILED) == "Object Load Failed! - ");
static_assert(string_view(BoatButtom::WATER_COLOR_NAME) == "_Color");

// Sound ids are resource paths of the packaged clips.
static_assert(string_view(SoundData::BGM) == "Sound/Lobby_Seaside");
static_assert(string_view(SoundData::MOVE) == "Sound/Acceleration");
static_assert(string_view(SoundData::BOOST) == "Sound/Turbo");
static_assert(string_view(SoundData::LEVEL_UP_BOUNCE) == "Sound/Drop_box");
static_assert(string_view(SoundData::DIE) == "Sound/Break");
static_assert(SoundManager::s_BGM_STOP_DELAY == 0.5f);
static_assert(SoundPlayer::s_SOUNDSTOP_INTERVAL == 0.1f);

TEST(GameHeaders, EverySoundIdIsADistinctClipPath) {
    std::set<std::string> seen;
    for (const char* id : SoundData::ALL_SOUNDS) {
        const string_view text(id);
        EXPECT_TRUE(text.starts_with("Sound/")) << text;
        EXPECT_TRUE(seen.insert(std::string(text)).second) << "listed twice: " << text;
    }
}

}  // namespace
