// All game audio: one music channel on the main camera and short-lived effect players, all
// addressed by sound id; effects return a handle that stops them. Mute silences everything.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "audio/sound_clip.h"
#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Transform;
}  // namespace eng

class SoundPlayer;

class SoundManager : public eng::ComponentOf<SoundManager> {
public:
    static constexpr const char* OBJECT_NAME = "SoundManager";
    static constexpr const char* DUPLICATE_CREATE =
        "Duplicate 'SoundManager.create_instance' Call! Ignored!";
    static constexpr float s_BGM_STOP_DELAY = 0.5f;  // s, music fade-out, real time

    std::map<std::string, SoundClip> _mapSoundClip;                // registered sounds by id
    std::map<std::string, eng::Ref<SoundPlayer>> _mapPlayingList;  // live players by handle
    std::string _CurrBGM;  // id of the wanted music; empty = none
    bool _IsLoopBGM = false;
    int32_t _PlayCnt = 0;  // starts of the current music
    bool _IsMute = false;
    eng::Ref<eng::AudioSource> _CamAudio;  // the music channel
    int32_t _Idx = 0;                      // effect handle counter, only grows
    double _BGMStopCompleteTime = 0.0;     // real-time s a music fade ends; 0 = no fade

    static inline SoundManager* s_Inst = nullptr;

    // Creates the manager on its own object; a second call logs an error and does nothing.
    static void create_instance();

    void AddClip(const std::string& path, std::shared_ptr<eng::AudioClip> clip);
    bool AddClip(const std::string& path);
    void PlayBGM(const std::string& sound, bool loop);
    void StopBGM();
    // Handle of the new player, or empty when nothing plays.
    std::string PlayEffect(const glm::vec3& position, const std::string& sound, bool loop,
                           float volume);
    std::string PlayEffectAttach(eng::Transform* parent, const std::string& sound, bool loop,
                                 float volume);
    void StopSound(const std::string& handle);
    void AllStopSound();
    bool IsPlaying(const std::string& handle) const;
    void SetMute(bool mute);
    // A player whose source stopped takes its handle out of the playing list.
    void RemovePlaying(const std::string& handle);

    // The main camera, else the first camera of the active scene; where every sound plays.
    static eng::Camera* find_camera();

    void start() override;
    void update() override;
    void on_destroy() override;

private:
    // The object of a new effect player, or nullptr when nothing may play.
    eng::GameObject* make_player(const std::string& sound, bool loop, float volume);
    void fade_all_effects();
    void start_music(eng::AudioSource& channel);
};
