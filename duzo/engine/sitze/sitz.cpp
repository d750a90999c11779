/*
 * Gets cards, trumps, announcements and bids from whoever decides for a seat. TSitze picks the
 * source: for trump in Schieber the game-code log is asked first and then the seat, which is the
 * human at seat 1, the link for a remote seat, and the computer otherwise. A card chosen ahead
 * comes before a recorded card. Answers go into the table's state or out parameters; `leer`, slot
 * 0 or a false result mostly mean that there is no answer yet, so the table must be able to ask
 * again on a later tick. The human seat holds a computer seat that answers for it under autoplay.
 */
#include "duzo/engine/sitze/sitz.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

namespace duzo {

namespace {
// Seats 1 and 3 belong together, as do 2 and 4.
int Partner(int sitz) {
    return sitz > 2 ? sitz - 2 : sitz + 2;
}
}  // namespace

// ---------------------------------------------------------------------------- computer

TComputerSpieler& TComputerSitz::Spieler(TTisch& tisch) const {
    // A seat may have a computer player of its own; without one it shares the table's.
    return spieler_ ? *spieler_ : tisch.Spieler();
}

int TComputerSitz::Karte(TTisch& tisch) {
    const TSpielSituation& s = tisch.Spiel;
    // The last trick leaves no choice worth asking for, except where it still decides the penalty.
    if (s.StichNr == 9 && tisch.Art().Info().LetzterStichOhneWahl) {
        // The first allowed card is taken without asking the player. 0 means that no card can be
        // played.
        const TKartenListe liste = ErlaubteKartenStandard(s, tisch.RegelnAktuell());
        return liste.Anzahl > 0 ? liste.Karten[0] : 0;
    }
    return Spieler(tisch).ComputerKarteWaehlen(s, tisch.RegelnAktuell());
}

bool TComputerSitz::VorhandTrumpf(TTisch& tisch, int sitz) {
    // On true the answer is still open: the table just changes to its waiting state, and neither a
    // trump nor a push is announced here.
    if (Spieler(tisch).TrumpfWirdBerechnet(tisch, false, sitz)) {
        tisch.set_state(209, threadwarteaufvorhandtrumpf);
        return true;
    }
    byte trumpf = leer;
    // False means a push. The link is told before the state moves on to the partner's choice.
    if (!tisch.Was_SchieberTrumpf(false, sitz, trumpf)) {
        tisch.Link().SendeTrumpfAnsage(sitz, geschoben);
        tisch.set_state(203, geschobentrumpf);
    } else {
        tisch.SchieberTrumpfMachen(sitz, trumpf);
    }
    return true;
}

bool TComputerSitz::GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) {
    if (Spieler(tisch).TrumpfWirdBerechnet(tisch, true, sitz)) {
        tisch.set_state(210, threadwarteaufgeschobentrumpf);
        // `leer` tells the caller that the choice is still to come.
        wahl = leer;
        return true;
    }
    byte trumpf = leer;
    tisch.Was_SchieberTrumpf(true, sitz, trumpf);
    // undeslalom is passed on as GSlalom, the general Slalom choice; every other value goes
    // through unchanged.
    wahl = trumpf == undeslalom ? static_cast<int>(GSlalom) : trumpf;
    return true;
}

bool TComputerSitz::SlalomRichtung(TTisch& tisch, int sitz) {
    // A direction already chosen is kept. Otherwise Was_SchieberTrumpf is called for the direction
    // it may leave in the table, its `trumpf` is ignored, and obeslalom is the fallback when the
    // direction is still `leer`.
    if (tisch.Schieber().SlalomRichtung == leer) {
        byte trumpf = leer;
        tisch.Was_SchieberTrumpf(false, sitz, trumpf);
        if (tisch.Schieber().SlalomRichtung == leer) tisch.Schieber().SlalomRichtung = obeslalom;
    }
    tisch.Spiel.Trumpf = tisch.Schieber().SlalomRichtung;
    return true;
}

bool TComputerSitz::DiffTrumpf(TTisch& tisch, int sitz) {
    // A value already fixed for the round takes precedence over the computer player's choice.
    const auto wert = tisch.DiffTrumpfDerRunde();
    byte trumpf = wert ? *wert : Spieler(tisch).DifferenzlerTrumpfWaehlen(tisch.Spiel, sitz);
    // Differenzler goes no higher than obenabe here; a larger value is cut to it.
    if (trumpf > obenabe) trumpf = obenabe;
    tisch.DiffTrumpfSetzen(trumpf);
    // The log line reads the trump back from the table, so it has to come after DiffTrumpfSetzen.
    tisch.Programm().AblaufcodeZeileMerken("DiffTrumpf_Runde_" + std::to_string(tisch.Runde) + "=" +
                                           std::to_string(tisch.Diff().DiffTrumpf));
    return true;
}

void TComputerSitz::SticheAnsage(TTisch& tisch, int sitz, int rest) {
    TSticheln& sticheln = tisch.Sticheln();
    // The answer is clamped to 0..9, as a round has nine tricks.
    sticheln.RestAnsage = rest;
    // The computer player is told the forbidden number and answers for itself.
    sticheln.SticheAnsagen[sitz] =
        std::clamp(Spieler(tisch).SticheAnsageBerechnen(tisch.Spiel, sitz, rest), 0, 9);
}

bool TComputerSitz::Bieten(TTisch& tisch, int b) {
    TSticheln& sticheln = tisch.Sticheln();
    // BietSperre holds the last blocked round: a value of 5 blocks round 5 and frees the seat in
    // round 6.
    const bool gesperrt = sticheln.BietSperre[b] >= tisch.Runde;
    // -1 cannot exceed the highest bid, so a blocked seat falls into the branch without a bid. It
    // also keeps the seat's old value from counting in `m` when another seat bids.
    if (gesperrt) sticheln.Gebote[b] = -1;
    if (sticheln.Gebote[b] > sticheln.Hoechstgebot) {
        // `m` becomes the highest value in Gebote among the other seats 2..4; seat 1 is left out,
        // so the human's bid does not influence the choice.
        int m = 0;
        for (int s = 2; s <= 4; ++s)
            if (s != b) m = std::max(m, sticheln.Gebote[s]);
        int gebot = sticheln.Gebote[b];
        // Half the time the seat goes up by just one if another seat would go higher still. With a
        // highest bid of 3, Gebote[b] = 6 and m = 5, the tests 4 < 5 and 6 > 5 hold, and the seat
        // bids 4 instead of 6. An opening bid is made in full because the highest bid must be
        // above 0.
        if (sticheln.Hoechstgebot + 1 < m && sticheln.Gebote[b] > sticheln.Hoechstgebot + 2 &&
            sticheln.Hoechstgebot > 0 && Random(2) == 0)
            gebot = sticheln.Hoechstgebot + 1;
        sticheln.BietAnzeige[b] = gebot;
        sticheln.Hoechstgebot = gebot;
        sticheln.Hoechstbietender = b;
        tisch.SetzeStatusBox(tisch.Name(b) + " bietet " + std::to_string(gebot) + ".");
    } else {
        sticheln.BietAnzeige[b] = 0;
        tisch.SetzeStatusBox(gesperrt ? tisch.Name(b) + " ist fürs Bieten gesperrt bis und mit Runde " +
                                            std::to_string(sticheln.BietSperre[b]) + "."
                                      : tisch.Name(b) + " bietet nicht .");
    }
    // True in both cases: bidding or passing, this seat's turn is done.
    return true;
}

bool TComputerSitz::SticheTrumpf(TTisch& tisch, int sitz, int& trumpf) {
    // The trump was settled before the bidding ended; here it is just read, so there is nothing to
    // wait for.
    trumpf = tisch.Sticheln().BevorzugterTrumpf[sitz];
    return true;
}

// ---------------------------------------------------------------------------- human

int TMenschSitz::Karte(TTisch& tisch) {
    // Cards the program plays for seat 1 come from the computer seat passed in at construction, so
    // autoplay follows the same rules as the other computer seats.
    return autoplay_.Karte(tisch);
}

bool TMenschSitz::LegtImTick(TTisch& tisch) {
    int slot = 0;
    // Seat 1 can play within a tick if the program plays for it or if a card chosen ahead fits the
    // current trick. `slot` is needed for the call, its value is not used.
    return tisch.ComputerSpieltSitz(slot) || TVorgemerkterSitz::Gueltig(tisch, 1);
}

bool TMenschSitz::WartetAufKlick(TTisch& tisch) {
    int slot = 0;
    // A card chosen ahead is not considered here, so this can be true together with LegtImTick.
    return !tisch.ComputerSpieltSitz(slot);
}

byte TMenschSitz::CoiffeurTrumpf(TTisch& tisch, int sitz, bool imFass, int& zeile) {
    // `zeile` is filled by whichever side answers, the computer seat or the dialogue.
    if (tisch.Autoplay1) return autoplay_.CoiffeurTrumpf(tisch, sitz, imFass, zeile);
    return tisch.Entscheidungen().CoiffeurTrumpfZeigen(tisch, imFass, zeile);
}

byte TComputerSitz::CoiffeurTrumpf(TTisch& tisch, int sitz, bool imFass, int& zeile) {
    byte trumpf = leer;
    // Row 0 goes with a push; it is replaced once a row has been chosen.
    zeile = 0;
    if (tisch.Regeln.CoiffeurArt == Coiff2) {
        // The computer player chooses (and sets its special rows' choices); the least player
        // leaves it to the table: a push while the seat may, else the first open row (a 3x3 or
        // Riesenslalom row with the least choices).
        if (Spieler(tisch).CoiffeurTrumpfWaehlen(
                tisch.Spiel, tisch.RegelnAktuell(), sitz, imFass, tisch.NaechsterCoiffeurTrumpfSpieler(),
                tisch.Schieber().CoiffeurTabelle, tisch.MatchStand, trumpf, zeile))
            return trumpf;
        // While a push is still allowed the table does not choose a row itself; the automatic
        // choice below is for the seat that has to decide.
        if (!imFass) return geschoben;
        TSchieber& sch = tisch.Schieber();
        // False means that no row was found for this team; the answer is then a push even though
        // `imFass` is set.
        if (!CoiffeurjassAutomatischWaehlen(sch.CoiffeurjassPunkte, VielfachDerRegeln(tisch.Regeln),
                                            TeamVonSpieler(sitz), trumpf, zeile))
            return geschoben;
        // Two rows need more than a trump: 3x3 needs a first free choice, Riesenslalom a mode and
        // the trick of the change. Both must be in place before the trump is returned.
        TSchieber::TCoiffeurjassWahl& wahl = sch.WahlDerRunde(tisch.Runde);
        if (trumpf == DreiMalDrei)
            sch.DreiMalDreiComputerWahl = DreiMalDreiErsteFreie(wahl.DreiMalDreiWahl, 0);
        // 9 means that no mode has been chosen. A mode that is already set keeps its value and its
        // change trick.
        if (trumpf == Riesenslalom && wahl.RiesenslalomModus == 9) {
            wahl.RiesenslalomModus = obenabe;
            wahl.RiesenslalomWechselStich = 5;
        }
        return trumpf;
    }
    const int vorhand = tisch.NaechsterCoiffeurTrumpfSpieler();
    // In the other Coiffeur kinds a false answer is a push straight away, without the automatic
    // row choice used above.
    if (!Spieler(tisch).CoiffeurTrumpfWaehlen(tisch.Spiel, tisch.RegelnAktuell(), sitz, imFass, vorhand,
                                              tisch.Schieber().CoiffeurTabelle, tisch.MatchStand, trumpf,
                                              zeile))
        return geschoben;
    return trumpf;
}

bool TMenschSitz::VorhandTrumpf(TTisch& tisch, int sitz) {
    // Set before either path, so that the table is in seat 1's trump state while the dialogue or
    // the autoplay decides.
    tisch.set_state(199, TSchieber_1MachtVorhand);
    if (tisch.Autoplay1) {
        byte trumpf = leer;
        if (!tisch.Was_SchieberTrumpf(false, sitz, trumpf)) {
            // The push goes to the other tables as the computer seats' does.
            tisch.Link().SendeTrumpfAnsage(sitz, geschoben);
            tisch.set_state(200, geschobentrumpf);
        } else {
            tisch.SchieberTrumpfMachen(sitz, trumpf);
        }
        return true;
    }
    if (tisch.Runde == 1 && !tisch.Link().IstNetzSpiel()) tisch.BefehlPosten(29, 0);
    // 999 means that the dialogue brought no decision to act on: the tick ends without a trump or
    // a push being announced.
    if (tisch.Entscheidungen().SchieberTrumpfMachenZeigen(tisch) == 999) {
        tisch.TickAbbrechen();
        return true;
    }
    // The dialogue's result is read from the table's status: Im_Spiel means trump was made and is
    // already in Spiel.Trumpf; otherwise seat 1 pushed and seat 3 decides.
    if (tisch.TischStatus == Im_Spiel) {
        tisch.Spieler().TrumpfThreadBeenden(3);
        tisch.TrumpfAufHaende();
        tisch.SetzeStatusBox(tisch.Name(1) + " macht " + tisch.TrumpfName(tisch.Spiel.Trumpf) + " Trumpf.");
        // The display may be absent, so the pointer is tested first.
        if (auto* anzeige = tisch.Anzeige()) anzeige->TrumpfZeigen(tisch.Spiel.Trumpf);
    } else {
        tisch.Link().SendeTrumpfAnsage(1, geschoben);
        tisch.SetzeStatusBox("Sie haben geschoben. " + tisch.Name(3) + " wird Trumpf machen.");
    }
    return true;
}

bool TMenschSitz::GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) {
    tisch.set_state(204, TSchieber_1MachtGeschoben);
    if (tisch.Autoplay1) {
        byte trumpf = leer;
        bool wartet = false;
        // At a networked table the autoplay's thread has worked on the answer since the deal.
        if (tisch.Link().IstNetzSpiel() && tisch.Spieler().AutoplayTrumpfAbholen(tisch, trumpf, wartet)) {
            // A Slalom answer also carries its direction, which is stored because SlalomRichtung
            // looks for it there.
            if (trumpf == obeslalom || trumpf == undeslalom) tisch.Schieber().SlalomRichtung = trumpf;
        } else if (wartet) {
            // Asked again on a later tick, or at once when the thread wakes the table.
            tisch.set_state(321, WarteAufAutoPlayGeschobenTrumpf);
            // `leer` keeps the caller from taking the unset trump as an answer, and the tick is
            // ended so that nothing further runs on it.
            wahl = leer;
            tisch.TickAbbrechen();
            return true;
        } else {
            tisch.Was_SchieberTrumpf(true, sitz, trumpf);
        }
        // The autoplay's choice goes where the dialogue leaves its own, so both paths are read
        // from Spiel.Trumpf at the end.
        tisch.Spiel.Trumpf = trumpf;
    } else if (tisch.Entscheidungen().SchieberTrumpfMachenZeigen(tisch) == 999) {
        // `wahl` is not touched here; TSitze set it to `leer` beforehand, so the caller sees no
        // choice.
        tisch.TickAbbrechen();
        return true;
    }
    wahl = tisch.Spiel.Trumpf;
    return true;
}

bool TMenschSitz::SlalomRichtung(TTisch& tisch, int sitz) {
    if (tisch.Autoplay1) return autoplay_.SlalomRichtung(tisch, sitz);
    tisch.Entscheidungen().SlalomObeOderUndeZeigen(tisch);
    // A networked table can be finished by the time the dialogue returns. The tick then ends and
    // the trump is left alone.
    if (tisch.Link().IstNetzSpiel() && tisch.TischStatus == Fertig) {
        tisch.TickAbbrechen();
        return true;
    }
    tisch.Spiel.Trumpf = tisch.Schieber().SlalomRichtung;
    return true;
}

bool TMenschSitz::DiffTrumpf(TTisch& tisch, int /*sitz*/) {
    TDifferenzler& diff = tisch.Diff();
    // The value fixed for the round comes first, then the autoplay, and only then is the human
    // asked.
    if (const auto wert = tisch.DiffTrumpfDerRunde())
        diff.DiffTrumpf = *wert;
    else if (tisch.Autoplay1)
        diff.DiffTrumpf = autoplay_.Spieler(tisch).DifferenzlerTrumpfWaehlen(tisch.Spiel, 1);
    else
        tisch.Entscheidungen().DiffTrumpfenZeigen(tisch);
    // Unlike the computer seat, a value above obenabe is not cut but counts as no answer. Nothing
    // is set, and false reports the trump as outstanding.
    if (tisch.TischStatus == Fertig || diff.DiffTrumpf > obenabe) return false;
    tisch.DiffTrumpfSetzen(diff.DiffTrumpf);
    return true;
}

void TMenschSitz::SticheAnsage(TTisch& tisch, int /*sitz*/, int rest) {
    // The rest is stored before the state changes, so it is there when the human's announcement is
    // handled. The announcement itself is not set here.
    tisch.Sticheln().RestAnsage = rest;
    tisch.set_state(124, sage_1);
}

bool TMenschSitz::Bieten(TTisch& tisch, int /*sitz*/) {
    TSticheln& sticheln = tisch.Sticheln();
    // The same rule as for the computer seats, the other way round: free as soon as the blocked
    // round lies behind.
    if (sticheln.BietSperre[1] < tisch.Runde) {
        tisch.SetzeStatusBox(sticheln.Hoechstgebot == 0
                                 ? std::string("Sie bieten !")
                                 : "Sie bieten ! Momentanes Höchstgebot von " +
                                       tisch.Name(sticheln.Hoechstbietender) + " mit " +
                                       std::to_string(sticheln.Hoechstgebot) + ".");
        tisch.set_state(131, bieten_1);
        tisch.Timer1.Interval = 1000;
    } else {
        tisch.SetzeStatusBox("Bietsperre für " + tisch.Name(1) + " bis und mit Runde " +
                             std::to_string(sticheln.BietSperre[1]) + ".");
        tisch.set_state(132, bieten_1);
        // A blocked human is entered with a bid of 0 at once, without waiting for input.
        tisch.MenschBietet(0);
    }
    // False in both cases: the human's bid reaches the table through MenschBietet, not through
    // this result.
    return false;
}

bool TMenschSitz::SticheTrumpf(TTisch& tisch, int /*sitz*/, int& /*trumpf*/) {
    TSticheln& sticheln = tisch.Sticheln();
    tisch.SetzeStatusBox("Sie haben am meisten geboten (" + std::to_string(sticheln.Hoechstgebot) +
                         "). Machen Sie Trumpf !");
    tisch.set_state(130, trumpfe_1);
    // The winning bid becomes the number of tricks that seat 1 has to announce; the trump is still
    // open, hence false at the end.
    sticheln.SticheAnsagen[1] = sticheln.Hoechstgebot;
    tisch.SpielBeginnBeiGewinner(1);
    return false;
}

// ---------------------------------------------------------------------------- another table

bool TFernerSitz::Aktiv(TTisch& tisch, int sitz) {
    TTischLink& link = tisch.Link();
    if (!link.IstNetzSpiel()) return false;
    // In this mode seats 2 and 4 count as a pair: if either is connected, or this table is not the
    // server, both are remote. Seat 3 is remote only while connected, and seat 1 is decided here.
    if (tisch.Modus == AlveraSchieber) {
        if (sitz == 1) return false;
        if (sitz == 3) return link.IstPositionVerbunden(3);
        return link.IstPositionVerbunden(2) || link.IstPositionVerbunden(4) || !link.IstServer();
    }
    // In the other modes the server treats just the connected seats as remote, while every other
    // table gets them all from the link.
    return !link.IstServer() || link.IstPositionVerbunden(sitz);
}

bool TFernerSitz::HierEntschieden(TTisch& tisch, int sitz) {
    // Seat 1 is tested on its own because Aktiv also gives true for it at a table that is not the
    // server, outside AlveraSchieber.
    return tisch.Link().IstNetzSpiel() && (sitz == 1 || !Aktiv(tisch, sitz));
}

int TFernerSitz::Karte(TTisch& tisch) {
    const int slot = tisch.Link().FremdeKarte(tisch.Spiel);
    // A received card is checked against this table's own rules before it is played. Slot 0 means
    // that nothing has arrived and is not logged; other refused slots are logged, and both give 0.
    if (!IstSlot(slot) || !IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot)) {
        if (slot != 0)
            tisch.Programm().FehlerLoggen("FremdeKarteHolen: Karte " + std::to_string(slot) + " ungültig");
        return 0;
    }
    return slot;
}

bool TFernerSitz::DiffTrumpf(TTisch& tisch, int sitz) {
    const int trumpf = tisch.Link().DiffTrumpfVon(tisch.Runde, sitz);
    // A value outside 0..obenabe counts as not yet received: false, with no log entry.
    if (trumpf < 0 || trumpf > obenabe) return false;
    tisch.DiffTrumpfSetzen(static_cast<byte>(trumpf));
    tisch.Programm().AblaufcodeZeileMerken("DiffTrumpf_Runde_" + std::to_string(tisch.Runde) + "=" +
                                           std::to_string(trumpf));
    return true;
}

bool TFernerSitz::VorhandTrumpf(TTisch& tisch, int sitz) {
    const int wert = tisch.RemoteTrumpf(sitz);
    if (wert == geschoben) {
        tisch.set_state(201, geschobentrumpf);
    } else if (wert != leer) {
        // If the partner's value is GSlalom, a direction from this seat belongs to that Slalom and
        // is not a first trump, so the table moves on as after a push. Without it, values below
        // `geschoben` make trump, and larger ones change nothing. With `leer` the state stays as
        // it is.
        if ((wert == obeslalom || wert == undeslalom) && tisch.RemoteTrumpf(Partner(sitz)) == GSlalom)
            tisch.set_state(202, geschobentrumpf);
        else if (wert < geschoben)
            tisch.SchieberTrumpfMachen(sitz, static_cast<byte>(wert));
    }
    return true;
}

bool TFernerSitz::GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) {
    wahl = tisch.RemoteTrumpf(sitz);
    // The partner of the seat that pushed cannot push again, so such a value is treated as no
    // answer.
    if (wahl == geschoben) wahl = leer;
    return true;
}

bool TFernerSitz::SlalomRichtung(TTisch& tisch, int sitz) {
    tisch.Spiel.Trumpf = static_cast<byte>(tisch.RemoteTrumpf(sitz));
    return true;
}

void TFernerSitz::SticheAnsage(TTisch& tisch, int n, int /*rest*/) {
    TSticheln& sticheln = tisch.Sticheln();
    const int wert = sticheln.BietenRemoteAnsage[n];
    // 17 marks an empty slot; the seat has not announced yet.
    if (wert == 17) return;
    if (wert < 0 || wert > 9) {
        tisch.Programm().FehlerLoggen("Ansage von Sitz " + std::to_string(n) +
                                      " ungültig: " + std::to_string(wert));
        // Emptying the slot lets a later valid announcement be taken, and the same wrong value is
        // not logged again on the next tick.
        sticheln.BietenRemoteAnsage[n] = 17;
        return;
    }
    sticheln.SticheAnsagen[n] = wert;
}

bool TFernerSitz::Bieten(TTisch& tisch, int b) {
    TSticheln& sticheln = tisch.Sticheln();
    // The slots are kept by round parity, so a bid for the next round does not overwrite the
    // current one. 17 means no bid has come, 16 is a pass.
    const int wert = sticheln.BietenRemoteGebot[b][tisch.Runde % 2];
    if (wert == 17) return false;
    if (wert == 16) {
        sticheln.BietAnzeige[b] = 0;
        tisch.SetzeStatusBox(tisch.Name(b) + " bietet nicht .");
    } else if (wert > sticheln.Hoechstgebot && wert <= 9) {
        sticheln.BietAnzeige[b] = wert;
        sticheln.Hoechstgebot = wert;
        sticheln.Hoechstbietender = b;
        tisch.SetzeStatusBox(tisch.Name(b) + " bietet " + std::to_string(wert) + ".");
    } else {
        tisch.Programm().FehlerLoggen("Gebot von Sitz " + std::to_string(b) +
                                      " ungültig: " + std::to_string(wert));
        sticheln.BietAnzeige[b] = 0;
    }
    // The slot is emptied once used; otherwise the same bid would be read again two rounds later,
    // when the parity repeats.
    sticheln.BietenRemoteGebot[b][tisch.Runde % 2] = 17;
    return true;
}

bool TFernerSitz::SticheTrumpf(TTisch& tisch, int sitz, int& trumpf) {
    TSticheln& sticheln = tisch.Sticheln();
    if (!sticheln.RemoteTrumpfDa) return false;
    trumpf = sticheln.RemoteTrumpf_;
    if (trumpf < 0 || trumpf > undenufe) {
        tisch.Programm().FehlerLoggen("Trumpf von Sitz " + std::to_string(sitz) +
                                      " ungültig: " + std::to_string(trumpf));
        // An invalid trump is replaced by Herz, so that the round can start instead of waiting for
        // another answer.
        trumpf = Herz;
    }
    return true;
}

byte TFernerSitz::CoiffeurTrumpf(TTisch& tisch, int sitz, bool imFass, int& zeile) {
    const byte trumpf = tisch.TrumpfAnsageLesen(sitz);
    // With `imFass` a push is not allowed and counts as no answer, just like `leer`.
    if (trumpf == leer || (imFass && trumpf == geschoben)) return leer;
    // The row travels in Extra of the announcement; a push has none and gets 0.
    zeile = trumpf == geschoben ? 0 : tisch.TrumpfAnsagen[sitz].Extra;
    return trumpf;
}

// ---------------------------------------------------------------------------- the game-code log

// A card recorded in the game-code log for the seat to move: two digits, suit and rank; anything
// else (a suit above 3, a rank above 8) is logged and ignored.
bool TAblaufSitz::KarteAufgezeichnet(TTisch& tisch) {
    // The key names the round and the cards played so far, for example KARTE_R2_A5, so a recorded
    // card applies to one position.
    const std::string schluessel =
        "KARTE_R" + std::to_string(tisch.Runde) + "_A" + std::to_string(tisch.Spiel.KartenGespielt);
    const auto wert = tisch.Programm().AblaufcodeWert(schluessel);
    // Cleared before the first return, so that a card from an earlier position cannot be played
    // when nothing is recorded here.
    tisch.AblaufKarte = -1;
    if (!wert) return false;
    const std::string& w = *wert;
    if (w.size() != 2 || !std::isdigit(static_cast<unsigned char>(w[0])) ||
        !std::isdigit(static_cast<unsigned char>(w[1])) || w[0] > '3' || w[1] > '8') {
        tisch.Programm().FehlerLoggen("Ablaufcode " + schluessel + "=" + w + " ungültig");
        return false;
    }
    // "37" is stored as 37, suit 3 and rank 7; Karte takes it apart again with / 10 and % 10.
    tisch.AblaufKarte = (w[0] - '0') * 10 + (w[1] - '0');
    return true;
}

int TAblaufSitz::Karte(TTisch& tisch) {
    if (tisch.AblaufKarte < 0) return 0;
    return tisch.SlotDerKarte(tisch.AblaufKarte / 10, tisch.AblaufKarte % 10);
}

bool TAblaufSitz::VorhandTrumpf(TTisch& tisch, int /*sitz*/) {
    const std::string schluessel = tisch.SchieberTrumpfSchluessel();
    const auto aufgezeichnet =
        tisch.TrumpfWert(tisch.Programm().AblaufcodeWert(schluessel + "_Vorhand"), schluessel + "_Vorhand");
    // Only a real trump counts under this key. The hands are arranged after Spiel.Trumpf is set,
    // and then play begins.
    if (aufgezeichnet && *aufgezeichnet < geschoben) {
        tisch.Spiel.Trumpf = *aufgezeichnet;
        tisch.TrumpfAufHaende();
        tisch.set_state(197, Im_Spiel);
        return true;
    }
    // A push has a key of its own and counts only with the exact value "1". With neither key the
    // result is false and the seat itself is asked.
    if (tisch.Programm().AblaufcodeWert(schluessel + "_VorhandSchiebt") == std::optional<std::string>("1")) {
        tisch.set_state(198, geschobentrumpf);
        return true;
    }
    return false;
}

bool TAblaufSitz::GeschobenTrumpf(TTisch& tisch, int /*sitz*/, int& wahl) {
    const std::string schluessel = tisch.SchieberTrumpfSchluessel() + "_Geschoben";
    const auto wert = tisch.TrumpfWert(tisch.Programm().AblaufcodeWert(schluessel), schluessel);
    // Allowed are the values up to undeslalom and GSlalom; with anything else the partner's seat
    // decides.
    if (!wert || (*wert > undeslalom && *wert != GSlalom)) return false;
    tisch.Spiel.Trumpf = *wert;
    wahl = *wert;
    return true;
}

bool TAblaufSitz::SlalomRichtung(TTisch& tisch, int /*sitz*/) {
    const std::string schluessel = tisch.SchieberTrumpfSchluessel() + "_SlalomObeOderUnde";
    const auto wert = tisch.TrumpfWert(tisch.Programm().AblaufcodeWert(schluessel), schluessel);
    // Only the two directions are accepted, as the value becomes the trump of the round directly.
    if (!wert || (*wert != obeslalom && *wert != undeslalom)) return false;
    tisch.Schieber().SlalomRichtung = *wert;
    tisch.Spiel.Trumpf = *wert;
    return true;
}

// ---------------------------------------------------------------------------- a card chosen ahead

bool TVorgemerkterSitz::Gueltig(const TTisch& tisch, int sitz) {
    // The choice is tied to one trick: when StichNr moves on, a card left over no longer counts. A
    // suit of `leer` means that the seat has chosen none.
    return IstSitz(sitz) && tisch.VorgemerktFuerStich == tisch.Spiel.StichNr &&
           tisch.VorgemerkteKarten[sitz].Farbe != leer;
}

int TVorgemerkterSitz::Karte(TTisch& tisch) {
    const int sitz = tisch.Spiel.AmZug;
    if (!Gueltig(tisch, sitz)) return 0;
    // Copied before the entry is cleared; clearing it makes the choice good for one play.
    const TKarte k = tisch.VorgemerkteKarten[sitz];
    tisch.VorgemerkteKarten[sitz].Farbe = leer;
    return tisch.SlotDerKarte(k.Farbe, k.Wert);
}

// ---------------------------------------------------------------------------- the order

TSitze::TSitze() : mensch_(computer_[1]) {}

TComputerSitz& TSitze::Computer(int sitz) {
    // A number that is not a seat falls back to the computer seat of seat 1, which keeps the index
    // in range.
    return computer_[IstSitz(sitz) ? sitz : 1];
}

TSitz& TSitze::Am(TTisch& tisch, int sitz) {
    // Seat 1 has to come first: outside AlveraSchieber, TFernerSitz::Aktiv is true for it at a
    // table that is not the server.
    if (sitz == 1) return mensch_;
    if (TFernerSitz::Aktiv(tisch, sitz)) return fern_;
    return Computer(sitz);
}

int TSitze::Karte(TTisch& tisch) {
    const int sitz = tisch.Spiel.AmZug;
    const bool fern = TFernerSitz::Aktiv(tisch, sitz);
    // Reset here as well because KarteAufgezeichnet, which also resets it, is skipped for a remote
    // seat.
    tisch.AblaufKarte = -1;
    const bool aufgezeichnet = !fern && ablauf_.KarteAufgezeichnet(tisch);
    int computerSlot = 0;
    const bool computerSpielt = tisch.ComputerSpieltSitz(computerSlot);
    // 30 ms when the program plays for the seat, otherwise one second. This is set before the
    // early return below, so it holds there too.
    tisch.Timer1.Interval = computerSpielt ? 30 : 1000;
    // Trick 10 lies behind the last one; there is no card left to play.
    if (tisch.Spiel.StichNr == 10) return 0;
    // The same position gives the same computer card every time.
    if (tisch.Art().Info().KarteMitFestemSamen) ZufallsStartwertSetzen(0);
    int slot = vorgemerkt_.Karte(tisch);
    // A seat that sits the round out is played by this program.
    if (tisch.Art().Info().Aussetzen && computerSpielt) slot = computerSlot;
    // A slot found so far goes before the recorded card, and the seat itself is asked last. A
    // result of 0 means that no card is played this time.
    if (slot != 0) return slot;
    if (aufgezeichnet) return ablauf_.Karte(tisch);
    return (fern ? static_cast<TSitz&>(fern_) : Am(tisch, sitz)).Karte(tisch);
}

void TSitze::VorhandTrumpf(TTisch& tisch, int sitz) {
    // The seat is asked only if the log has no usable entry, so a recorded game repeats its trump
    // choice.
    if (!ablauf_.VorhandTrumpf(tisch, sitz)) Am(tisch, sitz).VorhandTrumpf(tisch, sitz);
}

int TSitze::GeschobenTrumpf(TTisch& tisch, int sitz) {
    // Starts as `leer`, so a seat that returns without setting `wahl` is seen as not having
    // answered.
    int wahl = leer;
    if (!ablauf_.GeschobenTrumpf(tisch, sitz, wahl)) Am(tisch, sitz).GeschobenTrumpf(tisch, sitz, wahl);
    return wahl;
}

void TSitze::SlalomRichtung(TTisch& tisch, int sitz) {
    if (!ablauf_.SlalomRichtung(tisch, sitz)) Am(tisch, sitz).SlalomRichtung(tisch, sitz);
}

}  // namespace duzo
