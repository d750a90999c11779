#pragma once
// What the suit-trump card choice needs of the rest of the Schieber player and of the program:
// thinking text, learned sample limits, the second-trick statistics, the suit skew of a sample,
// the partner's view in a play-out, the match and Coiffeur chances, the end-game shortcut, the
// settings, the trace and the clock. The player plugs its own services in (TSchieberDienste, and
// TSchieberDiensteKopie on its thread).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

class TSpielerDienste {
  public:
    virtual ~TSpielerDienste() = default;

    // --- Thinking text: buffer 0 is the text of real play (the hint shows it), any other the text
    // of nested evaluations. A text is appended after a line feed; an empty text empties the buffer.
    virtual void DenkTextPuffern(const std::string& text, int puffer) = 0;
    // The text of real play so far.
    virtual std::string DenkTextLesen() const = 0;

    // --- Learned sample limits of nested evaluations per trump mode (0 when none is stored); a read
    // re-arms the learning, which then writes at most once.
    virtual int TrumpfenLimitLesen(byte trumpf, bool verschachtelt) = 0;
    virtual void TrumpfenLimitLernen(int wert, byte trumpf, bool verschachtelt) = 0;
    // Counts whether the seat to move leads the second trick with a trump (sti2.txt).
    virtual void Stich2Statistik(const TSpielSituation& situation, int slot) = 0;

    // --- Samples.
    // Sample n of the census: gives the hidden cards of suit (n − 1) mod 4 to the ((n − 1) div 4 + 1)-th
    // seat after the seat to move.
    virtual void FarbeZuSitz(int n, TSpielSituation& sample) = 0;
    // Redraws in a play-out copy the cards `sitz` cannot see, so the seat decides with its own
    // knowledge.
    virtual void WissenNachKarte(TSpielSituation& kopie, int sitz, bool fuehrt) = 0;

    // After a push in a nested evaluation: gives the pushing partner of `trumpfMacher` a hand like
    // one seat 1 once pushed with, drawn for sample `k`; the caller recounts the sample.
    virtual void GeschobenHandZiehen(TSpielSituation& probe, int trumpfMacher, int k) = 0;

    // --- Chances.
    // Wins per 1000 runs of the rest of the match for each team after the round ends as in `w`,
    // from the match scores before the round (MatchChanceOhneStatistik without round statistics).
    virtual void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1,
                                 int stand2, int zielpunkte, int& siege1, int& siege2) = 0;
    // The same for the chance of a push: with `sollSiegP` a run's first round may come from the
    // rounds played after a push.
    virtual void GeschobenMatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w,
                                          int stand1, int stand2, int zielpunkte, bool sollSiegP, int& siege1,
                                          int& siege2) = 0;
    // Coiffeur: per-mille chance of each team when the seat's team scores `punkte` in the row.
    virtual void CoiffeurSiegChance(int sitz, int zeile, int punkte, int& chance1, int& chance2) = 0;
    // Sidi Barrani (the contract is the Sidi players'): the round's contract can no longer be
    // doubled. While it can, a seat with one legal card after one or three cards of the round still
    // searches.
    virtual bool SidiKontraktFest() = 0;
    // Per-mille chances of team 1 and 2 ([1], [2]) after the round ends as in `w`: the pair that
    // counts as the win value and the other pair of the contract (made / failed, ordered by whether
    // it is doubled).
    virtual void SidiSiegChance(const TSpielSituation& w, const ProSitz<std::int32_t>& stand, int (&erste)[3],
                                int (&zweite)[3]) = 0;
    // The points each seat's team gains from the contract on a played-out round.
    virtual void SidiPunkteNachKontrakt(const TSpielSituation& w, const ProSitz<std::int32_t>& stand,
                                        ProSitz<std::int32_t>& punkte) = 0;
    // The slot that takes every remaining trick for the leading seat, −1 when none is sure.
    virtual int TrumpfRest(const TSpielSituation& situation) = 0;

    // --- Settings of section [Allgemein] (key with the name of seat 1 appended); none when missing.
    virtual std::optional<std::string> AllgemeinLesen(const std::string& schluessel) = 0;

    // --- Trace marks of the search (no text is built for them).
    virtual void Protokoll(const char* marke, int wert = -1) = 0;

    // --- Another thread: services that read nothing live, taken on this (the GUI) thread; what
    // they would have stored is handed back here by Nachtragen once the other thread is done.
    virtual std::shared_ptr<TSpielerDienste> ThreadKopie() = 0;
    virtual void Nachtragen(TSpielerDienste& kopie) = 0;
    // Such services for a choice of the next round, made before its deal: with the data that deal
    // will load; with `rundenEnde` (the running round as it will end, not scored yet) as if it were
    // recorded. Null: the round is scored.
    virtual std::shared_ptr<TSpielerDienste> NaechsteRundeKopie(const TSpielSituation* rundenEnde) = 0;
    // Two such copies would give a thread's search the same answers.
    virtual bool GleicheKopie(const TSpielerDienste& andere) const = 0;
};

// The match chance without round statistics: a team whose total reaches the target wins (the
// seat's team when both do); otherwise the lead of the totals decides linearly.
void MatchChanceOhneStatistik(int sitz, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                              int zielpunkte, int& siege1, int& siege2);

// A buffer of thinking text with a line appended after a line feed; an empty text empties it.
std::string DenkTextMit(const std::string& puffer, const std::string& text);

// The clock the search reads its time budget from.
class TSuchUhr {
  public:
    virtual ~TSuchUhr() = default;
    // Milliseconds since some fixed start; wraps like GetTickCount.
    virtual std::uint32_t Millisekunden() = 0;
};

// The program's clock of the search: the steady clock.
class TSystemSuchUhr : public TSuchUhr {
  public:
    std::uint32_t Millisekunden() override;
};

}  // namespace duzo::schieber
