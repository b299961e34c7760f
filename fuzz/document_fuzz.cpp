// Any bytes as a prefab or scene document (the first byte picks which) with every engine and
// game component type registered: the reader builds what it can, drops the rest, and what it
// built frees cleanly.
#include <cstddef>
#include <cstdint>

#include "core/game_components.h"
#include "engine/resources/document_reader.h"
#include "engine/resources/engine_components.h"
#include "engine/resources/template_store.h"
#include "fuzz_support.h"

namespace {

void set_up_once() {
    static const bool done = [] {
        fuzz::quiet_log();
        eng::register_engine_components();
        register_game_components();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    set_up_once();
    const auto text = fuzz::text_of(data + 1, size - 1);
    eng::DocumentReader reader("Fuzz/document");
    if (data[0] % 2 == 0) {
        if (eng::GameObject* root = reader.read_prefab(text, "fuzz"))
            eng::TemplateStore::free(root);
    } else if (auto roots = reader.read_scene(text)) {
        for (eng::GameObject* root : *roots) eng::TemplateStore::free(root);
    }
    return 0;
}
