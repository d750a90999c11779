/*
 * Collects small helpers of the online client that mostly depend on their arguments alone: they
 * format and read numbers, dates and sizes, check addresses and paths, and read, compare or copy
 * files. Bad input is generally answered with a plain value such as 0, false or an empty text, so
 * callers have to know which value means failure. The exception in structure is TEintrittsListe,
 * which remembers names from one call to the next and expects the current tick each time. Dates
 * are counted in days, so fractions of a day stand for hours and minutes.
 */
#include "kvonline/shell/kleinedienste.h"

#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/texte.h"

namespace kvonline::shell {

namespace fs = std::filesystem;

// The result has exactly breite characters: 7 with width 2 gives "07". A number that is too long
// loses its last digits, so 12345 with width 4 gives "1234". A negative width counts as 0 and
// gives an empty text.
std::string ZahlMitNullen(long long zahl, int breite) {
    std::string t = std::to_string(zahl);
    if (breite < 0) breite = 0;
    if (static_cast<int>(t.size()) > breite) t.resize(static_cast<std::size_t>(breite));
    return std::string(static_cast<std::size_t>(breite) - t.size(), '0') + t;
}

// Counts the separators and not the pieces between them: "a&b&" has two fields, "a&b" only one.
// For n of 0 or less the answer is true.
bool HatMindestensFelder(const std::string& text, int n) {
    int anzahl = 0;
    for (char c : text) {
        if (anzahl >= n) break;
        if (c == '&') ++anzahl;
    }
    return anzahl >= n;
}

// Reads the number behind the last "-", with an optional "C" before it: "12-C45" gives 45. The
// result is -1 without a "-" and -2 if the rest is not a number, so callers can tell the two
// apart.
int SpielNummerZahl(const std::string& spielNummer) {
    const auto strich = spielNummer.rfind('-');
    if (strich == std::string::npos) return -1;
    std::string teil = spielNummer.substr(strich + 1);
    if (!teil.empty() && teil[0] == 'C') teil.erase(0, 1);
    int zahl = 0;
    return common::GanzeZahlLesen(teil, zahl) ? zahl : -2;
}

bool EmailPruefen(const std::string& adresse) {
    const std::string a(common::Getrimmt(adresse));
    const auto at = a.find('@');
    if (at == std::string::npos || at == 0) return false;
    const auto punkt = a.find('.', at + 1);
    if (punkt == std::string::npos || punkt == at + 1) return false;
    return punkt + 1 < a.size();
}

std::string TrennzeichenEntfernen(const std::string& text) {
    std::string r;
    for (char c : text)
        if (c != '.' && c != ',' && c != ':') r += c;
    return r;
}

// An address that ends in "/" gives an empty name; one without any "/" is returned whole.
std::string UrlDateiName(const std::string& adresse) {
    const auto s = adresse.rfind('/');
    return s == std::string::npos ? adresse : adresse.substr(s + 1);
}

std::string DeltaGMTText(common::TDateTime versatz) {
    const double m = versatz * 1440.0;
    // The 0.1 of a minute makes up for rounding in the day fraction: one hour may come out as
    // 59.9999 minutes, and cutting it off without the addition would give 59 instead of "+60".
    const long long minuten = static_cast<long long>(versatz > 0 ? std::trunc(m + 0.1) : std::trunc(m - 0.1));
    return (versatz >= 0 ? "+" : "") + std::to_string(minuten);
}

common::TDateTime GetDeltaGMT() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    if (!localtime_r(&jetzt, &lokal)) return 0;
    // tm_gmtoff is in seconds east of UTC and includes daylight saving time. One hour gives 3600 /
    // 86400, a 24th of a day.
    return static_cast<double>(lokal.tm_gmtoff) / 86400.0;
}

bool PCUhrWeichtAb(common::TDateTime pcGMT, common::TDateTime serverGMT) {
    // The unit is days, so the clock may be wrong by up to one full day in either direction before
    // this reports it.
    return std::fabs(pcGMT - serverGMT) > 1.0;
}

bool BlockCodesFaellig(common::TDateTime zuletzt, common::TDateTime jetzt) {
    const double d = jetzt - zuletzt;
    // Subtracting the floor leaves a part of a day that is never negative. If the clock was set
    // back by 10 minutes, the result is 1430 minutes, so the codes count as due.
    return (d - std::floor(d)) * 1440.0 >= 25.0;
}

// The parts run from year to second with fixed widths, as in "20240305070809", so comparing such
// texts also compares the times.
std::string ZeitStempelText(common::TDateTime zeit) {
    const common::TDatumTeile t = common::DecodeDateTime(zeit);
    return ZahlMitNullen(t.Jahr, 4) + ZahlMitNullen(t.Monat, 2) + ZahlMitNullen(t.Tag, 2) +
           ZahlMitNullen(t.Stunde, 2) + ZahlMitNullen(t.Minute, 2) + ZahlMitNullen(t.Sekunde, 2);
}

// Reads up to six numbers, from year to second, separated by "/", "-" or ":". Missing or
// unreadable parts count as 0, and parts after the sixth are ignored.
common::TDateTime ServerDatumLesen(const std::string& text) {
    int teile[6] = {0, 0, 0, 0, 0, 0};
    std::size_t i = 0, anfang = 0;
    // The loop goes one step past the last character, so the end of the text closes the final part
    // just like a separator.
    for (std::size_t p = 0; p <= text.size() && i < 6; ++p) {
        if (p == text.size() || text[p] == '/' || text[p] == '-' || text[p] == ':') {
            int z = 0;
            teile[i++] = common::GanzeZahlLesen(text.substr(anfang, p - anfang), z) ? z : 0;
            anfang = p + 1;
        }
    }
    common::TDateTime r = 0;
    common::TryEncodeDateTime({teile[0], teile[1], teile[2], teile[3], teile[4], teile[5], 0}, r);
    return r;
}

namespace {

common::TDateTime AusTimespec(const timespec& t) {
    // Date values are built from milliseconds; the finer part of the file time is lost.
    return common::UnixMillisekundenZuDateTime(static_cast<std::int64_t>(t.tv_sec) * 1000 +
                                               t.tv_nsec / 1000000);
}

timespec ZuTimespec(common::TDateTime d) {
    const std::int64_t ms = common::DateTimeZuUnixMillisekunden(d);
    timespec t{};
    t.tv_sec = static_cast<time_t>(ms / 1000);
    t.tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    return t;
}

}  // namespace

// 0 stands for an empty file as well as for one that is missing or cannot be read.
std::int64_t DateiGroesse(const std::string& datei) {
    std::error_code ec;
    const auto g = fs::file_size(datei, ec);
    return ec ? 0 : static_cast<std::int64_t>(g);
}

bool DateiZeitenLesen(const std::string& datei, common::TDateTime& erstellt, common::TDateTime& zugriff,
                      common::TDateTime& geschrieben) {
    struct stat st {};
    if (::stat(datei.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // struct stat has no creation time here; st_ctim is the time of the last change to the file's
    // status.
    erstellt = AusTimespec(st.st_ctim);
    zugriff = AusTimespec(st.st_atim);
    geschrieben = AusTimespec(st.st_mtim);
    return true;
}

// The order of the times differs from DateiZeitenLesen: here the written time comes before the
// access time. A value of 0 or less leaves that time as it is.
bool DateiZeitenSetzen(const std::string& datei, common::TDateTime erstellt, common::TDateTime geschrieben,
                       common::TDateTime zugriff) {
    if (erstellt <= 0 && geschrieben <= 0 && zugriff <= 0) return false;
    std::error_code ec;
    if (!fs::is_regular_file(datei, ec)) return false;
    timespec zeiten[2];
    // utimensat expects the access time first and the modification time second. It has no place
    // for a creation time, so erstellt is not stored.
    zeiten[0] = zugriff > 0 ? ZuTimespec(zugriff) : timespec{0, UTIME_OMIT};
    zeiten[1] = geschrieben > 0 ? ZuTimespec(geschrieben) : timespec{0, UTIME_OMIT};
    return ::utimensat(AT_FDCWD, datei.c_str(), zeiten, 0) == 0;
}

// Looks only at the folder itself, not below it. Names starting with a dot do not count, and a
// folder that is missing or unreadable counts as empty.
bool OrdnerHatDateien(const std::string& ordner, bool nurDateien) {
    std::error_code ec;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        if (it->path().filename().string().rfind('.', 0) == 0) continue;
        if (nurDateien && it->is_directory(ec)) continue;
        return true;
    }
    return false;
}

bool DateiKopierenWennAnders(const std::string& quelle, const std::string& ziel) {
    std::error_code ec;
    if (!fs::is_regular_file(quelle, ec)) return false;
    try {
        // Equal contents count as success without writing, so the target keeps its file time. If a
        // checksum cannot be computed, the exception is swallowed and the copy is tried anyway.
        if (fs::is_regular_file(ziel, ec) && common::MD5VonDatei(quelle) == common::MD5VonDatei(ziel))
            return true;
    } catch (const std::exception&) {
    }
    return fs::copy_file(quelle, ziel, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Less than 1 KB gives an empty text. The change to MB comes above 9999 KB and rounds down: 10240
// KB gives "10MB".
std::string SpeicherGroesseText(std::uint64_t bytes) {
    const std::uint64_t k = bytes / 1024;
    if (k == 0) return "";
    if (k <= 9999) return std::to_string(k) + "KB";
    return std::to_string(k / 1024) + "MB";
}

// For "1920x1080" and a window of 800 by 600, the left edge is (1920 - 800) / 2 = 560 and the top
// (1036.8 - 600) / 2 = 218 after cutting. An unreadable size counts as -1, and the limit of 0 then
// puts the window in the corner.
TFensterPlatz FensterZentriertPlatz(const std::string& aufloesung, int breite, int hoehe) {
    const auto x = aufloesung.find('x');
    int w = -1, h = -1;
    if (x != std::string::npos) {
        if (!common::GanzeZahlLesen(aufloesung.substr(0, x), w)) w = -1;
        if (!common::GanzeZahlLesen(aufloesung.substr(x + 1), h)) h = -1;
    }
    TFensterPlatz p;
    p.links = std::max(0, (w - breite) / 2);
    p.oben = std::max(0, static_cast<int>(std::trunc((h * 0.96 - hoehe) / 2)));
    return p;
}

int DownloadProzent(int erhalten, int erwartet) {
    if (erwartet <= 0) return 0;
    // Adding 0.5 before cutting rounds to the nearest percent: 2 of 3 gives 67. More bytes than
    // expected still show as 100.
    const int p = static_cast<int>(std::trunc(static_cast<double>(erhalten) / erwartet * 100.0 + 0.5));
    return std::min(p, 100);
}

// Returns the names that are new since they were last known. A name that disappears is kept for
// about three seconds, so a short absence does not announce the same person again.
std::vector<std::string> TEintrittsListe::Pruefen(const std::vector<std::string>& namen, std::uint32_t tick) {
    std::vector<std::string> neu;
    for (const std::string& name : namen) {
        if (name.empty() || name[0] == '?') continue;
        auto it = std::find_if(FEintraege.begin(), FEintraege.end(),
                               [&](const TEintrag& e) { return e.name == name; });
        if (it == FEintraege.end()) {
            FEintraege.push_back({name, tick});
            neu.push_back(name);
        } else {
            it->tick = tick;
        }
    }
    for (auto it = FEintraege.begin(); it != FEintraege.end();) {
        if (it->tick != tick) {
            // Present at the previous call and missing now: the waiting time starts here. With
            // tick - 1 the entry no longer equals FLetzte at the next call, which would start the
            // wait afresh. Missing at 2000, it is stored as 1999, survives the call at 4999 and is
            // removed at 5000.
            if (it->tick == FLetzte) {
                it->tick = tick - 1;
            } else if (static_cast<std::uint32_t>(tick - it->tick) > 3000) {
                it = FEintraege.erase(it);
                continue;
            }
        }
        ++it;
    }
    FLetzte = tick;
    return neu;
}

void TEintrittsListe::Leeren() {
    // After this, each name passed to Pruefen is reported as new again.
    FEintraege.clear();
}

std::string NameKodieren(const std::string& text) {
    std::string r;
    for (unsigned char c : text) {
        // Other bytes are replaced by their decimal value: "a b" becomes "a32b". A UTF-8 letter
        // outside ASCII gives one number per byte. The result cannot be turned back, since "a32b"
        // itself gives the same text.
        if (std::isalnum(c) && c < 128)
            r += static_cast<char>(c);
        else
            r += std::to_string(c);
    }
    return r;
}

// Returns the log text with folders and numbers replaced by made-up ones. The values come from a
// seed made of player and zusatz, so the same pair gives the same replacements on each call.
std::string Admin3Filter(const std::string& spieler, const std::string& text, const std::string& zusatz,
                         const std::string& produktname) {
    std::uint32_t samen = 0;
    {
        const std::string md5 = common::MD5VonText(spieler + zusatz);
        samen = static_cast<std::uint32_t>(std::stoul(md5.substr(0, 6), nullptr, 16));
    }
    auto zufall = [&samen](std::uint32_t n) {
        // The generator relies on 32-bit overflow. The product with n shifted right by 32 gives a
        // value from 0 to n - 1, so the number below lies between 14000 and 33999. Each call
        // advances the seed, so changing the order of the calls changes the results.
        samen = samen * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(samen) * n) >> 32);
    };
    const std::string persNummer = std::to_string(14000 + zufall(20000));
    static const char* const kOrdner[3] = {"user", "W7", "Vista"};
    const std::string ordner = kOrdner[zufall(3)];
    const std::string benutzer = ordner + std::to_string(zufall(3) + 1);
    const std::string falsch =
        " C:\\Dokumente und Einstellungen\\" + benutzer + "\\Anwendungsdaten\\ZavudoRude\\kvOnline\\";

    std::vector<std::string> zeilen;
    {
        std::string zeile;
        std::istringstream ein(text);
        while (std::getline(ein, zeile)) {
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            zeilen.push_back(zeile);
        }
    }
    std::vector<std::string> aus;
    // This is how BefehleAbarbeiten logs frame 248 with the game program's folder: "<< ", the
    // product name, then "2" and the path. The replacement further down cuts off the three
    // characters "C:\" and keeps the "2".
    const std::string bericht = "<< " + produktname + " 2C:\\";
    for (const std::string& z : zeilen) {
        // Lines carry a prefix of 10 characters before their text. An ADMIN line is left out
        // together with the line kept just before it.
        if (z.size() >= 15 && z.compare(10, 5, "ADMIN") == 0) {
            if (!aus.empty()) aus.pop_back();
            continue;
        }
        auto nach = [&z](const std::string& label, std::size_t p) { return z.substr(0, p + label.size()); };
        std::size_t p;
        if ((p = z.find("Programmordner :")) != std::string::npos)
            aus.push_back(nach("Programmordner :", p) + " C:\\Programme\\Tavolina\\");
        else if ((p = z.find("Jassdir = ")) != std::string::npos)
            aus.push_back(nach("Jassdir = ", p) + " : C:\\Programme\\Tavolina\\");
        else if ((p = z.find("Anwendungsdaten :")) != std::string::npos)
            aus.push_back(nach("Anwendungsdaten :", p) + falsch);
        else if ((p = z.find(bericht)) != std::string::npos)
            aus.push_back(z.substr(0, p + bericht.size() - 3) + falsch.substr(1));
        else if (z.find("WM Verbindung :") != std::string::npos)
            aus.push_back(z.substr(0, 10) + "OK1");
        else if ((p = z.find("LPN=")) != std::string::npos)
            aus.push_back(z.substr(0, p + 4) + persNummer + "456");
        else if ((p = z.find("PNum=")) != std::string::npos)
            aus.push_back(z.substr(0, p + 5) + persNummer);
        else
            aus.push_back(z);
    }
    std::string r;
    // Lines are joined with CR LF, with none after the last, whatever line ends the input had.
    for (std::size_t i = 0; i < aus.size(); ++i) r += (i ? "\r\n" : "") + aus[i];
    return r;
}

std::vector<std::string> BildVerweise(const std::string& zeile) {
    std::vector<std::string> r;
    std::string rest = zeile;
    for (;;) {
        const auto jpg = rest.find(".jpg\"");
        const auto gif = rest.find(".gif\"");
        // npos is the largest value, so the minimum picks the nearer hit and also works if only
        // one of the two is found.
        const auto p = std::min(jpg, gif);
        if (p == std::string::npos || p == 0) break;
        const auto anfang = rest.rfind('"', p);
        // Cuts from the nearest quote before the extension up to the extension itself:
        // src="bild/a.jpg" gives "bild/a.jpg". The search then goes on behind it.
        if (anfang != std::string::npos) r.push_back(rest.substr(anfang + 1, p + 4 - anfang - 1));
        rest.erase(0, p + 4);
    }
    return r;
}

// Turns a relative link into a path below the folder, or gives an empty text if it could lead
// elsewhere. The folder must end with its separator, as none is added.
std::string InfowebZiel(const std::string& infowebOrdner, const std::string& verweis) {
    if (verweis.empty() || verweis[0] == '/' || verweis.find('\\') != std::string::npos ||
        verweis.find(':') != std::string::npos)
        return "";
    std::size_t anfang = 0;
    for (;;) {
        const auto ende = verweis.find('/', anfang);
        const std::string teil = verweis.substr(anfang, ende == std::string::npos ? ende : ende - anfang);
        // "bild/a.jpg" passes, while "../a.jpg", "bild//a.jpg" and "bild/" are refused, the last
        // because its final part is empty.
        if (teil == ".." || teil == "." || teil.empty()) return "";
        if (ende == std::string::npos) break;
        anfang = ende + 1;
    }
    return infowebOrdner + verweis;
}

long long SechsStundenBloecke(common::TDateTime von, common::TDateTime bis) {
    // Counts the six-hour boundaries crossed and not the time elapsed: from 0.2 to 0.3 of a day is
    // under three hours but gives 1 - 0 = 1.
    return static_cast<long long>(std::floor(bis * 4)) - static_cast<long long>(std::floor(von * 4));
}

// Admits web addresses without spaces, mailto addresses, and absolute paths inside the data
// folder. Control characters and an empty target are refused first, whatever the kind.
bool ShellZielErlaubt(const std::string& ziel, const std::string& datenOrdner) {
    if (ziel.empty()) return false;
    for (unsigned char c : ziel)
        if (c < 0x20 || c == 0x7f) return false;
    const std::string klein = common::KleinText(ziel);
    for (const char* schema : {"http://", "https://"})
        if (klein.rfind(schema, 0) == 0)
            return ziel.find(' ') == std::string::npos && ziel.size() > std::strlen(schema);
    if (klein.rfind("mailto:", 0) == 0) return ziel.size() > 7;
    if (ziel[0] != '/' || datenOrdner.empty()) return false;
    std::error_code ec;
    // Resolves symbolic links and ".." before comparing, and also works for a file that does not
    // exist yet. Comparing the raw text would let "/daten/../etc" pass as a path below "/daten".
    const std::string pfad = fs::weakly_canonical(ziel, ec).string();
    const std::string basis = fs::weakly_canonical(datenOrdner, ec).string();
    if (ec || basis.empty()) return false;
    // The separator behind the base keeps "/daten2" from counting as part of "/daten".
    return pfad == basis || pfad.rfind(common::MitTrenner(basis), 0) == 0;
}

std::string ShellFehlerText(int ergebnis) {
    switch (ergebnis) {
        case 2:
            return "Die Datei oder der Ordner wurde nicht gefunden.";
        case 5:
            return "Der Zugriff wurde verweigert.";
        default:
            return "Es ist kein Programm eingerichtet, das dies öffnen kann.";
    }
}

// True if the game program lies directly in the folder above ours: "/opt/t/spiel" fits
// "/opt/t/kvonline/". Only the path texts are compared; the disk is not consulted.
bool SpielOrdnerUeberUns(const std::string& spielProgramm, const std::string& programmOrdner) {
    const std::filesystem::path spiel = std::filesystem::path(spielProgramm).lexically_normal();
    std::filesystem::path eigen = std::filesystem::path(programmOrdner).lexically_normal();
    if (!spiel.is_absolute() || !spiel.has_filename() || !eigen.is_absolute()) return false;
    // A trailing "/" leaves the path without a file name, and parent_path would then remove only
    // that slash; it is taken off first so that the next step really goes one folder up.
    if (!eigen.has_filename()) eigen = eigen.parent_path();
    const std::filesystem::path oben = eigen.parent_path();
    // The root folder is its own parent, so the first test rules out a program folder that has
    // nothing above it.
    return oben != eigen && spiel.parent_path() == oben;
}

// Takes the first n characters off text and puts them into feld. The count is done in ANSI, where
// a letter such as "ö" is one byte; cutting the UTF-8 text could split it. Only feld is trimmed,
// and an n of 0 or less takes nothing.
void FeldAbschneiden(std::string& text, int n, std::string& feld) {
    const std::string ansi = common::Utf8ZuAnsi(text);
    const std::size_t k = n > 0 ? std::min(ansi.size(), static_cast<std::size_t>(n)) : 0;
    feld = std::string(common::Getrimmt(common::AnsiZuUtf8(ansi.substr(0, k))));
    text = common::AnsiZuUtf8(ansi.substr(k));
}

// text is set only when the answer is false; otherwise the caller's text stays unchanged.
bool DuzoKenntVariante(int duzoBuild, int spielart, std::string& text) {
    if (spielart == 45 && duzoBuild < 2944) {
        text =
            "Diese Spielvariante ist neu. Dein Jassprogramm kennt diesen Schieber noch nicht. Du musst "
            "updaten und kannst dann mitspielen.";
        return false;
    }
    return true;
}

bool IstClientVersionZuAlt(bool nurNeueVersionen, int aktuellerBuild, int eigenerBuild, int build) {
    // Another client is judged only if our own build is up to date and both builds are known. With
    // a current build of 100, build 99 is too old for a client of build 100, but a client of build
    // 98 gives false.
    return nurNeueVersionen && aktuellerBuild > 0 && eigenerBuild >= aktuellerBuild && build > 0 &&
           build < aktuellerBuild;
}

// With a sender, a line is removed only together with the heading "sender:" directly above it;
// without one, each line equal to text goes.
void LokalChatZeilenLoeschen(std::vector<std::string>& zeilen, const std::string& sender,
                             const std::string& text) {
    const std::string kopf = sender + ":";
    for (std::size_t i = 0; i < zeilen.size();) {
        if (zeilen[i] != text) {
            ++i;
        } else if (sender.empty()) {
            zeilen.erase(zeilen.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else if (i > 0 && zeilen[i - 1] == kopf) {
            zeilen.erase(zeilen.begin() + static_cast<std::ptrdiff_t>(i - 1),
                         zeilen.begin() + static_cast<std::ptrdiff_t>(i + 1));
            // Starts over because the lines move together and can form a new pair: from "Eva:",
            // "Eva:", "hi", "hi" the inner pair goes first, and the outer two then stand next to
            // each other.
            i = 0;
        } else {
            ++i;
        }
    }
}

}  // namespace kvonline::shell
