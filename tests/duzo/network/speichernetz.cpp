#include <algorithm>

#include "tests/duzo/network/tcp_testhilfe.h"

namespace duzo::network::test {

namespace {

// Compares addresses only and never dereferences s, so a queued event may ask about a socket that
// has since been destroyed.
bool Lebt(TSpeicherNetz& netz, TSpeicherSocket* s) {
    return std::find(netz.Sockets.begin(), netz.Sockets.end(), s) != netz.Sockets.end();
}

}  // namespace

TSpeicherSocket::~TSpeicherSocket() {
    if (Gegenueber) Gegenueber->Gegenueber = nullptr;
    std::erase(Netz.Sockets, this);
}

void TSpeicherSocket::Verbinden(const std::string& adresse, int port, const std::string&) {
    if (std::find(Netz.Sockets.begin(), Netz.Sockets.end(), this) == Netz.Sockets.end())
        Netz.Sockets.push_back(this);
    // Drops an earlier peer first, so that a reconnect cannot leave two sockets pointing at this
    // one.
    Schliessen();
    auto it = Netz.Verteiler.find(port);
    if (adresse != "127.0.0.1" || it == Netz.Verteiler.end()) {
        Netz.Ereignisse.push_back([this, n = &Netz] {
            if (Lebt(*n, this) && Ereignisse) Ereignisse->LeitungGeschlossen(Tag);
        });
        return;
    }
    ZustandWert = wsConnecting;
    auto andere = std::make_unique<TSpeicherSocket>(Netz, 0, nullptr);
    Netz.Sockets.push_back(andere.get());
    andere->Gegenueber = this;
    andere->ZustandWert = wsConnected;
    Gegenueber = andere.get();
    TSpeicherVerteiler* v = it->second;
    v->Wartend.push_back(std::move(andere));
    // Queued ahead of the connecting side's own event, so the listener can accept before the other
    // end hears it is connected and starts writing. Until Annehmen sets the event sink, arriving
    // bytes are discarded.
    Netz.Ereignisse.push_back([v, n = &Netz, port] {
        if (n->Verteiler.count(port) && n->Verteiler[port] == v) v->Ereignisse.VerteilerVerbindung();
    });
    Netz.Ereignisse.push_back([this, n = &Netz] {
        if (!Lebt(*n, this) || ZustandWert != wsConnecting) return;
        ZustandWert = wsConnected;
        if (Ereignisse) Ereignisse->LeitungVerbunden(Tag);
    });
}

std::size_t TSpeicherSocket::Schreiben(std::string_view bytes) {
    if (ZustandWert != wsConnected || !Gegenueber) return 0;
    // Von holds the receiving end, not the writer.
    Netz.Unterwegs.push_back({Gegenueber, std::string(bytes)});
    return bytes.size();
}

void TSpeicherSocket::Schliessen() {
    ZustandWert = wsClosed;
    if (TSpeicherSocket* g = Gegenueber) {
        Gegenueber = nullptr;
        g->Gegenueber = nullptr;
        g->ZustandWert = wsClosed;
        // Only the other end is told; the closing side gets no callback.
        Netz.Ereignisse.push_back([g, n = &Netz] {
            if (Lebt(*n, g) && g->Ereignisse) g->Ereignisse->LeitungGeschlossen(g->Tag);
        });
    }
}

TSpeicherVerteiler::~TSpeicherVerteiler() {
    Schliessen();
}

bool TSpeicherVerteiler::Lauschen(const std::string&, int port) {
    if (port == 0) port = Netz.NaechsterPort++;
    if (Netz.Verteiler.count(port) ||
        std::find(Netz.Belegt.begin(), Netz.Belegt.end(), port) != Netz.Belegt.end())
        return false;
    Netz.Verteiler[port] = this;
    PortWert = port;
    return true;
}

void TSpeicherVerteiler::Schliessen() {
    // Erases the entry only while it is still this listener's own.
    if (PortWert && Netz.Verteiler.count(PortWert) && Netz.Verteiler[PortWert] == this)
        Netz.Verteiler.erase(PortWert);
    PortWert = 0;
}

std::unique_ptr<TLeitungsSocket> TSpeicherVerteiler::Annehmen(int tag) {
    if (Wartend.empty()) return nullptr;
    auto s = std::move(Wartend.front());
    Wartend.pop_front();
    s->Tag = tag;
    s->Ereignisse = &Ereignisse;
    return s;
}

bool TSpeicherNetz::Schritt() {
    if (!Ereignisse.empty()) {
        auto e = std::move(Ereignisse.front());
        Ereignisse.pop_front();
        e();
        return true;
    }
    if (Unterwegs.empty()) return false;
    TUnterwegs u = std::move(Unterwegs.front());
    Unterwegs.pop_front();
    // Bytes still queued when their receiver closes are lost, yet the step counts as done.
    if (!Lebt(*this, u.Von) || u.Von->ZustandWert != wsConnected || !u.Von->Ereignisse) return true;
    if (Stoerung) Stoerung(u.Bytes);
    const std::size_t stueck = Stueck ? Stueck : u.Bytes.size();
    // With Stueck 4, ten bytes arrive as 4, 4 and 2; 0 delivers them whole. The lookup is repeated
    // per piece because a callback may destroy the socket.
    for (std::size_t i = 0; i < u.Bytes.size() && Lebt(*this, u.Von); i += stueck)
        u.Von->Ereignisse->LeitungDaten(u.Von->Tag, std::string_view(u.Bytes).substr(i, stueck));
    return true;
}

void TSpeicherNetz::Trennen(TSpeicherSocket* a) {
    if (TSpeicherSocket* g = a->Gegenueber) {
        a->Schliessen();
        (void)g;
    }
    a->ZustandWert = wsClosed;
    // Schliessen has informed only the peer, so this event tells a as well, after it.
    Ereignisse.push_back([a, n = this] {
        if (Lebt(*n, a) && a->Ereignisse) a->Ereignisse->LeitungGeschlossen(a->Tag);
    });
}

}  // namespace duzo::network::test
