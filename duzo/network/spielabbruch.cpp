#include "duzo/network/spielabbruch.h"

#include <filesystem>
#include <vector>

#include "common/inidatei.h"
#include "common/md5.h"
#include "common/onlinerahmen.h"

namespace duzo::network {

namespace {

// A game code that may stand in a file name and a section name: year and month first.
bool CodeFuerDatei(const std::string& code) {
    if (code.size() < 6) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (code[i] < '0' || code[i] > '9') return false;
    for (char c : code)
        if (c == '[' || c == ']' || c == '\r' || c == '\n' || c == '=') return false;
    return true;
}

}  // namespace

void TSpielAbbruch::NeuesSpiel() {
    AbbruchDurch.clear();
    AbbruchGrund.clear();
    AbbruchMeldung.clear();
    Erlaubt = false;
    AbbruchGemeldet = false;
    for (int p = 0; p <= 4; ++p) {
        NochDa[p] = p == 1;
        Wartet[p] = false;
    }
}

bool TSpielAbbruch::AbbruchSpeichern(const std::string& spielCode, const std::string& durch, bool erlaubt,
                                     const std::string namen[4]) {
    if (!CodeFuerDatei(spielCode)) {
        U.FehlerLoggen("abbruchspeichern s=" + spielCode + " a=" + durch + " e=" + (erlaubt ? "1" : "0") +
                       " I/O=code");
        return false;
    }
    try {
        const std::string ordner = U.DatenVerzeichnis() + "kvOnline/tempFiles/";
        std::filesystem::create_directories(ordner);
        common::TIniDatei ini(ordner + "abbruch" + spielCode.substr(0, 6) + ".txt");
        ini.WriteString(spielCode, "A", durch);
        ini.WriteBool(spielCode, "E", erlaubt);
        ini.WriteString(spielCode, "S", namen[0] + "&" + namen[1] + "&" + namen[2] + "&" + namen[3]);
        ini.UpdateFile();
        return true;
    } catch (const std::exception& e) {
        U.FehlerLoggen("abbruchspeichern s=" + spielCode + " a=" + durch + " e=" + (erlaubt ? "1" : "0") +
                       " I/O=" + e.what());
        return false;
    }
}

bool TSpielAbbruch::AbbruchSpeichernText(const std::string& text) {
    const std::vector<std::string> f = common::RahmenFelder(text);
    if (f.size() < 7) return false;
    const std::string namen[4] = {f[3], f[4], f[5], f[6]};
    return AbbruchSpeichern(f[0], f[1], f[2] == "1", namen);
}

std::string TSpielAbbruch::AbbruchBerichten() {
    const std::string code = U.SpielCode();
    std::string namen[4];
    for (int p = 1; p <= 4; ++p) namen[p - 1] = U.PositionName(p);
    AbbruchSpeichern(code, AbbruchDurch, Erlaubt, namen);
    std::string body;
    try {
        const std::string eigen = U.PositionName(1);
        body = "task=abbruch&tc=" + U.Kodieren(code) + "&stamp=" + U.Kodieren(AbbruchStempel) +
               "&abbruch=" + U.Kodieren(AbbruchDurch) + "&erlaubt=" + (Erlaubt ? "1" : "0") + "&";
        int n = 0;
        for (int p = 1; p <= 4; ++p)
            if (U.OnlineBeimStart(p))
                body += "nam" + std::to_string(++n) + "=" + U.Kodieren(namen[p - 1]) + "&";
        n = 0;
        for (int p = 1; p <= 4; ++p)
            if (U.OnlineBeimStart(p) && NochDa[p])
                body += "da" + std::to_string(++n) + "=" + U.Kodieren(namen[p - 1]) + "&";
        body +=
            "meldung=" + U.Kodieren(AbbruchMeldung) + "&co=" +
            U.Kodieren(common::MD5VonText(code + eigen + AbbruchStempel + AbbruchDurch + AbbruchMeldung)) +
            "&";
        U.Nachposten(1, kAbbruchPfad, body);
        U.Nachposten(2, kAbbruchPfad, body);
        U.InfoKanalSenden("Abbruch des Spiels " + code, 0);
        U.InfoKanalSenden("Werte = " + body, 0);
    } catch (...) {
        U.FehlerLoggen("AbbruchCGI s=" + body);
    }
    return body;
}

bool TSpielAbbruch::UserMeinungMelden(int wahl) {
    if (wahl < 1 || wahl > kNiemandZuEnde) return false;
    int online = 0;
    for (int p = 1; p <= 4; ++p) online += U.OnlineBeimStart(p) ? 1 : 0;
    U.InfoKanalSenden("Wer hat abgebrochen Usermeinung wird vorbereitet.", 0);
    U.InfoKanalSenden("Beim Start waren " + std::to_string(online) + " SpielerInnen online.", 0);
    const bool niemand = wahl > 4;
    const std::string name = niemand ? std::string() : U.PositionName(wahl);
    const std::string code = U.SpielCode();
    std::string body = "tc=" + U.Kodieren(code);
    for (int p = 1; p <= 4; ++p) body += "&nam" + std::to_string(p) + "=" + U.PositionName(p);
    body += "&task=UserMeinung&abbname=" + U.Kodieren(name) + "&niemand=" + (niemand ? "1" : "0") +
            "&co=" + U.Kodieren(common::MD5VonText(code + U.PositionName(1) + name + (niemand ? "1" : "0")));
    U.Nachposten(1, kAbbruchPfad, body);
    U.Nachposten(2, kAbbruchPfad, body);
    U.NachpostenEintragLoeschen(code);
    return true;
}

void TSpielAbbruch::AbbruchMeldenText(const std::string& text) {
    U.InfoKanalSenden("Zavudorude meldet Abbruch " + text, 17);
    const std::size_t amp = text.find('&');
    const std::string code = text.substr(0, amp);
    if (amp == std::string::npos || code.empty()) return;
    U.Nachposten(1, kAbbruchPfad, text.substr(amp + 1));
    U.Nachposten(2, kAbbruchPfad, text.substr(amp + 1));
    U.NachpostenEintragLoeschen(code);
}

void TSpielAbbruch::SpielerWartet(const std::string& name) {
    bool erstes = true;
    for (int p = 1; p <= 4; ++p) erstes = erstes && !Wartet[p];
    bool gefunden = false;
    for (int p = 2; p <= 4; ++p) {
        if (name.empty() || U.PositionName(p) != name) continue;
        Wartet[p] = true;
        gefunden = true;
        U.InfoKanalSenden(
            "Wir erhalten die Meldung, dass " + name + " neu wartet und nicht mehr im Spiel ist.", 0);
    }
    if (gefunden && erstes) {
        Erlaubt = true;
        AbbruchDurch = name;
        AbbruchGrund = name +
                       " hat das Spiel verlassen und befindet sich neu wieder im Warteraum.\r\n"
                       "Das Spiel ist somit zu Ende.";
    }
}

}  // namespace duzo::network
