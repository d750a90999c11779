// The main loop: one tick of Timer1 looks at the table state and does the work that is due.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "duzo/engine/tisch.h"

namespace duzo {

namespace {
// Clears the running-tick mark when the tick that set it ends, however it ends.
class TickWaechter {
  public:
    explicit TickWaechter(bool& marke) : marke_(marke) { marke_ = true; }
    ~TickWaechter() { marke_ = false; }
    // A copy would clear the mark in its own destructor while the tick is still running.
    TickWaechter(const TickWaechter&) = delete;
    TickWaechter& operator=(const TickWaechter&) = delete;

  private:
    bool& marke_;
};
}  // namespace

// The trace gets each mark; the protocol gets it only if it was active when the tick read
// protokoll_.
void TTisch::Marke(const char* marke) {
    Spur.Marke(marke, TischStatus);
    if (protokoll_) Programm().ProtokollSenden(marke);
}

// Runs one tick in two parts: Hauptteil does the game work, then TickAbschluss settles whether the
// timer goes on. nurAbschluss skips the first part but not the second. Hauptteil switches the
// timer off, so a tick ending with t.WiederEin false leaves it stopped until other code starts it.
void TTisch::Timer1Timer() {
    // A tick that arrives while one runs (a dialog pumping messages) returns at once; the
    // running tick keeps its mark until it ends.
    if (ImTimer1 || FensterSchliesst) return;
    TickWaechter waechter(ImTimer1);
    TimerStatusEingang = TischStatus;
    Timerzeit = Programm().TickZahl();
    // Returns before TickAbschluss, so nothing in this tick can switch the timer on again.
    if (TischStatus == ProgrammSchliesst) {
        Timer1Aus();
        return;
    }
    TTick t;
    Spur.Leeren();
    protokoll_ = Programm().ProtokollAktiv();
    tickAbbruch_ = false;

    bool nurAbschluss = NeuesSpielLaeuft || SchliessAbfrageLaeuft ||
                        TischStatus == VerlaufFrageNachNeuGeben || TischStatus == ProcCoiffeurTrumpfen;
    if (!nurAbschluss && ProgrammEndet) {
        Timer1Aus();
        nurAbschluss = true;
    }
    if (!nurAbschluss) {
        Marke("1");
        if (TischStatus == KartenGeordnet) set_state(165, Im_Spiel);
        if (SpeicherKnapp) {
            Timer1Aus();
            Dialoge().ZuwenigSpeicherMelden();
            nurAbschluss = true;
        }
    }
    if (!nurAbschluss) {
        try {
            Hauptteil(t);
            Marke("30");
        } catch (const std::exception& e) {
            Marke("31");
            Timer1Aus();
            std::string meldung = e.what();
            if (meldung.size() > 399) meldung.resize(399);
            Programm().FehlerberichtSchreiben(meldung + "\r\n" + Timer1Ablauf());
            // The state must be saved before Fertig replaces it, because TickAbschluss puts it
            // back if the user chooses to continue.
            t.GemerkterStatus = TischStatus;
            set_state(173, Fertig);
            Dialoge().FehlerMeldung(meldung);
            Programm().FehlerLoggen(std::string("proc Timer1Timer tla=") + (TrumpfThreadErlaubt ? "1" : "0") +
                                    " D=" + Timer1Ablauf());
            Dialoge().FehlerMeldung(
                "Schwerwiegender Ausnahmefehler.\nBitte beenden Sie Tavolina!! und starten Sie es "
                "neu.\nSollte der "
                "Fehler dadurch nicht behoben werden, dann kontaktieren Sie bitte\neMail " +
                Programm().EditionsText(5));
            t.Wiederherstellen = Dialoge().FrageJaNein(
                Programm().EditionsText(1) +
                    " kann den aufgetretenen Fehler eventuell ignorieren. \nWollen Sie fortfahren?",
                Programm().EditionsText(1), true);
        }
    }
    // Has its own handler, so an error here is only logged and the restart below still follows
    // t.WiederEin as it stood.
    try {
        TickAbschluss(t);
    } catch (const std::exception& e) {
        Programm().FehlerLoggen(std::string("Timer1 Teil II ") + e.what());
    }
    Marke("36");
    TimerStatusAusgang = TischStatus;
    if (t.WiederEin) {
        if (Timer1.Interval < 20) Timer1.Interval = 20;
        Timer1Ein();
    }
}

void TTisch::Hauptteil(TTick& t) {
    Timer1Aus();
    t.Start = Programm().TickZahl();
    // Records the position before any card is laid. IntervallNachZug later divides the tick's
    // duration by this count of legal cards, which the move itself would change.
    if (TischStatus == Im_Spiel && IstSitz(Spiel.AmZug)) {
        t.SitzAmStart = Spiel.AmZug;
        t.KartenAmStart = Spiel.KartenGespielt;
        t.LegaleAmStart = Spiel.KartenGespielt < 36 ? LegaleKartenAnzahl(Spiel) : 0;
    }
    if (TischStatus == EinsHatWeisHoeheGewaehlt) set_state(166, Im_Spiel);
    if (TischStatus == _WarteAufTurnierSpiel) {
        Marke("2");
        // Waits as long as the display shows the Verlauf; without a display the next tournament
        // game starts at once.
        if (!Anzeige() || !Anzeige()->VerlaufSichtbar()) {
            set_state(167, Spiel_beendet);
            NaechstesTurnierSpiel();
        }
    }
    if (TischStatus == WarteAufKartenVomServer) {
        Marke("3");
        Link().OnlineTimerPruefen(Runde + 1);
    }
    Marke("3b");
    // This exit and the next skip all card play but still handle a due command. They leave
    // t.WiederEin to TickAbschluss.
    if (Link().AbbruchWennTischUnvollstaendig()) {
        BefehlSchritt(t);
        return;
    }
    // The kind's dialogs before play (Coiffeur, Sidi Barrani).
    if (Art().Vorspiel(*this)) {
        BefehlSchritt(t);
        return;
    }
    if (TischStatus == Im_Spiel) {
        Marke("5");
        PauseVorSitz2();
    }
    // The range test relies on the declared order of the states: a state inserted between these
    // two would be included.
    if (TischStatus >= EinsWaehltWeiskarten && TischStatus <= EinsWaehltWeisHoehe &&
        (ExpressWeis || Online().TurnierServerModus())) {
        Entscheidungen().WeisWahlAbschliessen(*this);
        Timer1.Interval = 100;
        t.WiederEin = true;
    } else {
        Unterschritte(t);
    }
    BefehlSchritt(t);
}

// Works through the steps of play in a fixed order, each acting on the state the previous one
// left. The path through WeisIntervalle asks for the timer to continue; the direct returns leave
// that to TickAbschluss.
void TTisch::Unterschritte(TTick& t) {
    // 1: who plays along in Handjass; networked seats report the round.
    Art().Mitspielen(*this);
    // Before the first card of a networked match, the computer steps are held back until the
    // reports of the round are complete.
    if (Runde == 1 && Spiel.KartenGespielt == 0 && Modus <= WenigerMehr && TischStatus == Im_Spiel &&
        Link().IstNetzSpiel()) {
        Marke("6A");
        t.ComputerDarf = Link().AlleRundeGemeldet(*this);
    }
    // 2: seat 1's card.
    if (TischStatus == SpielerIn1Gibt) {
        Marke("6B");
        MenschKarteSpielen(t);
        return;
    }
    // 3: the trick is taken in; an early end of the round goes straight to the evaluation.
    bool frueh = false;
    if (TischStatus == PruefeAufStoeckWeis || TischStatus == VomTischNehmen ||
        TischStatus == VomTischNehmenUnd1GibtDanach)
        frueh = StichReinnehmen(t);
    // After an early end, trump choice, announcements and card play are skipped, and control goes
    // to the evaluation test in step 10.
    if (!frueh) {
        // 4
        if (TischStatus == WillEinsWeisen) Entscheidungen().WillEinsWeisenFragen(*this);
        if (Entscheidungen().WeisWahlStarten(*this)) return;
        Marke("7");
        Art().TrumpfDurchComputer(*this);
        // WeisIntervalle still asks for another tick, so the permission is checked again later.
        if (!t.ComputerDarf) {
            WeisIntervalle(t);
            return;
        }
        // 5: the waiting states of the deal.
        DealWarteSchritte();
        // 6: the trump choice (Schieber).
        Art().Trumpfwahl(*this);
        if (tickAbbruch_) return;
        // 7
        Marke("14");
        if (TischStatus == Im_Spiel && Anzeige() &&
            ((Spiel.AmZug == 1 && Spiel.KartenGespielt < 36) || Spiel.AktStich.Anzahl == 1))
            Anzeige()->StatusZeileZeichnen();
        // 8: Sticheln announcements and auction. The tick that completes the announcements
        // lays no card: play starts at the next one.
        const bool ansagenFertig = Art().Ansagen(*this);
        // 9: the card of the seat to move.
        if (!ansagenFertig && TischStatus == KarteGepostet) {
            Marke("17");
            GepostetKarteSpielen();
            t.KarteGespielt = true;
        } else if (!ansagenFertig && TischStatus == Im_Spiel && IstSitz(Spiel.AmZug)) {
            Marke("18");
            if (Sitze.LegtImTick(*this, Spiel.AmZug)) KarteAmZug(t);
        }
    }
    // 10: the round is over, or the Weis of the first trick are shown.
    if (TischStatus >= Punktenachtrag && TischStatus <= Mit_Stoeck_raus) {
        Marke("20");
        RundeAuswerten();
        return;
    }
    // Holds with the first trick complete and something to show. The new state is picked up by
    // WeisIntervalle at the end of this same call, which then shows the Weis.
    if (TischStatus == statusNimmvomtisch && Spiel.KartenGespielt == 4 && Art().Info().WeisAnzeige &&
        WeisAnzeigeSumme > 0) {
        Marke("21");
        set_state(174, WeisAnzeige);
        Marke("22");
        SetzeStatusBox("Weisen");
    }
    if (TischStatus == Im_Spiel || TischStatus == KarteGepostet) {
        Marke("23");
        IntervallNachZug(t);
    }
    WeisIntervalle(t);
}

// Runs after IntervallNachZug, so its short intervals apply to the Weis states. It requests a
// restart in every state, which TickAbschluss may withdraw.
void TTisch::WeisIntervalle(TTick& t) {
    Marke("24");
    Art().OhneSpieler1(*this);
    switch (TischStatus) {
        case WeisAnzeige:
            WeisAnzeigen();
            Timer1.Interval = 50;
            break;
        case WeisWirdGezeigt:
        case WeiseBlattzahl:
        case WeiseHoehe:
        case WeiseHoehe1:
        case WarteAuf1:
        case Mache_Nachweis:
            Timer1.Interval = 50;
            break;
        case WillEinsWeisen:
            Timer1.Interval = ExpressWeis || Online().TurnierServerModus() ? 100 : 50;
            break;
        default:
            break;
    }
    t.WiederEin = true;
}

// Each branch moves to BefehlAbarb before posting, so a later tick does not find the old state and
// post the command twice.
void TTisch::BefehlSchritt(TTick& t) {
    Marke("25");
    if (TischStatus == WeiterSpielenClicken) {
        Marke("26");
        set_state(175, BefehlAbarb);
        BefehlPosten(1, StatusVorBefehl);
    } else if (TischStatus == NachRunde1Ordnen && AusteilenGewartet()) {
        Marke("27");
        set_state(176, BefehlAbarb);
        BefehlPosten(2, KeinStatus);
    } else if (TischStatus == NachRunde2PlOrdnen && AusteilenGewartet()) {
        Marke("28");
        set_state(177, BefehlAbarb);
        BefehlPosten(3, KeinStatus);
    }
    // Seat 1 chose a card while the trick was still lying. Now that it is taken in, SpielerIn1Gibt
    // makes the next pass through Unterschritte play that card.
    if (TischStatus == Im_Spiel && t.StichStatus == VomTischNehmenUnd1GibtDanach)
        set_state(178, SpielerIn1Gibt);
}

// Has the last word on the restart, so the order matters: play in progress requests it, a seat
// waiting for a click withdraws it, the waiting states withdraw it too, and a continued error
// overrides them all.
void TTisch::TickAbschluss(TTick& t) {
    if (TischStatus == geschobentrumpf) Timer1.Interval = 20;
    Marke("32");
    Dialoge().CoiffeurEntscheidungFaellig(*this);
    Marke("33");
    int slot = 0;
    const bool computerSpielt = TischStatus == Im_Spiel && ComputerSpieltSitz(slot);
    if (TischStatus == Im_Spiel) {
        if (Spiel.AmZug == 1 && Spiel.StichNr == 1) Entscheidungen().WeisKartenAnfangswerte(*this);
        if (computerSpielt) Timer1.Interval = 30;
        Timer1Beschleunigen();
        t.WiederEin = true;
    }
    Programm().AblaufcodeStichPruefen(*this);
    if (TischStatus == Im_Spiel) {
        // A click has to come from outside the loop, so ticking on would be idle. Seat 2 gets a
        // short interval because PauseVorSitz2 does its waiting inside the next tick.
        if (Sitze.WartetAufKlick(*this, Spiel.AmZug))
            t.WiederEin = false;
        else if (Spiel.AmZug == 2)
            Timer1.Interval = 20;
    }
    switch (TischStatus) {
        case threadwarteaufvorhandtrumpf:
        case threadwarteaufgeschobentrumpf:
        case Spiel_beendet:
        case statusNimmvomtisch:
        case WeisWirdGezeigt:
        case EinsWaehltWeiskarten:  // the card panel waits for its OK
        case EinsWaehltNachweisWeiskarten:
        case EinsWaehltWeisHoehe:
        case WarteAufStart:
        case Fertig:
            t.WiederEin = false;
            break;
        default:
            break;
    }
    // Must follow the switch, whose Fertig case would otherwise leave the timer stopped after the
    // user chose to continue.
    if (t.Wiederherstellen) {
        Marke("34");
        Marke("35");
        set_state(179, static_cast<status>(t.GemerkterStatus));
        t.WiederEin = true;
    }
}

void TTisch::Timer1Beschleunigen() {
    // The other computer seats keep the card pace set after each move.
    const int sitz = Spiel.AmZug;
    // Speeds up a seat that sits out, but only within a trick: after 5 cards the interval becomes
    // 30, after 8 it stays as set.
    if (TischStatus == Im_Spiel && Spiel.KartenGespielt % 4 != 0 && IstSitz(sitz) && !SpieltMit[sitz])
        Timer1.Interval = 30;
}

void TTisch::PauseVorSitz2() {
    if (Spiel.AmZug != 2 || (Link().IstNetzSpiel() && Link().IstPositionVerbunden(2)) || SchnellerZug())
        return;
    // Takes the expected thinking time off the pause so that the visible pace stays even. With
    // tempo 800, interval 1000, 50 per card and 4 legal cards, it sleeps 1000 - 200 = 800. A
    // single legal card needs no deduction.
    double pause = std::max(std::round(KartenTempo), std::round(KartenIntervall));
    const int legale = LegaleKartenAnzahl(Spiel);
    if (legale > 1) pause -= static_cast<double>(DenkzeitProKarte) * legale;
    pause = std::min(pause, KartenIntervall);
    pause = std::min(pause, 3000.0);
    if (pause > 0) Programm().Schlafen(static_cast<std::uint32_t>(pause));
}

// Sets the wait until the next tick from one of three rules: networked play, games that post their
// cards, and local play. The final clamp keeps the result from 20 to 3000, so the value 10 used
// below ends up as 20.
void TTisch::IntervallNachZug(TTick& t) {
    const int n = Spiel.KartenGespielt;
    const std::uint32_t jetzt = Programm().TickZahl();
    double w;
    if (Link().IstNetzSpiel()) {
        // Time already spent in this tick counts towards the wait: interval 1000 with 300 used
        // leaves 700.
        w = KartenIntervall - static_cast<double>(jetzt - t.Start);
        if (w <= 0) w = 10;
    } else if (Art().Info().KartePosten) {
        w = 1000;
        if (TischStatus == KarteGepostet) {
            // Waits out the rest of the card's tempo: tempo 800 with 300 gone since it was laid
            // leaves 500.
            const double e = static_cast<double>((jetzt & 0x7fffffffu) - KarteGelegtZeit);
            w = e > KartenTempo ? 20 : KartenTempo - e;
            if (w < 20) w = 20;
        } else if (n < 36) {
            w = 10;
        }
    } else {
        // Learns the thinking time per legal card from seats 3 and 4 when they had a real choice.
        // A tick of 600 with 6 legal cards gives 100; averaged with an old estimate of 200 it
        // becomes 150.
        if (TischStatus == Im_Spiel && t.SitzAmStart != 1 && t.SitzAmStart != 2 && n > 0 && n < 33 &&
            t.KarteGespielt && t.LegaleAmStart > 1) {
            const std::uint32_t dauer = jetzt - t.Start;
            // The tick counter has wrapped, so the difference is not used and a fixed estimate
            // takes its place.
            if (jetzt < t.Start)
                DenkzeitProKarte = 100;
            else
                DenkzeitProKarte = static_cast<std::int32_t>(
                    (std::lround(static_cast<double>(dauer) / t.LegaleAmStart) + DenkzeitProKarte) / 2);
            if (n == 4) DenkzeitProKarteGemerkt = DenkzeitProKarte;
        }
        w = SchnellerZug() ? KartenIntervall : std::max(KartenTempo, KartenIntervall);
        // The lead to a later trick comes after half the interval, except for seat 1.
        if (IstSitz(Spiel.AmZug) && Spiel.AmZug != 1 && n % 4 == 0 && n > 3)
            w = std::round(KartenIntervall / 2);
        if (TischStatus == Im_Spiel && n < 36)
            w -= static_cast<double>(DenkzeitProKarte) * LegaleKartenAnzahl(Spiel);
        if (w <= 0) w = 10;
        const std::int32_t takt = Art().Info().ErsterStichTakt;
        // Stretches the first trick to its own pace: with a target of 1500, tempo 800 and a wait
        // of 300, the wait becomes 700.
        if (takt > 0 && n < 4 && KartenTempo + w < takt) w = takt - KartenTempo;
    }
    w = std::clamp(w, 20.0, 3000.0);
    Timer1.Interval = static_cast<std::uint32_t>(w);
}

}  // namespace duzo
