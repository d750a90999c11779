#pragma once
// The files the Schieber player learns from besides its settings: the push file (the hands seat 1
// held when seat 3 made trump after a push) and the round statistics (how the points of the
// trump-making team and of the other team grew trick by trick), one ring of 1000 rounds per
// valuation table and target score.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/schieberumgebung.h"

namespace duzo::schieber {

// --- Push file: records of nine card numbers (int32 each), no header.
inline constexpr int GeschobenSatzGroesse = 36;
using TGeschobenSatz = std::array<std::int32_t, 9>;

std::string GeschobenDateiName(const TRegeln& regeln);
// Remembers seat 1's hand when seat 3 made trump after a push (not in Coiffeur forms 1 and 2).
void GeschobenSpeichern(const TSpielSituation& situation, const TRegeln& regeln, TDateiDienst& dateien);
// Reads the records of a push file: a record with a card number outside 0..35 or a card twice is
// skipped.
std::vector<TGeschobenSatz> GeschobenSaetzeLesen(const std::string& inhalt);

// The push hands read once per file (shared by every search, under its own lock).
class TGeschobenCache {
  public:
    // Shapes the partner's hand in the sample like a remembered hand of seat 1 (with fewer than
    // 100 records only with chance records/100). The caller recounts the sample.
    // Damaged records of the file are skipped and logged.
    void GeschobenAnwenden(TSpielSituation& probe, int sitz, int startwertZusatz, std::int32_t mischZaehler,
                           const TRegeln& regeln, TDateiDienst& dateien,
                           TSchieberUmgebung& umgebung = StandardSchieberUmgebung());
    // The records of the rules' push file, read at the first call for that file (none when it
    // does not exist); for a search on another thread, which cannot read files itself.
    std::shared_ptr<const std::vector<TGeschobenSatz>> Saetze(const TRegeln& regeln, TDateiDienst& dateien,
                                                              TSchieberUmgebung& umgebung);

  private:
    std::shared_ptr<const std::vector<TGeschobenSatz>> Laden(const TRegeln& regeln, TDateiDienst& dateien,
                                                             TSchieberUmgebung& umgebung);
    std::mutex sperre_;
    std::shared_ptr<const std::vector<TGeschobenSatz>> saetze_;
    std::string pfad_;
};
// The drawing itself: seeds the thread's random sequence from the deal and `startwertZusatz`, then
// with chance records/100 (below 100 records) moves cards of one record to the partner of `sitz`.
void GeschobenSatzAnwenden(TSpielSituation& probe, int sitz, int startwertZusatz, std::int32_t mischZaehler,
                           const std::vector<TGeschobenSatz>& saetze);

// --- Round statistics.
// Points after trick k (1..9): [k - 1][0] the trump maker's team, [k - 1][1] the other team.
struct TStatRundenSatz {
    std::int32_t Punkte[9][2];
};
inline constexpr int StatSatzGroesse = 72;
inline constexpr int StatRingGroesse = 1000;

// "STAT_<8 multipliers>_<target>.TSS" (all rounds) or ".TSG" (rounds after a push).
std::string StatDateiName(const TRegeln& regeln, bool geschoben);
// Records the finished round (only with random deals): to ".TSS", and after a push also to ".TSG".
void AlveraStatSpeichern(const TSpielSituation& situation, const TRegeln& regeln, int kartenverteilungsArt,
                         TDateiDienst& dateien, TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

// The loaded tables. Read-only once published.
struct TRundenStatistik {
    std::vector<TStatRundenSatz> Alle, Geschoben;
};

// The tables of the current valuation and target, loaded at every deal and read by the match
// simulation on any thread: a load publishes a new table; a reader keeps the one it took.
class TRundenStatistikSpeicher {
  public:
    TRundenStatistikSpeicher();
    // Loads both files; a missing file keeps that table; a damaged one is logged, deleted and read
    // as empty; damaged records are skipped.
    void AlveraStatLaden(const TRegeln& regeln, TDateiDienst& dateien,
                         TSchieberUmgebung& umgebung = StandardSchieberUmgebung());
    // The tables the next load would publish, read without publishing, logging or deleting
    // anything (a damaged file reads as empty, as the load will find it).
    std::shared_ptr<const TRundenStatistik> Vorauslesen(const TRegeln& regeln, TDateiDienst& dateien) const;
    // The same with `runde`, a finished round not yet recorded, as its store will record it.
    std::shared_ptr<const TRundenStatistik> Vorauslesen(const TRegeln& regeln, TDateiDienst& dateien,
                                                        const TSpielSituation& runde) const;
    std::shared_ptr<const TRundenStatistik> Aktuell() const;
    void Setzen(std::shared_ptr<const TRundenStatistik> neu);

  private:
    std::shared_ptr<TRundenStatistik> Lesen(const TRegeln& regeln, TDateiDienst& dateien,
                                            TSchieberUmgebung* umgebung,
                                            const TSpielSituation* runde = nullptr) const;
    mutable std::mutex sperre_;
    std::shared_ptr<const TRundenStatistik> aktuell_;
};

// A round record that could have been played: points 0..10000, never falling from trick to trick.
bool IstStatSatz(const TStatRundenSatz& satz);

}  // namespace duzo::schieber
