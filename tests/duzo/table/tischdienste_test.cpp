// The table-window services: stamps, the info buffer, articles, opening addresses, and the
// online client's seat commands.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "duzo/engine/tischstatus.h"
#include "duzo/table/tischdienste.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Calls the free functions and small state holders behind the table window directly, with no
// window or table involved. Each test builds its own objects, but inside a test the order of calls
// matters: the trace, the info buffer and the online timer carry state from one call to the next.
// The seat functions split text at "&" and write into a TOnlineSitze, whose seats count from 1, so
// index 0 belongs to no seat.
TEST(TischDienste, StampDigits) {
    const std::pair<int, const char*> zwei[] = {{-1, "--"}, {7, "07"}, {42, "42"}, {99, "99"}, {100, "EE"}};
    for (auto [n, t] : zwei) EXPECT_EQ(ZweiStellen(n), t) << n;
    const std::pair<int, const char*> drei[] = {
        {-3, "---"}, {7, "007"}, {45, "045"}, {999, "999"}, {1000, "EEE"}};
    for (auto [n, t] : drei) EXPECT_EQ(DreiStellen(n), t) << n;
}

TEST(TischDienste, TraceNamesTheStateOnlyWhenItChanged) {
    TProtokoll p;
    EXPECT_EQ(p.Zeile(Im_Spiel, "proc swobe"), "") << "off until the online client asks";
    p.DebugBefehl("1");
    EXPECT_EQ(p.Zeile(Im_Spiel, "proc swobe"), "D&Im_Spiel proc swobe");
    EXPECT_EQ(p.Zeile(Im_Spiel, "proc swunde"), "D&proc swunde");
    EXPECT_EQ(p.Zeile(statusNimmvomtisch, "x"), "D&statusNimmvomtisch x");
    p.DebugBefehl("ja");
    EXPECT_FALSE(p.An);
    EXPECT_EQ(p.Zeile(Im_Spiel, "y"), "");
}

TEST(TischDienste, InfoBufferKeepsWholeLinesUpTo500Characters) {
    TInfoPuffer p;
    // With the colon and the line end these lines take 20 or 21 characters, 830 in all, so the
    // oldest must make room under the limit of 500.
    for (int i = 0; i < 40; ++i) p.Anfuegen("01:02,003 ", "Zeile " + std::to_string(i));
    EXPECT_LE(p.Text().size(), TInfoPuffer::Max);
    EXPECT_EQ(p.Text().rfind("01:02,003 :Zeile ", 0), 0u);  // starts at a line start
    EXPECT_NE(p.Text().find("Zeile 39\r\n"), std::string::npos);
    // A line that alone exceeds the limit leaves an empty buffer.
    p.Anfuegen("", std::string(600, 'x'));
    EXPECT_EQ(p.Text(), "");
    // This short line would fit, so the flag alone keeps it out.
    p.Anfuegen("", "nach dem Schliessen", true);
    EXPECT_EQ(p.Text(), "");
}

TEST(TischDienste, ArticlePerRankAndCardSet) {
    TKarte k{};
    const struct {
        int wert, satz;
        const char* artikel;
    } faelle[] = {{0, 1, " die "}, {5, 1, " den "}, {6, 1, " die "}, {7, 1, " den "}, {8, 1, " das "},
                  {4, 2, " die "}, {6, 2, " den "}, {8, 2, " das "}, {8, 3, ""}};
    for (const auto& f : faelle) {
        k.Wert = static_cast<byte>(f.wert);
        EXPECT_EQ(ArtikelZurKarte(k, f.satz), f.artikel) << f.wert << "/" << f.satz;
    }
}

TEST(TischDienste, OnlyWebAndMailAddressesAreOpened) {
    EXPECT_TRUE(IstErlaubteAdresse("https://www.example.ch/duzo"));
    EXPECT_TRUE(IstErlaubteAdresse("HTTP://example.ch"));
    EXPECT_TRUE(IstErlaubteAdresse("mailto:info@example.ch"));
    EXPECT_FALSE(IstErlaubteAdresse("file:///etc/passwd"));
    EXPECT_FALSE(IstErlaubteAdresse("-e evil"));
    EXPECT_FALSE(IstErlaubteAdresse("javascript:alert(1)"));
    // The scheme is accepted, so it is the line break inside that gets this address refused.
    EXPECT_FALSE(IstErlaubteAdresse("https://x\nrm"));
    EXPECT_FALSE(IstErlaubteAdresse("https://"));
    EXPECT_FALSE(AdresseOeffnen("/bin/sh"));
    EXPECT_FALSE(ShellOeffnen("", {}, false));
    // A program that does not exist yields false, not an exception.
    EXPECT_FALSE(ShellOeffnen("/kein/solches/programm", {"a"}, false));
}

TEST(TischDienste, DocumentLookedUpInProgramThenDataFolder) {
    const std::string ordner = ::testing::TempDir() + "tischdienste_dok/";
    // The document is put only into "daten", so the search has to miss the first folder before it
    // finds it.
    std::filesystem::create_directories(ordner + "daten");
    { std::ofstream(ordner + "daten/regeln.txt") << "x"; }
    std::string geoeffnet;
    // Takes the place of the real opener: it records the path and reports success, so no program
    // starts.
    auto merken = [&](const std::string& p) {
        geoeffnet = p;
        return true;
    };
    EXPECT_EQ(DateiMitProgrammOeffnen("regeln.txt", ordner, ordner + "daten/", merken),
              ordner + "daten/regeln.txt");
    EXPECT_EQ(geoeffnet, ordner + "daten/regeln.txt");
    EXPECT_EQ(DateiMitProgrammOeffnen("fehlt.txt", ordner, ordner + "daten/", merken), "");
}

TEST(TischDienste, CompletionRates) {
    TOnlineSitze s;
    // The fields go to seats 1 to 4 in order; a word and an empty field both become 1000.
    FsrWerteSetzen(s, "990&wort&&1000");
    EXPECT_EQ(s.SitzFSR, (std::array<int, 5>{0, 990, 1000, 1000, 1000}));
    // A shorter list is accepted, and the seats it leaves out stand at 1000.
    FsrWerteSetzen(s, "500");
    EXPECT_EQ(s.SitzFSR, (std::array<int, 5>{0, 500, 1000, 1000, 1000}));
}

TEST(TischDienste, RelayNamesRefuseASeatOutsideTheTable) {
    TOnlineSitze s;
    std::string fehler;
    // The last field is the own seat: 0 and 5 lie just outside 1 to 4, the last two are no
    // numbers.
    for (const char* sitz : {"0", "5", "-1", "x", ""}) {
        EXPECT_FALSE(VServerNamenSetzen(s, std::string("G1&Anna&Beat&Cla&Dora&") + sitz, fehler)) << sitz;
        EXPECT_FALSE(fehler.empty());
        // A refused message leaves the record as it was, so the seat must be checked before names
        // are stored.
        EXPECT_EQ(s.EigenerSitz, -1);
        EXPECT_TRUE(s.SitzNamen[1].empty());
    }
    EXPECT_FALSE(VServerNamenSetzen(s, "G1&Anna", fehler));
    // The first name has 22 characters: SitzNamen keeps 14 of them, LinkNamen all. The empty
    // second name leaves seat 2 unconnected.
    ASSERT_TRUE(VServerNamenSetzen(s, "G1&Anna-Barbara-Katharina&&Cla&Dora&3", fehler));
    EXPECT_EQ(s.SitzNamen[1], "Anna-Barbara-K");
    EXPECT_EQ(s.LinkNamen[1], "Anna-Barbara-Katharina");
    EXPECT_FALSE(s.Verbunden[2]);
    EXPECT_EQ(s.EigenerSitz, 3);
    EXPECT_EQ(s.RelaisRolle, 2);
}

TEST(TischDienste, LeaveWishOnlyForTheRunningGame) {
    TOnlineSitze s;
    s.SitzNamen[2] = "Beat";
    EXPECT_EQ(SpielVerlassenMeldung(s, "Beat&x&G7", "G8", 5.0, "12:00"), "");
    EXPECT_EQ(s.VerlassenWunschZeit[2], 0.0);
    EXPECT_EQ(SpielVerlassenMeldung(s, "Beat&x&G8", "G8", 5.0, "12:00"),
              "12:00: Wir erhalten die Meldung, dass Beat das Spiel G8 verlassen will.");
    EXPECT_EQ(s.VerlassenWunschZeit[2], 5.0);
}

TEST(TischDienste, OnlineTimerAsksOnceEveryFiveSeconds) {
    TOnlineTimerPruefung p;
    EXPECT_EQ(p.Pruefen(false, 10000, false, false), 1);
    EXPECT_EQ(p.Pruefen(false, 12000, false, false), 0);
    EXPECT_EQ(p.Pruefen(false, 15000, true, true), 2);
    // 100 lies below the last 15000, which counts as due; otherwise the timer would stay silent
    // until the count caught up.
    EXPECT_EQ(p.Pruefen(false, 100, false, false), 1);  // the tick count wrapped
    TOnlineTimerPruefung server;
    // A fresh object would be due at 10000, as above, so the first argument alone suppresses the
    // request.
    EXPECT_EQ(server.Pruefen(true, 10000, false, false), 0);
}

}  // namespace
