#pragma once
// The Schieber computer player as the table asks it: the card of a computer seat in a Schieber
// game, within the time budget and sample count of the settings, in every trump mode; and the
// trump choice with the push, on a thread of its own when the settings allow. What this player
// does not know (the other game kinds, the Coiffeur forms' trump) goes to the player it was built on.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/players/autoplaythread.h"
#include "duzo/schieber/kartenpipeline.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/schieberdaten.h"
#include "duzo/schieber/spielerdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/trumpfthread.h"
#include "duzo/schieber/trumpfwahl.h"

namespace duzo {
class TProgrammDienste;
}

namespace duzo::schieber {

// The strength and time settings of section [Einstellungen], clamped to what the search can do.
struct TSchieberEinstellungen {
    std::int32_t PCSpielLevel = 100;      // sampled deals of a card search, 1..500
    std::int32_t Schieber_TRZeit = 2000;  // ms, offline
    bool Sch_TRZ_verwenden = true;
    std::int32_t Schieber_MAZeit = 2000;  // ms, at a networked table
    bool Sch_MAZ_verwenden = true;
    std::int32_t PCTrumpfenLevel = 30;  // samples per trial trump mode, 1..500
    std::int32_t TrumpfMaxZeit = 8;     // seconds for the whole trump choice, 1..20
    // The trump choice runs on its own thread (read as on; off until the settings are read).
    bool TrumpfenThread = false;

    // Reads the settings; a missing or unreadable one keeps its default.
    void Laden(TProgrammDienste& programm);
};

// What one real card choice may spend.
struct TKartenBudget {
    std::int32_t Zeit;         // ms
    std::int32_t Stichproben;  // sampled deals
};

// The budget of a real move: the setting of the table kind (5000 ms when not used), a budget of 0
// or less taken as 500 ms, at most 5000 ms; once the rest of the round is known to be ours, a third
// of the time (at least 500 ms) and a fifth of the samples (at least 30).
TKartenBudget KartenBudget(const TSchieberEinstellungen& e, bool netzSpiel, bool restGehoertUns);

// The time the search itself is given: the setting of the table kind when it is used, without the
// cap of the budget (which still governs how much is thought ahead), else `budget`.
std::int32_t SuchZeit(const TSchieberEinstellungen& e, bool netzSpiel, std::int32_t budget);

class TSchieberSpieler : public TComputerSpieler {
  public:
    // `ersatz` answers what this player does not know. `uhr` and `dienste` default to the steady
    // clock and the player's services without the table's data.
    // `post` wakes the table when a trump computed on the thread is ready (default: the table's
    // program services).
    TSchieberSpieler(TTisch& tisch, TComputerSpieler& ersatz, TSuchUhr* uhr = nullptr,
                     TSpielerDienste* dienste = nullptr, TBefehlsPost* post = nullptr);
    ~TSchieberSpieler() override;

    // Reads the strength and time settings through the table's program services.
    void EinstellungenLaden();
    // Reads seat 1's conventions again (the Schieber settings were closed): the running round
    // goes on with them, not only the next one.
    void KonventionenLaden();

    int ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) override;
    bool SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf) override;
    // The Coiffeur-Schieber's row and mode of a computer seat, rated by the chance to win the
    // Coiffeur match (the Coiffeurjass goes to the player this one was built on).
    bool CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln, int sitz, bool imFass,
                               int erster, const TCoiffeurPunkte& zeilen,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf, int& zeile) override;
    // While the human first hand thinks, his partner's answer to a push is computed ahead.
    byte DreiMalDreiDrittelWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                   int drittel) override {
        return ersatz_.DreiMalDreiDrittelWaehlen(situation, regeln, drittel);
    }
    void NaechstesSpielBerechnen(TTisch& tisch) override;
    // A first hand's choice computed ahead pushes: its partner's answer is computed ahead as well.
    void NaechstesSpielBerechnenGeschoben(TTisch& tisch) override;
    void TrumpfThreadHaltAbwarten(int aufrufer) override;
    void TrumpfThreadBeenden(int aufrufer) override;
    bool TrumpfWirdBerechnet(TTisch& tisch, bool nachSchieben, int sitz) override;
    // The administrator's autoplay at a networked table, after each deal: when the partner in seat
    // 3 chooses first (the dealer is seat 2) and is connected, seat 1's answer to his push is
    // computed on a thread of its own from a copy of the deal; otherwise nothing is kept.
    void AutoplayStarten(TTisch& tisch);
    bool AutoplayTrumpfAbholen(TTisch& tisch, byte& trumpf, bool& wartet) override;
    // The table waits for that answer: the thread's wake-up (command 41) is for it.
    bool AutoplayTischWartet() const { return autoplay_.TischWartet(); }
    void DifferenzlerAnsagenSetzen(TTisch& tisch) override { ersatz_.DifferenzlerAnsagenSetzen(tisch); }
    byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) override {
        return ersatz_.DifferenzlerTrumpfWaehlen(situation, sitz);
    }
    void GeboteSchaetzen(TTisch& tisch) override { ersatz_.GeboteSchaetzen(tisch); }
    int SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) override {
        return ersatz_.SticheGebotBerechnen(situation, sitz, trumpf);
    }
    void DiffStatistikSchreiben(const ProSitz<std::int32_t>& ergebnisse, bool offen,
                                bool bonusregel) override {
        ersatz_.DiffStatistikSchreiben(ergebnisse, offen, bonusregel);
    }
    bool HandjassMitspielen(TTisch& tisch, int sitz) override {
        return ersatz_.HandjassMitspielen(tisch, sitz);
    }
    void DiffTaktikLernen(const ProSitz<std::int32_t>& raenge) override { ersatz_.DiffTaktikLernen(raenge); }
    // The chance at the deal, by the Schieber match simulation.
    int SiegchanceBerechnen(int runde, std::int32_t team13, std::int32_t team24, int sitz) override;
    void GegnerGeboteSchaetzen(TTisch& tisch) override { ersatz_.GegnerGeboteSchaetzen(tisch); }
    int SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) override {
        return ersatz_.SticheAnsageBerechnen(situation, sitz, restAnsage);
    }

    // The card of the seat to move in a Schieber round (hand slot 1..9, always a legal card).
    int SchieberKarteWaehlen(std::int32_t runde, const TSpielSituation& situation, const TRegeln& regeln);

    // The player's data at this table (files, statistics, what it infers from the play): its
    // samples are refined by its own steps from then on. Null unbinds it (the default: no files,
    // the engine's refinement only).
    void TischDatenSetzen(TSchieberTischDaten* daten);
    // The table's steps: the round start, a shown Weis, a scored Schieber round.
    void RundeGegeben(TTisch& tisch) override;
    void WeisGezeigt(TTisch& tisch) override;
    void SchieberRundeGewertet(TTisch& tisch, const TSpielSituation& s, bool matchBeendet) override;
    // A finished Coiffeur-Schieber match goes into the bank of finished matches.
    void CoiffeurMatchBeendet(TTisch& tisch, const TCoiffeurPunkte& zeilen) override;
    // The estimate of the running match from the bank of finished matches (1000 completions seeded
    // by the round).
    bool CoiffeurQuoteSchaetzen(TTisch& tisch, const TCoiffeurPunkte& zeilen, TCoiffeurQuote& quote) override;
    // How often the player's own inference steps ran in its searches.
    std::int64_t InferenzSchritte() const;
    // The local player's conventions (read at each round start) and the Coiffeur rows' data (taken
    // from the table at each round start and before each decision).
    TSchieberSpielerRegeln SpielerRegeln;
    TCoiffeurZeilen CoiffeurZeilen;

    TSchieberEinstellungen Einstellungen;
    // The round in which the search found that every remaining trick is ours; 0 when none (and
    // again at each deal and each replay from a chosen trick).
    std::int32_t RestGehoertUnsRunde = 0;
    // The cards the last search rated as good as its pick, and per number of cards played.
    TKartenListe GleichGuteKarten{};
    Feld<TKartenListe, 0, 35> GleichGuteKartenProZug{};
    // The last decision: expected points and win chance (per mille) per seat, the samples done and
    // the budget it had. Zero where the decision did not get that far.
    ProSitz<std::int32_t> ErwartetePunkte{}, SiegChance{};
    std::int32_t Stichproben = 0;
    // The own points the search expects for its card (−1 when it did not say).
    std::int32_t ErwarteteEigenePunkte = -1;
    TKartenBudget LetztesBudget{0, 0};

    // The hint for seat 1 in a Schieber game: the card the computer would play there, its reasons
    // and the cards as good. Only in a training game.
    std::string Tipp(const TSpielSituation& situation, const TRegeln& regeln, bool training);
    // The hint at the table: this player's for a Schieber game, else the earlier player's.
    std::string KartenTipp(TTisch& tisch) override;
    // The Schieber variant that keys the trump thresholds ("EinfacherSchieber", ...).
    std::string SchieberVariante = "EinfacherSchieber";
    // The last trump choice and its thinking log lines.
    TTrumpfWahlErgebnis LetzteTrumpfWahl;
    std::vector<std::string> TrumpfDenkLog;
    // Forgets the cards thought ahead (after a hint, a replay, a new deal).
    void KartenPipelineLeeren() override;
    // A replay from a chosen trick: the rest of the round is not known to be ours any more.
    void RundeZurueckgesetzt(TTisch& tisch) override;
    // What the trump choice reads and writes at this table (settings, push statistics, log).
    TTrumpfWahlUmgebung& TrumpfUmgebung() { return *trumpfUmgebung_; }
    // Waits until a trump job on the thread has finished (tests and the end of the program).
    void TrumpfThreadAbwarten() { thread_->Abwarten(); }
    // After a scored round, while the next one is not dealt: when its cards are made, the first
    // choice a computer seat will make (the first hand's, or after the human pushes his partner's)
    // starts on the thread. The table takes such an answer only when everything the choice reads
    // came out the same; else it is dropped and chosen afresh.
    void NaechsteRundeVorausBerechnen(TTisch& tisch);
    // How the running round ends when that can be foreseen now (the rest forced, decided by the
    // search or held by one seat), with the match score it leaves; false when it cannot.
    static bool RundenEndeVorhersagen(TTisch& tisch, bool restEntschieden, TSpielSituation& ende,
                                      ProSitz<std::int32_t>& stand);
    // The next round's choices started during the round.
    std::int32_t WaehrendDerRundeGestartet = 0;
    // The choices computed ahead that were started below the table's priority.
    std::int32_t NiedrigGestartet = 0;
    // Off: the next round's choice waits for its deal.
    bool VorausBerechnen = true;
    // Off: every computer card is searched when the table asks for it (nothing thought ahead).
    bool KartenVoraus = true;
    // Answers computed ahead that were taken and that were dropped.
    std::int32_t VorausGenommen = 0, VorausVerworfen = 0;
    // Choices started during the round that the scored round made start again.
    std::int32_t VorausNeuGestartet = 0;

  private:
    // The trump choice's settings, names and thinking log at this table.
    class TTischTrumpfUmgebung : public TTrumpfWahlUmgebung {
      public:
        explicit TTischTrumpfUmgebung(TSchieberSpieler& spieler) : s_(spieler) {}
        std::optional<std::string> EinstellungLesen(const std::string& abschnitt,
                                                    const std::string& schluessel) override;
        bool EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                  const std::string& wert) override;
        void DenkLog(const std::string& zeile) override;
        // The push statistics in vfach_gesp.txt of the data folder (none without the table's files).
        std::optional<int> GeschobenZaehler(const std::string& abschnitt, const std::string& modus) override;
        std::string SitzName(int sitz) override;

      private:
        TSchieberSpieler& s_;
    };
    // Everything a trump job on the thread reads, copied on the GUI thread.
    struct TTrumpfEingabe {
        std::shared_ptr<TTrumpfWahlSchnappschuss> Umgebung;
        std::shared_ptr<TTrumpfWahlAuftrag> Auftrag;
        std::shared_ptr<TRegeln> Regeln;
        TMatchZiel Ziel;
        std::shared_ptr<TSpielerDienste> Dienste;
        // A choice started during the round: the round as it was foreseen to end (not yet scored).
        std::shared_ptr<const TSpielSituation> RundenEnde;
    };
    // `naechsteRunde`: the services hold the data the next deal will load; `stand` (default: the
    // table's) and `rundenEnde` as the running round is foreseen to end.
    TTrumpfEingabe TrumpfEingabe(TTisch& tisch, const TSpielSituation& situation, std::int32_t runde,
                                 int sitz, bool nachSchieben, bool naechsteRunde = false,
                                 const ProSitz<std::int32_t>* stand = nullptr,
                                 std::shared_ptr<const TSpielSituation> rundenEnde = nullptr);
    static bool GleicheEingabe(const TTrumpfEingabe& a, const TTrumpfEingabe& b);
    // The trump choice on a thread's copies (the same draws on every thread).
    static TTrumpfWahlErgebnis TrumpfAufKopie(const TTrumpfEingabe& e, TTrumpfWahlAuftrag& auftrag,
                                              TSuchUhr& uhr, const std::atomic<bool>& halt);
    bool TrumpfJobStarten(const TTrumpfJob& job, const TTrumpfEingabe& eingabe, bool wartet,
                          bool niedrig = false);
    bool ThreadErlaubt(TTisch& tisch) const;
    // The game kinds other than the Schieber: each suit valued by quick play-outs.
    bool SchnellTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                              const ProSitz<std::int32_t>& matchStand, byte& trumpf);
    // A choice computed ahead, on `situation` (the table does not wait for it).
    void VorausStarten(TTisch& tisch, const TSpielSituation& situation, std::int32_t runde, int sitz,
                       bool nachSchieben, const ProSitz<std::int32_t>* stand = nullptr,
                       std::shared_ptr<const TSpielSituation> rundenEnde = nullptr);
    // The next round's first choice of a computer seat, on `naechste` (its deal) with the match
    // score `stand`; `rundenEnde` while the running round is not scored yet.
    void NaechsteRundeStarten(TTisch& tisch, const TSpielSituation& naechste,
                              const ProSitz<std::int32_t>& stand,
                              std::shared_ptr<const TSpielSituation> rundenEnde);
    // During the round: the next round's first choice starts once the end of this one is foreseen.
    void WaehrendDerRundeVorausBerechnen(TTisch& tisch);
    // The table asks for `job`: an answer computed ahead for it is taken when it read what the
    // table holds now, else dropped.
    void VorausTrumpfPruefen(TTisch& tisch, const TTrumpfJob& job);
    void VorausVerwerfen();
    // The trump choice of the request, on the calling thread.
    TTrumpfWahlAuftrag TrumpfAuftrag(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                     const ProSitz<std::int32_t>& matchStand);
    bool IstAlveraSchieber() const;
    // Thinking ahead: the kept cards (and a rest of the round found to be ours) are dropped at
    // another deal or an earlier position of the round; after each choice the following computer
    // moves of the round up to the human's next one are searched on the pipeline's thread (offline
    // only), each with the budget the player would give it there.
    void VorausPruefen(std::int32_t runde, const TSpielSituation& situation);
    void VorausLegen(std::int32_t runde, int karte, const TSpielSituation& situation);
    // Stops the thinking ahead after its current search and hands what its searches learned to the
    // player's services.
    void VorausEinholen();
    // What a card search reads besides the position and the knowledge.
    struct TSuchLage {
        std::int32_t Runde = 0;
        TKartenBudget Budget{0, 0};
        std::int32_t Zeitbudget = 0;
        ProSitz<std::int32_t> Spielstand{};
        TMatchZiel Ziel{};
        TSchieberSpielerRegeln Konventionen{};
    };
    TSuchLage SuchLage(std::int32_t runde, const TKartenBudget& budget) const;
    // The card search on its searches, alike on the GUI thread and on the pipeline's.
    static int KarteSuchen(const TSuchLage& lage, const TSpielSituation& situation, TTrumpfspielSuche& suche,
                           TOhneTrumpfSuche& ohne, TErgebnisBloecke& bloecke, TTrumpfspielErgebnis& e);
    static std::string SuchFehler(std::int32_t runde, const TSpielSituation& situation,
                                  const std::string& schritt);
    // The searches ahead and their copies of what they read.
    struct TVorausStapel;
    // The Schieber game kinds this player chooses cards for.
    static bool IstSchieber(const TRegeln& regeln);
    int Suchen(std::int32_t runde, const TSpielSituation& situation, const TKartenBudget& budget);
    // Before each search: the table's current data and view; the knowledge's orders start afresh,
    // so the same position gives the same card however often it is asked.
    void EntscheidungVorbereiten(const TSpielSituation& situation);
    void CoiffeurZeilenUebernehmen();
    // The thinking log's trace lines go to the online client's trace (GUI thread only).
    void ProtokollWeitergeben();

    TTisch& tisch_;
    TComputerSpieler& ersatz_;
    std::unique_ptr<TSuchUhr> eigeneUhr_;
    std::unique_ptr<TSpielerDienste> eigeneDienste_;
    TSuchUhr& uhr_;
    TSpielerDienste& dienste_;
    TRegeln regeln_{};
    TComputerWissen wissen_;
    TSchieberTischDaten* tischDaten_ = nullptr;
    std::unique_ptr<TSchieberSuche> schieberSuche_;
    std::unique_ptr<TTrumpfspielSuche> suche_;
    std::unique_ptr<TErgebnisBloecke> bloecke_;
    std::unique_ptr<TOhneTrumpfSuche> ohne_;
    std::unique_ptr<TTischTrumpfUmgebung> trumpfUmgebung_;
    std::unique_ptr<TTrumpfThread> thread_;
    // The autoplay's thread, the round of the job it was given (0 none) and the services it uses.
    players::TAutoplayThread autoplay_;
    std::int32_t autoplayRunde_ = 0;
    std::shared_ptr<TSpielerDienste> autoplayDienste_;
    // The answer the thread gave for a job, until the table takes it, with the services it used.
    std::optional<std::pair<TTrumpfJob, TTrumpfAntwort>> abgeholt_;
    std::shared_ptr<TSpielerDienste> abgeholtDienste_;
    std::optional<TTrumpfJob> letzterStart_;
    // The jobs computed ahead (the first hand's; its partner's after a push) and what they read.
    std::optional<std::pair<TTrumpfJob, TTrumpfEingabe>> voraus_, vorausGeschoben_;
    // The first hand's pushing answer computed ahead, taken off the thread for its partner's job.
    std::optional<TTrumpfAntwort> vorausAntwort_;
    std::shared_ptr<TSpielerDienste> vorausDienste_;
    // The services of the job on the thread, until its answer is taken.
    std::shared_ptr<TSpielerDienste> threadDienste_;
    // The services the searches ahead work on, until what they learned is handed back.
    std::shared_ptr<TSpielerDienste> kartenVorausDienste_;
    // Last: its thread ends before anything else of the player goes.
    TKartenPipeline pipeline_;
    std::int32_t pipelineRunde_ = -1, pipelineGespielt_ = 37;
    std::uint64_t pipelineVerteilung_ = 0;
};

}  // namespace duzo::schieber
