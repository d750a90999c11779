/*
 * Applies an update package to a target folder in such a way that an interrupted run can later be
 * completed or undone. ApplyUpdFile wraps ReadUpdFile and turns its exceptions into log text and
 * the UpdateFailed flag. ReadUpdFile checks the package, settles what an earlier run left behind,
 * unpacks the payload and walks its entries; new content is built in a temporary file and renamed
 * into place. Temporary files and renames are recorded in the journal before they are made, and
 * UndoChanges and UnterbrocheneAbschliessen work from those records. Files are reached through
 * folder descriptors, so that a link on the way is noticed and not followed.
 */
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
#include "common/dateiersetzen.h"
#include "common/signatur.h"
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
const char* const MELDUNG_LINK = "Invalid file name: the path runs through a symbolic link.";
const char* const MELDUNG_KEIN_TEMP = "Cannot create a unique name for a temporary file.";
const char* const MELDUNG_UNSIGNIERT =
    "The Update File\r\n   %s\r\nis not signed by the publisher, or its signature does not match.";

// Fills each "%s" in turn, as the system's message templates are written.
std::string Format(std::string vorlage, std::initializer_list<std::string> werte) {
    // The search goes on behind the inserted text, so a "%s" inside a file name is not taken for a
    // placeholder. Surplus values are dropped, surplus placeholders stay.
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
    // The length byte is capped at what the field can hold: 200 in a field of 32 bytes yields 31
    // characters.
    const std::size_t n = std::min<std::size_t>(b[0], groesse - 1);
    return std::string(reinterpret_cast<const char*>(b + 1), n);
}

bool Existiert(const std::string& pfad) {
    struct stat st {};
    return ::lstat(pfad.c_str(), &st) == 0;
}

// A symbolic link counts as present itself, whether or not its target exists. Any failure of the
// call reads as absent.
bool DaIn(int ordner, const std::string& name, struct stat* st = nullptr) {
    struct stat s {};
    const bool da = ::fstatat(ordner, name.c_str(), st ? st : &s, AT_SYMLINK_NOFOLLOW) == 0;
    return da;
}

// What stands where an entry's file belongs; nothing on the way is followed.
enum class Befund { Datei, Fehlt, Ordner, Link };

// A missing folder on the way and a missing file both give Fehlt; weg tells them apart, and
// NeueVersionEinsetzen uses it to see whether folders must be made. The contents of ort count only
// when weg is Da.
Befund Untersuchen(const Zielordner& ziel, const std::string& relativ, Ort& ort, Weg& weg) {
    weg = ziel.OrdnerVon(relativ, ort);
    if (weg == Weg::Link) return Befund::Link;
    if (weg != Weg::Da) return Befund::Fehlt;
    struct stat st {};
    if (!DaIn(ort.fd, ort.blatt, &st)) return Befund::Fehlt;
    if (S_ISLNK(st.st_mode)) return Befund::Link;
    if (S_ISDIR(st.st_mode)) return Befund::Ordner;
    return Befund::Datei;
}

// Renames, but never over a file that stands at the new name.
bool OhneErsetzen(int vonOrdner, const std::string& von, int nachOrdner, const std::string& nach) {
    // The flag makes the kernel test and rename in one step. Where the kernel or file system does
    // not know it, the answer is ENOSYS or EINVAL, and a separate look followed by a plain rename
    // takes its place.
    if (::renameat2(vonOrdner, von.c_str(), nachOrdner, nach.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return !DaIn(nachOrdner, nach) && ::renameat(vonOrdner, von.c_str(), nachOrdner, nach.c_str()) == 0;
}

// Rounds to the nearest percent: 2 of 3 gives (200 + 1) / 3 = 67. The total must not be 0, which
// the callers check first.
int Prozent(std::int64_t wert, std::int64_t gesamt) {
    return static_cast<int>((wert * 100 + gesamt / 2) / gesamt);
}

}  // namespace

// Turns the package's name into a path below the target folder and tells whether it stays there.
// Backslashes are converted before the checks, since they would otherwise hide separators. Only a
// whole part ".." is refused: "a/../b" fails, "a..b" passes. The path is filled in even when the
// result is false, and ReadUpdFile uses it for its log line.
bool EintragsPfad(const std::string& ansiName, std::string& relativ) {
    relativ = common::AnsiZuUtf8(ansiName);
    for (char& c : relativ)
        if (c == '\\') c = '/';
    // The system's calls end a name at a zero byte, which could cut it behind a "..".
    if (relativ.empty() || relativ.front() == '/' || relativ.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= relativ.size()) {
        // Without a further slash the end is the size of the text, so the last part is compared
        // too; start then lies behind the size and the loop ends.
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

// A bar whose total is still 0 keeps its last value, because a percentage would divide by zero.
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

// Does not redraw; the new value shows with the next call that does.
void TProgressDlg::SetTotal(std::int64_t wert) {
    Total = wert;
    if (Total > 0) GeneralProgressBar = Prozent(Completed, Total);
}

void TProgressDlg::Zeichnen() {
    anzeige_.FortschrittZeichnen(FileNameLabel, ProgressBar, GeneralProgressBar);
}

// ---- the installer ----

struct TPatcher::Paket {
    // The unpacked entries, one behind the other. Offsets such as kopfEnde and ende count from its
    // start.
    std::vector<unsigned char> nutzlast;
    std::string altLabel;
    std::string neuLabel;
    // Decides what a failed entry means: undo the whole package, or skip that entry and go on.
    bool allesOderNichts = false;
    Zielordner ziel;
    // Every change is recorded here before it is made; for an all-or-nothing package it is
    // the undo list.
    Journal journal;
    std::string tempName;  // the entry's temporary file in the target folder; empty when none
};

TPatcher::TPatcher(UpdateAnzeige& anzeige, UpdateSystem& system, std::string eigenerOrdner)
    : ProgressDlg(anzeige), Anzeige(anzeige), System(system), EigenerOrdner(std::move(eigenerOrdner)) {
    std::error_code ec;
    UpdateTargetDir = fs::current_path(ec).string();
    // The trailing slash must always be there, because full names are formed by simply appending
    // the relative path.
    if (UpdateTargetDir.empty() || UpdateTargetDir.back() != '/') UpdateTargetDir += '/';
}

// Splits at CR LF into one list element per line; text that ends in a line break leaves an empty
// line behind it, which separates the messages.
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
    // Closed before the test, because a write error may show up only when the buffer is flushed.
    f.close();
    return !f.fail();
}

void TPatcher::OKBtnClick() {
    LogSpeichern(EigenerOrdner + "updatelog.txt");
    Anzeige.HauptfensterSchliessen();
}

// Failures of ReadUpdFile do not reach the caller as exceptions; RunBatchUpdate reads UpdateFailed
// afterwards. The log is emptied first, so that each package of a series gets a log of its own.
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

// The header is read in three steps: 15 bytes of ID, 65 bytes with two label fields of 32 and the
// all-or-nothing flag at offset 79, then 4 bytes of CRC. Problems with the package as a whole
// throw EUpdateFileError and end it, while an EDifferenceError of a single entry is caught in the
// loop below.
void TPatcher::ReadUpdFile(const std::string& paketPfad) {
    if (!Existiert(paketPfad))
        throw EUpdateFileError(Format("Can't find file containing changes\r\n   %s", {paketPfad}));
    const std::string lesefehler = Format("Error reading the changes in file\r\n   %s", {paketPfad});
    Datei datei;
    std::string geprueft;  // the package as its signature was checked; read from here on
    if (PaketSchluessel) {
        std::error_code ec;
        // The size is limited before the whole file is loaded into memory.
        if (fs::file_size(paketPfad, ec) > UPD_HOECHSTE_NUTZLAST || ec) throw EUpdateFileError(lesefehler);
        std::optional<std::string> inhalt = common::DateiLesen(paketPfad);
        if (!inhalt || inhalt->empty()) throw EUpdateFileError(lesefehler);
        if (!common::InhaltSigniert(*inhalt, paketPfad, *PaketSchluessel))
            throw EUpdateFileError(Format(MELDUNG_UNSIGNIERT, {paketPfad}));
        geprueft = std::move(*inhalt);
        // The stream reads the very bytes whose signature was checked, so a file exchanged on disk
        // in the meantime has no effect. The string must not change while the stream is in use.
        datei.reset(::fmemopen(geprueft.data(), geprueft.size(), "rb"));
    } else {
        datei.reset(std::fopen(paketPfad.c_str(), "rb"));
    }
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
    // Temporary files are made in the target folder; one that cannot hold them ends here.
    if (!p.ziel.Oeffnen(UpdateTargetDir) || ::faccessat(p.ziel.Fd(), ".", W_OK, AT_EACCESS) != 0)
        throw EDifferenceError(MELDUNG_KEIN_TEMP);
    // Must come before the first entry: records left in the folder describe files as the earlier
    // run left them, and new changes on top would make undoing them wrong.
    UnterbrocheneAbschliessen(p);
    if (std::fread(kopf + 80, 1, 4, datei.get()) != 4) throw EUpdateFileError(lesefehler);
    try {
        // The CRC covers everything behind the header. StreamCRC32 puts the position back, so the
        // decoder starts at the same byte.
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
    try {
        // pos never exceeds the size, so the subtraction cannot wrap. A rest too short for another
        // head ends the walk.
        while (p.nutzlast.size() - pos >= UPD_ENTRY_HEAD_GROESSE) {
            const unsigned char* k = p.nutzlast.data() + pos;
            TUpdEntryHead head;
            head.FileName = TextFeld(k, 256);
            head.OldSignature = SignaturAusBytes(k + 256);
            head.NewSignature = SignaturAusBytes(k + 268);
            head.Date = Le32(k + 280);
            head.Kind = k[284];
            const std::size_t kopfEnde = pos + UPD_ENTRY_HEAD_GROESSE;
            // Filled in by ApplyUpdEntry as soon as the end of the entry's data is known, also
            // when it throws afterwards; 0 means not known.
            std::size_t ende = 0;
            try {
                ApplyUpdEntry(p, head, kopfEnde, ende);
            } catch (const EDifferenceError& e) {
                // Only a delete step that finds no file throws the harmless kind. It is logged,
                // but neither marks the update as failed nor starts an undo.
                const bool harmlos = dynamic_cast<const EHarmlessDifferenceError*>(&e) != nullptr;
                std::string relativ;
                EintragsPfad(head.FileName, relativ);
                LogAdd(Format("Skipping file: %s\r\n   %s\r\n", {UpdateTargetDir + relativ, e.what()}));
                if (!harmlos) {
                    UpdateFailed = true;
                    if (p.allesOderNichts) {
                        // After an incomplete undo the journal stays, so that the next start can
                        // try again. The exception carries no text because the reason has just
                        // been logged.
                        if (UndoChanges(p)) p.journal.Entfernen(p.ziel);
                        throw EUpdateFileError("");
                    }
                }
            }
            // For an entry that failed before its patch length was read, or one of unknown kind,
            // the data is taken as a length of 4 bytes plus that many bytes. With kopfEnde at 285
            // and a length of 100, the next entry starts at 389.
            if (ende == 0) {
                if (p.nutzlast.size() - kopfEnde < 4) break;
                ende = kopfEnde + 4 + Le32(p.nutzlast.data() + kopfEnde);
            }
            if (ende > p.nutzlast.size()) break;
            pos = ende;
        }
    } catch (const EUpdateFileError&) {
        throw;
    } catch (...) {
        // An all-or-nothing package is rolled back whatever stopped it.
        if (!p.allesOderNichts || UndoChanges(p)) p.journal.Entfernen(p.ziel);
        throw;
    }

    if (p.allesOderNichts && p.journal.Offen()) {
        // From here on the package counts as applied: a stop while the set-aside files are
        // removed is completed, not undone, at the next start.
        Aufzeichnen(p, 'C');
        for (const auto& s : std::vector<Journal::Satz>(p.journal.Saetze())) {
            if (s.art != 'S') continue;
            ::fchmodat(p.ziel.Fd(), s.a.c_str(), 0600, 0);
            if (::unlinkat(p.ziel.Fd(), s.a.c_str(), 0) == 0) Geaendert();
        }
    }
    p.journal.Entfernen(p.ziel);
}

// The records decide what happens. With a 'C' the package was fully applied and only leftovers are
// removed; a journal that starts with 'A' is undone as a whole; otherwise each file is settled by
// itself. Afterwards the journal is removed, so that the new package starts its own.
void TPatcher::UnterbrocheneAbschliessen(Paket& p) {
    if (!p.journal.Fortsetzen(p.ziel)) return;
    LogAdd(Format("An earlier update of this folder was interrupted:\r\n   %s\r\n", {UpdateTargetDir}));
    const auto& saetze = p.journal.Saetze();
    const bool abgeschlossen =
        std::any_of(saetze.begin(), saetze.end(), [](const Journal::Satz& s) { return s.art == 'C'; });
    bool fertig = true;
    if (abgeschlossen) {
        // Its changes were all in place: only the set-aside and temporary files remain to go.
        for (const auto& s : saetze)
            if ((s.art == 'S' || s.art == 'T') && !Abgesagt(p, s.a)) ::unlinkat(p.ziel.Fd(), s.a.c_str(), 0);
    } else if (!saetze.empty() && saetze.front().art == 'A') {
        fertig = UndoChanges(p);
    } else {
        // Each file is left old or new: a version set aside goes back where nothing took its
        // place, and is removed where the new one did.
        for (std::size_t i = 0; i < saetze.size(); ++i) {
            const Journal::Satz& s = saetze[i];
            if (s.art == 'T' && !Abgesagt(p, s.a)) ::unlinkat(p.ziel.Fd(), s.a.c_str(), 0);
            // Passes over names that were withdrawn and old versions that are no longer under
            // their set-aside name.
            if (s.art != 'S' || Abgesagt(p, s.a) || !DaIn(p.ziel.Fd(), s.a)) continue;
            Ort ort;
            if (p.ziel.OrdnerVon(s.b, ort) != Weg::Da) continue;
            // When this is the last record and the target still exists, the rename it announces
            // was never made. A file under the set-aside name may then be someone else's, so it is
            // left alone.
            if (!DaIn(ort.fd, ort.blatt))
                OhneErsetzen(p.ziel.Fd(), s.a, ort.fd, ort.blatt);
            else if (i + 1 < saetze.size())
                ::unlinkat(p.ziel.Fd(), s.a.c_str(), 0);
        }
    }
    // What could not be put back stays recorded; nothing new is applied over it.
    if (!fertig) throw EUpdateFileError("The interrupted update could not be undone completely.");
    p.journal.Entfernen(p.ziel);
}

// A name is recorded before it is tried, and a later 't' takes it back when it was not obtained. A
// file under such a name does not belong to the update and must not be deleted or renamed.
bool TPatcher::Abgesagt(Paket& p, const std::string& name) {
    const auto& saetze = p.journal.Saetze();
    return std::any_of(saetze.begin(), saetze.end(),
                       [&](const Journal::Satz& s) { return s.art == 't' && s.a == name; });
}

// Kind 1 patches, 2 adds, 3 deletes, 4 deletes and adds; other kinds change nothing. ende is set
// before the first step that can throw wherever the head alone tells the size, so that ReadUpdFile
// finds the next entry after a failure. For kind 1 PatchFile sets it.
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
    // Removes the temporary file on every way out, exceptions included. Once the file has been
    // renamed into place its name is cleared and nothing is left to do here.
    struct TempAufraeumen {
        Paket& p;
        ~TempAufraeumen() {
            if (p.tempName.empty()) return;
            ::unlinkat(p.ziel.Fd(), p.tempName.c_str(), 0);
            p.tempName.clear();
        }
    } aufraeumen{p};
    if (!sicher && kopf.Kind >= 1 && kopf.Kind <= 4)
        throw EDifferenceError("Invalid file name: the path leaves the target folder.");
    switch (kopf.Kind) {
        case 1:
            PatchFile(p, relativ, ziel, kopf, kopfEnde, ende);
            break;
        case 2:
            AddFile(p, relativ, ziel, kopf, kopfEnde);
            break;
        case 3:
            DeleteObsoleteFile(p, relativ, ziel, false);
            break;
        case 4:
            // A missing old file throws here, so the new content is not added either.
            DeleteObsoleteFile(p, relativ, ziel, true);
            AddFile(p, relativ, ziel, kopf, kopfEnde);
            break;
        default:
            break;
    }
}

// The old file must carry the expected signature and the patch its own CRC before the patch is
// applied. The result goes to a temporary file, so the old one stays untouched until
// NeueVersionEinsetzen has checked the new content.
void TPatcher::PatchFile(Paket& p, const std::string& relativ, const std::string& ziel,
                         const TUpdEntryHead& kopf, std::size_t kopfEnde, std::size_t& ende) {
    Ort ort;
    Weg weg;
    switch (Untersuchen(p.ziel, relativ, ort, weg)) {
        case Befund::Link:
            throw EDifferenceError(MELDUNG_LINK);
        case Befund::Fehlt:
            throw EDifferenceError("File not found.");
        case Befund::Ordner:
            throw EDifferenceError(InBenutzung(std::strerror(EISDIR)));
        case Befund::Datei:
            break;
    }
    // Opened relative to the folder found before and without following links: if a link has taken
    // the file's place since the look above, the open fails.
    Fd altFd(::openat(ort.fd, ort.blatt.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    Datei alt(altFd ? ::fdopen(altFd.get(), "rb") : nullptr);
    if (!alt) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    // From here on the stream owns the descriptor. Releasing it only after the check means it is
    // closed exactly once, whether or not fdopen succeeded.
    altFd.release();
    TFileSignature signatur;
    try {
        signatur = FileSignature(alt.get());
    } catch (const std::exception& e) {
        throw EDifferenceError(InBenutzung(e.what()));
    }
    Datei neu = TempDateiAnlegen(p);
    // Tested first, so that a file already brought up to date gets this message and not the one
    // about an unexpected version.
    if (signatur == kopf.NewSignature)
        throw EDifferenceError(Format("File already updated to version \"%s\"", {p.neuLabel}));
    if (signatur != kopf.OldSignature)
        throw EDifferenceError(Format("File is not expected version \"%s\"", {p.altLabel}));

    if (p.nutzlast.size() - kopfEnde < 4) throw EDifferenceError(MELDUNG_KORRUPT);
    // The length counts the patch and the CRC behind it: 104 means 100 bytes of patch, then 4
    // bytes of CRC. ende is set before the length is checked, so a length beyond the payload also
    // stops the walk in ReadUpdFile.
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
    Geaendert();
    NeueVersionEinsetzen(p, relativ, ort, weg, neu, kopf, "Updated file fails CRC check.");
    LogAdd(Format("Updated file to version \"%s\":\r\n   %s\r\n", {p.neuLabel, ziel}));
}

// The temporary file gets the entry's date and replaces the target once its signature matched.
void TPatcher::NeueVersionEinsetzen(Paket& p, const std::string& relativ, Ort& ort, Weg weg, Datei& neu,
                                    const TUpdEntryHead& kopf, const char* crcMeldung) {
    // Flushed before the date is set, since a later write would change the modification time
    // again.
    if (std::fflush(neu.get()) != 0) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    DateiDatumSetzen(::fileno(neu.get()), kopf.Date);
    TFileSignature signatur;
    try {
        signatur = FileSignature(neu.get());
    } catch (const std::exception& e) {
        throw EDifferenceError(InBenutzung(e.what()));
    }
    // Closing can still report a failed write, so the result is checked before the file takes its
    // place. release() keeps the holder from closing it a second time.
    if (std::fclose(neu.release()) != 0) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    if (signatur != kopf.NewSignature) throw EDifferenceError(crcMeldung);
    if (weg != Weg::Da) {
        // Folders the package brings are made inside the target, never through a link.
        int neueOrdner = 0;
        const std::function<void(const std::string&)> anlegen = [&](const std::string& ordner) {
            // Only an all-or-nothing package records its folders, because only its undo removes
            // them.
            if (p.allesOderNichts) Aufzeichnen(p, 'D', ordner);
            ++neueOrdner;
        };
        weg = p.ziel.OrdnerVon(relativ, ort, &anlegen);
        for (int i = 0; i < neueOrdner; ++i) Geaendert();
        if (weg == Weg::Link) throw EDifferenceError(MELDUNG_LINK);
        if (weg != Weg::Da) throw EDifferenceError(MELDUNG_NICHT_ERSETZT);
    }
    // The order matters: old version aside, record, new version in. A stop between the two renames
    // leaves the old content under its set-aside name, and the 'S' record tells where it belongs.
    // The result is empty when no old file was there.
    const std::string beiseite = MoveAsideOrDelete(p, relativ, ort, true);
    Aufzeichnen(p, 'N', relativ);
    if (::renameat(p.ziel.Fd(), p.tempName.c_str(), ort.fd, ort.blatt.c_str()) != 0) {
        // Without a journal to undo it, the old version goes back at once.
        if (!p.allesOderNichts && !beiseite.empty()) OhneErsetzen(p.ziel.Fd(), beiseite, ort.fd, ort.blatt);
        throw EDifferenceError(MELDUNG_NICHT_ERSETZT);
    }
    p.tempName.clear();
    Geaendert();
    // An all-or-nothing package keeps the old version until ReadUpdFile has recorded that
    // everything was applied.
    if (!p.allesOderNichts && !beiseite.empty() && ::unlinkat(p.ziel.Fd(), beiseite.c_str(), 0) == 0)
        Geaendert();
}

// The content lies directly behind the head, as long as the new signature says, with no length
// field. Its CRC is checked through the signature of the finished temporary file. A target that
// does not exist yet is the normal case, and missing folders are made later.
void TPatcher::AddFile(Paket& p, const std::string& relativ, const std::string& ziel,
                       const TUpdEntryHead& kopf, std::size_t kopfEnde) {
    const std::size_t groesse = kopf.NewSignature.SizeLow;
    if (groesse > p.nutzlast.size() - kopfEnde) throw EDifferenceError(InBenutzung(MELDUNG_KORRUPT));
    Ort ort;
    Weg weg;
    const Befund befund = Untersuchen(p.ziel, relativ, ort, weg);
    if (befund == Befund::Link) throw EDifferenceError(MELDUNG_LINK);
    if (befund == Befund::Ordner) throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
    Datei neu = TempDateiAnlegen(p);
    if (std::fwrite(p.nutzlast.data() + kopfEnde, 1, groesse, neu.get()) != groesse)
        throw EDifferenceError(InBenutzung(std::strerror(errno)));
    Geaendert();
    NeueVersionEinsetzen(p, relativ, ort, weg, neu, kopf, "Added file fails CRC check.");
    LogAdd(Format("Added new file:\r\n   %s\r\n", {ziel}));
}

// With an all-or-nothing package the file is set aside so that it can come back; a plain deletion
// removes it at once. For the delete half of a plain replacement this method only checks and logs.
void TPatcher::DeleteObsoleteFile(Paket& p, const std::string& relativ, const std::string& ziel,
                                  bool folgtHinzu) {
    Ort ort;
    Weg weg;
    switch (Untersuchen(p.ziel, relativ, ort, weg)) {
        case Befund::Fehlt:
            throw EHarmlessDifferenceError("File not found.");
        case Befund::Link:
            throw EDifferenceError(MELDUNG_LINK);
        case Befund::Ordner:
            // Setting a folder aside as if it were the file would strand its content.
            throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
        case Befund::Datei:
            break;
    }
    // Of a plain replacement the old version goes only when the new one takes its place.
    if (!(folgtHinzu && !p.allesOderNichts)) MoveAsideOrDelete(p, relativ, ort, false);
    LogAdd(Format("Deleted obsolete file:\r\n   %s\r\n", {ziel}));
}

// Returns the name the old version now has in the target folder, or empty text when there was none
// or it was deleted outright. Outright deletion is chosen only when neither an undo nor a
// following replacement may need the old content.
std::string TPatcher::MoveAsideOrDelete(Paket& p, const std::string& relativ, const Ort& ort, bool ersetzen) {
    struct stat st {};
    if (!DaIn(ort.fd, ort.blatt, &st)) return {};
    if (S_ISDIR(st.st_mode)) throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
    if (!p.allesOderNichts && !ersetzen) {
        if (::unlinkat(ort.fd, ort.blatt.c_str(), 0) != 0) throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
        Geaendert();
        return {};
    }
    // Set aside under a fresh name, never over an existing file: the new version then lands on
    // an empty place, and a stop leaves the old one where the journal finds it.
    for (int versuch = 0; versuch < 0x10000; ++versuch) {
        const std::string name = NaechsterName();
        Aufzeichnen(p, 'S', name, relativ);
        if (OhneErsetzen(ort.fd, ort.blatt, p.ziel.Fd(), name)) {
            Geaendert();
            return name;
        }
        // Saved at once, because writing the next record may change errno. Only a name already
        // taken is worth another try.
        const int fehler = errno;
        Aufzeichnen(p, 't', name);  // the name belongs to someone else, or nothing was moved
        if (fehler != EEXIST) break;
    }
    throw EDifferenceError(MELDUNG_NICHT_GELOESCHT);
}

// Works through the records backwards, so that a new version is removed before the old one returns
// to its place, and a folder is tried after the files put into it. Each record dealt with gets an
// 'R' with its number, so an undo that is interrupted itself skips finished steps next time. False
// means something could not be put back, and the caller must keep the journal.
bool TPatcher::UndoChanges(Paket& p) {
    LogAdd("Undoing changes because this update must be \"all or nothing.\"");
    // A copy, because the 'R' records written below extend the journal during the loop.
    const std::vector<Journal::Satz> saetze = p.journal.Saetze();
    std::vector<bool> erledigt(saetze.size(), false);
    // Index of the last record that is not an 'R'. Only this one can have been written without its
    // change having followed.
    std::size_t letzteAenderung = 0;
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        if (saetze[i].art == 'R') {
            const std::size_t k = std::strtoul(saetze[i].a.c_str(), nullptr, 10);
            if (k < erledigt.size()) erledigt[k] = true;
        } else {
            letzteAenderung = i;
        }
    }
    std::vector<std::string> behalten;  // set-aside versions that could not be put back
    bool alles = true;
    const int wurzel = p.ziel.Fd();
    for (std::size_t i = saetze.size(); i-- > 0;) {
        const Journal::Satz& s = saetze[i];
        if (erledigt[i]) continue;
        Ort ort;
        const bool wegDa =
            (s.art == 'N' || s.art == 'S' || s.art == 'D') && p.ziel.OrdnerVon(s.a, ort) == Weg::Da;
        bool ok = true;
        switch (s.art) {
            // Nothing at the place is fine: the stop may have come after the record and before the
            // rename.
            case 'N': {
                struct stat st {};
                if (wegDa && DaIn(ort.fd, ort.blatt, &st) && !S_ISDIR(st.st_mode) &&
                    ::unlinkat(ort.fd, ort.blatt.c_str(), 0) != 0) {
                    LogAdd(Format("Cannot delete changed version of file\r\n   %s", {UpdateTargetDir + s.a}));
                    ok = false;
                }
                break;
            }
            case 'S': {
                // Without a file under the set-aside name there is nothing to bring back.
                if (Abgesagt(p, s.a) || !DaIn(wurzel, s.a)) break;
                Ort zielOrt;
                const bool zielWeg = p.ziel.OrdnerVon(s.b, zielOrt) == Weg::Da;
                // Stopped right after this record: the file was never set aside.
                if (i == letzteAenderung && zielWeg && DaIn(zielOrt.fd, zielOrt.blatt)) break;
                // Does not overwrite: if the new version could not be deleted, the old one keeps
                // its set-aside name and the log tells the user both paths.
                if (!zielWeg || !OhneErsetzen(wurzel, s.a, zielOrt.fd, zielOrt.blatt)) {
                    LogAdd(
                        Format("Cannot restore original file\r\n   %s\r\nwhich had been temporarily "
                               "renamed\r\n   %s",
                               {UpdateTargetDir + s.b, UpdateTargetDir + s.a}));
                    behalten.push_back(s.a);
                    ok = false;
                }
                break;
            }
            case 'D':
                // Only while empty: what someone else put there stays.
                if (wegDa) ::unlinkat(ort.fd, ort.blatt.c_str(), AT_REMOVEDIR);
                break;
            case 'T':
                // Names can come round again, so an older 'T' record may bear the name of a
                // set-aside version that could not go back. Deleting it would lose the original
                // file.
                if (std::find(behalten.begin(), behalten.end(), s.a) == behalten.end() && !Abgesagt(p, s.a))
                    ::unlinkat(wurzel, s.a.c_str(), 0);
                break;
            // The remaining letters describe no change on disk, so they get no 'R' either.
            default:
                continue;
        }
        if (ok)
            p.journal.Schreiben(p.ziel, 'R', std::to_string(i));
        else
            alles = false;
    }
    return alles;
}

// Must be called before the change it describes; if the record cannot be written, the exception
// keeps the change from happening. The first call opens the journal with 'A' for all-or-nothing or
// 'P' otherwise. 'T' is a temporary file, 'S' an old version set aside as a from path b, 't' a
// withdrawn name, 'N' a new version put in place, 'D' a new folder, 'C' a package fully applied.
void TPatcher::Aufzeichnen(Paket& p, char art, const std::string& a, const std::string& b) {
    if (!p.journal.Offen() && !p.journal.Schreiben(p.ziel, p.allesOderNichts ? 'A' : 'P'))
        throw EDifferenceError(InBenutzung(std::strerror(errno)));
    if (!p.journal.Schreiben(p.ziel, art, a, b)) throw EDifferenceError(InBenutzung(std::strerror(errno)));
}

std::string TPatcher::NaechsterName() {
    // One counter for the whole run, so that no name is handed out twice.
    static unsigned zaehler = std::random_device{}() & 0xFFFF;
    // 0xFFFF is followed by 0, so the name keeps four hex digits, and the 0x10000 attempts of the
    // callers go through each name once.
    zaehler = (zaehler + 1) & 0xFFFF;
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "Update%04X.tmp", zaehler);
    return puffer;
}

// O_EXCL lets the open succeed only when this call made the file. A 'T' without a later 't'
// therefore names a file of the update's own, which recovery may delete.
Fd TPatcher::TempDateiAnlegen(Paket& p, std::string& name) {
    for (int versuch = 0; versuch < 0x10000; ++versuch) {
        name = NaechsterName();
        Aufzeichnen(p, 'T', name);
        // Made here and kept open: a link planted under the name is never written through.
        Fd fd(::openat(p.ziel.Fd(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (fd) {
            Geaendert();
            return fd;
        }
        const int fehler = errno;
        Aufzeichnen(p, 't', name);  // the name belongs to someone else
        if (fehler != EEXIST) break;
    }
    throw EDifferenceError(MELDUNG_KEIN_TEMP);
}

TPatcher::Datei TPatcher::TempDateiAnlegen(Paket& p) {
    std::string name;
    Fd fd = TempDateiAnlegen(p, name);
    // Noted before fdopen, so that the cleanup in ApplyUpdEntry also removes the file when that
    // call fails.
    p.tempName = name;
    Datei d(::fdopen(fd.get(), "w+b"));
    if (!d) throw EDifferenceError(InBenutzung(std::strerror(errno)));
    fd.release();
    return d;
}

void TPatcher::Geaendert() {
    if (NachAenderung) NachAenderung();
}

void TPatcher::PatchProgress(std::int64_t wert, std::int64_t nenner) {
    // The denominator goes first, as the percentage is computed from it at once; it can differ
    // from one block of the patch to the next.
    ProgressDlg.CurrentTotal = nenner;
    ProgressDlg.SetCurrentCompleted(wert);
}

}  // namespace patcher
