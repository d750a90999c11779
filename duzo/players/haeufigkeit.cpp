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

namespace {

// The other seats' unplayed cards, at most 27.
int VerdeckteStellen(const TSpielSituation& s, int sitz, std::pair<int, int> (&plaetze)[27]) {
    int n = 0;
    for (int p = 1; p <= 4; ++p) {
        if (p == sitz) continue;
        for (int slot = 1; slot <= 9; ++slot)
            if (!s.Hand[p][slot].Gespielt && n < 27) plaetze[n++] = {p, slot};
    }
    return n;
}

// The index and the suit counts after swapping the unplayed cards at (A, i) and (B, j), as a
// count from scratch gives them: the trump Under is not counted in its holder's suit.
void Nachfuehren(TSpielSituation& s, int A, int i, int B, int j) {
    const TKarte& a = s.Hand[A][i];
    const TKarte& b = s.Hand[B][j];
    const int ia = KartenIndex(a), ib = KartenIndex(b);
    s.Besitzer[ia] = static_cast<byte>(B);
    s.Platz[ia] = static_cast<byte>(j);
    s.Besitzer[ib] = static_cast<byte>(A);
    s.Platz[ib] = static_cast<byte>(i);
    const auto zaehlt = [&](const TKarte& k) { return !(k.Farbe == s.Trumpf && k.Wert == Buur); };
    if (zaehlt(a)) {
        --s.KartenProFarbe[A][a.Farbe];
        ++s.KartenProFarbe[B][a.Farbe];
    }
    if (zaehlt(b)) {
        --s.KartenProFarbe[B][b.Farbe];
        ++s.KartenProFarbe[A][b.Farbe];
    }
}

// The trump Under's holder and the trumps out, as a count from scratch gives them.
void TrumpfZaehlen(TSpielSituation& s) {
    for (int sitz = 1; sitz <= 4; ++sitz) s.HatBuur[sitz] = 0;
    s.TruempfeDraussen = 0;
    if (s.Trumpf > Schaufel) return;
    const int buur = KartenIndex(s.Trumpf, Buur);
    const int halter = s.Besitzer[buur];
    const bool da = halter >= 1 && halter <= 4 && !s.Hand[halter][s.Platz[buur]].Gespielt;
    for (int sitz = 1; sitz <= 4; ++sitz) s.TruempfeDraussen += s.KartenProFarbe[sitz][s.Trumpf];
    if (da) {
        s.HatBuur[halter] = 1;
        ++s.TruempfeDraussen;
    }
}

}  // namespace

void UnbekannteKartenTauschenUeberspringen(const TSpielSituation& s, int sitz, TTauschZustand& z) {
    ++z.WissenZufallsZaehler;
    ZufallsStartwertSetzen(z.WissenZufallsZaehler);
    std::pair<int, int> plaetze[27];
    const int n = VerdeckteStellen(s, sitz, plaetze);
    // Two draws for each attempt of the exchange.
    for (int i = 0; i < 2 * n; ++i) Random(n);
}

int UnbekannteKartenTauschen(TSpielSituation& s, int sitz, const TTauschRegeln& r, TTauschZustand& z) {
    ++z.WissenZufallsZaehler;
    ZufallsStartwertSetzen(z.WissenZufallsZaehler);
    std::pair<int, int> plaetze[27];
    const int n = VerdeckteStellen(s, sitz, plaetze);
    int tausche = 0;
    for (int versuch = 0; versuch < n; ++versuch) {
        const auto [A, i] = plaetze[Random(n)];
        const auto [B, j] = plaetze[Random(n)];
        if (A == B) continue;
        TKarte& a = s.Hand[A][i];
        TKarte& b = s.Hand[B][j];
        if (Verweigert(s, r, A, a, B, b)) continue;
        if (z.Gezaehlt) Nachfuehren(s, A, i, B, j);
        std::swap(a, b);
        ++tausche;
    }
    if (z.Gezaehlt)
        TrumpfZaehlen(s);
    else
        KartenZaehlen(s);
    return tausche;
}

void WissenNachKarte(TSpielSituation& s, int sitz, bool stichbeginn, bool ohneFolgerung,
                     const TNachKarteUmfeld& u, TTauschZustand& z) {
    UnbekannteKartenTauschen(s, sitz, u.Tausch, z);
    FixierungLoeschen(s);
    const bool schieberArtig = u.Modus == AlveraSchieber || (u.Modus == SidiBarrani && s.SidiUnterModus == 0);
    TGeberUmgebung* umg = u.Umgebung;
    // The exchange has counted the cards; only the steps below may move them again.
    if (!umg && !(schieberArtig && u.ImSpiel)) return;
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
