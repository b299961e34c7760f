/*
 * Fills strings from the kernel with getrandom; next_u64 and hex build on bytes and pass its
 * failure on as an empty optional.
 */
#include "engine/platform/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::optional<std::string> SecureRandom::bytes(size_t count) {
    std::string out(count, '\0');
    size_t filled = 0;
    // getrandom may return fewer bytes or be interrupted; a bounded number of tries.
    for (int attempt = 0; filled < count && attempt < 64; ++attempt) {
        const ssize_t n = getrandom(out.data() + filled, count - filled, 0);
        if (n < 0) {
            // An interrupted call uses up one of the 64 tries.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        filled += static_cast<size_t>(n);
    }
    // A partly filled string is dropped, so the caller gets all count bytes or nothing.
    if (filled < count) return std::nullopt;
    return out;
}

std::optional<uint64_t> SecureRandom::next_u64() {
    const auto b = bytes(sizeof(uint64_t));
    if (!b) return std::nullopt;
    uint64_t v = 0;
    std::memcpy(&v, b->data(), sizeof v);
    return v;
}

std::optional<std::string> SecureRandom::hex(size_t count) {
    const auto b = bytes(count);
    if (!b) return std::nullopt;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (const char c : *b) {
        const auto u = static_cast<unsigned char>(c);
        // High half first: byte 0x3F becomes "3f".
        out += DIGITS[u >> 4];
        out += DIGITS[u & 0x0f];
    }
    return out;
}

}  // namespace eng
