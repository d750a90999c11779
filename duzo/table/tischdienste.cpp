/*
 * Small helpers between the table window and its surroundings: they format time stamps and card
 * articles, keep a bounded trace, start programs, open documents and addresses, and read the
 * online client's text commands. The commands share one format, fields separated by "&", which
 * Felder splits and Zahl checks before the setters write into the TOnlineSitze they are given. A
 * few classes keep state between calls, such as the last tick of the client's check or the last
 * status traced. Failures are reported by false or an empty string.
 */
#include "duzo/table/tischdienste.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <charconv>
#include <filesystem>

#include "duzo/engine/tischstatus.h"
#include "platform/process.h"

namespace fs = std::filesystem;

namespace duzo::table {

std::string ZweiStellen(int n) {
    if (n < 0) return "--";
    if (n >= 100) return "EE";
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string DreiStellen(int n) {
    if (n < 0) return "---";
    if (n >= 1000) return "EEE";
    if (n < 10) return "00" + std::to_string(n);
    if (n < 100) return "0" + std::to_string(n);
    return std::to_string(n);
}

std::string ArtikelZurKarte(const TKarte& karte, int kartensatz) {
    const int w = karte.Wert;
    // The article carries a blank on both sides so that it fits between two words. The two sets
    // part at value 6 alone: " die " in set 1, " den " in set 2. A value above 8 or another set
    // gives an empty text.
    if (w > 8) return "";
    if (kartensatz == 1) return w == 8 ? " das " : (w == 5 || w == 7) ? " den " : " die ";
    if (kartensatz == 2) return w == 8 ? " das " : w >= 5 ? " den " : " die ";
    return "";
}

void TInfoPuffer::Anfuegen(const std::string& stempel, const std::string& text, bool programmSchliesst,
                           int sitzungsEnde) {
    if (!An || Gesperrt || Zu || programmSchliesst || sitzungsEnde != 0) return;
    FText += stempel + ":" + text + "\r\n";
    if (FText.size() <= Max) return;
    // The cut to 500 characters can fall inside a line, so the text is then shortened up to the
    // next line end. A single entry longer than Max therefore leaves the buffer empty: its one
    // line end is the last thing in it.
    FText.erase(0, FText.size() - Max);
    // Only whole lines stay: the cut first line goes up to its end.
    const auto ende = FText.find("\r\n");
    FText.erase(0, ende == std::string::npos ? FText.size() : ende + 2);
}

bool ShellOeffnen(const std::string& programm, const std::vector<std::string>& argumente, bool warten) {
    // With the error code passed in, a failing look at the file system counts as "does not exist"
    // instead of throwing.
    std::error_code ec;
    if (programm.empty() || !fs::exists(programm, ec)) return false;
    if (!warten) return platform::startProgram(programm, argumente) > 0;
    QStringList args;
    for (const auto& a : argumente) args << QString::fromStdString(a);
    QProcess p;
    p.setWorkingDirectory(QString::fromStdString(fs::path(programm).parent_path().string()));
    p.start(QString::fromStdString(programm), args);
    if (!p.waitForStarted()) return false;
    // −1 sets no time limit: the caller stands still until the program ends. Its exit code is not
    // passed on, so true means started and finished, not successful.
    p.waitForFinished(-1);
    return true;
}

bool IstErlaubteAdresse(const std::string& adresse) {
    std::string klein;
    for (char c : adresse.substr(0, 8))
        klein += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool schema =
        klein.rfind("http://", 0) == 0 || klein.rfind("https://", 0) == 0 || klein.rfind("mailto:", 0) == 0;
    if (!schema) return false;
    for (char c : adresse)
        if (static_cast<unsigned char>(c) < 0x20) return false;  // no line breaks or control characters
    const std::size_t kopf = klein.rfind("mailto:", 0) == 0 ? 7 : klein.find("//") + 2;
    return adresse.size() > kopf;
}

bool AdresseOeffnen(const std::string& adresse) {
    return IstErlaubteAdresse(adresse) && platform::openDocument(adresse);
}

std::string DateiMitProgrammOeffnen(const std::string& datei, const std::string& programmOrdner,
                                    const std::string& datenOrdner,
                                    const std::function<bool(const std::string&)>& oeffnen) {
    try {
        std::string pfad = datei;
        std::error_code ec;
        // A name containing "/" is taken as a path as it stands. For a bare name the data folder
        // is the fallback; whether the file is there at all is decided by the test for a regular
        // file below, which also turns folders away.
        if (datei.find('/') == std::string::npos) {
            pfad = programmOrdner + datei;
            if (!fs::exists(pfad, ec)) pfad = datenOrdner + datei;
        }
        if (datei.empty() || !fs::is_regular_file(pfad, ec)) return "";
        const bool ok = oeffnen ? oeffnen(pfad) : platform::openDocument(pfad);
        return ok ? pfad : "";
    } catch (...) {
        return "";
    }
}

namespace {

// Empty fields are kept so that positions stay fixed: "a&&b" gives "a", "" and "b", and an empty
// text gives one empty field.
std::vector<std::string> Felder(const std::string& text) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        const auto amp = text.find('&', start);
        f.push_back(text.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return f;
}

// The whole text has to be a number: "12x", " 12" and a value too large for int are refused.
bool Zahl(const std::string& text, int& wert) {
    if (text.empty()) return false;
    auto [p, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc() && p == text.data() + text.size();
}

}  // namespace

void FsrWerteSetzen(TOnlineSitze& s, const std::string& text) {
    const auto f = Felder(text);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        int wert = 1000;
        // The default is set again because Zahl has already written 12 into wert when it refuses
        // "12x".
        if (static_cast<std::size_t>(sitz - 1) >= f.size() || !Zahl(f[sitz - 1], wert)) wert = 1000;
        s.SitzFSR[sitz] = wert;
    }
}

std::string SpielVerlassenMeldung(TOnlineSitze& s, const std::string& text, const std::string& spielCode,
                                  double jetzt, const std::string& uhrzeit) {
    const auto f = Felder(text);
    // Nothing is noted for another game's id or an empty name. The info line comes back even when
    // no seat carries the name.
    if (f.size() < 3 || f[2] != spielCode || f[0].empty()) return "";
    for (int sitz = 1; sitz <= 4; ++sitz)
        if (s.SitzNamen[sitz] == f[0]) s.VerlassenWunschZeit[sitz] = jetzt;
    return uhrzeit + ": Wir erhalten die Meldung, dass " + f[0] + " das Spiel " + f[2] + " verlassen will.";
}

bool VServerNamenSetzen(TOnlineSitze& s, const std::string& text, std::string& fehler) {
    const auto f = Felder(text);
    if (f.size() < 6) {
        fehler = "VSNamenSetzen zu wenige Felder: " + text;
        return false;
    }
    // The seat is checked before the first write to s, so a refused command leaves the seats as
    // they were.
    int eigener = -1;
    if (!Zahl(f[5], eigener) || eigener < 1 || eigener > 4) {
        fehler = "VSNamenSetzen Sitz ungültig: " + f[5];
        return false;
    }
    s.SpielId = f[0];
    for (int sitz = 1; sitz <= 4; ++sitz) {
        s.LinkNamen[sitz] = f[sitz];
        s.SitzNamen[sitz] = f[sitz].substr(0, 14);
        s.Verbunden[sitz] = !f[sitz].empty();
    }
    s.EigenerSitz = eigener;
    s.RelaisRolle = eigener == 1 ? 1 : 2;
    return true;
}

int TOnlineTimerPruefung::Pruefen(bool istServer, std::uint32_t tick, bool rundeDa, bool warteAufKarten) {
    if (istServer) return 0;
    // The tick count may have wrapped: a smaller value also lets the check run.
    if (FGeprueft && tick >= FLetzte && tick - FLetzte < 5000) return 0;
    // The time is noted even when there is nothing to ask: a round that goes missing right
    // afterwards is asked for once the 5 s are over.
    FGeprueft = true;
    FLetzte = tick;
    if (!rundeDa) return 1;
    return warteAufKarten ? 2 : 0;
}

std::string TProtokoll::Zeile(byte status, const std::string& text) {
    if (!An) return {};
    std::string zeile = "D&";
    // FLetzterStatus starts at −1, which no byte equals, so the first line traced names its state.
    // While the trace is off the status is not followed.
    if (status != FLetzterStatus) zeile += std::string(StatusName(status)) + " ";
    FLetzterStatus = status;
    return zeile + text;
}

}  // namespace duzo::table
