/*
 * Keeps one process-wide listener in a function-local static, which is created on first use, even
 * during static initialisation.
 */
#include "data/save_file_events.h"

SaveFileEvents::Callback& SaveFileEvents::callback() {
    static Callback c;
    return c;
}

void SaveFileEvents::on_written(Callback callback_fn) {
    callback() = std::move(callback_fn);
}

void SaveFileEvents::notify_written(const std::string& file_name) {
    // Calling an empty std::function would throw, hence the test.
    if (callback()) callback()(file_name);
}
