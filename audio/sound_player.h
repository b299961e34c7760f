// One playing sound effect on its own object (named by its handle); fades out on real time
// when stopped and removes itself once its source has stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/scene/component_of.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class SoundPlayer : public eng::ComponentOf<SoundPlayer> {
public:
    static constexpr float s_SOUNDSTOP_INTERVAL = 0.1f;  // s, effect fade-out, real time

    eng::Ref<eng::AudioSource> _Audio;  // made on the first frame
    std::shared_ptr<eng::AudioClip> _TargetClip;
    bool _bLoop = false;
    float _target_volum = 1.0f;      // 0..1
    double _StopCompleteTime = 0.0;  // real-time s the fade ends; 0 = playing normally

    SoundPlayer() = default;
    SoundPlayer(std::shared_ptr<eng::AudioClip> clip, bool loop, float volume)
        : _TargetClip(std::move(clip)), _bLoop(loop), _target_volum(volume) {}

    void SetStop();

    void start() override;
    void update() override;

private:
    int64_t start_frame_ = -1;  // frame of start(); that frame only starts the sound
};
