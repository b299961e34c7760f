#include "engine/audio/audio.h"

#include <memory>
#include <string>

#include "engine/app/frame.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/platform/log.h"
#include "engine/time/time.h"

namespace eng {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend;
    int hook = 0;
    // Real time at the previous hook, in seconds: differences of this double stay exact where
    // sums of the float frame delta drift. Negative until the first hook after install.
    double last_real_time = -1.0;
};

// Never destroyed: audio sources freed during static destruction still ask for it.
AudioState& audio_state() {
    static AudioState* s = new AudioState;
    return *s;
}

void install(std::unique_ptr<AudioBackend> backend) {
    AudioState& s = audio_state();
    s.backend = std::move(backend);
    s.last_real_time = -1.0;
    s.hook = Frame::add_hook(FrameStage::kLateUpdate, [] {
        AudioState& st = audio_state();
        const double now = Time::real_time_since_startup();
        const double dt =
            st.last_real_time < 0.0 ? Time::unscaled_delta_time() : now - st.last_real_time;
        st.last_real_time = now;
        if (st.backend) st.backend->advance(dt);
    });
}

}  // namespace

void Audio::init(bool want_device) {
    shutdown();
    if (want_device) {
        std::string error;
        if (auto mixer = MixerAudioBackend::open(&error)) {
            install(std::move(mixer));
            return;
        }
        Log::warning("No audio device ({0}); sound stays silent", error);
    }
    install(std::make_unique<SilentAudioBackend>());
}

void Audio::shutdown() {
    AudioState& s = audio_state();
    if (s.hook) Frame::remove_hook(s.hook);
    s.hook = 0;
    s.backend.reset();
}

AudioBackend& Audio::backend() {
    if (!audio_state().backend) init(false);
    return *audio_state().backend;
}

AudioBackend* Audio::current() {
    return audio_state().backend.get();
}

}  // namespace eng
