#pragma once
// The game kinds with steps of their own. Each class is the one place where its kind's
// dialogs, computer steps and evaluation plug in: override the hook, or replace the kind's
// object (TTisch::Arten.Setzen).

#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/differenzlerwertung.h"
#include "duzo/engine/feld.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/sididateien.h"

#include "duzo/engine/spielarten/spielart.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo {

// The plain answers every kind shares where it has no step of its own: its name, the dealer as
// given, no step, nothing kept. A kind overrides its own steps; its round evaluation it always
// answers itself.
class TEinfacheSpielart : public TSpielart {
  public:
    using TSpielart::TSpielart;
    std::string Titel(const TTisch&) const override { return Name(); }
    int ErsterGeber(TTisch&, int geber) override { return geber; }
    int NaechsterGeber(TTisch&, int geber) override { return geber; }
    void NachDemGeben(TTisch&) override {}
    bool NachDemAusteilen(TTisch&) override { return false; }
    void SpielphaseStarten(TTisch&) override {}
    bool Vorspiel(TTisch&) override { return false; }
    void Mitspielen(TTisch&) override {}
    void TrumpfDurchComputer(TTisch&) override {}
    void Trumpfwahl(TTisch&) override {}
    bool Ansagen(TTisch&) override { return false; }
    void OhneSpieler1(TTisch&) override {}
    void TrumpfDurchAbwurf(TTisch&, int) override {}
    void NachDerKarte(TTisch&) override {}
    bool RundeEntschieden(TTisch&) override { return false; }
    void PunkteSichern(TTisch&) override {}
    void PunkteWiederherstellen(TTisch&) override {}
    void DealWarten(TTisch&, bool) override {}
    void DealWartenEnde(TTisch&) override {}
    bool ExpressSchluss(TTisch&) override { return false; }
    void ErgebnisVormerken(TTisch&, const std::string&) override {}
    bool AbHierStandZurueck(TTisch&) override { return false; }
    void AbHierWertungZurueck(TTisch&) override {}
    void AbHierRundenstart(TTisch&) override {}
    void AbHierNeuGeben(TTisch&) override {}
    void AbHierBeimStich(TTisch&, int) override {}
};

// Schieber (and its Coiffeur form): the trump choice of the first hand, the push and the
// slalom's direction, the Coiffeur dialogs and the evaluation to the target.
class TSchieber : public TEinfacheSpielart {
  public:
    explicit TSchieber(spielart art);
    std::string Titel(const TTisch& tisch) const override;
    // The team that lost the last game of a best-of match opens the next one.
    int ErsterGeber(TTisch& tisch, int geber) override;
    void SpielphaseStarten(TTisch& tisch) override;
    bool Vorspiel(TTisch& tisch) override;
    void Trumpfwahl(TTisch& tisch) override;
    void RundeWerten(TTisch& tisch) override;
    void ErgebnisVormerken(TTisch& tisch, const std::string& name) override;
    // "Ab hier!": the match standings before the round; a finished Coiffeur round's row is open
    // again; a new deal forgets the decision window's choices; the Coiffeurjass window reopens.
    bool AbHierStandZurueck(TTisch& tisch) override;
    void AbHierWertungZurueck(TTisch& tisch) override;
    void AbHierNeuGeben(TTisch& tisch) override;
    void AbHierBeimStich(TTisch& tisch, int stich) override;
    // Coiffeur: the trump dialog of states Coiffeur1..Coiffeur5, the decision window, and the
    // reasoning of a finished Coiffeur round. Their dialogs set the next state.
    // The Coiffeur-Schieber asks the seats in turn from the first one; each chooses a mode and row
    // or pushes on, the first one chooses at the end.
    virtual void CoiffeurTrumpfWahl(TTisch& tisch);
    // The Coiffeurjass: the human's decision due now (a 3x3 third he leads, the Riesenslalom's
    // start) sets state CoiffeurEntscheidungsFenster; the decision window of that state; the trump
    // of the special rows set before each card; the round's evaluation.
    bool CoiffeurEntscheidungFaellig(TTisch& tisch);
    void CoiffeurEntscheidungZeigen(TTisch& tisch);
    // Before the seat to move chooses its card (Misère, 3x3, Riesenslalom), and before the card
    // from `slot` is laid (Tutti: the first card of a trick names the trump).
    void CoiffeurTrumpfVorDerKarte(TTisch& tisch);
    void CoiffeurTrumpfWechselProKarte(TTisch& tisch, int slot);
    void CoiffeurResultatAuswerten(TTisch& tisch);
    // Writes coiff.txt in the data folder; a failure goes to the error log.
    void CoiffeurExportieren(TTisch& tisch);
    // The open rows of a team in the running Coiffeur form.
    int CoiffeurOffen(TCoiffeurTyp form, int team) const;

    // The Coiffeurjass table, the other team's points in the tournament form, its scoring, the
    // round's multiplier by Runde mod 10, whether the early decision was told, the seconds of the
    // trump window (0: none), the Coiffeur state in which the human was last asked, the first
    // third the computer chose with a 3x3 row (9: none), and the status line's word for the chooser.
    TCoiffeurjassPunkte CoiffeurjassPunkte = CoiffeurjassLeer();
    TCoiffeurjassPunkte CoiffeurjassGegnerPunkte = CoiffeurjassLeer();
    TCoiffeurjassWertung CoiffeurjassWertung{};
    std::int32_t CoiffeurRundenVielfach[10] = {};
    bool CoiffeurSiegerGemeldet = false;
    std::int32_t CoiffeurZeitLimite = 0;
    byte CoiffeurFrageStatus = 0;
    byte DreiMalDreiComputerWahl = 9;
    std::string CoiffeurBezeichnung;
    // Coiffeurjass: the decision window's choices of this round, by round parity: the mode of each
    // third of a 3x3 row (9: not chosen yet), a giant slalom's change trick and mode.
    struct TCoiffeurjassWahl {
        byte DreiMalDreiWahl[3] = {9, 9, 9};
        std::int32_t RiesenslalomWechselStich = 0;
        byte RiesenslalomModus = 9;
    };
    TCoiffeurjassWahl CoiffeurjassWahl[2];

    // The match: the seat holding the Stöck, whether the trump is made, the slalom's direction of
    // the running trick, the target rounds, the best-of tally, and the last match's result.
    std::int32_t StoeckHalter = 0;
    bool SchieberTrumpfGemacht = false;
    byte SlalomRichtung = leer;
    bool ZielrundenAktiv = false;
    std::int32_t Zielrunden = 12;
    std::int32_t BestOf = 1;
    Feld<std::int32_t, 1, 2> BestOfSiege{};
    Feld<std::int32_t, 1, 2> BestOfSiegeBeiSpielbeginn{};
    std::int32_t BestOfNaechsteVorhand = 0;  // team that opens the next game of a best-of match
    bool NeuesBestOfMatch = false;
    std::int32_t SchieberSieger = 0;  // winner seat of the last match, 0 for a draw
    ProSitz<std::int32_t> SchieberRaenge{};
    ProSitz<std::int32_t> SchieberMeldePunkte{};
    TCoiffeurjassWahl& WahlDerRunde(std::int32_t runde) { return CoiffeurjassWahl[((runde % 2) + 2) % 2]; }

    // The Coiffeur table: per team the points played in each row 1..8 (-1 not yet played, 257 a
    // match), and the row of the running round. Emptied with the Coiffeurjass table.
    Feld<Feld<std::int32_t, 1, 8>, 1, 2> CoiffeurTabelle{};
    std::int32_t CoiffeurReihe = 1;
    void CoiffeurTabelleLeeren();
    // The points of a round in the running row (a match counts the row's 157 and 100).
    std::int32_t CoiffeurWert(std::int32_t punkte) const;
    // A round of the Coiffeur-Schieber: the table, the totals, the match end after round 16.
    void CoiffeurRundeWerten(TTisch& tisch, TSpielSituation& s);
    void CoiffeurQuoteMelden(TTisch& tisch, std::string& text);
};

// Sticheln: the trick announcements and the auction before play.
class TSticheln : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    // The winner of the last match opens the first round.
    int ErsterGeber(TTisch& tisch, int geber) override;
    // The seat the evaluation named opens the next round; else the highest bidder of the last
    // round deals.
    int NaechsterGeber(TTisch& tisch, int geber) override;
    void NachDemGeben(TTisch& tisch) override;
    bool NachDemAusteilen(TTisch& tisch) override;
    bool Ansagen(TTisch& tisch) override;
    void RundeWerten(TTisch& tisch) override;
    // "Ab hier!" puts the round's announcements back.
    void AbHierRundenstart(TTisch& tisch) override;
    // The four announcements of the round once all are made ("Ab hier!" puts them back after the
    // evaluation cleared them); -1 while they are not complete.
    ProSitz<std::int32_t> AnsagenDerRunde{{-1, -1, -1, -1}};

    // The auction: the highest bid and its seat, the seat to bid and the one that opened; per seat
    // the computer's bid estimate, the shown bid (-1 none yet, 0 passed), the last round of a
    // bidding ban, and the tricks announced (-1 not yet).
    std::int32_t Hoechstgebot = 0, Hoechstbietender = 0, Bieter = 0, BietStartSitz = 0;
    ProSitz<std::int32_t> Gebote{}, BietAnzeige{}, BietSperre{}, SticheAnsagen{};
    // The number the last announcer may not say (the tricks would add up to nine), -1 none.
    std::int32_t RestAnsage = -1;
    bool BieteStart = true;
    // What remote seats sent (17: nothing yet; a bid of 16 passes), by round parity.
    ProSitz<Feld<std::int32_t, 0, 1>> BietenRemoteGebot{};
    ProSitz<std::int32_t> BietenRemoteAnsage{};
    std::int32_t RemoteTrumpf_ = 0;
    bool RemoteTrumpfDa = false;
    // The trump a computer seat makes when its bid wins.
    ProSitz<byte> BevorzugterTrumpf{};

    // The round in which an auction without any bid was handled (it is handled once a round).
    std::int32_t KeinGebotRunde = -1;

    // A new deal clears the bids and announcements of the last round.
    void RundeVorbereiten(std::int32_t runde);
    // Nobody bid: new cards.
    bool NiemandWillBieten(TTisch& tisch);
    // The seat's answer in the auction goes onto its disc (a pass as 99).
    void GebotZeigen(TTisch& tisch, int sitz);

  private:
    // The trick announcements in turn from the highest bidder; the auction of the trump.
    void SticheAnsagenSchritt(TTisch& tisch);
    void BietSchritt(TTisch& tisch);
};

// Differenzler: the seat that makes trump under a trump rule, from the seat that leads the round:
// under 2 that seat, under 3 the seat before it (the dealer), else seat 4.
inline int DiffTrumpfMacherSitz(int regel, int amZug) {
    int sitz = 4;
    if (regel == 2)
        sitz = amZug;
    else if (regel == 3)
        sitz = amZug == 1 ? 4 : amZug - 1;
    return sitz >= 1 && sitz <= 4 ? sitz : 4;
}

// Differenzler: the trump a computer seat makes under rules 2 and 3.
class TDifferenzler : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    void NachDemGeben(TTisch& tisch) override;
    bool NachDemAusteilen(TTisch& tisch) override;
    // Rule 1 names the turned trump; under rules 2 and 3 the trump maker chooses.
    void SpielphaseStarten(TTisch& tisch) override;
    void TrumpfDurchComputer(TTisch& tisch) override;
    void RundeWerten(TTisch& tisch) override;
    void DealWarten(TTisch& tisch, bool zeitUm) override;
    void DealWartenEnde(TTisch& tisch) override;

    // The trump of the round (leer until made) and the trump rule of the match: 0 and 1 a turned
    // card (1 names it at once), 2 and 3 a seat chooses.
    void PunkteSichern(TTisch& tisch) override;
    void PunkteWiederherstellen(TTisch& tisch) override;

    byte DiffTrumpf = leer;
    byte DiffTrumpfRegel = 0;
    int TrumpfMacher(const TSpielSituation& spiel) const {
        return DiffTrumpfMacherSitz(DiffTrumpfRegel, spiel.AmZug);
    }
    // The estimates per seat, seat 1's own, and the range recommended to him.
    ProSitz<std::int32_t> Ansage{};
    std::int32_t EigeneAnsage = 0;
    std::int32_t EmpfohlenVon = 0, EmpfohlenBis = 157;
    // Two further estimates the computer proposes to seat 1 besides its own (-1 none).
    std::int32_t WeitereVorschlaege[2] = {-1, -1};
    TDifferenzlerStand StandGesichert{};

  private:
    // A computer trump maker names the trump.
    void ComputerTrumpf(TTisch& tisch);
};

// Guggitaler: an early end when the rest of the round changes nothing.
class TGuggitaler : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    // Part II from round 6: the seat with the lowest total leads (a tie is drawn); the seat before
    // it deals.
    int NaechsterGeber(TTisch& tisch, int geber) override;
    // [Allgemein] "GuggiExpress" (default on; always at a networked table): a decided round ends
    // at once, offline with the rest played out.
    bool RundeEntschieden(TTisch& tisch) override;
    void RundeWerten(TTisch& tisch) override;
    bool AbHierStandZurueck(TTisch& tisch) override;
};

// Handjass: who plays along (states HandjassJA1..HandjassJA4), and the table kept going while
// seat 1 sits out.
class THandjass : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    // Every seat must play along (no decision states).
    bool AussetzenVerboten = true;
    // Unless sitting out is forbidden, every seat first decides whether it plays along.
    void SpielphaseStarten(TTisch& tisch) override;
    void Mitspielen(TTisch& tisch) override;
    void OhneSpieler1(TTisch& tisch) override;
    void RundeWerten(TTisch& tisch) override;
    // From the first completed trick on, the shown Weis cards are open to every seat.
    void NachDerKarte(TTisch& tisch) override;
    // A seat's last decision and the round it belongs to (it counts only in that round).
    struct TEntscheid {
        bool JA = false;
        std::int32_t Runde = 0;
    };
    ProSitz<TEntscheid> Entscheide{};
    // One step of the decision phase: the seat asked in this state answers (the human through the
    // main window's buttons, a computer seat at once, a remote seat when its answer has come).
    void EntscheidungsSchritt(TTisch& tisch);
    // A decision of this program (button or computer): stored, shown, sent to the table; the phase
    // moves on by one seat.
    void EntscheidSenden(TTisch& tisch, int runde, int sitz, bool spielt);
    // A decision from the table link. Taken only from the sending line's own seat and only for
    // the current round; false when refused.
    bool FremderEntscheid(TTisch& tisch, int linienSitz, int runde, int sitz, bool spielt);
    // After each answer: the next seat, or who plays the round once all four have answered.
    void EntscheideAuswerten(TTisch& tisch);
    // The decisions of this round into the status box, from the seat to move on.
    void EntscheideZeigen(TTisch& tisch);
    // The seats that sit out are blanked in the live round (their cards follow suit but take
    // nothing and count nothing); the Weis are found again; a sitting-out first hand passes on.
    void SpielVorbereiten(TTisch& tisch);
    // While seat 1 sits out, full tricks are taken in and a Weis display is confirmed by itself.
    void OhneSpieler1Weiter(TTisch& tisch);
    // The decision of `sitz` in this round: 1 plays, 0 sits out, -1 not yet.
    int EntscheidDerRunde(const TTisch& tisch, int sitz) const;

    bool NachDemAusteilen(TTisch& tisch) override { return TrumpfkarteWarten(tisch); }

  private:
    bool weisVeroeffentlicht_ = false;
};

// Sidi Barrani's bidding window as the table flow drives it: the table window plugs its own in
// while it lives; without one the computer bids for seat 1.
class TSidiBietFensterRolle {
  public:
    virtual ~TSidiBietFensterRolle() = default;
    virtual void Oeffnen(TTisch& tisch) = 0;
    virtual void Schliessen() = 0;
    // After each step of the bidding: whose turn it is, which bids are still allowed, the status.
    virtual void Nachfuehren(TTisch& tisch, const std::string& status, bool erzwungen) = 0;
};

// The computer's Sidi Barrani bid of a seat: none while it is still being computed (the flow
// asks again at its next tick); the players plug theirs in, without one the least bid is made.
class TSidiBieter {
  public:
    virtual ~TSidiBieter() = default;
    virtual std::optional<TSidiGebot> SidiBieten(TTisch& tisch, int sitz) = 0;
    // The bidding of the round ended or a new game starts: a job still running is ended.
    virtual void SidiBietenBeenden(int aufrufer) = 0;
};

// Sidi Barrani: the auction before play (state SidiBarraniTr), the doubling, the round's results
// and the game's files.
class TSidiBarrani : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    // 1 without Misère, 2 with Misère, 3 tournament (deals reused with turned seats).
    byte SidiArt = 0;
    bool Schlussregel = false, BonusSchlussregel = true;
    TSidiRegeln RegelnDesSpiels() const { return {SidiArt, Schlussregel, BonusSchlussregel}; }
    TSidiAuktion Bietrunde;
    // The computer's thresholds of the running game (its parameter file).
    TSidiSchwellen Schwellen;
    // A computer declarer's Slalom start (6 obeslalom, 7 undeslalom), chosen with its bid.
    byte SlalomRichtung = obeslalom;
    // The bidding time limit of a networked table in seconds (0 none); only the organiser sets it.
    std::int32_t ZeitLimite = 0;
    bool ZeitLimiteSetzen(int absender, int organisator, std::int32_t sekunden);
    TSidiBietFensterRolle* Fenster = nullptr;
    TSidiBieter* Bieter = nullptr;
    bool FensterOffen = false;
    // The human doubled in this round (by parity).
    bool MenschHatGedoppelt[2] = {false, false};

    // A game starts (its first dealer): the rules, the thresholds, the bids cleared.
    int ErsterGeber(TTisch& tisch, int geber) override;
    void SpielphaseStarten(TTisch& tisch) override;
    bool Vorspiel(TTisch& tisch) override;
    // One step of the bidding (state SidiBarraniTr).
    virtual void Auktion(TTisch& tisch);
    // The seat to bid is a computer's (the human's under autoplay or without a window): its bid.
    void ComputerBietSchritt(TTisch& tisch, int sitz);
    // The human at seat 1 bids through the window.
    bool MenschBietet(TTisch& tisch) const;
    // The bidding window's answer for seat 1: a trump 0..5 or 18 with points, 8 a pass, 9 a
    // double (allowed out of turn). A second answer to the same turn is dropped.
    TSidiAuswertung MenschGebot(TTisch& tisch, byte trumpf, bool misere, std::int32_t punkte);
    // The running bid may be made now: offline always; at a networked table once every program
    // has confirmed the bid before it (the organiser's bid number has reached it). The human's
    // turn, and with it his time limit, begins only then.
    bool GebotFrei(TTisch& tisch);
    // The organiser's evaluation of a bid of a seat (the table link feeds the remote seats' bids
    // here): recorded, and the bidding goes on, ends with the contract, or the cards are dealt anew.
    TSidiAuswertung GebotAuswerten(TTisch& tisch, int sitz, TSidiGebot gebot);
    // A double in the first trick by the seat (the table window's "x2", a computer seat).
    bool DoppelnSetzen(TTisch& tisch, int sitz);
    // A seat of this program doubles: at a networked table the other tables are told.
    bool DoppelnEigenerSitz(TTisch& tisch, int sitz);
    void DoppelnKlick(TTisch& tisch);
    // The seats' bid marks go once the third trick is complete.
    void NachDerKarte(TTisch& tisch) override;
    bool AbHierStandZurueck(TTisch& tisch) override;
    // The contract of the running round as the status line reads it (points 0: none yet).
    struct TKontraktStand {
        std::int32_t Punkte = 0;
        bool Gedoppelt = false, Misere = false;
    };
    TKontraktStand KontraktDerRunde(const TTisch& tisch) const;
    // The round's contract results, the statistics, the result file, the thresholds.
    void RundeWerten(TTisch& tisch) override;
    // The status-box text of the round's contract.
    std::string KontraktAnzeigen(TTisch& tisch);
    // Lines of the month's result file (offline only).
    void ResultatSchreiben(TTisch& tisch, const std::string& zeile);

  private:
    int seitGebotNr_ = -1;  // the bid number the human last answered
    // At a networked table: the round and bid number this program's seat sent its bid for.
    std::pair<int, int> netzGesendet_{-1, -1};
    // At a networked table the organiser evaluates every bid and tells the clients its verdict.
    void NetzAuktion(TTisch& tisch, int sitz);
    // The organiser's evaluation of a bid at a networked table (a refused bid counts as a pass),
    // sent to all.
    void NetzGebotAuswerten(TTisch& tisch, int sitz, TSidiGebot g, byte richtung);
    // The bid with this number may be made: the bidding is open on all four programs and every
    // program has the bids before it.
    bool NetzGebotFrei(TTisch& tisch, int nr);
    // A client: the contract the organiser fixed.
    void NetzKontraktUebernehmen(TTisch& tisch, const TTischLink::TSidiNetzKontrakt& k);
    // The seat's bid as the computer makes it; none while it is still being computed.
    std::optional<TSidiGebot> ComputerGebot(TTisch& tisch, int sitz);
    void KontraktUebernehmen(TTisch& tisch);
    void NeuGeben(TTisch& tisch);
    void Ausgewertet(TTisch& tisch, TSidiAuswertung a);
};

// Plusminus (WenigerMehr): the fewest and the most points under 100 win the round.
class TPlusminus : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    void RundeWerten(TTisch& tisch) override;
};

// Total Guggitaler, Schiltenober, Schaufeldame, Schellenjass: the trick scoring's points are
// added to the totals.
class TZaehlspiel : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    void RundeWerten(TTisch& tisch) override;
    // The penalty totals an early end compares with the limit (Schiltenober, Schaufeldame).
    ProSitz<std::int32_t> Strafstand{}, StrafstandGesichert{};
    void PunkteSichern(TTisch&) override { StrafstandGesichert = Strafstand; }
    void PunkteWiederherstellen(TTisch&) override { Strafstand = StrafstandGesichert; }
    // "Ab hier!": the penalty totals as the last round's evaluation wrote them, the other
    // totals as they were kept.
    bool AbHierStandZurueck(TTisch& tisch) override;
    void AbHierBeimStich(TTisch& tisch, int stich) override;

    bool NachDemAusteilen(TTisch& tisch) override { return TrumpfkarteWarten(tisch); }
};

// Schellenjass: once nobody can change the result the rest of the round is played out at once
// ([Allgemein] "SchellenExpress", default on; always at a networked table).
class TSchellenjass : public TZaehlspiel {
  public:
    using TZaehlspiel::TZaehlspiel;
    bool ExpressSchluss(TTisch& tisch) override;
};

// Total Guggitaler: in the long game of eight rounds, part II (from round 5) is played forwards.
class TGuggitalerTutti : public TZaehlspiel {
  public:
    using TZaehlspiel::TZaehlspiel;
    int NaechsterGeber(TTisch& tisch, int geber) override;
    // "Ab hier!" leaves the totals as they are.
    bool AbHierStandZurueck(TTisch&) override { return false; }
};

// Molotow: the round values of the points (the computer players' rule) to the totals.
class TMolotow : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    void RundeWerten(TTisch& tisch) override;
};

// Misère Molotow: points, Weis and Stöck against the seat (or the team), the fewest win.
class TMisereMolotow : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    void RundeWerten(TTisch& tisch) override;
    // The trump now known changes the order of equal Weis and brings the Stöck: the Weis of all
    // seats are found again (for seat 1's own discard only within the first trick).
    void TrumpfDurchAbwurf(TTisch& tisch, int sitz) override;
};

// The kinds the table never plays as a game of their own (no game, the empty table, a replay, the
// tournament Schieber's menu entry, which starts the Schieber): no step, no evaluation.
class TOhneSpiel : public TEinfacheSpielart {
  public:
    using TEinfacheSpielart::TEinfacheSpielart;
    void RundeWerten(TTisch&) override {}
};

}  // namespace duzo
