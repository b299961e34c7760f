// emscripten 3.1.6 declares getrandom() but does not define it; getentropy() draws from the
// browser's crypto.getRandomValues, at most 256 bytes a call.
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
    constexpr size_t MAX_CALL = 256;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    while (done < length) {
        const size_t part = std::min(MAX_CALL, length - done);
        if (getentropy(out + done, part) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
        done += part;
    }
    return static_cast<ssize_t>(done);
}
