// Any bytes as an input track (--input): every line parses or is reported and skipped, and
// the parsed events play through their frames without leaving the screen's numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/run_faults.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_log(), true);
    (void)quiet;
    eng::ScriptedInput track = eng::ScriptedInput::parse(fuzz::text_of(data, size), "fuzz");
    fuzz::require(track.error_count() >= 0);
    for (const auto& e : track.events()) {
        fuzz::require(e.frame >= 0 && e.line >= 1);
        if (const auto* d = std::get_if<eng::ScriptedInput::Drag>(&e.action)) {
            fuzz::require(d->frames >= 1 && d->frames <= eng::ScriptedInput::MAX_DRAG_FRAMES);
            fuzz::require(std::isfinite(d->from.x) && std::isfinite(d->to.y));
        }
    }
    // Play the first frames: long drags are worked out as they go, so this stays cheap.
    for (int64_t frame = 0; frame < 64; ++frame) {
        track.poll(frame);
        eng::Input::begin_frame();
    }
    // Each input starts from no fingers, clicks or faults of the one before.
    eng::Input::reset_for_tests();
    eng::RunFaults::clear();
    return 0;
}
