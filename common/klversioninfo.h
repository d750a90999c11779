#pragma once
// The program's version information. On Windows it came from the version resource of a
// program file; here the build supplies it (the CMake project version, four parts), and only
// the running program's own file has it. Every other file reads as having none.

#include <cstdint>
#include <string>

namespace common {

class TKLVersionInfo {
  public:
    // AutoGetInfo on, FileName the running program, and the information read.
    TKLVersionInfo();

    const std::string& FileName() const { return FFileName; }
    void SetFileName(std::string name) { FFileName = std::move(name); }
    void SetAutoGetInfo(bool wert);
    void GetFileInfo();
    // "\StringFileInfo\<translation>\<key>" (key case-insensitive); "No such VersionInfo"
    // when the file has no version information or no such key.
    std::string GetValue(const std::string& key) const;

    bool HaveVersionInfo = false;
    int Language = 0, CharSet = 0;
    std::uint32_t Signature = 0, StrucVersion = 0;
    std::uint32_t FileVersionMS = 0, FileVersionLS = 0, ProductVersionMS = 0, ProductVersionLS = 0;
    std::uint32_t FileFlagsMask = 0, FileFlags = 0, FileOS = 0, FileType = 0, FileSubtype = 0;
    std::uint32_t FileDateMS = 0, FileDateLS = 0;

  private:
    TKLVersionInfo(std::string name, bool automatisch);  // without information, not yet read

    std::string FFileName;
    bool FAutoGetInfo = true;
    std::string FVersion;       // four-part text, empty without version information
    std::string FUebersetzung;  // language and character set as eight hex digits
};

// The build's version as four parts ("1.0.0" → "1.0.0.0"); empty when the build gave none.
std::string BuildVersion();

}  // namespace common
