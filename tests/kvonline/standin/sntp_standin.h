#pragma once
// A time server (SNTP) as our stand-in plays it on UDP 127.0.0.1 with a port the system picks:
// it answers every question with its clock plus the offset the test sets.
//
// Plain POSIX sockets on one thread of its own; the destructor stops and joins it.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kvonline::standin {

class TSntpStandin {
  public:
    TSntpStandin();
    ~TSntpStandin();
    TSntpStandin(const TSntpStandin&) = delete;
    TSntpStandin& operator=(const TSntpStandin&) = delete;

    int Port() const { return FPort; }

    // One control line beginning "sntp "; the answer is one line, "OK..." or "FEHLER...".
    //   sntp versatz <ms>       the answers run this many ms ahead (behind when negative)
    //   sntp uhr <unix ms>      the answers start from this time and stand still there
    //   sntp uhr system         the answers follow the machine's clock again
    //   sntp schweigen <n>      the next n questions get no answer
    //   sntp fragen             "OK <n>": the questions so far
    std::string Steuern(const std::string& zeile);

  private:
    void Laufen();

    int FSocket = -1;
    int FPort = 0;
    std::atomic<bool> FEnde{false};
    std::thread FFaden;
    std::mutex FMutex;
    std::int64_t FVersatz = 0;
    bool FFest = false;
    std::int64_t FFesteZeit = 0;
    int FSchweigen = 0;
    int FFragen = 0;
};

}  // namespace kvonline::standin
