// Playing a card at the table, and the card steps of the main loop with their pacing.
#include <algorithm>
#include <cmath>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo {

// ---------------------------------------------------------------------------- the table operation

void TTisch::KarteLegen(int slot) {
    if (Art().Info().Trumpfspiel)
        KarteLegenTrumpfspiel(slot);
    else
        KarteLegenEinzelspiel(slot);
}

void TTisch::KarteVorbereiten() {
    const int n = Spiel.KartenGespielt;
    // A tournament game is announced with seat 1's first card.
    if (Spiel.AmZug == 1 && Runde == 1 && n < 4) Link().MeldeSpielBeimServerAn();
    if (n == 0) SpielVerlauf[0] = Spiel;
    // The first card takes the turned trump card back if it still lies.
    if (n == 0 && TrumpfkarteLiegtBei) TrumpfkarteZurueck();
    if (n == 4) NaechsteVerteilungVorbereiten();
    if (n == 2) {
        // This round's result will be shown; meanwhile the match's standings stand on the table.
        Wertung.ResultatGezeigt = false;
        if (Runde > 1 && Anzeige()) Anzeige()->SchlussstandZeichnen();
    }
    if (KartenTempo > KartenIntervall) KartenTempo = std::trunc(KartenTempo * 0.9);
    if (KartenTempo < 10) KartenTempo = 10;
    if (n % 4 == 0) PunkteWiederherstellen();
    if (n == 0) RundenStart[0] = Spiel;
    if (n == 3 && TischStatus == Im_Spiel && Anzeige()) Anzeige()->VerlaufFuellen(0);
    // The pushed slalom's direction is no longer needed.
    if (n == 15 && Art().Info().Trumpfspiel) Schieber().SlalomRichtung = leer;
}

// The game-code log's line of the card the seat to move lays from the slot.
void TTisch::KarteProtokollieren(int slot) {
    if (!IstSitz(Spiel.AmZug) || !IstSlot(slot)) return;
    const TKarte& k = Spiel.Hand[Spiel.AmZug][slot];
    if (k.Farbe > 3 || k.Wert > 8) return;
    if (Link().IstNetzSpiel()) Link().SendeKarte(Spiel, Runde, slot);
    const std::string zeile = "KARTE_R" + std::to_string(Runde) + "_A" +
                              std::to_string(Spiel.KartenGespielt) + "=" + std::to_string(k.Farbe) +
                              std::to_string(k.Wert);
    Programm().AblaufcodeZeileMerken(zeile);
    // A client's own card also goes to the organiser's list.
    if (Spiel.AmZug == 1 && Link().IstNetzSpiel() && !Link().IstServer()) Link().SendeKartenKontrolle(zeile);
}

void TTisch::KarteNachbereiten() {
    Link().TurnierRang4Merken(Runde, Spiel.KartenGespielt);
    // The Coiffeurjass's special rows turn their trump for the next card (a 3x3 third, the
    // Riesenslalom's turn).
    if (Modus == AlveraSchieber) Schieber().CoiffeurTrumpfVorDerKarte(*this);
    if (Spiel.KartenGespielt % 4 == 0 && Spiel.KartenGespielt > 0) {
        RundenStart[std::clamp(Spiel.StichNr - 1, 0, 9)] = Spiel;
        if (StrafpunkteEndeErreicht()) set_state(61, Punktenachtrag);
    }
    if (Spiel.Trumpf != GezeigterTrumpf) {
        GezeigterTrumpf = Spiel.Trumpf;
        if (auto* anzeige = Anzeige()) anzeige->TrumpfZeigen(Spiel.Trumpf);
    }
    if (Spiel.AmZug == 1 && Spiel.KartenGespielt < 36)
        BeiStatusWechsel(static_cast<status>(TischStatus), true);
    SpielVerlauf[std::clamp(Spiel.KartenGespielt, 0, 36)] = Spiel;
}

void TTisch::KarteLegenEinzelspiel(int slot) {
    const int sitz = Spiel.AmZug;
    KarteVorbereiten();
    KarteProtokollieren(slot);
    if (!KarteSpielen(Spiel, RegelnAktuell(), slot)) return;
    StoeckEinzelPruefen(sitz, slot);
    Art().NachDerKarte(*this);
    KarteNachbereiten();
}

void TTisch::KarteLegenTrumpfspiel(int slot) {
    int schritt = 0;
    try {
        const int sitz = Spiel.AmZug;
        KarteVorbereiten();
        KarteProtokollieren(slot);
        if (Modus == AlveraSchieber) Schieber().CoiffeurTrumpfWechselProKarte(*this, slot);
        schritt = 5;
        if (!KarteSpielenTrumpfspiel(Spiel, RegelnAktuell(), slot)) return;
        schritt = 7;
        // The Stöck count for a team.
        if (Art().Info().Teams) StoeckTeamPruefen(sitz, slot);
        schritt = 8;
        Art().NachDerKarte(*this);
        schritt = 9;
        KarteNachbereiten();
        schritt = 10;
        // From the third trick on, the next round's first trump choice may start ahead.
        if ((Modus == AlveraSchieber || Modus == TurnierSchieber) && Regeln.CoiffeurArt == Kein &&
            Spiel.KartenGespielt > 7)
            Spieler().NaechstesSpielBerechnen(*this);
    } catch (const std::exception& e) {
        Programm().FehlerLoggen("vorw_Eff_Gib_EineKarte " + std::to_string(schritt) + " " + e.what());
    }
}

void TTisch::NaechsteVerteilungVorbereiten() {
    const bool trumpfenThread = EinstellungBool("Einstellungen", "TrumpfenThread", true);
    if (Link().IstNetzSpiel() ? Link().IstServer() : trumpfenThread)
        Geber.Verteilungen.KartenverteilungErzeugen(Runde + 1, -1, Spiel, RegelnAktuell(), GebenKontext);
}

void TTisch::StichAbschliessen() {
    const int n = Spiel.KartenGespielt;
    if (n % 4 != 0 || n == 0) return;
    if (n == 4 && TischStatus == statusNimmvomtisch && Art().Info().WeisAnzeige && WeisAnzeigeSumme > 0) {
        set_state(62, WeisAnzeige);
        SetzeStatusBox("Weisen");
        return;
    }
    set_state(63, statusNimmvomtisch);
}

void TTisch::schieber_stoeckwysstich() {
    const int q = std::clamp(Spiel.StichNr - 1, 0, 9);
    RundenStart[q] = Spiel;
    const int stich = std::clamp(Spiel.StichNr - 1, 1, 9);
    StichVerlauf[stich].PunkteDanach = Spiel.Punkte;
}

void TTisch::PunkteSichern() {
    MatchStandGesichert = MatchStand;
    Art().PunkteSichern(*this);
}

void TTisch::PunkteWiederherstellen() {
    MatchStand = MatchStandGesichert;
    Art().PunkteWiederherstellen(*this);
}

// ---------------------------------------------------------------------------- cards on the table

void TTisch::LegeAufTisch(int slot, int sitz) {
    if (!IstSitz(sitz) || !IstSlot(slot)) return;
    TischKarten[sitz] = Spiel.Hand[sitz][slot];
    TischKarten[sitz].Gespielt = 1;
    KarteGelegtZeit = Programm().TickZahl() & 0x7fffffffu;
    try {
        if (auto* anzeige = Anzeige()) anzeige->KarteAufTischZeigen(sitz, TischKarten[sitz]);
    } catch (const std::exception&) {
        Programm().FehlerLoggen("proc legeauftisch s=4");
    }
    // The human's thinking time runs from the card before his move.
    if (StoppuhrAktiv && sitz != 1 && Spiel.AmZug == 1 && Spiel.KartenGespielt % 4 != 0 &&
        TischStatus == Im_Spiel)
        Programm().Stoppuhr("START");
}

void TTisch::NimmVomTisch(int slot, int sitz) {
    if (sitz < 1 || sitz > 5) return;
    // The turned trump card lies in front of the dealer (seat 5: seat 1 dealt).
    const bool trumpfkarte = TrumpfkarteLiegtBei != 0 && TrumpfkarteLiegtBei == (sitz == 5 ? 1 : sitz);
    if (sitz < 5 && !TischKarten[sitz].Gespielt && !trumpfkarte) return;
    TKarte karte = sitz == 5 && IstSlot(slot) ? Spiel.Hand[1][slot] : TischKarten[sitz];
    if (trumpfkarte) {
        TrumpfkarteLiegtBei = 0;
        karte = Spiel.Trumpfkarte;
    } else {
        TischKarten[sitz].Gespielt = 0;
    }
    try {
        if (auto* anzeige = Anzeige()) anzeige->KarteVomTischNehmen(sitz, karte);
    } catch (const std::exception&) {
        Programm().FehlerLoggen("proc nimmvomtisch 2");
    }
    if (Spiel.KartenGespielt > 0 && Anzeige()) Anzeige()->StatusZeileZeichnen();
    if (Spiel.KartenGespielt < 10) Timer1.Interval = 600;
}

void TTisch::TischKartenLeeren() {
    for (int s = 1; s <= 5; ++s) TischKarten[s].Gespielt = 0;
    TrumpfkarteLiegtBei = 0;
}

void TTisch::TrumpfkarteAuflegen() {
    TrumpfkarteLiegtBei = 0;
    if (!Spiel.Trumpfkarte.Gespielt || !IstGueltigeKarte(Spiel.Trumpfkarte)) return;
    const int geber = IstSitz(Spiel.Geber) ? Spiel.Geber : 1;
    TrumpfkarteLiegtBei = geber;
    if (auto* anzeige = Anzeige()) anzeige->KarteAufTischZeigen(geber, Spiel.Trumpfkarte);
}

bool TTisch::TischIstLeer() const {
    for (int s = 1; s <= 4; ++s)
        if (TischKarten[s].Gespielt) return false;
    return true;
}

// ---------------------------------------------------------------------------- helpers of the pacing

int TTisch::LegaleKartenAnzahl(const TSpielSituation& s) {
    if (!IstSitz(s.AmZug)) return 0;
    const TKartenListe liste =
        Art().Info().Trumpfspiel ? ErlaubteKartenTrumpfspiel(s) : ErlaubteKartenStandard(s, RegelnAktuell());
    return liste.Anzahl;
}

bool TTisch::SchnellerZug() {
    if (Regeln.CoiffeurArt == Coiff2) return true;
    if (Spiel.AktStich.Anzahl == 0) return true;
    if (!IstSitz(Spiel.AmZug)) return false;
    const TKartenListe liste = Art().Info().Trumpfspiel ? ErlaubteKartenTrumpfspiel(Spiel)
                                                        : ErlaubteKartenStandard(Spiel, RegelnAktuell());
    if (liste.Anzahl <= 0) return false;
    const TKarte& erste = Spiel.Hand[Spiel.AmZug][liste.Karten[0]];
    if (Spiel.Trumpf < 4)
        return erste.Farbe != Spiel.AusFarbe && Spiel.Blank[Spiel.AmZug][Spiel.Trumpf] && Spiel.BuurGespielt;
    if (Spiel.Trumpf >= obenabe && Spiel.Trumpf <= undeslalom) return erste.Farbe != Spiel.AusFarbe;
    return false;
}

// ---------------------------------------------------------------------------- card steps of the tick

bool TTisch::ComputerSpieltSitz(int& slot) {
    return KannComputerZiehen(Spiel, RegelnAktuell(), GeberUmgebung(), slot);
}

// The hand slot of the seat to move that holds a card of that suit and rank and may be played; 0
// when there is none.
int TTisch::SlotDerKarte(int farbe, int wert) {
    const int sitz = Spiel.AmZug;
    if (!IstSitz(sitz) || !IstFarbe(farbe) || wert < 0 || wert > 8) return 0;
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = Spiel.Hand[sitz][i];
        if (!k.Gespielt && k.Farbe == farbe && k.Wert == wert)
            return IstKarteErlaubt(Spiel, RegelnAktuell(), i) ? i : 0;
    }
    return 0;
}

void TTisch::AlleKartenWerteSetzen() {
    KartenWerteNachTrumpfSetzen(Spiel, Modus);
}

void TTisch::TrumpfFestlegenDurchKarte(int sitz, int slot) {
    if (Art().Info().TrumpfRegel != TTrumpfRegel::ErsteAbwurf || Spiel.Trumpf != obenabe ||
        Spiel.AktStich.Anzahl == 0 || !IstSitz(sitz) || !IstSlot(slot))
        return;
    const byte farbe = Spiel.Hand[sitz][slot].Farbe;
    if (farbe == Spiel.AusFarbe || !IstFarbe(farbe)) return;
    const byte ausFarbe = Spiel.AusFarbe;
    Spiel.Trumpf = farbe;
    TrumpfDurchSitz = sitz;
    AlleKartenWerteSetzen();
    Spiel.Blank[sitz][ausFarbe] = 1;
    Art().TrumpfDurchAbwurf(*this, sitz);
}

void TTisch::KarteAmZug(TTick& t) {
    const int sitz = Spiel.AmZug;
    const int slot = Sitze.Karte(*this);
    if (!IstSlot(slot)) return;
    TrumpfFestlegenDurchKarte(sitz, slot);
    if (Art().Info().KartePosten) {
        if (sitz == 1) {
            KarteLegenTrumpfspiel(slot);
            LegeAufTisch(slot, sitz);
            StoeckSiegPruefenLive();
            if (TischStatus != Punktenachtrag) StichAbschliessen();
        } else {
            GepostetesHandfeld = slot;
            set_state(180, KarteGepostet);
        }
    } else {
        // A seat that sits the round out still follows suit with a blank card; it is not shown.
        KarteLegen(slot);
        if (!Art().Info().Aussetzen || SpieltMit[sitz]) LegeAufTisch(slot, sitz);
        StichAbschliessen();
        // After the round's first card the deal's word on who leads is over.
        if ((Spiel.KartenGespielt % 4 == 0 || Spiel.KartenGespielt == 1) && Anzeige())
            Anzeige()->StatusZeileZeichnen();
    }
    t.KarteGespielt = true;
    if (Spiel.StichNr == 10 && TischIstLeer()) set_state(181, Punktenachtrag);
}

void TTisch::GepostetKarteSpielen() {
    set_state(182, Im_Spiel);
    const int sitz = Spiel.AmZug;
    KarteLegenTrumpfspiel(GepostetesHandfeld);
    LegeAufTisch(GepostetesHandfeld, sitz);
    if (Spiel.KartenGespielt % 4 == 0) set_state(183, statusNimmvomtisch);
    if (Spiel.StichNr == 10 && TischIstLeer()) set_state(184, Punktenachtrag);
}

void TTisch::MenschKarteSpielen(TTick& t) {
    set_state(185, Im_Spiel);
    const int slot = GewaehlteKarte;
    if (!IstSlot(slot) || Spiel.AmZug != 1) return;
    TrumpfFestlegenDurchKarte(1, slot);
    MenschKarteZeit = Programm().TickZahl();
    KarteLegen(slot);
    LegeAufTisch(slot, 1);
    t.KarteGespielt = true;
    if (Entscheidungen().WeisWahlStarten(*this)) return;
    double w = KartenIntervall - KartenTempo;
    if (w < 0) w = 0;
    w = std::min(w, KartenIntervall);
    w = std::clamp(w, 100.0, 3000.0);
    Timer1.Interval = static_cast<std::uint32_t>(w);
    t.WiederEin = true;
    if (auto* anzeige = Anzeige()) anzeige->StatusZeileZeichnen();
    if (Spiel.KartenGespielt % 4 == 0) set_state(186, statusNimmvomtisch);
    if (Spiel.StichNr == 10 && TischIstLeer()) set_state(187, Punktenachtrag);
    if (TischStatus == statusNimmvomtisch) {
        if (Art().Info().TeamWeis) StoeckSiegPruefenLive();
        if (TischStatus == statusNimmvomtisch) StichAbschliessen();
    }
}

// ---------------------------------------------------------------------------- input routines

// Seat 1's click on a hand slot in a state that takes it: a legal card is handed to the loop with the
// given state, a refused one is explained in the status box.
bool TTisch::MenschKarteUebergeben(int slot, std::int32_t aufrufer, status neu) {
    if (Spiel.AmZug != 1 || !SpieltMit[1] || !IstSlot(slot) || Spiel.Hand[1][slot].Gespielt) return false;
    if (!IstKarteErlaubt(Spiel, RegelnAktuell(), slot)) {
        SetzeStatusBox("Diese Karte dürfen Sie nicht geben.");
        return false;
    }
    GewaehlteKarte = slot;
    set_state(aufrufer, neu);
    Timer1Aus();
    Timer1.Interval = 30;
    return true;
}

bool TTisch::MenschKarteWaehlen(int slot) {
    const bool gewaehlt = TischStatus == Im_Spiel && MenschKarteUebergeben(slot, 64, SpielerIn1Gibt);
    Timer1Ein();
    return gewaehlt;
}

void TTisch::StichReinKlick() {
    if (TischStatus == StatusNimmVomTisch_NachWeisen || TischStatus == statusNimmvomtisch) {
        set_state(65, VomTischNehmen);
        Timer1Aus();
        Timer1.Interval = 100;
    }
    Timer1Ein();
}

bool TTisch::MenschKarteDirekt(int slot) {
    const bool gewaehlt =
        (TischStatus == StatusNimmVomTisch_NachWeisen || TischStatus == statusNimmvomtisch) &&
        MenschKarteUebergeben(slot, 71, VomTischNehmenUnd1GibtDanach);
    // The expert log notes that seat 1 played straight from the trick still on the table.
    if (gewaehlt) Programm().ExpertenLogSchreiben("Klick", "Stich" + std::to_string(Spiel.StichNr), "Sp1");
    Timer1Ein();
    return gewaehlt;
}

void TTisch::automatischstichreintimerTimer() {
    automatischstichreintimer.Enabled = false;
    StichReinKlick();
}

void TTisch::TurnierZeitlimitePruefen() {
    // A later state change re-armed or stopped the check.
    if (!TurnierZeitlimite || TurnierTimerStempel != HookZaehler) return;
    const std::uint32_t vergangen = Programm().TickZahl() - static_cast<std::uint32_t>(TurnierTimerStart);
    const auto limit = static_cast<std::uint32_t>(TurnierZeitLimit);
    if (TischStatus == StatusNimmVomTisch_NachWeisen || TischStatus == statusNimmvomtisch) {
        if (vergangen <= limit) return;
        set_state(274, VomTischNehmen);
        Timer1Aus();
        Timer1.Interval = 100;
        Timer1Ein();
    } else if (TischStatus == Im_Spiel && Spiel.AmZug == 1 && Spiel.KartenGespielt < 36) {
        // The first cards of a round leave twice the time.
        if (vergangen <= (Spiel.KartenGespielt <= 3 ? 2 * limit : limit)) return;
        for (int slot = 1; slot <= 9; ++slot)
            if (!Spiel.Hand[1][slot].Gespielt && IstKarteErlaubt(Spiel, RegelnAktuell(), slot)) {
                MenschKarteUebergeben(slot, 275, SpielerIn1Gibt);
                break;
            }
        Timer1Ein();
    } else if (TischStatus == WarteAufGeben) {
        if (vergangen > limit) NaechstesSpielAnstossen();
    }
}

}  // namespace duzo
