// No device: voices exist only as bookkeeping, so positions, ends and loops behave as they
// would on a device while nothing is heard. Headless runs and machines without sound use it.
#pragma once

#include "engine/audio/audio_backend.h"

namespace eng {

class SilentAudioBackend final : public AudioBackend {
public:
    SilentAudioBackend() = default;
    ~SilentAudioBackend() override { stop_all(); }

    std::string_view name() const override { return "silent"; }
    bool has_device() const override { return false; }

protected:
    bool device_start(Voice&) override { return true; }
    void device_stop(Voice&) override {}
    void device_pause(Voice&, bool) override {}
    void device_volume(Voice&) override {}
    bool device_playing(const Voice&) const override { return true; }
};

}  // namespace eng
