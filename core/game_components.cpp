#include "core/game_components.h"

#include "audio/sound_manager.h"
#include "audio/sound_player.h"
#include "core/ani_event_receiver.h"
#include "core/effect_data.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "engine/resources/component_registry.h"
#include "sim/balance_guide.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "sim/boat_gear_ui.h"
#include "sim/cam_script.h"
#include "sim/jump_board_data.h"
#include "sim/road_manager.h"
#include "sim/road_pariticls_updator.h"
#include "ui/in_game_ui_mgr.h"

// A type can only be registered once its source exists (its vtable lives there). Classes still
// being written are registered as soon as their file lands; the guards go once all are in.

void register_game_components() {
    using eng::ComponentRegistry;
    ComponentRegistry::register_type<Setup>("Setup");
#if __has_include("core/object_mgr.cpp")
    ComponentRegistry::register_type<ObjectMgr>("ObjectMgr");
#endif
#if __has_include("core/effect_data.cpp")
    ComponentRegistry::register_type<EffectData>("EffectData");
#endif
#if __has_include("core/ani_event_receiver.cpp") && __has_include("sim/boat_controller.cpp")
    ComponentRegistry::register_type<AniEventReceiver>("AniEventReceiver");
#endif
#if __has_include("core/in_game_mgr.cpp")
    ComponentRegistry::register_type<InGameMgr>("InGameMgr");
#endif
#if __has_include("audio/sound_manager.cpp")
    ComponentRegistry::register_type<SoundManager>("SoundManager");
#endif
#if __has_include("audio/sound_player.cpp")
    ComponentRegistry::register_type<SoundPlayer>("SoundPlayer");
#endif
#if __has_include("sim/boat_controller.cpp")
    ComponentRegistry::register_type<BoatController>("BoatController");
#endif
#if __has_include("sim/boat_gear_ui.cpp")
    ComponentRegistry::register_type<BoatGearUI>("BoatGearUI");
#endif
#if __has_include("sim/road_manager.cpp")
    ComponentRegistry::register_type<RoadManager>("RoadManager");
#endif
#if __has_include("sim/road_pariticls_updator.cpp")
    ComponentRegistry::register_type<RoadPariticlsUpdator>("RoadPariticlsUpdator");
#endif
#if __has_include("sim/jump_board_data.cpp")
    ComponentRegistry::register_type<JumpBoardData>("JumpBoardData");
#endif
#if __has_include("sim/cam_script.cpp")
    ComponentRegistry::register_type<CamScript>("CamScript");
#endif
#if __has_include("sim/balance_guide.cpp")
    ComponentRegistry::register_type<BalanceGuide>("BalanceGuide");
#endif
#if __has_include("sim/boat_buttom.cpp")
    ComponentRegistry::register_type<BoatButtom>("BoatButtom");
#endif
#if __has_include("ui/in_game_ui_mgr.cpp")
    ComponentRegistry::register_type<InGameUIMgr>("InGameUIMgr");
#endif
}
