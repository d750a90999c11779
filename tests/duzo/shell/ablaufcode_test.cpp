/*
 * Checks the log of a game, a list of "name=value" lines that is also written to a file, and the
 * replay that reads it back. The fixture joins the log to doubles for the game, the message
 * channel and the error log, with a temporary folder for the files. The writing tests add items
 * and compare list and file; the reading tests replace the list and look at what the doubles
 * recorded. A list has to open with the KVCODE line of the current game, because the readers find
 * nothing in the list of another one.
 */
#include "duzo/shell/ablaufcode.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/duzo/shell/dienste_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

using namespace common;
using namespace duzo;
using namespace duzo::shell;

namespace {

namespace fs = std::filesystem;

// The fields above the methods script the answers, and the vectors record the calls in order.
// FRunde is 2, which is why the replay tests use names with "R2" or "Runde_2".
struct TTestUmgebung : shellrollen::TAblaufUmgebungDouble {
    bool Netz = true, Server = true, ImSpiel = true;
    int FRunde = 2;
    TSpielSituation FSpiel{};
    std::vector<int> Gespielt;
    std::vector<std::pair<int, std::int64_t>> Befehle;
    std::vector<std::string> Info;
    std::vector<std::vector<int>> Gesetzt;  // 3x3, Guschti, Coiffeur in call order
    int LegalerSlot = 0;                    // 0: every slot is legal

    bool IstNetzSpiel() override { return Netz; }
    bool IstServer() override { return Server; }
    int Runde() override { return FRunde; }
    const TSpielSituation& Spiel() override { return FSpiel; }
    bool TischImSpielStatus() override { return ImSpiel; }
    void Sitz1KarteSpielen(int slot) override { Gespielt.push_back(slot); }
    bool BefehlPosten(int code, std::int64_t arg) override {
        Befehle.emplace_back(code, arg);
        return true;
    }
    // Echoes the requested slot unless LegalerSlot is set, so a test can tell a slot that passed
    // through this check from one that was merely kept.
    int GueltigeKarteWaehlen(const TSpielSituation&, int slot) override {
        return LegalerSlot ? LegalerSlot : slot;
    }
    void InfoPufferAnfuegen(const std::string& t) override { Info.push_back(t); }
    // The first number tells the three setters apart within the one vector: 33, 44 and 55. This
    // lets a single comparison cover both the arguments and the order of all accepted choices.
    void DreiMalDreiSetzen(int g, int p, int w) override { Gesetzt.push_back({33, g, p, w}); }
    void GuschtiSetzen(int p, int f, int a) override { Gesetzt.push_back({44, p, f, a}); }
    void CoiffeurWahlSetzen(int m, int z) override { Gesetzt.push_back({55, m, z}); }
    // Gives each mode a multiplier of its own, so a wrong mode shows up in the recorded value:
    // mode 4 gives 5.
    int CoiffeurMultiplikator(int modus) override { return modus + 1; }
};

struct TTestInfoKanal : TInfoKanal {
    std::vector<std::pair<std::string, int>> Gesendet;
    void InfoKanalSenden(const std::string& text, int quelle) override {
        Gesendet.emplace_back(text, quelle);
    }
};

// The first two parts name the files, with a hyphen for the log (20261214-081741ablc.dat) and with
// an underscore for the tournament files (20261214_081741a.dat). The last part is the table
// identifier.
constexpr const char* kCode = "20261214-081741-T42";

struct AblaufcodeTest : ::testing::Test {
    TTempOrdner Ordner;
    TTestUmgebung Umgebung;
    TTestInfoKanal Kanal;
    TTestLog Log;
    // Stays below the folder and the doubles, since members are built in the order of declaration
    // and this one is constructed from them.
    TAblaufcode A{Ordner.Name(), Umgebung, Kanal, Log};

    AblaufcodeTest() {
        // Creates "spiele" along with its subfolder. Tests that expect no log file therefore count
        // exactly one entry in "spiele", the subfolder itself.
        fs::create_directories(Ordner.Name() + "spiele/evtspaeter");
        A.SpielCode = kCode;
        std::memset(&Umgebung.FSpiel, 0, sizeof Umgebung.FSpiel);
    }
    std::string Datei() { return DateiLesen(Ordner.Name() + "spiele/20261214-081741ablc.dat"); }
    std::vector<std::string> Liste() { return A.AblaufcodeListe(); }
    void Merken(const std::vector<std::string>& eintraege) {
        for (const auto& e : eintraege) A.AblaufcodeZeileMerken(e);
    }
};

TEST_F(AblaufcodeTest, KvcodeFirstWritesTheWholeListOnce) {
    A.AblaufcodeSchreiben("KVCODE", Umgebung.FSpiel, 1, kCode, 0);
    A.AblaufcodeSchreiben("Modus", Umgebung.FSpiel, 1, "13", 0);
    // A name that is already in the list keeps its first value, so 12 is dropped and the file does
    // not grow either.
    A.AblaufcodeSchreiben("Modus", Umgebung.FSpiel, 1, "12", 0);
    EXPECT_EQ(Liste(), (std::vector<std::string>{std::string("KVCODE=") + kCode, "Modus=13"}));
    EXPECT_EQ(Datei(), std::string("KVCODE=") + kCode + "\r\nModus=13\r\n");
    EXPECT_TRUE(A.GehoertZumSpiel());
}

TEST_F(AblaufcodeTest, FirstItemOtherThanKvcodeStillStartsTheFileWithIt) {
    A.AblaufcodeSchreiben("Modus", Umgebung.FSpiel, 1, "13", 0);
    A.AblaufcodeSchreiben("KVCODE", Umgebung.FSpiel, 1, kCode, 0);  // already present: dropped
    A.AblaufcodeSchreiben("Misère", Umgebung.FSpiel, 1, "1", 0);
    EXPECT_EQ(Liste(), (std::vector<std::string>{std::string("KVCODE=") + kCode, "Modus=13", "Misère=1"}));
    // On disk in Windows-1252.
    EXPECT_EQ(Datei(), std::string("KVCODE=") + kCode + "\r\nModus=13\r\nMis\xE8re=1\r\n");
}

// The number at the end of the call means something different for each name. For KARTE it is the
// slot: slot 5 of seat 3, the seat to move, holds suit 2 and value 7, which gives "27" under round
// 4 and 14 cards played. For CTR and DIFF it is the seat, and for COIFFZEITLIMITE the value
// itself. STR and the unknown name leave no line.
TEST_F(AblaufcodeTest, ItemsAreBuiltByName) {
    TSpielSituation& s = Umgebung.FSpiel;
    s.AmZug = 3;
    s.KartenGespielt = 14;
    s.Hand[3][5].Farbe = 2;
    s.Hand[3][5].Wert = 7;
    A.AblaufcodeSchreiben("KVCODE", s, 4, kCode, 0);
    A.AblaufcodeSchreiben("KARTE", s, 4, "", 5);
    A.AblaufcodeSchreiben("CTR", s, 4, "F4J1", 2);
    A.AblaufcodeSchreiben("DREIxDREI", s, 4, "7", 0);
    A.AblaufcodeSchreiben("DIFF", s, 4, "57", 3);
    A.AblaufcodeSchreiben("COIFFZEITLIMITE", s, 4, "", 30);
    A.AblaufcodeSchreiben("CoiffPunkte", s, 4, "1,2,", 0);
    A.AblaufcodeSchreiben("TCPNamen", s, 4, "Anna", 2);
    A.AblaufcodeSchreiben("STR", s, 4, "x", 0);
    A.AblaufcodeSchreiben("Unbekannt", s, 4, "x", 0);
    EXPECT_EQ(Liste(),
              (std::vector<std::string>{std::string("KVCODE=") + kCode, "KARTE_R4_A14=27", "CTR_R4_S2=F4J1",
                                        "DREIxDREI_R4_S14=7", "DIFF4_3=57", "COIFFZEITLIMITE=30",
                                        "CoiffPunkte_4=1,2,", "TCPNamen2=Anna"}));
}

TEST_F(AblaufcodeTest, OnlyTheOrganiserRecordsAndOnlyItsOwnGame) {
    Umgebung.Server = false;
    A.AblaufcodeZeileMerken("Modus=13");
    EXPECT_TRUE(Liste().empty());
    Umgebung.Server = true;
    // An incoming entry has the form "game code&name=value". The first one carries the code of
    // another game, the second has no equals sign.
    A.AblaufcodeEintragen("20261214-000000-X&KARTE_R1_A0=23");
    A.AblaufcodeEintragen(std::string(kCode) + "&ohneGleich");
    // Both add the game's KVCODE line but record nothing else.
    EXPECT_EQ(Liste(), std::vector<std::string>{std::string("KVCODE=") + kCode});
    EXPECT_EQ(Datei(), std::string("KVCODE=") + kCode + "\r\n");
}

TEST_F(AblaufcodeTest, ALineBreakInAnItemPlantsNoFurtherItem) {
    // A player's name or a peer's control item holding CR LF must not add a line of its own.
    A.AblaufcodeSchreiben("KVCODE", Umgebung.FSpiel, 1, kCode, 0);
    A.AblaufcodeSchreiben("TCPNamen", Umgebung.FSpiel, 1, "Anna\r\nSpielBeendet=1", 2);
    A.AblaufcodeZeileMerken("KARTE_R1_A0=23\nwerimersten=3");
    // Each CR and each LF becomes one blank, so CR LF leaves two blanks and a lone LF one. The
    // injected text stays inside the value of its item, where a search by name does not find it.
    EXPECT_EQ(Datei(), std::string("KVCODE=") + kCode + "\r\nTCPNamen2=Anna  SpielBeendet=1\r\n" +
                           "KARTE_R1_A0=23 werimersten=3\r\n");
    EXPECT_EQ(A.AblaufcodeWert("SpielBeendet"), std::nullopt);
    EXPECT_EQ(A.AblaufcodeWert("werimersten"), std::nullopt);
}

// Seven characters are too few to name a file. This is no error: the list still takes the KVCODE
// line and the item, and nothing is logged.
TEST_F(AblaufcodeTest, ShortCodeKeepsTheListButWritesNoFile) {
    A.SpielCode = "2026121";
    A.AblaufcodeZeileMerken("Modus=13");
    EXPECT_EQ(Liste().size(), 2u);
    EXPECT_TRUE(fs::is_empty(Ordner.Name() + "spiele/evtspaeter"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Ordner.Name() + "spiele"), fs::directory_iterator()), 1);
    EXPECT_TRUE(Log.Tags.empty());
}

TEST_F(AblaufcodeTest, UnsafeGameCodeNamesNoFile) {
    A.SpielCode = "../../../../tmp/x-1";
    A.AblaufcodeZeileMerken("Modus=13");
    // The list works as usual, but the file name is empty and, unlike with a code that is too
    // short, an error is logged.
    EXPECT_EQ(Liste().size(), 2u);
    EXPECT_EQ(A.DateiName(), "");
    EXPECT_FALSE(Log.Tags.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(Ordner.Name() + "spiele"), fs::directory_iterator()), 1);
    EXPECT_TRUE(SpielCodeSicher(kCode));
    for (const char* code : {"", "a/b", "a b", "a.b", "ab\xC3\xA4", "a\\b"})
        EXPECT_FALSE(SpielCodeSicher(code)) << code;
}

TEST_F(AblaufcodeTest, ReadersFindNothingInAnotherGamesList) {
    A.ListeErsetzen({"KVCODE=20200101-000000-Z", "werimersten=3", "DiffTrumpf_Runde_2=4"});
    std::string wert;
    EXPECT_FALSE(A.AblaufcodeLesen("werimersten", wert));
    // 9 is the answer for no logged trump; a list of another game gives it even though it has an
    // entry for round 2.
    EXPECT_EQ(A.DiffTrumpfDerRunde(), 9);
    EXPECT_EQ(A.AblaufcodeWert("werimersten"), std::nullopt);
    // The lower-case "kvcode" is accepted as the game's line, and "WERimersten" further down finds
    // its entry: names are compared without regard to case.
    A.ListeErsetzen({std::string("kvcode=") + kCode, "werimersten=3", "DiffTrumpf_Runde_2=4", "linet_2=abc"});
    EXPECT_TRUE(A.AblaufcodeLesen("werimersten", wert));
    EXPECT_EQ(wert, "3");
    EXPECT_EQ(A.DiffTrumpfDerRunde(), 4);
    EXPECT_EQ(A.KartenverteilungAusAblaufcode(2), "abc");
    // A missing deal comes back as an empty string, while AblaufcodeWert reports a missing name as
    // nullopt.
    EXPECT_EQ(A.KartenverteilungAusAblaufcode(3), "");
    EXPECT_EQ(A.AblaufcodeWert("WERimersten"), "3");
    EXPECT_EQ(A.AblaufcodeWert("linet_3"), std::nullopt);
    EXPECT_FALSE(A.AblaufcodeLesen("sonstwas", wert));
}

// Reading KARTE also plays the card, and the result says whether that happened. "23" is suit 2 and
// value 3, index 2 * 9 + 3 = 21, where Platz names slot 5. "24" is well formed, but Platz has no
// slot for it. "29" is the one case that logs: its index 27 would already belong to suit 3.
TEST_F(AblaufcodeTest, LoggedCardOfSeatOneIsPlayed) {
    Umgebung.FSpiel.KartenGespielt = 6;
    Umgebung.FSpiel.Platz[2 * 9 + 3] = 5;
    struct Fall {
        const char* wert;
        int slot;  // 0: nothing played
        bool geloggt;
    } faelle[] = {{"23", 5, false}, {"2", 0, false},  {"43", 0, false}, {"x3", 0, false},
                  {"29", 0, true},  {"24", 0, false}, {"233", 0, false}};
    for (const auto& f : faelle) {
        A.ListeErsetzen({std::string("KVCODE=") + kCode, std::string("KARTE_R2_A6=") + f.wert});
        Umgebung.Gespielt.clear();
        Log.Tags.clear();
        std::string wert;
        EXPECT_EQ(A.AblaufcodeLesen("KARTE", wert), f.slot != 0) << f.wert;
        EXPECT_EQ(Umgebung.Gespielt, f.slot ? std::vector<int>{f.slot} : std::vector<int>{}) << f.wert;
        EXPECT_EQ(!Log.Tags.empty(), f.geloggt) << f.wert;
    }
}

TEST_F(AblaufcodeTest, ReplayTakesTheLoggedSlotAndKeepsItLegal) {
    TSpielSituation s{};
    std::memset(&s, 0, sizeof s);
    s.KartenGespielt = 9;
    s.Platz[KartenIndex(1, 8)] = 7;
    A.ListeErsetzen({std::string("KVCODE=") + kCode, "KARTE_R2_A9=18"});
    int slot = 2;
    A.KarteAusAblaufcode(s, slot);
    EXPECT_EQ(slot, 7);
    // With no entry for this point the proposed slot stays, but it still goes through the check
    // for a legal card, as the last step with LegalerSlot 4 shows.
    s.KartenGespielt = 10;  // nothing logged here
    slot = 2;
    A.KarteAusAblaufcode(s, slot);
    EXPECT_EQ(slot, 2);
    Umgebung.LegalerSlot = 4;
    A.KarteAusAblaufcode(s, slot);
    EXPECT_EQ(slot, 4);
}

TEST_F(AblaufcodeTest, SeatOnesReplayIsRequestedOncePerPointOfTheRound) {
    TSpielSituation s{};
    std::memset(&s, 0, sizeof s);
    s.AmZug = 1;
    s.KartenGespielt = 4;
    A.AblaufcodeStichPruefen(s);
    // The same point of the round asks only once. ZugLogMarke remembers it as game code, round and
    // cards played; clearing the mark lets the same position ask again.
    A.AblaufcodeStichPruefen(s);
    s.AmZug = 2;
    s.KartenGespielt = 5;
    A.AblaufcodeStichPruefen(s);
    s.AmZug = 1;
    s.KartenGespielt = 8;
    A.AblaufcodeStichPruefen(s);
    EXPECT_EQ(Umgebung.Befehle, (std::vector<std::pair<int, std::int64_t>>{{16, 1}, {16, 1}}));
    EXPECT_EQ(A.ZugLogMarke, std::string(kCode) + "R2S8");
    A.ZugLogMarke.clear();
    A.AblaufcodeStichPruefen(s);
    EXPECT_EQ(Umgebung.Befehle.size(), 3u);
}

TEST_F(AblaufcodeTest, LoggedChoicesOfThreeByThreeGuschtiAndCoiffeur) {
    TSpielSituation s{};
    std::memset(&s, 0, sizeof s);
    s.KartenGespielt = 0;
    s.StichNr = 4;
    // Replaces the list instead of adding to it, because a second item of the same name would be
    // dropped in favour of the first.
    auto mit = [&](const std::string& zeile) { A.ListeErsetzen({std::string("KVCODE=") + kCode, zeile}); };
    Umgebung.FSpiel = s;
    mit("DREIxDREI_R2_S0=7");
    EXPECT_TRUE(A.DreiMalDreiAusAblaufcode(s));
    mit("DREIxDREI_R2_S0=12");
    EXPECT_FALSE(A.DreiMalDreiAusAblaufcode(s));
    EXPECT_EQ(Log.Tags.size(), 1u);
    // Umgebung.FSpiel still has StichNr 4, so the refusal follows the position passed in. It logs
    // nothing.
    s.StichNr = 9;
    mit("DREIxDREI_R2_S0=3");
    EXPECT_FALSE(A.DreiMalDreiAusAblaufcode(s));

    // Wrong letters, a missing digit and a suit of 6 are refused, while 5 is still taken below.
    for (const char* falsch : {"F6A4", "F4B5", "X4A4", "F4A"}) {
        mit(std::string("GUSCHTI_R2=") + falsch);
        EXPECT_FALSE(A.GuschtiAusAblaufcode()) << falsch;
    }
    mit("GUSCHTI_R2=F5A4");
    EXPECT_TRUE(A.GuschtiAusAblaufcode());

    // "F4J1" is mode 4 with its multiplier 5 doubled to 10, "F4J0" leaves it at 5, and "geschoben"
    // is passed on as mode 8 with -1. Values that are refused set nothing, so only these three
    // calls with 55 are recorded.
    struct Fall {
        const char* wert;
        bool genommen;
    } ctr[] = {{"F4J1", true},  {"F4J0", true},  {"geschoben", true}, {"F4", false},
               {"X4J0", false}, {"F4X1", false}, {"FxJ0", false},     {"F25J0", false}};
    for (const auto& f : ctr) {
        mit(std::string("CTR_R2_S3=") + f.wert);
        EXPECT_EQ(A.CoiffeurTrumpfAusAblaufcode(3), f.genommen) << f.wert;
    }
    EXPECT_FALSE(A.CoiffeurTrumpfAusAblaufcode(7));
    EXPECT_EQ(Umgebung.Gesetzt, (std::vector<std::vector<int>>{
                                    {33, 2, 0, 7}, {44, 0, 5, 4}, {55, 4, 10}, {55, 4, 5}, {55, 8, -1}}));
    EXPECT_EQ(Umgebung.Info.front(), "Auto-CTR : F4J1");
    EXPECT_EQ(Log.Tags.size(), 3u);  // 3x3 value 12, mode 25, seat 7
}

TEST_F(AblaufcodeTest, DifferenzlerTrumpIsRangeChecked) {
    // 18 is the highest trump taken. The last three values all give 9, but only two of them are
    // logged.
    for (auto [wert, trumpf] :
         std::vector<std::pair<std::string, int>>{{"3", 3}, {"18", 18}, {"x", 9}, {"19", 9}, {"-1", 9}}) {
        A.ListeErsetzen({std::string("KVCODE=") + kCode, "DiffTrumpf_Runde_2=" + wert});
        EXPECT_EQ(A.DiffTrumpfDerRunde(), trumpf) << wert;
    }
    EXPECT_EQ(Log.Tags.size(), 2u);
}

// At first seat s maps to 5 - s, and the index form differs only in giving 0 for 4. SitzVersatz is
// added before wrapping: seat 1 with an offset of 2 gives 5 - 1 + 2 = 6, which wraps to 2. Numbers
// outside 1 to 4 must still land in range.
TEST_F(AblaufcodeTest, SeatMirroring) {
    std::vector<int> g, i;
    for (int s = 1; s <= 4; ++s) {
        g.push_back(A.SitzGespiegelt(s));
        i.push_back(A.SitzGespiegeltIndex(s));
    }
    EXPECT_EQ(g, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(i, (std::vector<int>{0, 3, 2, 1}));
    A.SitzVersatz = 2;
    EXPECT_EQ(A.SitzGespiegelt(1), 2);
    EXPECT_EQ(A.SitzGespiegelt(3), 4);
    EXPECT_EQ(A.SitzGespiegeltIndex(4), 3);
    for (int s : {-7, 0, 5, 99}) {
        EXPECT_GE(A.SitzGespiegelt(s), 1);
        EXPECT_LE(A.SitzGespiegelt(s), 4);
        EXPECT_GE(A.SitzGespiegeltIndex(s), 0);
        EXPECT_LE(A.SitzGespiegeltIndex(s), 3);
    }
}

TEST_F(AblaufcodeTest, ClearingTellsTheOnlineClient) {
    A.AblaufcodeZeileMerken("Modus=13");
    A.AblaufcodeLoeschen();
    EXPECT_TRUE(Liste().empty());
    EXPECT_EQ(Kanal.Gesendet, (std::vector<std::pair<std::string, int>>{{"Ablaufcode löschen", 202}}));
}

TEST_F(AblaufcodeTest, TournamentFilesOfTheGameAreDeleted) {
    const std::string sp = Ordner.Name() + "spiele/", ev = sp + "evtspaeter/";
    // Only the first two names match. The case of the extension does not matter, and both folders
    // are searched. The others differ in the last digit, in the extension, or in the hyphen that
    // marks the log of the game.
    for (const std::string& n :
         {sp + "20261214_081741a.dat", ev + "20261214_081741.DAT", sp + "20261214_081742.dat",
          sp + "20261214_081741.txt", sp + "20261214-081741ablc.dat"})
        DateiAnlegen(n, "x");
    A.TurnierspielDateienLoeschen();
    EXPECT_FALSE(fs::exists(sp + "20261214_081741a.dat"));
    EXPECT_FALSE(fs::exists(ev + "20261214_081741.DAT"));
    EXPECT_TRUE(fs::exists(sp + "20261214_081742.dat"));
    EXPECT_TRUE(fs::exists(sp + "20261214_081741.txt"));
    EXPECT_TRUE(fs::exists(sp + "20261214-081741ablc.dat"));
    EXPECT_EQ(Kanal.Gesendet.back(),
              std::make_pair(std::string(kCode) + " Dateien löschen - Das Turnierspiel ist zu Ende.", 205));

    // A code that would widen the mask deletes nothing.
    for (const char* code : {"", "-", "2026*-1", "../x-y"}) {
        A.SpielCode = code;
        A.TurnierspielDateienLoeschen();
    }
    EXPECT_TRUE(fs::exists(sp + "20261214_081742.dat"));
}

TEST_F(AblaufcodeTest, TableIdentifierOfAPlayersNameStillLetsTheFilesGo) {
    // The table identifier is a player's online name: blanks, umlauts, "_" and "." belong to it.
    const std::string sp = Ordner.Name() + "spiele/";
    // SpielCodeSicher refuses blanks, dots and umlauts, yet deletion must accept them in the table
    // identifier, as the file names use only the date and time ahead of it.
    for (const char* code : {"20261214-081741-Hans Müller", "20261214-081741-jass_fan.ch"}) {
        // Created anew for each code, since the previous pass deleted it.
        DateiAnlegen(sp + "20261214_081741a.dat", "x");
        A.SpielCode = code;
        A.TurnierspielDateienLoeschen();
        EXPECT_FALSE(fs::exists(sp + "20261214_081741a.dat")) << code;
    }
    EXPECT_TRUE(Log.Tags.empty());
}

// An offline match has no game code: its end logs no error and tells the online client nothing.
TEST_F(AblaufcodeTest, OfflineMatchEndLogsNothing) {
    A.SpielCode.clear();
    A.TurnierspielDateienLoeschen();
    EXPECT_TRUE(Log.Tags.empty());
    EXPECT_TRUE(Kanal.Gesendet.empty());
    // Unlike an empty code, a lone hyphen counts as a game code that cannot be used, so it is
    // logged.
    A.SpielCode = "-";
    A.TurnierspielDateienLoeschen();
    EXPECT_EQ(Log.Tags, (std::vector<std::string>{"turnierspieldateienloeschen"}));
}

}  // namespace
