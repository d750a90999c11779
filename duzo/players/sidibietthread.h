#pragma once
// The computer's Sidi Barrani bid takes seconds of play-outs: it runs on a thread of its own while
// the table keeps polling. Each poll names the bidding position by a key (the latest bid number +
// round × 1000): a new key ends any thread still running and starts the job on its own copies, the
// same key collects the finished bid once (the thread is then ended), or finds it still working.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/players/sidispieler.h"

namespace duzo::players {

// Everything a bid job reads, copied on the GUI thread; the job keeps its own statistics and its
// own search (taken on the GUI thread, it reads nothing live).
struct TSidiBietAuftrag {
    TSpielSituation Situation{};
    TRegeln Regeln{};
    TSidiLage Lage;
    std::vector<TSidiStatistikSatz> Statistik;
    std::shared_ptr<TSidiKartenSuche> Suche;
};

class TSidiBietThread {
  public:
    using TRechnung = std::function<TSidiGebot(const TSidiBietAuftrag&)>;
    using TMelder = std::function<void(const std::string&)>;
    TSidiBietThread(TRechnung rechnung, TMelder melder);
    ~TSidiBietThread();
    TSidiBietThread(const TSidiBietThread&) = delete;
    TSidiBietThread& operator=(const TSidiBietThread&) = delete;

    // One poll for the position `schluessel`: the bid once it is ready (a double as the action 9,
    // a pass as 8), none while the job works or when it was just started.
    std::optional<TSidiGebot> Schritt(std::int32_t schluessel,
                                      const std::function<TSidiBietAuftrag()>& auftrag);
    // Asks the thread to end, waits for it; the caller number goes to the log on a failure.
    void Beenden(int aufrufer);
    // A new game: any thread ended, no job.
    void SchluesselZuruecksetzen();
    bool Laeuft() const { return laeuft_; }
    std::int32_t Gestartet = 0;

  private:
    void Ausfuehren(TSidiBietAuftrag auftrag, std::int32_t schluessel);
    TRechnung rechnung_;
    TMelder melder_;
    std::mutex mutex_;
    std::thread thread_;
    std::atomic<bool> halt_{false};
    bool laeuft_ = false;
    std::int32_t schluessel_ = -1;
    std::optional<TSidiGebot> ergebnis_;
};

// The computer's Sidi Barrani at a table: its bids through the thread (the kind's bidder), its
// cards and doubles in the first trick.
class TSidiSpieler : public TSidiBieter {
  public:
    // `suche`: the Schieber card search the program gives the Sidi player.
    TSidiSpieler(TTisch& tisch, TSidiKartenSuche& suche);
    ~TSidiSpieler() override;
    std::optional<TSidiGebot> SidiBieten(TTisch& tisch, int sitz) override;
    void SidiBietenBeenden(int aufrufer) override;
    // The card of the seat to move; in the first trick it may double the contract at the table.
    int KarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln);

  private:
    // `logArt`: the day's decision log the decision writes to (1 doubling in trick 1, 2 bidding).
    TSidiLage Lage(int logArt);
    void StatistikLaden();
    // [Einstellungen] as an integer, `vorgabe` when missing or not a number.
    std::int32_t Einstellung(const char* schluessel, std::int32_t vorgabe) const;
    TTisch& tisch_;
    TSidiKartenSuche& suche_;
    TSidiKartenCache karten_;
    std::vector<TSidiStatistikSatz> statistik_;
    std::int32_t statistikRunde_ = -1;
    TSidiSiegChanceCache cache_;
    std::atomic<byte> slalomRichtung_{obeslalom};
    TSidiBietThread thread_;
};

}  // namespace duzo::players
