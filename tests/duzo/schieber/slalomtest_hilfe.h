#pragma once
// Fixtures of the slalom tests: candidate lists written as text, and the rule chain run on
// hand-made statistics of a position.

#include <memory>
#include <sstream>
#include <string>

#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/slalomregeln.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"

namespace schiebertest {

using namespace duzo::schieber;

inline TKartenListe Liste(const TSpielSituation& s, const std::string& karten) {
    TKartenListe l{};
    std::istringstream in(karten);
    for (std::string k; in >> k;) l.Karten[l.Anzahl++] = ZugSlot(s, k);
    return l;
}

// The cards of a list as text, in list order.
inline std::string Namen(const TSpielSituation& s, const TKartenListe& l) {
    static const char* farben = "HEKS";
    static const char* const werte[9] = {"6", "7", "8", "9", "10", "B", "D", "K", "A"};
    std::string r;
    for (int i = 0; i < l.Anzahl; ++i) {
        const TKarte& k = ZugKarte(s, l.Karten[i]);
        r += (r.empty() ? "" : " ") + std::string(1, farben[k.Farbe]) + werte[k.Wert];
    }
    return r;
}

// --- The rule chain on hand-made statistics: each sample is the deal itself.
struct Kette {
    static constexpr int N = 4;
    TRegeln regeln = SchieberRegeln();
    TTestSpielerDienste dienste;
    TComputerWissen wissen;
    TSpielSituation s;
    Feld<TKandidatenWerte, 1, 9> werte{};
    TSlalomLaeufe laeufe;
    std::unique_ptr<TErgebnisBloecke> bloecke = std::make_unique<TErgebnisBloecke>();
    TVergleich vergleich{};
    TKartenHaeufigkeit h{};
    TTrumpfspielErgebnis e;
    TKartenListe endliste{};
    // The candidates were valued by the exact finish.
    bool exakt = false;

    explicit Kette(const TSpielSituation& situation) : s(situation) {
        laeufe.Loeschen();
        h.Loeschen();
        for (int i = 0; i < N; ++i) h.Zaehlen(s);
        bloecke->Chance.Loeschen();
        bloecke->Punkte.Loeschen();
    }
    // A candidate's averages (the chance alike in every sample); tricks as counts of N.
    void Setze(const std::string& karte, int chance, int punkte, int team, int selbst) {
        const int c = ZugSlot(s, karte);
        werte[c] = TKandidatenWerte{N, punkte, 0, chance, 0, 0, team, selbst};
        for (int i = 1; i <= N; ++i) {
            bloecke->Chance(c, i) = chance;
            bloecke->Punkte(c, i) = punkte;
        }
    }
    std::string Waehlen(bool slBock = true) {
        TKartenListe l{};
        for (int c = 1; c <= 9; ++c)
            if (werte[c].Stichproben > 0) l.Karten[l.Anzahl++] = c;
        const TSlalomWahl w{s, regeln, dienste, wissen, {},      werte,   laeufe, *bloecke, vergleich,
                            h, N,      exakt,   false,  s.AmZug, s.AmZug, 0,      slBock};
        ZufallsStartwertSetzen(0);
        const int v = SlalomKarteWaehlen(w, l, endliste, e);
        TKartenListe eins{};
        eins.Karten[eins.Anzahl++] = v;
        return IstSlot(v) ? Namen(s, eins) : "-";
    }
};

}  // namespace schiebertest
