// A time server of the test's own on 127.0.0.1 (an OS-picked UDP port): it answers every question
// with the time the test sets, after the delay the test sets, or stays silent.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "common/datumzeit.h"

class TTestZeitServer {
  public:
    TTestZeitServer() {
        FSocket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(FSocket, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t l = sizeof a;
        getsockname(FSocket, reinterpret_cast<sockaddr*>(&a), &l);
        FPort = ntohs(a.sin_port);
        timeval warte{0, 20000};
        setsockopt(FSocket, SOL_SOCKET, SO_RCVTIMEO, &warte, sizeof warte);
        FFaden = std::thread([this] { Laufen(); });
    }
    ~TTestZeitServer() {
        FEnde = true;
        FFaden.join();
        close(FSocket);
    }
    std::string Adresse() const { return "127.0.0.1:" + std::to_string(FPort); }
    // The time it gives (UTC); Stumm: no answer at all; FremdeMarke: an answer to another question.
    void Setzen(common::TDateTime zeit, std::chrono::milliseconds verzoegerung = {}) {
        std::lock_guard<std::mutex> l(FMutex);
        FZeit = zeit;
        FVerzoegerung = verzoegerung;
    }
    std::atomic<bool> Stumm{false}, FremdeMarke{false};
    // Runs on the server's thread before each answer (a test's clock moves on by the answer's time).
    std::function<void()> VorDerAntwort;
    std::atomic<int> Fragen{0};

  private:
    void Laufen() {
        while (!FEnde) {
            unsigned char frage[48];
            sockaddr_in von{};
            socklen_t l = sizeof von;
            const ssize_t n =
                recvfrom(FSocket, frage, sizeof frage, 0, reinterpret_cast<sockaddr*>(&von), &l);
            if (n < 48) continue;
            ++Fragen;
            if (Stumm) continue;
            common::TDateTime zeit;
            std::chrono::milliseconds verzoegerung;
            {
                std::lock_guard<std::mutex> g(FMutex);
                zeit = FZeit;
                verzoegerung = FVerzoegerung;
            }
            std::this_thread::sleep_for(verzoegerung);
            if (VorDerAntwort) VorDerAntwort();
            unsigned char antwort[48] = {};
            antwort[0] = 0x1C;  // version 3, server
            antwort[1] = 2;     // stratum
            for (int i = 0; i < 8; ++i) antwort[24 + i] = frage[40 + i] ^ (FremdeMarke ? 0x5A : 0);
            const std::int64_t ms = common::DateTimeZuUnixMillisekunden(zeit);
            const std::uint64_t s = static_cast<std::uint64_t>(ms / 1000 + 2208988800LL);
            const std::uint64_t bruch = (static_cast<std::uint64_t>(ms % 1000) << 32) / 1000 + 1;
            const std::uint64_t stempel = (s << 32) | (bruch & 0xFFFFFFFFULL);
            for (int i = 0; i < 8; ++i) antwort[40 + i] = static_cast<unsigned char>(stempel >> (56 - 8 * i));
            sendto(FSocket, antwort, sizeof antwort, 0, reinterpret_cast<sockaddr*>(&von), l);
        }
    }
    int FSocket = -1;
    std::uint16_t FPort = 0;
    std::mutex FMutex;
    common::TDateTime FZeit = 0;
    std::chrono::milliseconds FVerzoegerung{0};
    std::atomic<bool> FEnde{false};
    std::thread FFaden;
};
