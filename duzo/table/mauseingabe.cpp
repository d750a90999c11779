/*
 * Translates a press on the table, or a keyboard command posing as one through marker values of y,
 * into calls on the table. Free functions find the slot, cell or switch under a point, and
 * FormMouseDown chooses the action from the button and the table's status. Each path through it
 * ends by switching the main timer on. The status is read once at the start, while
 * MenschKarteWaehlen reads it afresh and so sees what earlier steps changed.
 */
#include "duzo/table/mauseingabe.h"

#include "duzo/engine/regeln.h"
#include "duzo/engine/tisch.h"

namespace duzo::table {

int KarteBeiMaus(TPunkt p, const Feld<TKarte, 1, 9>& hand) {
    if (p.y < HandY || p.y >= HandY + KartenHoehe) return 0;
    for (int slot = 9; slot >= 1; --slot) {
        // A played card lets the click through to a lower slot whose card also covers the point.
        if (hand[slot].Gespielt) continue;
        const TPunkt ecke = HandSlotPosition(slot);
        if (p.x > ecke.x && p.x < ecke.x + KartenBreite) return slot;
    }
    return 0;
}

int WahlZelleBeiMaus(TPunkt p) {
    for (int i = 0; i <= 9; ++i)
        if (WahlZelle(i).Enthaelt(p)) return i;
    return -1;
}

bool KartensatzSchalterGetroffen(TPunkt p, const TTischGeometrie& g) {
    const int s = g.Platz(1).x, t = g.TischRechteck().top;
    // Both edges are excluded: with s = 300, x hits from 384 to 412.
    return p.x > s + 83 && p.x < s + 113 && p.y > t - 32 && p.y < t - 2;
}

bool TMausEingabe::HandKarte(int x, int y, int& slot) const {
    slot = KarteBeiMaus({x, y}, Tisch.Spiel.Hand[1]);
    return slot != 0;
}

bool TMausEingabe::MenschKarteWaehlen(int x, int y) {
    int slot = 0;
    if (Tisch.TischStatus != Im_Spiel || Tisch.Spiel.AmZug != 1 || !Tisch.SpieltMit[1] ||
        !HandKarte(x, y, slot)) {
        Tisch.Timer1Ein();
        return false;
    }
    const bool ok = Tisch.MenschKarteWaehlen(slot);
    if (!ok && RegelErklaeren) RegelErklaeren(slot);
    return ok;
}

void TMausEingabe::FormMouseDown(TMausTaste taste, int x, int y) {
    auto& t = Tisch;
    const byte st = t.TischStatus;
    const bool stichLiegt = st == StatusNimmVomTisch_NachWeisen || st == statusNimmvomtisch;
    if (taste != TMausTaste::Links) {
        if (t.Spiel.AmZug == 1 && t.Spiel.KartenGespielt <= 3 && t.Regeln.WeisenErlaubt && t.ExpressWeis &&
            st == Im_Spiel && WeisKartenWahlAn && WeisKartenWahlAn() && WeisKarteUmschalten)
            WeisKarteUmschalten(x, y);
        // The Differenzler's status line (estimate and points) comes back on the right button.
        if (t.Modus == Differenzler && st == Im_Spiel && t.Anzeige()) t.Anzeige()->StatusZeileZeichnen();
        if (stichLiegt) {
            // With both trick settings off, the right button still clears the trick.
            if (Einstellungen.StichRechts || !Einstellungen.StichLinks) t.StichReinKlick();
        } else if (t.Spielmodus == 2 && x > FensterBreite - 90 && y > FensterHoehe - 90) {
            t.GeladenesSpielAbHier();
        }
        if (Einstellungen.KarteRechts) MenschKarteWaehlen(x, y);
        t.Timer1Ein();
        return;
    }

    // MausZahl is −1 and x is then a number, not a position, so a negative y must not reach the
    // switch.
    if (y >= 0 && KartensatzSchalterGetroffen({x, y}, Geometrie)) {
        // The current flag serves as the argument deutsch: with French cards on, true asks for the
        // German set.
        if (KartensatzWechseln) KartensatzWechseln(FranzoesischeKarten);
        t.Timer1Ein();
        return;
    }
    if (t.WeiterAngefordert) {
        if (y > 100 && !VerlaufSichtbar) {
            t.Online().InfoKanalSenden("Mausclick: Gib die nächsten Karten aus!", 251);
            GibClickRunde = t.Runde;
            t.NaechstesSpielAnstossen();
        }
        t.Timer1Ein();
        return;
    }
    bool karteGespielt = false;
    if (st == trumpfe_1) {
        const int trumpf = y == MausZahl ? x : TrumpfWahlBeiMaus({x, y});
        if (trumpf >= 0 && trumpf <= undenufe) t.SticheTrumpfWahl(static_cast<byte>(trumpf));
    } else if (st == bieten_1 || st == sage_1) {
        // A click beside the cells yields −1, which is passed on as well.
        int n = y == MausZahl ? x : WahlZelleBeiMaus({x, y});
        if (st == bieten_1) {
            if (y == MausPassen) n = 0;
            t.MenschBietet(n);
        } else {
            if (y == MausKleinsteAnsage) n = t.Sticheln().RestAnsage == 0 ? 1 : 0;
            t.MenschSagtAn(n);
        }
    } else if (st == Mache_Trumpf_Pause && SpielartInfo(t.Modus).TrumpfkarteWartet) {
        t.TrumpfkarteAufdecken();
        // Unless seat 1 is now to play, the click ends here; otherwise it goes on and may also
        // choose a card.
        if (t.Modus == Handjass && !(t.TischStatus == Im_Spiel && t.Spiel.AmZug == 1)) {
            t.Timer1Ein();
            return;
        }
    } else if (stichLiegt && t.Spiel.AmZug == 1 && Einstellungen.DirektesSpiel && t.SpieltMit[1]) {
        int slot = 0;
        if (HandKarte(x, y, slot)) {
            // Set even when the card is refused, so that the same click does not clear the trick
            // below.
            karteGespielt = true;
            if (!t.MenschKarteDirekt(slot) && RegelErklaeren) RegelErklaeren(slot);
        }
    }
    if (!karteGespielt && Einstellungen.StichLinks && stichLiegt) t.StichReinKlick();
    if (Einstellungen.KarteLinks) MenschKarteWaehlen(x, y);
    t.Timer1Ein();
}

}  // namespace duzo::table
