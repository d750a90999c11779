/*
 * Names the file for a finished round and writes the round into an ini file handed in by the
 * caller, as one numbered section. An entry goes counter first, then valuation and target, points,
 * hands and tricks. `schritte` gains one digit as each stage begins, so "1234" after an exception
 * means that the hands were being written.
 */
#include "duzo/shell/ablaufdatei.h"

#include "duzo/engine/schieberhaende.h"

namespace duzo::shell {

namespace {

// The two numbers run together with no separator: Farbe 2 and Wert 7 give "27".
std::string KartenZiffern(const TKarte& k) {
    return std::to_string(k.Farbe) + std::to_string(k.Wert);
}

}  // namespace

std::string AblaufDateiName(const TSpielSituation& s, const TRegeln& regeln, bool netz) {
    return std::string("abl") + (netz ? "Onl" : "Offl") + std::to_string(s.Trumpf) +
           TrumpfVielfachKlasse(regeln.SchieberBewertung, s.Trumpf) + ".dat";
}

void AblaufEintragen(common::TIniDatei& datei, const TSpielSituation& s, const TRegeln& regeln,
                     const std::string& ziel, std::string& schritte) {
    schritte += "1";
    // A file without a counter reads as 0, so its first round becomes section S1.
    const int n = datei.ReadInteger("Spiel", "Nr", 0) + 1;
    datei.WriteInteger("Spiel", "Nr", n);
    const std::string abschnitt = "S" + std::to_string(n);
    schritte += "2";
    datei.WriteInteger(abschnitt, "VF", regeln.Bewertung(s.Trumpf));
    datei.WriteString(abschnitt, "VFS", regeln.SchieberBewertungsText());
    datei.WriteString(abschnitt, "Z", ziel);
    schritte += "3";
    datei.WriteInteger(abschnitt, "Pu1", s.Punkte[1]);
    datei.WriteInteger(abschnitt, "Pu2", s.Punkte[2]);
    datei.WriteString(abschnitt, "Tr", std::to_string(s.TrumpfMacher) + std::to_string(s.Vorhand));
    schritte += "4";
    for (int sitz = 1; sitz <= 4; ++sitz) {
        std::string karten;
        for (int i = 1; i <= 9; ++i) karten += KartenZiffern(s.Hand[sitz][i]);
        datei.WriteString(abschnitt, "P" + std::to_string(sitz), karten);
    }
    schritte += "5";
    for (int i = 1; i <= 9; ++i) {
        const TStich& stich = s.Stiche[i];
        // Ausspieler and Gewinner come first, then the cards by seat 1 to 4, not in the order
        // played.
        std::string zeile = std::to_string(stich.Ausspieler) + std::to_string(stich.Gewinner);
        for (int sitz = 1; sitz <= 4; ++sitz) zeile += KartenZiffern(stich.Karten[sitz]);
        datei.WriteString(abschnitt, "V" + std::to_string(i), zeile);
    }
    schritte += "6";
}

}  // namespace duzo::shell
