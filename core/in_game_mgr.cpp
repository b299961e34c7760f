// The session as far as the run of the boat needs it: the state with its kPlay entry, the
// per-frame drive of the boat, the jumped-run count and the building of the run's objects.
// Lobby, result and reset entries, the offline gold and the records come with the session work.
#include "core/in_game_mgr.h"

#include "core/def.h"
#include "core/object_mgr.h"
#include "data/json_data_mgr.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "sim/boat_buttom.h"
#include "sim/boat_controller.h"
#include "sim/cam_script.h"
#include "sim/jump_board_data.h"
#include "sim/road_manager.h"

void InGameMgr::awake() {
    inst_ = this;
}

void InGameMgr::on_destroy() {
    if (inst_ == this) inst_ = nullptr;
}

void InGameMgr::start() {}

void InGameMgr::change_state(eGameState state) {
    // The entry action still sees the old state.
    switch (state) {
        case eGameState::kPlay:
            if (boat_) boat_->on_play_state();
            break;
        default:
            break;
    }
    game_state_ = state;
}

void InGameMgr::update() {
    switch (game_state_) {
        case eGameState::kReady:
            update_ready();
            break;
        case eGameState::kStart:
            update_start();
            break;
        case eGameState::kPlay:
            update_play();
            break;
        case eGameState::kInputEnd:
            update_input_end();
            break;
        default:
            break;
    }
}

void InGameMgr::update_ready() {
    if (boat_) boat_->on_update_ready();
}

void InGameMgr::update_start() {
    change_state(eGameState::kPlay);
}

void InGameMgr::update_play() {
    if (boat_) boat_->on_update_play();
}

void InGameMgr::update_input_end() {
    if (boat_) boat_->on_update_input_end();
}

void InGameMgr::set_water_bounce_event(float ratio) {
    if (water_buttom_) water_buttom_->on_water_bounce_event(ratio);
}

void InGameMgr::vivrate() {}

void InGameMgr::on_application_focus(bool /*focused*/) {}

void InGameMgr::on_application_quit() {}

void InGameMgr::cache_boat() {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!objects) return;
    for (const char* path : {BOAT, BOAT_BUTTOM, BOAT_DESTROY, BALANCE_GUIDE}) {
        objects->cache_object(path);
    }
    eng::GameObject* boat = objects->instantiate_obj(nullptr, BOAT);
    eng::GameObject* water = objects->instantiate_obj(nullptr, BOAT_BUTTOM);
    objects->boat_destroy_ = objects->instantiate_obj(nullptr, BOAT_DESTROY);
    objects->balance_guide_ = objects->instantiate_obj(nullptr, BALANCE_GUIDE);
    if (!boat) {
        eng::Log::error("InGameMgr: no boat could be built from {0}", BOAT);
        return;
    }
    boat->transform()->set_local_position({0.0f, 1.0f, 0.0f});
    boat->set_active(true);
    if (water) water->set_active(true);
    if (objects->cam_script_) objects->cam_script_->set_boat(boat->transform());
    boat_ = boat->add_component<BoatController>();
    if (water) {
        water_buttom_ = water->get_component<BoatButtom>();
        if (water_buttom_) water_buttom_->set_boat(boat->transform());
    }
}

void InGameMgr::cache_load() {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!objects) return;
    if (JsonDataMgr::inst_) {
        const auto& roads = JsonDataMgr::inst_->road_;
        for (int i = 0; i < roads.row_count(); ++i) {
            const std::string path = roads.Getprefab(i);
            objects->cache_object(path);
            if (road_mgr_) road_mgr_->add_road_prefab_name(path);
        }
    }
    objects->cache_object(JUMP_BOARD);
    if (eng::GameObject* board = objects->instantiate_obj(nullptr, JUMP_BOARD)) {
        objects->jump_board_ = board->get_component<JumpBoardData>();
    }
    objects->cache_object(Def::DIST_MARKER);
}

void InGameMgr::cache_effect() {
    ObjectMgr* objects = ObjectMgr::inst_;
    if (!objects) return;
    for (const char* path :
         {Def::BOAT_EFF_1, Def::BOOST_EFF_1, Def::BOOST_EFF_2, Def::BOOST_EFF_3, Def::COIN_EFF_1_UI,
          Def::COIN_EFF_2, Def::BOAT_UPGRADE, Def::LANDING_EFFECT, Def::SKIN_ADD_EFF}) {
        objects->cache_object(path);
    }
    // The level-up presentation joins with its own work.
    if (!boat_) return;
    eng::Transform* under = boat_->transform();
    boat_->attach_effects(objects->instantiate_obj(under, Def::BOAT_EFF_1),
                          objects->instantiate_obj(under, Def::BOOST_EFF_1),
                          objects->instantiate_obj(under, Def::BOOST_EFF_2),
                          objects->instantiate_obj(under, Def::BOOST_EFF_3));
}
