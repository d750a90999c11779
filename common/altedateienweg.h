#pragma once
// Deletion of old files by name mask and age. All errors are swallowed: a file that cannot
// be deleted simply stays.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace common {

// Deletion of old files, one folder a call. One object serves several deletions in a row, as the
// start makes them: the data folder's real path is found once for all of them, and a folder below
// it is resolved from there.
class TAlteDateien {
  public:
    // Deletes the files of the folder that match the mask ("*" and "?", case-insensitive; "*.*"
    // is every file) and whose modification time lies at least the given days from now (either
    // way; 0 deletes every match). With sub-folders it goes on in every folder below whose name
    // does not start with "."; links to folders are not followed. With nurImDatenordner set a
    // folder outside the data folder is left alone. The folder's name is found regardless of case.
    void Loeschen(const std::string& ordner, const std::string& maske, double tage, bool mitUnterordnern,
                  bool nurImDatenordner);
    // The same for several masks, each with its days, in one folder read once: a file goes when
    // one of them would delete it.
    struct TMaske {
        std::string Maske;
        double Tage;
    };
    void Loeschen(const std::string& ordner, const std::vector<TMaske>& masken, bool mitUnterordnern,
                  bool nurImDatenordner);

  private:
    // The folder with every link resolved; none when it cannot be, or lies outside the data folder.
    std::optional<std::filesystem::path> ImDatenordner(const std::string& ordner);
    bool FDatenordnerGesucht = false;
    std::string FDatenordner;                               // as the program names it, without "/"
    std::optional<std::filesystem::path> FDatenordnerEcht;  // with every link resolved
};

// The online client's name and order of the same arguments.
inline void AlteDateienWeg(const std::string& ordner, const std::string& maske, double tage,
                           bool nurImDatenordner, bool mitUnterordnern) {
    TAlteDateien().Loeschen(ordner, maske, tage, mitUnterordnern, nurImDatenordner);
}

// A Windows file mask against a name.
bool PasstZurMaske(const std::string& name, const std::string& maske);

}  // namespace common
