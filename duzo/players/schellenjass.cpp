#include "duzo/players/schellenjass.h"

#include <tuple>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/ausspiel.h"

namespace duzo::players {

namespace {

TKartenListe Filter(const TSpielSituation& w, const TKartenListe& l,
                    bool (*passt)(const TSpielSituation&, const TKarte&)) {
    TKartenListe f{};
    f.Anzahl = 0;
    for (int i = 0; i < l.Anzahl; ++i)
        if (passt(w, w.Hand[w.AmZug][l.Karten[i]])) f.Karten[f.Anzahl++] = l.Karten[i];
    return f.Anzahl > 0 ? f : l;
}

bool IstSchelle(const TSpielSituation&, const TKarte& k) {
    return k.Farbe == Herz;
}

// The lowest unplayed card of each suit when the seat holds it: safe leads.
TKartenListe UntersteKarten(const TSpielSituation& w, const TKartenListe& legal) {
    TKartenListe f{};
    f.Anzahl = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const TKarte& k = w.Hand[w.AmZug][legal.Karten[i]];
        bool unterste = true;
        for (int r = 0; r < k.Wert && unterste; ++r) unterste = w.Besitzer[KartenIndex(k.Farbe, r)] == 0;
        if (unterste) f.Karten[f.Anzahl++] = legal.Karten[i];
    }
    return f.Anzahl > 0 ? f : legal;
}

bool StichHatSchellen(const TSpielSituation& w) {
    for (const TKarte& k : w.AktStich.Karten)
        if (k.Gespielt && k.Farbe == Herz) return true;
    return false;
}

// The play-out policy of every seat: lead low, stay under a trick that holds or draws Schellen,
// throw Schellen when void, else play freely.
int PolitikKarte(const TSpielSituation& w, const TRegeln& r) {
    const TKartenListe legal = ErlaubteKartenStandard(w, r);
    if (legal.Anzahl <= 1) return legal.Anzahl ? legal.Karten[0] : 0;
    if (w.KartenGespielt % 4 == 0) return ZufallsKarte(UntersteKarten(w, legal));
    const bool bedient = w.Hand[w.AmZug][legal.Karten[0]].Farbe == w.AusFarbe;
    if (!bedient) return ZufallsKarte(Filter(w, legal, IstSchelle));
    if (StichHatSchellen(w) || w.AusFarbe == Herz) return ZufallsKarte(KartenOhneStich(w, r));
    return ZufallsKarte(legal);
}

bool AlleSchellenVergeben(const TSpielSituation& w) {
    int n = 0;
    for (int p = 1; p <= 4; ++p) n += w.Punkte[p];
    return n >= 9;
}

}  // namespace

int SchellenjassKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TSchellenLage& lage) {
    TRegeln r = regeln.ArbeiterKopie();
    r.Modus = Schellenjass;
    const int s = S.AmZug;
    const TKartenListe legal = ErlaubteKartenStandard(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;

    // Leading while nobody else has Schellen: a sure sweep of the rest is played at once.
    bool andereHabenSchellen = false;
    for (int p = 1; p <= 4; ++p) andereHabenSchellen |= p != s && S.Punkte[p] > 0;
    if (S.KartenGespielt % 4 == 0 && !andereHabenSchellen) {
        const int karte = ObeRestSchellenjass(S, lage.Melder);
        if (karte > 0) return karte;
    }

    struct TWertung {
        long long Raenge = 0, Eigene = 0;
        int FremdMatsch = 0;
    };
    TWertung wertung[9] = {};
    TComputerWissen wissen;
    wissen.WissenErstellen(S, s, 1, r, TWissenKontext{});
    const int N = std::max(1, lage.Stichproben);
    for (int j = 0; j < N; ++j) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 1, r, TWissenKontext{});
        for (int c = 0; c < legal.Anzahl; ++c) {
            TSpielSituation w = probe;
            if (!KarteSpielen(w, r, legal.Karten[c])) continue;
            RundeAusspielen(
                w, r, [&](const TSpielSituation& x) { return PolitikKarte(x, r); }, AlleSchellenVergeben);
            ProSitz<std::int32_t> stand{};
            for (int p = 1; p <= 4; ++p) stand[p] = lage.MatchStand[p] + SchellenWertung(w.Punkte[p]);
            // Fewer points rank better; a tie shares the better rank.
            int rang = 1;
            for (int p = 1; p <= 4; ++p) rang += p != s && stand[p] < stand[s];
            TWertung& x = wertung[c];
            x.Raenge += rang;
            x.Eigene += SchellenWertung(w.Punkte[s]);
            for (int p = 1; p <= 4; ++p) x.FremdMatsch += p != s && w.Punkte[p] == 9;
        }
    }
    const auto schluessel = [](const TWertung& x) {
        return std::make_tuple(x.Raenge, x.Eigene, x.FremdMatsch);
    };
    int wahl = 0;
    for (int c = 1; c < legal.Anzahl; ++c) {
        const auto a = schluessel(wertung[c]), b = schluessel(wertung[wahl]);
        // On a full tie a Schelle goes while it still can go cheaply.
        if (a < b || (a == b && S.Hand[s][legal.Karten[c]].Farbe == Herz)) wahl = c;
    }
    return legal.Karten[wahl];
}

}  // namespace duzo::players
