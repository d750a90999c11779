#include "duzo/players/haeufigkeit.h"

#include <utility>

#include "duzo/engine/geben.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

void TKartenHaeufigkeitTabelle::Zaehlen(const TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (const TKarte& k : s.Hand[sitz])
            if (!k.Gespielt && IstGueltigeKarte(k)) ++Zaehler[sitz][KartenIndex(k)];
}

namespace {

bool Blank(const TSpielSituation& s, int sitz, const TKarte& k) {
    return s.Blank[sitz][k.Farbe] != 0;
}

// May card k go to the seat? `ausnahme` tells the cards a void does not stop.
template <class Ausnahme>
bool Darf(const TSpielSituation& s, int sitz, const TKarte& k, Ausnahme ausnahme) {
    return !Blank(s, sitz, k) || ausnahme(sitz, k);
}

bool Verweigert(const TSpielSituation& s, const TTauschRegeln& r, int A, const TKarte& a, int B,
                const TKarte& b) {
    const auto buur = [&](int, const TKarte& k) { return k.Farbe == s.Trumpf && k.Wert == Buur; };
    const auto keine = [](int, const TKarte&) { return false; };
    const auto paar = [&](auto ausnahme) { return !Darf(s, A, b, ausnahme) || !Darf(s, B, a, ausnahme); };
    if (r.CoiffeurTyp == Coiff2) {
        switch (r.RundenTrumpf) {
            case Herz:
            case Ecken:
            case Kreuz:
            case Schaufel:
                return paar(buur);
            case Tutti:
                return paar([](int, const TKarte& k) { return k.Wert == Bauer; });
            case DreiMalDrei:
                return paar([&](int sitz, const TKarte& k) {
                    return r.DreiMalDreiUnterErlaubt[sitz] && k.Farbe == r.DreiMalDreiUnterFarbe &&
                           k.Wert == Bauer;
                });
            case obenabe:
            case undenufe:
            case obeslalom:
            case undeslalom:
            case TMisere:
            case Riesenslalom:
                return paar(keine);
            default:
                return true;
        }
    }
    if (paar(buur)) return true;
    if ((a.Gezeigt || b.Gezeigt) && s.StichNr >= 2) return true;
    const TKarte& t = s.Trumpfkarte;
    return IstKarte(a, t.Farbe, t.Wert) || IstKarte(b, t.Farbe, t.Wert);
}

}  // namespace

int UnbekannteKartenTauschen(TSpielSituation& s, int sitz, const TTauschRegeln& r, TTauschZustand& z) {
    ++z.WissenZufallsZaehler;
    ZufallsStartwertSetzen(z.WissenZufallsZaehler);
    std::pair<int, int> plaetze[27];
    int n = 0;
    for (int p = 1; p <= 4; ++p) {
        if (p == sitz) continue;
        for (int slot = 1; slot <= 9; ++slot)
            if (!s.Hand[p][slot].Gespielt && n < 27) plaetze[n++] = {p, slot};
    }
    int tausche = 0;
    for (int versuch = 0; versuch < n; ++versuch) {
        const auto [A, i] = plaetze[Random(n)];
        const auto [B, j] = plaetze[Random(n)];
        if (A == B) continue;
        TKarte& a = s.Hand[A][i];
        TKarte& b = s.Hand[B][j];
        if (Verweigert(s, r, A, a, B, b)) continue;
        std::swap(a, b);
        ++tausche;
    }
    KartenZaehlen(s);
    return tausche;
}

void WissenNachKarte(TSpielSituation& s, int sitz, bool stichbeginn, bool ohneFolgerung,
                     const TNachKarteUmfeld& u, TTauschZustand& z) {
    UnbekannteKartenTauschen(s, sitz, u.Tausch, z);
    FixierungLoeschen(s);
    const bool schieberArtig = u.Modus == AlveraSchieber || (u.Modus == SidiBarrani && s.SidiUnterModus == 0);
    TGeberUmgebung* umg = u.Umgebung;
    if (umg && schieberArtig && u.ImSpiel && s.KartenGespielt <= 27 && sitz != s.TrumpfMacher)
        umg->SchieberStatistikNachKarte(s, sitz);
    if (schieberArtig && u.ImSpiel) {
        VerwerfenAuswerten(s, stichbeginn, sitz,
                           u.Konventionen ? *u.Konventionen : LeereVerwerfenKonventionen());
        if (umg) umg->FarbWunschAnwenden(s);
    }
    if (umg) {
        if (u.WeisGezeigt) umg->WeisLueckenAnwenden(s, sitz);
        umg->AnspielAuswerten(s);
        if (!ohneFolgerung) {
            umg->VerlaufCheck(s);
            umg->SidiBietCheck(s, sitz);
        }
    }
    KartenZaehlen(s);
}

}  // namespace duzo::players
