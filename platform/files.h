#pragma once
// Files and folders: the per-user data folder base, the temporary folder, copying, deleting
// and the free space of a disk. Folders returned end with "/".

#include <cstdint>
#include <string>

namespace platform {

// $XDG_DATA_HOME, else ~/.local/share: where the system's data folder "Zavudorude/" lives.
std::string userDataBase();
// $TMPDIR, else /tmp.
std::string tempFolder();

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Creates the folder and any missing parents; true when it exists afterwards.
bool createFolders(const std::string& path);
// Copies a regular file; an existing target is replaced only with overwrite set.
bool copyFile(const std::string& from, const std::string& to, bool overwrite = true);
// Deletes a file (not a folder); true when it is gone afterwards.
bool deleteFile(const std::string& path);
// Bytes free for this user on the disk holding the path; -1 when unknown.
std::int64_t freeDiskSpace(const std::string& path);

}  // namespace platform
