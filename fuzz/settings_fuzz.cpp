// Any bytes as a settings file: it loads or is reported, and whatever loaded reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Settings::clear();
    int reports = 0;
    const bool ok =
        eng::Settings::load_text(fuzz::text_of(data, size), "fuzz", [&](const std::string& text) {
            fuzz::require(!text.empty());
            ++reports;
        });
    fuzz::require(ok == (reports == 0));
    eng::Settings::get("net_url");
    eng::Settings::declare({"net_url"});
    eng::Settings::warn_undeclared();
    return 0;
}
