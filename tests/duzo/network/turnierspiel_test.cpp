// Online tournament games: the tournament file's records as bytes, the provisional rank 4 written
// at the eighth card and replaced by the results, lifted again when a game is aborted, and the
// result text of another player taken over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "common/dateiersetzen.h"
#include "duzo/network/turnierdatei.h"
#include "duzo/network/turnierspiel.h"
#include "tests/duzo/network/turnierattrappen.h"

using namespace duzo::network;

namespace {

TEST(TurnierDatei, ARecordIs96LittleEndianBytesWithTheNameAsDigitGroups) {
    TTurnierSatz s;
    s.SpielCode = "20260314-101500-Anna";
    s.Name = "Bé";
    s.EigenerRang = 4;
    s.AndererRang = 0;
    s.EigenePunkte = -305;
    s.Zustand = kSatzProvisorisch;
    s.Start = 46095.427;
    const std::string b = SatzKodieren(s);
    ASSERT_EQ(b.size(), 96u);
    // A length byte comes first, then the characters: the code has 20, at bytes 1 to 20. The name
    // is stored alike from byte 29, its length counting digits: two characters of three digits
    // give 6.
    EXPECT_EQ(b[0], 20);
    EXPECT_EQ(b.substr(1, 20), s.SpielCode);
    EXPECT_EQ(b[29], 6);
    EXPECT_EQ(b.substr(30, 6), "066233");  // "B" and "é" in Windows-1252
    EXPECT_EQ(static_cast<unsigned char>(b[68]), 4);
    // -305 is 0xFFFFFECF in 32 bits, so the lowest byte, 0xCF, lies at 76 and the highest, 0xFF,
    // at 79.
    EXPECT_EQ(static_cast<unsigned char>(b[76]), 0xCF);  // -305 little-endian
    EXPECT_EQ(static_cast<unsigned char>(b[79]), 0xFF);
    EXPECT_EQ(b[84], 2);
    EXPECT_EQ(SatzLesen(b.data()), s);
    // A group that is not a number reads as "p".
    std::string kaputt = b;
    // Byte 31 is the middle digit of the first group: "066" becomes "0x6" and spoils "B" alone,
    // while the group 233 still reads as "é".
    kaputt[31] = 'x';
    EXPECT_EQ(SatzLesen(kaputt.data()).Name, "pé");
}

TEST(TurnierDatei, NamesAndStartsOfTheFile) {
    // Letters stay, other characters become their decimal Windows-1252 code without padding: the
    // space 32, "ü" 252.
    EXPECT_EQ(KodierterName("Jo Müller"), "Jo32M252ller");
    // Year and month come from the game code, without a leading zero; else from the clock.
    EXPECT_EQ(TurnierDateiName(4, "Jo", "20260314-101500-Jo", 46095.5), "Turnierspiele/TR4_Jo_2026_3.dat");
    EXPECT_EQ(TurnierDateiName(4, "Jo", "", 46095.5), "Turnierspiele/TR4_Jo_2026_3.dat");
    // The clock passed in, 46000, lies 95 days before 14 March 2026, so the values checked next
    // can come from nowhere but the code.
    common::TDateTime t = SpielCodeZeitLesen("20260314-101530-Jo", 46000);
    const auto d = common::DecodeDateTime(t);
    EXPECT_EQ(d.Tag, 14);
    EXPECT_EQ(d.Stunde, 10);
    EXPECT_EQ(d.Minute, 15);
    EXPECT_EQ(d.Sekunde, 30);
    EXPECT_EQ(SpielCodeZeitLesen("", 46000.25), 46000.25);
    // A part that is not a number keeps the clock's.
    EXPECT_EQ(common::DecodeDateTime(SpielCodeZeitLesen("2026xx14", 46095.5)).Monat, 3);
    // The -305 of type 4 comes back below as the points of each provisional record, since the
    // fixture plays that type.
    const std::pair<int, int> basis[] = {{1, 200}, {26, 200},  {4, -305},  {6, -1220}, {9, -16},
                                         {10, 60}, {29, 2000}, {30, 4000}, {31, 0}};
    for (const auto& [typ, punkte] : basis) EXPECT_EQ(Rang4Basis(typ), punkte) << typ;
}

// The order of the members counts: the folder must exist before U copies its path, and U before T
// refers to it. Destruction runs backwards, so the folder goes last.
class OnlineTurnier : public ::testing::Test {
  protected:
    TTurnierOrdner Ordner;
    TTurnierUmgebungAttrappe U{Ordner.Pfad};
    TOnlineTurnier T{U};
    // Reads the file anew at each call; a vector fetched earlier does not follow later changes.
    std::vector<TTurnierSatz> Saetze() { return TurnierDateiLesen(T.TurnierDatei(4)); }
    // Plays type 4 up to the card at which the provisional records are written, the starting point
    // of most tests below.
    void BisZurAchtenKarte() {
        T.TurnierSpielNummer = 4;
        T.NeuesSpiel();
        for (int n = 1; n <= 8; ++n) T.TurnierRang4Merken(1, n);
    }
};

TEST_F(OnlineTurnier, ThreePlayersOnlineGetProvisionalRecordsThatTheEndOverwrites) {
    // A record of an earlier game stays in front.
    TTurnierSatz alt;
    alt.SpielCode = "20260301-090000-Beat";
    alt.Name = "Anna";
    ASSERT_TRUE(SaetzeAnhaengen(T.TurnierDatei(4), {alt}));
    BisZurAchtenKarte();
    auto s = Saetze();
    // The earlier record plus one each for Anna, Beat and Carla; Dora is not online and gets none.
    // With the old record at index 0, s[i] belongs to position i.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(T.Rang4Anzahl, 3);
    // Despite its name, this is the state while the provisional records stand in the file.
    EXPECT_EQ(T.TurnierFileZustand, TFZgeloescht);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(s[i].Name, U.Namen[i]);
        EXPECT_EQ(s[i].EigenerRang, 4);
        EXPECT_EQ(s[i].EigenePunkte, -305);
        EXPECT_EQ(s[i].Zustand, kSatzProvisorisch);
    }
    // The organiser tells its online client who was online.
    ASSERT_EQ(U.AnOnline.size(), 1u);
    EXPECT_EQ(U.AnOnline[0], "236:4&Anna&Beat&Carla&");
    // The ninth card writes nothing more.
    T.TurnierRang4Merken(1, 9);
    EXPECT_EQ(Saetze().size(), 4u);

    // These arrays count from 0, Namen from 1: index 0 is Anna. The fewest points win, so Dora's
    // 40 is rank 1 and Carla's 120 rank 4.
    const std::int32_t punkte[4] = {80, 95, 120, 40}, raenge[4] = {2, 3, 4, 1};
    T.SchreibeTurnierResultat(punkte, raenge);
    s = Saetze();
    // Still four: the results take the place of the provisional records and are not appended.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0], alt);
    EXPECT_EQ(s[2].Name, "Beat");
    // In each record the "Eigener" fields hold the result of the own player, Anna (rank 2, 80
    // points), and the "Anderer" fields that of the player named, here Beat (rank 3, 95 points).
    EXPECT_EQ(s[2].EigenerRang, 2);
    EXPECT_EQ(s[2].AndererRang, 3);
    EXPECT_EQ(s[2].EigenePunkte, 80);
    EXPECT_EQ(s[2].AnderePunkte, 95);
    EXPECT_EQ(s[2].Zustand, kSatzResultat);
    EXPECT_EQ(T.TurnierFileZustand, TFZgeschrieben);
    EXPECT_EQ(T.TurnierSpielNummer, -1);
    EXPECT_EQ(U.ResultateGemeldet, 1);
    EXPECT_EQ(U.GeschriebenGesendet, 1);
    ASSERT_EQ(U.AnAndere.size(), 1u);
    // The fields are the type, four names, four online flags, four ranks, four points and the game
    // code, each closed by "&". Dora's flag is the 0.
    EXPECT_EQ(U.AnAndere[0], "4&Anna&Beat&Carla&Dora&1&1&1&0&2&3&4&1&80&95&120&40&20260314-101500-Anna&");
    // The text log names the game and its ranks.
    const std::string log = common::DateiLesen(T.ProtokollDatei(4)).value_or("");
    // Noon is the fake's UTC clock, neither its local time of 13:00 nor the 10:15 in the game
    // code.
    EXPECT_NE(log.find("Spiel gestartet : 14.03.2026 , 12:00:00"), std::string::npos);
    EXPECT_NE(log.find("1.Dora          40"), std::string::npos);
}

TEST_F(OnlineTurnier, AGameJustForFunWritesNoRecords) {
    T.TurnierSpielNummer = -1;
    T.NeuesSpiel();
    for (int n = 1; n <= 8; ++n) T.TurnierRang4Merken(1, n);
    EXPECT_TRUE(Saetze().empty());
    // Type 0 is treated like -1 as far as records go; here the end of the game is played too,
    // which leaves a note but sends no result text to the others.
    T.TurnierSpielNummer = 0;
    T.NeuesSpiel();
    for (int n = 1; n <= 8; ++n) T.TurnierRang4Merken(1, n);
    const std::int32_t punkte[4] = {1, 2, 3, 4}, raenge[4] = {4, 3, 2, 1};
    T.SchreibeTurnierResultat(punkte, raenge);
    EXPECT_TRUE(Saetze().empty());
    EXPECT_TRUE(U.InfoEnthaelt("Dies war ein Plauschspiel => Keine Bewertung"));
    EXPECT_TRUE(U.AnAndere.empty());
}

TEST_F(OnlineTurnier, LeavingAfterAnotherPlayersLineClosedLiftsTheOwnRank4) {
    BisZurAchtenKarte();
    U.Status[3] = T.StatusGeschlossen;
    // Times count in days, so 10.0 / 86400 is ten seconds: Carla's line closed before Anna leaves.
    U.Zu[3] = U.Jetzt - 10.0 / 86400;
    const std::string bericht = T.Rang4Entscheid(2);
    EXPECT_NE(bericht.find("Carla hat das Spiel zuerst verlassen."), std::string::npos);
    EXPECT_NE(bericht.find("Rang 4 für Anna wird aufgehoben."), std::string::npos);
    // All three provisional records of the game go, not just the one with Anna's name.
    EXPECT_TRUE(Saetze().empty());
    EXPECT_EQ(T.TurnierFileZustand, TFZRang4Aufgehoben);
    EXPECT_TRUE(std::filesystem::exists(Ordner.Pfad + "kvOnline/tempFiles/abbruch_3_2026.txt"));
}

TEST_F(OnlineTurnier, LeavingFirstWithoutLongTroubleKeepsTheOwnRank4) {
    BisZurAchtenKarte();
    U.Status[2] = T.StatusNetzStoerung;
    // One second below the limit of 90, so the trouble does not yet excuse leaving.
    U.Zu[2] = U.Jetzt - 89.0 / 86400;
    const std::string bericht = T.Rang4Entscheid(2);
    EXPECT_NE(bericht.find("Entscheid: Anna hat den Tisch verlassen. Rang 4 wird nicht gelöscht."),
              std::string::npos);
    EXPECT_EQ(Saetze().size(), 3u);
    // With more than 90 seconds of trouble the others may leave, and nobody keeps a rank 4 here.
    U.Zu[2] = U.Jetzt - 91.0 / 86400;
    // Set again so that the second decision is about a game of type 4, whatever the first call
    // left in this field.
    T.TurnierSpielNummer = 4;
    EXPECT_NE(T.Rang4Entscheid(2).find("Zum PC von Beat gibt es seit mehr als 90 Sekunden eine Störung."),
              std::string::npos);
    EXPECT_TRUE(Saetze().empty());
}

TEST_F(OnlineTurnier, AResultTextOfAnotherPlayerIsTurnedToTheOwnSeat) {
    BisZurAchtenKarte();
    // Beat's view: Beat, Carla, Dora, Anna.
    T.ResultatVonAnderemUebernehmen(
        "4&Beat&Carla&Dora&Anna&1&1&0&1&3&4&1&2&95&120&40&80&20260314-101500-Anna&");
    // Anna stands fourth in Beat's text, so her values are the fourth of each group: rank 2 and 80
    // points. Beat, first there, has rank 3 and 95 points and moves to the second record here.
    const auto s = Saetze();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].EigenerRang, 2);
    EXPECT_EQ(s[1].Name, "Beat");
    EXPECT_EQ(s[1].AndererRang, 3);
    EXPECT_EQ(s[1].AnderePunkte, 95);
    EXPECT_EQ(T.TurnierFileZustand, TFZgeschrieben);
}

TEST_F(OnlineTurnier, AResultTextNamingTheOwnPlayerTwiceIsIgnored) {
    BisZurAchtenKarte();
    T.ResultatVonAnderemUebernehmen("4&Anna&Anna&Dora&Beat&1&1&1&1&1&2&3&4&1&2&3&4&20260314-101500-Anna&");
    T.ResultatVonAnderemUebernehmen("4&Beat&Carla&Dora&Egon&1&1&1&1&1&2&3&4&1&2&3&4&20260314-101500-Anna&");
    T.ResultatVonAnderemUebernehmen("4&Anna&Beat");
    // The first text has Anna twice, the second not at all, and the third breaks off after two
    // names. None of them changes the state or the provisional records.
    EXPECT_EQ(T.TurnierFileZustand, TFZgeloescht);
    EXPECT_EQ(Saetze().size(), 3u);
}

// The online client's "GRNULL": provisional records older than a day leave every game type's file
// of this month; results, young records and other players' files stay.
TEST_F(OnlineTurnier, OldProvisionalRecordsOfTheMonthAreCleared) {
    // The age is given in days before the fake's clock, so 0.5 is twelve hours and below the limit
    // of one day.
    auto satz = [&](const std::string& code, std::int32_t zustand, double alter) {
        TTurnierSatz s;
        s.SpielCode = code;
        s.Name = "Beat";
        s.Zustand = zustand;
        s.Start = U.Jetzt - alter;
        return s;
    };
    const std::string vier = Ordner.Pfad + TurnierDateiName(4, "Anna", "", U.Jetzt);
    const std::string zehn = Ordner.Pfad + TurnierDateiName(10, "Anna", "", U.Jetzt);
    const std::string fremd = Ordner.Pfad + TurnierDateiName(4, "Beat", "", U.Jetzt);
    const auto alt = satz("20260310-1-Anna", kSatzProvisorisch, 3);
    const auto jung = satz("20260314-1-Anna", kSatzProvisorisch, 0.5);
    const auto resultat = satz("20260311-1-Anna", kSatzResultat, 3);
    ASSERT_TRUE(SaetzeAnhaengen(vier, {alt, alt, jung, resultat}));
    // A second game type, though no game of it was played here: the clearing goes through the
    // files by type and not just through the current one.
    ASSERT_TRUE(SaetzeAnhaengen(zehn, {satz("20260309-1-Anna", kSatzProvisorisch, 4)}));
    ASSERT_TRUE(SaetzeAnhaengen(fremd, {alt}));
    T.Rang4Nullen(U.Jetzt, "Anna");
    // The records that stay keep their order.
    EXPECT_EQ(TurnierDateiLesen(vier), (std::vector<TTurnierSatz>{jung, resultat}));
    EXPECT_TRUE(TurnierDateiLesen(zehn).empty());
    EXPECT_EQ(TurnierDateiLesen(fremd).size(), 1u);
    // The old record was in the file twice, yet its game is noted once.
    EXPECT_EQ(std::count(U.Info.begin(), U.Info.end(), "LoescheRang4 aus Spiel 20260310-1-Anna Grund: GR=0"),
              1);
    EXPECT_TRUE(U.Fehler.empty());
}

}  // namespace
