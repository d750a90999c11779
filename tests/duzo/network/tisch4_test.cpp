// Four links in memory as one table: the set-up gives every client its seat, messages of every
// seat reach every other seat once and in order through the organiser, a cut line is carried
// round and rebuilt and what it held is resent, a damaged packet is refused and resent.

#include <gtest/gtest.h>

#include "tests/duzo/network/tcp_testhilfe.h"

namespace duzo::network::test {
namespace {

struct TVierer {
    TUhrWert Uhr;
    TSpeicherNetz Netz;
    TSpeicherFabrik Fabrik{Netz};
    std::vector<std::unique_ptr<TTestTisch>> Tische;
    int OrgPort = 0;

    explicit TVierer(bool online = false) {
        for (const char* name : {"Ursula", "Beat", "Cla", "Doris"}) {
            Tische.push_back(std::make_unique<TTestTisch>(Uhr, Fabrik, name));
            Tische.back()->U.OnlineVerbunden = online;
        }
        // The online clients carry rerouted packets and bring a broken line back.
        for (auto& t : Tische) {
            TTestTisch* von = t.get();
            t->U.AnOnline = [this, von](int befehl, const std::string& text) { Online(*von, befehl, text); };
        }
    }
    TTestTisch& Org() { return *Tische[0]; }
    TTestTisch* MitSitz(int sitz) {
        for (auto& t : Tische)
            if (t->Tcp.EigenerSitz == sitz) return t.get();
        return nullptr;
    }
    void Online(TTestTisch& von, int befehl, const std::string& text) {
        if (befehl == 250 && text.rfind("DATA RER&", 0) == 0) {
            // DATA RER & from & line & name & bytes
            std::size_t p = 9;
            const std::size_t a = text.find('&', p), b = text.find('&', a + 1), c = text.find('&', b + 1);
            const int ziel = std::stoi(text.substr(a + 1, b - a - 1));
            if (TTestTisch* t = MitSitz(ziel)) {
                const std::string weiter = text.substr(p, a - p) + "&0&" + text.substr(c + 1);
                Netz.Ereignisse.push_back([t, weiter] { t->Tcp.VsDatenEmpfangen(weiter); });
            }
        } else if (befehl == 230) {
            // The client looks for its organiser: the organiser names its port for that line.
            Netz.Ereignisse.push_back([this, text] { Org().Tcp.SendeListenPort("x", text); });
        } else if (befehl == 232) {
            const std::size_t a = text.find('&'), b = text.find('&', a + 1);
            const int sitz = std::stoi(text.substr(a + 1, b - a - 1));
            const std::string port = text.substr(b + 1);
            if (TTestTisch* t = MitSitz(sitz))
                Netz.Ereignisse.push_back([t, port] { t->Tcp.ClientVerbindeMit("127.0.0.1", port); });
        }
        (void)von;
    }
    void Alles() {
        for (int i = 0; i < 1000000; ++i) {
            bool etwas = Netz.Schritt();
            for (auto& t : Tische) etwas |= t->Pumpen();
            if (!etwas) return;
        }
        FAIL() << "the table never came to rest";
    }
    // Time passes in steps of a second; the links' timers run.
    void Warten(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 1000) {
            Uhr.Jetzt += 1000;
            for (auto& tisch : Tische) tisch->Tcp.Takt();
            Alles();
        }
    }
    void Aufbauen() {
        Org().Tcp.VerbindungBereitMachen();
        Org().Tcp.AlsOrganisatorWarten(3);
        OrgPort = std::stoi(Org().Tcp.ListenPortText);
        for (std::size_t i = 1; i < Tische.size(); ++i) {
            Tische[i]->Tcp.VerbindungBereitMachen();
            Tische[i]->Tcp.AlsClientVerbinden("127.0.0.1", std::to_string(OrgPort));
            Alles();
        }
        Alles();
    }
    // Every seat sends `anzahl` messages to all; every other seat must have them once, in order.
    void Austauschen(int anzahl, const std::string& marke,
                     const std::function<void(int)>& zwischendurch = {}) {
        for (int i = 0; i < anzahl; ++i) {
            for (auto& t : Tische)
                t->Tcp.SendenAnAlle(20, marke + std::to_string(t->Tcp.EigenerSitz) + "-" + std::to_string(i));
            if (zwischendurch) zwischendurch(i);
        }
    }
    void Pruefen(int anzahl, const std::string& marke) {
        for (auto& t : Tische) {
            const auto texte = t->Texte(20);
            for (int sitz = 1; sitz <= 4; ++sitz) {
                if (sitz == t->Tcp.EigenerSitz) continue;
                std::vector<std::string> von, erwartet;
                for (const auto& s : texte)
                    if (s.rfind(std::to_string(sitz) + ":" + marke, 0) == 0) von.push_back(s);
                for (int i = 0; i < anzahl; ++i)
                    erwartet.push_back(std::to_string(sitz) + ":" + marke + std::to_string(sitz) + "-" +
                                       std::to_string(i));
                EXPECT_EQ(von, erwartet) << "seat " << t->Tcp.EigenerSitz << " from seat " << sitz;
            }
        }
    }
};

TEST(TischVier, TheOrganiserGivesSeatsAndEveryMessageArrivesOnceInOrder) {
    TVierer v;
    v.Aufbauen();
    // Clients connecting one after the other get lines 4, 3, 2.
    EXPECT_EQ(v.Tische[1]->Tcp.EigenerSitz, 4);
    EXPECT_EQ(v.Tische[2]->Tcp.EigenerSitz, 3);
    EXPECT_EQ(v.Tische[3]->Tcp.EigenerSitz, 2);
    for (auto& t : v.Tische) {
        EXPECT_TRUE(t->Tcp.AlleVerbunden) << t->U.EigenerName;
        EXPECT_TRUE(t->Tcp.IstNetzSpiel());
        EXPECT_EQ(t->Tcp.VerbindungsPhase, 5);
        EXPECT_EQ(t->U.Fertig, 1);
        for (int p = 1; p <= 4; ++p) EXPECT_TRUE(t->Tcp.IstPositionVerbunden(p)) << t->U.EigenerName << p;
    }
    EXPECT_TRUE(v.Org().Tcp.IstServer());
    EXPECT_FALSE(v.Tische[1]->Tcp.IstServer());
    EXPECT_EQ(v.Org().U.Status, "Ihr PC ist Server. Wählen Sie ein Spiel aus dem Menu Duzo!");
    EXPECT_EQ(v.Tische[1]->U.Status, "Alle Verbindungen sind aufgebaut. Das Spiel kann beginnen.");
    EXPECT_EQ(v.Org().Tcp.SitzNamen[4], "Beat");
    EXPECT_EQ(v.Tische[3]->Tcp.SitzNamen[3], "Cla");
    v.Austauschen(30, "m");
    v.Alles();
    v.Pruefen(30, "m");
    // Everything acknowledged, nothing waits for a resend.
    for (auto& t : v.Tische)
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(t->Tcp.Leitungen[i].SendePuffer.empty()) << t->U.EigenerName << i;
    // The same in pieces of three bytes.
    v.Netz.Stueck = 3;
    v.Austauschen(5, "s");
    v.Alles();
    v.Pruefen(5, "s");
}

TEST(TischVier, ADamagedPacketIsRefusedAndResent) {
    TVierer v;
    v.Aufbauen();
    int zaehler = 0;
    v.Netz.Stoerung = [&](std::string& b) {
        if (++zaehler % 7 == 0 && b.size() > 20) b[b.size() / 2] ^= 0x55;
    };
    v.Austauschen(20, "d");
    v.Alles();
    v.Netz.Stoerung = nullptr;
    v.Warten(60000);
    v.Pruefen(20, "d");
    int fehler = 0;
    for (auto& t : v.Tische) fehler += t->U.InfoDa("DatenstromfehlerB");
    EXPECT_GT(fehler, 0);
}

TEST(TischVier, ACutLineGoesRoundIsRebuiltAndResendsWhatItHeld) {
    TVierer v(true);
    v.Aufbauen();
    TTestTisch& client = *v.MitSitz(3);
    // Messages on their way when the line is cut.
    v.Austauschen(3, "a");
    auto* socket = static_cast<TSpeicherSocket*>(client.Tcp.Leitungen[1].Socket.get());
    v.Netz.Trennen(socket);
    v.Alles();
    EXPECT_EQ(client.Tcp.Leitungen[1].LeitungsStatus, VNetzStoerung);
    EXPECT_EQ(v.Org().Tcp.Leitungen[3].LeitungsStatus, VNetzStoerung);
    EXPECT_FALSE(v.Org().U.Chat.empty());
    // While the line is down, its packets go round through the online clients.
    v.Austauschen(3, "b");
    v.Alles();
    // The client looks for its organiser and the line comes back.
    v.Warten(11000);
    EXPECT_EQ(client.Tcp.Leitungen[1].LeitungsStatus, VVerbunden);
    EXPECT_EQ(v.Org().Tcp.Leitungen[3].LeitungsStatus, VVerbunden);
    EXPECT_TRUE(v.Org().Tcp.Leitungen[3].StatusVerlauf.find("_4_5_1") != std::string::npos)
        << v.Org().Tcp.Leitungen[3].StatusVerlauf;
    v.Austauschen(3, "c");
    v.Alles();
    v.Warten(30000);
    v.Pruefen(3, "a");
    v.Pruefen(3, "b");
    v.Pruefen(3, "c");
    EXPECT_GT(client.Tcp.Leitungen[1].BytesWiederaufbau + v.Org().Tcp.Leitungen[3].BytesWiederaufbau, 0u);
}

TEST(TischVier, WithoutTheOnlineClientACutLineClosesForGood) {
    TVierer v;
    v.Aufbauen();
    TTestTisch& client = *v.MitSitz(2);
    v.Netz.Trennen(static_cast<TSpeicherSocket*>(client.Tcp.Leitungen[1].Socket.get()));
    v.Alles();
    EXPECT_EQ(client.Tcp.Leitungen[1].LeitungsStatus, VGeschlossen);
    EXPECT_EQ(v.Org().Tcp.Leitungen[2].LeitungsStatus, VGeschlossen);
    EXPECT_FALSE(v.Org().Tcp.IstPositionVerbunden(v.Org().Tcp.SitzPosition[2]));
    // The other clients learn that seat 2 is gone.
    EXPECT_EQ(v.MitSitz(4)->Tcp.SitzVerbunden[2], 0);
    // The client knows nobody at the table any more and sends nothing.
    EXPECT_TRUE(client.Tcp.KeinAndererSitzVerbunden());
    client.Tcp.SendenAnAlle(20, "allein");
    EXPECT_EQ(client.Tcp.Leitungen[1].SendeZaehler, 0u);
}

TEST(TischVier, ListeningMovesToTheNextPortWhenTaken) {
    TVierer v;
    v.Org().U.Einstellungen["Internet/Basis Port"] = "8000";
    v.Netz.Belegt = {8000, 8001};
    v.Org().Tcp.VerbindungBereitMachen();
    EXPECT_EQ(v.Org().Tcp.ListenPortText, "8002");
    EXPECT_EQ(v.Org().Tcp.VerbindungsPhase, 1);
    // Command 226: the base ports.
    v.Org().Tcp.SendeBasisPorts();
    EXPECT_EQ(v.Org().U.OnlineBefehle.back(), (std::pair<int, std::string>{227, "8000&8013&8014"}));
    // A five-digit port is used by its first four digits; no free port at all shows the box.
    TVierer w;
    w.Org().U.Einstellungen["Internet/Basis Port"] = "12345";
    for (int p = 1234; p < 1334; ++p) w.Netz.Belegt.push_back(p);
    w.Org().Tcp.VerbindungBereitMachen();
    ASSERT_EQ(w.Org().U.Boxen.size(), 1u);
    EXPECT_NE(w.Org().U.Boxen[0].find("Es konnte kein freier Listenport gefunden werden."),
              std::string::npos);
}

}  // namespace
}  // namespace duzo::network::test
