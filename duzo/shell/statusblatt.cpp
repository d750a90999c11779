#include "duzo/shell/statusblatt.h"

#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

namespace {

const char* const kNL = "\r\n";

// The Coiffeurjass table of both teams, then the totals: the Coiffeurjass teams' (S1, S2) and the
// Coiffeur-Schieber teams' (S3, S4).
void CoiffeurTeile(std::string& s, const TTisch& t) {
    const TSchieber& sch = t.Schieber();
    for (int team = 1; team <= 2; ++team) {
        s += "Coiff Team " + std::to_string(team) + kNL;
        for (int zeile = 1; zeile <= kCoiffeurjassZeilen; ++zeile)
            s +=
                "R" + std::to_string(zeile) + "=" + std::to_string(sch.CoiffeurjassPunkte[team][zeile]) + " ";
        s += kNL;
    }
    const std::int32_t total[5] = {
        0,
        CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte, sch.CoiffeurjassWertung, 1),
        CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte, sch.CoiffeurjassWertung, 2),
        CoiffeurTeamTotal(sch.CoiffeurTabelle, 1), CoiffeurTeamTotal(sch.CoiffeurTabelle, 2)};
    s += std::string("Coiff ZwiRes") + kNL;
    for (int i = 1; i <= 4; ++i) s += "S" + std::to_string(i) + "=" + std::to_string(total[i]) + " ";
    s += kNL;
}

std::string SidiBlattGebot(const TSidiGebot& g) {
    return std::string(TrumpfName(g.Trumpf)) + " G=" + std::to_string(g.Punkte) +
           " D=" + std::to_string(static_cast<int>(g.Gedoppelt)) +
           " M=" + std::to_string(static_cast<int>(g.Misere));
}

// The contract and the four seats' latest bids of both round parities.
void SidiBarraniTeil(std::string& s, const TSidiAuktion& auktion) {
    s += std::string("SIDI BARRANI") + kNL;
    for (int p = 0; p <= 1; ++p) {
        const TSidiBietRunde& r = auktion.Der(p);
        s += "DefinitiverSidiTrumpf[" + std::to_string(p) + "] = " + SidiBlattGebot(r.Kontrakt) + kNL;
        for (int sitz = 1; sitz <= 4; ++sitz)
            s += "NetzSidiBarraniTrumpf[" + std::to_string(p) + "," + std::to_string(sitz) +
                 "] = " + SidiBlattGebot(r.Gebote[sitz]) + kNL;
    }
}

}  // namespace

std::string StatusblattText(const TStatusblattKopf& k, duzo::TTisch& t) {
    std::string s;
    auto zeile = [&s](const std::string& z) { s += z + kNL; };
    zeile("Windows Version " + k.WindowsVersion);
    zeile(k.Produkt + " Version " + k.Version);
    zeile("Freier Speicher in % : " + std::to_string(k.FreierSpeicher));
    zeile("");
    zeile("Statusblatt von " + k.EigenerName);
    zeile("===============================");
    zeile("");
    zeile("Windows Shutdown : " + std::to_string(k.WindowsShutdownZaehler));
    zeile("Windows Boot     : 0 0=normal, 1=abgesichert, 2=abgesichert+Netzwerk");
    s += std::string("Infos: ") + kNL + k.InfoPuffer + kNL + kNL;
    s += std::string("Ablaufcode: ") + kNL + k.Ablaufcode + kNL + "Ablaufcode Ende" + kNL + kNL;
    zeile("Ablauf:" + t.StatusVerlaufText());
    zeile("Aktueller Status = " + std::string(StatusName(t.TischStatus)));
    zeile("");
    zeile("Trumpf:" + std::string(TrumpfName(t.Spiel.Trumpf)));
    CoiffeurTeile(s, t);
    zeile("Modus " + SpielartName(t.Modus) + ", " + std::to_string(static_cast<int>(t.Modus)));
    zeile(std::string("Timer ") + (k.Timer1An ? "ENABLED" : "DISABLED"));
    zeile("Timer Intervall    = " + std::to_string(k.Timer1Intervall));
    zeile("Runde: " + std::to_string(t.Runde));
    zeile("Stich Nummer: " + std::to_string(t.Spiel.StichNr));
    SidiBarraniTeil(s, t.Arten.Objekt<TSidiBarrani>(SidiBarrani).Bietrunde);
    zeile("Werhatgetrumpft   = " + (t.Spiel.TrumpfMacher >= 1 && t.Spiel.TrumpfMacher <= 4
                                        ? t.Name(t.Spiel.TrumpfMacher)
                                        : "unbekannt"));
    zeile("Runde " + std::to_string(t.Runde) + " :");
    zeile("stand.angeg = " + std::to_string(t.Spiel.KartenGespielt));
    for (int q = 1; q <= 9 && q < t.Spiel.StichNr; ++q) {
        const TStich& st = t.Spiel.Stiche[q];
        if (st.Ausspieler < 1 || st.Ausspieler > 4) continue;
        zeile("Stichnummer " + std::to_string(q) + ", Am Ausspiel " + t.Name(st.Ausspieler));
        for (int sitz = 1; sitz <= 4; ++sitz) zeile(t.Name(sitz) + " : " + KartenName(st.Karten[sitz]));
        if (st.Gewinner >= 1 && st.Gewinner <= 4) zeile("Stich an    " + t.Name(st.Gewinner));
    }
    if (k.NetzSpiel && !k.Verbindungen.empty()) {
        s += k.Verbindungen;
    } else {
        zeile("Es sind keine Verbindungen aufgebaut.");
        zeile("KEIN VServerModus");
    }
    zeile("kvOnlineModus " + (k.OnlineVerbunden ? "JA " + k.OnlineName : std::string("NEIN")));
    zeile("");
    for (int sitz = 1; sitz <= 4; ++sitz) {
        zeile("Karten von " + t.Name(sitz));
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& c = t.Spiel.Hand[sitz][slot];
            zeile(std::to_string(c.Farbe * 10 + c.Wert) + " INET:" + std::to_string(KartenIndex(c)) +
                  (c.Gespielt ? " geg" : "") + (c.WeisMarke ? " sW" : ""));
        }
    }
    return s;
}

}  // namespace duzo::shell
