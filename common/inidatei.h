#pragma once
// The settings-file class that the system's ini classes build on: a whole ini file held in
// memory, sections and keys compared without regard to case, written back in one piece.
//
// On disk the file is Windows-1252 with CR LF line ends; in memory every text is UTF-8.
// Names that would break the file's structure are neutralised before they are stored or
// looked up (see InidateiName), and line breaks in values become blanks, so no text from
// outside can plant a section or a key of its own.

#include "common/ansitext.h"
#include "common/dateiersetzen.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {

class TIniDatei {
  public:
    // Reads the whole file; a missing file gives an empty object, one that cannot be read (a
    // folder of that name, a read error) an empty object that is never written back (Unlesbar()).
    // A file with a UTF-8 or UTF-16 byte-order mark is read in that encoding (and written back
    // in it when it holds text that Windows-1252 cannot write); one that cannot be decoded reads
    // as empty and is never written back (Unlesbar()).
    explicit TIniDatei(std::string dateiName);
    virtual ~TIniDatei() = default;
    TIniDatei(const TIniDatei&) = delete;
    TIniDatei& operator=(const TIniDatei&) = delete;

    const std::string& FileName() const { return FDateiName; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view vorgabe) const;
    int ReadInteger(std::string_view section, std::string_view key, int vorgabe) const;
    // Any integer other than 0 is true; a value that is no integer gives the default.
    bool ReadBool(std::string_view section, std::string_view key, bool vorgabe) const;
    // A value that is no finite number ("inf", "nan") gives the default.
    double ReadFloat(std::string_view section, std::string_view key, double vorgabe) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view wert);
    void WriteInteger(std::string_view section, std::string_view key, int wert);
    void WriteBool(std::string_view section, std::string_view key, bool wert);  // "1" or "0"
    void WriteFloat(std::string_view section, std::string_view key, double wert);

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSection(std::string_view section) const;  // key names in file order
    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSectionValues(std::string_view section) const;  // "key=value" lines

    void DeleteKey(std::string_view section, std::string_view key);
    void EraseSection(std::string_view section);

    // Rewrites the whole file, but only when something changed since it was read or last
    // written. Throws std::runtime_error when the file cannot be written or could not be read.
    void UpdateFile();
    // Drops the contents held in memory and reads the file again.
    void NeuEinlesen();
    // Written from now on without flushing it to the disk: a file only the running program needs.
    void NurFuerDieSitzung() { FDauer = TDateiDauer::Sitzung; }
    bool Geaendert() const { return FGeaendert; }
    bool Unlesbar() const { return FUnlesbar; }

    // The file as UpdateFile writes it (CR LF; Windows-1252 unless the file was read in another
    // encoding and holds text that Windows-1252 cannot write).
    std::string DateiText() const;

  private:
    struct TEintrag {
        std::string Key, Wert;
    };
    struct TSektion {
        std::string Name;
        std::vector<TEintrag> Eintraege;
        std::unordered_map<std::string, std::size_t> Index;  // lower-case key → position
    };

    const TSektion* Finde(std::string_view section) const;
    TSektion* Finde(std::string_view section);
    const TEintrag* FindeEintrag(std::string_view section, std::string_view key) const;
    void Einlesen(const std::string& text);  // UTF-8
    void Setze(const std::string& section, const std::string& key, std::string wert);
    void SektionenIndexNeu();

    std::string FDateiName;
    std::vector<TSektion> FSektionen;
    std::unordered_map<std::string, std::size_t> FSektionIndex;  // lower-case name → position
    bool FGeaendert = false;
    bool FUnlesbar = false;
    TDateiDauer FDauer = TDateiDauer::Stromausfall;
    TTextKodierung FKodierung = TTextKodierung::Ansi;  // as the file was read
};

// A section or key name as it can be stored: blanks around it dropped, CR and LF replaced by
// blanks, "[" by "(", "]" by ")" and "=" by "-". Lookups compare in the same form, so a name
// written and read back still finds its value, and a name that a file holds with such
// characters is found and kept as the file spells it.
std::string InidateiName(std::string_view name);

// A value as it can be stored: CR and LF become blanks.
std::string InidateiWert(std::string_view wert);

// A whole integer as Delphi's StrToIntDef reads it: optional blanks and sign, decimal digits,
// or hexadecimal after "$" or "0x"; anything else (or an overflow) gives the default.
int TextZuIntDef(std::string_view text, int vorgabe);

}  // namespace common
