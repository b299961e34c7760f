// Puts the engine and every scene singleton of the game back to nothing, so each test (or
// benchmark run) starts from an empty world. The engine reset frees objects without running
// their on_destroy, so the singletons that would clear themselves there are cleared here.
#pragma once

#include "audio/sound_manager.h"
#include "core/in_game_mgr.h"
#include "core/object_mgr.h"
#include "core/setup.h"
#include "data/json_data_mgr.h"
#include "engine/app/engine.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "services/hly_helper.h"
#include "services/y_ads_manager.h"
#include "ui/in_game_ui_mgr.h"

inline void reset_game_world() {
    // The ad SDK's overlay is a scene object: it goes while the scenes still stand.
    YAdsManager::set_sdk(nullptr);
    eng::Engine::reset_for_tests();
    eng::Input::reset_for_tests();
    eng::Application::reset_for_tests();
    SoundManager::s_Inst = nullptr;
    InGameMgr::inst_ = nullptr;
    InGameUIMgr::inst_ = nullptr;
    ObjectMgr::inst_ = nullptr;
    Setup::inst_ = nullptr;
    HLY_Helper::_instance = nullptr;
    HLY_Helper::set_event_listener({});
    JsonDataMgr::inst_.reset();
}
