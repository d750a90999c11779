// The trick is taken in, the round may end early, and a finished round goes to its evaluation.
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/tisch.h"

namespace duzo {

// Tells whether this round's points on top of the stored penalty totals already end the game. A
// kind with limit 0 never ends this way.
bool TTisch::StrafpunkteEndeErreicht() {
    const int grenze = SpielartInfo(Modus).Strafgrenze;
    if (grenze == 0) return false;
    int summe = 0;
    for (int s = 1; s <= 4; ++s) summe += Spiel.Punkte[s];
    // A sum divisible by three, 0 included, answers false before any total is looked at: 6 stops
    // here, 7 goes on.
    if (summe % 3 == 0) return false;
    const ProSitz<std::int32_t>& stand = Strafstand(Modus);
    if (Spielmodus == 0) {
        // The sums are built in a copy, so the stored penalty totals stay as they are until the
        // round is evaluated.
        ProSitz<std::int32_t> total{};
        for (int s = 1; s <= 4; ++s) total[s] = Spiel.Punkte[s] + stand[s];
        return SpielZuEnde(total);
    }
    for (int s = 1; s <= 4; ++s)
        if (Spiel.Punkte[s] + stand[s] >= grenze) return true;
    return false;
}

void TTisch::HandBereichLeeren(int stiche) {
    // The record is changed even when no display is attached; only the drawing depends on one.
    for (int i = 1; i <= 9; ++i) Spiel.Hand[1][i].Gespielt = 1;
    Spiel.StichNr = stiche;
    if (auto* anzeige = Anzeige()) anzeige->HandBereichLeeren(stiche);
}

// True means the step has set a follow-up state and the cards were not collected here; false means
// the trick was taken in. The early ends are tried first, then the Schieber's rule, and only then
// is the table cleared.
bool TTisch::StichReinnehmen(TTick& t) {
    t.StichStatus = TischStatus;
    Marke("6F");
    // Read before any set_state, because TischStatus refers to the live state and would change
    // with it.
    const bool nurTeil2 = TischStatus == PruefeAufStoeckWeis;
    // The tricks taken before an express finish plays the rest of the round.
    const int stiche = Spiel.KartenGespielt / 4;
    if (!nurTeil2) {
        // Asked up to the eighth trick only. With 20 cards played, the record is put back to 5
        // tricks.
        if (Spiel.KartenGespielt <= 32 && Art().RundeEntschieden(*this)) {
            HandBereichLeeren(stiche);
            set_state(147, Punktenachtrag);
            return true;
        }
        // The card count is tested first, so ExpressSchluss is not called once all 36 cards are
        // down.
        if (Spiel.KartenGespielt < 36 && Art().ExpressSchluss(*this)) {
            HandBereichLeeren(stiche);
            set_state(188, Punktenachtrag);
            return true;
        }
        if (StrafpunkteEndeErreicht()) {
            set_state(189, Punktenachtrag);
            return true;
        }
    }
    // Also runs in the state PruefeAufStoeckWeis, which skips the early ends above.
    if (Art().Info().TeamWeis && SchieberStoeckWeisRegel(nurTeil2)) return true;
    if (nurTeil2) {
        // The Weis are credited and decided nothing: the first trick waits to be taken in like
        // every other one, so the player sees its cards.
        set_state(312, StatusNimmVomTisch_NachWeisen);
        return true;
    }
    Marke("6G");
    // The display is given the trick before the table's card flags are cleared.
    if (auto* anzeige = Anzeige()) anzeige->StichEinsammeln(Spiel);
    for (int s = 1; s <= 4; ++s) TischKarten[s].Gespielt = 0;
    Marke("6H");
    if (auto* anzeige = Anzeige()) anzeige->StatusZeileZeichnen();
    Marke("6I");
    // StichNr 10 means that nine tricks are complete; with an empty table the round goes to its
    // points, otherwise play continues.
    if (Spiel.StichNr == 10 && TischIstLeer())
        set_state(190, Punktenachtrag);
    else
        set_state(191, Im_Spiel);
    return false;
}

// The Schieber's rule that Stöck or Weis may decide the match before the round is played out.
// True when it ended the round.
bool TTisch::SchieberStoeckWeisRegel(bool nurTeil2) {
    const TRegeln& regeln = RegelnAktuell();
    const int ziel = regeln.Zielpunkte;
    // The value of the Stöck grows with the trump's factor: factor 2 makes them 40.
    const int b = 20 * regeln.SpielFaktor(Spiel.Trumpf);
    const int h = StoeckHalterLive();
    // Open means allowed, not yet credited and held by a real seat; h can be a value that is no
    // seat.
    const bool stoeckOffen = regeln.StoeckErlaubt && !Spiel.StoeckGewertet && IstSitz(h);
    auto box = [&](const std::string& text) {
        if (!BModeAktiv) Dialoge().InfoMeldung(text);
    };
    auto teamNamen = [&](int team) { return Name(team) + " und " + Name(team + 2); };
    // Seats 1 and 3 are team 1, 2 and 4 team 2. Partners carry the same points, so both entries
    // are set together.
    auto teamPunkte = [&](int team, int wert) { Spiel.Punkte[team] = Spiel.Punkte[team + 2] = wert; };

    // After the first trick the Stöck are claimed as soon as they win: a standing of 940 with 45
    // points and 20 for the Stöck reaches a target of 1000.
    if (!nurTeil2 && Spiel.KartenGespielt != 4 && stoeckOffen &&
        MatchStand[h] + Spiel.Punkte[h] + b >= ziel) {
        const int partner = h > 2 ? h - 2 : h + 2;
        Spiel.Punkte[h] += b;
        Spiel.Punkte[partner] += b;
        Spiel.StoeckGewertet = 1;
        MatchEntschieden = true;
        box(Name(h) + " weist die Stöck und gewinnt mit " + Name(partner) + " das Spiel!");
        schieber_stoeckwysstich();
        set_state(192, Punktenachtrag);
        return true;
    }
    if (nurTeil2 || Spiel.KartenGespielt == 4) {
        // Open Stöck are added on trial only, to the holder's team; index 0 stays unused.
        int e[3] = {0, 0, 0};
        if (stoeckOffen) e[TeamVonSpieler(h)] = b;
        const bool erreicht1 = Spiel.Punkte[1] + MatchStand[1] + e[1] >= ziel;
        const bool erreicht2 = Spiel.Punkte[2] + MatchStand[2] + e[2] >= ziel;
        if (erreicht1 || erreicht2) {
            const int w1 = WeisPunkte[1] + WeisPunkte[3];
            const int w2 = WeisPunkte[2] + WeisPunkte[4];
            // Team 0 stands for no holder; the branches using th check IstSitz(h) first.
            const int th = IstSitz(h) ? TeamVonSpieler(h) : 0;
            bool wegenWeis = false;
            // The Stöck come first, also when they were already credited with the Weis.
            if (IstSitz(h) && MatchStand[th] + b >= ziel) {
                box(Name(h) + " weist die Stöck: " + teamNamen(th) + " gewinnen das Spiel.");
                Spiel.StoeckGewertet = 1;
                // The deciding points replace the team's round points and the other team gets 0; 3
                // - th turns 1 into 2 and 2 into 1.
                teamPunkte(th, b);
                teamPunkte(3 - th, 0);
            } else if (MatchStand[1] + w1 >= ziel) {
                box("Weisen... : " + teamNamen(1) + " gewinnen das Spiel!");
                // Here the Weis alone reach the target, so points from tricks are not kept.
                teamPunkte(1, w1);
                teamPunkte(2, 0);
                wegenWeis = true;
            } else if (MatchStand[2] + w2 >= ziel) {
                box("Weisen... : " + teamNamen(2) + " gewinnen das Spiel!");
                teamPunkte(2, w2);
                teamPunkte(1, 0);
                wegenWeis = true;
            } else {
                bool entschieden = false;
                if (IstSitz(h)) {
                    // Credited Stöck are taken out first because b is added again below: 70 with
                    // 20 for the Stöck becomes 50 + 20, not 90.
                    if (Spiel.StoeckGewertet) WeisPunkte[h] -= b;
                    const int wh = th == 1 ? WeisPunkte[1] + WeisPunkte[3] : WeisPunkte[2] + WeisPunkte[4];
                    if (MatchStand[th] + wh + b >= ziel && wh + b > 0) {
                        box("Weis und Stöck : " + teamNamen(th) + " gewinnen das Spiel!");
                        Spiel.StoeckGewertet = 1;
                        teamPunkte(th, wh + b);
                        teamPunkte(3 - th, 0);
                        entschieden = true;
                        wegenWeis = true;
                    }
                }
                if (!entschieden) {
                    box(teamNamen(erreicht1 ? 1 : 2) + " gewinnen das Spiel.");
                    // Neither Stöck nor Weis were enough by themselves, so the round's points stay
                    // and Stöck still open are added for both partners.
                    if (stoeckOffen && b > 0) {
                        Spiel.StoeckGewertet = 1;
                        const int partner = h > 2 ? h - 2 : h + 2;
                        Spiel.Punkte[h] += b;
                        Spiel.Punkte[partner] += b;
                    }
                }
            }
            MatchEntschieden = true;
            Marke("6G3");
            schieber_stoeckwysstich();
            // The state tells the points step whether the Weis took part in the decision.
            set_state(193, wegenWeis ? PunkteNachtrag_WegenWeis : Punktenachtrag);
            return true;
        }
    }
    Marke("6G4");
    schieber_stoeckwysstich();
    const bool ziel1 = Spiel.Punkte[1] + MatchStand[1] >= ziel;
    const bool ziel2 = Spiel.Punkte[2] + MatchStand[2] >= ziel;
    // Ends the round only when exactly one team is at the target; with both or neither, play goes
    // on.
    if (ziel1 != ziel2) {
        set_state(194, Punktenachtrag);
        return true;
    }
    return false;
}

void TTisch::RundeAuswerten() {
    // The state must come first: SetzeWeiterFlag(true) is ignored in any state but WarteAufGeben.
    set_state(195, WarteAufGeben);
    SetzeWeiterFlag(true);
    Art().RundeWerten(*this);
}

}  // namespace duzo
