/*
 * Forwards the refinement's inference steps to the free functions and the statistics object,
 * adding the rules, wishes and gaps from the data set. Each step raises Schritte before anything
 * else, so a step that then changes nothing is counted too.
 */
#include "duzo/schieber/wissensschritte.h"

#include "duzo/schieber/anspielinferenz.h"
#include "duzo/schieber/verlaufsinferenz.h"

namespace duzo::schieber {

// The data set is kept by reference and must outlive this object; TSchieberSuche meets this by
// declaring Daten before Umgebung.
TSchieberGeberUmgebung::TSchieberGeberUmgebung(TGeberUmgebung& tisch, const TSchieberWissensDaten& daten,
                                               TTrumpfmacherStatistik* statistik)
    : tisch_(tisch), daten_(daten), statistik_(statistik) {}

void TSchieberGeberUmgebung::SchieberStatistikNachKarte(TSpielSituation& s, int sitz) {
    ++Schritte;
    const spielart m = daten_.Regeln.Modus;
    if (statistik_ && (m == AlveraSchieber || (m == SidiBarrani && s.SidiUnterModus == 0)))
        statistik_->SchieberStatistikLaden(s, sitz, daten_.Regeln);
}

void TSchieberGeberUmgebung::BuurZumTrumpfmacher(TSpielSituation& s) {
    ++Schritte;
    // Without the qualifier this would call the member itself, without end.
    schieber::BuurZumTrumpfmacher(s);
}

void TSchieberGeberUmgebung::FarbWunschAnwenden(TSpielSituation& s) {
    ++Schritte;
    schieber::FarbWunschAnwenden(s, 0, daten_.FarbWunsch);
}

void TSchieberGeberUmgebung::WeisLueckenAnwenden(TSpielSituation& s, int sitz) {
    ++Schritte;
    schieber::WeisLueckenAnwenden(s, sitz, daten_.WeisLuecken);
}

void TSchieberGeberUmgebung::TruempfeZumTrumpfmacher(TSpielSituation& s) {
    ++Schritte;
    schieber::TruempfeZumTrumpfmacher(s, s);
}

void TSchieberGeberUmgebung::AnspielAuswerten(TSpielSituation& s) {
    ++Schritte;
    schieber::AnspielAuswerten(s, -1);
}

void TSchieberGeberUmgebung::VerlaufCheck(TSpielSituation& s) {
    ++Schritte;
    schieber::VerlaufCheck(s, 0, daten_.Regeln, daten_.Spieler, daten_.Zeilen);
}

}  // namespace duzo::schieber
