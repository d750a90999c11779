/*
 * Checks the shell's services and their free helper functions against a hand-set clock, a
 * recording context and a log double, so that sleeps, priority changes and repaints become values
 * to compare. The free helpers run on small tables of inputs. The tests of the service object
 * share a fixture that gives every test a fresh folder, clock, context and log. Such a test moves
 * the clock or flips a context flag, calls the service, then reads the return value or what the
 * doubles recorded. Calls within one test build on the state left by earlier ones, so their order
 * matters.
 */
#include "duzo/shell/shelldienste.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/dateiersetzen.h"
#include "common/inidatei.h"
#include "platform/clock.h"
#include "tests/duzo/shell/dienste_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

using namespace common;
using namespace platform;
using namespace duzo;
using namespace duzo::shell;

namespace {

// Context double that records what the services ask for and answers from plain fields. A test sets
// the fields before the call and reads the lists after it.
struct TTestKontext : shellrollen::TKontextDouble {
    std::vector<std::string> Meldungen;
    std::vector<int> Prioritaeten;
    // Result handed back for a priority request; the request is recorded even when this is false,
    // so failed attempts can be counted too.
    bool PrioritaetGelingt = true;
    int NeuZeichnen = 0;
    bool Online = false, Netz = false;
    int Intervall = 1000;
    std::vector<std::string> Deinstall;
    void InfoMeldung(const std::string& text) override { Meldungen.push_back(text); }
    bool ProzessPrioritaetSetzen(int klasse) override {
        Prioritaeten.push_back(klasse);
        return PrioritaetGelingt;
    }
    void TischNeuZeichnen() override { ++NeuZeichnen; }
    bool IstOnlineVerbunden() override { return Online; }
    bool IstNetzSpiel() override { return Netz; }
    int PanelIntervall() override { return Intervall; }
    void DeinstallDateiMerken(const std::string& name) override { Deinstall.push_back(name); }
    std::vector<std::string> Geoeffnet;
    bool ShellOeffnen(const std::string& adresse) override {
        Geoeffnet.push_back(adresse);
        return true;
    }
};

// Dienste is declared last because it is built from the other members, and members are constructed
// in declaration order and destroyed in reverse. Tests change Uhr and Kontext after construction
// and the service sees the new values.
struct ShellDiensteTest : ::testing::Test {
    TTempOrdner Ordner;
    TTestUhr Uhr;
    TTestKontext Kontext;
    TTestLog Log;
    TShellDienste Dienste{Ordner.Name(), "/opt/duzo/", Uhr, Kontext, Log};
};

// A whole file is replaced, never truncated and written where it lies: a kill in between must not
// lose it. A second name of the old file (a hard link) keeps the old text; the new one is
// Windows-1252 on disk.
TEST(AnsiSchreiben, ReplacesTheFileInsteadOfWritingIntoIt) {
    TTempOrdner ordner;
    const std::string datei = ordner.Name() + "nachposten3.txt", zweiter = ordner.Name() + "alt.txt";
    ASSERT_TRUE(AnsiSchreiben(datei, "URL=a\r\n"));
    std::filesystem::create_hard_link(datei, zweiter);
    ASSERT_TRUE(AnsiSchreiben(datei, "Grüsse\r\n"));
    EXPECT_EQ(*common::DateiLesen(zweiter), "URL=a\r\n");
    EXPECT_EQ(*common::DateiLesen(datei), "Gr\xFCsse\r\n");
    // The intermediate file must be gone after a successful replacement, or it would stay beside
    // the real one.
    EXPECT_FALSE(std::filesystem::exists(datei + ".neu"));
}

// The split is at the first separator: "a&b&c" gives "a" and leaves "b&c". Without a separator the
// whole text becomes the head. "abc" and "a&" both leave an empty rest, so the rest alone does not
// tell whether a separator was there.
TEST(TeilAbtrennen, TakesTheHeadAndLeavesTheRest) {
    struct Fall {
        std::string text, kopf, rest;
    } faelle[] = {{"a&b&c", "a", "b&c"}, {"abc", "abc", ""}, {"&x", "", "x"}, {"", "", ""}, {"a&", "a", ""}};
    for (const auto& f : faelle) {
        // The head starts as "alt" so that the rows with an empty head prove it is overwritten,
        // not merely left alone.
        std::string text = f.text, kopf = "alt";
        TeilAbtrennen(text, '&', kopf);
        EXPECT_EQ(kopf, f.kopf) << f.text;
        EXPECT_EQ(text, f.rest) << f.text;
    }
}

// An empty text counts as 0 without a log entry, unlike text that is no number.
TEST(StrToFloatK, ReadsBothSeparatorsWithoutRegardToTheLocale) {
    struct Fall {
        const char* text;
        double wert;
    } faelle[] = {{"1.5", 1.5}, {"1,5", 1.5}, {"-1,5", -1.5}, {"+2,25", 2.25},
                  {".5", 0.5},  {"", 0},      {"12", 12},     {"45000,125", 45000.125}};
    for (const auto& f : faelle) {
        TTestLog log;
        EXPECT_DOUBLE_EQ(StrToFloatK(f.text, &log), f.wert) << f.text;
        EXPECT_TRUE(log.Tags.empty()) << f.text;
    }
}

// A point and a comma together are not read as thousands and decimal separators: "1.000,5" is
// rejected as a whole. Both failures return 0, so the log entry with the offending text is what
// sets them apart from a real zero.
TEST(StrToFloatK, NoNumberGivesZeroAndIsLogged) {
    TTestLog log;
    EXPECT_EQ(StrToFloatK("1.000,5", &log), 0);
    EXPECT_EQ(StrToFloatK("abc", &log), 0);
    ASSERT_EQ(log.Tags.size(), 2u);
    EXPECT_EQ(log.Tags[1], "strtofloatk a=abc");
}

// Other characters are skipped, a minus sign included: "a1b2" gives 1, then 1 * 10 + 2 = 12, and
// "x-0-7" gives 7. No digits give 0.
TEST(ZiffernZuZahl, ReadsTheDigitsInOrder) {
    EXPECT_EQ(ZiffernZuZahl("a1b2"), 12);
    EXPECT_EQ(ZiffernZuZahl(""), 0);
    EXPECT_EQ(ZiffernZuZahl("x-0-7"), 7);
}

// The arguments are platform, major, minor, build and service pack. The comma appears only with a
// service pack text, and an unknown combination is spelled out from its numbers.
TEST(WindowsVersionText, NamesKnownVersionsAndSpellsOutOthers) {
    EXPECT_EQ(WindowsVersionTextAus(2, 5, 1, 2600, "Service Pack 2"),
              "Windows XP Build 2600, Service Pack 2");
    EXPECT_EQ(WindowsVersionTextAus(1, 4, 10, 2222, ""), "Windows 98 Build 2222");
    EXPECT_EQ(WindowsVersionTextAus(2, 10, 0, 19045, ""), "Windows 2 - 10 - 0 Build 19045");
    // Starts at -1 so that the expected 0 must have been written by the call.
    int plattform = -1;
    std::string text;
    WindowsVersionText(plattform, text);
    EXPECT_EQ(plattform, 0);
    EXPECT_FALSE(text.empty());
}

// The first four rows give 0, meaning no seat: a false first field, a second field of 1, both
// counts at 0, and counts of 2 and 2 with a second field of 4. The other rows yield seats 1 to 4,
// with odd ticks 1 and 7 and even ticks 2 and 8.
TEST(BestOfVorhandWaehlen, ChoosesByWinsAndTickParity) {
    struct Fall {
        TBestOfStand stand;
        std::uint32_t tick;
        int sitz;
    } faelle[] = {
        {{false, 3, 1, 0, true}, 1, 0}, {{true, 1, 1, 0, true}, 1, 0},  {{true, 3, 0, 0, true}, 1, 0},
        {{true, 4, 2, 2, true}, 1, 0},  {{true, 3, 1, 1, true}, 1, 4},  {{true, 3, 1, 0, true}, 2, 2},
        {{true, 3, 0, 1, false}, 7, 3}, {{true, 5, 2, 1, false}, 8, 1},
    };
    for (const auto& f : faelle) EXPECT_EQ(BestOfVorhandWaehlen(f.stand, f.tick), f.sitz);
}

// The counter is passed by reference and moves on with the call, so four calls from 9 return 9 to
// 12. From 8 the result is 0.
TEST(TrumpfTest, StartsAtNineAndSkipsEight) {
    std::uint8_t n = 9;
    std::vector<int> gezeichnet;
    for (int i = 0; i < 4; ++i) gezeichnet.push_back(TrumpfTestNaechstes(n));
    EXPECT_EQ(gezeichnet, (std::vector<int>{9, 10, 11, 12}));
    n = 8;
    EXPECT_EQ(TrumpfTestNaechstes(n), 0);
    // Parameters are joined whole with a newline after each one; slashes inside a parameter do not
    // split it.
    EXPECT_EQ(ParameterText({"/PORT:7000/ADDR:x/USER:y", "b"}), "/PORT:7000/ADDR:x/USER:y\nb\n");
}

// Until a time base is set, the clock's own UTC is returned. Afterwards the result is the base
// plus elapsed days, and Uhr.Utc no longer counts. Sixty days are 5,184,000,000 ms; cut to 32 bits
// that would be 889,032,704 ms, about 10.3 days, and the result would fall near 46010.3 instead of
// 46060. TickZahl, by contrast, does keep the 32-bit value.
TEST_F(ShellDiensteTest, JetztUtcAddsTheClockToTheTimeBaseWithoutWrapping) {
    Uhr.Utc = 46000.5;
    EXPECT_DOUBLE_EQ(Dienste.JetztUTC(), 46000.5);
    Dienste.ZeitbasisSetzen(46000.0);
    // 60 days of uptime: beyond the 32-bit tick, which wraps after 49.7 days.
    Uhr.Ms = 60ull * 86'400'000;
    EXPECT_DOUBLE_EQ(Dienste.JetztUTC(), 46060.0);
    EXPECT_DOUBLE_EQ(Dienste.TickZahl(), static_cast<double>(static_cast<std::uint32_t>(Uhr.Ms)));
}

TEST(SystemUhr, RestsOnThePlatformsSixtyFourBitClock) {
    setClockForTests([] { return (std::uint64_t{1} << 32) + 5; }, [] { return 46005.25; });
    EXPECT_EQ(SystemUhr().MonotonMs(), (std::uint64_t{1} << 32) + 5);
    EXPECT_EQ(SystemUhr().GetTickCount(), 5u);
    EXPECT_DOUBLE_EQ(SystemUhr().SystemzeitUTC(), 46005.25);
    // The replacement clock lives outside the SystemUhr objects, so it has to be removed or it
    // would reach later tests. The real time must then lie after day 46005, which is 14.12.2025.
    setClockForTests(nullptr, nullptr);
    EXPECT_GT(SystemUhr().SystemzeitUTC(), 46005.0);
}

// Before the start the running time is 0. The start stamp is 2^30 - 501 and the later one 2^30 +
// 999, whose low 30 bits are 999. The difference modulo 2^30 is still 1500 ms, added to the start
// value as a fraction of a day.
TEST_F(ShellDiensteTest, TournamentClockSurvivesTheThirtyBitWrap) {
    EXPECT_EQ(Dienste.TurnierLaufzeit(), 0);
    Uhr.Ms = 0x3FFF'FFFFull - 500;
    Dienste.TurnierUhrStarten(45000.0);
    Uhr.Ms += 1500;  // the low 30 bits wrap
    EXPECT_DOUBLE_EQ(Dienste.TurnierLaufzeit(), 45000.0 + 1500.0 / 86'400'000);
}

TEST_F(ShellDiensteTest, PanelWaitsOnlyForTheRestOfTheInterval) {
    Uhr.Ms = 5000;
    Dienste.PanelWarten();  // stamp 0: long past
    EXPECT_TRUE(Uhr.Geschlafen.empty());
    Uhr.Ms += 300;
    Dienste.PanelWarten();
    // 300 ms of the 1000 ms interval have passed, so 700 remain. After a further 2000 ms nothing
    // remains, and no second sleep is recorded.
    EXPECT_EQ(Uhr.Geschlafen, std::vector<std::uint32_t>{700});
    Uhr.Ms += 2000;
    Dienste.PanelWarten();
    EXPECT_EQ(Uhr.Geschlafen.size(), 1u);
}

TEST_F(ShellDiensteTest, AnimationShareAndCardPacing) {
    Uhr.Ms = 10'000;
    Dienste.AnimationsUhrStarten();
    Uhr.Ms += 250;
    EXPECT_DOUBLE_EQ(Dienste.AnimationsAnteil(1000), 0.25);
    // A duration of zero or less cannot be divided by; it yields a share just above 1, as for an
    // animation already over.
    EXPECT_DOUBLE_EQ(Dienste.AnimationsAnteil(0), 1.0001);
    EXPECT_DOUBLE_EQ(Dienste.AnimationsAnteil(-5), 1.0001);

    // The clock stands at 10,250, so the stamp 10,000 is 250 ms old. A long past stamp still gives
    // 1, and one ahead of the clock gives 2000 rather than the 9,750 ms between them. Raising the
    // second argument from 3 to 9 shortens the wait from 1050 to 300.
    EXPECT_EQ(Dienste.ZeitBisNaechsteKarte(10'000, 3), 1050);
    EXPECT_EQ(Dienste.ZeitBisNaechsteKarte(5'000, 3), 1);
    EXPECT_EQ(Dienste.ZeitBisNaechsteKarte(20'000, 3), 2000);
    EXPECT_EQ(Dienste.ZeitBisNaechsteKarte(10'000, 9), 300);
}

// Values are held between 10 and 3000 before the maximum is taken: -5 counts as 10, 5000 as 3000,
// and a later 200 changes nothing.
TEST_F(ShellDiensteTest, ThinkTimeIsClampedAndKeepsTheLongest) {
    Dienste.DenkzeitMerken(-5);
    EXPECT_EQ(Dienste.LaengsteDenkzeit(), 10);
    Dienste.DenkzeitMerken(5000);
    EXPECT_EQ(Dienste.LaengsteDenkzeit(), 3000);
    Dienste.DenkzeitMerken(200);
    EXPECT_EQ(Dienste.LaengsteDenkzeit(), 3000);
}

TEST_F(ShellDiensteTest, PriorityIsSetOnceAndNotRetriedAfterAFailure) {
    Dienste.SetzeProzessPrioritaet(0x20);
    Dienste.SetzeProzessPrioritaet(0x20);
    EXPECT_EQ(Kontext.Prioritaeten, std::vector<int>{0x20});
    Kontext.PrioritaetGelingt = false;
    Dienste.SetzeProzessPrioritaet(0x80);
    // After the failure with 0x80 this different class is not even tried: the context has seen two
    // requests in all, and the log holds one entry.
    Dienste.SetzeProzessPrioritaet(0x40);
    EXPECT_EQ(Kontext.Prioritaeten.size(), 2u);
    EXPECT_TRUE(Dienste.PrioritaetFehler());
    EXPECT_EQ(Log.Tags, std::vector<std::string>{"setprio"});
}

TEST_F(ShellDiensteTest, PlayModeKeepsThePreviousAndRepaintsOnChange) {
    Dienste.SetzeSpielmodus(3);
    // Setting the same mode again must return early; otherwise the previous mode would become 3
    // and the table would repaint twice.
    Dienste.SetzeSpielmodus(3);
    EXPECT_EQ(Dienste.Spielmodus(), 3);
    EXPECT_EQ(Dienste.VorherigerSpielmodus(), 0);
    EXPECT_EQ(Kontext.NeuZeichnen, 1);
}

TEST_F(ShellDiensteTest, TheBrowserGetsOnlyWebAndMailAddresses) {
    EXPECT_TRUE(Dienste.ImBrowserOeffnen("https://www.tavolina.example/update.html"));
    EXPECT_TRUE(Dienste.ImBrowserOeffnen("mailto:info@tavolina.example"));
    EXPECT_FALSE(Dienste.ImBrowserOeffnen("file:///etc/passwd"));
    EXPECT_FALSE(Dienste.ImBrowserOeffnen("/home/beat/setup.sh"));
    // An accepted scheme is not enough: a line break inside the address refuses it. The recorded
    // list shows that refused addresses do not get as far as ShellOeffnen.
    EXPECT_FALSE(Dienste.ImBrowserOeffnen("http://x\n--help"));
    EXPECT_EQ(Kontext.Geoeffnet, (std::vector<std::string>{"https://www.tavolina.example/update.html",
                                                           "mailto:info@tavolina.example"}));
}

TEST_F(ShellDiensteTest, RestartPathDependsOnTheOnlineLink) {
    EXPECT_EQ(Dienste.NeustartProgramm(), "/opt/duzo/duzo");
    Kontext.Online = true;
    EXPECT_EQ(Dienste.NeustartProgramm(), "/opt/duzo/kvOnline/kvOnline");
}

// The second key switches express on although the first says 0. With a missing file the result is
// false while the flag stays true, so the two must not be taken for one another. A network game
// gives true even without settings.
TEST_F(ShellDiensteTest, ExpressWeisFollowsTheSettingsAndTheTable) {
    DateiAnlegen(Ordner.Name() + "o.txt", "[Allgemein]\r\nExpressWeis=0\r\nExpressOfflineWieBeiOnline=1\r\n");
    TIniDatei optionen(Ordner.Name() + "o.txt");
    bool flag = false;
    EXPECT_TRUE(Dienste.ExpressWeisAktiv(optionen, flag));
    EXPECT_TRUE(flag);
    TIniDatei leer(Ordner.Name() + "fehlt.txt");
    EXPECT_FALSE(Dienste.ExpressWeisAktiv(leer, flag));
    EXPECT_TRUE(flag);
    Kontext.Netz = true;
    EXPECT_TRUE(Dienste.ExpressWeisAktiv(leer, flag));
}

TEST_F(ShellDiensteTest, MessageFilesAreShownInOrderAndDeleted) {
    EXPECT_FALSE(Dienste.MeldungsDateienZeigen());
    // The literal is split because a hex escape takes in all following hex digits: the "e" after
    // \xFC would become part of it.
    DateiAnlegen(Ordner.Name() + "jmess0.txt",
                 "Gr\xFC"
                 "ezi\r\nzweite Zeile\r\n");
    DateiAnlegen(Ordner.Name() + "jmess1.txt", "eins");
    DateiAnlegen(Ordner.Name() + "jmess3.txt",
                 "nach einer L\xFC"
                 "cke");
    // Counting starts at 0 and stops at the first gap, so jmess3.txt stays unread and undeleted.
    // Texts arrive as UTF-8 with plain newlines, and a last line without a line end gets one.
    EXPECT_TRUE(Dienste.MeldungsDateienZeigen());
    EXPECT_EQ(Kontext.Meldungen, (std::vector<std::string>{"Grüezi\nzweite Zeile\n", "eins\n"}));
    EXPECT_EQ(Kontext.Deinstall.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Ordner.Name() + "jmess0.txt"));
    EXPECT_TRUE(std::filesystem::exists(Ordner.Name() + "jmess3.txt"));
}

TEST_F(ShellDiensteTest, FileHelpers) {
    const std::string name = Ordner.Name() + "weg.txt";
    DateiAnlegen(name, "x");
    // Blanks around the name are trimmed before the file is deleted.
    DateiLoeschen("  " + name + " ");
    EXPECT_FALSE(std::filesystem::exists(name));
    DateiLoeschen(name);  // missing: nothing happens
    const auto vorher = std::filesystem::current_path();
    EXPECT_TRUE(InVerzeichnisWechseln(Ordner.Name()));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(Ordner.Pfad));
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(vorher);
    EXPECT_FALSE(Dienste.IstFensterOffen(""));
}

TEST(Namen, EnumerationNames) {
    EXPECT_EQ(SpielartName(13), "AlveraSchieber");
    EXPECT_EQ(SpielartName(21), "ModusBeiStart");
    EXPECT_EQ(SpielartName(99), "?");
    EXPECT_EQ(CoiffeurTypName(2), "Coiff2");
    // Day numbers count from 30.12.1899 and the fraction is the time of day: .75 of 24 hours is
    // 18:00.
    EXPECT_EQ(DatumText(46005.75), "14.12.2025");
    EXPECT_EQ(ZeitText(46005.75), "18:00:00");
}

}  // namespace
