// Any bytes as the publisher SDK's login answer: the shared success step takes an identity or
// refuses the answer with a reason, and the logged form never carries the token.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources/json.h"
#include "fuzz_support.h"
#include "services/hly_helper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::quiet_log(), true);
    (void)quiet;
    const std::string text(fuzz::text_of(data, size));
    const eng::Json answer = eng::parse_json_value(text);
    for (const bool with_nation : {false, true}) {
        std::string error;
        const auto identity = HLY_Helper::identity_from(answer, with_nation, &error);
        fuzz::require(identity.has_value() == error.empty());
        if (identity) fuzz::require(!identity->id.empty());
        if (identity && !with_nation) fuzz::require(identity->nation.empty());
    }
    const std::string masked = HLY_Helper::mask_token(text);
    fuzz::require(!masked.empty());
    return 0;
}
