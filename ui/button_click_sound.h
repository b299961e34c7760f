// The lobby panels' click: not attached, played where the camera rig stands.
#pragma once

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/object_mgr.h"

inline void play_button_click(float volume) {
    SoundManager* sound = SoundManager::s_Inst;
    if (!sound) return;
    const glm::vec3 at = ObjectMgr::inst_ ? ObjectMgr::inst_->get_cam_pos() : glm::vec3(0.0f);
    sound->PlayEffect(at, SoundData::BUTTON, false, volume);
}
