// The side channel through the online clients: the global reset's steps, obeyed only from the
// organiser, confirmed only by each seat for itself; information lines only from the table.
#include <gtest/gtest.h>

#include "common/ansitext.h"
#include "duzo/network/seitenkanal.h"
#include "duzo/network/tischpaket.h"
#include "tests/duzo/network/tcp_testhilfe.h"

using namespace duzo::network;
using namespace duzo::network::test;

namespace {

struct Seitenkanal : ::testing::Test {
    TUhrWert Uhr;
    TSpeicherNetz Netz;
    TSpeicherFabrik Fabrik{Netz};
    TTestTisch Tisch{Uhr, Fabrik, "Anna"};
    TSeitenkanal K{Tisch.Tcp, Tisch.U};

    // A table of three, linked through the online clients; this program sits at `eigen`.
    void Setzen(int eigen) {
        TTcp& t = Tisch.Tcp;
        t.SitzNamen[1] = "Anna";
        t.SitzNamen[2] = "Beat";
        t.SitzNamen[3] = "Carla";
        t.EigenerSitz = eigen;
        t.VServerModusAktiv = true;
        for (int s = 1; s <= 3; ++s)
            if (s != eigen) t.Leitungen[s].RelaisStatus = VVerbunden;
        Uhr.Jetzt = 50000;
        Tisch.U.OnlineVerbunden = true;
    }
    std::vector<std::string> AnOnline() const {
        std::vector<std::string> t;
        for (const auto& [b, text] : Tisch.U.OnlineBefehle) t.push_back(std::to_string(b) + ":" + text);
        return t;
    }
};

TEST_F(Seitenkanal, TheOrganiserReleasesTheTableWhenEverySeatConfirmedItself) {
    Setzen(1);
    K.GlobalResetStarten("Anna");
    EXPECT_TRUE(Tisch.Tcp.AkzeptiereNurReset);
    EXPECT_EQ(K.ResetJob, 50000u);
    const auto gesendet = AnOnline();
    EXPECT_NE(std::find(gesendet.begin(), gesendet.end(), "250:GlobalReset"), gesendet.end());
    EXPECT_NE(std::find(gesendet.begin(), gesendet.end(),
                        "250:SENDEMELDUNG&Anna&Carla&KEINE BEFEHLE BEARBEITEN&50000&Anna"),
              gesendet.end());
    // Beat confirms for Carla, an old job, a stranger: nothing.
    K.MeldungViaOnlineBearbeiten("Beat&Anna&BEREIT FUER WIEDERAUFNAHME&50000&3");
    K.MeldungViaOnlineBearbeiten("Carla&Anna&BEREIT FUER WIEDERAUFNAHME&49000&3");
    K.MeldungViaOnlineBearbeiten("Egon&Anna&BEREIT FUER WIEDERAUFNAHME&50000&4");
    EXPECT_FALSE(K.ResetBereit[3]);
    K.MeldungViaOnlineBearbeiten("Beat&Anna&BEREIT FUER WIEDERAUFNAHME&50000&2");
    EXPECT_TRUE(Tisch.Tcp.AkzeptiereNurReset);
    K.MeldungViaOnlineBearbeiten("Carla&Anna&BEREIT FUER WIEDERAUFNAHME&50000&3");
    EXPECT_FALSE(Tisch.Tcp.AkzeptiereNurReset);
    EXPECT_EQ(K.LetzterResetJob, 50000u);
    EXPECT_TRUE(Tisch.U.InfoDa("GlobalReset - Alle sind wieder bereit!"));
    // A second request within 3 s starts no new reset.
    K.MeldungViaOnlineBearbeiten("Beat&Anna&CLIENT BITTET SERVER UM RESET");
    const std::uint32_t erster = K.ResetJob;
    Uhr.Jetzt += 1000;
    K.MeldungViaOnlineBearbeiten("Carla&Anna&CLIENT BITTET SERVER UM RESET");
    EXPECT_EQ(K.ResetJob, erster);
}

// Without a linked online client no confirmation can come back: the table does not stop.
TEST_F(Seitenkanal, WithoutALinkedOnlineClientTheOrganiserStartsNoReset) {
    Setzen(1);
    Tisch.U.OnlineVerbunden = false;
    K.ServerBitteResette(1);
    EXPECT_FALSE(Tisch.Tcp.AkzeptiereNurReset);
    EXPECT_EQ(K.ResetJob, 0u);
}

TEST_F(Seitenkanal, AClientStopsAndGoesOnOnlyAtTheOrganisersWord) {
    Setzen(2);
    K.MeldungViaOnlineBearbeiten("Carla&Beat&KEINE BEFEHLE BEARBEITEN&777&Carla");
    EXPECT_FALSE(Tisch.Tcp.AkzeptiereNurReset);
    K.MeldungViaOnlineBearbeiten("Anna&Beat&KEINE BEFEHLE BEARBEITEN&777&Anna");
    EXPECT_TRUE(Tisch.Tcp.AkzeptiereNurReset);
    const auto gesendet = AnOnline();
    EXPECT_NE(std::find(gesendet.begin(), gesendet.end(),
                        "250:SENDEMELDUNG&Beat&Anna&BEREIT FUER WIEDERAUFNAHME&777&2"),
              gesendet.end());
    K.MeldungViaOnlineBearbeiten("Carla&Beat&NACH RESET FREIGEBEN&777");
    K.MeldungViaOnlineBearbeiten("Anna&Beat&NACH RESET FREIGEBEN&776");
    EXPECT_TRUE(Tisch.Tcp.AkzeptiereNurReset);
    K.MeldungViaOnlineBearbeiten("Anna&Beat&NACH RESET FREIGEBEN&777");
    EXPECT_FALSE(Tisch.Tcp.AkzeptiereNurReset);
}

TEST_F(Seitenkanal, InformationLinesComeOnlyFromThePlayersOfTheTable) {
    Setzen(2);
    K.MeldungViaOnlineBearbeiten("Carla&Beat&INFO&Ich bin gleich zurück");
    K.MeldungViaOnlineBearbeiten("Egon&Beat&INFO&Kauf bei mir");
    ASSERT_EQ(Tisch.U.Chat.size(), 1u);
    EXPECT_EQ(Tisch.U.Chat[0], "Duzo Info :\nIch bin gleich zurück");
    // Only to the table's players.
    K.InfoAnAlle("Hallo");
    const auto gesendet = AnOnline();
    EXPECT_EQ(std::count_if(gesendet.begin(), gesendet.end(),
                            [](const std::string& t) { return t.find("&INFO&Hallo") != std::string::npos; }),
              2);
    K.SendeMeldungViaOnline("Egon", "INFO&x");
    EXPECT_EQ(AnOnline().size(), gesendet.size());
}

// A seat whose line closes tells the others through the online clients, with the game's code; the
// organiser takes it only for the running game and only from that seat.
TEST_F(Seitenkanal, AClosedLineIsReportedWithTheGamesCodeAndTakenOnlyForThatGame) {
    const std::string code = "20260314-101500-Anna";
    Setzen(2);
    Tisch.U.Code = code;
    Tisch.Tcp.PositionSitz = {0, 2, 3, 1, 4};
    Tisch.Tcp.LeitungGeschlossenMelden(22);
    const std::string text = "LEITUNG GESCHLOSSEN&2&Beat&" + code + "&";
    const auto& s = Tisch.U.SeitenKanal;
    EXPECT_NE(std::find(s.begin(), s.end(), "Anna:" + text), s.end());
    EXPECT_NE(std::find(s.begin(), s.end(), "Carla:" + text), s.end());

    // At the organiser: another game's word, a word for another seat, then the right one.
    Setzen(1);
    K.SpielCode = [&] { return code; };
    K.MeldungViaOnlineBearbeiten("Beat&Anna&LEITUNG GESCHLOSSEN&2&Beat&20260301-090000-Anna&");
    K.MeldungViaOnlineBearbeiten("Carla&Anna&LEITUNG GESCHLOSSEN&2&Beat&" + code + "&");
    EXPECT_EQ(Tisch.Tcp.Leitungen[2].RelaisStatus, VVerbunden);
    K.MeldungViaOnlineBearbeiten("Beat&Anna&" + text);
    EXPECT_EQ(Tisch.Tcp.Leitungen[2].RelaisStatus, VGeschlossen);
}

// A virtual server's line is reported closed only by the seat it names, under that seat's name.
TEST_F(Seitenkanal, AClosedVirtualServerLineIsTakenOnlyFromItsOwnSeat) {
    Setzen(1);
    K.MeldungViaOnlineBearbeiten("Carla&Anna&VSERVERGESCHLOSSEN&2&Beat");
    K.MeldungViaOnlineBearbeiten("Beat&Anna&VSERVERGESCHLOSSEN&2&Carla");
    K.MeldungViaOnlineBearbeiten("Beat&Anna&VSERVERGESCHLOSSEN&5&Beat");
    EXPECT_EQ(Tisch.Tcp.Leitungen[2].RelaisStatus, VVerbunden);
    EXPECT_EQ(Tisch.Tcp.Leitungen[3].RelaisStatus, VVerbunden);
    K.MeldungViaOnlineBearbeiten("Beat&Anna&VSERVERGESCHLOSSEN&2&Beat");
    EXPECT_EQ(Tisch.Tcp.Leitungen[2].RelaisStatus, VGeschlossen);
}

// A packet a seat sent round through the online clients is taken only from that seat, whole, with
// its numbers; the next one goes to the line at once, a later one waits, an old one goes.
TEST_F(Seitenkanal, APacketSentRoundIsTakenOnlyFromItsSeatAndInOrder) {
    Setzen(1);
    auto spez = [&](const std::string& absender, int sitz, std::uint32_t nummer, const std::string& zahlen) {
        const std::string paket =
            PaketBauen(MeldungBauen(static_cast<std::uint8_t>(sitz), 20, "a&b"), nummer);
        K.MeldungViaOnlineBearbeiten(absender + "&Anna&SPEZPAKET&" + std::to_string(paket.size()) + "&" +
                                     std::to_string(sitz) + "&" + common::AnsiZuUtf8(paket) + "&" + zahlen +
                                     "&" + std::to_string(nummer));
    };
    auto abgelegt = [&](std::uint32_t nummer) {
        for (const auto& [n, p] : Tisch.Tcp.Leitungen[2].PaketAblage)
            if (n == nummer) return true;
        return false;
    };
    Tisch.Tcp.Leitungen[2].ZuletztAngenommen = 4;
    spez("Carla", 2, 6, "1&1");  // another seat's name
    spez("Beat", 2, 6, "0&1");   // a number missing
    EXPECT_FALSE(abgelegt(6));
    spez("Beat", 2, 6, "1&1");
    EXPECT_TRUE(abgelegt(6));
    spez("Beat", 2, 4, "1&1");
    EXPECT_FALSE(abgelegt(4));
    // The next one is taken by the line at once.
    spez("Beat", 2, 5, "1&1");
    EXPECT_EQ(Tisch.Tcp.Leitungen[2].ZuletztAngenommen, 5u);
}

}  // namespace
