// The data folder in the browser: a folder in memory (emscripten's IDBFS) that the page fills
// from IndexedDB before the game starts. Every save is first written atomically in memory; the
// folder is then copied to IndexedDB at the end of that frame, one copy at a time. A copy that
// fails says so on the console and is tried again after the next save and as the page goes
// away; what was saved stays in memory meanwhile, so the running game loses nothing.
#pragma once

#include <string>

namespace eng {

class WebStorage {
public:
    WebStorage() = default;
    WebStorage(const WebStorage&) = delete;
    WebStorage& operator=(const WebStorage&) = delete;
    ~WebStorage();

    // Starts watching the saves; not when the page could not read the stored folder.
    void open();
    // A file in the folder changed: a copy is due.
    void mark_dirty() { dirty_ = true; }
    // At the end of a frame: starts a copy when one is due and none is running.
    void sync_if_due();
    void close();

    // From the page, when a copy has ended; error is null on success.
    void on_synced(const char* error);

private:
    bool open_ = false;
    bool dirty_ = false;
    bool syncing_ = false;
    bool failing_ = false;
};

}  // namespace eng
