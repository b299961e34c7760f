#include "engine/platform/web_storage.h"

#include <emscripten.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"

extern "C" EMSCRIPTEN_KEEPALIVE void skiffrun_storage_synced(eng::WebStorage* storage,
                                                             const char* error) {
    storage->on_synced(error);
}

namespace eng {

WebStorage::~WebStorage() {
    close();
}

void WebStorage::open() {
    // A saved game the page could not read must not be replaced by this visit's fresh one.
    if (EM_ASM_INT({ return Module.skiffrunDataUnreadable ? 1 : 0; })) {
        Log::error("Saves of this visit stay in memory: the browser's storage could not be read");
        return;
    }
    open_ = true;
    EM_ASM({ Module.skiffrunStorage = $0; }, this);
    set_atomic_write_listener([this](const std::filesystem::path&) { mark_dirty(); });
}

void WebStorage::sync_if_due() {
    if (!open_ || !dirty_ || syncing_) return;
    dirty_ = false;
    syncing_ = true;
    // clang-format off
    EM_ASM({
        const storage = $0;
        FS.syncfs(false, function(err) {
            if (Module.skiffrunStorage !== storage) return;  // closed meanwhile
            if (!err) { Module._skiffrun_storage_synced(storage, 0); return; }
            const text = String(err.message || err.name || err.errno || err);
            const size = lengthBytesUTF8(text) + 1;
            const buffer = _malloc(size);
            stringToUTF8(text, buffer, size);
            Module._skiffrun_storage_synced(storage, buffer);
            _free(buffer);
        });
    }, this);
    // clang-format on
}

void WebStorage::on_synced(const char* error) {
    syncing_ = false;
    if (error) {
        // The next save (or the page going away) tries again; not every frame, which would
        // only repeat the failure.
        failing_ = true;
        Log::error(
            "Saves not copied to the browser's storage ({0}); they are kept in memory and "
            "copied again after the next save",
            error);
        return;
    }
    if (failing_) Log::info("Saves copied to the browser's storage again");
    failing_ = false;
}

void WebStorage::close() {
    if (!open_) return;
    set_atomic_write_listener({});
    open_ = false;
    const bool last_copy_due = dirty_ || syncing_ || failing_;
    // clang-format off
    EM_ASM({
        Module.skiffrunStorage = 0;
        if (!$0) return;
        FS.syncfs(false, function(err) {
            if (err) console.error("Skiffrun: the last saves were not copied to the browser's storage: " + err);
        });
    }, last_copy_due);
    // clang-format on
}

}  // namespace eng
