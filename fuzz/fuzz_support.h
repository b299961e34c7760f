// What the fuzz targets share: a failed expectation aborts (libFuzzer keeps the input), and
// the error lines the readers write for bad input are dropped so fuzzing is not slowed down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/log.h"

namespace fuzz {

inline void require(bool ok) {
    if (!ok) std::abort();
}

inline void quiet_log() {
    eng::Log::set_sink([](eng::LogLevel, std::string_view) {});
}

inline std::string_view text_of(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
