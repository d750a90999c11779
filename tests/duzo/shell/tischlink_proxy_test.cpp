// Four table links on the platform's sockets, the clients behind the tests' proxy that splits,
// delays per line, damages and cuts: every message arrives once and in order, a damaged packet is
// refused and resent, a cut line is carried round, rebuilt, and what it held is resent. A reader
// that stops reading stalls its line: what follows goes round through the online clients.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "duzo/shell/tischsockets.h"
#include "platform/sockets.h"
#include "tests/duzo/network/tcp_testhilfe.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/testproxy.h"

namespace duzo::network::test {
namespace {

class TischLinkProxy : public ::testing::Test {
  protected:
    void SetUp() override { TestAnwendung(); }

    void Bauen(bool online) {
        for (const char* name : {"Ursula", "Beat", "Cla", "Doris"}) {
            Tische.push_back(std::make_unique<TTestTisch>(Uhr, *Fabrik, name));
            TTestTisch* t = Tische.back().get();
            t->U.OnlineVerbunden = online;
            t->U.AnOnline = [this](int befehl, const std::string& text) { Online(befehl, text); };
        }
        Org().Tcp.VerbindungBereitMachen();
        Org().Tcp.AlsOrganisatorWarten(3);
        Proxy = std::make_unique<duzo::test::TTestProxy>(std::stoi(Org().Tcp.ListenPortText));
    }
    TTestTisch& Org() { return *Tische[0]; }
    TTestTisch* MitSitz(int sitz) {
        for (auto& t : Tische)
            if (t->Tcp.EigenerSitz == sitz) return t.get();
        return nullptr;
    }
    // The online clients: rerouted packets, and the search for the organiser of a broken line.
    void Online(int befehl, const std::string& text) {
        if (befehl == 250 && text.rfind("DATA RER&", 0) == 0) {
            const std::size_t a = text.find('&', 9), b = text.find('&', a + 1), c = text.find('&', b + 1);
            Umwege.push_back({std::stoi(text.substr(a + 1, b - a - 1)),
                              text.substr(9, a - 9) + "&0&" + text.substr(c + 1)});
        } else if (befehl == 230) {
            Umwege.push_back({-1, text});
        } else if (befehl == 232) {
            const std::size_t a = text.find('&'), b = text.find('&', a + 1);
            Umwege.push_back({-std::stoi(text.substr(a + 1, b - a - 1)) - 10, text.substr(b + 1)});
        }
    }
    // One turn of the loop: sockets, the proxy, the links' posted commands, the online clients.
    void Drehen() {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        Proxy->Weiter();
        for (auto& t : Tische)
            while (t->Pumpen()) {
            }
        while (!Umwege.empty()) {
            auto [ziel, text] = Umwege.front();
            Umwege.pop_front();
            if (ziel == -1) {
                Org().Tcp.SendeListenPort("x", text);
            } else if (ziel <= -10) {
                if (TTestTisch* t = MitSitz(-ziel - 10)) t->Tcp.ClientVerbindeMit("127.0.0.1", text);
            } else if (TTestTisch* t = MitSitz(ziel)) {
                t->Tcp.VsDatenEmpfangen(text);
            }
        }
    }
    // Turns until the condition holds; a limit only catches a hang.
    bool Bis(const std::function<bool()>& f) {
        for (int i = 0; i < 400000; ++i) {
            if (f()) return true;
            Drehen();
        }
        return f();
    }
    void Ruhen(int runden = 300) {
        for (int i = 0; i < runden; ++i) Drehen();
    }
    // Time passes in seconds; the links' timers run.
    void Warten(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 1000) {
            Uhr.Jetzt += 1000;
            for (auto& tisch : Tische) tisch->Tcp.Takt();
            Ruhen(20);
        }
    }
    void Verbinden() {
        for (std::size_t i = 1; i < Tische.size(); ++i) {
            Tische[i]->Tcp.VerbindungBereitMachen();
            Tische[i]->Tcp.AlsClientVerbinden("127.0.0.1", std::to_string(Proxy->Port()));
            ASSERT_TRUE(Bis([&] { return Tische[i]->Tcp.EigenerSitz != 0; })) << i;
        }
        ASSERT_TRUE(Bis([&] {
            for (auto& t : Tische)
                if (!t->Tcp.AlleVerbunden) return false;
            return true;
        }));
    }
    void Austauschen(int anzahl, const std::string& marke) {
        for (int i = 0; i < anzahl; ++i)
            for (auto& t : Tische)
                t->Tcp.SendenAnAlle(20, marke + std::to_string(t->Tcp.EigenerSitz) + "-" + std::to_string(i));
    }
    bool Vollstaendig(int anzahl, const std::string& marke) {
        for (auto& t : Tische)
            for (int sitz = 1; sitz <= 4; ++sitz)
                if (sitz != t->Tcp.EigenerSitz &&
                    Von(*t, sitz, marke).size() < static_cast<std::size_t>(anzahl))
                    return false;
        return true;
    }
    static std::vector<std::string> Von(const TTestTisch& t, int sitz, const std::string& marke) {
        std::vector<std::string> v;
        for (const auto& s : t.Texte(20))
            if (s.rfind(std::to_string(sitz) + ":" + marke, 0) == 0) v.push_back(s);
        return v;
    }
    void Pruefen(int anzahl, const std::string& marke) {
        for (auto& t : Tische)
            for (int sitz = 1; sitz <= 4; ++sitz) {
                if (sitz == t->Tcp.EigenerSitz) continue;
                std::vector<std::string> erwartet;
                for (int i = 0; i < anzahl; ++i)
                    erwartet.push_back(std::to_string(sitz) + ":" + marke + std::to_string(sitz) + "-" +
                                       std::to_string(i));
                EXPECT_EQ(Von(*t, sitz, marke), erwartet)
                    << "seat " << t->Tcp.EigenerSitz << " from " << sitz;
            }
    }

    TUhrWert Uhr;
    std::unique_ptr<TSocketFabrik> Fabrik = duzo::shell::PlattformSocketFabrik();
    std::vector<std::unique_ptr<TTestTisch>> Tische;
    std::unique_ptr<duzo::test::TTestProxy> Proxy;
    std::deque<std::pair<int, std::string>> Umwege;
};

TEST_F(TischLinkProxy, SplitDelayedAndDamagedStreamsDeliverEveryMessageOnceInOrder) {
    Bauen(false);
    Proxy->Stueck = 5;
    Proxy->Verzoegerung = [](int verbindung) { return 3 * verbindung; };
    Verbinden();
    EXPECT_EQ(MitSitz(4), Tische[1].get());
    Austauschen(12, "a");
    ASSERT_TRUE(Bis([&] { return Vollstaendig(12, "a"); }));
    Pruefen(12, "a");
    // Every 40th piece on its way is damaged: refused, then resent by the sender's timer.
    int stueck = 0;
    Proxy->Stoerung = [&](int, int, std::string& b) {
        if (++stueck % 40 == 0) b[b.size() / 2] ^= 0x5A;
    };
    Austauschen(12, "b");
    Ruhen();
    Proxy->Stoerung = nullptr;
    for (int i = 0; i < 30 && !Vollstaendig(12, "b"); ++i) Warten(6000);
    Pruefen(12, "b");
    int verworfen = 0;
    for (auto& t : Tische) verworfen += t->U.InfoDa("DatenstromfehlerB");
    EXPECT_GT(verworfen, 0);
}

TEST_F(TischLinkProxy, ACutLineIsRebuiltAndWhatItHeldIsResent) {
    Bauen(true);
    Proxy->Verzoegerung = [](int verbindung) { return 2 * verbindung; };
    Verbinden();
    TTestTisch& client = *MitSitz(3);
    Austauschen(3, "a");
    // Cut while the first messages are on their way.
    Proxy->Trennen(1);
    ASSERT_TRUE(Bis([&] { return client.Tcp.Leitungen[1].LeitungsStatus == VNetzStoerung; }));
    ASSERT_TRUE(Bis([&] { return Org().Tcp.Leitungen[3].LeitungsStatus == VNetzStoerung; }));
    Austauschen(3, "b");
    Ruhen();
    // The client's timer looks for the organiser; the line comes back directly.
    Warten(11000);
    ASSERT_TRUE(Bis([&] {
        return client.Tcp.Leitungen[1].LeitungsStatus == VVerbunden &&
               Org().Tcp.Leitungen[3].LeitungsStatus == VVerbunden;
    }));
    Austauschen(3, "c");
    for (int i = 0; i < 30 && !(Vollstaendig(3, "a") && Vollstaendig(3, "b") && Vollstaendig(3, "c")); ++i)
        Warten(6000);
    Pruefen(3, "a");
    Pruefen(3, "b");
    Pruefen(3, "c");
    EXPECT_NE(Org().Tcp.Leitungen[3].StatusVerlauf.find("_4_5_1"), std::string::npos);
}

// A seat whose program stops reading: its line's buffers fill, the socket keeps what the system
// would not take, and the organiser's next packets for that seat go through the online clients.
TEST_F(TischLinkProxy, AStalledReaderSendsTheLineRoundThroughTheOnlineClients) {
    Bauen(true);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int klein = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &klein, sizeof klein);
    sockaddr_in ziel{};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons(static_cast<std::uint16_t>(std::stoi(Org().Tcp.ListenPortText)));
    ::inet_pton(AF_INET, "127.0.0.1", &ziel.sin_addr);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel), 0);
    ASSERT_TRUE(Bis([&] { return Org().Tcp.LeitungsZustand(Org().Tcp.NeueLeitung) == wsConnected; }));
    const int sitz = Org().Tcp.NeueLeitung;
    // The seat names itself, then reads nothing more.
    NEWmeldtype name = MeldungBauen(static_cast<std::uint8_t>(sitz), MeldungName, "Stau");
    name.A = 1;
    const std::string paket = PaketBauen(name, 1);
    ASSERT_EQ(::send(fd, paket.data(), paket.size(), 0), static_cast<ssize_t>(paket.size()));
    ASSERT_TRUE(Bis([&] { return Org().Tcp.SitzNamen[static_cast<std::size_t>(sitz)] == "Stau"; }));
    const std::string umweg = "DATA RER&1&" + std::to_string(sitz) + "&Stau&";
    const auto umleitungen = [&] {
        int n = 0;
        for (const auto& [befehl, text] : Org().U.OnlineBefehle)
            n += befehl == 250 && text.rfind(umweg, 0) == 0;
        return n;
    };
    int gesendet = 0;
    for (; gesendet < 400 && umleitungen() == 0; ++gesendet) {
        Org().Tcp.Senden(sitz, 20, std::to_string(gesendet) + std::string(60000, 'k'));
        Ruhen(5);
    }
    EXPECT_GT(umleitungen(), 0) << gesendet << " packets went on the socket";
    // What went before the stall went on the socket.
    EXPECT_GT(Org().Tcp.Leitungen[static_cast<std::size_t>(sitz)].BytesSocket, 60000u);
    ::close(fd);
}

}  // namespace
}  // namespace duzo::network::test
