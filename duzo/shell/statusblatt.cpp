#include "duzo/shell/statusblatt.h"

#include "duzo/engine/tisch.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

namespace {

const char* const kNL = "\r\n";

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
    zeile("Modus " + SpielartName(t.Modus) + ", " + std::to_string(static_cast<int>(t.Modus)));
    zeile(std::string("Timer ") + (k.Timer1An ? "ENABLED" : "DISABLED"));
    zeile("Timer Intervall    = " + std::to_string(k.Timer1Intervall));
    zeile("Runde: " + std::to_string(t.Runde));
    zeile("Stich Nummer: " + std::to_string(t.Spiel.StichNr));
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
    zeile(k.NetzSpiel ? "Verbindungen siehe Netzprotokoll" : "Es sind keine Verbindungen aufgebaut.");
    zeile("KEIN VServerModus");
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
