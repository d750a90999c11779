#pragma once
// The sockets of the table link as the link sees them: a line carries bytes to one seat and
// reports connect, close and data; the organiser's listener hands over incoming connections. The
// program fills these with the platform's sockets; tests with sockets of their own.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace duzo::network {

// Socket states as the socket kit names them.
enum TSocketZustand : int {
    wsInvalidState = 0,
    wsOpened = 1,
    wsBound = 2,
    wsConnecting = 3,
    wsSocksConnected = 4,
    wsConnected = 5,
    wsAccepting = 6,
    wsListening = 7,
    wsClosed = 8,
};
const char* SocketZustandName(int zustand);

// What a line's socket reports, with the tag (the line 1..4) it was made with. A close the link
// asks for itself is not reported.
class TLeitungsEreignisse {
  public:
    virtual ~TLeitungsEreignisse() = default;
    virtual void LeitungVerbunden(int tag) = 0;
    virtual void LeitungGeschlossen(int tag) = 0;
    virtual void LeitungDaten(int tag, std::string_view bytes) = 0;
    // The listener holds a connection to accept.
    virtual void VerteilerVerbindung() = 0;
};

class TLeitungsSocket {
  public:
    virtual ~TLeitungsSocket() = default;
    virtual int Zustand() const = 0;
    // Starts connecting from the local address (empty or "0.0.0.0": any); the outcome comes as
    // LeitungVerbunden or LeitungGeschlossen.
    virtual void Verbinden(const std::string& adresse, int port, const std::string& lokaleAdresse) = 0;
    // Bytes taken for sending (fewer than given: the rest was refused).
    virtual std::size_t Schreiben(std::string_view bytes) = 0;
    // Nothing written is left waiting in the socket.
    virtual bool AllesGesendet() const = 0;
    virtual void Schliessen() = 0;
    virtual std::string GegenAdresse() const = 0;
    // The line this socket now serves (its events carry it from here on).
    virtual void TagSetzen(int tag) = 0;
};

class TVerteilerSocket {
  public:
    virtual ~TVerteilerSocket() = default;
    // False when the port cannot be listened on; Fehler() then tells why ("code: text").
    virtual bool Lauschen(const std::string& adresse, int port) = 0;
    virtual std::string Fehler() const = 0;
    virtual int Port() const = 0;
    virtual void Schliessen() = 0;
    // The oldest waiting connection as a line with that tag (already connected), or none.
    virtual std::unique_ptr<TLeitungsSocket> Annehmen(int tag) = 0;
};

class TSocketFabrik {
  public:
    virtual ~TSocketFabrik() = default;
    virtual std::unique_ptr<TLeitungsSocket> NeueLeitung(int tag, TLeitungsEreignisse&) = 0;
    virtual std::unique_ptr<TVerteilerSocket> NeuerVerteiler(TLeitungsEreignisse&) = 0;
};

}  // namespace duzo::network
