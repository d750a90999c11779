#include "platform/singleinstance.h"

#include "platform/messages.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

bool NamedMutex::Create(const std::string& name) {
    Close();
    alreadyExisted_ = false;
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    std::string dir = RuntimeDir();
    if (dir.empty()) return false;
    std::string pfad = dir + "/" + name + ".lock";
    int fd = open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        alreadyExisted_ = (errno == EWOULDBLOCK);
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void NamedMutex::Close() {
    if (fd_ >= 0) {
        // The file stays: removing it could let a second start lock a fresh file while a third still
        // waits on the old one.
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace platform
