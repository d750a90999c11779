// Sidi Barrani at the table: the bidding between the deal and the first card, the doubling in the
// first trick and the round's results with the game's files.
#include <algorithm>
#include <exception>
#include <string>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"

namespace duzo {

namespace {

// Counts the unplayed cards of each suit. On a tie the lowest suit number wins, since max_element
// returns the first maximum: counts 3, 3, 2, 1 give 0, and so does an empty hand.
int LaengsteFarbe(const TSpielSituation& s, int sitz) {
    int anzahl[4] = {};
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = s.Hand[sitz][i];
        // The validity check comes first because Farbe is used as an index into an array of four.
        if (IstGueltigeKarte(k) && !k.Gespielt) ++anzahl[k.Farbe];
    }
    return static_cast<int>(std::max_element(anzahl, anzahl + 4) - anzahl);
}

}  // namespace

// Only the organiser may change the limit, and only to 0 up to 600 seconds; a refused call leaves
// the old value in place.
bool TSidiBarrani::ZeitLimiteSetzen(int absender, int organisator, std::int32_t sekunden) {
    if (!IstSitz(absender) || absender != organisator || sekunden < 0 || sekunden > 600) return false;
    ZeitLimite = sekunden;
    return true;
}

// Prepares a new match: clears the bidding, reads the closing rules and loads the thresholds. The
// dealer is handed back unchanged.
int TSidiBarrani::ErsterGeber(TTisch& tisch, int geber) {
    // An unknown kind becomes 2 before it is used to choose the parameter file below.
    if (SidiArt < 1 || SidiArt > 3) SidiArt = 2;
    Bietrunde.AllesLeeren();
    MenschHatGedoppelt[0] = MenschHatGedoppelt[1] = false;
    seitGebotNr_ = -1;
    if (Bieter) Bieter->SidiBietenBeenden(5);
    Schlussregel = tisch.EinstellungBool("Allgemein", "SidiSchlussregel", false);
    BonusSchlussregel = tisch.EinstellungBool("Allgemein", "SidiBonusSchlussregel", true);
    // The two closing rules exclude each other, and the bonus rule wins if both are switched on.
    if (BonusSchlussregel) Schlussregel = false;
    // The defaults stay in force without a data folder, and also when loading throws, because the
    // assignment then never happens.
    Schwellen = TSidiSchwellen{};
    if (!tisch.Wertung.DatenOrdner.empty()) {
        try {
            Schwellen = SidiParameterLaden(SidiParameterDatei(tisch.Wertung.DatenOrdner, SidiArt));
        } catch (const std::exception& e) {
            tisch.Programm().FehlerLoggen(std::string("LoadSidiParams ") + e.what());
        }
    }
    return geber;
}

void TSidiBarrani::SpielphaseStarten(TTisch& tisch) {
    Bietrunde.Zuruecksetzen(tisch.Runde);
    // Two slots are used in turn by the parity of the round, so the previous round's mark
    // survives. The extra + 2 keeps the index at 0 or 1 for negative rounds as well: -3 % 2 is -1,
    // which becomes 1.
    MenschHatGedoppelt[((tisch.Runde % 2) + 2) % 2] = false;
    // No bid has the number -1, so the human counts as not having bid yet.
    seitGebotNr_ = -1;
    tisch.Spiel.SidiUnterModus = 0;
    tisch.set_state(110, SidiBarraniTr);
    tisch.SetzeStatusBox("Sidi Barrani - Es wird geboten.");
    if (Fenster && !tisch.Autoplay1) {
        Fenster->Oeffnen(tisch);
        FensterOffen = true;
    }
    // The bidding of a networked table opens once all four programs have come this far.
    if (tisch.Link().IstNetzSpiel()) tisch.Link().SendeSidiBietenOffen(tisch.Runde);
}

// Runs one step of the bidding while the table is in that state. The result is false in every
// case; progress shows in TischStatus alone.
bool TSidiBarrani::Vorspiel(TTisch& tisch) {
    if (tisch.TischStatus == SidiBarraniTr) {
        tisch.Marke("4c");
        Auktion(tisch);
    }
    return false;
}

bool TSidiBarrani::MenschBietet(TTisch& tisch) const {
    return Fenster != nullptr && FensterOffen && !tisch.Autoplay1;
}

// One polling step of the bidding. It makes or awaits at most the bid of the seat whose turn it is
// and returns, so the table stays responsive; the timer brings the next step.
void TSidiBarrani::Auktion(TTisch& tisch) {
    if (tisch.TischStatus != SidiBarraniTr) return;
    TSidiBietRunde& r = Bietrunde.Der(tisch.Runde);
    // A contract already fixed is taken over before anyone is asked again.
    if (r.KontraktFest()) {
        KontraktUebernehmen(tisch);
        return;
    }
    // The bidding polls at a steady pace while a computer thinks or the human chooses.
    tisch.Timer1.Interval = 50;
    tisch.Timer1Ein();
    const int sitz = Bietrunde.SitzAmGebot(tisch.Spiel.Geber);
    if (tisch.Link().IstNetzSpiel()) {
        NetzAuktion(tisch, sitz);
        return;
    }
    // The human's bid arrives through MenschGebot, so this step only keeps the window up to date.
    // Once seitGebotNr_ equals the current number, the bid has been made and the prompt is left
    // out.
    if (sitz == 1 && MenschBietet(tisch)) {
        if (seitGebotNr_ != Bietrunde.GebotNr)
            Fenster->Nachfuehren(tisch, "Wählen Sie einen Trumpf oder schieben Sie weiter.", false);
        return;
    }
    if (Fenster && FensterOffen) Fenster->Nachfuehren(tisch, tisch.Name(sitz) + " überlegt....", true);
    ComputerBietSchritt(tisch, sitz);
}

// Returns nothing while the computer player has no answer yet; the callers then leave the bidding
// as it is and ask again at the next step.
std::optional<TSidiGebot> TSidiBarrani::ComputerGebot(TTisch& tisch, int sitz) {
    TSidiGebot g;
    if (Bieter) {
        const auto antwort = Bieter->SidiBieten(tisch, sitz);
        if (!antwort) return std::nullopt;
        g = *antwort;
    } else {
        // The least bid: the first to bid names his longest suit at 50, everyone else passes.
        const bool erstes = !IstSitz(Bietrunde.Hoechstgebot(tisch.Runde).Sitz);
        g.Trumpf = erstes ? static_cast<byte>(LaengsteFarbe(tisch.Spiel, sitz)) : SidiSchieben;
        g.Punkte = erstes ? 50 : 0;
    }
    // A double that is not allowed for this seat becomes a pass here, before the bid is evaluated
    // or sent.
    if (g.Trumpf == SidiDoppeln && !Bietrunde.DoppelnErlaubt(tisch.Runde, sitz)) g.Trumpf = SidiSchieben;
    if (g.Misere && SidiArt == 1) g.Misere = 0;
    return g;
}

void TSidiBarrani::ComputerBietSchritt(TTisch& tisch, int sitz) {
    // The turn is checked again, so a call for a seat that is no longer due changes nothing.
    if (tisch.TischStatus != SidiBarraniTr || sitz != Bietrunde.SitzAmGebot(tisch.Spiel.Geber)) return;
    const auto gebot = ComputerGebot(tisch, sitz);
    if (!gebot) return;
    const TSidiGebot g = *gebot;
    TSidiAuswertung a = GebotAuswerten(tisch, sitz, g);
    // A bid the rules refuse keeps the bidding going as a pass.
    if (a == TSidiAuswertung::Abgelehnt) {
        TSidiGebot pass;
        pass.Trumpf = SidiSchieben;
        pass.Punkte = 0;
        GebotAuswerten(tisch, sitz, pass);
    }
}

// Each program decides the bids of its own seats; the organiser evaluates every bid, its own at
// once and a client's when the seat to bid sent it from its line, and sends the verdict to all.
// A client takes the verdicts in the order of the bid numbers, its own bid included, so that all
// four biddings run alike; the contract and a redeal are the organiser's word alone. The bidding
// opens once all four programs are in it, and each bid is made once every program has the one
// before it.
void TSidiBarrani::NetzAuktion(TTisch& tisch, int sitz) {
    TTischLink& link = tisch.Link();
    const bool org = link.IstServer();
    // The redeal is looked at before anything else, since after it neither a contract nor another
    // bid of this round matters.
    if (link.SidiNeuGeben(tisch.Runde)) {
        NeuGeben(tisch);
        return;
    }
    // The contract replaces the verdict on the last bid: the organiser sends no separate message
    // for that bid, so a client waiting for one would never get on.
    if (!org)
        if (const auto k = link.SidiKontraktVon(tisch.Runde)) {
            NetzKontraktUebernehmen(tisch, *k);
            return;
        }
    // Besides its own seat 1, the organiser also bids for each seat without a connected program.
    const bool lokal = sitz == 1 || (org && !link.IstPositionVerbunden(sitz));
    const int nr = Bietrunde.GebotNr;
    if (!NetzGebotFrei(tisch, nr)) return;
    const std::pair<int, int> jetzt{tisch.Runde, nr};
    // Round and bid number together mark what has been sent, so a bid goes out once although this
    // step is polled many times, and a number that recurs in another round is still new.
    if (lokal && netzGesendet_ != jetzt) {
        if (sitz == 1 && MenschBietet(tisch)) {
            if (seitGebotNr_ != nr)
                Fenster->Nachfuehren(tisch, "Wählen Sie einen Trumpf oder schieben Sie weiter.", false);
            return;
        }
        if (Fenster && FensterOffen) Fenster->Nachfuehren(tisch, tisch.Name(sitz) + " überlegt....", true);
        const auto g = ComputerGebot(tisch, sitz);
        if (!g) return;
        // The bid itself only says Slalom; its direction travels beside it.
        const byte richtung = g->Trumpf == Slalom ? SlalomRichtung : 0;
        netzGesendet_ = jetzt;
        if (org)
            NetzGebotAuswerten(tisch, sitz, *g, richtung);
        else
            link.SendeSidiGebot(tisch.Runde, nr, sitz, {*g, richtung});
        // A client does not evaluate its own bid here. It waits for the organiser's verdict, which
        // a later step reads below.
        return;
    }
    // The organiser has already judged this bid of its own, so there is no message to wait for.
    if (lokal && org) return;
    const auto g = link.SidiGebotVon(tisch.Runde, nr, sitz);
    if (!g) return;
    if (org) {
        NetzGebotAuswerten(tisch, sitz, g->Gebot, g->Richtung);
        return;
    }
    // Anything other than undeslalom counts as obeslalom, so a missing direction still gives a
    // playable one.
    if (g->Gebot.Trumpf == Slalom) SlalomRichtung = g->Richtung == undeslalom ? undeslalom : obeslalom;
    if (GebotAuswerten(tisch, sitz, g->Gebot) == TSidiAuswertung::Abgelehnt)
        tisch.Programm().FehlerLoggen("Sidi: Gebot des Organisators nicht annehmbar N=" + std::to_string(nr));
}

bool TSidiBarrani::GebotFrei(TTisch& tisch) {
    return !tisch.Link().IstNetzSpiel() || NetzGebotFrei(tisch, Bietrunde.GebotNr);
}

// Both conditions must hold: the bidding is open for this round, and the confirmed number has
// reached nr. Bid 3 waits while only 2 is confirmed.
bool TSidiBarrani::NetzGebotFrei(TTisch& tisch, int nr) {
    TTischLink& link = tisch.Link();
    return link.SidiBietenOffen(tisch.Runde) && link.SidiGebotNrBestaetigt(tisch.Runde) >= nr;
}

// The organiser's judgement of one bid. It cleans the bid, tries it on a copy of the auction and
// then chooses by the outcome which message the clients get and whether its own auction moves on.
void TSidiBarrani::NetzGebotAuswerten(TTisch& tisch, int sitz, TSidiGebot g, byte richtung) {
    TTischLink& link = tisch.Link();
    const int nr = Bietrunde.GebotNr;
    const int runde = tisch.Runde;
    TSidiGebot schieben;
    schieben.Trumpf = SidiSchieben;
    schieben.Punkte = 0;
    if (g.Trumpf == Slalom) SlalomRichtung = richtung == undeslalom ? undeslalom : obeslalom;
    // A bid the rules refuse counts as a pass (never as a double).
    if (!(g.Trumpf == SidiSchieben || g.Trumpf == SidiDoppeln ||
          (IstSidiTrumpf(g.Trumpf) && IstSidiPunktzahl(g.Punkte))))
        g = schieben;
    if (g.Misere && SidiArt == 1) g.Misere = 0;
    // Points sent along with a pass or a double are dropped, so that all programs enter the same
    // bid.
    if (g.Trumpf == SidiSchieben || g.Trumpf == SidiDoppeln) g.Punkte = 0;
    // The evaluation may end the bidding and move the table on: what it does is known before.
    TSidiAuktion probe = Bietrunde;
    TSidiAuswertung a = probe.Auswerten(runde, tisch.Spiel.Geber, sitz, g);
    if (a == TSidiAuswertung::Abgelehnt && g.Trumpf != SidiSchieben) {
        tisch.Programm().FehlerLoggen("Sidi: Gebot abgelehnt, gilt als Schieben S=" + std::to_string(sitz));
        g = schieben;
        // The copy is taken afresh, so nothing of the refused attempt flows into the pass.
        probe = Bietrunde;
        a = probe.Auswerten(runde, tisch.Spiel.Geber, sitz, g);
    }
    switch (a) {
        case TSidiAuswertung::Abgelehnt:
            return;
        // The real auction is not advanced here: the last pass exists only in the copy, and the
        // organiser carries out the redeal in NetzAuktion like the clients.
        case TSidiAuswertung::NeuGeben:
            // Every program shows the redeal once all are ready for it (NetzAuktion).
            link.SidiNeuGebenStarten(runde);
            return;
        case TSidiAuswertung::Kontrakt: {
            // Copied before the evaluation, because KontraktUebernehmen replaces Slalom in the
            // stored contract by its direction. The clients thus get Slalom as the contract and
            // the direction in the round's trump, which is only known after GebotAuswerten and
            // therefore sent after it.
            const TSidiGebot kontrakt = probe.Der(runde).Kontrakt;
            GebotAuswerten(tisch, sitz, g);
            link.SendeSidiKontrakt(
                runde, {kontrakt, tisch.Spiel.Trumpf, IstSitz(probe.Doppler) ? probe.Doppler : 0});
            return;
        }
        case TSidiAuswertung::Weiter:
            // The verdict carries the number the bid was made under; nr was read on entry, before
            // the evaluation moves the auction on.
            link.SendeSidiGebot(runde, nr, sitz, {g, richtung});
            GebotAuswerten(tisch, sitz, g);
            return;
    }
}

// A client's way into play. It received no verdict for the last bid, so the final entry is rebuilt
// from the contract message before the normal takeover runs.
void TSidiBarrani::NetzKontraktUebernehmen(TTisch& tisch, const TTischLink::TSidiNetzKontrakt& k) {
    TSidiBietRunde& r = Bietrunde.Der(tisch.Runde);
    r.Kontrakt = k.Kontrakt;
    r.Kontrakt.GebotNr = Bietrunde.GebotNr;
    if (IstSitz(k.Doppler)) {
        // The double was the last action of the bidding.
        TSidiGebot d;
        d.Sitz = k.Doppler;
        // With 0 points the double is passed over when RundeWerten looks for the opponents' last
        // real bid in this list.
        d.Punkte = 0;
        d.Trumpf = SidiDoppeln;
        d.Gedoppelt = 1;
        d.GebotNr = Bietrunde.GebotNr;
        r.Gebote[k.Doppler] = d;
        r.Liste.push_back({k.Doppler, d});
        Bietrunde.Doppler = k.Doppler;
    } else {
        r.Gebote[k.Kontrakt.Sitz] = r.Kontrakt;
        r.Liste.push_back({k.Kontrakt.Sitz, r.Kontrakt});
    }
    // Has to come before the takeover, which reads SlalomRichtung to turn the contract's Slalom
    // into a direction.
    if (k.Kontrakt.Trumpf == Slalom) SlalomRichtung = k.RundenTrumpf == undeslalom ? undeslalom : obeslalom;
    KontraktUebernehmen(tisch);
}

// Takes the human's bid from seat 1. Away from the network a double may come out of turn; any
// other bid needs the turn and an unanswered bid number. Abgelehnt leaves the auction as it was,
// so the human can choose again.
TSidiAuswertung TSidiBarrani::MenschGebot(TTisch& tisch, byte trumpf, bool misere, std::int32_t punkte) {
    if (tisch.TischStatus != SidiBarraniTr) return TSidiAuswertung::Abgelehnt;
    if (trumpf != SidiDoppeln) {
        if (Bietrunde.SitzAmGebot(tisch.Spiel.Geber) != 1 || seitGebotNr_ == Bietrunde.GebotNr)
            return TSidiAuswertung::Abgelehnt;
    } else if (Bieter) {
        // A double can cut in while a computer player is thinking, so its calculation is ended
        // first.
        Bieter->SidiBietenBeenden(1);
    }
    TSidiGebot g;
    g.Trumpf = trumpf;
    g.Punkte = trumpf == SidiSchieben || trumpf == SidiDoppeln ? 0 : punkte;
    // Misere goes only with a real bid, and not in kind 1; otherwise the wish is dropped silently.
    g.Misere = misere && SidiArt != 1 && trumpf != SidiSchieben && trumpf != SidiDoppeln ? 1 : 0;
    // Read before the evaluation, which moves GebotNr on; seitGebotNr_ must hold the number that
    // was answered.
    const std::int32_t nr = Bietrunde.GebotNr;
    if (tisch.Link().IstNetzSpiel()) {
        // At a networked table the human bids in turn only; the organiser judges the bid.
        if ((trumpf == SidiDoppeln && Bietrunde.SitzAmGebot(tisch.Spiel.Geber) != 1) ||
            !NetzGebotFrei(tisch, nr))
            return TSidiAuswertung::Abgelehnt;
        const std::pair<int, int> jetzt{tisch.Runde, nr};
        // A second click on the same bid number is refused while the first one is still on its
        // way.
        if (netzGesendet_ == jetzt) return TSidiAuswertung::Abgelehnt;
        netzGesendet_ = jetzt;
        seitGebotNr_ = nr;
        const byte richtung = trumpf == Slalom ? SlalomRichtung : 0;
        if (tisch.Link().IstServer())
            NetzGebotAuswerten(tisch, 1, g, richtung);
        else
            tisch.Link().SendeSidiGebot(tisch.Runde, nr, 1, {g, richtung});
        // Here Weiter only says that the bid was handed over. A client learns the verdict later
        // through NetzAuktion.
        return TSidiAuswertung::Weiter;
    }
    const TSidiAuswertung a = GebotAuswerten(tisch, 1, g);
    if (a != TSidiAuswertung::Abgelehnt && trumpf != SidiDoppeln) seitGebotNr_ = nr;
    return a;
}

// The common path for bids of humans, computers and the network. A refused bid changes nothing and
// leaves no line in the result file.
TSidiAuswertung TSidiBarrani::GebotAuswerten(TTisch& tisch, int sitz, TSidiGebot gebot) {
    if (tisch.TischStatus != SidiBarraniTr) return TSidiAuswertung::Abgelehnt;
    const TSidiAuswertung a = Bietrunde.Auswerten(tisch.Runde, tisch.Spiel.Geber, sitz, gebot);
    if (a == TSidiAuswertung::Abgelehnt) return a;
    const TSidiBietRunde& r = Bietrunde.Der(tisch.Runde);
    // The text uses the bid as the auction stored it, which may differ from the one passed in;
    // that one serves only if the list is empty.
    const TSidiGebot& b = r.Liste.empty() ? gebot : r.Liste.back().Gebot;
    if (gebot.Trumpf == SidiSchieben)
        ResultatSchreiben(tisch, tisch.Name(sitz) + " bietet nicht.");
    else if (gebot.Trumpf == SidiDoppeln)
        ResultatSchreiben(tisch, tisch.Name(sitz) + " hat in der Bietphase gedoppelt.");
    else
        ResultatSchreiben(tisch, tisch.Name(sitz) + " bietet " + std::to_string(b.Punkte) + " " +
                                     TrumpfName(b.Trumpf) + " M=" + std::to_string(b.Misere));
    // Comes after the result line, because it may close the bidding and start play or a redeal.
    Ausgewertet(tisch, a);
    return a;
}

// Chooses what follows an accepted bid: a redeal, the start of play or, with the bidding still
// open, a refreshed window and a running timer.
void TSidiBarrani::Ausgewertet(TTisch& tisch, TSidiAuswertung a) {
    if (a == TSidiAuswertung::NeuGeben) {
        NeuGeben(tisch);
        return;
    }
    if (a == TSidiAuswertung::Kontrakt) {
        KontraktUebernehmen(tisch);
        return;
    }
    if (Fenster && FensterOffen) Fenster->Nachfuehren(tisch, "", false);
    tisch.Timer1Ein();
}

// Ends a bidding without any bid and sends the table back to dealing. The score history of the
// round before is restored: round 5 takes that of round 4, and round 1 keeps 1, as there is none
// before it.
void TSidiBarrani::NeuGeben(TTisch& tisch) {
    ResultatSchreiben(tisch, "Niemand hat geboten - Karten werden neu gegeben.");
    if (Fenster && FensterOffen) Fenster->Schliessen();
    FensterOffen = false;
    // The round is dealt anew: its score history is the last round's.
    tisch.VerlaufslistenUebernehmen(tisch.Runde - 1 < 1 ? 1 : tisch.Runde - 1);
    tisch.SetzeStatusBox("Niemand hat geboten. Die Karten werden neu verteilt. ( " +
                         std::to_string(tisch.MatchStand[1]) + ":" + std::to_string(tisch.MatchStand[2]) +
                         " )");
    tisch.set_state(127, WarteAufGeben);
    tisch.SetzeWeiterFlag(true);
    if (auto* anzeige = tisch.Anzeige()) anzeige->TischNeuZeichnen();
    tisch.Timer1Ein();
}

// The single way from the bidding into play, used after a local bid as well as for a contract from
// the organiser. It settles the slalom direction, makes the bidder trump maker and leader of the
// first trick, and opens play.
void TSidiBarrani::KontraktUebernehmen(TTisch& tisch) {
    if (Bieter) Bieter->SidiBietenBeenden(2);
    TSidiBietRunde& r = Bietrunde.Der(tisch.Runde);
    TSpielSituation& spiel = tisch.Spiel;
    // A contract without a valid seat is given to seat 1, so the seat indices below stay in range.
    const int d = IstSitz(r.Kontrakt.Sitz) ? r.Kontrakt.Sitz : 1;
    if (Fenster && FensterOffen) Fenster->Schliessen();
    FensterOffen = false;
    byte trumpf = r.Kontrakt.Trumpf;
    if (trumpf == Slalom) {
        // Only a human declarer at a local table is asked for the direction. It is read straight
        // after the dialog call, so that call has to return with the choice made. In the other
        // cases the direction noted with the bid applies.
        if (d == 1 && !tisch.Autoplay1 && Fenster && !tisch.Link().IstNetzSpiel()) {
            tisch.set_state(78, Sidi1WaehltObeOderUnde);
            tisch.Entscheidungen().SlalomObeOderUndeZeigen(tisch);
            trumpf = tisch.Schieber().SlalomRichtung == undeslalom ? undeslalom : obeslalom;
        } else {
            trumpf = SlalomRichtung == undeslalom ? undeslalom : obeslalom;
        }
        // The contract keeps the direction from here on, so its text and the scoring see the mode
        // really played.
        r.Kontrakt.Trumpf = trumpf;
    }
    spiel.Trumpf = trumpf;
    spiel.SidiUnterModus = r.Kontrakt.Misere ? 1 : 0;
    spiel.TrumpfMacher = d;
    spiel.AmZug = d;
    spiel.AktStich.Ausspieler = d;
    spiel.AktStich.Anzahl = 0;
    // Needs spiel.Trumpf from above.
    tisch.TrumpfAufHaende();
    if (auto* anzeige = tisch.Anzeige()) anzeige->TrumpfZeigen(trumpf);
    // The starting position is stored only now, so it contains the trump, the leader and the
    // adjusted hands.
    tisch.RundenStart[0] = spiel;
    tisch.set_state(77, Im_Spiel);
    tisch.SetzeStatusBox(KontraktAnzeigen(tisch));
    tisch.Timer1Ein();
}

// Accepts a double during the first trick: the contract must be fixed and not doubled yet, the
// seat must belong to the opposing team, and fewer than four cards may lie played. After three
// cards it is still possible, after the fourth no longer.
bool TSidiBarrani::DoppelnSetzen(TTisch& tisch, int sitz) {
    TSidiBietRunde& r = Bietrunde.Der(tisch.Runde);
    if (!IstSitz(sitz) || !r.KontraktFest() || r.Kontrakt.Gedoppelt || tisch.TischStatus != Im_Spiel ||
        SidiTeam(sitz) == SidiTeam(r.Kontrakt.Sitz) || tisch.Spiel.KartenGespielt >= 4)
        return false;
    r.Kontrakt.Gedoppelt = 1;
    Bietrunde.Doppler = sitz;
    ResultatSchreiben(tisch, tisch.Name(sitz) + " doppelt in Stich 1.");
    tisch.SetzeStatusBox(KontraktAnzeigen(tisch));
    return true;
}

// The other programs hear of a double only after it was accepted here.
bool TSidiBarrani::DoppelnEigenerSitz(TTisch& tisch, int sitz) {
    if (!DoppelnSetzen(tisch, sitz)) return false;
    if (tisch.Link().IstNetzSpiel()) tisch.Link().SendeSidiDoppeln(tisch.Runde, sitz);
    return true;
}

void TSidiBarrani::DoppelnKlick(TTisch& tisch) {
    // The click is noted even if the double is then refused. The slot follows the round's parity
    // as in SpielphaseStarten, which clears it.
    MenschHatGedoppelt[((tisch.Runde % 2) + 2) % 2] = true;
    DoppelnEigenerSitz(tisch, 1);
    if (auto* anzeige = tisch.Anzeige()) anzeige->StatusZeileZeichnen();
}

// Without a fixed contract the default values come back; negative contract points are raised to 0.
TSidiBarrani::TKontraktStand TSidiBarrani::KontraktDerRunde(const TTisch& tisch) const {
    const TSidiBietRunde& r = Bietrunde.Der(tisch.Runde);
    if (!r.KontraktFest()) return {};
    return {std::max(r.Kontrakt.Punkte, 0), r.Kontrakt.Gedoppelt != 0, r.Kontrakt.Misere != 0};
}

std::string TSidiBarrani::KontraktAnzeigen(TTisch& tisch) {
    if (tisch.TischStatus == SidiBarraniTr) return "Sidi Barrani - Es wird geboten.";
    return SidiKontraktText(Bietrunde.Der(tisch.Runde).Kontrakt, tisch.SitzNamen(), Bietrunde.Doppler);
}

// Writes only at a local table with a data folder. The file is chosen by the current year and
// month in UTC, so a match over the turn of a month spreads over two files.
void TSidiBarrani::ResultatSchreiben(TTisch& tisch, const std::string& zeile) {
    if (tisch.Wertung.DatenOrdner.empty() || tisch.Link().IstNetzSpiel()) return;
    const common::TDatumTeile jetzt = common::DecodeDateTime(JetztUtc());
    if (!SidiZeileAnfuegen(SidiResultatDatei(tisch.Wertung.DatenOrdner, jetzt.Jahr, jetzt.Monat), zeile))
        tisch.Programm().FehlerLoggen("SidiResultatSchreiben");
}

// Scores the contract, then feeds the statistics, the result file and the learned thresholds, and
// finally closes the round. Failures in these files are logged and do not keep the round from
// being closed.
void TSidiBarrani::RundeWerten(TTisch& tisch) {
    const TSidiGebot k = Bietrunde.Der(tisch.Runde).Kontrakt;
    const TSidiRundenErgebnis e = SidiRundeWerten(k, tisch.MatchStand, tisch.Spiel.Punkte, tisch.Runde,
                                                  tisch.SitzNamen(), RegelnDesSpiels());
    const std::filesystem::path& ordner = tisch.Wertung.DatenOrdner;
    const int d = IstSitz(k.Sitz) ? k.Sitz : 1;
    // The statistics are also kept for networked games, whereas the result lines and the
    // parameters are left out there.
    if (!ordner.empty()) {
        if (!SidiSpielSpeichern(SidiStatistikDatei(ordner), {e.Gewinn1, e.Gewinn2, k.Punkte, SidiTeam(d),
                                                             e.BonusTeam, static_cast<byte>(k.Gedoppelt)}))
            tisch.Programm().FehlerLoggen("SidiSpielSpeichern");
    }
    ResultatSchreiben(tisch, e.Resultatzeile);
    if (!e.ChatZeile.empty()) tisch.Programm().InfoPufferAnfuegen(e.ChatZeile);
    if (!ordner.empty() && !tisch.Link().IstNetzSpiel()) {
        TSidiRundeFuerParameter p;
        p.DeclarerPunkte = tisch.Spiel.Punkte[d];
        p.Kontrakt = k.Punkte;
        p.Gedoppelt = k.Gedoppelt != 0;
        p.Misere = k.Misere != 0;
        p.Trumpf = tisch.Spiel.Trumpf;
        p.Declarer = d;
        p.Doppler = Bietrunde.Doppler;
        // The opponents' last real bid.
        for (const TSidiGebotsEintrag& g : Bietrunde.Der(tisch.Runde).Liste)
            if (g.Gebot.Punkte > 0 && SidiTeam(g.Sitz) != SidiTeam(d) && IstSidiTrumpf(g.Gebot.Trumpf)) {
                // Each later match overwrites the earlier one, so the last remains. A Slalom bid
                // is entered as obeslalom whichever direction was meant.
                p.GegnerTrumpf = g.Gebot.Trumpf == Slalom ? static_cast<byte>(obeslalom) : g.Gebot.Trumpf;
                p.GegnerMisere = g.Gebot.Misere != 0;
            }
        try {
            SidiParameterAnpassen(SidiParameterDatei(ordner, SidiArt), p);
        } catch (const std::exception& ex) {
            tisch.Programm().FehlerLoggen(std::string("SidiParamsAnpassen ") + ex.what());
        }
    }
    // Stands last, after everything above has read the contract, the points and the totals of this
    // round.
    tisch.RundeAbschliessen(e.Wertung);
}

}  // namespace duzo
