#pragma once
// Block patches: the new version of a file described as copies out of windows of the old
// file and literal bytes, every block guarded by CRC-32 values.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace patcher {

// Any CRC mismatch, unknown block type or malformed patch.
class EDiffError : public std::runtime_error {
  public:
    EDiffError() : std::runtime_error("CRC Error") {}
};

// Progress (value, denominator); lets the window repaint.
using TDiffProgress = std::function<void(std::int64_t wert, std::int64_t nenner)>;

inline constexpr std::uint32_t DIFF_PUFFER = 2097152;

// Applies a whole patch: reads the old file front to back once and writes the new file
// front to back once. Works in four buffers of 2 MiB, allocated here and freed at the end.
void ApplyDiff(const unsigned char* patch, std::size_t patchLaenge, std::FILE* alteDatei,
               std::FILE* neueDatei, const TDiffProgress& progress = nullptr);

}  // namespace patcher
