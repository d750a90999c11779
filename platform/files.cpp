/*
 * Wraps std::filesystem in calls that report failure through their results, using error codes
 * where the library would otherwise throw.
 */
#include "platform/files.h"

#include "common/anwendungsdatendir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::string userDataBase() {
    return common::AppDataOrdner();
}

std::string tempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored, so the folder does not depend on the working
    // directory.
    std::string folder = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool folderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool createFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Checked afterwards because create_directories also returns false when the folder was already
    // there.
    return folderExists(path);
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    // Copying a file onto itself would empty it.
    if (fs::equivalent(from, to, ec)) return true;
    return fs::copy_file(from, to, overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none,
                         ec);
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    // Looks at a link itself, not its target: a link to a folder is removed like a file, and a
    // dangling link still counts as present.
    const fs::file_status s = fs::symlink_status(path, ec);
    if (ec || !fs::exists(s)) return true;
    if (fs::is_directory(s)) return false;
    fs::remove(path, ec);
    return !ec;
}

std::int64_t freeDiskSpace(const std::string& path) {
    std::error_code ec;
    const fs::space_info info = fs::space(path, ec);
    // available leaves out blocks reserved for privileged users.
    return ec ? -1 : static_cast<std::int64_t>(info.available);
}

}  // namespace platform
