/*
 * Produces a repeatable sequence from a 64-bit seed. splitmix64 spreads the seed over the four
 * state words, and next_u64 advances them for the value and range calls. Each number drawn shifts
 * those that follow, so adding or reordering calls changes a replay.
 */
#include "engine/platform/random.h"

namespace eng {
namespace {

// Moves x on through the reference, so repeated calls give different words.
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be from 1 to 63, since a shift by 64 is undefined.
uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

// xoshiro256**: its own code rather than a standard distribution, so a seed gives the same
// sequence with every standard library.
void Random::reseed(uint64_t seed) {
    for (auto& s : state_) s = splitmix64(seed);
}

uint64_t Random::next_u64() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::value() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(next_u64() >> 11) * 0x1.0p-53;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    // Widened first, as max - min can overflow int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t x = next_u64();
    while (x >= limit) x = next_u64();
    // For range(-2, 4) the span is 6, and a remainder of 5 gives 3.
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Dividing by 2^24 - 1 lets t reach 1.0, so max itself can come out.
    const double t = static_cast<double>(next_u64() >> 40) / static_cast<double>((1ULL << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

Random& Random::game() {
    static Random r;
    return r;
}

}  // namespace eng
