/*
 * Turns the table's status into the input a person at seat 1 would give. Each tick of the autoplay
 * timer leads to one step, which looks at TischStatus and, once that status has stood long enough,
 * sends a click, presses OK or chooses a card. For some statuses the change counter last answered
 * is remembered, so that further ticks do not answer the same one twice.
 */
#include "duzo/table/autoplay.h"

#include <string>

#include "duzo/engine/tisch.h"
#include "duzo/table/mauseingabe.h"

namespace duzo::table {

void TAutoplay::Autoplay1Click() {
    Tisch.Autoplay1 = !Tisch.Autoplay1;
    Tisch.autoplaytimer.Enabled = Tisch.Autoplay1;
}

void TAutoplay::autoplaytimerTimer() {
    if (Tisch.ImTimer1) return;
    if (BModeEreignisse) BModeEreignisse();
    AutoplaySchritt();
}

void TAutoplay::Markieren() {
    Tisch.Timer1Aus();
    Tisch.Timer1.Interval = 30;
    Tisch.Timer1Ein();
}

void TAutoplay::AutoplaySchritt() {
    auto& t = Tisch;
    // Checked again because BModeEreignisse may have run since the timer's own check, and this
    // method can be called directly.
    if (t.ImTimer1) return;
    bool markieren = false;
    // Unsigned 32-bit arithmetic keeps the difference right when the tick count wraps: 5 minus
    // 4294967290 gives 11.
    const std::uint32_t seitWechsel = t.Programm().TickZahl() - t.StatusWechselZeit;
    if (t.Spiel.StichNr == 1 && t.Spiel.AmZug == 1 && t.Regeln.WeisenErlaubt && t.WeisAnzeigePunkte[1] > 0) {
        markieren = true;
        // Holds back seat 1's first card for 200 ticks while its Weis points are above zero; until
        // then a step only restarts Timer1.
        if (seitWechsel < 200) {
            Markieren();
            return;
        }
    }
    if (seitWechsel > 19) {
        switch (t.TischStatus) {
            case statusNimmvomtisch:
            case StatusNimmVomTisch_NachWeisen:
                Maus.FormMouseDown(TMausTaste::Rechts, 200, 200);
                break;
            case WarteAufGeben:
                if (t.StatusWechselZaehler != FNotierterZaehler && !ResultatZeigen) {
                    FNotierterZaehler = t.StatusWechselZaehler;
                    Maus.FormMouseDown(TMausTaste::Links, 200, 200);
                }
                break;
            case WeisWirdGezeigt:
            case EinsWaehltWeiskarten:
            case EinsWaehltNachweisWeiskarten:
            case EinsWaehltWeisHoehe:
                if (t.StatusWechselZaehler != FNotierterZaehler) {
                    FNotierterZaehler = t.StatusWechselZaehler;
                    if (OkSichtbar && OkSichtbar() && OkDruecken) OkDruecken();
                }
                break;
            case bieten_1: {
                // The planned bid must beat the highest one: 5 against 4 sends 5, 5 against 5
                // sends 0. The number goes where other clicks carry a position.
                int n = t.Sticheln().Gebote[1];
                if (t.Sticheln().Hoechstgebot >= n) n = 0;
                Maus.FormMouseDown(TMausTaste::Links, n, MausZahl);
                break;
            }
            case sage_1:
                Maus.FormMouseDown(TMausTaste::Links,
                                   t.Spieler().SticheAnsageBerechnen(t.Spiel, 1, t.Sticheln().RestAnsage),
                                   MausZahl);
                break;
            case trumpfe_1:
                Maus.FormMouseDown(TMausTaste::Links, t.Sticheln().BevorzugterTrumpf[1], MausZahl);
                break;
            case Warte_auf_Eingabe:
                if (t.Modus != Differenzler) break;
                if (!t.BModeAktiv)
                    ZaehlerAnzeigen();
                else if (BModeSchaetzungPlanen)
                    BModeSchaetzungPlanen(t.Runde);
                break;
            case Im_Spiel: {
                if (t.Spiel.AmZug != 1 || !t.SpieltMit[1]) break;
                const int slot = t.Spieler().ComputerKarteWaehlen(t.Spiel, t.RegelnAktuell());
                // An invalid or already played slot changes nothing, and a later tick chooses
                // again.
                if (IstSlot(slot) && !t.Spiel.Hand[1][slot].Gespielt) {
                    t.GewaehlteKarte = slot;
                    t.set_state(300, SpielerIn1Gibt);
                    markieren = true;
                }
                break;
            }
            default:
                break;
        }
    }
    if (markieren) Markieren();
}

void TAutoplay::ZaehlerAnzeigen() {
    // Whole-number division: a range of 30 to 45 gives 37. The box is filled first, since
    // SchaetzungEingeben is handed -1 and not the estimate.
    const int schaetzung = (Tisch.Diff().EmpfohlenVon + Tisch.Diff().EmpfohlenBis) / 2;
    Tisch.Entscheidungen().SchaetzungsBoxSetzen(std::to_string(schaetzung));
    Tisch.SchaetzungEingeben(-1);
}

}  // namespace duzo::table
