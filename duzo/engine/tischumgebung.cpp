/*
 * Answers the table's questions without opening a window. The dialog methods hand a choice
 * straight back to TTisch, and where seat 1 has to choose a trump they ask the computer player for
 * it. The computer player judges a hand by simple counts of its unplayed cards, either the longest
 * suit or the number of high cards. StandardTischUmgebung supplies a shared environment for a
 * table that runs without a program.
 */
#include "duzo/engine/tischumgebung.h"

#include <chrono>
#include <cstdio>

#include "duzo/engine/geberumgebung.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {
// Declared without the default for anzahlAus, which only the definition further down adds, so
// calls before that point must pass all three arguments.
int LaengsteFarbe(const TSpielSituation& situation, int sitz, int* anzahlAus);
}  // namespace

std::string TProgrammDienste::EditionsText(int art) {
    return art == 1 ? "Duzo" : "";
}

void TEntscheidungsFenster::WillEinsWeisenFragen(TTisch& tisch) {
    // Asks nothing and lets play go on at once; 211 is the caller number that the state history
    // will show.
    tisch.set_state(211, Im_Spiel);
}

void TTischDialoge::SpielartMenuWaehlen(TTisch& tisch, spielart art) {
    tisch.SpielWaehlen(art);
}

void TTischDialoge::TurnierStartDruecken(TTisch& tisch) {
    tisch.HButton1Click();
}

void TTischDialoge::TurnierRundeAuswerten(TTisch& tisch, const ProSitz<std::int32_t>&) {
    tisch.TurnierSpielAbgeschlossen();
}

std::string TTischAnzeige::SitzName(int sitz) {
    // The empty entry at 0 lets seats 1 to 4 index the array directly.
    static const char* const namen[5] = {"", "Sie", "Paula", "Hans", "Vreni"};
    return sitz >= 1 && sitz <= 4 ? namen[sitz] : "";
}

// The computer player decides for seat 1, and a refusal is passed on as geschoben. The current
// state tells whether the trump was already pushed, so it must still be TSchieber_1MachtGeschoben
// when this is called in that case.
int TEntscheidungsFenster::SchieberTrumpfMachenZeigen(TTisch& tisch) {
    byte trumpf = leer;
    const bool nachSchieben = tisch.TischStatus == TSchieber_1MachtGeschoben;
    if (!tisch.Spieler().SchieberTrumpfWaehlen(tisch.Spiel, 1, nachSchieben, tisch.MatchStand, trumpf))
        trumpf = geschoben;
    tisch.SchieberTrumpfDialogWahl(trumpf);
    return 1;
}

void TEntscheidungsFenster::SlalomObeOderUndeZeigen(TTisch& tisch) {
    tisch.Schieber().SlalomRichtung = obeslalom;
}

int TComputerSpieler::ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) {
    const TKartenListe liste = ErlaubteKarten(situation, regeln);
    // The empty list has to be caught here, because GueltigeKarteWaehlen draws from at least one
    // card.
    if (liste.Anzahl <= 0) return 0;
    return GueltigeKarteWaehlen(liste, 0);
}

bool TComputerSpieler::SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                             const ProSitz<std::int32_t>&, byte& trumpf) {
    int besteAnzahl = 0;
    const int beste = LaengsteFarbe(situation, IstSitz(sitz) ? sitz : 1, &besteAnzahl);
    // Pushes only while that is still possible and no suit has four cards. A hand split 3, 3, 2, 1
    // is pushed at first, but after a push its best suit of three becomes trump.
    if (!nachSchieben && besteAnzahl < 4) {
        trumpf = geschoben;
        return false;
    }
    trumpf = static_cast<byte>(beste);
    return true;
}

bool TComputerSpieler::CoiffeurTrumpfWaehlen(const TSpielSituation&, const TRegeln& regeln, int sitz, bool,
                                             int, const TCoiffeurPunkte& zeilen, const ProSitz<std::int32_t>&,
                                             byte& trumpf, int& zeile) {
    // The choice depends on the rules and the rows of the seat's team; the hand plays no part in
    // it.
    return CoiffeurErsteOffeneZeile(regeln, zeilen, TeamVonSpieler(IstSitz(sitz) ? sitz : 1), trumpf, zeile);
}

namespace {
// The suit with the most cards of the seat (the most trump points on a tie).
int LaengsteFarbe(const TSpielSituation& situation, int sitz, int* anzahlAus = nullptr) {
    // Starting at -1 lets suit 0 win the first comparison even with no cards, so the result is a
    // suit from 0 to 3 for an empty hand too. If suits 1 and 2 both hold three cards worth 20 and
    // 25 trump points, suit 2 wins; with equal points the lower number stays.
    int beste = 0, besteAnzahl = -1, bestePunkte = -1;
    for (int f = 0; f <= 3; ++f) {
        int anzahl = 0, punkte = 0;
        for (const TKarte& k : situation.Hand[sitz])
            if (!k.Gespielt && k.Farbe == f) {
                ++anzahl;
                punkte += PunkteTrumpf[k.Wert];
            }
        if (anzahl > besteAnzahl || (anzahl == besteAnzahl && punkte > bestePunkte)) {
            beste = f;
            besteAnzahl = anzahl;
            bestePunkte = punkte;
        }
    }
    if (anzahlAus) *anzahlAus = besteAnzahl;
    return beste;
}

// Counts the seat's unplayed cards with a Wert of rang or higher, in all suits together.
int KartenAbRang(const TSpielSituation& situation, int sitz, int rang) {
    int n = 0;
    for (const TKarte& k : situation.Hand[sitz])
        if (!k.Gespielt && k.Wert >= rang) ++n;
    return n;
}
}  // namespace

byte TComputerSpieler::DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) {
    return static_cast<byte>(LaengsteFarbe(situation, IstSitz(sitz) ? sitz : 1));
}

void TEntscheidungsFenster::DiffTrumpfenZeigen(TTisch& tisch) {
    tisch.DiffTrumpfGewaehlt(tisch.Spieler().DifferenzlerTrumpfWaehlen(tisch.Spiel, 1));
}

void TComputerSpieler::GeboteSchaetzen(TTisch& tisch) {
    TSticheln& sticheln = tisch.Sticheln();
    // Seat 1 is left out. The call fills two fields per seat, the bid through its result and
    // BevorzugterTrumpf through the reference.
    for (int s = 2; s <= 4; ++s)
        sticheln.Gebote[s] = SticheGebotBerechnen(tisch.Spiel, s, sticheln.BevorzugterTrumpf[s]);
}

int TComputerSpieler::SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) {
    if (!IstSitz(sitz)) sitz = 1;
    trumpf = static_cast<byte>(LaengsteFarbe(situation, sitz));
    // The bid is one trick for each card from Koenig upwards, whatever trump was chosen above.
    return KartenAbRang(situation, sitz, Koenig);
}

std::string EinzigeKarteTipp(const TKarte& karte) {
    return "Tipp : Spielen Sie die einzige Karte, die Sie dürfen :\n" + KartenName(karte);
}

// The result never equals restAnsage: with two aces and a rest of 2 it becomes 1, and with none
// and a rest of 0 it becomes 1. Unlike the bid, sitz is used as it comes and must be a valid seat.
int TComputerSpieler::SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) {
    int n = KartenAbRang(situation, sitz, As);
    if (n == restAnsage) n = n > 0 ? n - 1 : 1;
    return n;
}

namespace {

// A table with no program around it has no thinking stopwatch to drive.
class TTischOhneProgramm : public TTischUmgebung {
  public:
    void Stoppuhr(const std::string&) override {}
    std::string StoppuhrText() override { return ""; }
    // A table without a program keeps no files.
    void SchieberErgebnisEintragen(bool, const ProSitz<std::int32_t>&) override {}
    void SchieberRundeGespeichert(const TSpielSituation&) override {}
};

}  // namespace

TTischUmgebung& StandardTischUmgebung() {
    // Built on the first call and kept until the program ends, so all callers share one object and
    // must not delete it.
    static TTischOhneProgramm umgebung;
    return umgebung;
}

// Keeps the proposal if it is in the list and otherwise draws a random card from it. The list must
// not be empty.
int GueltigeKarteWaehlen(const TKartenListe& liste, int vorschlag) {
    for (int i = 0; i < liste.Anzahl; ++i)
        if (liste.Karten[i] == vorschlag) return vorschlag;
    return liste.Karten[Random(liste.Anzahl)];
}

}  // namespace duzo
