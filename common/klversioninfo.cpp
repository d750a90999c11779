/*
 * Fills in the fields of a Windows version resource from the version text that the build defines.
 * GetFileInfo does the work: it clears the object, then fills it only if FFileName is the running
 * program's own file. SetFileName just stores a name, so GetFileInfo must be called after it
 * before the fields and GetValue fit the new file.
 */
#include "common/klversioninfo.h"

#include "common/anwendungsdatendir.h"
#include "common/texte.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace common {

namespace {

constexpr int kDeutschSchweiz = 0x0807;
constexpr int kWindows1252 = 1252;

bool GleicheDatei(const std::string& a, const std::string& b) {
    std::error_code ec;
    // With the error_code overload a file that does not exist compares as false instead of
    // throwing.
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

std::string BuildVersion() {
#ifdef DUZO_VERSION
    std::string v = DUZO_VERSION;
#else
    std::string v;
#endif
    if (v.empty()) return v;
    int punkte = 0;
    for (char c : v) punkte += c == '.';
    for (; punkte < 3; ++punkte) v += ".0";
    return v;
}

TKLVersionInfo::TKLVersionInfo() : FFileName(ProgrammDatei()) {
    GetFileInfo();
}

// Must not call GetFileInfo, which uses this constructor to reset the object; the two would call
// each other without end.
TKLVersionInfo::TKLVersionInfo(std::string name, bool automatisch)
    : FFileName(std::move(name)), FAutoGetInfo(automatisch) {}

void TKLVersionInfo::SetAutoGetInfo(bool wert) {
    if (wert == FAutoGetInfo) return;
    FAutoGetInfo = wert;
    // Switching on returns to the running program's file; switching off keeps the current name.
    // Both read the information again.
    if (wert) FFileName = ProgrammDatei();
    GetFileInfo();
}

void TKLVersionInfo::GetFileInfo() {
    // Name and switch are saved first, because the assignment below resets every other field to
    // its default.
    const std::string name = std::move(FFileName);
    const bool automatisch = FAutoGetInfo;
    *this = TKLVersionInfo(name, automatisch);
    const std::string version = BuildVersion();
    if (version.empty() || !GleicheDatei(FFileName, ProgrammDatei())) return;
    unsigned teile[4] = {0, 0, 0, 0};
    std::istringstream in(version);
    std::string teil;
    for (int i = 0; i < 4 && std::getline(in, teil, '.'); ++i)
        teile[i] = static_cast<unsigned>(std::stoul(teil));
    HaveVersionInfo = true;
    FVersion = version;
    Signature = 0xFEEF04BD;
    StrucVersion = 0x00010000;
    FileVersionMS = ProductVersionMS = (teile[0] & 0xFFFF) << 16 | (teile[1] & 0xFFFF);
    FileVersionLS = ProductVersionLS = (teile[2] & 0xFFFF) << 16 | (teile[3] & 0xFFFF);
    FileFlagsMask = 0x3F;
    FileType = 1;  // an application
    Language = kDeutschSchweiz;
    CharSet = kWindows1252;
    // Eight hex digits and the terminating zero; 0x0807 and 1252 give "080704E4".
    char key[9];
    std::snprintf(key, sizeof key, "%04X%04X", Language, CharSet);
    FUebersetzung = key;
}

std::string TKLVersionInfo::GetValue(const std::string& key) const {
    if (!HaveVersionInfo) return "No such VersionInfo";
    const std::string k = KleinText(key);
    if (k == "fileversion" || k == "productversion") return FVersion;
    if (k == "companyname") return "DuzoSoft";
    if (k == "productname") return "Duzo";
    // Taken from the file's current name without its folder, so a renamed program reports its new
    // name for both keys.
    const std::string name = std::filesystem::path(FFileName).filename().string();
    if (k == "internalname" || k == "originalfilename") return name;
    return "No such VersionInfo";
}

}  // namespace common
