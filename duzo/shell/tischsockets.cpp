/*
 * Carries the table link's line and listener interfaces over the platform's TCP sockets. A line
 * turns the socket's callbacks into events for the link, marked with its current tag, and keeps
 * the state the link asks for. The listener queues an incoming socket, reports it, and hands it
 * out as a connected line when the link accepts it. Callers reach all this through one factory
 * function and need no platform types.
 */
#include "duzo/shell/tischsockets.h"

#include <deque>

#include "platform/sockets.h"

namespace duzo::shell {

namespace {

using network::TLeitungsEreignisse;

class TPlattformLeitung final : public network::TLeitungsSocket {
  public:
    // The state changes before the event goes out, so a handler that asks Zustand() sees the new
    // one. The callbacks hold this and read Tag when the event comes, so after TagSetzen the same
    // socket reports under the new tag.
    TPlattformLeitung(std::unique_ptr<platform::TcpSocket> s, TLeitungsEreignisse& e, int tag, int zustand)
        : S(std::move(s)), E(e), Tag(tag), ZustandWert(zustand) {
        platform::LineEvents ereignisse;
        ereignisse.connected = [this] {
            ZustandWert = network::wsConnected;
            E.LeitungVerbunden(Tag);
        };
        ereignisse.data = [this](const std::string& bytes) { E.LeitungDaten(Tag, bytes); };
        ereignisse.closed = [this] {
            ZustandWert = network::wsClosed;
            E.LeitungGeschlossen(Tag);
        };
        // A connect that fails is reported as an error only: the line closed.
        ereignisse.error = [this](int, const std::string&) {
            // Only a connect in progress ends here. An accepted socket starts as wsConnected, so
            // its errors change nothing at this point.
            if (ZustandWert != network::wsConnecting) return;
            ZustandWert = network::wsClosed;
            E.LeitungGeschlossen(Tag);
        };
        S->SetEvents(std::move(ereignisse));
    }
    ~TPlattformLeitung() override { S->Close(); }
    int Zustand() const override { return ZustandWert; }
    void Verbinden(const std::string& adresse, int port, const std::string& lokaleAdresse) override {
        ZustandWert = network::wsConnecting;
        S->ConnectToHost(adresse, port, lokaleAdresse == "0.0.0.0" ? std::string() : lokaleAdresse);
    }
    // All or nothing: the result is the full length or 0, not a partial count.
    std::size_t Schreiben(std::string_view bytes) override { return S->Send(bytes) ? bytes.size() : 0; }
    // The socket takes every write at once and hands the system what it will take; what the system
    // refused (a reader that stopped reading filled its buffers) waits in the socket.
    bool AllesGesendet() const override { return S->BytesToWrite() == 0; }
    void Schliessen() override {
        S->Close();
        ZustandWert = network::wsClosed;
    }
    std::string GegenAdresse() const override { return S->PeerAddress(); }
    void TagSetzen(int tag) override { Tag = tag; }

  private:
    std::unique_ptr<platform::TcpSocket> S;
    TLeitungsEreignisse& E;
    int Tag;
    int ZustandWert;
};

class TPlattformVerteiler final : public network::TVerteilerSocket {
  public:
    explicit TPlattformVerteiler(TLeitungsEreignisse& e) : E(e) {
        L.onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) {
            // Queued before the event, because the handler may call Annehmen at once and would
            // otherwise get nullptr.
            Wartend.push_back(std::move(s));
            E.VerteilerVerbindung();
        };
    }
    bool Lauschen(const std::string& adresse, int port) override { return L.Listen(adresse, port); }
    std::string Fehler() const override { return L.ErrorText(); }
    int Port() const override { return L.Port(); }
    void Schliessen() override { L.Close(); }
    // Hands out the longest waiting socket first. Ownership moves to the new line, whose
    // constructor sets the socket's events.
    std::unique_ptr<network::TLeitungsSocket> Annehmen(int tag) override {
        if (Wartend.empty()) return nullptr;
        auto s = std::move(Wartend.front());
        Wartend.pop_front();
        return std::make_unique<TPlattformLeitung>(std::move(s), E, tag, network::wsConnected);
    }

  private:
    TLeitungsEreignisse& E;
    platform::TcpListener L;
    std::deque<std::unique_ptr<platform::TcpSocket>> Wartend;
};

class TPlattformFabrik final : public network::TSocketFabrik {
  public:
    std::unique_ptr<network::TLeitungsSocket> NeueLeitung(int tag, TLeitungsEreignisse& e) override {
        return std::make_unique<TPlattformLeitung>(std::make_unique<platform::TcpSocket>(), e, tag,
                                                   network::wsClosed);
    }
    std::unique_ptr<network::TVerteilerSocket> NeuerVerteiler(TLeitungsEreignisse& e) override {
        return std::make_unique<TPlattformVerteiler>(e);
    }
};

}  // namespace

std::unique_ptr<network::TSocketFabrik> PlattformSocketFabrik() {
    return std::make_unique<TPlattformFabrik>();
}

}  // namespace duzo::shell
