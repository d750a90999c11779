/*
 * Answers SNTP questions over UDP from a thread that polls one socket and builds each 48-byte
 * reply from the current test settings. Steuern changes those settings from the caller's thread,
 * and FMutex guards them together with the question counter. The time sent is either the system
 * clock or a fixed time, plus the offset in both cases.
 */
#include "tests/kvonline/standin/sntp_standin.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace kvonline::standin {

namespace {

// Seconds from 1900-01-01 (the protocol's era) to 1970-01-01.
constexpr std::int64_t kEpochenAbstand = 2208988800LL;

// Writes the highest byte first, as the network order demands: i = 0 shifts by 56, i = 7 by 0.
void Schreiben64(unsigned char* ziel, std::uint64_t wert) {
    for (int i = 0; i < 8; ++i) ziel[i] = static_cast<unsigned char>(wert >> (56 - 8 * i));
}

// A time in ms since 1970 as the protocol's stamp: seconds since 1900 and the binary fraction.
std::uint64_t Stempel(std::int64_t unixMs) {
    // 1500 ms gives 2208988801 seconds and a fraction of 500 * 2^32 / 1000 = 0x80000000, one half.
    // Multiplying before dividing keeps the precision, and 999 shifted by 32 still fits into 64
    // bits.
    const std::uint64_t s = static_cast<std::uint64_t>(unixMs / 1000 + kEpochenAbstand);
    const std::uint64_t bruch = (static_cast<std::uint64_t>(unixMs % 1000) << 32) / 1000;
    return (s << 32) | (bruch & 0xFFFFFFFFULL);
}

}  // namespace

TSntpStandin::TSntpStandin() {
    FSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &l);
    FPort = ntohs(a.sin_port);
    // Started last, because the thread needs the bound socket.
    FFaden = std::thread([this] { Laufen(); });
}

TSntpStandin::~TSntpStandin() {
    // The loop looks at the flag at least every 50 ms while idle, so the join is short. The socket
    // is closed only once the thread no longer uses it.
    FEnde = true;
    FFaden.join();
    close(FSocket);
}

std::string TSntpStandin::Steuern(const std::string& zeile) {
    std::istringstream ein(zeile);
    std::string teil, befehl, wert;
    ein >> teil >> befehl >> wert;
    std::lock_guard<std::mutex> l(FMutex);
    if (teil == "sntp") {
        if (befehl == "versatz" && !wert.empty()) {
            FVersatz = std::strtoll(wert.c_str(), nullptr, 10);
            return "OK versatz " + std::to_string(FVersatz);
        }
        // Must be tested before the general "uhr" below, which would read "system" as the number 0
        // and stop the clock there.
        if (befehl == "uhr" && wert == "system") return FFest = false, "OK uhr system";
        if (befehl == "uhr" && !wert.empty()) {
            FFest = true;
            FFesteZeit = std::strtoll(wert.c_str(), nullptr, 10);
            return "OK uhr " + std::to_string(FFesteZeit);
        }
        if (befehl == "schweigen") {
            FSchweigen = wert.empty() ? 1 : std::atoi(wert.c_str());
            return "OK schweigen " + std::to_string(FSchweigen);
        }
        if (befehl == "fragen") return "OK " + std::to_string(FFragen);
    }
    return "FEHLER unbekannt: " + zeile;
}

void TSntpStandin::Laufen() {
    while (!FEnde) {
        pollfd p{FSocket, POLLIN, 0};
        // The socket is blocking, so recvfrom is called only after poll reports something; the
        // timeout lets the loop see FEnde.
        if (poll(&p, 1, 50) <= 0) continue;
        unsigned char frage[48];
        sockaddr_in von{};
        socklen_t l = sizeof von;
        const ssize_t n = recvfrom(FSocket, frage, sizeof frage, 0, reinterpret_cast<sockaddr*>(&von), &l);
        // Shorter packets are dropped and not counted. Longer ones are cut to 48 bytes by recvfrom
        // and answered.
        if (n < 48) continue;
        std::int64_t jetzt = 0;
        {
            std::lock_guard<std::mutex> g(FMutex);
            // Counted before the silence check, so "fragen" includes questions left without an
            // answer.
            ++FFragen;
            if (FSchweigen > 0) {
                --FSchweigen;
                continue;
            }
            // The offset also applies to a fixed time: "uhr 1000000" with "versatz -500" answers
            // 999500 ms.
            jetzt = (FFest ? FFesteZeit
                           : std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count()) +
                    FVersatz;
        }
        unsigned char antwort[48] = {};
        antwort[0] = 0x1C;                                            // no leap warning, version 3, server
        antwort[1] = 2;                                               // stratum
        // Bytes 40 to 47 of the question are the client's send time; returned at 24 to 31, they
        // let it match the answer to its question.
        for (int i = 0; i < 8; ++i) antwort[24 + i] = frage[40 + i];  // the question's stamp as origin
        // Receive and send time are the same value, so the client sees a server that took no time
        // to answer.
        Schreiben64(antwort + 32, Stempel(jetzt));
        Schreiben64(antwort + 40, Stempel(jetzt));
        sendto(FSocket, antwort, sizeof antwort, 0, reinterpret_cast<sockaddr*>(&von), l);
    }
}

}  // namespace kvonline::standin
