/*
 * Routes animation events by method name: one tells the boat that its input animation has ended,
 * the other plays a bounce sound that gets quieter as the count rises. A name that matches neither
 * is only logged.
 */
#include "core/ani_event_receiver.h"

#include <algorithm>

#include "audio/sound_data.h"
#include "audio/sound_manager.h"
#include "core/object_mgr.h"
#include "engine/platform/log.h"
#include "sim/boat_controller.h"
#include "sim/cam_script.h"

void AniEventReceiver::on_animation_event(const std::string& method,
                                          const eng::AnimationEventArg& arg) {
    if (method == "on_ani_end") {
        on_ani_end();
    } else if (method == "on_level_up_box_bounce") {
        on_level_up_box_bounce(arg.int_value());
    } else {
        eng::Log::warning("AniEventReceiver on {0}: no method \"{1}\"", game_object()->name(),
                          method);
    }
}

void AniEventReceiver::on_ani_end() {
    if (BoatController* boat = boat_.get()) boat->on_input_animation_end();
}

void AniEventReceiver::on_level_up_box_bounce(int count) {
    SoundManager* sound = SoundManager::s_Inst;
    if (!sound) return;
    // The clip's count starts at 1; a damaged event argument must not blow the volume up.
    const int bounces = std::max(count, 1);
    // Stays null when there is no object manager or camera script; the sound is requested all the
    // same.
    eng::Transform* rig = nullptr;
    if (ObjectMgr::inst_ && ObjectMgr::inst_->cam_script_) {
        rig = ObjectMgr::inst_->cam_script_->transform();
    }
    // Counts 1, 2 and 3 give volumes 0.6, 0.3 and 0.2.
    sound->PlayEffectAttach(rig, SoundData::LEVEL_UP_BOUNCE, false,
                            LEVEL_UP_BOUNCE_VOLUME / static_cast<float>(bounces));
}
