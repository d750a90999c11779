// A named mutex across the processes of one user: a lock file in the user's runtime folder that the
// system frees when the holder ends, so a crashed instance never blocks the next start.
#pragma once

#include <string>

namespace platform {

class NamedMutex {
  public:
    NamedMutex() = default;
    ~NamedMutex() { Close(); }
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the mutex of that name (letters, digits, '-' and '_' only). False when it could not be made;
    // AlreadyExisted() then says whether another process holds it.
    bool Create(const std::string& name);
    bool AlreadyExisted() const { return alreadyExisted_; }
    bool Held() const { return fd_ >= 0; }
    void Close();

  private:
    int fd_ = -1;
    bool alreadyExisted_ = false;
};

}  // namespace platform
