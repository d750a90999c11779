// Handjass: who plays the round. After the deal each seat in turn from the seat to move says
// whether it plays; the seats that sit out are blanked in the live round, one player alone takes
// 157 without a card played.

#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/umgebung/tischdialoge.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo {

namespace {

// The seat asked in state HandjassJA1 + k − 1: the k-th from the seat to move.
int GefragterSitz(const TTisch& tisch) {
    const int k = tisch.TischStatus - HandjassJA1 + 1;
    int sitz = tisch.Spiel.AmZug + k - 1;
    if (sitz > 4) sitz -= 4;
    return sitz;
}

// Blanks a seat's hand: its cards still follow suit but never take a trick and count nothing.
void SitzLeeren(TSpielSituation& spiel, int sitz) {
    for (int i = 1; i <= 9; ++i) {
        TKarte& k = spiel.Hand[sitz][i];
        for (std::int32_t& st : k.Staerke) st = -1;
        k.Punktwert = 0;
    }
}

}  // namespace

int THandjass::EntscheidDerRunde(const TTisch& tisch, int sitz) const {
    if (!IstSitz(sitz) || Entscheide[sitz].Runde != tisch.Runde) return -1;
    return Entscheide[sitz].JA ? 1 : 0;
}

void THandjass::EntscheidungsSchritt(TTisch& tisch) {
    const int sitz = GefragterSitz(tisch);
    if (!IstSitz(sitz)) return;
    TTischLink& link = tisch.Link();
    if (sitz == 1) {
        // The dealing program uses the wait for the human's answer to prepare the next deal.
        if (link.IstNetzSpiel() ? link.IstServer() : tisch.TrumpfThreadErlaubt)
            tisch.Geber.Verteilungen.KartenverteilungErzeugen(
                tisch.Runde + 1, NaechsterSpieler(NaechsterSpieler(tisch.Spiel.Geber)), tisch.Spiel,
                tisch.RegelnAktuell(), tisch.GebenKontext);
        // The human answers with the main window's buttons (the step waits for the click); the
        // administrator's autoplay lets the computer answer for him.
        if (tisch.Autoplay1)
            EntscheidSenden(tisch, tisch.Runde, 1, tisch.Spieler().HandjassMitspielen(tisch, 1));
        else
            tisch.Entscheidungen().HandjassKnoepfeZeigen(true);
        return;
    }
    tisch.Entscheidungen().HandjassKnoepfeZeigen(false);
    if (!link.IstNetzSpiel() || (link.IstServer() && !link.IstPositionVerbunden(sitz))) {
        EntscheidSenden(tisch, tisch.Runde, sitz, tisch.Spieler().HandjassMitspielen(tisch, sitz));
        return;
    }
    // A remote player decides: the phase moves on once his answer for this round has come.
    if (EntscheidDerRunde(tisch, sitz) < 0) {
        const int fremd = link.HandjassEntscheidVon(tisch.Runde, sitz);
        if (fremd >= 0) FremderEntscheid(tisch, sitz, tisch.Runde, sitz, fremd == 1);
    }
    if (EntscheidDerRunde(tisch, sitz) >= 0) {
        EntscheideAuswerten(tisch);
        EntscheideZeigen(tisch);
    }
}

void THandjass::EntscheidSenden(TTisch& tisch, int runde, int sitz, bool spielt) {
    if (!IstSitz(sitz) || runde != tisch.Runde) return;
    // Only the seat asked now moves the phase on: a second click is not a second answer.
    if (tisch.TischStatus < HandjassJA1 || tisch.TischStatus > HandjassJA4 || GefragterSitz(tisch) != sitz)
        return;
    Entscheide[sitz] = {spielt, runde};
    EntscheideZeigen(tisch);
    // The table network converts the position to its link seat.
    tisch.Link().SendeHandjassEntscheid(runde, sitz, spielt);
    EntscheideAuswerten(tisch);
}

bool THandjass::FremderEntscheid(TTisch& tisch, int linienSitz, int runde, int sitz, bool spielt) {
    // A line speaks for its own seat, and for this round only: an old or a future round, or
    // another seat's name, is refused.
    if (!IstSitz(sitz) || sitz != linienSitz || runde != tisch.Runde) return false;
    if (Entscheide[sitz].Runde == runde) return false;
    Entscheide[sitz] = {spielt, runde};
    return true;
}

void THandjass::EntscheideAuswerten(TTisch& tisch) {
    if (tisch.TischStatus < HandjassJA1 || tisch.TischStatus > HandjassJA4) return;
    if (tisch.TischStatus < HandjassJA4) {
        tisch.set_state(22, static_cast<status>(tisch.TischStatus + 1), false);
        return;
    }
    tisch.Entscheidungen().HandjassKnoepfeZeigen(false);
    int spieler = 0, letzter = 0;
    for (int s = 1; s <= 4; ++s) {
        tisch.SpieltMit[s] = EntscheidDerRunde(tisch, s) != 0 ? 1 : 0;
        if (tisch.SpieltMit[s]) {
            ++spieler;
            letzter = s;
        }
    }
    if (spieler >= 2) {
        SpielVorbereiten(tisch);
        tisch.set_state(19, Im_Spiel, false);
        return;
    }
    if (spieler == 0) {
        // Nobody plays: the seat before the seat to move plays alone.
        letzter = tisch.Spiel.AmZug == 1 ? 4 : tisch.Spiel.AmZug - 1;
        tisch.SpieltMit[letzter] = 1;
    } else {
        tisch.VerlaufslistenUebernehmen(tisch.Runde - 1 < 0 ? 1 : tisch.Runde - 1);
    }
    tisch.Spiel.Punkte[letzter] = 157;
    tisch.Wertung.ResultatGezeigt = false;
    tisch.set_state(spieler == 0 ? 21 : 20, Punktenachtrag, false);
}

void THandjass::EntscheideZeigen(TTisch& tisch) {
    const int amZug = tisch.Spiel.AmZug;
    if (!IstSitz(amZug)) return;
    std::string text;
    int sitz = amZug;
    for (int i = 0; i < 4; ++i, sitz = NaechsterSpieler(sitz)) {
        const int e = EntscheidDerRunde(tisch, sitz);
        if (e >= 0) text += " " + tisch.Name(sitz) + (e ? " JA," : " NEIN,");
    }
    if (!text.empty()) text.pop_back();
    tisch.SetzeStatusBox(text);
}

void THandjass::SpielVorbereiten(TTisch& tisch) {
    TSpielSituation& spiel = tisch.Spiel;
    bool geleert = false;
    for (int s = 1; s <= 4; ++s)
        if (!tisch.SpieltMit[s]) {
            SitzLeeren(spiel, s);
            geleert = true;
        }
    if (!geleert) return;
    // Only the playing seats' Weis count.
    tisch.WeisAnzeigeVorbereiten();
    if (spiel.KartenGespielt == 0) {
        for (int i = 0; i < 4 && !tisch.SpieltMit[spiel.AmZug]; ++i)
            spiel.AmZug = NaechsterSpieler(spiel.AmZug);
        spiel.AktStich.Ausspieler = spiel.AmZug;
    }
}

void THandjass::OhneSpieler1Weiter(TTisch& tisch) {
    const TSpielSituation& spiel = tisch.Spiel;
    if (spiel.KartenGespielt % 4 != 0 || tisch.SpieltMit[1]) return;
    if (tisch.TischStatus == WeisWirdGezeigt) {
        if (tisch.Programm().TickZahl() - tisch.StatusWechselZeit > 3000) tisch.BefehlPosten(11, 0);
        return;
    }
    const bool abnehmen =
        tisch.TischStatus == StatusNimmVomTisch_NachWeisen || tisch.TischStatus == statusNimmvomtisch;
    TTischLink& link = tisch.Link();
    if (!link.IstNetzSpiel()) {
        if (abnehmen) tisch.BefehlPosten(10, 0);
    } else if (spiel.KartenGespielt == 36) {
        if (tisch.TischStatus == statusNimmvomtisch) tisch.BefehlPosten(10, 0);
    } else if (link.FremdeKarte(spiel) != 0) {
        if (abnehmen) tisch.BefehlPosten(10, 0);
    } else if (spiel.AmZug == 1 || (link.IstServer() && !link.IstPositionVerbunden(spiel.AmZug))) {
        tisch.BefehlPosten(10, 0);
    }
}

}  // namespace duzo
