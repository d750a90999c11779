/*
 * These are the steps in which single game kinds depart from the plain answers of their shared
 * base: picking the dealer, starting a round, choosing trump, bidding, reacting to a played card.
 * The hooks receive the table, and several act only if its TischStatus names a state of theirs, so
 * the status carries a round from one call to the next. What must outlast a call lies in the table
 * or in the kind's own fields, such as Hoechstbietender in Sticheln or weisVeroeffentlicht_ in
 * Handjass.
 */
#include "duzo/engine/spielarten/arten.h"

#include <algorithm>
#include <string>

#include "duzo/engine/tisch.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"

namespace duzo {

// ---------------------------------------------------------------------------- Schieber

std::string TSchieber::Titel(const TTisch& tisch) const {
    return tisch.Regeln.CoiffeurArt != Kein ? "Coiffeur-Schieber" : Name();
}

int TSchieber::ErsterGeber(TTisch& tisch, int geber) {
    // A best-of match: the seat before the next game's leader deals.
    const int vorhand = tisch.BestOfVorhandWaehlen();
    // Seats run in a ring from 1 to 4: leader 3 makes seat 2 deal, leader 1 makes seat 4 deal. If
    // no valid seat comes back, the given dealer stays.
    if (IstSitz(vorhand)) return vorhand == 1 ? 4 : vorhand - 1;
    return geber;
}

void TSchieber::SpielphaseStarten(TTisch& tisch) {
    // A new deal forgets the decisions of the special rows made two rounds ago.
    if (tisch.Regeln.CoiffeurArt == Coiff2) {
        // The slot goes by the round's parity: round 5 clears what round 3 left, while round 4's
        // choices stay readable.
        WahlDerRunde(tisch.Runde) = TCoiffeurjassWahl{};
        DreiMalDreiComputerWahl = 9;
    }
    if (tisch.Regeln.CoiffeurArt == Coiff1 || tisch.Regeln.CoiffeurArt == Coiff2)
        tisch.set_state(111, Coiffeur1);
    else
        tisch.set_state(112, vorhandtrumpf);
}

// True is returned only after a step of the Coiffeur trump dialog. The decision window is shown
// too, but the answer is then still false.
bool TSchieber::Vorspiel(TTisch& tisch) {
    // The range test relies on Coiffeur1 to Coiffeur5 following one another in the state order; a
    // state inserted between them would open this dialog as well.
    if (tisch.TischStatus >= Coiffeur1 && tisch.TischStatus <= Coiffeur5) {
        tisch.Marke("4a");
        CoiffeurTrumpfWahl(tisch);
        return true;
    }
    if (tisch.TischStatus == CoiffeurEntscheidungsFenster) {
        tisch.Marke("4b");
        CoiffeurEntscheidungZeigen(tisch);
    }
    return false;
}

// The tests are separate ifs, so a step that moves the table to a state tested further down is
// followed up in the same call. The order therefore matters: vorhandtrumpf comes last, and a push
// made there is taken up by the next call at the earliest.
void TSchieber::Trumpfwahl(TTisch& tisch) {
    // The autoplay's answer was not there yet (held back in B-mode, or still on its thread).
    if (tisch.TischStatus == WarteAufAutoPlayGeschobenTrumpf) tisch.set_state(322, geschobentrumpf);
    if (tisch.TischStatus == geschobentrumpf) {
        tisch.Marke("9");
        tisch.GeschobenTrumpfSchritt();
        // After an aborted tick the tests below are skipped, even if the status already matches
        // one of them.
        if (tisch.TickAbgebrochen()) return;
    }
    if (tisch.TischStatus == WarteAufSlalomGeschobenTrumpf) {
        tisch.Marke("10");
        tisch.SlalomRichtungSchritt();
        if (tisch.TickAbgebrochen()) return;
    }
    if (tisch.TischStatus == MacheTrumpfUndStarte) {
        tisch.Marke("11");
        tisch.GeschobenTrumpfAnwenden();
    }
    if (tisch.TischStatus == vorhandtrumpf) {
        tisch.Marke("12");
        tisch.VorhandTrumpfSchritt();
    }
}

void TSchieber::RundeWerten(TTisch& tisch) {
    tisch.SchieberHaendeSpeichern();
    tisch.SchieberRundeWerten(tisch.Spiel);
}

// ---------------------------------------------------------------------------- Sticheln

// The seat the evaluation named opens the auction, so the seat before it deals; it is used once.
namespace {
// geber is written only when the result is true, so ErsterGeber can ignore the result. A named
// opener 3 gives dealer 2, and the 0 stored afterwards makes the next call answer false.
bool EroeffnerGeber(TTisch& tisch, int& geber) {
    int& eroeffner = tisch.Wertung.Sticheln.NaechsterEroeffner;
    if (!IstSitz(eroeffner)) return false;
    geber = eroeffner == 1 ? 4 : eroeffner - 1;
    eroeffner = 0;
    return true;
}
}  // namespace

int TSticheln::ErsterGeber(TTisch& tisch, int geber) {
    // A new game counts its rounds from 1 again.
    KeinGebotRunde = -1;
    EroeffnerGeber(tisch, geber);
    return geber;
}

int TSticheln::NaechsterGeber(TTisch& tisch, int geber) {
    if (EroeffnerGeber(tisch, geber)) return geber;
    // Here the highest bidder deals himself, not the seat before him. Hoechstbietender must still
    // hold the finished round's value when this is called.
    return IstSitz(Hoechstbietender) ? Hoechstbietender : geber;
}

void TSticheln::NachDemGeben(TTisch& tisch) {
    tisch.Spieler().GeboteSchaetzen(tisch);
}

bool TSticheln::NachDemAusteilen(TTisch& tisch) {
    tisch.set_state(103, Warte_auf_Eingabe);
    // The bidding of a networked table waits until every seat has reached this round.
    if (tisch.Link().IstNetzSpiel()) tisch.Link().SendeRundenStand(tisch.Runde);
    return true;
}

bool TSticheln::Ansagen(TTisch& tisch) {
    bool fertig = false;
    if (tisch.TischStatus == Es_wird_geboten) {
        tisch.Marke("15");
        SticheAnsagenSchritt(tisch);
        // The status is read again because the step itself may have started play; only then does
        // the caller get true.
        fertig = tisch.TischStatus == Im_Spiel;
    }
    // Bidding is tested after the announcements, so an auction that ends here has its first
    // announcement in a later call.
    if (tisch.TischStatus == Warte_auf_Eingabe && tisch.Link().AlleRundeGleich(tisch)) {
        tisch.Marke("16");
        BietSchritt(tisch);
    }
    return fertig;
}

// ---------------------------------------------------------------------------- Differenzler

void TDifferenzler::NachDemGeben(TTisch& tisch) {
    // Under rules 2 and 3 a seat has yet to choose the trump at this point, so no estimates are
    // made here.
    if (DiffTrumpfRegel < 2) tisch.Spieler().DifferenzlerAnsagenSetzen(tisch);
}

bool TDifferenzler::NachDemAusteilen(TTisch& tisch) {
    tisch.set_state(103, Warte_auf_Eingabe);
    return true;
}

void TDifferenzler::TrumpfDurchComputer(TTisch& tisch) {
    if (tisch.TischStatus == DiffTrumpfenAusspieler) ComputerTrumpf(tisch);
}

// ---------------------------------------------------------------------------- Guggitaler

bool TGuggitaler::RundeEntschieden(TTisch& tisch) {
    const bool netz = tisch.Link().IstNetzSpiel();
    // The setting is consulted only offline; at a networked table a local preference cannot hold
    // the check back.
    if (!netz && !tisch.EinstellungBool("Allgemein", "GuggiExpress", true)) return false;
    return tisch.Geber.GuggiExpress(tisch.Spiel, tisch.RegelnAktuell(), !netz);
}

int TGuggitaler::NaechsterGeber(TTisch& tisch, int geber) {
    // Only the deal of round 6 is decided by the totals. With totals 120, 80, 95, 80 the minimum
    // is 80 and seats 2 and 4 are collected; if seat 2 is drawn, seat 1 deals.
    if (tisch.Runde != 6) return geber;
    const ProSitz<std::int32_t>& stand = tisch.MatchStand;
    int minimum = stand[1];
    for (int s = 2; s <= 4; ++s) minimum = std::min(minimum, stand[s]);
    int sitze[4], anzahl = 0;
    std::string namen;
    for (int s = 1; s <= 4; ++s)
        if (stand[s] == minimum) {
            sitze[anzahl++] = s;
            namen += tisch.Name(s) + ", ";
        }
    if (namen.size() >= 2) namen.resize(namen.size() - 2);
    // The minimum comes from the same four totals, so at least one seat is found and sitze[0] is
    // filled. A single lowest seat uses up no random number.
    const int fuehrt = anzahl == 1 ? sitze[0] : sitze[Random(anzahl)];
    geber = fuehrt == 1 ? 4 : fuehrt - 1;
    std::string text = "Guggitaler, Teil II :\n" + namen;
    if (anzahl == 1)
        text += " hat am wenigsten Punkte.\n" + tisch.Name(geber) + " gibt also die Karten.";
    else
        text += " haben am wenigsten Punkte. Das Los entscheidet über das Ausspiel:\n" + tisch.Name(fuehrt) +
                " darf in der nächsten Runde ausspielen.\n" + tisch.Name(geber) + " verteilt die Karten.";
    // Under autoplay only the message is dropped; the new dealer counts all the same.
    if (!tisch.autoplaytimer.Enabled) tisch.Dialoge().InfoMeldung(text);
    return geber;
}

// The dealer is passed through unchanged; the hook serves only to announce part II.
int TGuggitalerTutti::NaechsterGeber(TTisch& tisch, int geber) {
    if (tisch.Regeln.GuggiRunden == 8 && tisch.Runde == 5 && !tisch.autoplaytimer.Enabled)
        tisch.Dialoge().InfoMeldung("Guggitaler Teil II:\nAb jetzt wird vorwärts gespielt.");
    return geber;
}

// ---------------------------------------------------------------------------- Handjass

void THandjass::SpielphaseStarten(TTisch& tisch) {
    if (!AussetzenVerboten) tisch.set_state(113, HandjassJA1);
}

void THandjass::Mitspielen(TTisch& tisch) {
    if (tisch.TischStatus >= HandjassJA1 && tisch.TischStatus <= HandjassJA4) {
        tisch.Marke("6");
        EntscheidungsSchritt(tisch);
    }
}

void THandjass::OhneSpieler1(TTisch& tisch) {
    if (!tisch.SpieltMit[1]) OhneSpieler1Weiter(tisch);
}

// The first three cards of a round rearm the flag, and from the fourth on the Weis are published
// until it is set. The hook must therefore run during the first trick, or a flag left from the
// round before would suppress the new one.
void THandjass::NachDerKarte(TTisch& tisch) {
    TSpielSituation& spiel = tisch.Spiel;
    if (spiel.KartenGespielt < 4) {
        weisVeroeffentlicht_ = false;
        return;
    }
    if (weisVeroeffentlicht_) return;
    // The seats' Weis of the whole hands, the played cards included, as they were found at the deal.
    TSpielSituation kopie = spiel;
    // The open marks are wiped in the copy only, so those read below come from the Weis search and
    // not from the play, and the live hands keep theirs.
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 9; ++i) kopie.Hand[s][i].Offen = 0;
    TWeisTisch weisTisch;
    weisTisch.SpieltMit = tisch.SpieltMit;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, tisch.RegelnAktuell(), false, tisch.Regeln.VierlingeExtra, punkte, true, schluessel,
                   &weisTisch);
    ProKarte<bool> gezeigt{};
    for (int s = 1; s <= 4; ++s) {
        // A seat without Weis points reveals nothing, even if cards of its hand are marked open.
        if (punkte[s] <= 0) continue;
        for (int i = 1; i <= 9; ++i)
            if (kopie.Hand[s][i].Offen && IstGueltigeKarte(kopie.Hand[s][i]))
                gezeigt[KartenIndex(kopie.Hand[s][i])] = true;
    }
    WeiskartenBekanntMachen(spiel, gezeigt, weisVeroeffentlicht_);
}

// ---------------------------------------------------------------------------- Sidi Barrani

void TSidiBarrani::NachDerKarte(TTisch& tisch) {
    // Testing for exactly 12 clears the marks once instead of after every later card. Without a
    // display there is nothing to clear.
    if (tisch.Spiel.KartenGespielt == 12 && tisch.Anzeige()) tisch.Anzeige()->SidiMarkenLoeschen();
}

// ---------------------------------------------------------------------------- Misère Molotow

void TMisereMolotow::TrumpfDurchAbwurf(TTisch& tisch, int sitz) {
    const int gespielt = tisch.Spiel.KartenGespielt;
    if (sitz == 1 && gespielt > 4) return;
    // Past the first trick the Weis were shown already: the display is not asked again.
    const std::int32_t summe = tisch.WeisAnzeigeSumme;
    tisch.WeisAnzeigeVorbereiten();
    // The sum is saved before the new search and put back from the fourth card on. Seat 3
    // discarding at 6 cards has the Weis found again but keeps the old sum; at 3 cards the new sum
    // stands. Seat 1 still gets through at exactly 4 cards, also with the old sum.
    if (gespielt >= 4) tisch.WeisAnzeigeSumme = summe;
}

}  // namespace duzo
