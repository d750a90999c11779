#pragma once
// Thinking ahead in offline Schieber play: right after a computer seat has chosen its card, the
// following computer moves of the round are searched on a copy, on a thread of their own, up to the
// human's next move; each card is kept per seat and trick. When the game reaches such a move for
// real, the kept card is played at once if it is still legal; a move the thread is still searching
// is waited for, as its card is the one the search would give.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

// The deal of a position: the trump, the dealer and every hand card in its slot, played or not.
std::uint64_t Verteilung(const TSpielSituation& situation);

class TKartenPipeline {
  public:
    // What a search ahead found besides its card: the equally good cards, and the round whose rest
    // it found to be ours (0 none).
    struct TWerte {
        TKartenListe GleichGut{};
        std::int32_t RestSicherRunde = 0;
    };
    // The search of one move: the slot, with what else it found.
    using TSuche = std::function<int(const TSpielSituation& situation, TWerte& werte)>;
    // Asked before each search: whether thinking ahead may go on.
    using TWeiter = std::function<bool()>;

    TKartenPipeline() = default;
    ~TKartenPipeline();
    TKartenPipeline(const TKartenPipeline&) = delete;
    TKartenPipeline& operator=(const TKartenPipeline&) = delete;

    // Forgets every kept card (the thread must be stopped).
    void Leeren();
    // The kept card of the seat to move when it was searched on this very position (the same deal
    // and trump, the same cards played in the same tricks), else 0.
    int Karte(const TSpielSituation& situation) const;
    // The same, waiting while the thread is still on its way to this position.
    int KarteAbwarten(const TSpielSituation& situation) const;
    // Plays `karte` on a copy and searches the following moves of the computer seats (not seat 1)
    // while `weiter` allows and until 32 cards lie; keeps each card and what its search found. On
    // the calling thread.
    void Legen(int karte, const TSpielSituation& situation, const TRegeln& regeln, const TSuche& suche,
               const TWeiter& weiter);
    // The same on the pipeline's thread: the caller goes on at once. Everything the searches read
    // must be the thread's own (copies).
    void Starten(int karte, const TSpielSituation& situation, const TRegeln& regeln, TSuche suche,
                 TWeiter weiter);
    // Lets the thread finish the search it is in, starts none more, and waits for it.
    void Anhalten();
    // Whether the thread is still thinking ahead.
    bool Laeuft() const;

    // What the search found on the position with `gespielt` cards played.
    TWerte Werte(int gespielt) const;

  private:
    void Ablegen(int sitz, int stich, int karte, std::uint64_t stellung);

    mutable std::mutex sperre_;
    mutable std::condition_variable geaendert_;
    std::thread thread_;
    std::atomic<bool> halt_{false};
    bool laeuft_ = false;
    // The cards played on the thread's copy so far: a position with fewer is behind it.
    std::int32_t stand_ = 0;
    Feld<Feld<std::int32_t, 1, 9>, 1, 4> karten_{};
    // The position each card was searched on: a card kept for another deal or another course of
    // the round is not taken.
    Feld<Feld<std::uint64_t, 1, 9>, 1, 4> stellungen_{};
    Feld<TWerte, 0, 35> werte_{};
};

}  // namespace duzo::schieber
