// Whole-file writes that never leave a half-written file behind: a crash or a full disk keeps
// the previous version intact.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// Writes bytes to a temporary file beside path, flushes it to disk, renames it over path and
// flushes the folder. On failure returns false with the reason in *error (when given), removes
// the temporary file and leaves any earlier file at path untouched. Logs nothing.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                           std::string* error);

// Told the path of each write that completed: where the folder only lives in memory until it is
// copied to storage (the browser's), that copy is due. Empty clears it.
void set_atomic_write_listener(std::function<void(const std::filesystem::path&)> listener);

// Removes the temporary files an interrupted write_file_atomically(path) left beside path
// (".<name>.tmp-XXXXXX"); the number removed. Only safe while no other process writes path.
int remove_leftover_temporaries(const std::filesystem::path& path);

}  // namespace eng
