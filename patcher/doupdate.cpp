#include "patcher/doupdate.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ansitext.h"
#include "patcher/adiff.h"
#include "patcher/lh5unit.h"

namespace patcher {

namespace fs = std::filesystem;

namespace {

const char* const ID_103 = "Update-32  1.03";
const char* const ID_102 = "Update-32  1.02";
const char* const MELDUNG_KORRUPT = "Invalid changes. The Update File may be corrupt.";
const char* const MELDUNG_NICHT_ERSETZT =
    "Cannot replace file. The file may be read-only. If so, change the attribute and try again.";
const char* const MELDUNG_NICHT_GELOESCHT =
    "Cannot delete old file. The file may be read-only. If so, change the attribute and try again.";

// Fills each "%s" in turn, as the system's message templates are written.
std::string Format(std::string vorlage, std::initializer_list<std::string> werte) {
    std::size_t pos = 0;
    for (const auto& w : werte) {
        pos = vorlage.find("%s", pos);
        if (pos == std::string::npos) break;
        vorlage.replace(pos, 2, w);
        pos += w.size();
    }
    return vorlage;
}

std::string InBenutzung(const std::string& systemText) {
    return Format("%s\r\nFile may be in use by another process or may be marked read-only.", {systemText});
}

std::uint32_t Le32(const unsigned char* b) {
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

// Text field: one length byte, then the characters (Windows-1252).
std::string TextFeld(const unsigned char* b, std::size_t groesse) {
    const std::size_t n = std::min<std::size_t>(b[0], groesse - 1);
    return std::string(reinterpret_cast<const char*>(b + 1), n);
}

bool Existiert(const std::string& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0;
}

void Loeschen(const std::string& pfad) {
    std::error_code ec;
    fs::remove(pfad, ec);
}

struct DateiZu {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using Datei = std::unique_ptr<std::FILE, DateiZu>;

int Prozent(std::int64_t wert, std::int64_t gesamt) {
    return static_cast<int>((wert * 100 + gesamt / 2) / gesamt);
}

}  // namespace

bool EintragsPfad(const std::string& ansiName, std::string& relativ) {
    relativ = common::AnsiZuUtf8(ansiName);
    for (char& c : relativ)
        if (c == '\\') c = '/';
    // The system's calls end a name at a zero byte, which could cut it behind a "..".
    if (relativ.empty() || relativ.front() == '/' || relativ.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= relativ.size()) {
        const std::size_t ende = std::min(relativ.find('/', start), relativ.size());
        if (relativ.compare(start, ende - start, "..") == 0) return false;
        start = ende + 1;
    }
    return true;
}

// ---- progress window ----

void TProgressDlg::SetFileName(const std::string& name) {
    FileNameLabel = name;
    Zeichnen();
}

void TProgressDlg::SetCurrentCompleted(std::int64_t wert) {
    CurrentCompleted = wert;
    if (CurrentTotal > 0) ProgressBar = Prozent(CurrentCompleted, CurrentTotal);
    if (Total > 0) GeneralProgressBar = Prozent(Completed + CurrentCompleted, Total);
    Zeichnen();
}

void TProgressDlg::SetCompleted(std::int64_t wert) {
    Completed = wert;
    if (Total > 0) GeneralProgressBar = Prozent(Completed + CurrentCompleted, Total);
    Zeichnen();
}

void TProgressDlg::SetTotal(std::int64_t wert) {
    Total = wert;
    if (Total > 0) GeneralProgressBar = Prozent(Completed, Total);
}

void TProgressDlg::Zeichnen() {
    anzeige_.FortschrittZeichnen(FileNameLabel, ProgressBar, GeneralProgressBar);
}

// ---- the installer ----

struct TPatcher::Paket {
    std::vector<unsigned char> nutzlast;
    std::string tempName;
    std::string altLabel;
    std::string neuLabel;
    bool allesOderNichts = false;
    std::vector<TUndoUpdateInfo> undoListe;
};

TPatcher::TPatcher(UpdateAnzeige& anzeige, UpdateSystem& system, std::string eigenerOrdner)
    : ProgressDlg(anzeige), Anzeige(anzeige), System(system), EigenerOrdner(std::move(eigenerOrdner)) {
    std::error_code ec;
    UpdateTargetDir = fs::current_path(ec).string();
    if (UpdateTargetDir.empty() || UpdateTargetDir.back() != '/') UpdateTargetDir += '/';
}

void TPatcher::LogAdd(const std::string& text) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t ende = text.find("\r\n", start);
        LogMessage.push_back(
            text.substr(start, ende == std::string::npos ? std::string::npos : ende - start));
        if (ende == std::string::npos) break;
        start = ende + 2;
    }
}

bool TPatcher::LogSpeichern(const std::string& pfad) const {
    std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
    for (const auto& z : LogMessage) f << common::Utf8ZuAnsi(z) << "\r\n";
    f.close();
    return !f.fail();
}

void TPatcher::OKBtnClick() {
    LogSpeichern(EigenerOrdner + "updatelog.txt");
    Anzeige.HauptfensterSchliessen();
}

void TPatcher::ApplyUpdFile(const std::string& paketPfad) {
    LogMessage.clear();
    Anzeige.SanduhrSetzen(true);
    try {
        ReadUpdFile(paketPfad);
    } catch (const EUpdateFileError& e) {
        UpdateFailed = true;
        LogAdd(Format("Updates not applied.\r\n%s", {e.what()}));
    } catch (const std::exception& e) {
        // Whatever else stops a package counts as a failed update, so that no batch log
        // reports it as applied.
        UpdateFailed = true;
        LogAdd(Format("Updates not applied.\r\n%s", {e.what()}));
    }
    Anzeige.SanduhrSetzen(false);
    Anzeige.FortschrittSichtbar(false);
    if (LogMessage.empty()) LogAdd("There are no messages to report.");
    if (BatchMode) {
        WriteBatchLog(paketPfad);
    } else if (Anzeige.LogFensterZeigen(LogMessage, LogCaption)) {
        OKBtnClick();
    }
}

void TPatcher::ReadUpdFile(const std::string& paketPfad) {
    if (!Existiert(paketPfad))
        throw EUpdateFileError(Format("Can't find file containing changes\r\n   %s", {paketPfad}));
    const std::string lesefehler = Format("Error reading the changes in file\r\n   %s", {paketPfad});
    Datei datei(std::fopen(paketPfad.c_str(), "rb"));
    unsigned char kopf[UPD_HEADER_GROESSE];
    if (!datei || std::fread(kopf, 1, 15, datei.get()) != 15) throw EUpdateFileError(lesefehler);
    const std::string id(reinterpret_cast<const char*>(kopf), 15);
    if (id != ID_103 && id != ID_102)
        throw EUpdateFileError(
            Format("The file\r\n   %s\r\nis not an Update File supported by this version of Update.\r\n"
                   "Expecting ID label \"%s\" but found \"%s\" instead.",
                   {paketPfad, ID_103, common::AnsiZuUtf8(id)}));
    if (std::fread(kopf + 15, 1, 65, datei.get()) != 65) throw EUpdateFileError(lesefehler);
    Paket p;
    p.altLabel = common::AnsiZuUtf8(TextFeld(kopf + 15, 32));
    p.neuLabel = common::AnsiZuUtf8(TextFeld(kopf + 47, 32));
    p.allesOderNichts = kopf[79] != 0;
    p.tempName = TempFileNameIn();
    if (std::fread(kopf + 80, 1, 4, datei.get()) != 4) throw EUpdateFileError(lesefehler);
    try {
        if (StreamCRC32(datei.get()) != Le32(kopf + 80)) throw EUpdateFileError(MELDUNG_KORRUPT);
        Lh5Decode(datei.get(), p.nutzlast, UPD_HOECHSTE_NUTZLAST);
    } catch (const EUpdateFileError&) {
        throw;
    } catch (const std::exception&) {
        throw EUpdateFileError(MELDUNG_KORRUPT);
    }
    datei.reset();
    ProgressDlg.SetTotal(static_cast<std::int64_t>(p.nutzlast.size()));
    Anzeige.FortschrittSichtbar(true);

    std::size_t pos = 0;
    while (p.nutzlast.size() - pos >= UPD_ENTRY_HEAD_GROESSE) {
        const unsigned char* k = p.nutzlast.data() + pos;
        TUpdEntryHead head;
        head.FileName = TextFeld(k, 256);
        head.OldSignature = SignaturAusBytes(k + 256);
        head.NewSignature = SignaturAusBytes(k + 268);
        head.Date = Le32(k + 280);
        head.Kind = k[284];
        const std::size_t kopfEnde = pos + UPD_ENTRY_HEAD_GROESSE;
        std::size_t ende = 0;
        try {
            ApplyUpdEntry(p, head, kopfEnde, ende);
        } catch (const EDifferenceError& e) {
            const bool harmlos = dynamic_cast<const EHarmlessDifferenceError*>(&e) != nullptr;
            std::string relativ;
            EintragsPfad(head.FileName, relativ);
            LogAdd(Format("Skipping file: %s\r\n   %s\r\n", {UpdateTargetDir + relativ, e.what()}));
            if (!harmlos) {
                UpdateFailed = true;
                if (p.allesOderNichts) {
                    UndoChanges(p.undoListe);
                    throw EUpdateFileError("");
                }
            }
        } catch (...) {
            // An all-or-nothing package is rolled back whatever stopped it.
            if (p.allesOderNichts) UndoChanges(p.undoListe);
            throw;
        }
        if (ende == 0) {
            if (p.nutzlast.size() - kopfEnde < 4) break;
            ende = kopfEnde + 4 + Le32(p.nutzlast.data() + kopfEnde);
        }
        if (ende > p.nutzlast.size()) break;
        pos = ende;
    }

    if (p.allesOderNichts) {
        for (const auto& u : p.undoListe) {
            if (u.SavedFile.empty()) continue;
            ::chmod(u.SavedFile.c_str(), 0600);
            Loeschen(u.SavedFile);
        }
    }
}

void TPatcher::ApplyUpdEntry(Paket& p, const TUpdEntryHead& kopf, std::size_t kopfEnde, std::size_t& ende) {
    std::string relativ;
    const bool sicher = EintragsPfad(kopf.FileName, relativ);
    const std::string ziel = UpdateTargetDir + relativ;
    ProgressDlg.SetFileName(ziel);
    ProgressDlg.SetCurrentCompleted(0);
    ProgressDlg.SetCompleted(static_cast<std::int64_t>(kopfEnde));
    // The new content of a replacement lies behind its head whatever becomes of the entry,
    // so reading goes on there even when the delete step fails.
    if (kopf.Kind == 2 || kopf.Kind == 4) ende = kopfEnde + kopf.NewSignature.SizeLow;
    if (kopf.Kind == 3) ende = kopfEnde;
    struct TempAufraeumen {
        const std::string& name;
        ~TempAufraeumen() { Loeschen(name); }
    } aufraeumen{p.tempName};
    if (!sicher && kopf.Kind >= 1 && kopf.Kind <= 4)
        throw EDifferenceError("Invalid file name: the path leaves the target folder.");
    switch (kopf.Kind) {
        case 1:
            PatchFile(p, ziel, kopf, kopfEnde, ende);
            break;
        case 2:
            AddFile(p, ziel, kopf, kopfEnde);
            break;
        case 3:
            DeleteObsoleteFile(p, ziel);
            break;
        case 4:
            DeleteObsoleteFile(p, ziel);
            AddFile(p, ziel, kopf, kopfEnde);
            break;
        default:
            break;
    }
}

void TPatcher::PatchFile(Paket& p, const std::string& ziel, const TUpdEntryHead& kopf, std::size_t kopfEnde,
                         std::size_t& ende) {
    if (!Existiert(ziel)) throw EDifferenceError("File not found.");
    TFileSignature signatur;
    try {
        signatur = FileSignature(ziel);
    } catch (const std::exception& e) {
        throw EDifferenceError(InBenutzung(e.what()));
    }
    Datei alt(std::fopen(ziel.c_str(), "rb"));
    if (!alt) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    Datei neu(std::fopen(p.tempName.c_str(), "wb"));
    if (!neu) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    if (signatur == kopf.NewSignature)
        throw EDifferenceError(Format("File already updated to version \"%s\"", {p.neuLabel}));
    if (signatur != kopf.OldSignature)
        throw EDifferenceError(Format("File is not expected version \"%s\"", {p.altLabel}));

    if (p.nutzlast.size() - kopfEnde < 4) throw EDifferenceError(MELDUNG_KORRUPT);
    const std::uint32_t laenge = Le32(p.nutzlast.data() + kopfEnde);
    ende = kopfEnde + 4 + laenge;
    if (laenge < 4 || laenge > p.nutzlast.size() - kopfEnde - 4) throw EDifferenceError(MELDUNG_KORRUPT);
    const unsigned char* patch = p.nutzlast.data() + kopfEnde + 4;
    const std::size_t patchLaenge = laenge - 4;
    if (CRC32(patch, patchLaenge) != Le32(patch + patchLaenge)) throw EDifferenceError(MELDUNG_KORRUPT);

    try {
        ApplyDiff(patch, patchLaenge, alt.get(), neu.get(),
                  [this](std::int64_t wert, std::int64_t nenner) { PatchProgress(wert, nenner); });
    } catch (const std::exception&) {
        throw EDifferenceError("Error applying changes.");
    }
    alt.reset();
    if (std::fclose(neu.release()) != 0) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    NeueVersionEinsetzen(p, ziel, kopf, "Updated file fails CRC check.");
    LogAdd(Format("Updated file to version \"%s\":\r\n   %s\r\n", {p.neuLabel, ziel}));
}

// The temporary file gets the entry's date and replaces the target once its signature matched.
void TPatcher::NeueVersionEinsetzen(Paket& p, const std::string& ziel, const TUpdEntryHead& kopf,
                                    const char* crcMeldung) {
    DateiDatumSetzen(p.tempName, kopf.Date);
    TFileSignature signatur;
    try {
        signatur = FileSignature(p.tempName);
    } catch (const std::exception& e) {
        throw EDifferenceError(InBenutzung(e.what()));
    }
    if (signatur != kopf.NewSignature) throw EDifferenceError(crcMeldung);
    MoveAsideOrDelete(p, ziel);
    if (std::rename(p.tempName.c_str(), ziel.c_str()) != 0) throw EDifferenceError(MELDUNG_NICHT_ERSETZT);
    if (p.allesOderNichts) p.undoListe.back().Placed = true;
}

void TPatcher::AddFile(Paket& p, const std::string& ziel, const TUpdEntryHead& kopf, std::size_t kopfEnde) {
    const std::size_t groesse = kopf.NewSignature.SizeLow;
    if (groesse > p.nutzlast.size() - kopfEnde) throw EDifferenceError(InBenutzung(MELDUNG_KORRUPT));
    {
        Datei neu(std::fopen(p.tempName.c_str(), "wb"));
        if (!neu || std::fwrite(p.nutzlast.data() + kopfEnde, 1, groesse, neu.get()) != groesse ||
            std::fclose(neu.release()) != 0)
            throw EDifferenceError(InBenutzung(std::strerror(errno)));
    }
    NeueVersionEinsetzen(p, ziel, kopf, "Added file fails CRC check.");
    LogAdd(Format("Added new file:\r\n   %s\r\n", {ziel}));
}

void TPatcher::DeleteObsoleteFile(Paket& p, const std::string& ziel) {
    if (!Existiert(ziel)) throw EHarmlessDifferenceError("File not found.");
    MoveAsideOrDelete(p, ziel);
    if (p.allesOderNichts) p.undoListe.back().Placed = true;
    LogAdd(Format("Deleted obsolete file:\r\n   %s\r\n", {ziel}));
}

void TPatcher::MoveAsideOrDelete(Paket& p, const std::string& ziel) {
    if (p.allesOderNichts) {
        p.undoListe.push_back({ziel, "", false});
        if (Existiert(ziel)) {
            const std::string beiseite = TempFileNameIn();
            if (std::rename(ziel.c_str(), beiseite.c_str()) != 0)
                throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
            p.undoListe.back().SavedFile = beiseite;
        }
        return;
    }
    std::error_code ec;
    if (Existiert(ziel) && !fs::remove(ziel, ec)) throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
}

void TPatcher::UndoChanges(std::vector<TUndoUpdateInfo>& undoListe) {
    LogAdd("Undoing changes because this update must be \"all or nothing.\"");
    for (auto it = undoListe.rbegin(); it != undoListe.rend(); ++it) {
        std::error_code ec;
        if (it->Placed && Existiert(it->TargetFile) && !fs::remove(it->TargetFile, ec))
            LogAdd(Format("Cannot delete changed version of file\r\n   %s", {it->TargetFile}));
        if (!it->SavedFile.empty() && std::rename(it->SavedFile.c_str(), it->TargetFile.c_str()) != 0)
            LogAdd(
                Format("Cannot restore original file\r\n   %s\r\nwhich had been temporarily renamed\r\n   %s",
                       {it->TargetFile, it->SavedFile}));
    }
}

std::string TPatcher::TempFileNameIn() {
    // One counter for the whole run, so that no name is handed out twice even after its
    // file was deleted again.
    static unsigned zaehler = std::random_device{}() & 0xFFFF;
    for (int versuch = 0; versuch < 0x10000; ++versuch) {
        zaehler = (zaehler + 1) & 0xFFFF;
        char name[16];
        std::snprintf(name, sizeof name, "Update%04X.tmp", zaehler);
        const std::string pfad = UpdateTargetDir + name;
        const int fd = ::open(pfad.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(pfad.c_str());
            return pfad;
        }
        if (errno != EEXIST) break;
    }
    throw EDifferenceError("Cannot create a unique name for a temporary file.");
}

void TPatcher::PatchProgress(std::int64_t wert, std::int64_t nenner) {
    ProgressDlg.CurrentTotal = nenner;
    ProgressDlg.SetCurrentCompleted(wert);
}

}  // namespace patcher
