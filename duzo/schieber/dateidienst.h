#pragma once
// The Schieber player's files in the data folder. The player never builds a path itself: it names
// a file relative to the data folder ("schieber/schieberdenk2026_1_5.txt", "STAT_1_1_1_1_1_1_1_1_1000.TSS")
// and the shell's service answers. Tests give it a temporary folder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace duzo::schieber {

class TDateiDienst {
  public:
    virtual ~TDateiDienst() = default;
    // The whole file; none when it is missing or cannot be read.
    virtual std::optional<std::string> Lesen(const std::string& name) = 0;
    // Replaces the file (its folder is created when missing). False when the write failed.
    virtual bool Schreiben(const std::string& name, std::string_view inhalt) = 0;
    // Appends to the file, creating it (and its folder) when missing.
    virtual bool Anhaengen(const std::string& name, std::string_view inhalt) = 0;
    virtual bool Existiert(const std::string& name) = 0;
    // True when the file is gone afterwards.
    virtual bool Loeschen(const std::string& name) = 0;
    // The file belongs to the program's data (removed by the deinstall).
    virtual void DeinstallMerken(const std::string& name) = 0;
    // The full path, for the settings-file class that opens files itself.
    virtual std::string Pfad(const std::string& name) = 0;
};

// A name the service accepts: relative, "/"-separated, no empty, "." or ".." parts, no "\".
bool IstDateiName(std::string_view name);

// The service over a folder of the disk (the data folder, or a test's temporary folder).
class TOrdnerDateien : public TDateiDienst {
  public:
    explicit TOrdnerDateien(std::string ordner);
    std::optional<std::string> Lesen(const std::string& name) override;
    bool Schreiben(const std::string& name, std::string_view inhalt) override;
    bool Anhaengen(const std::string& name, std::string_view inhalt) override;
    bool Existiert(const std::string& name) override;
    bool Loeschen(const std::string& name) override;
    // A bare folder keeps no deinstall list; the program's binding of the data folder lists
    // each file there.
    void DeinstallMerken(const std::string&) override {}
    std::string Pfad(const std::string& name) override;

  private:
    bool OrdnerAnlegen(const std::string& name);
    std::string ordner_;
};

}  // namespace duzo::schieber
