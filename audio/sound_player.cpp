/*
 * Carries one effect from start to removal: start creates the source and plays it, SetStop only
 * sets a deadline, and update lowers the volume towards it, stops the source and destroys the
 * object. A sound that ends by itself leaves through the same last step.
 */
#include "audio/sound_player.h"

#include "audio/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

void SoundPlayer::SetStop() {
    _StopCompleteTime = eng::Time::real_time_since_startup() + s_SOUNDSTOP_INTERVAL;
}

void SoundPlayer::start() {
    start_frame_ = eng::Time::frame_count();
    if (eng::Camera* cam = SoundManager::find_camera()) {
        transform()->set_parent(cam->transform(), true);
    }
    auto* source = game_object()->add_component<eng::AudioSource>(_TargetClip, false);
    source->set_loop(_bLoop);
    source->set_volume(_target_volum);
    source->play();
    _Audio = eng::Ref<eng::AudioSource>(source);
}

void SoundPlayer::update() {
    // The first frame only starts the sound.
    if (eng::Time::frame_count() == start_frame_) return;
    eng::AudioSource* source = _Audio.get();
    if (source && _StopCompleteTime != 0.0) {
        // The fade scales the requested volume: with 0.05 s left f is 0.5, so an effect of volume
        // 0.8 plays at 0.4.
        const double f =
            (_StopCompleteTime - eng::Time::real_time_since_startup()) / s_SOUNDSTOP_INTERVAL;
        source->set_volume(static_cast<float>(f) * _target_volum);
        if (f <= 0.0) source->stop();
    }
    if (!source || !source->is_playing()) {
        if (SoundManager::s_Inst) SoundManager::s_Inst->RemovePlaying(game_object()->name());
        eng::destroy(game_object());
    }
}
