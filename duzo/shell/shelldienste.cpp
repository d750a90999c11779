/*
 * Gives the game program its everyday services: clocks, pacing, number reading, small file jobs
 * and messages. Free functions work on their arguments alone, while TShellDienste keeps state
 * between calls and reaches the program through TShellKontext, the time through TUhr and the error
 * log through TFehlerSenke. The timing methods come in pairs, where one call stores a tick and a
 * later one measures from it, so each has to allow for the 32-bit tick starting again at 0. The
 * info buffer has its own lock and the time base is atomic; the other state is plain fields
 * without a lock.
 */
#include "duzo/shell/shelldienste.h"

#include "duzo/table/tischdienste.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/inidatei.h"
#include "common/texte.h"
#include "duzo/shell/edition.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// The machine's clock of the platform layer; tests of the platform may replace it there.
class TSystemUhr final : public TUhr {
  public:
    std::uint64_t MonotonMs() override { return platform::tickCount64(); }
    common::TDateTime SystemzeitUTC() override { return platform::systemTimeUtc(); }
    common::TDateTime LokaleZeit() override { return platform::localTime(); }
    void Schlafen(std::uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// A TDateTime counts in days, so milliseconds are divided by this before they are added to one.
constexpr double kMsProTag = 86'400'000.0;

// The whole trimmed text must be a number: "12abc" gives false, although wert may already hold 12
// by then. Callers must go by the result, not by wert.
bool ZahlLesen(std::string_view s, double& wert) {
    s = common::Getrimmt(s);
    // from_chars accepts a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    const auto [ende, fehler] = std::from_chars(s.data(), s.data() + s.size(), wert);
    return fehler == std::errc() && ende == s.data() + s.size();
}

}  // namespace

TUhr& SystemUhr() {
    // Built on the first call and kept until the program ends, so the reference may be stored.
    static TSystemUhr uhr;
    return uhr;
}

namespace {
bool AnsiAusgeben(const std::string& datei, const std::string& text, std::ios::openmode modus) {
    // Binary mode keeps the line ends just as the text has them.
    std::ofstream f(datei, std::ios::binary | modus);
    if (!f) return false;
    const std::string ansi = common::Utf8ZuAnsi(text);
    f.write(ansi.data(), static_cast<std::streamsize>(ansi.size()));
    // Closing writes out what is still buffered, so a full disk may show up only here; the state
    // is therefore read after it.
    f.close();
    return !f.fail();
}
}  // namespace

bool AnsiAnhaengen(const std::string& datei, const std::string& text) {
    return AnsiAusgeben(datei, text, std::ios::app);
}

bool AnsiSchreiben(const std::string& datei, const std::string& text) {
    // A new file beside it, renamed over: a kill while writing leaves the old one whole.
    return common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(text));
}

// Repeated calls walk through the fields: "a&b&c" gives "a" and leaves "b&c", and the third call
// gives "c" and leaves nothing. An empty rest does not tell whether a last empty field followed,
// as "a&" leaves the same as "a". kopf and text must be different strings.
void TeilAbtrennen(std::string& text, char trenner, std::string& kopf) {
    const auto pos = text.find(trenner);
    if (pos == std::string::npos) {
        kopf = std::move(text);
        text.clear();
        return;
    }
    kopf = text.substr(0, pos);
    text.erase(0, pos + 1);
}

double StrToFloatK(std::string_view text, TFehlerSenke* log) {
    // An empty text counts as 0 and is not logged as an error.
    std::string s(text.empty() ? std::string_view("0") : text);
    // Our own reading is locale-free with "." as its separator; the text's separator is the first
    // character after an optional sign that is not a digit.
    if (s.size() > 2) {
        // For "-3,75" the search starts at 1, stops at the comma at 2 and gives "-3.75".
        std::size_t i = (s[0] == '+' || s[0] == '-') ? 1 : 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        if (i < s.size()) s[i] = '.';
    }
    double wert = 0;
    if (ZahlLesen(s, wert)) return wert;
    if (log)
        log->FehlerMelden("strtofloatk a=" + std::string(text),
                          "'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
    return 0;
}

// Characters other than digits are skipped, a minus sign too: "1'234-5" gives 12345.
std::int64_t ZiffernZuZahl(std::string_view text) {
    std::int64_t zahl = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        // The bound leaves room for a further digit up to 9, so the next line cannot overflow.
        if (zahl > (std::numeric_limits<std::int64_t>::max() - 9) / 10) break;  // longer digit runs are cut
        zahl = zahl * 10 + (c - '0');
    }
    return zahl;
}

void DateiLoeschen(std::string_view name) {
    const std::string_view n = common::Getrimmt(name);
    if (n.empty()) return;
    std::error_code ec;
    // With the error code, a missing or locked file raises no exception.
    fs::remove(fs::path(std::string(n)), ec);
}

// The current folder belongs to the whole process, so relative paths used by other threads change
// with it.
bool InVerzeichnisWechseln(std::string_view ordner) {
    std::string o(ordner);
    if (!o.empty() && (o.back() == '/' || o.back() == '\\')) o.pop_back();
    std::error_code ec;
    fs::current_path(o, ec);
    return !ec;
}

std::string SpielartName(int modus) {
    // The position in the table is the mode's number, so names may be added only at the end or in
    // step with the numbering.
    static const char* const kNamen[] = {"Differenzler",    "Sticheansagen",  "WenigerMehr",  "Guggitaler",
                                         "GuggitalerTutti", "Schiltenober",   "Schaufeldame", "Molotow",
                                         "Schellenjass",    "Handjass",       "Replay",       "KeinSpiel",
                                         "TurnierSchieber", "AlveraSchieber", "MomentanLeer", "SidiBarrani",
                                         "MisereMolotow",   "LeeresSpiel",    "Sternhalma",   "FuenfGewinnt",
                                         "Muehle",          "ModusBeiStart"};
    return modus >= 0 && modus < static_cast<int>(std::size(kNamen)) ? kNamen[modus] : "?";
}

std::string CoiffeurTypName(int typ) {
    static const char* const kNamen[] = {"Kein", "Coiff1", "Coiff2", "LeerCoiff"};
    return typ >= 0 && typ < static_cast<int>(std::size(kNamen)) ? kNamen[typ] : "?";
}

// A name is used only when the three version numbers match exactly; otherwise the bare numbers
// stand in its place. 2, 5, 1 with build 2600 gives "Windows XP Build 2600", while 2, 10, 0 starts
// with "Windows 2 - 10 - 0".
std::string WindowsVersionTextAus(int plattform, int major, int minor, int build,
                                  const std::string& servicePack) {
    struct TVersion {
        int Plattform, Major, Minor;
        const char* Text;
    };
    static const TVersion kVersionen[] = {
        {1, 4, 0, "Windows 95"},       {1, 4, 10, "Windows 98"},         {1, 4, 90, "Windows Me"},
        {2, 3, 51, "Windows NT 3.51"}, {2, 4, 0, "Windows NT 4"},        {2, 5, 0, "Windows 2000"},
        {2, 5, 1, "Windows XP"},       {2, 5, 2, "Windows .NET Server"}, {2, 6, 0, "Windows Vista"}};
    std::string text;
    for (const auto& v : kVersionen)
        if (v.Plattform == plattform && v.Major == major && v.Minor == minor) text = v.Text;
    if (text.empty())
        text = "Windows " + std::to_string(plattform) + " - " + std::to_string(major) + " - " +
               std::to_string(minor);
    text += " Build " + std::to_string(build);
    if (!servicePack.empty()) text += ", " + servicePack;
    return text;
}

void WindowsVersionText(int& plattform, std::string& text) {
    // No Windows here: the platform number 0 and the kernel's own name and release.
    plattform = 0;
    auto zeile = [](const char* datei) {
        // A file that cannot be read counts as empty, which leads to the defaults below.
        std::string z = common::DateiLesen(datei).value_or(std::string());
        return std::string(common::Getrimmt(z));
    };
    const std::string typ = zeile("/proc/sys/kernel/ostype");
    const std::string release = zeile("/proc/sys/kernel/osrelease");
    text = (typ.empty() ? std::string("Linux") : typ) + (release.empty() ? "" : " " + release);
}

int BestOfVorhandWaehlen(const TBestOfStand& stand, std::uint32_t tick) {
    if (!stand.Aktiv || stand.Spiele < 2) return 0;
    if (stand.SiegeTeam1 == 0 && stand.SiegeTeam2 == 0) return 0;
    // A full tie gives no choice: 1 to 1 with Spiele at 2 returns 0, but 1 to 1 with Spiele at 3
    // goes on to the draw.
    if (stand.SiegeTeam1 == stand.SiegeTeam2 && stand.SiegeTeam1 * 2 == stand.Spiele) return 0;
    const bool ungerade = tick % 2 == 1;
    // The match state picks the pair of seats, 2 and 4 or 1 and 3, and the tick picks one of the
    // two. With a fitting mode, tick 7 gives 4 and tick 8 gives 2.
    if (stand.ModusPasstZumSieger) return ungerade ? 4 : 2;
    return ungerade ? 3 : 1;
}

// The caller keeps n between calls. After 7 it holds 8, which the next call turns into 0, so the
// signs go round from 0 to 7 and 8 itself is not returned.
int TrumpfTestNaechstes(std::uint8_t& n) {
    if (n == 8) n = 0;
    const int zeichen = n;
    ++n;
    return zeichen;
}

std::string ParameterText(const std::vector<std::string>& parameter) {
    std::string text;
    for (const auto& p : parameter) text += p + "\n";
    return text;
}

// The clock, the context and the log are kept as references and must outlive this object.
TShellDienste::TShellDienste(std::string datenVerzeichnis, std::string programmOrdner, TUhr& uhr,
                             TShellKontext& kontext, TFehlerSenke& log)
    : FDatenVerzeichnis(std::move(datenVerzeichnis)),
      FProgrammOrdner(std::move(programmOrdner)),
      FUhr(uhr),
      FKontext(kontext),
      FLog(log) {}

// The title is dropped here and in JaNeinFrage; the context takes the text alone.
void TShellDienste::InfoMeldung(const std::string& /*titel*/, const std::string& text) {
    FKontext.InfoMeldung(text);
}

bool TShellDienste::JaNeinFrage(const std::string& /*titel*/, const std::string& text) {
    return FKontext.JaNeinFrage(text);
}

common::TDateTime TShellDienste::SystemzeitUTC() {
    return FUhr.SystemzeitUTC();
}

common::TDateTime TShellDienste::JetztUTC() {
    // Read once into a local, so a change by another thread cannot fall between the test and the
    // sum.
    const common::TDateTime basis = FZeitbasis.load();
    // The base is a UTC time less the machine's tick, so adding the tick gives the present:
    // 43,200,000 ms add half a day.
    if (basis != 0) return basis + static_cast<double>(FUhr.MonotonMs()) / kMsProTag;
    return FUhr.SystemzeitUTC();
}

double TShellDienste::TickZahl() {
    return static_cast<double>(FUhr.GetTickCount());
}

void TShellDienste::ZeitbasisSetzen(common::TDateTime basis) {
    FZeitbasis = basis;
}

void TShellDienste::TurnierUhrStarten(common::TDateTime start) {
    FTurnierStart = start;
    FTurnierStartTick = FUhr.GetTickCount() & 0x3FFF'FFFFu;
    FTurnierUhrLaeuft = true;
}

// Gives the start date-time plus the time elapsed, not the bare duration, and 0 while the clock is
// stopped.
common::TDateTime TShellDienste::TurnierLaufzeit() {
    if (!FTurnierUhrLaeuft) return 0;
    std::uint32_t t = FUhr.GetTickCount() & 0x3FFF'FFFFu;
    // The 30-bit tick starts again after about 12.4 days, and one such turn is made good here.
    // Start 0x3FFFFFF0 and now 0x10 give 0x40000010, thus 32 ms. A longer run would lose whole
    // turns.
    if (t < FTurnierStartTick) t += 0x4000'0000u;
    return FTurnierStart + static_cast<double>(t - FTurnierStartTick) / kMsProTag;
}

void TShellDienste::PanelWarten() {
    try {
        constexpr std::uint32_t kMaske = 0x7FFF'FFFFu;
        const int intervall = FKontext.PanelIntervall();
        // Subtracting first and masking afterwards keeps the difference right when the tick passes
        // its end.
        const std::uint32_t vergangen = (FUhr.GetTickCount() - FPanelStempel) & kMaske;
        if (intervall > 0 && vergangen < static_cast<std::uint32_t>(intervall))
            FUhr.Schlafen(static_cast<std::uint32_t>(intervall) - vergangen);
        // Stamped after the sleep, so the next interval counts from this display. With 50 ms set
        // and 30 gone, the call sleeps 20.
        FPanelStempel = FUhr.GetTickCount() & kMaske;
    } catch (const std::exception& e) {
        FLog.FehlerMelden("panelwait", e.what());
    }
}

void TShellDienste::AnimationsUhrStarten() {
    FAnimationsStart = FUhr.GetTickCount();
}

double TShellDienste::AnimationsAnteil(double dauerMs) {
    // Written as a negation so that NaN is caught too; the result just above 1 means the animation
    // is over.
    if (!(dauerMs > 0)) return 1.0001;
    const double anteil =
        (static_cast<double>(FUhr.GetTickCount()) - static_cast<double>(FAnimationsStart)) / dauerMs;
    // When the tick starts again during an animation, the difference is hugely negative, and the
    // animation then counts as finished. The share is not capped at 1.
    if (!std::isfinite(anteil) || anteil < -1) return 1.0001;
    return anteil;
}

int TShellDienste::ZeitBisNaechsteKarte(std::uint32_t letzteKarteTick, int stichZaehler) {
    if (stichZaehler >= 9) return 300;
    // Signed 64-bit arithmetic lets an overdue card give a negative rest, which becomes 1. A card
    // laid 400 ms ago leaves 900; after the tick has started again the rest is huge and is cut to
    // 2000.
    const std::int64_t rest =
        1300 + static_cast<std::int64_t>(letzteKarteTick) - static_cast<std::int64_t>(FUhr.GetTickCount());
    return static_cast<int>(std::clamp<std::int64_t>(rest, 1, 2000));
}

void TShellDienste::DenkzeitMerken(int ms) {
    if (ms < 0) ms = 10;
    if (ms > 3000) ms = 3000;
    FLaengsteDenkzeit = std::max(FLaengsteDenkzeit, ms);
}

bool TShellDienste::IstFensterOffen(const std::string& name) {
    return !name.empty() && FKontext.FormularOffen(name);
}

void TShellDienste::SetzeSpielmodus(std::uint8_t modus) {
    // Setting the same mode again must not overwrite the previous one.
    if (modus == FSpielmodus) return;
    FVorherigerSpielmodus = FSpielmodus;
    FSpielmodus = modus;
    // Repainted last, so that the drawing already finds the new mode.
    FKontext.TischNeuZeichnen();
}

void TShellDienste::SetzeProzessPrioritaet(int klasse) {
    // After one failure no further attempt is made, so the log gets a single entry.
    if (FPrioritaetFehler || klasse == FLetztePrioritaet) return;
    if (!FKontext.ProzessPrioritaetSetzen(klasse)) {
        FPrioritaetFehler = true;
        FLog.FehlerMelden("setprio", "Prioritätsklasse " + std::to_string(klasse) + " nicht gesetzt");
        return;
    }
    FLetztePrioritaet = klasse;
}

void TShellDienste::InfoPufferAnfuegen(const std::string& text) {
    constexpr std::size_t kInfoMax = 500;
    const common::TDatumTeile t = common::DecodeDateTime(FUhr.LokaleZeit());
    char stempel[16];
    std::snprintf(stempel, sizeof stempel, "%02d:%02d,%03d ", t.Minute, t.Sekunde, t.Millisekunde);
    // Taken only after the stamp is built, so the lock covers just the buffer.
    std::lock_guard lock(FInfoSperre);
    FInfoPuffer += stempel + text + "\r\n";
    // Whole lines go from the front until the rest fits: 530 bytes with a first line of 60 become
    // 470.
    while (FInfoPuffer.size() > kInfoMax) {
        const std::size_t ende = FInfoPuffer.find("\r\n");
        // One line longer than the whole buffer keeps its end.
        if (ende == std::string::npos || ende + 2 == FInfoPuffer.size()) {
            FInfoPuffer.erase(0, FInfoPuffer.size() - kInfoMax);
            break;
        }
        FInfoPuffer.erase(0, ende + 2);
    }
}

std::string TShellDienste::InfoPuffer() const {
    std::lock_guard lock(FInfoSperre);
    return FInfoPuffer;
}

bool TShellDienste::ImBrowserOeffnen(const std::string& adresse) {
    try {
        // Only web and mail addresses, handed over whole as one argument.
        return table::IstErlaubteAdresse(adresse) && FKontext.ShellOeffnen(adresse);
    } catch (...) {
        return false;
    }
}

std::string TShellDienste::NeustartProgramm() {
    // Both paths rely on the program folder ending with a separator.
    if (FKontext.IstOnlineVerbunden())
        return FProgrammOrdner + "kvOnline/" + ProgrammDateiName(EditionsText(1, 14));
    return FProgrammOrdner + ProgrammDateiName("duzo.exe");
}

// The flag and the result are separate: a networked table returns true with the flag as stored,
// even if that is false. Offline, the second option forces the flag to true; without it the result
// is false and the flag still holds the stored value.
bool TShellDienste::ExpressWeisAktiv(const common::TIniDatei& optionen, bool& expressWeis) {
    expressWeis = optionen.ReadBool("Allgemein", "ExpressWeis", true);
    if (FKontext.IstNetzSpiel()) return true;
    const bool wieOnline = optionen.ReadBool("Allgemein", "ExpressOfflineWieBeiOnline", false);
    if (wieOnline) expressWeis = true;
    return wieOnline;
}

bool TShellDienste::MeldungsDateienZeigen() {
    bool gezeigt = false;
    for (int n = 0;; ++n) {
        const std::string name = FDatenVerzeichnis + "jmess" + std::to_string(n) + ".txt";
        std::error_code ec;
        // The first missing number ends the search, so jmess2.txt is not reached without
        // jmess1.txt.
        if (!fs::is_regular_file(name, ec)) break;
        // Noted before the file is shown, so it is on the uninstall list even if deleting fails.
        FKontext.DeinstallDateiMerken(name);
        std::string text;
        std::istringstream zeilen(common::AnsiZuUtf8(common::DateiLesen(name).value_or(std::string())));
        for (std::string z; std::getline(zeilen, z);) {
            if (!z.empty() && z.back() == '\r') z.pop_back();
            text += z + "\n";
        }
        FKontext.InfoMeldung(text);
        gezeigt = true;
        // A file that cannot be deleted would be shown again and again.
        if (!fs::remove(name, ec)) break;
    }
    return gezeigt;
}

}  // namespace duzo::shell
