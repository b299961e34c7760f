// Any bytes as a server answer's text: the game's parser gives what nlohmann's ordered parser
// gives (same keys in the same order, a repeated key's last value, equal numbers), except that
// texts nesting past the cap are refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/resources/json.h"
#include "fuzz_support.h"

namespace {

// Deepest nesting of a parsed value.
int depth_of(const eng::Json& value) {
    int deepest = 0;
    if (value.is_structured()) {
        for (const eng::Json& child : value) deepest = std::max(deepest, depth_of(child));
        ++deepest;
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzz::text_of(data, size);
    const eng::Json ours = eng::parse_json_value(text);
    const eng::Json theirs = eng::Json::parse(text, nullptr, false);
    if (theirs.is_discarded()) {
        fuzz::require(ours.is_null());
        return 0;
    }
    if (depth_of(theirs) > eng::JSON_MAX_DEPTH) {
        fuzz::require(ours.is_null());
        return 0;
    }
    fuzz::require(ours == theirs);
    return 0;
}
