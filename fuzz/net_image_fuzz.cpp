// Any bytes as a downloaded more-games picture: decoded only within the caps, and a decoded
// picture holds exactly its pixels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "services/net_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_log(), true);
    (void)quiet;
    std::string error;
    const auto image = NetImage::decode(fuzz::text_of(data, size), &error);
    if (!image) {
        fuzz::require(!error.empty());
        return 0;
    }
    fuzz::require(image->width > 0 && image->height > 0);
    fuzz::require(image->width <= NetImage::MAX_SIDE && image->height <= NetImage::MAX_SIDE);
    fuzz::require(int64_t{image->width} * image->height <= NetImage::MAX_PIXELS);
    fuzz::require(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4);
    return 0;
}
