#pragma once
// Applies one update package to the target folder: checks every file's version by its
// signature, writes new content to a temporary file before it replaces the target,
// records changes for an all-or-nothing roll-back and logs one line per file.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "patcher/acrc32.h"
#include "patcher/updateanzeige.h"
#include "patcher/zielordner.h"

namespace patcher {

// A file that cannot be updated: the entry is skipped and the update counts as failed.
class EDifferenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
// A file that can be skipped without failing the update (a file to delete is missing).
class EHarmlessDifferenceError : public EDifferenceError {
  public:
    using EDifferenceError::EDifferenceError;
};
// A package that cannot be used at all, or an all-or-nothing package that was rolled back.
class EUpdateFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TUpdEntryHead {
    std::string FileName;  // as in the package: Windows-1252 text with "\" separators
    TFileSignature OldSignature;
    TFileSignature NewSignature;
    std::uint32_t Date = 0;
    std::uint8_t Kind = 0;
};

inline constexpr std::size_t UPD_HEADER_GROESSE = 88;
inline constexpr std::size_t UPD_ENTRY_HEAD_GROESSE = 285;
// Packages are a few megabytes; a larger unpacked size is refused before allocating.
inline constexpr std::uint32_t UPD_HOECHSTE_NUTZLAST = 256u << 20;

// The progress window's figures; every change repaints it through the display.
class TProgressDlg {
  public:
    explicit TProgressDlg(UpdateAnzeige& anzeige) : anzeige_(anzeige) {}
    void SetFileName(const std::string& name);
    void SetCurrentCompleted(std::int64_t wert);
    void SetCompleted(std::int64_t wert);
    void SetTotal(std::int64_t wert);
    std::int64_t CurrentCompleted = 0;
    std::int64_t Completed = 0;
    std::int64_t Total = 0;
    std::int64_t CurrentTotal = 0;
    std::string FileNameLabel;
    int ProgressBar = 0;
    int GeneralProgressBar = 0;

  private:
    void Zeichnen();
    UpdateAnzeige& anzeige_;
};

// The installer's state: what the original kept in its units' globals.
class TPatcher {
  public:
    TPatcher(UpdateAnzeige& anzeige, UpdateSystem& system, std::string eigenerOrdner);

    // Runs one package with cursor, progress window and log; the log is shown or, in batch
    // mode, written next to the target.
    void ApplyUpdFile(const std::string& paketPfad);
    // Reads, checks, unpacks and applies one package to UpdateTargetDir.
    void ReadUpdFile(const std::string& paketPfad);

    // Batch mode; false when fewer than two parameters were given.
    bool RunBatchUpdate(const std::vector<std::string>& parameter);
    void WriteBatchLog(const std::string& paketPfad);

    // The log window's OK: saves updatelog.txt in the installer's folder and closes the window.
    void OKBtnClick();

    void LogAdd(const std::string& text);
    bool LogSpeichern(const std::string& pfad) const;

    std::string UpdateTargetDir;  // ends in "/"
    // The publisher's public key (hexadecimal): when set, a package is applied only when the
    // signature beside it (its name + ".sig") signs it with this key. The package is then read
    // once, checked and applied from what was checked, so a file swapped after the check changes
    // nothing. Unset (batch mode): the package named on the command line is applied as it is.
    std::optional<std::string> PaketSchluessel;
    bool UpdateFailed = false;
    bool BatchMode = false;
    std::string BatchStartProgramm;
    std::vector<std::string> LogMessage;
    std::string LogCaption = "Update abgeschlossen";
    TProgressDlg ProgressDlg;
    // Whether a batch parameter check showed a message (the run then applies nothing).
    bool BatchMeldungGezeigt = false;

    UpdateAnzeige& Anzeige;
    UpdateSystem& System;
    const std::string EigenerOrdner;  // the installer's own folder, ends in "/"

    // Called after every change to the target folder (a file made, written, set aside, put in
    // place or removed, a folder made); tests stop a run there as a kill would.
    std::function<void()> NachAenderung;

  private:
    struct Paket;
    struct DateiZu {
        void operator()(std::FILE* f) const {
            if (f) std::fclose(f);
        }
    };
    using Datei = std::unique_ptr<std::FILE, DateiZu>;

    void UnterbrocheneAbschliessen(Paket& p);
    static bool Abgesagt(Paket& p, const std::string& name);
    void ApplyUpdEntry(Paket& p, const TUpdEntryHead& kopf, std::size_t kopfEnde, std::size_t& ende);
    void PatchFile(Paket& p, const std::string& relativ, const std::string& ziel, const TUpdEntryHead& kopf,
                   std::size_t kopfEnde, std::size_t& ende);
    void AddFile(Paket& p, const std::string& relativ, const std::string& ziel, const TUpdEntryHead& kopf,
                 std::size_t kopfEnde);
    void NeueVersionEinsetzen(Paket& p, const std::string& relativ, Ort& ort, Weg weg, Datei& neu,
                              const TUpdEntryHead& kopf, const char* crcMeldung);
    void DeleteObsoleteFile(Paket& p, const std::string& relativ, const std::string& ziel, bool folgtHinzu);
    // Clears the file's place: sets it aside (all-or-nothing, or when `ersetzen`: a new version
    // is about to take the place) or deletes it.
    // Returns the name the old version was set aside under, or "".
    std::string MoveAsideOrDelete(Paket& p, const std::string& relativ, const Ort& ort, bool ersetzen);
    // Rolls back what the journal records; false when something could not be put back.
    bool UndoChanges(Paket& p);
    void Aufzeichnen(Paket& p, char art, const std::string& a = "", const std::string& b = "");
    // A fresh temporary file in the target folder, made exclusively and recorded first.
    Fd TempDateiAnlegen(Paket& p, std::string& name);
    static std::string NaechsterName();
    Datei TempDateiAnlegen(Paket& p);
    void Geaendert();
    void PatchProgress(std::int64_t wert, std::int64_t nenner);
};

// Path of a package entry below the target folder: "\" becomes "/"; false when the name
// is absolute, climbs out with "..", or holds a zero byte.
bool EintragsPfad(const std::string& ansiName, std::string& relativ);

}  // namespace patcher
