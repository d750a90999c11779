/*
 * Moves, renames and stamps files for the game program and tells beta testers of a newer build.
 * The helpers at the top compare and test paths by resolved or unfollowed links, and the public
 * functions build on them. Moving the data folder is the long path: werte.txt marks which folder
 * holds the data, so it is renamed away first, the folder is copied and renamed, and the marker is
 * put back in the new place. The outcome is read from the disk afterwards, and a failed move is
 * rolled back. Errors come back as false, as a log entry or, for vproto.txt, as an exception.
 */
#include "duzo/shell/ordnerdienste.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/dateiersetzen.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// Strips all trailing slashes but leaves a lone "/" standing. The move needs this because the last
// name of a path ending in "/" is empty.
std::string OhneTrenner(std::string pfad) {
    while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

// True when the path is the folder or lies inside it, links resolved and cases alike.
bool Innerhalb(const std::string& pfad, const std::string& ordner) {
    std::error_code ec;
    // The added "/" makes the comparison stop at whole folder names: "/a/duzo2/" does not begin
    // with "/a/duzo/", while "/a/duzo/x/" and "/a/duzo/" itself do.
    const std::string p = PfadNormieren(fs::weakly_canonical(fs::absolute(pfad, ec), ec).string()) + "/";
    const std::string o = PfadNormieren(fs::weakly_canonical(fs::absolute(ordner, ec), ec).string()) + "/";
    return p.compare(0, o.size(), o) == 0;
}

bool IstDatei(const std::string& pfad) {
    std::error_code ec;
    // The status is that of the entry itself, so a link to a regular file does not count as a
    // file.
    return fs::is_regular_file(fs::symlink_status(pfad, ec));
}

// A local date-time as the system's time, to the millisecond.
timespec LokalZuSystemzeit(common::TDateTime lokal) {
    const common::TDatumTeile t = common::DecodeDateTime(lokal);
    std::tm tm{};
    tm.tm_year = t.Jahr - 1900;
    tm.tm_mon = t.Monat - 1;
    tm.tm_mday = t.Tag;
    tm.tm_hour = t.Stunde;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Sekunde;
    // A negative value lets mktime find out whether summer time applied on that date.
    tm.tm_isdst = -1;
    return timespec{std::mktime(&tm), static_cast<long>(t.Millisekunde) * 1'000'000};
}

}  // namespace

std::string PfadNormieren(const std::string& pfad) {
    std::string p = pfad;
    // The cast to unsigned char keeps bytes above 127, as in UTF-8 umlauts, in the range tolower
    // accepts. "C:\Duzo\" ends up as "c:/duzo".
    for (char& c : p) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool OrdnerUmbenennen(const std::string& von, const std::string& nach) {
    std::error_code ec;
    // The target is tested without following links, so even a dangling link counts as existing.
    // Without the test a rename could replace an empty folder.
    if (!fs::is_directory(fs::symlink_status(von, ec)) || fs::exists(fs::symlink_status(nach, ec)))
        return false;
    fs::rename(von, nach, ec);
    return !ec;
}

bool LokaleDateiZeitenSetzen(const std::string& datei, common::TDateTime zugriff, common::TDateTime schreiben,
                             common::TDateTime /*erstellt*/) {
    if (zugriff <= 0 && schreiben <= 0) return false;
    // O_NOFOLLOW makes the open fail on a link, and the times are then set through the descriptor,
    // so they reach the file that was opened.
    const int fd = ::open(datei.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // UTIME_OMIT leaves a time as it is; a slot is filled only when its date is above 0.
    timespec zeiten[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
    if (zugriff > 0) zeiten[0] = LokalZuSystemzeit(zugriff);
    if (schreiben > 0) zeiten[1] = LokalZuSystemzeit(schreiben);
    const bool gesetzt = ::futimens(fd, zeiten) == 0;
    ::close(fd);
    return gesetzt;
}

void SpeichereVProto(const std::string& daten, const std::string& text) {
    std::string zeile = text;
    // Line breaks become spaces one for one, so "a\r\nb" is stored with two spaces between the
    // letters.
    for (char& c : zeile)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string datei = daten + "vproto.txt";
    if (!common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(zeile) + "\r\n"))
        throw std::runtime_error(datei + " kann nicht geschrieben werden");
}

bool DatenordnerVerschieben(const std::string& programmOrdner, const std::string& appDataOrdner,
                            duzo::TMeldungsBoxen& boxen, TFehlerSenke& log) {
    const std::string alt = programmOrdner + "kvOnline/werte.txt";
    const std::string behalten = programmOrdner + "kvOnline/CCwerte.txt";
    if (!IstDatei(alt)) return false;
    std::string neu, kopie;
    // True only while the copy under its first name is ours to delete. It is set after the check
    // for an existing folder, so a folder that was there before is not removed by the clean-up.
    bool kopieOffen = false;
    try {
        const std::string quelle = OhneTrenner(programmOrdner);
        const std::string wurzel = OhneTrenner(appDataOrdner);
        // Without its werte.txt the program folder is no longer the data folder.
        fs::rename(alt, behalten);
        common::DatenVerzeichnisVergessen();
        // A folder inside the other cannot be copied into it: the data stay where they are.
        if (!quelle.empty() && !wurzel.empty() && !Innerhalb(quelle, wurzel) && !Innerhalb(wurzel, quelle)) {
            neu = wurzel + "/Zavudorude";
            kopie = wurzel + "/" + fs::path(quelle).filename().string();
            boxen.InfoMeldung("CD " + quelle + " " + wurzel);
            std::error_code ec;
            if (fs::exists(fs::symlink_status(kopie, ec)))
                throw std::runtime_error(kopie + " existiert schon");
            kopieOffen = true;
            fs::create_directories(wurzel);
            // The marker was renamed before the copy, so the new folder receives it as CCwerte.txt
            // and becomes a data folder only with the last rename.
            fs::copy(quelle, kopie, fs::copy_options::recursive | fs::copy_options::skip_symlinks);
            boxen.InfoMeldung("RND " + kopie + " " + neu);
            if (!OrdnerUmbenennen(kopie, neu)) throw std::runtime_error("RND " + kopie + " " + neu);
            kopieOffen = false;
            fs::rename(neu + "/kvOnline/CCwerte.txt", neu + "/kvOnline/werte.txt");
        }
    } catch (const std::exception& e) {
        log.FehlerMelden("Migration 2010", e.what());
    }
    // An empty `neu` means the copy was never tried, for instance with nested folders; the step
    // then counts as not moved and the marker is restored below.
    const bool verschoben = !neu.empty() && !IstDatei(alt) && IstDatei(neu + "/kvOnline/werte.txt");
    if (verschoben) {
        boxen.InfoMeldung("Der Duzo-Datenordner wurde erfolgreich verschoben.");
        return true;
    }
    // The half-made copy goes; the program folder stays the data folder.
    std::error_code ec;
    if (kopieOffen) fs::remove_all(kopie, ec);
    if (!IstDatei(alt) && IstDatei(behalten)) {
        fs::rename(behalten, alt, ec);
        if (ec) log.FehlerMelden("Migration 2010 - RN h=" + behalten + " w=" + alt, ec.message());
        common::DatenVerzeichnisVergessen();
    }
    boxen.InfoMeldung(
        "Der Duzo-Datenordner konnte nicht verschoben werden.\r\n"
        "Prüfe, ob du die nötigen Windows-Rechte hast.\r\n"
        "Schalte während dem Kopieren den Scanner ab und versuche es erneut.");
    return false;
}

bool BetaPruefen(bool sidi, bool netzSpiel, int buildNummer, int betaMaxBuild, duzo::TMeldungsBoxen& boxen,
                 const std::function<void()>& updaten) {
    try {
        // With betaMaxBuild 121, build 120 gets the notice and build 121 starts without a
        // question.
        if (netzSpiel || buildNummer >= betaMaxBuild) return true;
        const std::string text =
            sidi
                ? "Sidi Barrani - Betatestprogramm\nEs liegt eine neuere Programmversion bereit.\n\n"
                  "Du musst updaten, wenn du weiterhin Sidi Offline betatesten willst.\n\nWillst du jetzt "
                  "updaten?"
                : "Coiffeur Offline - Betatestprogramm\nEs liegt eine neuere Programmversion bereit.\n\n"
                  "Du musst updaten, wenn du Coiffeur Offline betatesten willst.\n\nWillst du jetzt updaten?";
        if (boxen.JaNeinFrage(text)) updaten();
        // The answer does not matter here: after No the game does not start either.
        return false;
    } catch (...) {
        // The notice must not keep anyone from playing.
        return true;
    }
}

}  // namespace duzo::shell
