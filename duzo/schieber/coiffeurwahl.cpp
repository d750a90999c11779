// The Coiffeur-Schieber's choice of a computer seat: each mode whose row is still open (or any,
// while a Joker row is open) is played out by the search, and the sampled round points are turned
// into the chance to win the Coiffeur match with them in the row.
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "duzo/engine/wissen.h"
#include "duzo/schieber/halbauf.h"
#include "duzo/schieber/kartenwerte.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/trumpfwahl.h"

namespace duzo::schieber {

namespace {

// Used when no bank is set. It holds just the default record, so every draw yields the same row,
// and the static object keeps the returned reference valid.
const TCoiffeurBank& StandardBank() {
    static const TCoiffeurBank bank;
    return bank;
}

// A row value from a sample: the own team's round points, a match as 257.
std::int32_t AlsZeilenWert(std::int32_t wert) {
    // The lower bound matters: a negative value put in the table would count as an open row, and
    // the estimate would fill it from the bank. The upper bound also keeps the cache keys of
    // different rows apart.
    return std::clamp(wert, 0, kCoiffeurZeilenMax);
}

}  // namespace

// Returns false to pass the choice on, leaving `wahl` untouched. `erforderlich` is the chance to
// beat, which the caller estimates from the table before any choice. With no rated rows, a seat
// that may still pass does so, because the starting points of −1 miss each limit; a seat that must
// choose gets the starting value Herz in row 1, whose row the caller has to check.
bool CoiffeurZeileEntscheiden(const std::vector<TCoiffeurZeilenWert>& werte, int erforderlich, bool geschoben,
                              bool ersterSitz, TCoiffeurZeilenWert& wahl) {
    TCoiffeurZeilenWert normal{leer, 0, -1, -1};  // the best row up to 6
    TCoiffeurZeilenWert gesamt{Herz, 1, -1, -1};  // the best row of all
    auto besser = [](const TCoiffeurZeilenWert& bisher, const TCoiffeurZeilenWert& w) {
        // An average of exactly 257 replaces the best so far whatever its chance. Otherwise a tie
        // in both chance and points keeps the earlier entry, so the order of `werte` matters.
        return w.Chance > bisher.Chance || w.Punkte == kCoiffeurMatsch ||
               (w.Chance == bisher.Chance && w.Punkte > bisher.Punkte);
    };
    for (const TCoiffeurZeilenWert& w : werte) {
        if (w.Zeile <= 6 && besser(normal, w)) {
            normal = w;
            gesamt = w;
        } else if (besser(gesamt, w)) {
            gesamt = w;
        }
    }
    const int c = gesamt.Chance, p = gesamt.Punkte, R = erforderlich;
    if (!geschoben) {
        // The first seat needs 100 points for rows 3 to 8 and 120 for rows 1 and 2, and a chance
        // of at least R. The other seat needs only 81 points but a chance above R. With R 500, row
        // 5 and 105 points, a chance of 500 is enough for the first seat and not for the other. A
        // chance of 1000 meets the test even when R is 1000 too.
        const bool schieben = ersterSitz ? (gesamt.Zeile > 2 ? (p < 100 || (c < R && c != 1000))
                                                             : (p < 120 || (c < R && c != 1000)))
                                         : (p < 81 || (c <= R && c != 1000));
        if (schieben) return false;
    } else if ((gesamt.Zeile == 7 || gesamt.Zeile == 8) && p < 100 && c != 1000 && normal.Modus != leer) {
        // After a pass, a Joker row averaging under 100 points gives way to the best row up to 6,
        // if one was rated. Only a chance of 1000 keeps the Joker.
        gesamt = normal;
    }
    wahl = gesamt;
    return true;
}

// Picks one candidate by its average in `punkte`, then averages the match chance over that
// candidate's values in `delta`, each tried in the given row. Returns 0 with `punkteSchnitt` −1
// when the team or row is out of range or no candidate is marked. The cache `geschaetzt` may be
// null; its keys hold only row and value, so it may be shared only between calls with the same
// bank, basis, table and team.
int CoiffeurZeilenSiegchance(const TCoiffeurBank& bank, std::int32_t basis, const TCoiffeurPunkte& tabelle,
                             int team, int zeile, int anzahl, const bool (&kandidat)[10],
                             const TErgebnisTabelle& delta, const TErgebnisTabelle& punkte,
                             int& punkteSchnitt, TCoiffeurZeilenChancen* geschaetzt) {
    punkteSchnitt = -1;
    if (team < 1 || team > 2 || zeile < 1 || zeile > kCoiffeurZeilen) return 0;
    // Fewer than four samples: only those that exist.
    const int a = std::max(1, anzahl / 5), b = std::min(std::max(1, a * 4), std::max(1, anzahl));
    if (b - a + 1 <= 0) return 0;
    int bester = 0;
    for (int c = 1; c <= 9; ++c) {
        if (!kandidat[c]) continue;
        long long p = 0;
        // The average covers the samples from a to b only: of 100 samples those from 20 to 80,
        // which are 61; of 3 samples all three.
        for (int i = a; i <= b; ++i) p += punkte(c, i);
        const int schnitt = HalbAuf(static_cast<double>(p) / (b - a + 1));
        // On equal averages the lower candidate number stays.
        if (bester == 0 || schnitt > punkteSchnitt) {
            bester = c;
            punkteSchnitt = schnitt;
        }
    }
    if (bester == 0) return 0;
    long long summe = 0;
    for (int i = a; i <= b; ++i) {
        const std::int32_t wert = AlsZeilenWert(delta(bester, i));
        // Row 7 with 120 points gives 7 * 1000 + 120 = 7120; values stop at 999, so no two rows
        // share a key.
        const std::int32_t schluessel = zeile * (kCoiffeurZeilenMax + 1) + wert;
        if (geschaetzt)
            if (const auto it = geschaetzt->find(schluessel); it != geschaetzt->end()) {
                summe += it->second;
                continue;
            }
        TCoiffeurPunkte t = tabelle;
        t[team][zeile] = wert;
        const int chance = CoiffeurSiegchanceSchaetzen(bank, basis, 1000, t).Chance[team];
        if (geschaetzt) geschaetzt->emplace(schluessel, chance);
        summe += chance;
    }
    return HalbAuf(static_cast<double>(summe) / (b - a + 1));
}

// Rates the modes one after the other in a trial round led by this seat, collects one entry per
// open row and lets CoiffeurZeileEntscheiden decide. A pass is reported as Trumpf leer and Zeile
// 0.
void TTrumpfWahl::CoiffeurWaehlen(const TTrumpfWahlAuftrag& a, TTrumpfWahlErgebnis& ergebnis) {
    const TCoiffeurBank& bank = CoiffeurBank ? *CoiffeurBank : StandardBank();
    const int sitz = IstSitz(a.Sitz) ? a.Sitz : NaechsterSpieler(a.Situation.Geber);
    const int team = TeamVonSpieler(sitz);
    const TCoiffeurPunkte tabelle = CoiffeurPunkteGeprueft(a.CoiffeurPunkte);
    auto offen = [&](int zeile) {
        return zeile >= 1 && zeile <= kCoiffeurZeilen && tabelle[team][zeile] == -1;
    };
    const int R = CoiffeurSiegchanceSchaetzen(bank, a.Runde, 1000, tabelle).Chance[team];
    const bool joker = offen(7) || offen(8);
    Log("Coiffeur: " + umgebung_.SitzName(sitz) + (a.Geschoben ? " im Fass" : "") +
        ", Siegchance ohne Wahl " + std::to_string(R));

    // The chooser leads the round.
    TSpielSituation kopie = a.Situation;
    kopie.Vorhand = 1;
    // The dealer becomes the seat before the chooser, with seat 4 before seat 1, to agree with the
    // chooser leading the first trick.
    kopie.Geber = sitz == 1 ? 4 : sitz - 1;
    kopie.AmZug = sitz;
    kopie.TrumpfMacher = sitz;
    kopie.AktStich.Ausspieler = sitz;
    kopie.AktStich.Anzahl = 0;
    kopie.KartenGespielt = 0;

    TComputerWissen wissen;
    auto bloecke = std::make_unique<TErgebnisBloecke>();
    TTrumpfspielSuche suche(dienste_, uhr_, regeln_, wissen);
    TOhneTrumpfSuche ohne(dienste_, uhr_, regeln_, wissen);
    suche.Ziel = ohne.Ziel = Ziel;

    std::vector<TCoiffeurZeilenWert> bewertet;
    // The modes rate the Joker rows on the same table: each row value's chance is estimated once.
    TCoiffeurZeilenChancen geschaetzt;
    for (int modus = undenufe; modus >= Herz; --modus) {
        // A halt ends the rating between modes; the decision below still runs on the rows rated so
        // far.
        if (a.Halt && a.Halt->load()) break;
        const int eigeneZeile = CoiffeurZeileVonModus(regeln_, modus);
        // An open Joker row makes each mode worth playing out, even one whose own row is filled.
        if (!offen(eigeneZeile) && !joker) continue;
        TSpielSituation s = kopie;
        s.Trumpf = static_cast<byte>(modus);
        HandKartenWerteSetzen(s, regeln_);
        TTrumpfspielAuftrag auftrag;
        auftrag.Runde = a.Runde;
        auftrag.Verschachtelt = true;
        auftrag.Situation = s;
        auftrag.MaxStichproben = std::clamp(a.Stichproben, 1, 500);
        auftrag.Zeitbudget = 1000;
        auftrag.Sichtsitz = sitz;
        auftrag.Spielstand = a.MatchStand;
        TTrumpfspielErgebnis r;
        // Stays null when the search throws. No candidate is marked then, and the mode's rows
        // enter the decision with chance 0 and points −1.
        Feld<TKandidatenWerte, 1, 9>* werte = nullptr;
        try {
            if (modus < obenabe) {
                suche.SchieberTrumpfKarteWaehlen(auftrag, *bloecke, r);
                werte = &suche.Werte;
            } else {
                ohne.KarteWaehlen(auftrag, *bloecke, r);
                werte = &ohne.Werte;
            }
        } catch (const std::exception&) {
            regeln_.Umg().FehlerLoggen("wastrumpf_AlveraSchieber Coiffeur fa=" +
                                       std::string(FarbName[modus]));
        }
        const int n = std::max(1, r.StichprobenZahl);
        bool kandidat[10] = {};
        for (int c = 1; c <= 9; ++c) kandidat[c] = werte && (*werte)[c].Stichproben > 0;
        // Must come before the rating, which reads a middle range of the samples by position.
        ErgebnisZeilenSortieren(bloecke->Einzel, bloecke->Punkte, n);
        for (const int zeile : {eigeneZeile, 7, 8}) {
            if (!offen(zeile)) continue;
            int p = -1;
            // Einzel supplies the averages that pick the candidate and come back in p; Punkte
            // supplies the values tried in the row.
            const int c = CoiffeurZeilenSiegchance(bank, a.Runde, tabelle, team, zeile, n, kandidat,
                                                   bloecke->Punkte, bloecke->Einzel, p, &geschaetzt);
            Log(std::string(FarbName[modus]) + " " + std::to_string(zeile) + "-fach: Siegchance " +
                std::to_string(c) + ", Punkte " + std::to_string(p));
            bewertet.push_back({modus, zeile, c, p});
        }
    }

    TCoiffeurZeilenWert gesamt;
    if (!CoiffeurZeileEntscheiden(bewertet, R, a.Geschoben, a.CoiffeurErster == sitz, gesamt)) {
        Log("Ich schiebe.");
        ergebnis.Trumpf = leer;
        ergebnis.Zeile = 0;
        return;
    }
    // A seat that must choose never names a row its team has filled.
    if (!offen(gesamt.Zeile) || gesamt.Modus == leer) {
        gesamt = {};
        // Takes the first mode from Herz upwards whose own row is open, and failing that Herz on
        // an open Joker row.
        for (int modus = Herz; modus <= undenufe && gesamt.Modus == leer; ++modus)
            if (offen(CoiffeurZeileVonModus(regeln_, modus)))
                gesamt = {modus, CoiffeurZeileVonModus(regeln_, modus), 0, 0};
        for (int zeile = 7; zeile <= 8 && gesamt.Modus == leer; ++zeile)
            if (offen(zeile)) gesamt = {Herz, zeile, 0, 0};
    }
    // With no open row left, `ergebnis` stays as the caller passed it.
    if (gesamt.Modus == leer) return;
    ergebnis.Trumpf = static_cast<byte>(gesamt.Modus);
    ergebnis.Zeile = gesamt.Zeile;
    Log(umgebung_.SitzName(sitz) + " macht " + FarbName[gesamt.Modus] + " Trumpf" +
        (gesamt.Zeile > 6 ? " und setzt den " + std::to_string(gesamt.Zeile) + "-fach Joker." : "."));
}

}  // namespace duzo::schieber
