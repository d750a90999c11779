#pragma once
// The settings-file classes of both programs, and the game program's services on its options
// file optionen.txt (held open for the whole run as OptionenIni).
//
// Date-times are written without regard to any locale: "D" and seven numbers (year, month,
// day, hour, minute, second, millisecond), e.g. D2011 12 31 23 59 59 7. Destroying an object
// writes its file back when something changed.

#include "common/datumzeit.h"
#include "common/inidatei.h"

#include <functional>
#include <string>
#include <string_view>

namespace common {

// ---- Services of the game program on its options file ----------------------------------

// What the settings services need of the rest of the game program. A fresh object writes to
// standard error and takes the default answer; the program object holds its own and binds it to
// the error log, the deinstall bookkeeping, the edition texts and the message boxes.
struct TOptionenDienste {
    TOptionenDienste();
    std::function<void(const std::string& tag)> FehlerLoggen;
    std::function<void(const std::string& pfad)> DeinstallDateiMerken;
    std::function<void(const std::string& datei)> TempDateiMerken;
    std::function<std::string()> Produktname;  // the edition's product name
    std::function<bool(const std::string& titel, const std::string& text, bool vorgabe)> JaNeinFrage;
    std::function<void(const std::string& titel, const std::string& text)> InfoMeldung;
    std::function<void(const std::string& titel, const std::string& text)> FehlerMeldung;
};

class TMeinIniFile : public TIniDatei {
  public:
    // A file that cannot be decoded is logged and left as it is on disk. The services (they must
    // outlive the file) serve the helpers below that work on it; without them, the standard-error
    // stand-ins.
    explicit TMeinIniFile(std::string dateiName);
    TMeinIniFile(std::string dateiName, const TOptionenDienste& dienste);
    const TOptionenDienste& Dienste() const { return *dienste_; }
    // Writes the file back; a failure to write is swallowed (a destructor must not throw).
    ~TMeinIniFile() override;

    // The stored value, or the default when the key is missing or empty. A "D" text that is no
    // valid date-time gives 0. A text in an older locale format that cannot be read is cleared
    // in the file and gives the default.
    TDateTime ReadDateTime(std::string_view section, std::string_view key, TDateTime vorgabe);
    TDateTime ReadDate(std::string_view section, std::string_view key, TDateTime vorgabe);
    void WriteDateTime(std::string_view section, std::string_view key, TDateTime wert);
    void WriteDate(std::string_view section, std::string_view key, TDateTime wert);

  private:
    const TOptionenDienste* dienste_;
};

// Same behaviour; kept as its own class because the programs name it where a file is held in
// memory for a long time and written by UpdateFile or at its end.
class TMeinMemIniFile : public TMeinIniFile {
  public:
    using TMeinIniFile::TMeinIniFile;
};

// "D" + year, month, day, hour, minute, second, millisecond of the value.
std::string DatumZeitText(TDateTime wert);
// Date-times of older files: "31.12.2011 10:00:00", "2011-12-31 10:00", "12/31/2011 10:00".
bool LokalesDatumLesen(std::string_view text, TDateTime& ergebnis);

// Registry mirror values: [Registry] of optionen.txt and of the online client's werte.txt.
void RegistryWertSchreiben(TMeinIniFile& OptionenIni, std::string_view name, std::string_view wert);
std::string RegistryWertLesen(TMeinIniFile& OptionenIni, std::string_view name);
// The werte.txt that holds the mirror: kvOnline/werte.txt of the data folder when it exists.
std::string WerteDateiPfad();

// The display options of the main window as SpeichereOptionen saves them.
struct TAnzeigeOptionen {
    int Kartensatz = 1;
    bool Hintergrund = false;
    bool CoiffeurSpielstand = false;
    int ZPRO = 0;
    bool OrdnungAS6 = false, OrdnungN6AS = false, OrdnungMACHT = false;  // the checked order item
    bool ImmerOben = false;
};
void SpeichereOptionen(TMeinIniFile& OptionenIni, const TAnzeigeOptionen& optionen);

struct TPunkt {
    int X = 0, Y = 0;
    bool operator==(const TPunkt&) const = default;
};
struct TGroesse {
    int Breite = 0, Hoehe = 0;
};

// Where a window goes: its stored position, else x, y (-1 = centred), kept on the screen.
// The window code moves the window there and keeps it fully on its monitor.
TPunkt LadeFensterposition(TMeinIniFile& OptionenIni, std::string_view name, int x, int y, TGroesse form,
                           TGroesse bildschirm);
void SpeichereFensterposition(TMeinIniFile& OptionenIni, std::string_view name, int x, int y);

// [Grafik-Priority] PrioNum, 32..256; anything else becomes 32 and is written back.
int lies_priority(TMeinIniFile& OptionenIni);

// Start-up helpers.
void OptionenAufraeumen(TMeinIniFile& OptionenIni);
void OptionenVorgaben(TMeinIniFile& OptionenIni);
// Takes over optionen.old and the result files of an earlier installation (quelle 0: its
// program folder, the registry value InstDir; quelle 1: the data folder). OptionenIni is read
// again afterwards, so its next write-back keeps what was imported.
void ResultateUebernehmen(TMeinIniFile& OptionenIni, int quelle);
void DeinstallListeUebernehmen(const TOptionenDienste& dienste);
// When the first line of optionen.txt is exactly "N", the file starts afresh: it is written
// anew with only the header line (product name + " Optionenfile - Nicht editieren, nicht
// löschen!") and OptionenIni is read again from it. Any other first line leaves it alone.
void OptionenErsteZeilePruefen(TMeinIniFile& OptionenIni);
// "1.23.4.5678" → "1.23"; a text without a full stop gives "".
std::string VersionKurz(std::string_view version);

}  // namespace common
