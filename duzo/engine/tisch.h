#pragma once
// The table: everything the main window of the game program keeps about the game at its table,
// the state machine that says what happens next, and the main loop's tick that does it. It owns
// no window: the shell forwards the timer ticks, clicks and dialog answers to it and draws from
// it, and reaches the world through one interface per role (TTischRollen). The seats (TSitze)
// answer for the players, the game kinds (TSpielarten) own their own steps and evaluation. A test
// builds one, ticks it and answers it.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartennamen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/sitze/sitz.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tickspur.h"
#include "duzo/engine/tischstatus.h"
#include "duzo/engine/tischumgebung.h"
#include "duzo/engine/turnier.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/weiskartenwahl.h"
#include "duzo/engine/wertungszustand.h"

namespace duzo {

// The name of a trump mode in the French set's words, as logs and files keep it; "Leer" for a
// value outside the table. The table's texts take TTisch::TrumpfName, in the words of the set in use.
inline const char* TrumpfName(int trumpf) {
    return FarbName[trumpf >= 0 && trumpf < FarbenAnzahl ? trumpf : leer];
}

// A timer of the main window as the table sees it: the shell's real timer follows these values.
struct TTischTimer {
    bool Enabled = false;
    std::uint32_t Interval = 1000;
};

// A command the table posted to itself while nobody runs a message loop (see BefehlPosten).
struct TGepostet {
    int Befehl;
    int Parameter;
};

class TTisch {
    class TRegelAdapter;
    TProgrammDienste* programm_;
    TSitzNamen* namen_;
    TTischAnzeige* anzeige_ = nullptr;
    TTischDialoge* dialoge_;
    TEntscheidungsFenster* entscheidungen_;
    TEntscheidungsFenster* entscheidungenVorgabe_;
    TTischLink* link_;
    TOnlineLink* online_;
    TComputerSpieler* spieler_;
    std::unique_ptr<TRegelAdapter> regelAdapter_;
    byte tischStatus_ = KeinStatus;

  public:
    // Every role but the display must be given (std::invalid_argument otherwise).
    explicit TTisch(const TTischRollen& rollen);
    TTisch(const TTisch&) = delete;
    TTisch& operator=(const TTisch&) = delete;
    ~TTisch();

    // The roles of the world around the table.
    TProgrammDienste& Programm() const { return *programm_; }
    TSitzNamen& Namen() const { return *namen_; }
    // The display; null while no window shows the table (before the table window and after it),
    // when nothing is drawn.
    TTischAnzeige* Anzeige() const { return anzeige_; }
    TTischDialoge& Dialoge() const { return *dialoge_; }
    TEntscheidungsFenster& Entscheidungen() const { return *entscheidungen_; }
    TTischLink& Link() const { return *link_; }
    TOnlineLink& Online() const { return *online_; }
    TComputerSpieler& Spieler() const { return *spieler_; }
    // Plugs a computer player in for every computer seat (and for seat 1 under autoplay); a seat
    // of its own takes one with Sitze.Computer(sitz).SpielerSetzen.
    void ComputerSpielerSetzen(TComputerSpieler& spieler) { spieler_ = &spieler; }
    // The table window, made after the table, shows it while it lives; null: nothing shows it.
    void AnzeigeSetzen(TTischAnzeige* anzeige) { anzeige_ = anzeige; }
    // Likewise the window's decision windows.
    void EntscheidungenSetzen(TEntscheidungsFenster* e) { entscheidungen_ = e ? e : entscheidungenVorgabe_; }

    // The seats, and the game kinds with the live one.
    TSitze Sitze;
    TSpielarten Arten;
    TSpielart& Art() { return Arten.Fuer(Modus); }
    // The kinds that keep data of their own (bids, estimates, tables).
    TSticheln& Sticheln() { return Arten.Objekt<TSticheln>(Sticheansagen); }
    const TSticheln& Sticheln() const { return Arten.Objekt<TSticheln>(Sticheansagen); }
    TSchieber& Schieber() { return Arten.Objekt<TSchieber>(AlveraSchieber); }
    const TSchieber& Schieber() const { return Arten.Objekt<TSchieber>(AlveraSchieber); }
    TDifferenzler& Diff() { return Arten.Objekt<TDifferenzler>(Differenzler); }
    const TDifferenzler& Diff() const { return Arten.Objekt<TDifferenzler>(Differenzler); }
    // The rule switches with the live game kind and round.
    TRegeln& RegelnAktuell();

    // ---------------------------------------------------------------- game record
    TSpielSituation Spiel{};
    spielart Modus = KeinSpiel;
    std::int32_t Runde = 0;
    Feld<TSpielSituation, 0, 36> SpielVerlauf{};
    Feld<TSpielSituation, 0, 9> RundenStart{};
    Feld<TStich, 1, 9> StichVerlauf{};
    TRegeln Regeln{};

    // ---------------------------------------------------------------- state machine
    // Everybody reads the table state; only set_state writes it.
    const byte& TischStatus = tischStatus_;
    TStatusRing StatusRing{};
    std::int32_t StatusRingIndex = 20;
    Feld<byte, 1, 20> laststates{};
    std::int32_t LetzterAufrufer = 0;
    std::int32_t StatusWechselZaehler = 0;
    std::uint32_t StatusWechselZeit = 0;
    byte LetzterCoiffeurStatus = 0;
    byte LetzterHookStatus = KeinStatus;
    std::int32_t HookZaehler = 0;
    std::int32_t TurnierTimerStempel = 0, TurnierTimerStart = 0, TurnierZeitLimit = 0;
    bool TurnierZeitlimite = false;
    bool StoppuhrAktiv = false;
    bool StartGedrueckt = false;
    // Settings read at start: [Anzeige] "stichautorein", [KSpeed] "VomTischNehmen".
    bool StichAutoRein = false;
    std::int32_t VomTischNehmenZeit = 750;

    // The only writer of TischStatus. Caller numbers are diagnostics only.
    void set_state(std::int32_t aufrufer, status neu, bool hookUeberspringen = false);
    void BeiStatusWechsel(status neu, bool erzwingen);
    // The ring newest first ("name-caller-tick <- ...") and the laststates list, for the status sheet.
    std::string StatusVerlaufText() const;

    // ---------------------------------------------------------------- timers
    TTischTimer Timer1{}, turniertimer{0, 500}, autoplaytimer{false, 333},
        automatischstichreintimer{false, 750}, SpielBeendetTimer{false, 300000};
    void Timer1Ein() { Timer1.Enabled = true; }
    void Timer1Aus() { Timer1.Enabled = false; }

    // ---------------------------------------------------------------- main loop
    bool ImTimer1 = false;
    bool FensterSchliesst = false;
    bool SchliessAbfrageLaeuft = false;
    bool ProgrammEndet = false;
    bool SpeicherKnapp = false;
    byte TimerStatusEingang = 0, TimerStatusAusgang = 0;
    std::uint32_t Timerzeit = 0;
    // The step trace of the running (or last) tick, and its text.
    TTickSpur Spur;
    std::string Timer1Ablauf() const { return Spur.Text(); }
    byte StatusVorBefehl = KeinStatus;
    bool TrumpfThreadErlaubt = false;
    bool Autoplay1 = false;  // menu entry: the computer plays for seat 1

    // One tick of the main timer.
    void Timer1Timer();
    // Runs the commands the table posted to itself (the message loop's part in a test).
    void BefehleAbarbeiten();
    // The table's share of the command message: 1 click, 2 round start, 3 round continue.
    void TischBefehl(int befehl, int parameter);
    std::deque<TGepostet> Warteschlange;

    // ---------------------------------------------------------------- flags of the game
    byte Spielmodus = 2;
    byte MatchBeendet = 0, KartenGegeben = 0, WettbewerbsSpiel = 0, NeuesSpielLaeuft = 0, MisereModus = 0;
    bool MatchEntschieden = false;
    bool BModeAktiv = false;
    bool WeiterAngefordert = false;
    std::int32_t Trumpfkartenzeit = 3000;
    std::uint32_t RundenStartZeit = 0;
    // The tick of the last deal: the status line's points wait 2000 ms after it.
    std::uint32_t GebenTick = 0;
    std::int32_t LetzteFortgesetzteRunde = -1;
    std::int32_t SitzVersatz = 0;
    std::int32_t NetzSpielNummer = 0;
    std::string StatusBox;
    void SetzeStatusBox(const std::string& text);
    // The words of the card set in use (the window switches them with the set); every text the
    // table shows names suits and cards from them.
    TKartenNamen KartenNamen = KartenNamenFuerSatz(FranzoesischerSatz);
    std::string TrumpfName(int trumpf) const {
        return KartenNamen.Trumpf[trumpf >= 0 && trumpf < FarbenAnzahl ? trumpf : leer];
    }
    std::string RangName(int wert) const { return wert >= 0 && wert < 9 ? KartenNamen.Rang[wert] : "?"; }
    void SetzeWeiterFlag(bool an);

    // ---------------------------------------------------------------- card play
    std::int32_t GewaehlteKarte = 0;
    ProSitz<TKarte> VorgemerkteKarten{};
    std::int32_t VorgemerktFuerStich = 0;
    std::int32_t GepostetesHandfeld = 0;
    std::uint32_t KarteGelegtZeit = 0;
    double KartenTempo = 0, KartenIntervall = 200;
    std::int32_t DenkzeitProKarte = 100, DenkzeitProKarteGemerkt = 0;
    std::int32_t TrumpfDurchSitz = 0;
    std::uint32_t MenschKarteZeit = 0;
    Feld<TKarte, 1, 5> TischKarten{};
    // The seat in front of which the turned trump card lies after the deal (0: none). It is no
    // played card: only the painting and the dealer's taking it back look at it.
    std::int32_t TrumpfkarteLiegtBei = 0;
    ProSitz<byte> SpieltMit{};

    void KarteLegen(int slot);
    void KarteLegenEinzelspiel(int slot);
    void KarteLegenTrumpfspiel(int slot);
    void StichAbschliessen();
    void schieber_stoeckwysstich();
    void LegeAufTisch(int slot, int sitz);
    void NimmVomTisch(int slot, int sitz);
    // No card lies in front of any seat, the turned trump card neither.
    void TischKartenLeeren();
    // The dealer lays the trump card the deal turned in front of himself.
    void TrumpfkarteAuflegen();
    bool TischIstLeer() const;
    ProSitz<std::int32_t> MatchStandGesichert{};
    byte GezeigterTrumpf = leer;
    bool ExpressWeis = false;
    // Express Weis: the cards seat 1 marked for his Weis this round; once set, only they count.
    bool WeisMarkenGesetzt = false;
    Feld<byte, 1, 9> WeisMarken{};
    // The card panel of seat 1's Weis (states 26..28): he crosses out cards he does not show and
    // confirms with OK; once confirmed this round the panel does not open again.
    TWeisWahlVorgabe WeisWahl{};
    bool WeisKartenBestaetigt = false;
    void WeisKartenWahlOeffnen(status zustand, int gewaehlt, std::int32_t hoehe);
    // The panel's cards: the slots of his whole Weis in slot order; a click toggles one of them.
    std::vector<int> WeisPanelSlots();
    void WeisPanelKarteUmschalten(int index);
    void WeisKartenWahlOk();
    void PunkteSichern();
    void PunkteWiederherstellen();
    int LegaleKartenAnzahl(const TSpielSituation& s);
    bool SchnellerZug();

    // ---------------------------------------------------------------- input routines
    // The human's card (a click on a hand card in state 10): legal → state 22.
    bool MenschKarteWaehlen(int slot);
    // A click that takes a waiting trick in (states 17 and 18).
    void StichReinKlick();
    // A click on a hand card while a full trick lies on the table and seat 1 leads next
    // ("direktesSpiel"): the trick is taken in and the card played after it.
    bool MenschKarteDirekt(int slot);
    // The handler of automatischstichreintimer.
    void automatischstichreintimerTimer();
    // The handler of turniertimer: in the Sidi Barrani tournament mode the limit armed by the
    // state hook takes the trick in, plays seat 1's first legal card or starts the next round.
    void TurnierZeitlimitePruefen();
    bool MenschKarteUebergeben(int slot, std::int32_t aufrufer, status neu);
    // The Schieber trump dialog's answer: a trump, or 8 to push.
    void SchieberTrumpfDialogWahl(byte trumpf);
    // The click that continues after a finished round.
    void NaechstesSpielAnstossen();
    // "Ab hier!": back to the start of trick t (the history list's top line + 1, or for a loaded
    // game the current trick); at trick 1 the user may have the round dealt again.
    void Button5Click();
    void GeladenesSpielAbHier();
    void AbHier(int t, bool geladen);
    // A click that shows the turned trump card (Schiltenober, Handjass, Misère Molotow).
    void TrumpfkarteAufdecken();

    // ---------------------------------------------------------------- trick and round end
    ProSitz<std::int32_t> MatchStand{};
    ProSitz<std::int32_t> MatchStandVorRunde{};
    ProSitz<std::int32_t> WeisPunkte{};
    // The penalty totals of Schiltenober or Schaufeldame (their kind's objects keep them).
    ProSitz<std::int32_t>& Strafstand(spielart art) { return Arten.Objekt<TZaehlspiel>(art).Strafstand; }
    std::int32_t WeisAnzeigeSumme = 0;
    ProSitz<std::int32_t> WeisAnzeigePunkte{};
    // The seat whose shown Weis holds the trump Dame and König (0: none): the Stöck count with it.
    int WeisStoeckSitz = 0;
    // The human's announceable Weis values, largest first, 0 = free.
    std::array<std::int32_t, AnsagbareWeiseAnzahl> AnsagbareWeise{};

    // ---------------------------------------------------------------- Schieber trump choice
    bool Was_SchieberTrumpf(bool geschoben, int sitz, byte& trumpf);

    // ---------------------------------------------------------------- announcements of the round
    // A seat's trump announcement: the key of its round, the trump mode and its extra value.
    struct TTrumpfAnsage {
        std::int32_t Kennung = -1;
        byte Wert = leer;
        std::int32_t Extra = 0;
    };
    ProSitz<TTrumpfAnsage> TrumpfAnsagen{};
    // The round's key: Runde mod 1000 + 1000 × the networked table's game number.
    std::int32_t RundenKennung() const { return Runde % 1000 + 1000 * NetzSpielNummer; }
    // Kept unless the seat's announcement of a later round is.
    void TrumpfAnsageMerken(int sitz, byte wert, std::int32_t extra, std::int32_t kennung);
    // The seat's announcement of this round; leer when it made none.
    byte TrumpfAnsageLesen(int sitz) const;
    void TrumpfAnsagenLoeschen();
    // The Weis points a seat made known, and their round (seat 1: once his Weis shows).
    struct TWeisMacht {
        std::int32_t Punkte = 0, Runde = -1;
    };
    ProSitz<TWeisMacht> WeisMachten{};

    // ---------------------------------------------------------------- Schieber evaluation
    // The seat asked first for the Coiffeur trump: the first hand, or the next seat when the first
    // hand's team has filled every row.
    int NaechsterCoiffeurTrumpfSpieler() const;
    std::string WettbewerbsRundenLog;  // "R" + round + "=" + team 1's total + "&" per round
    void SchieberRundeWerten(TSpielSituation& s);
    // One game-code line of the totals: key + "_" + round + "=" and per seat the length of its
    // name, "&", the name, the total and ",".
    void PunkteZeileMerken(const std::string& schluessel, const ProSitz<std::int32_t>& summen);

    // ---------------------------------------------------------------- evaluation of the other kinds
    TWertungsZustand Wertung;
    // The end of a scored round of every kind but the Schieber: the totals, the status box, the
    // result lists, the match end (by the kind's rule, or the offline tournament's), the ranks and
    // the round's result display. Fixed ranks and a message replace the ranking (Misère Molotow
    // by teams).
    void RundeAbschliessen(const TRundenWertung& w, const TWerte* festeRaenge = nullptr,
                           const std::string& festeMeldung = {});
    void ResultatListenSchreiben(const TRundenWertung& w);
    // A round that was not played keeps the score history of round n: each seat's entries of n
    // in the result lists are copied to this round's keys.
    void VerlaufslistenUebernehmen(std::int32_t n);
    // After a match at an offline table the seat ranked last alone switches its tactic.
    void TaktikWechseln(const char* schluessel, const TWerte& summen, bool hoeherGewinnt);
    // The match was started from the start panel: the named player's results are booked.
    void MatchBeginnt();
    // Ranks from the totals, the final message, and for a named player r100.res and the rankings.
    void MatchResultatVerbuchen(spielart art, const TWerte& summen, bool hoeherGewinnt);
    void RundenResultatZeigen();
    // The Schieber forms: the named player's game result per seat and the ranking lists; the
    // hand of the trump chooser kept for learning.
    void SchieberErgebnisBuchen(bool coiffeur);
    void SchieberHaendeSpeichern();

    // ---------------------------------------------------------------- round start
    void RundeStarten();
    void RundeFortsetzen();
    void weiterspielen();
    void AusteilenAbschliessen();
    void HButton1Click();
    // The restored choice area of the table between two rounds; a failure means memory ran short.
    void aktualisiere_tab();
    // Command 38 clears the status strip; NaechsteRundeAnfordern posts it.
    void StatusZeileLoeschen();
    void NaechsteRundeAnfordern();
    // The seat that leads the next game of a best-of Schieber match, 0 when the draw decides.
    int BestOfVorhandWaehlen();
    std::int32_t MischZaehler = 0;
    std::int32_t SpielNummer = 0;  // the deal number of the game (repeat the last deal)
    TKartenGeber Geber;
    TGebenKontext GebenKontext{};
    bool Geben(int geber);
    // The deal's context as the table stands now.
    void GebenKontextAuffrischen(TGebenKontext& kontext);
    // Sorts every hand of a record for the display.
    void HaendeOrdnen(TSpielSituation& spiel);
    // The table's part of a new deal: every seat plays along, the bids and announcements of the
    // last round are cleared.
    void RundeVorbereiten();
    // The table's part after a deal: the standings, the autoplay command.
    void RundeGegeben();
    void WeisAnzeigeVorbereiten();
    // The Weis search's table part: the first trick's order, and seat 1's express marks.
    // The marked cards of seat 1 (express marks) and of the remote seats that marked theirs are
    // their only cards offered for the Weis; false when no seat marked any (whole hands count).
    bool WeisMarkenAnwenden(TWeisTisch& weisTisch, ProSitz<Feld<TKarte, 1, 9>>& haende);
    void KartenOrdnen(bool nurNeuZeichnen = false);
    // The record the next round's deal will build, while its cards are already made (offline,
    // after the first trick): dealt on a copy, with nothing read from the log, stored, sent or
    // drawn, and sorted as the table sorts it. False when the next round's cards are not made yet.
    bool NaechsteRundeVorhersagen(TSpielSituation& aus);
    // The dealt hand stays on view before it is sorted: 2000 ms after the deal when seat 1 dealt a
    // turned trump card (Differenzler, Schiltenober, Handjass), else 1500 ms; no wait where nothing
    // is shown.
    bool AusteilenGewartet();
    // The status box's text once the hands are sorted: the turned trump card, the Sticheln bidding,
    // the kind and its leader; empty where the kind shows none.
    std::string RundenStartText();

    // ---------------------------------------------------------------- new game
    bool NeuesSpielStarten(bool bestOfBehalten, bool vomWettbewerb = false);
    void neues_spiel();
    void MisereFestlegen();
    void LiesTrumpfkartenzeit();
    void StichVerlaufLeeren();
    void HandMarkenZuruecksetzen();
    std::int32_t TurnierSpielNummer = -1;
    // The online tournament's Misère Molotow single: with Weis (game 29) or without (36); the copy
    // is what a second start attempt plays.
    byte MisMoloWeisen = 1, MisMoloWeisenKopie = 1;
    std::int32_t SpielZaehler = 0;
    std::int32_t NeuesSpielZaehler = 0;
    enum TTurnierFileZustand : byte {
        TFZleer = 0,
        TFZgeloescht = 1,
        TFZgeschrieben = 2,
        TFZRang4Aufgehoben = 3
    };
    TTurnierFileZustand TurnierFileZustand = TFZleer;
    std::string TurnierName;
    // The offline tournament: its bracket and stage; the next game starts in state 42.
    TOfflineTurnier Turnier;
    // "XYX Turnier": the new-game gate, the tournament window (names and draw), the first game.
    // False when refused or when the window was closed without "Weiter".
    bool TurnierStarten();
    // The tournament window's first "Weiter": the field drawn, the names kept for the next time.
    void TurnierFeldZiehen(const std::string& turnierName, const std::string& spielerName);
    void NaechstesTurnierSpiel();
    // After a tournament game: the evaluation, the window with the outcome, then the next game
    // is due, or the tournament is over and the table returns to free play.
    void TurnierRundeAuswerten(const TWerte& summen);
    void TurnierBeenden();
    // "Turnier abbrechen": true when the new-game gate let it end.
    bool TurnierAbbrechen();
    bool Qualifikationsturnier =
        false;                    // the offline tournament is a qualification ([Qualifikationsturnier] TCode)
    bool GerechtesSpiel = false;  // fair Schieber: later rounds replay earlier deals
    // The computer players' strengths ([Einstellungen]), read at start and at each new game.
    std::int32_t Trainingsstaerke = 3, Schieberstaerke = 5, Schieberstaerke_TR = 5;
    void StaerkenLesen();
    // The least a game kind's menu item does: the new-game gate, the kind, its cleared tables and
    // the small set-up routines; the table then waits for Start (HButton1Click).
    void SpielWaehlen(spielart modus, bool bestOfBehalten = false);

    // ---------------------------------------------------------------- Sticheln and Differenzler
    // Input routines of the choosers: seat 1's bid (0 passes), his trick announcement, his
    // Sticheln trump, his Differenzler estimate (−1: read the estimate box), the Differenzler
    // trump dialog's answer.
    void MenschBietet(int n);
    void MenschSagtAn(int n);
    void SticheTrumpfWahl(byte trumpf);
    bool SchaetzungEingeben(int wert);
    void DiffTrumpfGewaehlt(byte trumpf);
    // A networked Differenzler: every seat has announced (the organiser's two flags "diffganzoffen"
    // and "bonusregel"); a table waiting in WartenBisAlleAngesagt starts to play.
    void DiffAlleAngesagt(bool ganzOffen, bool bonusregel);

    // What one tick keeps between its steps.
    struct TTick {
        bool WiederEin = false;         // switch the timer on at the end
        bool Wiederherstellen = false;  // an error the user chose to ignore: set the state again
        byte GemerkterStatus = 0;
        byte StichStatus = NullStatus;  // the state seen at the trick-taking step
        bool ComputerDarf = true;
        std::uint32_t Start = 0;
        int LegaleAmStart = 0;
        int SitzAmStart = 0;
        int KartenAmStart = 0;
        bool KarteGespielt = false;
    };

    // ---------------------------------------------------------------- steps for seats and game kinds
    // One mark of the tick's step trace (kept as numbers, made text only when shown).
    void Marke(const char* marke);
    // A step ended the tick (modal result 999, a thread still busy).
    void TickAbbrechen() { tickAbbruch_ = true; }
    bool TickAbgebrochen() const { return tickAbbruch_; }
    // This program plays the seat to move although it sits out the round (Handjass); the slot.
    bool ComputerSpieltSitz(int& slot);
    int SlotDerKarte(int farbe, int wert);
    std::int32_t AblaufKarte = -1;  // the recorded card of the seat to move (suit * 10 + rank), −1 none
    std::string SchieberTrumpfSchluessel() const;
    std::optional<byte> TrumpfWert(const std::optional<std::string>& wert, const std::string& herkunft);
    int RemoteTrumpf(int sitz);
    void TrumpfAufHaende();
    // After the trump changed during play: strengths and points of every card of the record.
    void AlleKartenWerteSetzen();
    // The seat makes the Schieber trump: the thread is stopped, the hands take it, play starts.
    void SchieberTrumpfMachen(int sitz, byte trumpf);
    // The Schieber trump steps: the first hand, the partner after a push, the pushed slalom's
    // direction, and the pushed trump applied.
    void VorhandTrumpfSchritt();
    void GeschobenTrumpfSchritt();
    void SlalomRichtungSchritt();
    void GeschobenTrumpfAnwenden();
    void DiffTrumpfSetzen(byte trumpf);
    std::optional<byte> DiffTrumpfDerRunde();
    // The turned trump card goes back into the dealer's hand.
    void TrumpfkarteZurueck();
    void SpielBeginnBeiGewinner(int gewinner);
    void BefehlPosten(int befehl, int parameter);
    std::string Name(int sitz);
    TNamen SitzNamen();
    // The dealer's and the knowledge's view of this table (settings, names, the seats in play).
    TGeberUmgebung& GeberUmgebung();
    bool EinstellungBool(const std::string& abschnitt, const std::string& schluessel, bool standard);
    std::int32_t EinstellungInt(const std::string& abschnitt, const std::string& schluessel,
                                std::int32_t standard);

  private:
    void Hauptteil(TTick& t);
    void Unterschritte(TTick& t);
    void WeisIntervalle(TTick& t);
    void BefehlSchritt(TTick& t);
    void KarteVorbereiten();
    void KarteNachbereiten();
    void KarteProtokollieren(int slot);
    void NaechsteVerteilungVorbereiten();
    int StoeckHalterLive();
    void StoeckEinzelPruefen(int sitz, int slot);
    void StoeckTeamPruefen(int sitz, int slot);
    void StoeckSiegPruefenLive();
    bool SpielZuEnde(const ProSitz<std::int32_t>& total);
    void WeisAnzeigen();
    void EinzelWeisVorbereiten();
    void SchieberGeschobenMeldung(int sitz);
    void GegnerNamenWaehlen(int art, std::int64_t samen);
    void DealWarteSchritte();
    void TickAbschluss(TTick& t);
    void KarteAmZug(TTick& t);
    void MenschKarteSpielen(TTick& t);
    void GepostetKarteSpielen();
    void PauseVorSitz2();
    // While a trick is under way and the seat to move sits the round out: 30 ms.
    void Timer1Beschleunigen();
    void IntervallNachZug(TTick& t);
    void TrumpfFestlegenDurchKarte(int sitz, int slot);
    bool StichReinnehmen(TTick& t);
    bool SchieberStoeckWeisRegel(bool nurTeil2);
    void WettbewerbsRundeMelden(bool beendet);
    void RundeAuswerten();
    bool StrafpunkteEndeErreicht();
    // A round finished early (the rest played at once): seat 1's hand is gone, the record stands at
    // the tricks taken, and the window clears the hand strip and the history list.
    void HandBereichLeeren(int stiche);

    bool protokoll_ = false;    // the step trace goes out line by line (ProtokollAktiv at the tick's start)
    bool tickAbbruch_ = false;  // a step ended the tick (modal result 999, a thread still busy)
};

}  // namespace duzo
