// The game's random numbers: one seeded generator per run so a seed replays the same game.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0) { reseed(seed); }

    void reseed(uint64_t seed);
    uint64_t next_u64();
    // In [0, 1).
    double value();
    // In [min, max): max is excluded; min when the range is empty.
    int range(int min, int max);
    // In [min, max].
    float range(float min, float max);

    // The run's generator, seeded once by the app from --seed.
    static Random& game();

private:
    uint64_t state_[4] = {};
};

}  // namespace eng
