/*
 * Plays sounds by id out of one clip map. Music works by request: PlayBGM records the wanted
 * piece, and update starts it once the channel is idle, so a change of piece waits for the old one
 * to fade. Each effect gets its own object with a SoundPlayer, tracked by handle until it is
 * stopped or its source ends. Music needs the channel that start sets up on a camera, and an id
 * can sound only after its clip has been added.
 */
#include "audio/sound_manager.h"

#include "audio/sound_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace {

double now() {
    return eng::Time::real_time_since_startup();
}

}  // namespace

void SoundManager::create_instance() {
    if (s_Inst) {
        eng::Log::error("{0}", DUPLICATE_CREATE);
        return;
    }
    eng::GameObject* object = eng::GameObject::create(OBJECT_NAME);
    s_Inst = object->add_component<SoundManager>();
}

eng::Camera* SoundManager::find_camera() {
    if (eng::Camera* cam = eng::Camera::main()) return cam;
    eng::Scene* scene = eng::SceneManager::active_scene();
    if (!scene) return nullptr;
    for (eng::GameObject* root : scene->root_game_objects()) {
        if (auto* cam = root->get_component_in_children<eng::Camera>()) return cam;
    }
    return nullptr;
}

void SoundManager::AddClip(const std::string& path, std::shared_ptr<eng::AudioClip> clip) {
    // The first clip registered under an id stays; a later one for the same id is dropped.
    if (_mapSoundClip.count(path) != 0) return;
    SoundClip record;
    record._Clip = std::move(clip);
    record._startTime = eng::Time::time();
    _mapSoundClip.emplace(path, std::move(record));
}

bool SoundManager::AddClip(const std::string& path) {
    AddClip(path, eng::AudioClip::load(path));
    return true;
}

void SoundManager::PlayBGM(const std::string& sound, bool loop) {
    // Requests made while muted are dropped, not remembered. Asking for the current piece again
    // neither restarts it nor changes its loop flag.
    if (_IsMute || sound == _CurrBGM) return;
    if (sound.empty() || !_CurrBGM.empty()) {
        eng::AudioSource* channel = _CamAudio.get();
        if (channel && channel->is_playing()) {
            // The old piece keeps playing through the fade, and update starts the new one after
            // stopping the channel. Called at 10.0 s, the fade ends at 10.5 s.
            _BGMStopCompleteTime = now() + s_BGM_STOP_DELAY;
        } else if (channel) {
            channel->stop();
        }
    }
    _CurrBGM = sound;
    _IsLoopBGM = loop;
    // update holds back a one-shot piece once this count is above zero, so a new request has to
    // start from zero to be heard.
    _PlayCnt = 0;
}

void SoundManager::StopBGM() {
    PlayBGM("", false);
}

std::string SoundManager::PlayEffect(const glm::vec3& position, const std::string& sound, bool loop,
                                     float volume) {
    eng::GameObject* object = make_player(sound, loop, volume);
    if (!object) return {};
    object->transform()->set_position(position);
    return object->name();
}

std::string SoundManager::PlayEffectAttach(eng::Transform* parent, const std::string& sound,
                                           bool loop, float volume) {
    eng::GameObject* object = make_player(sound, loop, volume);
    if (!object) return {};
    // This parent holds only until SoundPlayer::start, which moves the object under the camera
    // when it finds one.
    if (parent) object->transform()->set_parent(parent, false);
    object->transform()->set_local_position(glm::vec3(0.0f));
    return object->name();
}

eng::GameObject* SoundManager::make_player(const std::string& sound, bool loop, float volume) {
    if (_IsMute || sound.empty()) return nullptr;
    const auto it = _mapSoundClip.find(sound);
    if (it == _mapSoundClip.end()) return nullptr;
    // One counter serves all sounds, so the same id can play several times at once: with _Idx at
    // 7, "Sound/Jump" gets the handle "Sound/Jump7".
    const std::string handle = sound + std::to_string(_Idx);
    ++_Idx;
    // The object's name doubles as the handle that SoundPlayer passes to RemovePlaying, so
    // renaming the object would leave its entry behind.
    eng::GameObject* object = eng::GameObject::create(handle);
    auto* player = object->add_component<SoundPlayer>(it->second._Clip, loop, volume);
    _mapPlayingList[handle] = eng::Ref<SoundPlayer>(player);
    return object;
}

void SoundManager::StopSound(const std::string& handle) {
    if (handle.empty()) return;
    const auto it = _mapPlayingList.find(handle);
    if (it == _mapPlayingList.end()) return;
    // The player may already be gone, hence the null check. The entry is erased at once, so
    // IsPlaying is false while the fade can still be heard.
    if (SoundPlayer* player = it->second.get()) player->SetStop();
    _mapPlayingList.erase(it);
}

void SoundManager::AllStopSound() {
    StopBGM();
    fade_all_effects();
}

bool SoundManager::IsPlaying(const std::string& handle) const {
    return _mapPlayingList.count(handle) != 0;
}

void SoundManager::SetMute(bool mute) {
    _IsMute = mute;
    eng::AudioSource* channel = _CamAudio.get();
    if (!channel) return;
    if (!mute) {
        channel->set_volume(1.0f);
        return;
    }
    fade_all_effects();
    // Music is silenced by volume alone and the channel is not stopped here, so unmuting brings it
    // back part-way through.
    channel->set_volume(0.0f);
    _BGMStopCompleteTime = 0.0;
}

void SoundManager::RemovePlaying(const std::string& handle) {
    _mapPlayingList.erase(handle);
}

void SoundManager::fade_all_effects() {
    for (auto& [handle, player] : _mapPlayingList) {
        if (SoundPlayer* p = player.get()) p->SetStop();
    }
    // Cleared after the loop because erasing inside it would invalidate the iterator. Players that
    // finish fading later find no entry, and their RemovePlaying call does nothing.
    _mapPlayingList.clear();
}

void SoundManager::start() {
    _Idx = 0;
    eng::Camera* cam = find_camera();
    if (!cam) {
        eng::Log::warning("SoundManager: no camera for the music channel");
        return;
    }
    auto* source = cam->get_component<eng::AudioSource>();
    if (!source) source = cam->game_object()->add_component<eng::AudioSource>();
    source->set_music_channel(true);
    source->set_play_on_awake(true);
    // SetMute may have run before the channel existed, when it could only store the flag, so the
    // flag is applied here.
    source->set_volume(_IsMute ? 0.0f : 1.0f);
    _CamAudio = eng::Ref<eng::AudioSource>(source);
}

void SoundManager::update() {
    eng::AudioSource* channel = _CamAudio.get();
    if (!channel) return;
    if (!channel->is_playing() && !_CurrBGM.empty()) {
        // A one-shot piece that has played is not restarted.
        if (_PlayCnt > 0 && !_IsLoopBGM) return;
        start_music(*channel);
    }
    if (_BGMStopCompleteTime != 0.0) {
        // The fraction of the fade still to go: with 0.2 s left, 0.2 / 0.5 sets the volume to 0.4.
        const double f = (_BGMStopCompleteTime - now()) / s_BGM_STOP_DELAY;
        if (!_IsMute) channel->set_volume(static_cast<float>(f));
        if (f <= 0.0) {
            channel->stop();
            _BGMStopCompleteTime = 0.0;
        }
    }
}

void SoundManager::start_music(eng::AudioSource& channel) {
    const auto it = _mapSoundClip.find(_CurrBGM);
    // An unregistered id leaves _PlayCnt unchanged, so a newly requested piece is tried again on
    // each update until its clip is added.
    if (it == _mapSoundClip.end()) return;
    // Undoes the low volume that the previous piece's fade left on the channel.
    if (!_IsMute) channel.set_volume(1.0f);
    channel.set_clip(it->second._Clip);
    channel.set_loop(_IsLoopBGM);
    channel.play();
    ++_PlayCnt;
    // The old piece ended on its own before its fade did: nothing is left to fade.
    _BGMStopCompleteTime = 0.0;
}

void SoundManager::on_destroy() {
    // Only the registered instance clears the pointer, so destroying another manager leaves the
    // live one reachable.
    if (s_Inst == this) s_Inst = nullptr;
}
