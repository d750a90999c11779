// The mesh object against a recorder of the program's services: the dispatcher's one frame a
// turn, its errors, the records, ping and echo on the 64-bit clock, addresses, the member list
// turned into a bounded queue, and the game program's commands.
#include "kvonline/peer/peernetz.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/ansitext.h"
#include "kvonline/peer/peerrahmen.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "tests/kvonline/peer/netzdienste_double.h"
#include "tests/kvonline/schleife_testhilfe.h"

using namespace kvonline::peer;
using kvonline::test::Pumpen;

namespace {

std::string KvLesen(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}

struct TGepostet {
    std::uint32_t msg;
    platform::WPARAM w;
    platform::LPARAM l;
};

// A record of 42 fields as a client of `raum` sends it, with the fields given changed.
std::string Record(const std::string& name, const std::string& raum,
                   std::vector<std::pair<std::size_t, std::string>> aenderungen = {},
                   std::size_t felder = 42) {
    TSpielerin s;
    s.Name = name;
    s.WanIP = "203.0.113.9";
    s.Port = "7001";
    s.Status = TStatus::Warten;
    s.Raum = raum;
    s.Build = 1;
    std::string r = SpielerRecord(s, 0, 0);
    std::vector<std::string> f;
    std::size_t a = 0;
    while (a < r.size()) {
        const std::size_t e = r.find('&', a);
        f.push_back(r.substr(a, e - a));
        a = e + 1;
    }
    for (const auto& [i, w] : aenderungen) f[i] = w;
    f.resize(felder);
    std::string aus;
    for (const auto& x : f) aus += x + "&";
    return aus;
}

class PeerNetz : public ::testing::Test {
  protected:
    void SetUp() override {
        PeerTestAnwendung();
        Fenster = platform::RegisterWindow([this](std::uint32_t m, platform::WPARAM w, platform::LPARAM l) {
            Posten.push_back({m, w, l});
            return platform::LRESULT{0};
        });
        Netz = std::make_unique<TPeerNetz>(D, Fenster, PingTimer);
    }
    void TearDown() override {
        Netz.reset();
        platform::ProcessMessages();
        platform::UnregisterWindow(Fenster);
    }
    void Angemeldet() {
        Netz->EigeneNummer = 3;
        auto& e = Netz->Spielerinnen[3];
        e.Name = "Anna";
        e.Raum = "Jassraum";
        e.WanIP = "198.51.100.4";
        Netz->ServerGesehenIP = "198.51.100.4";
        Netz->Spielerinnen[5].Name = "Beat";
    }
    void Einspeisen(int slot, const std::string& bytes) {
        Netz->SlotPuffer[static_cast<std::size_t>(slot)] += bytes;
        Netz->BefehleAbarbeiten(slot);
    }
    std::vector<TGepostet> Nachrichten(std::uint32_t msg) {
        platform::ProcessMessages();
        std::vector<TGepostet> aus;
        for (const auto& p : Posten)
            if (p.msg == msg) aus.push_back(p);
        return aus;
    }

    // A peer of ours on loopback, linked to the listener; the slot it was taken into.
    struct TGegenueber {
        std::unique_ptr<platform::TcpSocket> s = std::make_unique<platform::TcpSocket>();
        std::string empfangen;
        int slot = -1;
    };
    void Lauschen() {
        platform::TcpListener frei;
        ASSERT_TRUE(frei.Listen("127.0.0.1", 0));
        const int port = frei.Port();
        frei.Close();
        D.Werte->WriteString("VERBINDUNG", "BASISPORT", std::to_string(port - 1));
        Netz->ListenAufDieAnderen();
        ASSERT_NE(Netz->ListenerPort(), 0);
    }
    void Verbinden(TGegenueber& g) {
        g.s->SetEvents({{}, [&g](const std::string& b) { g.empfangen += b; }, {}, {}});
        std::array<bool, kSlots> vorher{};
        for (int i = 0; i < kSlots; ++i) vorher[static_cast<std::size_t>(i)] = Netz->SlotVerbunden(i);
        g.s->ConnectToHost("127.0.0.1", Netz->ListenerPort());
        ASSERT_TRUE(Pumpen([&] {
            for (int i = 0; i < kSlots; ++i)
                if (!vorher[static_cast<std::size_t>(i)] && Netz->SlotVerbunden(i)) g.slot = i;
            return g.slot >= 0 && g.s->IsConnected();
        }));
        // The check number and the record come first on every link.
        ASSERT_TRUE(Pumpen([&] { return Rahmen(g.empfangen).size() >= 2; }));
    }
    // The frames a peer of ours got, in order.
    static std::vector<std::pair<int, std::string>> Rahmen(std::string strom) {
        std::vector<std::pair<int, std::string>> aus;
        int befehl = 0, code = 0;
        std::string fehler, text;
        std::vector<std::string> felder;
        while (FrameLesen(0, strom, befehl, fehler, code, text, felder)) aus.emplace_back(befehl, text);
        return aus;
    }
    // What a peer of ours got since the last call, up to a marker frame sent after everything else.
    std::vector<std::pair<int, std::string>> Bekommen(TGegenueber& g) {
        Netz->SendeBefehlAn(68, g.slot, "MARKE");
        EXPECT_TRUE(Pumpen([&] { return g.empfangen.find("068005:MARKE") != std::string::npos; }));
        std::vector<std::pair<int, std::string>> aus;
        for (const auto& r : Rahmen(g.empfangen))
            if (r != std::pair<int, std::string>{68, "MARKE"}) aus.push_back(r);
        g.empfangen.clear();
        return aus;
    }
    // Our mesh (Anna, without the C mark, long in the room) listening and these peers of ours linked.
    void RaumMitPeers(std::initializer_list<TGegenueber*> peers) {
        Netz->SocketsErzeugen(false, -1);
        Angemeldet();
        Netz->Spielerinnen[5].Name = "?I";
        Netz->RaumEintritt = Uhr.Ms - 20000;
        Lauschen();
        Netz->Spielerinnen[3].CMarke = false;
        for (auto* g : peers) Verbinden(*g);
    }
    static bool HatRahmen(const std::string& strom, int befehl) {
        for (const auto& r : Rahmen(strom))
            if (r.first == befehl) return true;
        return false;
    }
    // Our mesh listening and Beat linked to it with his record (its fields changed as given).
    void BeatVerbunden(TGegenueber& beat, std::vector<std::pair<std::size_t, std::string>> aenderungen = {}) {
        Netz->SocketsErzeugen(false, -1);
        Angemeldet();
        Netz->Spielerinnen[5].Name.clear();
        Lauschen();
        Verbinden(beat);
        beat.s->Send(PeerRahmen(1, Record("Beat", "Jassraum", std::move(aenderungen))));
        ASSERT_TRUE(
            Pumpen([&] { return Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)].Name == "Beat"; }));
    }
    // A fresh mesh of ours, listening, and the player `name` linked to it twice (both sides called
    // at once), its record sent on both links.
    void ZweimalVerbunden(const std::string& name, TGegenueber& eins, TGegenueber& zwei) {
        Netz = std::make_unique<TPeerNetz>(D, Fenster, PingTimer);
        Netz->SocketsErzeugen(false, -1);
        Angemeldet();
        Netz->Spielerinnen[5].Name.clear();
        Lauschen();
        Verbinden(eins);
        Verbinden(zwei);
        const std::string record = PeerRahmen(1, Record(name, "Jassraum", {{21, "46000.5"}}));
        eins.s->Send(record);
        zwei.s->Send(record);
    }

    TTestUhr Uhr;
    TNetzDiensteDouble D;
    platform::Timer PingTimer{7000};
    platform::HWND Fenster = 0;
    std::vector<TGepostet> Posten;
    std::unique_ptr<TPeerNetz> Netz;
};

}  // namespace

TEST_F(PeerNetz, BeforeTheOwnSlotIsKnownFramesAreTakenOffAndDropped) {
    Einspeisen(5, PeerRahmen(68, "12"));
    EXPECT_TRUE(Netz->SlotPuffer[5].empty());
    EXPECT_EQ(Netz->Spielerinnen[5].LinkZustand, 1);
    EXPECT_EQ(Netz->Spielerinnen[5].Leute, 0);
}

TEST_F(PeerNetz, TwoFramesInOneEventAreWorkedOffOneATurn) {
    Angemeldet();
    Einspeisen(5, PeerRahmen(68, "5") + PeerRahmen(68, "7"));
    EXPECT_EQ(Netz->Spielerinnen[5].Leute, 5);
    EXPECT_FALSE(Netz->TimerOnlineBox.Enabled());
    const auto weiter = Nachrichten(WM_NOCHMEHRABARBEITEN);
    ASSERT_EQ(weiter.size(), 1u);
    EXPECT_EQ(weiter[0].l, 5);
    Netz->BefehleAbarbeiten(5);
    EXPECT_EQ(Netz->Spielerinnen[5].Leute, 7);
    EXPECT_TRUE(Netz->TimerOnlineBox.Enabled());
}

TEST_F(PeerNetz, BrokenFramesAndShortRecordsDropTheLinkIncompleteOnesWait) {
    Angemeldet();
    std::string kaputt = PeerRahmen(68, "9");
    kaputt.back() ^= 0x40;
    const struct {
        std::string bytes;
        bool zurueckgesetzt;
        std::string log;
    } faelle[] = {
        {PeerRahmen(68, "9").substr(0, 10), false, ""},
        {kaputt, true, "Datenstrom Fehler 6 Beat"},
        {"068001x9", true, "Datenstrom Fehler 1 Beat"},
        // A long header of digits that never reaches its end, and a length above the limit.
        {"058000:" + std::string(120, '4'), true, "Datenstrom Fehler 7 Beat"},
        {"058000:68&999999999&", true, "Datenstrom Fehler 4 Beat"},
        {PeerRahmen(11, "") + PeerRahmen(13, "x"), false, ""},
        {PeerRahmen(1, Record("Beat", "Jassraum", {}, 39)), true, "Meldung1Problem Beat 39"},
    };
    for (const auto& f : faelle) {
        Netz->SlotPuffer[5].clear();
        Netz->Spielerinnen[5].Name = "Beat";
        D.Zeilen.clear();
        Einspeisen(5, f.bytes);
        platform::ProcessMessages();
        if (!Netz->SlotPuffer[5].empty()) Netz->BefehleAbarbeiten(5);
        EXPECT_EQ(Netz->Spielerinnen[5].Name, f.zurueckgesetzt ? "?I" : "Beat") << f.bytes;
        if (!f.log.empty()) {
            EXPECT_TRUE(D.Enthaelt(f.log)) << f.log;
        }
    }
    // Each broken frame is counted for its player in the diagnostics (codes 6, 1, 7, 4).
    EXPECT_EQ(D.DatenstromFehler, (std::vector<std::string>{"Beat&6", "Beat&1", "Beat&7", "Beat&4"}));
}

// A linked peer's backlog is bounded: data events up to the bound are taken (one frame at once, the
// rest a frame a turn); the one that would pass it drops the link and is counted with code 9.
TEST_F(PeerNetz, ALinkWhoseBacklogWouldPassTheBoundIsDroppedAndCounted) {
    TGegenueber beat;
    BeatVerbunden(beat);
    const auto slot = static_cast<std::size_t>(beat.slot);
    const std::string rahmen = PeerRahmen(68, "7&" + std::string(74, 'x'));
    std::string flut;
    flut.reserve(kEmpfangsPufferGrenze);
    while (flut.size() + rahmen.size() <= kEmpfangsPufferGrenze) flut += rahmen;
    // One data event as the socket delivers it.
    Netz->DatenEmpfangen(beat.slot, flut);
    EXPECT_EQ(Netz->Spielerinnen[slot].Name, "Beat");
    EXPECT_EQ(Netz->Spielerinnen[slot].Leute, 7);
    ASSERT_EQ(Netz->SlotPuffer[slot].size(), flut.size() - rahmen.size());
    // Filled to the bound exactly: taken (and the next frame with it).
    Netz->DatenEmpfangen(beat.slot, std::string(kEmpfangsPufferGrenze - Netz->SlotPuffer[slot].size(), 'x'));
    EXPECT_EQ(Netz->Spielerinnen[slot].Name, "Beat");
    EXPECT_EQ(Netz->SlotPuffer[slot].size(), kEmpfangsPufferGrenze - rahmen.size());
    Netz->DatenEmpfangen(beat.slot, std::string(rahmen.size() + 1, 'x'));
    EXPECT_EQ(Netz->Spielerinnen[slot].Name, "?I");
    EXPECT_TRUE(Netz->SlotPuffer[slot].empty());
    EXPECT_EQ(D.DatenstromFehler, std::vector<std::string>{"Beat&9"});
    EXPECT_TRUE(D.Enthaelt("Datenstrom Fehler 9 Beat"));
    ASSERT_TRUE(Pumpen([&] { return !beat.s->IsConnected(); }));
}

TEST_F(PeerNetz, RecordsFillTheSlotOnlyFromTheSameRoom) {
    Angemeldet();
    Einspeisen(5, PeerRahmen(1, Record("Beat", "Jassraum", {}, 40)));
    const auto& b = Netz->Spielerinnen[5];
    EXPECT_EQ(b.Name, "Beat");
    EXPECT_EQ(b.Port, "7001");
    EXPECT_EQ(b.WanIP, "203.0.113.9");
    EXPECT_EQ(b.Status, TStatus::Warten);
    EXPECT_EQ(b.P2PZustand, 2);  // fields 40 and 41 absent
    EXPECT_EQ(b.PCsOhneC, 0);
    // A side room whose main room is ours.
    Netz->Spielerinnen[6].Name = "?A6";
    Einspeisen(6, PeerRahmen(1, Record("Chris", "Nebenraum", {{28, "Jassraum"}})));
    EXPECT_EQ(Netz->Spielerinnen[6].Name, "Chris");
    Netz->Spielerinnen[7].Name = "?A7";
    Einspeisen(7, PeerRahmen(1, Record("Dora", "Anderswo")));
    EXPECT_EQ(Netz->Spielerinnen[7].Name, "?RaumERR7");
}

TEST_F(PeerNetz, EchoSmoothsTheRoundTripOnTheWideClock) {
    Angemeldet();
    auto& b = Netz->Spielerinnen[5];
    const auto echo = [&](std::uint64_t gesendet, std::uint64_t rund) {
        b.PingGesendetTick = gesendet;
        Uhr.Ms = gesendet + rund;
        Einspeisen(5, PeerRahmen(25, TickBytes(static_cast<std::uint32_t>(gesendet))));
    };
    const std::uint64_t t0 = Uhr.Ms;
    echo(t0, 100);
    EXPECT_EQ(b.Ping, 100);
    EXPECT_EQ(b.PingGesendetTick, 0u);
    echo(Uhr.Ms, 300);
    EXPECT_EQ(b.Ping, 260);  // 0.8 x 300 + 0.2 x 100
    // An echo without measurement clears the open ping and keeps the value.
    b.PingGesendetTick = Uhr.Ms;
    b.PingOffen = true;
    Einspeisen(5, PeerRahmen(25, TickBytes(268435455u)));
    EXPECT_EQ(b.Ping, 260);
    EXPECT_EQ(b.PingGesendetTick, 0u);
    EXPECT_FALSE(b.PingOffen);
}

TEST_F(PeerNetz, AnUnansweredPingCountsUntilItCaps) {
    auto& b = Netz->Spielerinnen[5];
    EXPECT_EQ(Netz->ZPing(5), kKeinPingWert);
    b.Ping = 80;
    b.PingGesendetTick = Uhr.Ms - 20000;
    EXPECT_EQ(Netz->ZPing(5), 20000);
    b.PingGesendetTick = Uhr.Ms - 150000;
    EXPECT_EQ(Netz->ZPing(5), 99999);
    EXPECT_EQ(Netz->ZPing(100), kKeinPingWert);
}

TEST_F(PeerNetz, PrivateAddressesAreThoseOfRfc1918LoopbackAndLinkLocal) {
    const struct {
        const char* adresse;
        bool privat;
    } faelle[] = {{"10.1.2.3", true},     {"172.16.1.1", true},
                  {"172.20.1.1", true},   {"172.31.255.1", true},
                  {"172.32.0.1", false},  {"192.168.0.7", true},
                  {"192.169.0.7", false}, {"127.0.0.1", true},
                  {"127.0.0.9", true},    {"169.254.3.4", true},
                  {"8.8.8.8", false},     {"10.a.1.1", false},
                  {"1.2.3", false},       {"", false}};
    for (const auto& f : faelle) EXPECT_EQ(IstPrivateIP(f.adresse), f.privat) << f.adresse;
}

TEST_F(PeerNetz, OurPublicAddressIsTakenOnlyWhenRoutable) {
    Angemeldet();
    Einspeisen(5, PeerRahmen(30, "192.168.1.9"));
    EXPECT_EQ(Netz->Spielerinnen[3].WanIP, "198.51.100.4");
    Einspeisen(5, PeerRahmen(30, "203.0.113.77"));
    EXPECT_EQ(Netz->Spielerinnen[3].WanIP, "203.0.113.77");
    EXPECT_TRUE(Netz->Spielerinnen[3].AdresseAbweichend);
    Einspeisen(5, PeerRahmen(31, "203.0.113.10&Y"));
    EXPECT_EQ(Netz->Spielerinnen[5].WanIP, "203.0.113.10");
    EXPECT_TRUE(Netz->Spielerinnen[5].AdresseAbweichend);
}

TEST_F(PeerNetz, TheMemberListBooksABoundedNumberOfRequests) {
    D.Name = "Anna";
    for (bool express : {false, true}) {
        Netz->ExpressAnmeldung = express;
        Netz->ServerAntwort = {"OK", "NR=40", "IPLIST BEGIN", "40,198.51.100.4,10.0.0.4,7001"};
        for (int k = 1; k <= 29; ++k) {
            // Member 5 sits behind our router.
            const std::string wan = k == 5 ? "198.51.100.4" : "203.0.113." + std::to_string(k);
            Netz->ServerAntwort.push_back(std::to_string(k) + "," + wan + ",10.0.0." + std::to_string(k) +
                                          ",7001");
        }
        Netz->ServerAntwort.insert(Netz->ServerAntwort.end(),
                                   {"IPLIST END", "Raum=Jassraum", "Time=2026/12/16-10:00:00"});
        Netz->ListenVerbindung(1);
        // The server's time goes to the PC's start time.
        EXPECT_EQ(D.PCStartZeit, "2026/12/16-10:00:00");
        std::vector<std::string> namen;
        for (const auto& a : Netz->VerbindungsAnfragen)
            if (!a.IP.empty()) namen.push_back(a.Name + "@" + a.IP);
        std::vector<std::string> erwartet;
        for (int k = express ? 1 : 2; k <= 11; ++k)
            erwartet.push_back("?" + std::to_string(k) + "@" +
                               (k == 5 ? "198.51.100.4" : "203.0.113." + std::to_string(k)));
        erwartet.push_back("?L5@10.0.0.5");
        EXPECT_EQ(namen, erwartet) << express;
        EXPECT_EQ(Netz->EigeneNummer, 40);
        EXPECT_EQ(Netz->Spielerinnen[40].Name, "Anna");
        EXPECT_EQ(Netz->Spielerinnen[40].Raum, "Jassraum");
        // The same request again is not booked twice.
        const std::size_t gepostet = Nachrichten(WM_VERBINDUNGSANFRAGE).size();
        Netz->TriggerConnectionVormerken("?3", "203.0.113.3", "7001", "Liste");
        EXPECT_EQ(Nachrichten(WM_VERBINDUNGSANFRAGE).size(), gepostet);
        for (auto& a : Netz->VerbindungsAnfragen) a = {};
        Posten.clear();
    }
}

// Seven seconds after a log-in the member list is read a second time, once; the next log-in
// reads it again.
TEST_F(PeerNetz, TheMemberListIsReadASecondTimeOncePerLogIn) {
    D.Name = "Anna";
    const auto zweiteLesungen = [&] {
        return std::count_if(D.Zeilen.begin(), D.Zeilen.end(), [](const std::string& z) {
            return z.rfind("Listenverbindung Step=2 ", 0) == 0;
        });
    };
    for (int anmeldung = 1; anmeldung <= 2; ++anmeldung) {
        Netz->ServerAntwort = {"OK", "NR=40", "IPLIST BEGIN", "40,198.51.100.4,10.0.0.4,7001", "IPLIST END"};
        Netz->ListenVerbindung(1);
        EXPECT_EQ(Netz->ListenSchritt, 1);
        EXPECT_TRUE(Netz->Listenverbindung2Timer.Enabled());
        Posten.clear();
        Netz->Listenverbindung2Timer.Tick();
        EXPECT_EQ(Netz->ListenSchritt, 2);
        EXPECT_EQ(zweiteLesungen(), anmeldung);
        EXPECT_EQ(Nachrichten(WM_REFRESH).size(), 1u);
        // A further tick of the same log-in reads nothing.
        Netz->Listenverbindung2Timer.SetEnabled(true);
        Netz->Listenverbindung2Timer.Tick();
        EXPECT_EQ(zweiteLesungen(), anmeldung);
    }
}

// The half-open limit lets a request go while at most HalbOffenMax sockets are connecting; a held
// request is retried one a run, only the first one held back, once it is a second old (a stamp at
// or after now counts as due).
TEST_F(PeerNetz, TheHalfOpenLimitHoldsRequestsBackAndTheRetryTakesTheFirstOneARun) {
    std::uint64_t ms = 5'000'000;
    platform::setClockForTests([&] { return ms; }, [] { return 46000.5; });
    struct Zurueck {
        ~Zurueck() { platform::setClockForTests(nullptr, nullptr); }
    } zurueck;
    Angemeldet();
    Netz->HalbOffenMax = 2;
    const auto verbindend = [&] {
        int n = 0;
        for (int i = 0; i < kSlots; ++i) n += Netz->SockZustand(i) == TSockZustand::Verbinde;
        return n;
    };
    const auto nachgeholt = [&] {
        Posten.clear();
        Netz->VerbindungsAnfragenNachholen();
        std::vector<platform::LPARAM> l;
        for (const auto& p : Nachrichten(WM_VERBINDUNGSANFRAGE)) l.push_back(p.l);
        return l;
    };
    // Nobody listens on these ports: the attempts stay connecting until the loop runs.
    for (int i = 0; i < 5; ++i)
        Netz->TriggerConnectionVormerken("P" + std::to_string(i), "127.0.0.1", std::to_string(i + 1),
                                         "Liste");
    for (int i = 0; i < 5; ++i) Netz->VerbindungsAnfrageAusfuehren(i);
    platform::ProcessMessages();  // the postings of the queueing, carried out above
    // Two connecting still lets the third go; the fourth and fifth wait, stamped now.
    EXPECT_EQ(verbindend(), 3);
    EXPECT_TRUE(Netz->VerbindungsAnfragen[2].IP.empty());
    EXPECT_EQ(Netz->VerbindungsAnfragen[3].Tick, ms);
    EXPECT_EQ(Netz->VerbindungsAnfragen[4].Tick, ms);
    ms += 5000;
    EXPECT_TRUE(nachgeholt().empty());  // three connecting
    ASSERT_TRUE(Pumpen([&] { return verbindend() == 0; }));
    // A young first one holds back the older one behind it.
    Netz->VerbindungsAnfragen[3].Tick = ms - 999;
    Netz->VerbindungsAnfragen[4].Tick = ms - 5000;
    EXPECT_TRUE(nachgeholt().empty());
    // Due: the first goes again, alone, and only once while it waits to be carried out.
    ms += 1;
    EXPECT_EQ(nachgeholt(), std::vector<platform::LPARAM>{3});
    EXPECT_TRUE(nachgeholt().empty());
    Netz->VerbindungsAnfrageAusfuehren(3);
    EXPECT_TRUE(Netz->VerbindungsAnfragen[3].IP.empty());
    // A stamp equal to now counts as due.
    Netz->VerbindungsAnfragen[4].Tick = ms;
    EXPECT_EQ(nachgeholt(), std::vector<platform::LPARAM>{4});
    // Without the limit nothing is held back, and nothing retried.
    Netz->VerbindungsAnfragen[4].Gepostet = false;
    Netz->HalbOffen = false;
    EXPECT_TRUE(nachgeholt().empty());
}

TEST_F(PeerNetz, TheGameProgramsCommandsAreAnsweredAndItsFatalErrorTakesUsOffline) {
    Angemeldet();
    Netz->Spielerinnen[3].SpielNummer = "Anna-7";
    Netz->DuzoBefehl(201, {"4711"}, "4711");
    Netz->DuzoBefehl(214, {}, "");
    ASSERT_EQ(D.AnDuzo.size(), 2u);
    EXPECT_EQ(D.AnDuzo[0], (std::pair<int, std::string>{203, "3&Anna-7&"}));
    EXPECT_EQ(D.AnDuzo[1].first, 205);
    EXPECT_EQ(Netz->DuzoPort, "4711");
    // 212 changes nothing while no game runs; the relay server's ping of the table is answered.
    Netz->DuzoBefehl(212, {}, "");
    EXPECT_EQ(Netz->Spielerinnen[3].SpielNummer, "Anna-7");
    Netz->DuzoBefehl(246, {}, "");
    ASSERT_EQ(D.AnDuzo.size(), 3u);
    EXPECT_EQ(D.AnDuzo[2], (std::pair<int, std::string>{242, "VSERVERPING&"}));
    Netz->DuzoBefehl(255, {}, "");
    EXPECT_FALSE(D.Online);
    EXPECT_EQ(Netz->Spielerinnen[5].Name, "?I");
    EXPECT_EQ(Netz->Spielerinnen[3].Name, "?I");
    EXPECT_EQ(D.Meldungen, std::vector<int>{25});
}

TEST_F(PeerNetz, ResettingEverySlotLeavesTheDefaultsAndOtherNumbersNothing) {
    Angemeldet();
    Netz->Spielerinnen[9].Ping = 40;
    Netz->SpielerinInitialisieren(100);
    Netz->SpielerinInitialisieren(-2);
    EXPECT_EQ(Netz->Spielerinnen[5].Name, "Beat");
    Netz->SpielerinInitialisieren(-1);
    for (const auto& s : Netz->Spielerinnen) {
        EXPECT_EQ(s.Name, "?I");
        EXPECT_EQ(s.Status, TStatus::Initialisiert);
        EXPECT_EQ(s.Ping, kKeinPingWert);
        EXPECT_EQ(s.Build, -2);
        EXPECT_EQ(s.SpielTyp, 11);
    }
}

TEST_F(PeerNetz, PeersHelpToLinkAndTheirReportsAreFiled) {
    Angemeldet();
    // Command 46: groups of name, WAN, LAN, port; behind our own router the LAN address is used.
    Einspeisen(
        5, PeerRahmen(46, "Chris&203.0.113.3&10.0.0.3&7001&Dora&198.51.100.4&10.0.0.4&7002&Rest&1.2.3.4"));
    std::vector<std::string> namen;
    for (const auto& a : Netz->VerbindungsAnfragen)
        if (!a.IP.empty()) namen.push_back(a.Name + "@" + a.IP + ":" + a.Port + " " + a.Grund);
    EXPECT_EQ(namen,
              (std::vector<std::string>{"Chris@203.0.113.3:7001 client", "Dora@10.0.0.4:7002 client"}));
    // Commands 62 and 67: the reports land in numbered files, the counters run on; the protocol
    // goes through the administrator's pseudonym filter with its sender's name.
    Einspeisen(5, PeerRahmen(62, "Verbindungen: 3"));
    Einspeisen(5, PeerRahmen(62, "Verbindungen: 4"));
    Einspeisen(5, PeerRahmen(67, "Protokoll"));
    EXPECT_EQ(KvLesen(D.Ordner + "Daten/Conn_2.txt"), "Verbindungen: 4");
    EXPECT_EQ(KvLesen(D.Ordner + "Daten/Verb_1.txt"), "[" + Netz->Spielerinnen[5].Name + "] Protokoll");
    EXPECT_EQ(D.Werte->ReadInteger("ConnWatch", "Counter", 0), 2);
}

TEST_F(PeerNetz, RecordsPassedOnDescribeOnlyThePlayerTheyName) {
    Angemeldet();
    Netz->Spielerinnen[5].Name = "?I";
    Lauschen();
    TGegenueber beat, chris, dora;
    for (auto* g : {&beat, &chris, &dora}) Verbinden(*g);
    Einspeisen(beat.slot, PeerRahmen(1, Record("Beat", "Jassraum", {{18, "3000"}})));
    Einspeisen(chris.slot, PeerRahmen(1, Record("Chris", "Jassraum", {{18, "3000"}, {31, "4"}})));
    Einspeisen(dora.slot, PeerRahmen(1, Record("Dora", "Jassraum", {{18, "2000"}})));
    ASSERT_EQ(Netz->Spielerinnen[static_cast<std::size_t>(chris.slot)].Name, "Chris");
    const auto leute = [&](int slot) { return Netz->Spielerinnen[static_cast<std::size_t>(slot)].Leute; };

    const struct {
        std::string wort;
        int leute;  // the people count the record carries
        int chris, dora, eigene, beat;
    } faelle[] = {
        // A chat server passes Chris's own record on.
        {"DATENVON&Chris&" + Record("Chris", "Jassraum", {{18, "3000"}, {20, "7"}, {31, "5"}}), 7, 7, 0, 0,
         0},
        // A record that names another player than the slot it is for.
        {"DATENVON&Chris&" + Record("Dora", "Jassraum", {{20, "8"}, {31, "6"}}), 8, 7, 0, 0, 0},
        // The own slot is never described by a peer.
        {"DATENVON&Anna&" + Record("Anna", "Jassraum", {{20, "9"}, {31, "6"}}), 9, 7, 0, 0, 0},
        // An older record than the one held.
        {"DATENVON&Chris&" + Record("Chris", "Jassraum", {{20, "3"}, {31, "2"}}), 3, 7, 0, 0, 0},
        // The sender's own record is for its own slot only.
        {"MEINEDATEN&Chris&" + Record("Chris", "Jassraum", {{20, "4"}, {31, "9"}}), 4, 7, 0, 0, 0},
        {"MEINEDATEN&Beat&" + Record("Beat", "Jassraum", {{18, "3000"}, {20, "6"}}), 6, 7, 0, 0, 6},
    };
    for (const auto& f : faelle) {
        Einspeisen(beat.slot, PeerRahmen(98, f.wort));
        EXPECT_EQ(leute(chris.slot), f.chris) << f.wort.substr(0, 30) << " " << f.leute;
        EXPECT_EQ(leute(dora.slot), f.dora) << f.wort.substr(0, 30);
        EXPECT_EQ(leute(3), f.eigene) << f.wort.substr(0, 30);
        EXPECT_EQ(leute(beat.slot), f.beat) << f.wort.substr(0, 30);
    }
    EXPECT_EQ(Netz->Spielerinnen[3].Name, "Anna");
    EXPECT_EQ(Netz->Spielerinnen[static_cast<std::size_t>(chris.slot)].Name, "Chris");

    // Beat's own record went on to Chris (a newer build), not to Dora and not back to Beat; a
    // marker after it shows that nothing more is on its way.
    for (auto* g : {&beat, &chris, &dora}) Netz->SendeBefehlAn(68, g->slot, "ende");
    const auto weiter = [&](TGegenueber& g) {
        EXPECT_TRUE(Pumpen([&] { return g.empfangen.find("068004:ende") != std::string::npos; }));
        int n = 0;
        for (const auto& [befehl, text] : Rahmen(g.empfangen))
            if (befehl == 98 && text.rfind("DATENVON&", 0) == 0) {
                EXPECT_EQ(text.rfind("DATENVON&Beat&Beat&", 0), 0u) << text;
                ++n;
            }
        return n;
    };
    EXPECT_EQ(weiter(chris), 1);
    EXPECT_EQ(weiter(dora), 0);
    EXPECT_EQ(weiter(beat), 0);
}

// As the chat server of a newcomer: a C-marked one that chose none (this PC is the one every client
// picks by address) is made known to the C peers; one that names this PC in its record is linked to
// them, the C peer asked to call it, or it asked to call the C peer when it lets others have it call.
// Nothing for a record naming another chat server, nor for one older than the last.
TEST_F(PeerNetz, AChatServerIntroducesNewcomersToItsCPeers) {
    TGegenueber carl, beat, dora, emil;
    RaumMitPeers({&carl, &beat, &dora, &emil});
    Einspeisen(carl.slot, PeerRahmen(1, Record("Carl", "Jassraum", {{12, "1"}})));
    for (auto* g : {&carl, &beat, &dora, &emil}) Bekommen(*g);
    Einspeisen(beat.slot, PeerRahmen(1, Record("Beat", "Jassraum", {{12, "1"}, {31, "3"}})));
    EXPECT_EQ(Bekommen(carl), (std::vector<std::pair<int, std::string>>{
                                  {104, "Beat&0&&1&&"}, {98, "C INFOS&13&Beat&&-1&&&0&0&0&0&3&&1&2&"}}));
    EXPECT_TRUE(Bekommen(beat).empty());

    const auto doraRecord = [](const std::string& chatServer, const std::string& sequenz) {
        return PeerRahmen(
            1, Record("Dora", "Jassraum",
                      {{1, "198.51.100.20"}, {2, "7002"}, {12, "0"}, {29, chatServer}, {31, sequenz}}));
    };
    Einspeisen(dora.slot, doraRecord("Xaver", "4"));
    EXPECT_TRUE(Bekommen(carl).empty());
    Einspeisen(dora.slot, doraRecord("Anna", "5"));
    EXPECT_EQ(Bekommen(carl), (std::vector<std::pair<int, std::string>>{{23, "Dora&198.51.100.20&7002&"}}));
    EXPECT_EQ(Bekommen(beat), (std::vector<std::pair<int, std::string>>{{23, "Dora&198.51.100.20&7002&"}}));
    Einspeisen(dora.slot, doraRecord("Anna", "2"));
    EXPECT_TRUE(Bekommen(carl).empty());

    // Emil lets others have him call them.
    Einspeisen(emil.slot, PeerRahmen(1, Record("Emil", "Jassraum",
                                               {{1, "198.51.100.50"}, {12, "0"}, {30, "Anna"}, {37, "1"}})));
    EXPECT_TRUE(Bekommen(carl).empty());
    std::vector<std::string> rufe;
    for (const auto& [befehl, text] : Bekommen(emil))
        if (befehl == 101) rufe.push_back(text.substr(text.find("&TriggerConnection&") + 1));
    std::sort(rufe.begin(), rufe.end());
    EXPECT_EQ(rufe, (std::vector<std::string>{"TriggerConnection&Beat&203.0.113.9&7001",
                                              "TriggerConnection&Carl&203.0.113.9&7001"}));
}

// A player who lost the C mark tells its chat server its addresses; the chat server has its C peers
// link to it (command 83, on the LAN address behind the same router), or it call them. Only a player
// speaking of itself is heard; command 83 books a connection request for each player it names.
TEST_F(PeerNetz, APlayerWithoutTheCMarkAnyMoreIsLinkedToTheChatServersCPeers) {
    TGegenueber carl, beat;
    RaumMitPeers({&carl, &beat});
    Einspeisen(carl.slot, PeerRahmen(1, Record("Carl", "Jassraum", {{12, "1"}})));
    Einspeisen(beat.slot, PeerRahmen(1, Record("Beat", "Jassraum", {{1, "198.51.100.20"}, {12, "0"}})));
    for (auto* g : {&carl, &beat}) Bekommen(*g);
    Einspeisen(beat.slot, PeerRahmen(98, "CsMitMitVerbinden&Xaver&198.51.100.30&10.0.0.30&7009&0"));
    EXPECT_TRUE(Bekommen(carl).empty());
    EXPECT_TRUE(D.Enthaelt("CsMitMitVerbinden von Beat für Xaver abgelehnt."));
    Einspeisen(beat.slot, PeerRahmen(98, "CsMitMitVerbinden&Beat&198.51.100.20&10.0.0.2&7005&0"));
    Einspeisen(beat.slot, PeerRahmen(98, "CsMitMitVerbinden&Beat&203.0.113.9&10.0.0.2&7005&0"));
    EXPECT_EQ(Bekommen(carl), (std::vector<std::pair<int, std::string>>{{83, "Beat&198.51.100.20&7005&"},
                                                                        {83, "Beat&10.0.0.2&7005&"}}));
    Einspeisen(beat.slot, PeerRahmen(98, "CsMitMitVerbinden&Beat&198.51.100.20&10.0.0.2&7005&1"));
    EXPECT_TRUE(Bekommen(carl).empty());
    const auto r = Bekommen(beat);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].second.substr(r[0].second.find("&TriggerConnection&") + 1),
              "TriggerConnection&Carl&203.0.113.9&7001");

    Einspeisen(carl.slot, PeerRahmen(83, "Dora&198.51.100.40&7003&Emil&198.51.100.41&7004&"));
    std::vector<std::string> anfragen;
    for (const auto& a : Netz->VerbindungsAnfragen)
        if (!a.IP.empty()) anfragen.push_back(a.Name + "@" + a.IP + ":" + a.Port + " " + a.Grund);
    EXPECT_EQ(anfragen, (std::vector<std::string>{"Dora@198.51.100.40:7003 mitserver",
                                                  "Emil@198.51.100.41:7004 mitserver"}));
}

// A C player's last link closes: this PC, without the C mark and the room's chat server by address
// (its own address the largest or the smallest of those without the mark), tells its other C peers
// (command 49); in the middle of the addresses it tells nobody. With the last link gone the C players
// known through the links go, and the own C information is sent again once links come back.
TEST_F(PeerNetz, ACPlayerLeavingIsToldByTheChatServerAndTheLastLinkGoneEmptiesTheCTable) {
    TGegenueber carl, beat, dora, xaver;
    RaumMitPeers({&carl, &beat, &dora, &xaver});
    for (auto [g, name] : {std::pair{&carl, "Carl"}, {&beat, "Beat"}, {&dora, "Dora"}})
        Einspeisen(g->slot, PeerRahmen(1, Record(name, "Jassraum", {{12, "1"}})));
    Einspeisen(xaver.slot, PeerRahmen(1, Record("Xaver", "Jassraum", {{1, "250.1.1.1"}, {12, "0"}})));
    for (auto* g : {&carl, &beat, &dora, &xaver}) Bekommen(*g);
    // Anna's 198.51.100.4 is the smallest address without the mark: she tells the C peers.
    beat.s->Close();
    ASSERT_TRUE(Pumpen([&] { return !Netz->SlotVerbunden(beat.slot); }));
    EXPECT_EQ(Bekommen(carl), (std::vector<std::pair<int, std::string>>{{49, "Beat"}}));
    EXPECT_EQ(Bekommen(dora), (std::vector<std::pair<int, std::string>>{{49, "Beat"}}));
    EXPECT_TRUE(Bekommen(xaver).empty());
    // A player of a smaller address without the mark: Anna lies in the middle.
    TGegenueber yves;
    Verbinden(yves);
    Einspeisen(yves.slot, PeerRahmen(1, Record("Yves", "Jassraum", {{1, "1.1.1.1"}, {12, "0"}})));
    Bekommen(carl);
    dora.s->Close();
    ASSERT_TRUE(Pumpen([&] { return !Netz->SlotVerbunden(dora.slot); }));
    EXPECT_TRUE(Bekommen(carl).empty());

    Netz->CRouten.CSpielerinnen[7].Name = "Zora";
    Netz->CInfoGesendet = true;
    for (auto* g : {&carl, &xaver}) g->s->Close();
    ASSERT_TRUE(Pumpen([&] { return Netz->AnzahlVerbundene() == 1; }));
    EXPECT_EQ(Netz->CRouten.CSpielerinnen[7].Name, "Zora");
    yves.s->Close();
    ASSERT_TRUE(Pumpen([&] { return Netz->AnzahlVerbundene() == 0; }));
    EXPECT_TRUE(Netz->CRouten.CSpielerinnen[7].Name.empty());
    EXPECT_FALSE(Netz->CInfoGesendet);
}

// A long header whose length field is not "000" breaks the stream: the link is closed and counted.
TEST_F(PeerNetz, ALongHeaderWithALengthFieldOtherThanZeroesClosesTheLink) {
    TGegenueber beat;
    BeatVerbunden(beat);
    bool zu = false;
    beat.s->SetEvents({{}, [&](const std::string& b) { beat.empfangen += b; }, [&] { zu = true; }, {}});
    const std::string frame = PruefCodeAnhaengen(0, "058001:68&1&7");
    const std::uint64_t vorher = Netz->BytesGesamt;
    beat.s->Send(frame);
    // The frame is read as it arrives; a link kept open would wait for the close in vain.
    ASSERT_TRUE(Pumpen([&] { return Netz->BytesGesamt >= vorher + frame.size(); }));
    ASSERT_EQ(Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)].Name, "?I");
    EXPECT_EQ(D.DatenstromFehler, std::vector<std::string>{"Beat&8"});
    ASSERT_TRUE(Pumpen([&] { return zu; }));
}

TEST_F(PeerNetz, TheLinkCheckAnswersAndOnlyTheRightNumberBringsTheRecord) {
    Angemeldet();
    Lauschen();
    TGegenueber beat;
    Verbinden(beat);
    // On connecting the peer got the check number and the record.
    const auto rahmen = Rahmen(beat.empfangen);
    ASSERT_EQ(rahmen[0].first, 98);
    ASSERT_EQ(rahmen[0].second.rfind("CONN OK&", 0), 0u);
    const std::string nummer = rahmen[0].second.substr(8);
    EXPECT_EQ(nummer, std::to_string(Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)].Kontrollnummer));
    beat.empfangen.clear();
    const auto records = [&] {
        int n = 0;
        for (const auto& [befehl, text] : Rahmen(beat.empfangen)) n += befehl == 1;
        return n;
    };
    Einspeisen(beat.slot, PeerRahmen(98, "C&" + nummer + "1"));
    Einspeisen(beat.slot, PeerRahmen(98, "CONN OK&42"));
    Einspeisen(beat.slot, PeerRahmen(98, "C&" + nummer));
    ASSERT_TRUE(Pumpen([&] { return records() == 1; }));
    const auto r = Rahmen(beat.empfangen);
    EXPECT_EQ(r[0], (std::pair<int, std::string>{98, "C&42"}));
    EXPECT_EQ(r[1].first, 1);
    // Words that set the sender's fields.
    Einspeisen(beat.slot, PeerRahmen(98, "SM&2"));
    Einspeisen(beat.slot, PeerRahmen(98, "ICON_ON"));
    Einspeisen(beat.slot, PeerRahmen(98, "ICH SEHE&12"));
    const auto& b = Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)];
    EXPECT_EQ(b.Servermodus, 2);
    EXPECT_TRUE(b.ImTray);
    EXPECT_EQ(b.Leute, 12);
    EXPECT_EQ(b.PCsOhneC, 0);
}

TEST_F(PeerNetz, TheGameProgramAsksForItsOrganiserAndAnnouncesItsTable) {
    Angemeldet();
    Lauschen();
    TGegenueber beat;
    Verbinden(beat);
    Einspeisen(beat.slot, PeerRahmen(1, Record("Beat", "Jassraum")));
    auto& e = Netz->Spielerinnen[3];
    e.SpielNummer = "Beat-12";
    e.SpielTypName = "Schieber";
    e.SpielTyp = 11;
    beat.empfangen.clear();
    // Not while no game runs; then command 63 to the organiser, and 11 when all are connected.
    Netz->DuzoBefehl(230, {"keine Antwort"}, "keine Antwort");
    e.Status = TStatus::SpielLaeuft;
    Netz->DuzoBefehl(230, {"keine Antwort"}, "keine Antwort");
    Netz->DuzoBefehl(207, {}, "");
    Netz->DuzoBefehl(232, {"Beat", "x", "8001"}, "Beat&x&8001");
    // The own table announced when the own game program listens.
    e.SpielNummer = "Anna-3";
    Netz->DuzoBefehl(204, {}, "");
    Netz->DuzoBefehl(207, {}, "");
    Netz->SendeBefehlAn(68, beat.slot, "ende");
    ASSERT_TRUE(Pumpen([&] { return beat.empfangen.find("068004:ende") != std::string::npos; }));
    std::vector<std::pair<int, std::string>> erwartet = {
        {63, "keine Antwort&Beat-12"}, {11, ""}, {64, "8001"}, {3, "Schieber&3&12&Anna-3&"}, {68, "ende"}};
    EXPECT_EQ(Rahmen(beat.empfangen), erwartet);
    EXPECT_TRUE(D.Enthaelt("Server Beat gefunden"));
    EXPECT_EQ(OrganisatorAusSpielNummer("Anna-Maria-4"), "Anna-Maria");
    EXPECT_EQ(OrganisatorAusSpielNummer("-4"), "");
}

TEST_F(PeerNetz, QuietModeIsOnlyExtendedUnlessAlways) {
    const common::TDateTime jetzt = D.ServerZeitGMT();
    Netz->SetzeRuheMin(30, "Admin", true);
    EXPECT_NEAR(D.Ruhe, jetzt + 30 / 1440.0, 1e-6);
    Netz->SetzeRuheMin(10, "Block Code", false);
    EXPECT_NEAR(D.Ruhe, jetzt + 30 / 1440.0, 1e-6);
    Netz->SetzeRuheMin(10, "Admin", true);
    EXPECT_NEAR(D.Ruhe, jetzt + 10 / 1440.0, 1e-6);
    common::TMeinIniFile datei(D.Ordner + "werte.txt");
    EXPECT_NEAR(datei.ReadDateTime("Einstellungen", "SX", 0), jetzt + 10 / 1440.0, 1e-6);
    EXPECT_TRUE(D.Enthaelt("S-Mode Block Code M=10 immer=0"));
}

TEST_F(PeerNetz, LittleLoadWhenTheRelaysAreStaleOrFewPlay) {
    Angemeldet();
    Netz->ChatServerWahlTick = Uhr.Ms - 120001;
    EXPECT_TRUE(Netz->WenigLast());
    Netz->ChatServerWahlTick = Uhr.Ms + 5;  // ahead of the clock
    EXPECT_FALSE(Netz->WenigLast());
    Netz->ChatServerWahlTick = Uhr.Ms - 1000;
    for (int i = 10; i < 13; ++i) {
        Netz->Spielerinnen[static_cast<std::size_t>(i)].Name = "P" + std::to_string(i);
        Netz->Spielerinnen[static_cast<std::size_t>(i)].Status = TStatus::SpielLaeuft;
    }
    EXPECT_TRUE(Netz->WenigLast());
    Netz->Spielerinnen[13].Name = "P13";
    Netz->Spielerinnen[13].Status = TStatus::SpielLaeuft;
    EXPECT_FALSE(Netz->WenigLast());
}

namespace {

// A connection file of `zeilen` peers (the own line last, number 40) written `alter` ago.
void VerbindungsDateiSchreiben(const std::string& datei, int zeilen, std::chrono::seconds alter) {
    const auto spalte = [](const std::string& t, std::size_t breite) {
        return std::string(breite - t.size(), ' ') + t;
    };
    std::filesystem::create_directories(std::filesystem::path(datei).parent_path());
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    for (int i = 1; i <= zeilen; ++i) {
        const int nr = i == zeilen ? 40 : 60 + i;
        aus << spalte(std::to_string(nr), 4) << spalte("203.0.113." + std::to_string(nr), 20)
            << spalte("10.0.0." + std::to_string(nr), 20) << spalte("7001", 10) << "\r\n";
    }
    aus.close();
    std::filesystem::last_write_time(datei, std::filesystem::file_time_type::clock::now() - alter);
}

}  // namespace

TEST_F(PeerNetz, TheLastConnectionFileExtendsTheListOrStandsInForIt) {
    using namespace std::chrono_literals;
    Netz->AktuellerRaum = "Jassraum";
    D.Werte->WriteInteger("Conn", "JassraumEigeneNummer", 40);
    const std::string datei = D.Ordner + "tempFiles/lastconnJassraum.txt";
    const std::vector<std::string> antwort = {"OK",
                                              "NR=40",
                                              "IPLIST BEGIN",
                                              "40,198.51.100.4,10.0.0.4,7001",
                                              "61,203.0.113.61,10.0.0.61,7001",
                                              "IPLIST END"};
    // Merged when at most six minutes old: peers the server did not list, never the own line.
    for (const auto& [alter, ergaenzt] : {std::pair{5min, true}, std::pair{7min, false}}) {
        VerbindungsDateiSchreiben(datei, 4, alter);
        Netz->ServerAntwort = antwort;
        EXPECT_EQ(Netz->ErweitereListe(), ergaenzt);
        std::vector<std::string> erwartet = antwort;
        if (ergaenzt)
            erwartet.insert(erwartet.begin() + 5,
                            {"62,203.0.113.62,10.0.0.62,7001", "63,203.0.113.63,10.0.0.63,7001"});
        EXPECT_EQ(Netz->ServerAntwort, erwartet);
    }
    // A fast reconnect: enough lines, or a few written just now.
    const struct {
        int zeilen;
        std::chrono::seconds alter;
        bool neu, schnell;
    } faelle[] = {
        {3, 30s, false, true}, {3, 120s, false, false}, {10, 30s, true, false}, {10, 7200s, false, true}};
    for (const auto& f : faelle) {
        VerbindungsDateiSchreiben(datei, f.zeilen, f.alter);
        Netz->ServerAntwort.clear();
        EXPECT_EQ(Netz->SchnellVerbinden(f.neu), f.schnell) << f.zeilen << " " << f.alter.count();
    }
    // Without the PC's start time there is no fast path.
    D.StartzeitBekannt = false;
    EXPECT_FALSE(Netz->SchnellVerbinden(false));
    EXPECT_TRUE(D.Enthaelt("Kann Compi Startzeit nicht berechnen => Keine schnelle Verbindung"));
    D.StartzeitBekannt = true;
    Netz->ServerAntwort.clear();
    EXPECT_TRUE(Netz->SchnellVerbinden(false));
    ASSERT_EQ(Netz->ServerAntwort.size(), 14u);
    EXPECT_EQ(Netz->ServerAntwort[1], "NR=40");
    EXPECT_EQ(Netz->ServerAntwort[3], "61,203.0.113.61,10.0.0.61,7001");
    EXPECT_EQ(Netz->ServerAntwort.back(), "IPLIST END");
    // A room name from the server names a file in tempFiles, never a folder: the one cleaner makes it.
    Netz->AktuellerRaum = "../../x";
    EXPECT_EQ(Netz->VerbindungsDatei(), D.Ordner + "tempFiles/lastconn_46_46_47_46_46_47x.txt");
}

TEST_F(PeerNetz, TheUpdateQuestionComesTwiceAndYesClosesTheClient) {
    auto boxen = std::make_shared<platform::ScriptedMessageBoxes>();
    platform::setMessageBoxHandler(boxen);
    EXPECT_FALSE(Netz->UpdateInstallierenFrage(false));
    boxen->answers = {false, false};
    EXPECT_FALSE(Netz->UpdateInstallierenFrage(true));
    EXPECT_FALSE(Netz->UpdateInstallierenFrage(true));
    EXPECT_EQ(boxen->shown.size(), 4u);  // each time the notice and the question
    EXPECT_EQ(boxen->shown[1].text, "Meldung 252");
    EXPECT_FALSE(Netz->UpdateInstallierenFrage(true));
    EXPECT_EQ(boxen->shown.size(), 4u);
    EXPECT_TRUE(Nachrichten(WM_PROCAUSFUEHREN).empty());
    Netz->UpdateGefragt = 1;
    boxen->answers = {true};
    EXPECT_TRUE(Netz->UpdateInstallierenFrage(true));
    const auto schliessen = Nachrichten(WM_PROCAUSFUEHREN);
    ASSERT_EQ(schliessen.size(), 1u);
    EXPECT_EQ(schliessen[0].w, 26u);
    // Without the statistics file the menu entry says there are no data.
    Netz->WerSpielteWieOftZeigen();
    EXPECT_EQ(boxen->shown.back().text, "Meldung 359");
    platform::setMessageBoxHandler(nullptr);
}

TEST_F(PeerNetz, SmallServicesReadTheRequirementsAndTellMilliseconds) {
    common::TMeinIniFile voraussetzung(D.Ordner + "voraussetzung.txt");
    voraussetzung.WriteString("Version", "MinBuild", "3100");
    voraussetzung.UpdateFile();
    EXPECT_EQ(Netz->VoraussetzungWert("Version", "MinBuild", "-1"), "3100");
    EXPECT_EQ(Netz->VoraussetzungWert("Version", "MaxBuild", "-1"), "-1");
    EXPECT_EQ(Netz->VoraussetzungWert("", "MinBuild", "-1"), "");
    EXPECT_EQ(MillisekundenText(46000.5 + 7 / 86400000.0), "007");
    EXPECT_EQ(MillisekundenText(-(46000.25 + 123 / 86400000.0)), "123");
}

TEST_F(PeerNetz, APeerWithABetterClockIsAskedForTheTimeOnceInTenSeconds) {
    Angemeldet();
    Netz->Spielerinnen[5].Name = "?I";
    Lauschen();
    TGegenueber beat;
    Verbinden(beat);
    const auto fragen = [&] {
        Netz->SendeBefehlAn(68, beat.slot, "ende");
        EXPECT_TRUE(Pumpen([&] { return beat.empfangen.find("068004:ende") != std::string::npos; }));
        int n = 0;
        for (const auto& [befehl, text] : Rahmen(beat.empfangen))
            n += befehl == 98 && text.rfind("GETTIME&", 0) == 0;
        beat.empfangen.clear();
        return n;
    };
    const struct {
        std::int32_t eigene, seine;
        std::uint64_t spaeter;
        int anfragen;
        std::int32_t abweichung = 0;
    } faelle[] = {
        {0, 1500, 0, 1},      // no own clock: a peer with one is asked
        {0, 1500, 5000, 0},   // within ten seconds not again
        {0, 2500, 11000, 0},  // too poor a clock
        {1200, 1350, 0, 1},   // ours is poor and his better by more than 100
        {1200, 1250, 11000, 0},
        {900, 5000, 11000, 0},       // ours is good enough
        {900, 5000, 11000, 1, 200},  // the PC's clock drifted since: poor again
        {900, 1150, 11000, 0, 200},  // his not better than ours with the drift
    };
    for (const auto& f : faelle) {
        Uhr.Ms += f.spaeter;
        D.Abweichung = f.abweichung;
        Netz->Spielerinnen[3].ZeitGuete = f.eigene;
        Einspeisen(beat.slot, PeerRahmen(1, Record("Beat", "Jassraum", {{33, std::to_string(f.seine)}})));
        EXPECT_EQ(fragen(), f.anfragen) << f.eigene << " " << f.seine;
    }
}

TEST(PeerUhr, TimeTextsCarryTheDayOfTheWeekAndReadBackToTheMillisecond) {
    common::TDateTime zeit = 0;
    ASSERT_TRUE(common::TryEncodeDateTime({2026, 12, 16, 21, 30, 15, 7}, zeit));
    EXPECT_EQ(SystemZeitText(zeit), "2026-12-3-16-21-30-15-7");
    common::TDateTime gelesen = 0;
    ASSERT_TRUE(SystemZeitLesen("2026-12-3-16-21-30-15-7", gelesen));
    EXPECT_NEAR(gelesen, zeit, 1e-10);
    for (const char* falsch : {"", "2026-12-3-16-21-30-15", "2026-13-3-16-21-30-15-7",
                               "2026-12-3-16-21-30-15-x", "2026-12-3-16-21-30-15-7-1"})
        EXPECT_FALSE(SystemZeitLesen(falsch, gelesen)) << falsch;
}

// The clock's words: "SYNC" is asked back, "GETTIME" answered with the own clock and its error,
// and a "TIM" answer sets the clock only when it is better than the own one (or in SYNC mode
// good enough), moving the own log-in time after a large correction.
TEST_F(PeerNetz, TimeAnswersSetTheClockOnlyWhenBetterAndASyncIsAskedBack) {
    Angemeldet();
    Netz->Spielerinnen[5].Name = "?I";
    Lauschen();
    TGegenueber beat;
    Verbinden(beat);
    Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)].Name = "Beat";
    auto& eigene = Netz->Spielerinnen[3];
    const auto wort = [&](const std::string& text) { Einspeisen(beat.slot, PeerRahmen(98, text)); };
    const auto antworten = [&] {
        Netz->SendeBefehlAn(68, beat.slot, "ende");
        EXPECT_TRUE(Pumpen([&] { return beat.empfangen.find("068004:ende") != std::string::npos; }));
        std::vector<std::string> aus;
        for (const auto& [befehl, text] : Rahmen(beat.empfangen))
            if (befehl == 98) aus.push_back(text);
        beat.empfangen.clear();
        return aus;
    };
    const std::string tick = std::to_string(static_cast<std::uint32_t>(Uhr.Ms));
    antworten();
    wort("SYNC");
    EXPECT_EQ(antworten(), std::vector<std::string>{"GETTIME&" + tick + "&SYNC"});
    D.Basis = 46000.5;
    eigene.ZeitGuete = 20;
    D.Abweichung = 5;
    wort("GETTIME&77&SYNC");
    wort("GETTIME&78");
    const std::string jetzt = SystemZeitText(D.ServerZeitGMT());
    EXPECT_EQ(antworten(),
              (std::vector<std::string>{"TIM&77&" + jetzt + "&25&SYNC", "TIM&78&" + jetzt + "&25&"}));

    common::TDateTime wahr = 0;
    ASSERT_TRUE(common::TryEncodeDateTime({2026, 12, 16, 10, 0, 0, 0}, wahr));
    const struct {
        std::int32_t eigene, abweichung;
        std::string modus;
        std::uint64_t vor;
        std::string q;
        bool lesbar, genommen;
        std::int32_t guete;  // the own quality afterwards
    } faelle[] = {
        {0, 0, "", 100, "10", true, true, 61},         // no own clock yet
        {100, 0, "", 100, "10", true, true, 61},       // better than ours
        {61, 0, "", 100, "10", true, false, 61},       // not better
        {50, 20, "", 100, "10", true, true, 61},       // ours widened by the PC's drift
        {500, 0, "", 2500, "10", true, false, 500},    // the answer came too late
        {5000, 0, "SYNC", 100, "10", true, true, 61},  // a synchronised peer is taken when good
        {5000, 0, "SYNC", 1990, "10", true, false, 5000},
        {0, 0, "", 100, "10", false, false, 0},  // an unreadable time
        {0, 0, "", 100, "x", true, true, 52},    // no number: quality 1
    };
    for (const auto& f : faelle) {
        eigene.ZeitGuete = f.eigene;
        D.Abweichung = f.abweichung;
        D.Basis = 46000.5;
        const std::string zeit = f.lesbar ? SystemZeitText(wahr) : "2026-12-3-16-10-0";
        wort("TIM&" + std::to_string(static_cast<std::uint32_t>(Uhr.Ms - f.vor)) + "&" + zeit + "&" + f.q +
             "&" + f.modus);
        const std::string fall = std::to_string(f.eigene) + " " + f.modus + " " + std::to_string(f.vor);
        EXPECT_EQ(Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)].ZeitGuete, f.q == "x" ? 1 : 10)
            << fall;
        EXPECT_EQ(eigene.ZeitGuete, f.guete) << fall;
        if (f.genommen)
            EXPECT_NEAR(D.ServerZeitGMT(), wahr + static_cast<double>(f.vor) / 2 / 86400000.0, 1e-9) << fall;
        else
            EXPECT_EQ(D.Basis, 46000.5) << fall;
    }
    EXPECT_TRUE(D.Enthaelt("Time Sync 16.12.2026, 10:00:00,050 Abweichung +/-61ms  Server:Beat NTPSYNC="));
    EXPECT_TRUE(D.Enthaelt("Uhr davor: +/-100"));
    EXPECT_EQ(D.UhrSyncs, 0);

    // A correction of more than five seconds moves the own log-in time and tells everybody; a
    // poor quality from it asks a time server.
    Netz->ListeTick = Uhr.Ms - 6000;
    eigene.ZeitGuete = 0;
    D.Basis = 46000.5;
    antworten();
    wort("TIM&" + std::to_string(static_cast<std::uint32_t>(Uhr.Ms - 100)) + "&" + SystemZeitText(wahr) +
         "&3500&");
    EXPECT_NEAR(eigene.LoginZeit, wahr + (50.0 - 6000) / 86400000.0, 1e-9);
    EXPECT_EQ(antworten(), std::vector<std::string>{"LOGONZEIT&" + SystemZeitText(eigene.LoginZeit)});
    EXPECT_EQ(eigene.ZeitGuete, 3551);
    EXPECT_EQ(D.UhrSyncs, 1);
    EXPECT_TRUE(D.Enthaelt("Uhr läuft zu ungenau. Uhr mit Zeitserver abgleichen."));
    // A peer's own log-in time, when readable.
    wort("LOGONZEIT&" + SystemZeitText(wahr));
    wort("LOGONZEIT&kaputt");
    EXPECT_NEAR(Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)].LoginZeit, wahr, 1e-10);
}

// The same player linked twice (both sides called at once): the player whose name sorts first
// closes the slower link with its close notice, the other asks it to with command 54; the link
// kept carries frames both ways.
TEST_F(PeerNetz, OfTwoLinksToOnePlayerOneIsClosedWithItsNoticeAndTheOtherCarries) {
    struct TFall {
        std::string name;
        bool wirSchliessen;
    };
    for (const TFall& f : {TFall{"Beat", true}, TFall{"Aaron", false}}) {
        SCOPED_TRACE(f.name);
        TGegenueber eins, zwei;
        ZweimalVerbunden(f.name, eins, zwei);
        bool einsZu = false, zweiZu = false;
        eins.s->SetEvents(
            {{}, [&](const std::string& b) { eins.empfangen += b; }, [&] { einsZu = true; }, {}});
        zwei.s->SetEvents(
            {{}, [&](const std::string& b) { zwei.empfangen += b; }, [&] { zweiZu = true; }, {}});
        const auto hat = HatRahmen;
        if (!f.wirSchliessen) {
            // We sort after the player: we ask it to choose and keep both links meanwhile.
            ASSERT_TRUE(Pumpen([&] { return hat(eins.empfangen, 54) || hat(zwei.empfangen, 54); }));
            EXPECT_TRUE(Netz->SlotVerbunden(eins.slot));
            EXPECT_TRUE(Netz->SlotVerbunden(zwei.slot));
            // Its answer, command 54 on a link, makes us close one of them.
            eins.s->Send(PeerRahmen(54, ""));
        }
        ASSERT_TRUE(Pumpen([&] { return einsZu || zweiZu; }));
        TGegenueber& zu = einsZu ? eins : zwei;
        TGegenueber& offen = einsZu ? zwei : eins;
        // The closed link got the close notice before it ended; the other stays and carries.
        const auto r = Rahmen(zu.empfangen);
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back().first, 34);
        EXPECT_FALSE(Netz->SlotVerbunden(zu.slot));
        ASSERT_TRUE(Netz->SlotVerbunden(offen.slot));
        EXPECT_EQ(Netz->SpielerNummerVon(f.name), offen.slot);
        offen.empfangen.clear();
        Netz->SendeBefehlAn(68, offen.slot, "5");
        offen.s->Send(PeerRahmen(98, "ICH SEHE&12"));
        ASSERT_TRUE(Pumpen([&] {
            return hat(offen.empfangen, 68) &&
                   Netz->Spielerinnen[static_cast<std::size_t>(offen.slot)].Leute == 12;
        }));
        EXPECT_FALSE(einsZu && zweiZu);
        Netz.reset();
        platform::ProcessMessages();
    }
}

// While a player sorting before us is linked twice we ask it on one link to close the other; it
// keeps the link it was asked on unless the other answers faster. Until its choice arrives our
// words go on the link it keeps, never on the one it is about to close.
TEST_F(PeerNetz, APlayerLinkedTwiceIsSentToOnTheLinkItKeeps) {
    struct TFall {
        std::int32_t pingGefragt, pingAnderer;
        bool gefragterBleibt;
    };
    for (const TFall& f : {TFall{kKeinPingWert, kKeinPingWert, true}, TFall{40, 40, true},
                           TFall{40, 90, true}, TFall{90, 40, false}, TFall{kKeinPingWert, 40, false}}) {
        SCOPED_TRACE(std::to_string(f.pingGefragt) + " " + std::to_string(f.pingAnderer));
        TGegenueber eins, zwei;
        ZweimalVerbunden("Aaron", eins, zwei);
        const auto hat = HatRahmen;
        ASSERT_TRUE(Pumpen([&] { return hat(eins.empfangen, 54) || hat(zwei.empfangen, 54); }));
        TGegenueber& gefragt = hat(eins.empfangen, 54) ? eins : zwei;
        TGegenueber& anderer = &gefragt == &eins ? zwei : eins;
        auto& sg = Netz->Spielerinnen[static_cast<std::size_t>(gefragt.slot)];
        auto& sa = Netz->Spielerinnen[static_cast<std::size_t>(anderer.slot)];
        sg.Ping = f.pingGefragt;
        sa.Ping = f.pingAnderer;
        sg.PingGesendetTick = sa.PingGesendetTick = 0;
        TGegenueber& bleibt = f.gefragterBleibt ? gefragt : anderer;
        EXPECT_EQ(Netz->SpielerNummerVon("Aaron"), bleibt.slot);
        // A word sent now reaches the player although it closes the other link at once.
        bleibt.empfangen.clear();
        Netz->SendeBefehlAn(68, Netz->SpielerNummerVon("Aaron"), "7");
        (f.gefragterBleibt ? anderer : gefragt).s->Close();
        ASSERT_TRUE(Pumpen([&] { return hat(bleibt.empfangen, 68); }));
        Netz.reset();
        platform::ProcessMessages();
    }
}

TEST_F(PeerNetz, ResultsChatAndReadinessOfTheGameProgramReachTheRightPlayers) {
    Angemeldet();
    Lauschen();
    TGegenueber beat, cora;
    Verbinden(beat);
    Verbinden(cora);
    Einspeisen(beat.slot, PeerRahmen(1, Record("Beat", "Jassraum")));
    Einspeisen(cora.slot, PeerRahmen(1, Record("Cora", "Jassraum")));
    auto& b = Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)];
    auto& c = Netz->Spielerinnen[static_cast<std::size_t>(cora.slot)];
    ASSERT_EQ(b.Name, "Beat");
    ASSERT_EQ(c.Name, "Cora");
    // Anna and Cora play at Anna's table; Beat at another one, and he is also known as a C player.
    Netz->Spielerinnen[3].SpielNummer = "Anna-3";
    c.SpielNummer = "Anna-3";
    b.SpielNummer = "Beat-5";
    Netz->CRouten.CSpielerinnen[0].Name = "Beat";
    Netz->CRouten.CSpielerinnen[0].SpielNummer = "Beat-5";
    Netz->CRouten.CSpielerinnen[2].Name = "Cora";
    Netz->CRouten.CSpielerinnen[2].SpielNummer = "Anna-3";
    beat.empfangen.clear();
    cora.empfangen.clear();

    // The result goes to the players of other tables, never to the own table.
    Netz->DuzoBefehl(218, {"Schieber Schlussresultat: 1. Anna 2500"},
                     "Schieber Schlussresultat: 1. Anna 2500");
    // Room chat goes to all, but not while the quiet mode lasts.
    Netz->DuzoBefehl(225, {"Hoi zäme"}, "Hoi zäme");
    D.Ruhe = D.ServerZeitGMT() + 1.0;
    Netz->DuzoBefehl(225, {"still"}, "still");
    // Readiness marks only a player of the own table.
    Netz->DuzoBefehl(245, {"bereit", "Beat"}, "bereit&Beat");
    EXPECT_EQ(b.StartMerker, 0);
    Netz->DuzoBefehl(245, {"bereit", "Cora"}, "bereit&Cora");
    EXPECT_EQ(c.StartMerker, 1);

    Netz->SendeBefehlAn(68, beat.slot, "ende");
    Netz->SendeBefehlAn(68, cora.slot, "ende");
    ASSERT_TRUE(Pumpen([&] {
        return beat.empfangen.find(":ende") != std::string::npos &&
               cora.empfangen.find(":ende") != std::string::npos;
    }));
    // Beat is known as a slot and as a C player: he gets it once, straight or as a routed word.
    int resultate = 0;
    for (const auto& [befehl, text] : Rahmen(beat.empfangen)) {
        if (befehl == 19 && text == "Schieber Schlussresultat: 1. Anna 2500") ++resultate;
        if (befehl == 101 && text.find("Anna&Beat&") == 0 &&
            text.find("&SRES&Schieber Schlussresultat: 1. Anna 2500") != std::string::npos)
            ++resultate;
        EXPECT_FALSE(befehl == 18 && text == "still");
    }
    EXPECT_EQ(resultate, 1);
    EXPECT_EQ(Rahmen(cora.empfangen),
              (std::vector<std::pair<int, std::string>>{{18, "Hoi z\xE4me"}, {68, "ende"}}));
}

namespace {

// A fixture with Beat (and Carla) linked to Anna's mesh, their records in; what they get is read
// up to a marker frame.
class PeerBefehle : public PeerNetz {
  protected:
    void Aufbauen(bool carla = false) {
        Angemeldet();
        Netz->Spielerinnen[5].Name.clear();
        Lauschen();
        Verbinden(beat);
        Ein(beat, 1, Record("Beat", "Jassraum"));
        if (carla) {
            Verbinden(carla_);
            Ein(carla_, 1, Record("Carla", "Jassraum"));
        }
        beat.empfangen.clear();
        carla_.empfangen.clear();
        R().Aufrufe.clear();
    }
    TRaumDiensteDouble& R() { return D.RaumDouble; }
    // A frame of the peer, its text given in UTF-8.
    void Ein(TGegenueber& g, int befehl, const std::string& text) {
        Einspeisen(g.slot, PeerRahmen(befehl, common::Utf8ZuAnsi(text)));
    }
    TSpielerin& Ich() { return Netz->Spielerinnen[3]; }
    TSpielerin& Von(TGegenueber& g) { return Netz->Spielerinnen[static_cast<std::size_t>(g.slot)]; }
    // The frames the peer got since the last look, up to the marker.
    std::vector<std::pair<int, std::string>> Bekommen(TGegenueber& g) {
        Netz->SendeBefehlAn(68, g.slot, "ende");
        EXPECT_TRUE(Pumpen([&] { return g.empfangen.find("068004:ende") != std::string::npos; }));
        auto r = Rahmen(g.empfangen);
        r.pop_back();
        for (auto& [befehl, text] : r) text = common::AnsiZuUtf8(text);
        g.empfangen.clear();
        return r;
    }
    static bool Hat(const std::vector<std::pair<int, std::string>>& r, int befehl, const std::string& text) {
        return std::find(r.begin(), r.end(), std::pair<int, std::string>{befehl, text}) != r.end();
    }
    TGegenueber beat, carla_;
};

}  // namespace

TEST_F(PeerBefehle, TableNoticesChangeOnlyTheSendersPictureAndTheOwnTableWhenItConcernsIt) {
    Aufbauen();
    auto& b = Von(beat);
    Ein(beat, 3, "Schieber&7&12&");
    EXPECT_EQ(b.SpielNummer, "Beat-7");
    EXPECT_EQ(b.SpielTyp, 11);
    EXPECT_EQ(b.Status, TStatus::OffenesSpiel);
    EXPECT_TRUE(D.Enthaelt("Beat hat soeben das Spiel Beat-7 eröffnet."));
    Ein(beat, 3, "Coiffeur&C2&x&Beat-C2&");
    EXPECT_EQ(b.SpielNummer, "Beat-C2");
    EXPECT_EQ(b.SpielTyp, 254);
    EXPECT_EQ(b.Status, TStatus::COffenesSpiel);
    // A status notice speaks only for its sender; Warten ends the own seat at its table.
    Ein(beat, 3, "Schieber&7&12&");
    Ich().SpielNummer = "Beat-7";
    Ich().Status = TStatus::OffenesSpiel;
    Ein(beat, 15, "Carla&0");
    EXPECT_EQ(b.Status, TStatus::OffenesSpiel);
    Ein(beat, 15, "Beat&0");
    EXPECT_EQ(b.Status, TStatus::Warten);
    EXPECT_TRUE(b.SpielNummer.empty());
    EXPECT_EQ(Ich().Status, TStatus::Warten);
    EXPECT_EQ(R().Stati.back(), "3:0:17");
    // The organiser gives up: the own player leaves that table and passes it on.
    Ein(beat, 3, "Schieber&8&12&");
    Ich().SpielNummer = "Beat-8";
    Ich().Status = TStatus::OffenesSpiel;
    Ein(beat, 6, "");
    EXPECT_EQ(Ich().Status, TStatus::Warten);
    EXPECT_TRUE(Ich().SpielNummer.empty());
    EXPECT_TRUE(b.SpielNummer.empty());
    EXPECT_EQ(D.AnDuzo.back(), (std::pair<int, std::string>{240, "18"}));
    EXPECT_TRUE(Hat(Bekommen(beat), 6, ""));
    // The start of the own open table.
    Ich().SpielNummer = "Beat-8";
    Ich().Status = TStatus::OffenesSpiel;
    Ein(beat, 7, "Beat-9");
    EXPECT_EQ(Ich().Status, TStatus::OffenesSpiel);
    Ein(beat, 7, "Beat-8");
    EXPECT_EQ(Ich().Status, TStatus::SpielLaeuft);
    // Questions, answers and what goes on to the game program.
    Ich().SpielNummer = "Anna-3";
    Ich().Status = TStatus::SpielLaeuft;
    Ein(beat, 12, "Anna-3");
    Ein(beat, 12, "Dora-1");
    Ein(beat, 63, "weg&Dora-1");
    D.AnDuzo.clear();
    Ein(beat, 63, "weg&Anna-3");
    Ein(beat, 64, "9100");
    Ein(beat, 99, "KV&x");
    Ein(beat, 10, "");
    Ein(beat, 8, "Dora-1");
    Ein(beat, 14, "Anna-3&1&");
    const auto r = Bekommen(beat);
    EXPECT_TRUE(Hat(r, 14, "Anna-3&0&"));
    EXPECT_TRUE(Hat(r, 14, "Dora-1&1&"));
    EXPECT_TRUE(Hat(r, 65, "Dora-1"));
    const std::vector<std::pair<int, std::string>> duzo = {
        {231, "Beat&weg"}, {233, "203.0.113.9&9100"}, {249, "KV&x"}, {205, ""}};
    EXPECT_EQ(D.AnDuzo, duzo);
    EXPECT_EQ(R().Aufrufe, (std::vector<std::string>{"SetzeSpielLaeuft(Dora-1)", "OffenesSpielVerlassen()"}));
}

TEST_F(PeerBefehle, AJoinRequestIsAcceptedOnlyAtAnOpenTableWithRoomAndAnsweredWithItsReason) {
    Aufbauen();
    struct TFall {
        const char* was;
        std::function<void()> vorher;
        std::string spiel, antwort;
    };
    const std::vector<TFall> faelle = {
        {"blocked", [&] { Von(beat).OptTisch = false; }, "Anna-3",
         "Anna-3&0&Du darfst nicht an meinem Tisch jassen&2"},
        {"variant", [&] { R().VarianteUnbekannt = "neu"; }, "Anna-3", "Anna-3&0&neu&0"},
        {"minimum", [&] { R().Mindest = 5; }, "Anna-3",
         "Anna-3&0&Beat$ verwendet eine zu alte Version von Duzo ( erforderlich: 5, Build von Beat: 1 ).&3"},
        {"recommended", [&] { R().Empfohlen = 9; }, "Anna-3",
         "Anna-3&0&Beat verwendet eine ältere Version (1) als empfohlen. Anna empfiehlt dir ein Update und "
         "lässt "
         "dich danach wieder zu.&3"},
        {"self",
         [&] {
             Ich().PNum = Von(beat).PNum = 44;
             R().TestTyp = 11;
         },
         "Anna-3", "Anna-3&0&Du darfst nicht bei dir selbst am Tisch jassen.&0"},
        {"C table",
         [&] {
             R().CSpiel = "Anna-3";
             Netz->CSpielGeoeffnetTick = platform::tickCount64();
             R().CNamen = {"Anna", "Carla", "Dora", "Emil"};
         },
         "Anna-3", "Anna-3&0&Anna, Carla, Dora, Emil sitzen an diesem Tisch.&1"},
        {"other game", [] {}, "Anna-9", "Anna-9&0&&0"},
        {"running", [&] { Ich().Status = TStatus::SpielLaeuft; }, "Anna-3",
         "Anna-3&0&Das Spiel ist nicht mehr offen.&5"},
        {"room", [] {}, "Anna-3", "Anna-3&1&Tisch hat noch Platz&9000&"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        Ich().SpielNummer = "Anna-3";
        Ich().Status = TStatus::OffenesSpiel;
        Ich().PNum = -1;
        Von(beat).OptTisch = true;
        Von(beat).SpielNummer.clear();
        Von(beat).Status = TStatus::Warten;
        R().VarianteUnbekannt.clear();
        R().Mindest = R().Empfohlen = R().TestTyp = 0;
        R().CSpiel.clear();
        Netz->DuzoPort = "9000";
        f.vorher();
        Ein(beat, 4, f.spiel + "&");
        const auto r = Bekommen(beat);
        EXPECT_TRUE(Hat(r, 5, f.antwort)) << (r.empty() ? "" : r.back().second);
    }
    EXPECT_EQ(Von(beat).Status, TStatus::OffenesSpiel);
    EXPECT_EQ(Von(beat).SpielNummer, "Anna-3");
}

TEST_F(PeerBefehle, TheTableCompleteGongsOnceAndABlockedOrLateJoinIsTold) {
    Aufbauen(true);
    Ich().SpielNummer = "Anna-3";
    Ich().Status = TStatus::OffenesSpiel;
    Ich().SpielTyp = 38;
    Netz->DuzoPort = "9000";
    Von(beat).OptTisch = false;
    Ein(beat, 4, "Anna-3&");
    // The routed notice goes on the blocked player's own link.
    const auto r = Bekommen(beat);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r[0].first, 101);
    EXPECT_NE(r[0].second.find("RUHE WEIL GESPERRT&ANTWORT 4"), std::string::npos);
    Ein(carla_, 4, "Anna-3&");
    Von(beat).OptTisch = true;
    Ein(beat, 4, "Anna-3&");
    EXPECT_TRUE(Hat(Bekommen(carla_), 5, "Anna-3&1&Tisch hat noch Platz&9000&"));
    EXPECT_TRUE(Hat(Bekommen(beat), 5, "Anna-3&0&Sorry! Tisch ist voll.&1"));
    EXPECT_EQ(R().Anzahl("TischIstVoll(Anna-3)"), 1);
    EXPECT_EQ(R().Anzahl("Sound(soundvieramtisch,0,0)"), 1);

    // The answer at the joining side: only while waiting does the game program get the address.
    Ich().SpielNummer.clear();
    Ich().Status = TStatus::Warten;
    D.AnDuzo.clear();
    R().Platz = true;
    Ein(beat, 5, "Beat-7&1&Tisch hat noch Platz&9001&");
    ASSERT_EQ(D.AnDuzo.size(), 1u);
    EXPECT_EQ(D.AnDuzo[0].first, 202);
    EXPECT_EQ(D.AnDuzo[0].second.rfind("203.0.113.9&9001&Anna&", 0), 0u);
    EXPECT_EQ(R().Anzahl("PlatzNehmen(Beat-7)"), 1);
    Ich().Status = TStatus::SpielLaeuft;
    Ein(beat, 5, "Beat-7&1&Tisch hat noch Platz&9001&");
    EXPECT_EQ(D.AnDuzo.size(), 1u);
    Ich().Status = TStatus::Warten;
    Ein(beat, 5, "Beat-7&0&Voll&1");
    EXPECT_EQ(R().Anzahl("Chat(Info,Der Server Beat hat dich abgelehnt.\r\nGrund: Voll)"), 1);
    // Every answer sends the own record.
    int records = 0;
    for (const auto& [befehl, text] : Bekommen(beat)) records += befehl == 1;
    EXPECT_EQ(records, 3);
}

TEST_F(PeerBefehle, ThreeReportsOfClientsThatCannotReachTheOpenTableSwitchTheRelayModeOnOnce) {
    Aufbauen();
    Ich().SpielNummer = "Anna-3";
    Ich().Status = TStatus::OffenesSpiel;
    Ich().CMarke = false;
    for (int i = 0; i < 5; ++i) Ein(beat, 63, "weg&Anna-3");
    EXPECT_EQ(Netz->NetzStoerungen, 5);
    EXPECT_TRUE(Ich().VServer);
    EXPECT_TRUE(Netz->VServerWegenStoerung);
    int zeilen = 0;
    for (const auto& a : R().Aufrufe) zeilen += a.rfind("Tischchat(Info,", 0) == 0;
    EXPECT_EQ(zeilen, 2);
    // Ready clients: the game program learns it when the expected number is reached.
    Netz->BereitSoll = 2;
    Ein(beat, 17, "");
    EXPECT_TRUE(D.AnDuzo.empty());
    Ein(beat, 17, "");
    EXPECT_EQ(D.AnDuzo.back(), (std::pair<int, std::string>{203, "2&Anna-3&"}));
}

TEST_F(PeerBefehle, ChatLinesAndMessagesReachTheirWindowsAndRefusalsAreNeverAnsweredWithRefusals) {
    Aufbauen(true);
    auto& b = Von(beat);
    Ein(beat, 18, "Hallo & so");
    R().Ungelesen = "Beat";
    Ein(beat, 18, "ungelesen");
    Ein(beat, 33, "Dora&weitergereicht&");
    Ein(beat, 35, "Dora&am & Tisch");
    Ein(beat, 42, "Emil&an den Organisator");
    Ein(beat, 40, "0");
    EXPECT_FALSE(b.Sichtbar);
    Ein(beat, 76, "N");
    EXPECT_FALSE(b.ErlaubtUns);
    Ein(beat, 71, "BILD");
    const std::vector<std::string> erwartet = {"Chat(Beat,Hallo & so)",
                                               "Chat(Dora,weitergereicht)",
                                               "Tischchat(Dora,am & Tisch)",
                                               "Tischchat(Emil,an den Organisator)",
                                               "TischChatWeiterleiten(Emil,an den Organisator)",
                                               "ZeigeBild(Beat,BILD)"};
    EXPECT_EQ(R().Aufrufe, erwartet);
    R().Aufrufe.clear();

    // Personal messages: read, refused from the hidden, dropped with the option off.
    b.Sichtbar = true;
    Ein(beat, 60, "Grüezi");
    EXPECT_EQ(R().Aufrufe,
              (std::vector<std::string>{"Meldung(Beat,Grüezi)", "Sound(soundprivatemeldung,9,2)"}));
    b.Sichtbar = false;
    R().VonVersteckten = false;
    Ein(beat, 60, "versteckt");
    const auto r = Bekommen(beat);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].first, 60);
    EXPECT_EQ(r[0].second.rfind("Die Meldung\r\nwurde nicht angenommen.", 0), 0u);
    // The other side refused ours in the same way: no refusal goes back.
    Ein(beat, 60, r[0].second);
    Ein(beat, 60, "Beat ist momentan versteckt und nimmt keine Bilder entgegen.");
    EXPECT_TRUE(Bekommen(beat).empty());
    b.OptMeldungen = false;
    b.Sichtbar = true;
    Ein(beat, 60, "still");
    EXPECT_TRUE(D.Enthaelt("MeldungLesen=FALSE"));
    EXPECT_EQ(R().Anzahl("Meldung(Beat,still)"), 0);
    EXPECT_EQ(R().Anzahl("Meldung(Beat,versteckt)"), 0);

    // Relayed messages: for us unscrambled; for another player one hop less, or dropped at 1.
    const auto relais = [](const std::string& kopf, const std::string& von, const std::string& an,
                           const std::string& text) {
        return PeerRahmen(89, kopf + "&" + von + "&" + an + "&" + TextVerschleiern(common::Utf8ZuAnsi(text)));
    };
    Einspeisen(beat.slot, relais("3M", "Dora", "Anna", "Über zwei"));
    R().Gesperrt = "Emil";
    Einspeisen(beat.slot, relais("3M", "Emil", "Anna", "gesperrt"));
    Einspeisen(beat.slot, relais("3M", "Dora", "Carla", "weiter"));
    Einspeisen(beat.slot, relais("1M", "Dora", "Carla", "zu weit"));
    EXPECT_EQ(R().Anzahl("Meldung(Dora,Über zwei)"), 1);
    EXPECT_EQ(R().Anzahl("Sound(soundprivatemeldung,10,2)"), 1);
    EXPECT_EQ(R().Anzahl("Meldung(Emil,gesperrt)"), 0);
    EXPECT_TRUE(D.Enthaelt("ABL"));
    std::string strom = carla_.empfangen;
    Netz->SendeBefehlAn(68, carla_.slot, "ende");
    ASSERT_TRUE(Pumpen([&] { return carla_.empfangen.find("068004:ende") != std::string::npos; }));
    int befehl = 0, code = 0;
    std::string fehler, text;
    std::vector<std::string> felder;
    strom = carla_.empfangen;
    ASSERT_TRUE(FrameLesen(0, strom, befehl, fehler, code, text, felder));
    EXPECT_EQ(befehl, 89);
    EXPECT_EQ(text, "2M&Dora&Carla&" + TextVerschleiern("weiter"));
    ASSERT_TRUE(FrameLesen(0, strom, befehl, fehler, code, text, felder));
    EXPECT_EQ(befehl, 68);
}

TEST_F(PeerBefehle, PictureAndPrivateChatHandshakesAnswerAsTheOptionsAllow) {
    Aufbauen();
    auto& b = Von(beat);
    struct TFall {
        const char* was;
        std::function<void()> vorher;
        int befehl;
        std::string antwort;
    };
    const std::vector<TFall> faelle = {
        {"picture ok", [] {}, 72, "Bild ist OK!&"},
        {"pictures off", [&] { b.OptBilder = false; }, 60,
         "Die Bildmeldung wurde nicht angenommen.\r\n\r\nBildmeldungen werden vom Empfänger automatisch "
         "blockiert."},
        {"we hide", [&] { Ich().Sichtbar = false; }, 60,
         "Anna ist momentan versteckt und nimmt keine Bilder entgegen."},
        {"he hides",
         [&] {
             b.Sichtbar = false;
             R().VonVersteckten = false;
         },
         60,
         "Die Bildmeldung wurde nicht angenommen.\r\n\r\nBildmeldungen von Versteckten werden vom Empfänger "
         "automatisch abgelehnt."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        b.OptBilder = b.Sichtbar = Ich().Sichtbar = R().VonVersteckten = true;
        f.vorher();
        Ein(beat, 72, "Darf ich Bild senden?&x&");
        EXPECT_EQ(Bekommen(beat), (std::vector<std::pair<int, std::string>>{{f.befehl, f.antwort}}));
    }
    Ein(beat, 72, "Bild ist OK!&");
    Ein(beat, 72, "Danke für das Bild!&42&");
    EXPECT_EQ(R().Anzahl("BildSenden(Beat)"), 1);
    EXPECT_EQ(R().Anzahl("BildAngekommen(Danke für das Bild!&42&)"), 1);

    // Private chat: text without a window is answered as closed; a request opens it once.
    Ein(beat, 93, "hallo");
    Ein(beat, 92, "PCREQUEST");
    Ein(beat, 92, "PCREQUEST");
    Ein(beat, 93, "jetzt");
    const std::vector<std::pair<int, std::string>> antworten = {
        {92, "CA&ChatClosed"}, {92, "CA&Accept"}, {92, "CA&ChatFensterOffen"}};
    EXPECT_EQ(Bekommen(beat), antworten);
    EXPECT_EQ(R().Anzahl("PrivatChatOeffnen(Beat)"), 1);
    EXPECT_EQ(R().Anzahl("PrivatText(Beat,jetzt)"), 1);
    Ein(beat, 92, "CA&ChatClosed");
    EXPECT_EQ(R().Anzahl("PrivatAnzeigen(BeatMeldung 127)"), 1);
    R().Partner.clear();
    Ich().Status = TStatus::SpielLaeuft;
    Ein(beat, 92, "PCREQUEST");
    EXPECT_EQ(Bekommen(beat), (std::vector<std::pair<int, std::string>>{{92, "CA&ZZKEINPrivaterChat"}}));
}

TEST_F(PeerBefehle, QuietAndBanAreObeyedOnlyFromAListedAdministratorOnHisOwnLink) {
    Aufbauen(true);
    // Beat is no administrator; Carla is, but her orders relayed by Beat do not count.
    Netz->Administratoren = {"Carla"};
    Ein(beat, 52, "60");
    Ein(beat, 75, "Anna&60");
    Ein(beat, 102, "52&Anna&60");
    Ein(beat, 98, "STOP&15");
    EXPECT_EQ(D.Ruhe, 0);
    EXPECT_FALSE(Netz->Verbannt);
    EXPECT_TRUE(R().Aufrufe.empty());
    EXPECT_TRUE(D.Enthaelt("Ruhe von Beat abgelehnt."));
    EXPECT_TRUE(D.Enthaelt("Bann von Beat abgelehnt."));
    Ein(carla_, 52, "x");
    EXPECT_NEAR(D.Ruhe - D.ServerZeitGMT(), 15 / 1440.0, 1e-4);
    Ein(carla_, 75, "Anna&60");
    EXPECT_EQ(R().Aufrufe, (std::vector<std::string>{"Verbannen(Carla,Anna&60,KVONLINE B)"}));
}

// The connection protocol goes back only to a listed administrator on his own link; a file word
// reaches the shell with the name of the link it came on.
TEST_F(PeerBefehle, TheProtocolGoesOnlyToAnAdministratorAndAFileWordCarriesItsLinksName) {
    Aufbauen(true);
    Netz->Administratoren = {"Carla"};
    Ein(beat, 98, "INFO");
    EXPECT_TRUE(D.VerbProtoAn.empty());
    EXPECT_TRUE(D.Enthaelt("INFO von Beat abgelehnt."));
    Ein(carla_, 98, "INFO");
    EXPECT_EQ(D.VerbProtoAn, (std::vector<std::string>{"Carla"}));
    EXPECT_EQ(D.AnDuzo.back(), (std::pair<int, std::string>{249, "4Carla&Spur"}));
    Ein(beat, 98, "FILE&5&a.txtInhalt&mit&Zeichen");
    EXPECT_EQ(D.AdminDateien, (std::vector<std::string>{"Beat&5&a.txtInhalt&mit&Zeichen"}));
}

TEST_F(PeerBefehle, TheGameProgramsSilenceIsToldToThePlayersOfThatTableAndToItself) {
    Aufbauen(true);
    Ich().SpielNummer = "Anna-3";
    Von(beat).SpielNummer = "Anna-3";
    Netz->DuzoProblemMelden("Anna-3", "1");
    const auto r = Bekommen(beat);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].first, 101);
    EXPECT_NE(r[0].second.find("DuzoProblem&Anna-3&Anna&1"), std::string::npos);
    EXPECT_TRUE(Bekommen(carla_).empty());
    EXPECT_EQ(D.AnDuzo.back(), (std::pair<int, std::string>{249, "DuzoProblem&Anna&1"}));
}

TEST_F(PeerBefehle, OnlyTheLinksThatStillHoldUnsentDataAreClosedByTheDiagnosticButton) {
    Aufbauen(true);
    // More than the system takes at once: the rest waits in the socket.
    Netz->SendeBefehlAn(68, beat.slot, std::string(64 << 20, 'x'));
    Netz->SchliessenNotAllSentVerbindungen();
    EXPECT_TRUE(D.Enthaelt("!!! Verbindungsproblem  SchliessenNotAllSentVerbindungen"));
    ASSERT_TRUE(Pumpen([&] { return !Netz->SlotVerbunden(beat.slot); }));
    EXPECT_TRUE(Netz->SlotVerbunden(carla_.slot));
}

TEST_F(PeerBefehle, ARefreshAsksEveryPeerForItsRecordAtMostEveryFifteenSecondsAndTakesTheCMark) {
    Aufbauen(true);
    Ich().CMarke = false;
    Netz->RueckverbindungBestaetigt = true;
    Netz->RaumEintritt = Uhr.Ms - 20000;
    Netz->CRouten.CSpielerinnen[7].Name = "Dora";
    Netz->VS.VSpielerinnen[7].Name = "Emil";
    const auto anzahl = [](const std::vector<std::pair<int, std::string>>& r, int befehl) {
        return std::count_if(r.begin(), r.end(), [&](const auto& x) { return x.first == befehl; });
    };
    Netz->Refresh();
    Netz->Refresh();
    EXPECT_TRUE(Ich().CMarke);
    EXPECT_FALSE(Netz->RueckverbindungBestaetigt);
    EXPECT_TRUE(Netz->CRouten.CSpielerinnen[7].Name.empty());
    EXPECT_TRUE(Netz->VS.VSpielerinnen[7].Name.empty());
    auto b = Bekommen(beat), c = Bekommen(carla_);
    EXPECT_EQ(anzahl(b, 0), 1);
    EXPECT_EQ(anzahl(c, 0), 1);
    // The chat server learns the own addresses for its C peers.
    EXPECT_EQ(anzahl(b, 98) + anzahl(c, 98), 1);
    // Fifteen seconds on, the C-marked PC tells its relays its table state.
    Uhr.Ms += kRefreshAbstand + 1;
    Netz->Refresh();
    b = Bekommen(beat);
    c = Bekommen(carla_);
    EXPECT_EQ(anzahl(b, 0), 1);
    EXPECT_EQ(anzahl(b, 47) + anzahl(c, 47), 2);
    EXPECT_TRUE(Hat(b, 47, "Anna&4&&&" + std::to_string(Ich().Sequenz) + "&") ||
                Hat(c, 47, "Anna&4&&&" + std::to_string(Ich().Sequenz) + "&"));
}

TEST_F(PeerNetz, ARecordBringsTheBlockCodesForItsPlayer) {
    Angemeldet();
    Einspeisen(5, PeerRahmen(1, Record("Beat", "Jassraum")));
    EXPECT_EQ(D.BlockCodesFuer, std::vector<std::string>{"Beat"});
    // A record from another room brings none.
    Netz->Spielerinnen[7].Name = "?A7";
    Einspeisen(7, PeerRahmen(1, Record("Dora", "Anderswo")));
    EXPECT_EQ(D.BlockCodesFuer, std::vector<std::string>{"Beat"});
}

TEST_F(PeerNetz, ACPlayersTableStateIsKeptByItsSequenceAndToldToTheTable) {
    Angemeldet();
    auto& c = Netz->CRouten.CSpielerinnen;
    // Command 48 of a relay: name, status, game number, game type name, sequence.
    Einspeisen(5, PeerRahmen(48, "Cora&5&Cora-C7&Schieber&4&"));
    const int n = Netz->CRouten.GetCSpielerinNummer("Cora");
    ASSERT_GE(n, 0);
    EXPECT_EQ(c[n].Status, TStatus::COffenesSpiel);
    EXPECT_EQ(c[n].SpielNummer, "Cora-C7");
    EXPECT_EQ(c[n].SpielTypName, "Schieber");
    EXPECT_EQ(c[n].Sequenz, 4);
    // An older state is dropped; the same or a newer one is taken and told each time.
    Einspeisen(5, PeerRahmen(48, "Cora&0&&&3&"));
    EXPECT_EQ(c[n].Status, TStatus::COffenesSpiel);
    Einspeisen(5, PeerRahmen(48, "Cora&0&&&5&"));
    EXPECT_EQ(c[n].Status, TStatus::Warten);
    EXPECT_EQ(c[n].SpielNummer, "");
    EXPECT_EQ(D.CServerAenderungen, (std::vector<std::string>{"Cora&5&Cora-C7", "Cora&0&"}));
    // Our own name, an empty one or a status out of range change nothing.
    for (const char* t : {"Anna&1&Anna-1&x&9&", "&1&x-1&x&9&", "Dora&9&x-1&x&9&", "Dora&x&x-1&x&9&"})
        Einspeisen(5, PeerRahmen(48, t));
    EXPECT_EQ(Netz->CRouten.GetCSpielerinNummer("Anna"), -1);
    EXPECT_EQ(Netz->CRouten.GetCSpielerinNummer("Dora"), -1);
    EXPECT_EQ(D.CServerAenderungen.size(), 2u);
}

TEST_F(PeerNetz, ACStateOfAPlayerLinkedDirectlyGoesToItsSlot) {
    TGegenueber beat;
    ASSERT_NO_FATAL_FAILURE(BeatVerbunden(beat, {{31, "2"}}));
    auto& b = Netz->Spielerinnen[static_cast<std::size_t>(beat.slot)];
    const int relais = beat.slot == 6 ? 7 : 6;
    Netz->Spielerinnen[static_cast<std::size_t>(relais)].Name = "Rolf";
    // A relay passes on a newer state: the slot takes it and no C entry stays behind.
    Einspeisen(relais, PeerRahmen(48, "Beat&1&Beat-3&Schieber&7&"));
    EXPECT_EQ(b.Status, TStatus::OffenesSpiel);
    EXPECT_EQ(b.SpielNummer, "Beat-3");
    EXPECT_EQ(Netz->CRouten.GetCSpielerinNummer("Beat"), -1);
    // An older one than the slot's own does not touch it.
    b.Sequenz = 9;
    Einspeisen(relais, PeerRahmen(48, "Beat&0&&&8&"));
    EXPECT_EQ(b.Status, TStatus::OffenesSpiel);
    EXPECT_EQ(Netz->CRouten.GetCSpielerinNummer("Beat"), -1);
}

// Half a minute into the room the own slot knows its free memory and the players who see many
// people are asked; a minute in, every slot hears the own load figures, once.
TEST_F(PeerNetz, HalfAMinuteInTheRoomTheOwnSlotKnowsItsFreeMemory) {
    TGegenueber beat;
    ASSERT_NO_FATAL_FAILURE(BeatVerbunden(beat));
    auto& raum = D.RaumDouble;
    Netz->RaumEintritt = Uhr.Ms;
    Netz->PingTimerTimer();
    EXPECT_EQ(Netz->Spielerinnen[3].FreierSpeicher, -1);
    EXPECT_EQ(raum.Anzahl("SiehtAnzahlLeute"), 0);
    Uhr.Ms += 31000;
    Netz->PingTimerTimer();
    EXPECT_GE(Netz->Spielerinnen[3].FreierSpeicher, 0);
    EXPECT_LE(Netz->Spielerinnen[3].FreierSpeicher, 100);
    EXPECT_EQ(Netz->Spielerinnen[3].FreierSpeicher, platform::freeMemoryPercent());
    EXPECT_EQ(raum.Anzahl("SiehtAnzahlLeute"), 1);
    EXPECT_EQ(raum.Anzahl("SpeicherUndPing(" + std::to_string(beat.slot) + ")"), 0);
    Uhr.Ms += 30000;
    Netz->PingTimerTimer();
    Netz->PingTimerTimer();
    EXPECT_EQ(raum.Anzahl("SpeicherUndPing(" + std::to_string(beat.slot) + ")"), 1);
    EXPECT_EQ(raum.Anzahl("SpeicherUndPing(3)"), 0);
}

// The room's mean ping leaves out the slowest tenth: fewer than two values give none.
TEST(PingMittel, TheFastestNineTenthsRoundedHalfUp) {
    const std::int32_t keiner = kvonline::peer::kKeinPingWert;
    struct Fall {
        std::vector<std::int32_t> pings;
        std::int32_t mittel;
    } faelle[] = {
        {{}, keiner},
        {{40}, keiner},
        {{40, 60}, 40},                                   // 2 x 0.9 = 1: the faster one
        {{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}, 50},  // nine of ten, unsorted
        {{10, 11, 5000}, 11},                             // (10 + 11) / 2 = 10.5 rounds up
        {{1, 2, 2, 9999, 9999, 9999, 9999, 9999, 9999, 9999}, 6667},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(kvonline::peer::TPeerNetz::PingMittel(f.pings), f.mittel) << f.pings.size();
}

// The connection file is put in place whole: a link planted at a temporary name, or at the file's
// own name, is never written through.
TEST_F(PeerNetz, TheConnectionFileNeverWritesThroughALinkPlantedBesideIt) {
    Angemeldet();
    Netz->AktuellerRaum = "Jassraum";
    const std::string tmp = D.Ordner + "tempFiles/";
    std::filesystem::create_directories(tmp);
    const std::string opfer = D.Ordner + "opfer.txt";
    std::ofstream(opfer) << "alt";
    for (const std::string name : {"tempf.txt", "lastconnJassraum.txt.neu", "lastconnJassraum.txt.tmp"})
        std::filesystem::create_symlink(opfer, tmp + name);
    Netz->SpeichereVerbindungsDaten(0, false);
    EXPECT_EQ(KvLesen(opfer), "alt");
    const std::string datei = Netz->VerbindungsDatei();
    EXPECT_FALSE(std::filesystem::is_symlink(datei));
    EXPECT_NE(KvLesen(datei).find("198.51.100.4"), std::string::npos);
}
