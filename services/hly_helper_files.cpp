// The helper's file helpers on the persistent data folder. Names are plain file names only:
// a name with a folder in it is refused, so nothing outside the folder is touched.
#include <filesystem>
#include <system_error>

#include "data/binary_file.h"
#include "engine/platform/application.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/log.h"
#include "engine/platform/run_faults.h"
#include "services/hly_helper.h"

namespace {

// Turns a bare file name into a path in the persistent data folder, or gives nothing. "a.png" is
// accepted; "sub/a.png", ".." and an empty name are refused.
std::optional<std::filesystem::path> plain_file(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        return std::nullopt;
    return eng::Application::persistent_data_path() / name;
}

// Shared by both delete methods, which differ in how they build the path; an empty path means the
// name was refused.
void remove_file(const std::optional<std::filesystem::path>& path, const std::string& name) {
    if (!path) {
        eng::Log::error("File helper: \"{0}\" is not a plain file name; nothing deleted", name);
        return;
    }
    std::error_code ec;
    // Removing a file that does not exist sets no error, so deleting twice is silent and only a
    // real failure is logged.
    std::filesystem::remove(*path, ec);
    if (ec) eng::Log::error("File helper: {0} not deleted: {1}", path->string(), ec.message());
}

}  // namespace

bool HLY_Helper::ExistBinaryFile(const std::string& filePath) {
    const auto path = BinaryFile::path_of(filePath);
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as not existing instead
    // of throwing. A folder of that name does not count either.
    return path && std::filesystem::is_regular_file(*path, ec);
}

bool HLY_Helper::SaveBinaryFile(const std::string& dataObj, const std::string& filePath) {
    return BinaryFile::SaveBinaryFile(dataObj, filePath);
}

std::optional<std::string> HLY_Helper::LoadBinaryData(const std::string& path) {
    return LoadBinaryData(path, BinaryFile::MAX_FILE_BYTES);
}

std::optional<std::string> HLY_Helper::LoadBinaryData(const std::string& path, size_t max_bytes) {
    BinaryLoadResult r = BinaryFile::LoadBinaryData(path, max_bytes);
    switch (r.status_) {
        case BinaryLoadResult::eStatus::kLoaded:
            return std::move(r.text_);
        // A missing file is an ordinary outcome and returns without a log line, unlike the two
        // failures below, which leave the switch to be logged.
        case BinaryLoadResult::eStatus::kMissing:
            return std::nullopt;
        case BinaryLoadResult::eStatus::kDamaged:
        case BinaryLoadResult::eStatus::kUnreadable:
            break;
    }
    eng::Log::error("File helper: {0}{1} not read: {2}", path, BinaryFile::EXTENSION, r.error_);
    return std::nullopt;
}

void HLY_Helper::DeleteBinaryFile(const std::string& path) {
    remove_file(BinaryFile::path_of(path), path);
}

bool HLY_Helper::SaveFilePersistentDataPath(const std::string& fileBytes,
                                            const std::string& fileName) {
    const auto path = plain_file(fileName);
    if (!path) {
        eng::RunFaults::add("File not written - name rejected: \"" + fileName + "\"");
        return false;
    }
    std::error_code ec;
    // The result is not examined here: if the folder could not be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(path->parent_path(), ec);
    std::string error;
    if (!eng::write_file_atomically(*path, fileBytes, &error)) {
        eng::RunFaults::add("File not written - " + fileName + ": " + error);
        return false;
    }
    return true;
}

void HLY_Helper::DeletePersistentDataPathFile(const std::string& fileName) {
    remove_file(plain_file(fileName), fileName);
}
