/*
 * Judges whether the user may leave a networked game, and stores and posts the outcome.
 * AbbruchPruefen clears the verdict, then takes a quick exit, the outage branch or the line check;
 * these fill Erlaubt, AbbruchDurch and AbbruchGrund, and SpielerWartet can set the same fields.
 * AbbruchBerichten later turns those fields into the monthly record and one form body queued for
 * both servers. NeuesSpiel has to run between games, because AbbruchGemeldet otherwise stays set
 * and each further check ends in false.
 */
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
    // The length test comes first because the loop below reads six characters without looking at
    // the size.
    if (code.size() < 6) return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (code[i] < '0' || code[i] > '9') return false;
    // These characters would break the section header or the key lines of the ini file. The rest
    // of the code may be anything, since only the first six characters reach the file name.
    for (char c : code)
        if (c == '[' || c == ']' || c == '\r' || c == '\n' || c == '=') return false;
    return true;
}

}  // namespace

// The trouble clock and the check count are not reset here. They carry the game code they belong
// to and lapse when another code is compared with them.
void TSpielAbbruch::NeuesSpiel() {
    AbbruchDurch.clear();
    AbbruchGrund.clear();
    AbbruchMeldung.clear();
    Erlaubt = false;
    AbbruchGemeldet = false;
    for (int p = 0; p <= 4; ++p) {
        // Only this PC counts as present at the start; the other positions begin as not yet heard
        // from.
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
        // Code "202405xyz" goes to abbruch202405.txt, so the games of one month share a file and
        // each has its own section. Saving the same code again replaces its three values.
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
    // Field order is code, who, flag, then four names. A shorter text is refused before any index
    // is used, further fields are ignored, and only the exact flag "1" means allowed.
    if (f.size() < 7) return false;
    const std::string namen[4] = {f[3], f[4], f[5], f[6]};
    return AbbruchSpeichern(f[0], f[1], f[2] == "1", namen);
}

// AbbruchStempel and AbbruchMeldung are used as they stand, so they must be set before this call.
// A failed record does not hold back the report, because the result of AbbruchSpeichern is not
// looked at.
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
        // The numbers run without gaps and are not table positions: with 1, 3 and 4 online at the
        // start, position 3 is sent as nam2. The second loop counts afresh, so da2 may be a
        // different player from nam2.
        int n = 0;
        for (int p = 1; p <= 4; ++p)
            if (U.OnlineBeimStart(p))
                body += "nam" + std::to_string(++n) + "=" + U.Kodieren(namen[p - 1]) + "&";
        n = 0;
        for (int p = 1; p <= 4; ++p)
            if (U.OnlineBeimStart(p) && NochDa[p])
                body += "da" + std::to_string(++n) + "=" + U.Kodieren(namen[p - 1]) + "&";
        // The checksum is taken over the raw values, not the encoded ones, in the order code, own
        // name, stamp, who, message. Changing the order or encoding first gives another digest.
        body +=
            "meldung=" + U.Kodieren(AbbruchMeldung) + "&co=" +
            U.Kodieren(common::MD5VonText(code + eigen + AbbruchStempel + AbbruchDurch + AbbruchMeldung)) +
            "&";
        U.Nachposten(1, kAbbruchPfad, body);
        U.Nachposten(2, kAbbruchPfad, body);
        U.InfoKanalSenden("Abbruch des Spiels " + code, 0);
        U.InfoKanalSenden("Werte = " + body, 0);
    } catch (...) {
        // On an exception body holds only what was built so far; that part is logged and still
        // returned.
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
    // Both "nobody" choices, 5 and 6, give an empty name and niemand=1, so the report does not
    // tell them apart.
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
    // The text is split at its first "&": "202405xyz&task=abbruch&" gives the code "202405xyz" and
    // the body "task=abbruch&". Without a separator or with an empty code nothing is queued.
    const std::string code = text.substr(0, amp);
    if (amp == std::string::npos || code.empty()) return;
    U.Nachposten(1, kAbbruchPfad, text.substr(amp + 1));
    U.Nachposten(2, kAbbruchPfad, text.substr(amp + 1));
    U.NachpostenEintragLoeschen(code);
}

void TSpielAbbruch::SpielerWartet(const std::string& name) {
    // Taken before any mark is set, so only the first player found waiting is named as the cause.
    // Later ones, or the same name again, leave the verdict untouched.
    bool erstes = true;
    for (int p = 1; p <= 4; ++p) erstes = erstes && !Wartet[p];
    bool gefunden = false;
    for (int p = 2; p <= 4; ++p) {
        // An empty name is skipped, as it would otherwise match a position without a name.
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

namespace {

// Cuts off the fraction, so 89.9 becomes "89"; a caller who wants rounding adds 0.5 first.
std::string Ganz(double sekunden) {
    return std::to_string(static_cast<long long>(sekunden));
}

}  // namespace

// The situation comes by value because PruefRundeStarten may refresh it, and the caller's copy
// stays as it was. "still" means the game ends without a dialog.
bool TSpielAbbruch::AbbruchPruefen(TAbbruchLage l, bool dialogZeigen) {
    U.InfoKanalSenden("Proc AbbruchPruefen", 22);
    AbbruchDurch.clear();
    AbbruchGrund.clear();
    Erlaubt = false;
    Rang4AufhebenErlaubt = true;
    bool still = false, dialog = false;
    const std::string code = U.SpielCode();
    if (!l.TurnierSpiel) {
        Erlaubt = true;
        U.InfoKanalSenden("Plauschspiel => Abbruch erlaubt", 23);
        still = true;
    } else if (!l.StartBeideGemeldet) {
        Erlaubt = true;
        AbbruchGrund = "Das Turnierspiel wurde noch nicht gestartet.";
        U.InfoKanalSenden("Kein Turnierspielstart gemeldet => Abbruch", 24);
        still = true;
    } else {
        U.InfoKanalSenden("Wurde das Turnierresultat übermittelt?", 25);
        for (int s = 1; s <= 2; ++s)
            U.InfoKanalSenden(
                "Server" + std::to_string(s) + " : " + l.StartCode[s] + " => " + l.ResultatCode[s], 25);
        // Equal codes on both servers mean either that the result of this start is confirmed, or
        // that all are empty and nothing was started; the inner test separates the two. If one
        // server still lacks the result, the lines decide.
        if (l.ResultatCode[1] == l.StartCode[1] && l.ResultatCode[2] == l.StartCode[2]) {
            Melden();
            Erlaubt = true;
            still = true;
            if (!l.ResultatCode[1].empty() || !l.ResultatCode[2].empty()) {
                AbbruchGrund = "Das Turnierresultat wurde gemeldet.";
                U.InfoKanalSenden("Resultat geschrieben => Abbruch erlaubt", 26);
                for (int s = 1; s <= 2; ++s) U.InfoKanalSenden("Zuletzt gemeldet " + l.ResultatCode[s], 26);
            } else {
                AbbruchGrund = "Das Turnierspiel wurde noch nicht gestartet.";
                U.InfoKanalSenden("Spiel noch nicht gestartet => Abbruch erlaubt", 26);
            }
        } else {
            // The round runs before the lines are judged so that the pings are fresh. The outage
            // flag is read again below, since the round can change it.
            if (!l.InternetAusgefallen) U.PruefRundeStarten(l);
            // An outage of a day or longer is not put to the user but judged by the lines.
            if (l.InternetAusgefallen && l.SekundenSeitAusfall < 86400)
                still = NetzstoerungPruefen(l);
            else
                LeitungenPruefen(l, code);
            dialog = dialogZeigen && !l.InternetAusgefallen;
        }
    }
    if (still) {
        dialog = false;
        if (!AbbruchGemeldet) {
            U.InfoKanalSenden("Duzo soll die Verbindung \"still\" abbrechen.", 31);
            Melden();
        }
    }
    if (AbbruchGemeldet) return false;
    if (PruefSpielCode != code) {
        PruefSpielCode = code;
        PruefZaehler = 0;
    }
    // The first two tries in a game only count, and the question is not shown because the left
    // side is false. From the third on it is asked each time; after a No the normal result is
    // returned.
    if (++PruefZaehler >= 3 && U.Frage("Willst du das Turnierspiel trotzdem abbrechen?")) {
        Melden();
        U.Hinweis("Das Turnierspiel wurde soeben abgebrochen.");
        return false;
    }
    return dialog;
}

void TSpielAbbruch::Melden() {
    U.SpielabbruchMelden();
    AbbruchGemeldet = true;
}

bool TSpielAbbruch::NetzstoerungPruefen(const TAbbruchLage& l) {
    const std::string eigen = U.PositionName(1);
    const std::string s = Ganz(l.SekundenSeitAusfall);
    U.InfoKanalSenden("Netzstörung auf diesem PC seit " + s + " Sekunden.", 27);
    if (l.SekundenSeitAusfall < 90) {
        AbbruchGrund =
            "Deine Internetleitung ist gestört.\r\nVerbinde wieder mit dem Internet.\r\nSobald dein PC "
            "wieder "
            "mit dem Internet verbunden ist, kann das Spiel fortgesetzt werden.";
        return false;
    }
    if (!U.Frage("Deine Internetleitung ist seit " + s +
                 " Sekunden gestört.\r\nWillst du das Spiel abbrechen?")) {
        AbbruchGrund = "Netzstörung bei " + eigen + " seit " + s + "s.\r\n" + eigen +
                       " will das Spiel nocht nicht abbrechen.";
        return false;
    }
    // Only a leave during the own outage clears this mark; each new check sets it to true again.
    Rang4AufhebenErlaubt = false;
    U.InfoKanalSenden("Wir haben Netzstörung => Rang 4 wird nicht aufgehoben.", 28);
    Erlaubt = true;
    AbbruchGrund =
        "Netzstörung bei " + eigen + " seit " + s + "s.\r\n" + eigen + " will das Spiel abbrechen.";
    return true;
}

void TSpielAbbruch::LeitungenPruefen(const TAbbruchLage& l, const std::string& code) {
    // The worst line between the organiser and another connected position, once the own
    // internet has been back long enough for the pings to mean something.
    const bool zurueck = l.SekundenSeitRueckkehr > 30;
    // a and b stay 0 while no line has been rated. Starting at -1 lets a line with both pings
    // unknown (time 0) be chosen too, and it then counts as good.
    int a = 0, b = 0;
    double schlechteste = -1;
    for (int p = 1; zurueck && p <= 4; ++p)
        for (int q = p + 1; q <= 4; ++q) {
            if (!l.Verbunden[p] || !l.Verbunden[q]) continue;
            if (p != l.OrganisatorPosition && q != l.OrganisatorPosition) continue;
            const double hin = l.Ping[p][q], her = l.Ping[q][p];
            // A ping of 0 is unknown and must not pull down the mean: 0 and 400 give 400, while
            // 300 and 500 also give 400.
            const double zeit = hin == 0 ? her : her == 0 ? hin : (hin + her) / 2;
            if (zeit > schlechteste) {
                schlechteste = zeit;
                a = p;
                b = q;
            }
        }
    // The player of the start who left first.
    int raus = 0;
    for (int p = 2; p <= 4; ++p)
        if (!l.Verbunden[p] && U.OnlineBeimStart(p) && l.GeschlossenUm[p] > 0 &&
            (raus == 0 || l.GeschlossenUm[p] < l.GeschlossenUm[raus]))
            raus = p;
    const bool stoerungLaeuft = StoerungLaeuft(code);
    if (a != 0 && schlechteste > 89999) {
        Erlaubt = true;
        const int andere = a == 1 ? b : b == 1 ? a : (a == l.OrganisatorPosition ? b : a);
        AbbruchDurch = U.PositionName(andere);
        // Whoever left before the trouble clock started is blamed instead of the line's far end.
        if (raus != 0 && stoerungLaeuft && StoerungSeit > l.GeschlossenUm[raus])
            AbbruchDurch = U.PositionName(raus);
        return;
    }
    if (raus != 0) {
        AbbruchDurch = U.PositionName(raus);
        U.InfoKanalSenden(AbbruchDurch + " ging raus => Wir dürfen auch raus..", 29);
        Erlaubt = true;
        return;
    }
    std::string grund =
        U.PositionName(1) + " wollte soeben das Spiel verlassen.\r\nDies wurde nicht erlaubt.\r\n";
    // A worst line under 5000 ms, or no rated line, stops the trouble clock, so the next
    // disturbance counts from zero.
    if (a == 0 || schlechteste < 5000) {
        grund += "Grund: Alle am Tisch sind noch online.";
        StoerungSeit = 0;
        StoerungSpielCode.clear();
    } else {
        if (zurueck && !stoerungLaeuft) {
            StoerungSeit = l.Jetzt;
            StoerungSpielCode = code;
        }
        // Times are in days, hence the factor: a difference of 0.001 is 86.4 seconds and is shown
        // as 86.
        const double seit = StoerungSeit > 0 ? (l.Jetzt - StoerungSeit) * 86400.0 : 0;
        grund += "Störung auf der Leitung " + U.PositionName(a) + "-" + U.PositionName(b) + " seit " +
                 Ganz(seit + 0.5) + " Sekunden\r\nBitte mindestens 90 Sekunden warten.";
    }
    if (!zurueck)
        grund += "\r\nDein PC war aus dem Internet gefallen. Das Netz wird wieder aufgebaut. Bitte warten.";
    U.GrundVerbreiten(grund);
    U.InfoKanalSenden(grund, 30);
    AbbruchGrund = grund;
}

}  // namespace duzo::network
