// Level and seam measurements of a mono clip, in the terms a sound check needs.
#pragma once

#include <cstdint>
#include <vector>

struct ClipStats {
    double peak_dbfs = 0.0;  // loudest sample against full scale
    double rms_dbfs = 0.0;
    int clipped = 0;  // samples at the rails
    int head = 0;     // |first sample|
    int tail = 0;     // |last sample|
    // How surprising the start is as the continuation of the end: the worst linear-prediction
    // error just past the seam against its usual size before it. A loop that joins stays
    // near the few units noise gives; a click stands far above.
    double seam_ratio = 0.0;
    // Level of the first and last 20 ms against the whole clip: a loop that fades at its ends
    // joins without a click but dips audibly every time round.
    double edge_level = 0.0;

    static ClipStats of(const std::vector<int16_t>& samples, uint32_t sample_rate);
};
