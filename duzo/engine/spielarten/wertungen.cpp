// The round evaluation of each game kind but the Schieber: the kind's own scoring unit turns the
// round into totals and texts, the table does what all kinds share (TTisch::RundeAbschliessen).
#include <algorithm>
#include <string>

#include "duzo/engine/differenzlerwertung.h"
#include "duzo/engine/guggitalerwertung.h"
#include "duzo/engine/handjasswertung.h"
#include "duzo/engine/molotowwertung.h"
#include "duzo/engine/plusminuswertung.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/statistikdatei.h"
#include "duzo/engine/stichelnwertung.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"

namespace duzo {

// Scores the announcements in Ansage against the round's points, with the standing kept in
// Wertung.Differenzler. The result goes to the statistics and the game-code log first and is
// handed to RundeAbschliessen last.
void TDifferenzler::RundeWerten(TTisch& tisch) {
    TDifferenzlerRegeln r;
    r.Bonusregel = tisch.Wertung.DiffBonusregel;
    r.Runden = tisch.Wertung.DiffRunden;
    const TNamen namen = tisch.SitzNamen();
    const auto w = DifferenzlerRundeWerten(tisch.Wertung.Differenzler, tisch.Runde, namen, Ansage,
                                           tisch.Spiel.Punkte, tisch.Spiel.StichZahl, r);
    tisch.Spieler().DiffStatistikSchreiben(w.Werte, tisch.Wertung.DiffOffen, r.Bonusregel);
    for (const auto& zeile : w.Ablaufzeilen) tisch.Programm().AblaufcodeZeileMerken(zeile);
    // The totals line follows the round's own lines in the log and takes its sums from the result,
    // as the round is not yet closed here.
    tisch.Programm().AblaufcodeZeileMerken(PunkteZeile("Differenzlerpu", tisch.Runde, namen, w.Summen));
    tisch.RundeAbschliessen(w);
}

// Lends the match totals and BietSperre to the shared standing, scores, and takes the bid mark
// back. The announcements must survive until StichelnBeobachtet has read them, so they are cleared
// at the very end.
void TSticheln::RundeWerten(TTisch& tisch) {
    TStichelnRegeln r;
    r.Ziel = tisch.Wertung.StichelnZiel;
    r.NullPunkteRegel = tisch.EinstellungBool("Allgemein", "Sticheln0neu", false);
    r.TrumpfmachRegel = tisch.EinstellungBool("Allgemein", "StichelnX", false);
    // A reference, so what the scoring changes in the standing stays in tisch.Wertung.Sticheln for
    // the next round.
    auto& stand = tisch.Wertung.Sticheln;
    stand.Summen = tisch.MatchStand;
    stand.MarkeBis = BietSperre;
    // In Sticheln the round points are the tricks.
    const auto w =
        StichelnRundeWerten(stand, tisch.Runde, tisch.SitzNamen(), SticheAnsagen, tisch.Spiel.Punkte,
                            tisch.Spiel.Stiche[1].Ausspieler, tisch.Spiel.KartenGespielt, r);
    // Carries the mark back to the member; without this the next round would load the old value
    // into the standing again.
    BietSperre = stand.MarkeBis;
    // A networked table records only another seat than its own as the next opener.
    if (tisch.Link().IstNetzSpiel() && stand.NaechsterEroeffner == 1) stand.NaechsterEroeffner = 0;
    // A table without a data folder keeps no result file.
    if (!tisch.Wertung.DatenOrdner.empty())
        ResultatSpeichern(tisch.Wertung.DatenOrdner / "StichelnStat.res", w.Werte, 1000);
    tisch.RundeAbschliessen(w);
    // Runs after RundeAbschliessen and so sees MatchStand as the closed round left it. A match end
    // counts here only when Spielmodus is not 0.
    tisch.Wertung.StichelnBeobachtet = StichelnBeobachtet(
        tisch.Wertung.StichelnBeobachtet, SticheAnsagen, tisch.Spiel.Punkte, tisch.Spiel.Stiche[1].Ausspieler,
        w.MatchEnde && tisch.Spielmodus != 0, tisch.MatchStand, r.Ziel, tisch.Link().IstNetzSpiel());
    if (w.MatchEnde) tisch.TaktikWechseln("Sticheln", tisch.MatchStand, true);
    // -1 marks a seat without an announcement, since 0 tricks could be a real one.
    SticheAnsagen = TWerte{{-1, -1, -1, -1}};
}

// The target comes from a different setting at a networked table than at a local one; both fall
// back to 7.
void TPlusminus::RundeWerten(TTisch& tisch) {
    const std::int32_t ziel = tisch.Link().IstNetzSpiel()
                                  ? tisch.EinstellungInt("Einstellungen", "PlusMinusInternet", 7)
                                  : tisch.EinstellungInt("Einstellungen", "Plusminus Sieg mit", 7);
    // The wins are loaded from MatchStand before each evaluation, so the match totals are the
    // source and the standing follows them.
    tisch.Wertung.Plusminus.Siege = tisch.MatchStand;
    tisch.RundeAbschliessen(PlusminusRundeWerten(tisch.Wertung.Plusminus, tisch.Runde, tisch.SitzNamen(),
                                                 tisch.Spiel.Punkte, ziel));
}

namespace {
// Shared evaluation of the counting kinds, steered by art. The scoring works on a copy of the
// totals, and MatchStand is left to RundeAbschliessen.
void Zaehlen(TTisch& tisch, spielart art) {
    TZaehlspielRegeln r;
    r.GuggiRunden = tisch.Regeln.GuggiRunden;
    TWerte summen = tisch.MatchStand;
    auto w = ZaehlspielRundeWerten(art, summen, tisch.Runde, tisch.SitzNamen(), tisch.Spiel.Punkte, r);
    // Only kinds with a penalty limit write the totals back to Strafstand: Schiltenober (7) and
    // Schaufeldame (12) do, while Guggitaler and Schellenjass have 0 and skip it.
    if (SpielartInfo(art).Strafgrenze > 0) tisch.Strafstand(art) = summen;
    if (art == Schellenjass && !tisch.Wertung.DatenOrdner.empty())
        ResultatSpeichern(tisch.Wertung.DatenOrdner / "SchellenStat.res", w.Werte, 100);
    tisch.RundeAbschliessen(w);
    if (art == Schellenjass && w.MatchEnde) tisch.TaktikWechseln("Schellen", tisch.MatchStand, false);
}
}  // namespace

void TGuggitaler::RundeWerten(TTisch& tisch) {
    Zaehlen(tisch, Guggitaler);
}

// Passes the object's own kind, because this class is built for both Schiltenober and
// Schaufeldame.
void TZaehlspiel::RundeWerten(TTisch& tisch) {
    Zaehlen(tisch, Info().Art);
}

// There is one saved copy, so a second call overwrites the first.
void TDifferenzler::PunkteSichern(TTisch& tisch) {
    StandGesichert = tisch.Wertung.Differenzler;
}

// Copies the saved standing and keeps it, so the same state can be put back more than once.
void TDifferenzler::PunkteWiederherstellen(TTisch& tisch) {
    tisch.Wertung.Differenzler = StandGesichert;
}

// MolotowRundeWerte first derives the round values from the card points; the scoring then gets
// both the points and these values.
void TMolotow::RundeWerten(TTisch& tisch) {
    TWerte summen = tisch.MatchStand;
    tisch.RundeAbschliessen(MolotowRundeWerten(summen, tisch.Runde, tisch.SitzNamen(), tisch.Spiel.Punkte,
                                               MolotowRundeWerte(tisch.Spiel.Punkte)));
}

// Gathers points, Weis and Stöck into one TMisereMolotowRunde, split into a minus and a plus side,
// and scores it for teams or single seats.
void TMisereMolotow::RundeWerten(TTisch& tisch) {
    const TRegeln& regeln = tisch.RegelnAktuell();
    TMisereMolotowRegeln r;
    r.Team = regeln.TeamSpiel == 1;
    r.MitHandweis = tisch.EinstellungBool("Allgemein", "MMoloMitHandweis", true);
    // Without a tournament round count the default in TMisereMolotowRegeln stands.
    if (tisch.Wertung.MoloTurnierRunden > 0) r.Runden = tisch.Wertung.MoloTurnierRunden;
    // The check gets Spiel before its fields are copied into runde. Moved below the copies,
    // anything it changes there would miss the scoring.
    MisereMolotowMatschPruefen(tisch.Spiel, regeln);
    TMisereMolotowRunde runde;
    runde.Punkte = tisch.Spiel.Punkte;
    runde.WeisMinus = tisch.Spiel.HandWeis;
    runde.WeisPlus = tisch.Spiel.StichWeis;
    runde.StoeckMinus = StoeckPunkteErmitteln(tisch.Spiel, regeln);
    runde.StoeckPlus = tisch.Spiel.StoeckImStich;
    TWerte summen = tisch.MatchStand;
    const TNamen namen = tisch.SitzNamen();
    const auto w = MisereMolotowRundeWerten(summen, tisch.Runde, namen, runde, r);
    // Single play keeps its round values for the computer players' projection.
    if (!r.Team && !tisch.Wertung.DatenOrdner.empty())
        MoloStatistikSchreiben(tisch.Wertung.DatenOrdner / MoloStatistikDatei, w.Werte);
    // Team play also hands over the ranks and the message from the result; w must therefore
    // outlive this call.
    if (r.Team)
        tisch.RundeAbschliessen(w, &w.Raenge, w.Meldung);
    else
        tisch.RundeAbschliessen(w);
    // Logs MatchStand and not the result's sums, so it has to come after RundeAbschliessen.
    tisch.Programm().AblaufcodeZeileMerken(PunkteZeile("MMoloPunkte", tisch.Runde, namen, tisch.MatchStand));
}

// Scores only with the seats that play along, and on a match end stores the winner before the
// round is closed.
void THandjass::RundeWerten(TTisch& tisch) {
    THandjassRegeln r;
    r.Schwelle = tisch.Wertung.HandjassSchwelle;
    r.MussStich = tisch.EinstellungBool("Allgemein", "Handjassmussstich", false);
    ProSitz<bool> spielt{};
    // Seats run from 1 to 4, and any SpieltMit value other than 0 means playing: 1, 0, 1, 1 leaves
    // seat 2 out.
    for (int s = 1; s <= 4; ++s) spielt[s] = tisch.SpieltMit[s] != 0;
    TWerte summen = tisch.MatchStand;
    const TRundenWertung w = HandjassRundeAuswerten(
        summen, tisch.SitzNamen(), tisch.Spiel.Punkte, tisch.WeisPunkte,
        StoeckPunkteErmitteln(tisch.Spiel, tisch.RegelnAktuell()), spielt, tisch.Spiel.StichZahl,
        tisch.Spiel.Stiche[1].Ausspieler, tisch.Spiel.KartenGespielt, r);
    // The winner is read from w.Summen because MatchStand has not been through RundeAbschliessen
    // yet. For totals 300, 500, 500, 200, max_element stops at the first 500, index 1, and adding
    // 1 gives seat 2.
    if (w.MatchEnde && tisch.Spielmodus != 0) {
        // The winner is kept for the next Handjass: the lowest seat with the highest total.
        const auto sieger = std::max_element(w.Summen.begin(), w.Summen.end()) - w.Summen.begin() + 1;
        tisch.Programm().EinstellungSchreiben("HandDuzo", "Gewonnen", std::to_string(sieger));
        // The table may have no display; with one, the redraw follows the write so that the new
        // winner is already stored.
        if (auto* anzeige = tisch.Anzeige()) anzeige->TischNeuZeichnen();
    }
    tisch.RundeAbschliessen(w);
}

}  // namespace duzo
