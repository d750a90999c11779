/*
 * Writes error entries, problem reports, memory figures and a start trace to files in the data
 * folder. The logging calls for exceptions and for texts meet in Eintragen, which limits their
 * number, gathers the program's state and appends one block; a longer report with memory status
 * and score sheet goes to a file of its own and can be mailed. One lock guards the counter, the
 * last message and the error log against other threads, and it is not held while the program is
 * asked for its state or a window opens. Starten sets the main thread and the time base, so it
 * belongs before the first entry.
 */
#include "duzo/shell/fehlerlog.h"

#include <malloc.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "common/ansitext.h"
#include "common/inidatei.h"
#include "duzo/shell/edition.h"
#include "platform/process.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

constexpr const char* kZeilenende = "\r\n";
constexpr std::size_t kMeldungMax = 399;
// Limit for full and short entries together, counted from Starten; it keeps an error that repeats
// without end from filling the disk.
constexpr int kEintraegeMax = 20;

// Pads on the left to a width counted in Windows-1252 characters.
std::string Rechts(const std::string& text, std::size_t breite) {
    const std::size_t laenge = common::AnsiLaenge(text);
    return laenge >= breite ? text : std::string(breite - laenge, ' ') + text;
}

// The counterpart to Rechts: it fills on the right and counts "ö" as one character although it
// takes two bytes in UTF-8. Longer text is left uncut.
std::string Links(const std::string& text, std::size_t breite) {
    const std::size_t laenge = common::AnsiLaenge(text);
    return laenge >= breite ? text : text + std::string(breite - laenge, ' ');
}

// The first `max` Windows-1252 characters of a UTF-8 text.
std::string AnsiGekuerzt(const std::string& text, std::size_t max) {
    if (common::AnsiLaenge(text) <= max) return text;
    // In Windows-1252 a character is one byte, so the cut cannot split a UTF-8 sequence.
    return common::AnsiZuUtf8(common::Utf8ZuAnsi(text).substr(0, max));
}

// Finds "Name:" at the start of a line only, so a name that ends another one does not match. The
// figures are in kB: "MemTotal: 2048 kB" gives 2097152. A missing name gives 0.
std::uint64_t ProcWert(const std::string& inhalt, const std::string& name) {
    const auto pos = inhalt.find("\n" + name + ":");
    if (pos == std::string::npos) return 0;
    std::istringstream zeile(inhalt.substr(pos + name.size() + 2));
    std::uint64_t kb = 0;
    zeile >> kb;
    return kb * 1024;
}

std::string ProcDatei(const char* name) {
    std::ifstream f(name);
    std::ostringstream inhalt;
    // The newline in front lets ProcWert find the first line of the file as well. A file that
    // cannot be read leaves just this newline, and its values become 0.
    inhalt << "\n" << f.rdbuf();
    return inhalt.str();
}

}  // namespace

int SystemFreierSpeicherProzent() {
    return platform::freeMemoryPercent();
}

TSpeicherZahlen SpeicherZahlenLesen() {
    TSpeicherZahlen z;
    const struct mallinfo2 heap = mallinfo2();
    // glibc counts blocks taken by mmap apart from the arena, so hblkhd is added both to the bytes
    // in use and to the address space.
    z.HeapBelegt = heap.uordblks + heap.hblkhd;
    z.HeapAdressraum = heap.arena + heap.hblkhd;
    z.HeapFrei = heap.fordblks;
    z.HeapBloecke = 0;  // the C library does not count its blocks

    const std::string mem = ProcDatei("/proc/meminfo");
    z.PhysGesamt = ProcWert(mem, "MemTotal");
    z.PhysFrei = ProcWert(mem, "MemAvailable");
    // The check avoids a division by zero when /proc gave nothing, and the minimum keeps the
    // unsigned difference from wrapping. With 8 GB in total and 2 GB free the result is 75.
    if (z.PhysGesamt > 0)
        z.Auslastung = (z.PhysGesamt - std::min(z.PhysFrei, z.PhysGesamt)) * 100 / z.PhysGesamt;
    // The commit limit plays the part of physical memory plus paging file.
    z.AuslagerungGesamt = ProcWert(mem, "CommitLimit");
    const std::uint64_t zugesagt = ProcWert(mem, "Committed_AS");
    // Linux may promise more memory than the commit limit, so the difference is held at 0 instead
    // of wrapping.
    z.AuslagerungFrei = z.AuslagerungGesamt > zugesagt ? z.AuslagerungGesamt - zugesagt : 0;

    // User address space: 128 TiB with 64-bit pointers, 3 GiB with 32-bit ones.
    z.AdressraumGesamt = sizeof(void*) == 8 ? (std::uint64_t{1} << 47) : (std::uint64_t{3} << 30);
    const std::uint64_t belegt = ProcWert(ProcDatei("/proc/self/status"), "VmSize");
    z.AdressraumFrei = z.AdressraumGesamt > belegt ? z.AdressraumGesamt - belegt : 0;
    return z;
}

// The result is eight characters wide for ordinary sizes, which keeps the column straight. Less
// than 1 KB gives blanks, 9999 KB is still shown in KB, and 10000 KB becomes "9MB" because the
// division rounds down.
std::string GroessenText(std::uint64_t bytes) {
    std::uint64_t kb = bytes / 1024;
    if (kb == 0) return std::string(8, ' ');
    if (kb > 9999) return Rechts(std::to_string(bytes / 1024 / 1024) + "MB", 8);
    return Rechts(std::to_string(kb) + "KB", 8);
}

std::string SpeicherBericht(const TSpeicherZahlen& z) {
    std::vector<std::string> zeilen;
    auto wert = [&zeilen](const char* label, std::uint64_t zahl, bool groesse) {
        zeilen.push_back(Links(label, 29) + Rechts(std::to_string(zahl), 14) +
                         (groesse ? GroessenText(zahl) : ""));
    };
    zeilen.push_back("HeapStatus");
    wert("Alle Speicherblöcke (Bytes)  ", z.HeapBelegt, true);
    wert("TotalAddrSpace               ", z.HeapAdressraum, true);
    wert("TotalAllocated               ", z.HeapBelegt, true);
    wert("TotalFree                    ", z.HeapFrei, true);
    wert("AllocMemCount                ", z.HeapBloecke, false);
    wert("AllocMemSize                 ", z.HeapBelegt, false);
    zeilen.push_back("");
    zeilen.push_back("GlobalMemoryStatus");
    wert("percent of memory in use     ", z.Auslastung, false);
    wert("bytes of physical memory     ", z.PhysGesamt, true);
    wert("free physical memory bytes   ", z.PhysFrei, true);
    wert("bytes of paging file         ", z.AuslagerungGesamt, true);
    wert("free bytes of paging file    ", z.AuslagerungFrei, true);
    wert("user bytes of address space  ", z.AdressraumGesamt, true);
    wert("free user bytes              ", z.AdressraumFrei, true);
    std::string text;
    // The line end goes between the lines, not after the last; callers that write the text to a
    // file add it.
    for (std::size_t i = 0; i < zeilen.size(); ++i) text += (i ? kZeilenende : "") + zeilen[i];
    return text;
}

TFehlerLog::TFehlerLog(std::string datenVerzeichnis, TUhr& uhr, TFehlerLogUmgebung& umgebung,
                       TMailDienst& mail, TStatusblatt& statusblatt)
    : FDatenVerzeichnis(std::move(datenVerzeichnis)),
      FUhr(uhr),
      FUmgebung(umgebung),
      FMail(mail),
      FStatusblatt(statusblatt) {}

// Must run on the thread that may open windows, since Eintragen compares against the thread stored
// here. It also sets the counter back, so a full quota starts again.
void TFehlerLog::Starten() {
    std::lock_guard lock(FSperre);
    FZaehler = 0;
    FStartTick = FUhr.GetTickCount();
    FHauptThread = std::this_thread::get_id();
}

std::string TFehlerLog::KopfZeile() const {
    return "KVOFF " + EditionsText(1, 1) + " Ver " + ProgrammVersion;
}

// Meant to be called from a catch block: the exception being handled is fetched and rethrown
// locally to get at its text.
void TFehlerLog::FehlerLoggen(const std::string& tag, bool zeigen) {
    const std::exception_ptr ausnahme = std::current_exception();
    if (!ausnahme) {
        // Nothing is being handled, so there is no message to log; the call still counts.
        std::lock_guard lock(FSperre);
        ++FZaehler;
        return;
    }
    std::string meldung;
    try {
        std::rethrow_exception(ausnahme);
    } catch (const std::exception& e) {
        meldung = e.what();
    } catch (...) {
        meldung = "Unbekannte Ausnahme";
    }
    Eintragen(tag, meldung, zeigen);
}

void TFehlerLog::FehlerLoggenText(const std::string& tag, const std::string& meldung, bool zeigen) {
    Eintragen(tag, meldung, zeigen);
}

void TFehlerLog::FehlerMelden(const std::string& tag, const std::string& meldung) {
    Eintragen(tag, meldung, false);
}

void TFehlerLog::Eintragen(const std::string& tag, const std::string& meldungGanz, bool zeigen) {
    // The pending file I/O result: the system's last error code on this thread, read before
    // anything here can change it, and cleared once it is reported.
    const int ioResult = errno;
    {
        std::lock_guard lock(FSperre);
        // Entries 1 to 20 go on; from the 21st the call ends here, without file, window or posted
        // command, while the counter keeps rising.
        if (++FZaehler > kEintraegeMax) return;
    }
    const std::string meldung = AnsiGekuerzt(meldungGanz, kMeldungMax);
    try {
        // The program's state is read outside the lock: the program may hold locks of its own
        // while it logs.
        TFehlerLogZustand z = FUmgebung.Zustand();
        // A result reported by the program itself takes precedence; errno only fills in for 0.
        if (z.IOResult == 0) z.IOResult = ioResult;
        const common::TDateTime jetzt = FUhr.LokaleZeit();
        const std::uint32_t tick = FUhr.GetTickCount();
        // The block is complete before the lock is taken, so entries from several threads do not
        // mix. Delta is computed in 32 bits and survives a wrap of the tick counter: start
        // 4294967290 and now 10 give 16.
        const std::vector<std::string> zeilen = {
            "BEGIN",
            KopfZeile(),
            "WindowsShutdown " + std::to_string(z.WindowsShutdownZaehler),
            Rechts(DatumText(jetzt), 12) + Rechts(ZeitText(jetzt), 12) + " > " + tag + " <",
            std::string(24, ' ') + " > " + meldung + " <",
            "Modus=" + SpielartName(z.Modus),
            "istCoiff=" + CoiffeurTypName(z.CoiffeurTyp),
            "Status=" + z.Status + " g=" + std::to_string(z.StatusAufrufer),
            std::string("Internet=") + (z.NetzSpiel ? "1" : "0") + (z.VServer ? "1" : "0"),
            "Runde=" + std::to_string(z.Runde),
            "Start=" + std::to_string(FStartTick.load()),
            "Jetzt=" + std::to_string(tick),
            "Delta=" + std::to_string(static_cast<std::uint32_t>(tick - FStartTick.load())),
            "IOResult=" + std::to_string(z.IOResult),
            "Freier Speicher in % " + std::to_string(FUmgebung.FreierSpeicherProzent()),
            "Info=" + z.Info,
            "END",
            "",
        };
        std::string block;
        for (const auto& zeile : zeilen) block += zeile + kZeilenende;
        std::lock_guard lock(FSperre);
        AnsiAnhaengen(DateiName("errors_kva.txt"), block);
        FLetzteMeldung = meldung;
        std::error_code ec;
        // The whole log is copied over the one in kvOnline; an error such as a missing folder
        // lands in ec and does not lose the entry already written.
        fs::copy_file(DateiName("errors_kva.txt"), DateiName("kvOnline/errors_kva.txt"),
                      fs::copy_options::overwrite_existing, ec);
    } catch (...) {
        // The log must never raise; a block that could not be written is lost.
        return;
    }
    errno = 0;
    // A worker thread never opens a window: its entry is only written.
    if (zeigen && std::this_thread::get_id() == FHauptThread) FUmgebung.FehlerMeldung(tag + "\n" + meldung);
    FUmgebung.BefehlPosten(40, 0);
}

// Shares the quota with the full entries but writes only the heading and the text; the copy in
// kvOnline picks it up with the next full entry.
void TFehlerLog::FehlerKurzLoggen(const std::string& text) {
    std::lock_guard lock(FSperre);
    if (++FZaehler > kEintraegeMax) return;
    AnsiAnhaengen(DateiName("errors_kva.txt"), KopfZeile() + kZeilenende + text + kZeilenende);
}

int TFehlerLog::FehlerLogZaehler() const {
    std::lock_guard lock(FSperre);
    return FZaehler;
}

std::string TFehlerLog::LetzteFehlermeldung() const {
    std::lock_guard lock(FSperre);
    return FLetzteMeldung;
}

void TFehlerLog::FehlerberichtSchreiben(const std::string& fehlertext, const std::string& schritt) {
    const std::string datei = DateiName("errors.txt");
    FUmgebung.DeinstallDateiMerken(datei);
    const std::string produkt = EditionsText(1, 1);
    std::string text;
    auto zeile = [&text](const std::string& z) { text += z + kZeilenende; };
    std::error_code ec;
    // The introduction is written once, at the top of a new file. It comes back after a successful
    // mailing, because errors.txt is renamed then.
    if (!fs::exists(datei, ec)) {
        zeile("Senden Sie diese Datei bitte an " + EditionsText(1, 6));
        zeile("Sie helfen mir damit, Duzo zu verbessern.");
        zeile("DANKE!");
        zeile(std::string(57, '='));
    }
    const common::TDateTime jetzt = FUhr.LokaleZeit();
    int plattform = 0;
    std::string os;
    WindowsVersionText(plattform, os);
    zeile("DATUM: " + DatumText(jetzt) + "," + ZeitText(jetzt));
    zeile(produkt + " Version " + ProgrammVersion);
    zeile("OS Version " + os + ", " + std::to_string(plattform));
    zeile("FrMem%     " + std::to_string(FUmgebung.FreierSpeicherProzent()));
    zeile("Aufgetretener Fehler:");
    zeile(fehlertext);
    if (!schritt.empty()) zeile("Ablauf = " + schritt);
    zeile("");
    zeile(SpeicherStatus(false));
    zeile("");
    zeile(FStatusblatt.StatusblattErstellen());
    zeile(std::string(44, '-'));
    AnsiAnhaengen(datei, text);
    if (FUmgebung.JaNeinFrage("Problembericht an " + produkt + " senden?")) FehlerdateienMailen();
}

void TFehlerLog::FehlerdateienMailen() {
    try {
        const std::string produkt = EditionsText(1, 1);
        TMailNachricht mail;
        mail.Betreff = produkt + " Fehlermeldung";
        mail.Empfaenger = EditionsText(1, 6);
        mail.Text = produkt + " Fehlermeldung von " + produkt + " Version " + ProgrammVersion;
        std::error_code ec;
        // Only files that exist are attached. The copy of errors_kva.txt in kvOnline is not
        // listed, since the original is.
        for (const char* name : {"errors.txt", "errors_kva.txt", "kvOnline/errors_kvo.txt"})
            if (fs::exists(DateiName(name), ec)) mail.Anhaenge.push_back(DateiName(name));
        // Without a mail program the service keeps the message in a file and tells the user where.
        // The logs are the only copy of the reports: they go only once the mail program has them.
        if (!FMail.Senden(mail)) return;
        // Held from here so that no entry is written between the removals. If something throws,
        // the lock is released before the handler below logs, which needs the same lock.
        std::lock_guard lock(FSperre);
        for (const char* name :
             {"errors_kva.txt", "kvOnline/errors_kva.txt", "kvOnline/errors_kvo.txt", "errors_old.txt"})
            fs::remove(DateiName(name), ec);
        // The old backup was removed just before, so exactly the last report sent remains as
        // errors_old.txt.
        fs::rename(DateiName("errors.txt"), DateiName("errors_old.txt"), ec);
    } catch (const std::exception& e) {
        FehlerMelden("sendefehlerdatei", e.what());
    }
}

void TFehlerLog::FehlermeldungenSendenKlick() {
    // The update is offered only outside a network game, and accepting it ends the call without a
    // mail.
    if (!FUmgebung.Zustand().NetzSpiel && FUmgebung.UpdateAngebotGenommen()) return;
    if (FUmgebung.JaNeinFrage("Problembericht an " + EditionsText(1, 1) + " senden?")) FehlerdateienMailen();
}

std::string TFehlerLog::SpeicherStatus(bool dateiSchreiben) {
    const std::string text = SpeicherBericht(SpeicherZahlenLesen());
    if (dateiSchreiben) {
        const std::string datei = DateiName("memory.txt");
        if (AnsiSchreiben(datei, text + kZeilenende)) FUmgebung.DateiOeffnen(datei);
    }
    return text;
}

bool TFehlerLog::AbbruchBildSpeichern(int& fallNummer, std::string& dateiName) {
    dateiName.clear();
    std::vector<unsigned char> bild;
    try {
        bild = FUmgebung.AbbruchBild();
    } catch (const std::exception& e) {
        FehlerMelden("AbbruchBildSpeichern", e.what());
    }
    // No picture, whether empty or failed, ends the call before the case number is raised.
    if (bild.empty()) return false;
    try {
        fallNummer = FUmgebung.FallNummerErhoehen();
        const std::string datei =
            DateiName("kvOnline/tempFiles/abbruch/pic" + std::to_string(fallNummer) + ".jpg");
        std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
        aus.write(reinterpret_cast<const char*>(bild.data()), static_cast<std::streamsize>(bild.size()));
        // Closed before the check, because buffered bytes may fail only when they are written out.
        // The name is set after that, so the caller gets true only for a complete file.
        aus.close();
        if (!aus) throw std::runtime_error("Datei " + datei + " kann nicht geschrieben werden");
        dateiName = datei;
    } catch (const std::exception& e) {
        FehlerMelden("AbbruchBildSpeichern", e.what());
    }
    // The picture may have brought the window over a dialog.
    FUmgebung.BefehlPosten(14, 0);
    return !dateiName.empty();
}

void TFehlerLog::ExpertenLogSchreiben(const std::string& sektion, const std::string& schluessel,
                                      const std::string& wert) {
    if (!ExpertenLogAn) return;
    try {
        // The file is opened, changed and written back for each entry, so the lock covers all
        // three steps; otherwise two threads could overwrite each other's entries.
        std::lock_guard lock(FSperre);
        common::TIniDatei log(DateiName("experten_log.txt"));
        log.WriteString(sektion, schluessel, wert);
        log.UpdateFile();
    } catch (...) {
        // The experts' trace is an aid; losing an entry is harmless.
    }
}

void TFehlerLog::ExpertenLogLoeschen() {
    if (!ExpertenLogAn) return;
    DateiLoeschen(DateiName("experten_log.txt"));
}

void TStartLog::Oeffnen(const std::string& datenVerzeichnis) {
    // An ofstream that is still open refuses a second open, so a repeated call closes first; the
    // old contents are then cut away.
    FDatei.close();
    FDatei.open(datenVerzeichnis + "kvLog.txt", std::ios::binary | std::ios::trunc);
    const common::TDateTime jetzt = FUhr.LokaleZeit();
    Schreiben("Log " + DatumText(jetzt) + " " + ZeitText(jetzt));
}

void TStartLog::StartLogZeile(const std::string& text) {
    const common::TDatumTeile utc = common::DecodeDateTime(FUhr.SystemzeitUTC());
    // Second and millisecond come without leading zeros: 5 s and 7 ms give "5:7". They are in UTC,
    // whereas the heading shows local time.
    Schreiben(std::to_string(utc.Sekunde) + ":" + std::to_string(utc.Millisekunde) + " " + text);
}

void TStartLog::Schliessen() {
    FDatei.close();
}

void TStartLog::Schreiben(const std::string& zeile) {
    if (!FDatei.is_open()) return;
    // Flushed line by line: a start that hangs leaves its last step on disk.
    FDatei << common::Utf8ZuAnsi(zeile) << kZeilenende << std::flush;
    // A failed write would otherwise leave the stream in its error state and block the lines that
    // follow.
    FDatei.clear();
}

}  // namespace duzo::shell
