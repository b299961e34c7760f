// Unpredictable bytes from the operating system's random source, for identities and secrets
// (never the seeded game generator, which replays).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

class SecureRandom {
public:
    // `count` bytes; nothing when the system source cannot be read.
    static std::optional<std::string> bytes(size_t count);
    static std::optional<uint64_t> next_u64();
    // `count` random bytes written as lower-case hexadecimal.
    static std::optional<std::string> hex(size_t count);
};

}  // namespace eng
