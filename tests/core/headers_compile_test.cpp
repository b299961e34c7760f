// The run-simulation headers stand on their own, the numbers saved and logged are the game's,
// and the names the code looks up (sound clips, template nodes) exist in the packaged content.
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
#include "engine/resources/resource_files.h"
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

// Saved and logged as numbers: these are the numbers the game's records and logs have always
// used for the states and the grades.
static_assert(static_cast<int>(eGameState::kError) == -1);
static_assert(static_cast<int>(eGameState::kLoading) == 0);
static_assert(static_cast<int>(eGameState::kPlay) == 3);
static_assert(static_cast<int>(eGameState::kResult) == 5);
static_assert(static_cast<int>(eGameState::kResetPlay) == 6);
static_assert(static_cast<int>(eInputResult::kError) == -1);
static_assert(static_cast<int>(eInputResult::kOk) == 0);
static_assert(static_cast<int>(eInputResult::kCrazy) == 3);

// The floating origin shifts the world back by the length of one course piece.
static_assert(RoadManager::ROAD_DIST == 200.0f);

TEST(GameHeaders, EverySoundIdIsADistinctPackagedClip) {
    std::set<std::string> seen;
    for (const char* id : SoundData::ALL_SOUNDS) {
        const string_view text(id);
        EXPECT_TRUE(eng::ResourceFiles::find(text).has_value()) << "no clip for " << text;
        EXPECT_TRUE(seen.insert(std::string(text)).second) << "listed twice: " << text;
    }
}

// The names the code looks up in the boat's template are there.
TEST(GameHeaders, TheBoatTemplateHoldsTheNodesTheCodeNames) {
    const auto doc = eng::ResourceFiles::read_text(InGameMgr::BOAT);
    ASSERT_TRUE(doc.has_value()) << InGameMgr::BOAT;
    for (const char* name :
         {BoatController::INPUT_ANI_NODE, BoatController::INPUT_CRAZY_EFF_NAME}) {
        EXPECT_NE(doc->find("\"name\": \"" + std::string(name) + "\""), std::string::npos) << name;
    }
}

}  // namespace
