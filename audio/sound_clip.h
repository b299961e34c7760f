// One registered sound: its clip (empty when the resource was missing) and when it was made.
#pragma once

#include <memory>

namespace eng {
class AudioClip;
}

struct SoundClip {
    std::shared_ptr<eng::AudioClip> _Clip;
    double _startTime = 0.0;  // game-time s the record was made; informational
};
