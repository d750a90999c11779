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
    TickWaechter(const TickWaechter&) = delete;
    TickWaechter& operator=(const TickWaechter&) = delete;

  private:
    bool& marke_;
};
}  // namespace

void TTisch::Marke(const char* marke) {
    const std::size_t vorher = Timer1Ablauf.size();
    Timer1Ablauf += std::string(", ") + marke + "(" + std::to_string(TischStatus) + ")";
    if (vorher / 60 != Timer1Ablauf.size() / 60) Timer1Ablauf += "\r\n";
    Umg().ProtokollSenden(marke);
}

void TTisch::Timer1Timer() {
    // A tick that arrives while one runs (a dialog pumping messages) returns at once; the
    // running tick keeps its mark until it ends.
    if (ImTimer1 || FensterSchliesst) return;
    TickWaechter waechter(ImTimer1);
    TimerStatusEingang = TischStatus;
    Timerzeit = Umg().TickZahl();
    if (TischStatus == ProgrammSchliesst) {
        Timer1Aus();
        return;
    }
    TTick t;
    Timer1Ablauf.clear();
    tickAbbruch_ = false;

    bool nurSchwanz = NeuesSpielLaeuft || SchliessAbfrageLaeuft || TischStatus == VerlaufFrageNachNeuGeben ||
                      TischStatus == ProcCoiffeurTrumpfen;
    if (!nurSchwanz && ProgrammEndet) {
        Timer1Aus();
        nurSchwanz = true;
    }
    if (!nurSchwanz) {
        Marke("1");
        if (TischStatus == KartenGeordnet) set_state(165, Im_Spiel);
        if (SpeicherKnapp) {
            Timer1Aus();
            Umg().ZuwenigSpeicherMelden();
            nurSchwanz = true;
        }
    }
    if (!nurSchwanz) {
        try {
            Hauptteil(t);
            Marke("30");
        } catch (const std::exception& e) {
            Marke("31");
            Timer1Aus();
            std::string meldung = e.what();
            if (meldung.size() > 399) meldung.resize(399);
            Umg().FehlerberichtSchreiben(meldung + "\r\n" + Timer1Ablauf);
            t.GemerkterStatus = TischStatus;
            set_state(173, Fertig);
            Umg().FehlerMeldung(meldung);
            Umg().FehlerLoggen(std::string("proc Timer1Timer tla=") + (TrumpfThreadErlaubt ? "1" : "0") +
                               " D=" + Timer1Ablauf);
            Umg().FehlerMeldung(
                "Schwerwiegender Ausnahmefehler.\nBitte beenden Sie Tavolina!! und starten Sie es "
                "neu.\nSollte der "
                "Fehler dadurch nicht behoben werden, dann kontaktieren Sie bitte\neMail " +
                Umg().EditionsText(5));
            t.Wiederherstellen = Umg().FrageJaNein(
                Umg().EditionsText(1) +
                    " kann den aufgetretenen Fehler eventuell ignorieren. \nWollen Sie fortfahren?",
                Umg().EditionsText(1), true);
        }
    }
    try {
        Schwanz(t);
    } catch (const std::exception& e) {
        Umg().FehlerLoggen(std::string("Timer1 Teil II ") + e.what());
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
    t.Start = Umg().TickZahl();
    if (TischStatus == Im_Spiel && IstSitz(Spiel.AmZug)) {
        t.SitzAmStart = Spiel.AmZug;
        t.KartenAmStart = Spiel.KartenGespielt;
        t.LegaleAmStart = Spiel.KartenGespielt < 36 ? LegaleKartenAnzahl(Spiel) : 0;
    }
    if (TischStatus == EinsHatWeisHoeheGewaehlt) set_state(166, Im_Spiel);
    if (TischStatus == _WarteAufTurnierSpiel) {
        Marke("2");
        if (!Umg().VerlaufSichtbar()) {
            set_state(167, Spiel_beendet);
            Umg().NaechstesTurnierSpiel(*this);
        }
    }
    if (TischStatus == WarteAufKartenVomServer) {
        Marke("3");
        Umg().OnlineTimerPruefen(Runde + 1);
    }
    Marke("3b");
    if (Umg().AbbruchWennTischUnvollstaendig()) {
        Schritt7(t);
        return;
    }
    if (TischStatus >= Coiffeur1 && TischStatus <= Coiffeur5) {
        Marke("4a");
        Umg().CoiffeurTrumpfWahl(*this);
        Schritt7(t);
        return;
    }
    if (TischStatus == CoiffeurEntscheidungsFenster) {
        Marke("4b");
        Umg().CoiffeurEntscheidungZeigen(*this);
    }
    if (Modus == SidiBarrani && TischStatus == SidiBarraniTr) {
        Marke("4c");
        Umg().SidiBietenAblauf(*this);
    }
    if (TischStatus == Im_Spiel) {
        Marke("5");
        PauseVorSitz2();
    }
    if (TischStatus >= EinsWaehltWeiskarten && TischStatus <= EinsWaehltWeisHoehe &&
        (ExpressWeis || Umg().TurnierServerModus())) {
        Umg().WeisWahlAbschliessen(*this);
        Timer1.Interval = 100;
        t.WiederEin = true;
    } else {
        Unterschritte(t);
    }
    Schritt7(t);
}

void TTisch::Unterschritte(TTick& t) {
    // 1: who plays along in Handjass; networked seats report the round.
    if (TischStatus >= HandjassJA1 && TischStatus <= HandjassJA4) {
        Marke("6");
        Umg().HandjassEntscheidungsSchritt(*this);
    }
    if (Runde == 1 && Spiel.KartenGespielt == 0 && Modus <= WenigerMehr && TischStatus == Im_Spiel &&
        Umg().IstNetzSpiel()) {
        Marke("6A");
        t.ComputerDarf = Umg().AlleRundeGemeldet(*this);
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
    if (!frueh) {
        // 4
        if (Umg().WeisWahlStarten(*this)) return;
        Marke("7");
        if (Modus == Differenzler && TischStatus == DiffTrumpfenAusspieler) DiffTrumpfComputer();
        if (!t.ComputerDarf) {
            Unterschritt11(t);
            return;
        }
        // 5: the waiting states of the deal.
        DealWarteSchritte();
        // 6: the Schieber trump choice.
        if (Modus == AlveraSchieber) {
            if (TischStatus == geschobentrumpf) {
                Marke("9");
                Zustand44();
                if (tickAbbruch_) return;
            }
            if (TischStatus == WarteAufSlalomGeschobenTrumpf) {
                Marke("10");
                Zustand62();
                if (tickAbbruch_) return;
            }
            if (TischStatus == MacheTrumpfUndStarte) {
                Marke("11");
                Zustand64();
            }
            if (TischStatus == vorhandtrumpf) {
                Marke("12");
                Zustand43();
                if (tickAbbruch_) return;
            }
        }
        // 7
        Marke("14");
        if (TischStatus == Im_Spiel &&
            ((Spiel.AmZug == 1 && Spiel.KartenGespielt < 36) || Spiel.AktStich.Anzahl == 1))
            Umg().StatusZeileZeichnen();
        // 8: Sticheln announcements and auction. The tick that completes the announcements
        // lays no card: play starts at the next one.
        bool ansagenFertig = false;
        if (Modus == Sticheansagen && TischStatus == Es_wird_geboten) {
            Marke("15");
            SticheAnsagenSchritt();
            ansagenFertig = TischStatus == Im_Spiel;
        }
        if (Modus == Sticheansagen && TischStatus == Warte_auf_Eingabe && Umg().AlleRundeGleich(*this)) {
            Marke("16");
            BietSchritt();
        }
        // 9: the card of the seat to move.
        if (!ansagenFertig && TischStatus == KarteGepostet) {
            Marke("17");
            GepostetKarteSpielen();
            t.KarteGespielt = true;
        } else if (!ansagenFertig && TischStatus == Im_Spiel && IstSitz(Spiel.AmZug)) {
            Marke("18");
            int slot = 0;
            if (Spiel.AmZug != 1 || ComputerSpieltSitz(slot) || VorgemerkteKarteGueltig(1)) KarteAmZug(t);
        }
    }
    // 10: the round is over, or the Weis of the first trick are shown.
    if (TischStatus >= Punktenachtrag && TischStatus <= Mit_Stoeck_raus) {
        Marke("20");
        RundeAuswerten();
        return;
    }
    if (TischStatus == statusNimmvomtisch && Spiel.KartenGespielt == 4 &&
        (Modus == AlveraSchieber || Modus == Handjass || Modus == MisereMolotow) && WeisAnzeigeSumme > 0) {
        Marke("21");
        set_state(174, WeisAnzeige);
        Marke("22");
        SetzeStatusBox("Weisen");
    }
    if (TischStatus == Im_Spiel || TischStatus == KarteGepostet) {
        Marke("23");
        IntervallNachZug(t);
    }
    Unterschritt11(t);
}

void TTisch::Unterschritt11(TTick& t) {
    Marke("24");
    if (Modus == Handjass && !SpieltMit[1]) Umg().HandjassOhneSpieler1Weiter(*this);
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
            Timer1.Interval = ExpressWeis || Umg().TurnierServerModus() ? 100 : 50;
            break;
        default:
            break;
    }
    t.WiederEin = true;
}

void TTisch::Schritt7(TTick& t) {
    Marke("25");
    if (TischStatus == WeiterSpielenClicken) {
        Marke("26");
        set_state(175, BefehlAbarb);
        BefehlPosten(1, StatusVorBefehl);
    } else if (TischStatus == NachRunde1Ordnen) {
        Marke("27");
        set_state(176, BefehlAbarb);
        BefehlPosten(2, KeinStatus);
    } else if (TischStatus == NachRunde2PlOrdnen) {
        Marke("28");
        set_state(177, BefehlAbarb);
        BefehlPosten(3, KeinStatus);
    }
    if (TischStatus == Im_Spiel && t.StichStatus == VomTischNehmenUnd1GibtDanach)
        set_state(178, SpielerIn1Gibt);
}

void TTisch::Schwanz(TTick& t) {
    if (TischStatus == geschobentrumpf) Timer1.Interval = 20;
    Marke("32");
    Marke("33");
    int slot = 0;
    const bool computerSpielt = TischStatus == Im_Spiel && ComputerSpieltSitz(slot);
    if (TischStatus == Im_Spiel) {
        if (computerSpielt) Timer1.Interval = 30;
        // A seat that sits the round out follows quickly in the middle of a trick.
        if (Spiel.KartenGespielt % 4 != 0 && IstSitz(Spiel.AmZug) && !SpieltMit[Spiel.AmZug])
            Timer1.Interval = 30;
        t.WiederEin = true;
    }
    Umg().AblaufcodeStichPruefen(*this);
    if (TischStatus == Im_Spiel) {
        if (Spiel.AmZug == 1 && !computerSpielt)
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
        case WarteAufStart:
        case Fertig:
            t.WiederEin = false;
            break;
        default:
            break;
    }
    if (t.Wiederherstellen) {
        Marke("34");
        Marke("35");
        set_state(179, static_cast<status>(t.GemerkterStatus));
        t.WiederEin = true;
    }
}

void TTisch::PauseVorSitz2() {
    if (Spiel.AmZug != 2 || (Umg().IstNetzSpiel() && Umg().IstPositionVerbunden(2)) || SchnellerZug()) return;
    double pause = std::max(std::round(KartenTempo), std::round(KartenIntervall));
    const int legale = LegaleKartenAnzahl(Spiel);
    if (legale > 1) pause -= static_cast<double>(DenkzeitProKarte) * legale;
    pause = std::min(pause, KartenIntervall);
    pause = std::min(pause, 3000.0);
    if (pause > 0) Umg().Schlafen(static_cast<std::uint32_t>(pause));
}

void TTisch::IntervallNachZug(TTick& t) {
    const int n = Spiel.KartenGespielt;
    const std::uint32_t jetzt = Umg().TickZahl();
    double w;
    if (Umg().IstNetzSpiel()) {
        w = KartenIntervall - static_cast<double>(jetzt - t.Start);
        if (w <= 0) w = 10;
    } else if (Modus == AlveraSchieber) {
        w = 1000;
        if (TischStatus == KarteGepostet) {
            const double e = static_cast<double>((jetzt & 0x7fffffffu) - KarteGelegtZeit);
            w = e > KartenTempo ? 20 : KartenTempo - e;
            if (w < 20) w = 20;
        } else if (n < 36) {
            w = 10;
        }
    } else {
        if (TischStatus == Im_Spiel && t.SitzAmStart != 1 && t.SitzAmStart != 2 && n > 0 && n < 33 &&
            t.KarteGespielt && t.LegaleAmStart > 1) {
            const std::uint32_t dauer = jetzt - t.Start;
            if (jetzt < t.Start)
                DenkzeitProKarte = 100;
            else
                DenkzeitProKarte = static_cast<std::int32_t>(
                    (std::lround(static_cast<double>(dauer) / t.LegaleAmStart) + DenkzeitProKarte) / 2);
            if (n == 4) DenkzeitProKarteGemerkt = DenkzeitProKarte;
        }
        w = SchnellerZug() ? KartenIntervall : std::max(KartenTempo, KartenIntervall);
        if (IstSitz(Spiel.AmZug) && Spiel.AmZug != 1 && n % 4 == 0 && n > 3)
            w = std::round(KartenIntervall / 2);
        if (TischStatus == Im_Spiel && n < 36)
            w -= static_cast<double>(DenkzeitProKarte) * LegaleKartenAnzahl(Spiel);
        if (w <= 0) w = 10;
        if (Modus == Handjass && n < 4 && KartenTempo + w < 500) w = 500 - KartenTempo;
    }
    w = std::clamp(w, 20.0, 3000.0);
    Timer1.Interval = static_cast<std::uint32_t>(w);
}

}  // namespace duzo
