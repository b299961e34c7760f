/*
 * Measures a clip of 16-bit samples: its loudness, its clipping and how well its end runs into its
 * start when looped. ClipStats::of gathers the figures, taking levels from rms and dbfs and the
 * join from seam_jump_ratio, which fits a linear predictor to the clip's tail. An empty clip
 * returns the default figures.
 */
#include "resources/clip_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace {

constexpr double FULL_SCALE = 32767.0;
constexpr size_t PREDICTOR_ORDER = 24;
constexpr size_t FIT_WINDOW = 4096;  // samples before the seam the predictor learns from
constexpr size_t SEAM_PROBE = 8;     // samples after the seam it is tried on
constexpr double EDGE_SECONDS = 0.02;

// Full scale is 0 dB, and a tenth of it, 3276.7, is -20 dB. Silence gives minus infinity.
double dbfs(double level) {
    return level > 0.0 ? 20.0 * std::log10(level / FULL_SCALE)
                       : -std::numeric_limits<double>::infinity();
}

// Covers from up to but not including to; an empty range counts as silence.
double rms(const std::vector<int16_t>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Linear-prediction coefficients of x (autocorrelation method, Hann window, Levinson-Durbin):
// x[i] is predicted as the sum of a[k] * x[i - 1 - k].
std::vector<double> predictor(const std::vector<double>& x, size_t order) {
    const size_t n = x.size();
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i)
        w[i] = x[i] *
               (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / (n - 1)));
    std::vector<double> r(order + 1, 0.0);
    for (size_t lag = 0; lag <= order; ++lag)
        for (size_t i = lag; i < n; ++i) r[lag] += w[i] * w[i - lag];
    std::vector<double> a(order, 0.0);
    // The tiny lift keeps the error above zero when the signal is almost perfectly predictable, as
    // it divides below. Silence still gives zero and returns all-zero coefficients.
    double err = r[0] * (1.0 + 1e-9);
    if (err <= 0.0) return a;
    for (size_t m = 0; m < order; ++m) {
        double acc = r[m + 1];
        for (size_t k = 0; k < m; ++k) acc -= a[k] * r[m - k];
        const double refl = acc / err;
        // The update reads the old coefficients in mirrored order, so it needs a copy; working in
        // place would mix old and new values.
        std::vector<double> prev = a;
        a[m] = refl;
        for (size_t k = 0; k < m; ++k) a[k] = prev[k] - refl * prev[m - 1 - k];
        err *= 1.0 - refl * refl;
    }
    return a;
}

// Needs i to be at least a.size(), or the index runs below the start of s.
double prediction_error(const std::vector<double>& s, const std::vector<double>& a, size_t i) {
    double guess = 0.0;
    for (size_t k = 0; k < a.size(); ++k) guess += a[k] * s[i - 1 - k];
    return s[i] - guess;
}

// A predictor fitted to the end of the clip runs on across the seam into its start: where the
// loop joins, its error there is as small as everywhere else; a click is a burst of error.
double seam_jump_ratio(const std::vector<int16_t>& x) {
    const size_t n = x.size();
    const size_t fit = std::min(FIT_WINDOW, n / 2);
    // Clips under 98 samples give a fit of 48 or less, too little to learn 24 coefficients from,
    // and report no jump.
    if (fit <= 2 * PREDICTOR_ORDER) return 0.0;
    std::vector<double> s(x.end() - static_cast<std::ptrdiff_t>(fit), x.end());
    const std::vector<double> a = predictor(s, PREDICTOR_ORDER);
    double sum = 0.0;
    for (size_t i = PREDICTOR_ORDER; i < fit; ++i) sum += std::pow(prediction_error(s, a, i), 2);
    const double usual = std::sqrt(sum / static_cast<double>(fit - PREDICTOR_ORDER));
    double worst = 0.0;
    for (size_t j = 0; j < SEAM_PROBE; ++j) {
        // The real sample is appended, not the guess, so each later prediction builds on what is
        // actually played after the seam.
        s.push_back(x[j]);
        worst = std::max(worst, std::abs(prediction_error(s, a, s.size() - 1)));
    }
    // A silent tail has no usual error to divide by: a silent start then joins perfectly, and any
    // sound is an infinite jump.
    if (usual == 0.0) return worst == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    return worst / usual;
}

}  // namespace

ClipStats ClipStats::of(const std::vector<int16_t>& samples, uint32_t sample_rate) {
    ClipStats s;
    if (samples.empty()) return s;
    int peak = 0;
    for (int16_t v : samples) {
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        const int a = std::abs(static_cast<int>(v));
        peak = std::max(peak, a);
        if (a >= 32767) ++s.clipped;
    }
    const size_t n = samples.size();
    const double whole = rms(samples, 0, n);
    s.peak_dbfs = dbfs(peak);
    s.rms_dbfs = dbfs(whole);
    s.head = std::abs(static_cast<int>(samples.front()));
    s.tail = std::abs(static_cast<int>(samples.back()));
    s.seam_ratio = seam_jump_ratio(samples);
    // At 48000 Hz this is 960 samples; the cap of half the clip keeps the two edge windows from
    // overlapping.
    const size_t edge = std::min(n / 2, static_cast<size_t>(EDGE_SECONDS * sample_rate));
    // Averages the power of both edges, then takes the root. An edge_level of 1 means the edges
    // are as loud as the whole clip.
    const double edges = std::sqrt((rms(samples, 0, edge) * rms(samples, 0, edge) +
                                    rms(samples, n - edge, n) * rms(samples, n - edge, n)) /
                                   2.0);
    s.edge_level = whole > 0.0 ? edges / whole : 0.0;
    return s;
}
