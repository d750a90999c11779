/*
 * Keeps registry values in a text file. The operations open it anew through RegistryFile, and
 * those that change something end with save. There is no tree of keys: parents and children are
 * found by comparing the paths in the section names.
 */
#include "platform/registry.h"

#include "common/anwendungsdatendir.h"
#include "common/inidatei.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Opened for each call: the registry is shared by both programs.
class RegistryFile : public common::TIniDatei {
  public:
    RegistryFile() : common::TIniDatei(Registry::filePath()) {}
    void save() {
        if (!Geaendert()) return;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(FileName()).parent_path(), ec);
        UpdateFile();
    }
};

}  // namespace

std::string Registry::filePath() {
    return common::AppDataOrdner() + "Zavudorude/registry.txt";
}

std::string Registry::readString(const std::string& key, const std::string& name,
                                 const std::string& fallback) {
    return RegistryFile().ReadString(key, name, fallback);
}

void Registry::writeString(const std::string& key, const std::string& name, const std::string& value) {
    RegistryFile file;
    file.WriteString(key, name, value);
    file.save();
}

void Registry::deleteValue(const std::string& key, const std::string& name) {
    RegistryFile file;
    file.DeleteKey(key, name);
    file.save();
}

bool Registry::keyExists(const std::string& key) {
    if (RegistryFile().SectionExists(key)) return true;
    // A key may exist only as part of a longer path: if A\B\C is the sole section, A\B has none of
    // its own but still counts.
    return !subkeys(key).empty();
}

std::vector<std::string> Registry::subkeys(const std::string& key) {
    const std::string prefix = lower(common::InidateiName(key)) + "\\";
    std::vector<std::string> names;
    for (const std::string& section : RegistryFile().ReadSections()) {
        if (lower(section).rfind(prefix, 0) != 0) continue;
        // lower keeps the byte length, so the prefix's size also fits the original spelling. Below
        // Software, the section Software\DuzoSoft\Duzo leaves DuzoSoft\Duzo, which the next line
        // cuts to DuzoSoft.
        std::string rest = section.substr(prefix.size());
        rest = rest.substr(0, rest.find('\\'));
        // Several sections can share one child; it is listed once, in the spelling met first.
        if (!rest.empty() && std::none_of(names.begin(), names.end(),
                                          [&](const std::string& n) { return lower(n) == lower(rest); }))
            names.push_back(rest);
    }
    return names;
}

void Registry::deleteKey(const std::string& key) {
    RegistryFile file;
    const std::string own = lower(common::InidateiName(key));
    for (const std::string& section : file.ReadSections()) {
        const std::string s = lower(section);
        // The added backslash spares neighbours: deleting Duzo takes Duzo\Fenster but not Duzo2.
        if (s == own || s.rfind(own + "\\", 0) == 0) file.EraseSection(section);
    }
    file.save();
}

void RegistrySchluesselLoeschen(const std::string& produktname) {
    const std::string firma = "HKEY_CURRENT_USER\\Software\\DuzoSoft";
    Registry::deleteKey(firma + "\\" + produktname);
    // Asked after the deletion was saved, since subkeys reads the file again. Values directly
    // under DuzoSoft do not hold it back and go with it.
    if (Registry::subkeys(firma).empty()) Registry::deleteKey(firma);
}

}  // namespace platform
