/*
 * Checks the two kinds of file the Schieber player keeps between rounds: the hands of seat 1 after
 * a push, and the team points after each trick. Rounds built by hand are saved through the code
 * under test, and the raw bytes are compared with strings put together here, so a change of record
 * layout fails these tests. Other cases write damaged or full files first and look at what saving
 * or loading makes of them. Loaded statistics are held as a published table, which readers keep
 * while a later load replaces it.
 */
#include "duzo/schieber/schiebstatistik.h"

#include <gtest/gtest.h>

#include <cstring>

#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

// Four bytes, lowest first, whatever the machine's byte order: 1000 becomes E8 03 00 00. The cast
// to unsigned comes before the shift, so that a negative header such as -7 gives F9 FF FF FF.
std::string Int(std::int32_t w) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(w) >> (8 * i)) & 0xFF);
    return s;
}

// Each seat holds one whole suit. Seat 1 has all the Herz cards, which PushSatz relies on, and a
// Herz card found at another seat proves that a hand was changed.
const std::string Haende[4] = {"H6 H7 H8 H9 H10 HB HD HK HA", "E6 E7 E8 E9 E10 EB ED EK EA",
                               "K6 K7 K8 K9 K10 KB KD KK KA", "S6 S7 S8 S9 S10 SB SD SK SA"};

// A finished round: seat `macher` made trump (after a push unless `vorhand`), trick k gave the
// trump maker's team 10·k points and the others k.
TSpielSituation Gespielt(int macher, bool vorhand) {
    TSpielSituation s = Runde(Haende, Herz);
    s.TrumpfMacher = macher;
    s.Vorhand = vorhand;
    // The points are running totals, not the points of single tricks: they rise to 90 and 9 after
    // trick 9.
    for (int k = 1; k <= 9; ++k)
        for (int x = 1; x <= 4; ++x)
            s.Stiche[k].PunkteDanach[x] = TeamVonSpieler(x) == TeamVonSpieler(macher) ? 10 * k : k;
    return s;
}

// The record expected for seat 1's hand: nine card indices of four bytes, 36 bytes in all.
std::string PushSatz() {
    std::string s;
    for (int w = 0; w < 9; ++w) s += Int(KartenIndex(Herz, w));
    return s;
}

}  // namespace

TEST(GeschobenDatei, OnlyAPushedTrumpOfSeat3RemembersSeat1sHandAndARepeatIsStoredOnce) {
    TTestDateien d;
    TRegeln r = SchieberRegeln();
    r.SchieberBewertung[obenabe] = 3;
    const std::string name = GeschobenDateiName(r);
    EXPECT_EQ(name, "geschoben11113111.dat");
    struct Fall {
        int macher;
        bool vorhand;
        TCoiffeurTyp coiffeur;
    } ohne[] = {{1, false, Kein}, {3, true, Kein}, {3, false, Coiff1}, {3, false, Coiff2}, {2, false, Kein}};
    // Each case misses one condition: no push, the wrong seat as trump maker, or a Coiffeur round.
    // A single wrong save would create the file, which must not exist after the loop.
    for (const Fall& f : ohne) {
        r.CoiffeurArt = f.coiffeur;
        GeschobenSpeichern(Gespielt(f.macher, f.vorhand), r, d.Dateien);
    }
    r.CoiffeurArt = Kein;
    EXPECT_FALSE(d.Dateien.Existiert(name));
    GeschobenSpeichern(Gespielt(3, false), r, d.Dateien);
    GeschobenSpeichern(Gespielt(3, false), r, d.Dateien);
    EXPECT_EQ(d.Inhalt(name), PushSatz());
}

TEST(GeschobenDatei, AFullFileKeepsItsLastRecordAndOverwritesARandomOne) {
    TTestDateien d;
    const TRegeln r = SchieberRegeln();
    const std::string name = GeschobenDateiName(r);
    std::string voll;
    // Nine consecutive indices modulo 36 are always nine different cards, so each record is valid:
    // record 0 runs from 5 to 13, record 3 from 32 to 35 and on from 0 to 4.
    for (int i = 0; i < 1001; ++i) {
        TGeschobenSatz satz;
        for (int j = 0; j < 9; ++j) satz[j] = (i * 9 + j + 5) % 36;
        for (int j = 0; j < 9; ++j) voll += Int(satz[j]);
    }
    ASSERT_TRUE(d.Dateien.Schreiben(name, voll));
    // A fixed seed makes the choice of the overwritten record repeatable.
    ZufallsStartwertSetzen(1);
    GeschobenSpeichern(Gespielt(3, false), r, d.Dateien);
    const std::string nachher = d.Inhalt(name);
    // The file still grows by one: the new hand is appended as record 1001, and the former last
    // record, 1000, stays as it was.
    ASSERT_EQ(nachher.size(), 1002u * 36);
    EXPECT_EQ(nachher.substr(1001 * 36), PushSatz());
    EXPECT_EQ(nachher.substr(1000 * 36, 36), voll.substr(1000 * 36, 36));
    int ueberschrieben = 0;
    // Counts only records 0 to 999, so the appended copy is left out and the one hit is the
    // overwritten record.
    for (int i = 0; i < 1000; ++i) ueberschrieben += nachher.substr(i * 36, 36) == PushSatz();
    EXPECT_EQ(ueberschrieben, 1);
}

TEST(GeschobenDatei, DamagedRecordsAreSkipped) {
    std::string d = PushSatz();
    std::string doppelt = PushSatz();
    doppelt.replace(4, 4, Int(0));  // card 0 twice
    std::string ausserhalb = PushSatz();
    // Replaces the third card by 36, one past the highest index.
    ausserhalb.replace(8, 4, Int(36));
    // The intact record behind the two damaged ones shows that reading goes on after a bad record;
    // the three bytes at the end make no record.
    const auto saetze = GeschobenSaetzeLesen(d + doppelt + ausserhalb + d + "xyz");
    EXPECT_EQ(saetze.size(), 2u);
}

TEST(GeschobenDatei, WithFiftyRecordsAboutHalfOfTheSamplesAreShaped) {
    TTestDateien d;
    const TRegeln r = SchieberRegeln();
    std::string datei;
    // All fifty records are alike, so whichever is drawn gives the same hand, and only whether one
    // is applied varies from sample to sample.
    for (int i = 0; i < 50; ++i) datei += PushSatz();
    ASSERT_TRUE(d.Dateien.Schreiben(GeschobenDateiName(r), datei));
    TGeschobenCache cache;
    // A search on another thread draws from the records read here, alike.
    const auto saetze = cache.Saetze(r, d.Dateien, StandardSchieberUmgebung());
    ASSERT_TRUE(saetze);
    EXPECT_EQ(saetze->size(), 50u);
    // Seat 2 looks; its partner is seat 4. Herz sits with seat 1; the record gives seat 4 Herz cards.
    int geaendert = 0;
    // Every sample starts from the same fresh deal, and both ways of applying a record get the
    // same seat, n and 7, so their owner tables must agree byte for byte.
    for (int n = 0; n < 400; ++n) {
        TSpielSituation s = Runde(Haende, obenabe);
        TSpielSituation kopie = s;
        cache.GeschobenAnwenden(s, 2, n, 7, r, d.Dateien);
        GeschobenSatzAnwenden(kopie, 2, n, 7, *saetze);
        EXPECT_EQ(std::memcmp(&s.Besitzer, &kopie.Besitzer, sizeof s.Besitzer), 0);
        bool herzBeiVier = false;
        for (const TKarte& k : s.Hand[4]) herzBeiVier = herzBeiVier || k.Farbe == Herz;
        geaendert += herzBeiVier;
    }
    // Half of 400 is 200; the bounds leave room for chance, from 35 to 65 percent.
    EXPECT_GT(geaendert, 140);
    EXPECT_LT(geaendert, 260);
}

TEST(RundenStatistik, RecordsRingOf1000WithItsHeaderByteForByte) {
    TTestDateien d;
    TTestUmgebung umg;
    TRegeln r = SchieberRegeln();
    r.SchieberBewertung[Schaufel] = 2;
    r.Zielpunkte = 2500;
    const std::string tss = StatDateiName(r, false), tsg = StatDateiName(r, true);
    EXPECT_EQ(tss, "STAT_1_1_1_2_1_1_1_1_2500.TSS");
    // Seat 2 made trump after a push: a record in both files; trump maker's team first.
    AlveraStatSpeichern(Gespielt(2, false), r, 0, d.Dateien, umg);
    // Eighteen numbers, 72 bytes. The same string serves for seats 1 and 2 as trump maker, because
    // the maker's team is written first.
    std::string satz;
    for (int k = 1; k <= 9; ++k) satz += Int(10 * k) + Int(k);
    // The header is the index of the record written last, counted from 0, so one record gives 0
    // and two give 1.
    EXPECT_EQ(d.Inhalt(tss), Int(0) + satz);
    EXPECT_EQ(d.Inhalt(tsg), Int(0) + satz);
    // Without a push only the general file; with a deal chosen by hand nothing.
    AlveraStatSpeichern(Gespielt(1, true), r, 0, d.Dateien, umg);
    AlveraStatSpeichern(Gespielt(1, false), r, 2, d.Dateien, umg);
    EXPECT_EQ(d.Inhalt(tss), Int(1) + satz + satz);
    EXPECT_EQ(d.Inhalt(tsg), Int(0) + satz);
    // A full ring goes on at index 0.
    std::string voll = Int(999);
    for (int i = 0; i < 1000; ++i) voll += std::string(72, '\0');
    ASSERT_TRUE(d.Dateien.Schreiben(tss, voll));
    AlveraStatSpeichern(Gespielt(1, true), r, 0, d.Dateien, umg);
    const std::string ring = d.Inhalt(tss);
    EXPECT_EQ(ring.size(), 4u + 72000);
    EXPECT_EQ(ring.substr(0, 4 + 72), Int(0) + satz);
    EXPECT_TRUE(umg.Log.empty());
}

TEST(RundenStatistik, ABadHeaderOrAShortFileStartsTheRingOver) {
    TTestDateien d;
    TTestUmgebung umg;
    const TRegeln r = SchieberRegeln();
    const std::string tss = StatDateiName(r, false);
    std::string satz;
    for (int k = 1; k <= 9; ++k) satz += Int(10 * k) + Int(k);
    // In turn: an index beyond the ring, a negative one, one that needs four records where only
    // one follows, and a file shorter than its header. The old record must be gone afterwards, not
    // kept behind the new one.
    for (const std::string& alt : {Int(5000) + satz, Int(-7) + satz, Int(3) + satz, std::string("ab")}) {
        ASSERT_TRUE(d.Dateien.Schreiben(tss, alt));
        AlveraStatSpeichern(Gespielt(1, true), r, 0, d.Dateien, umg);
        EXPECT_EQ(d.Inhalt(tss), Int(0) + satz);
    }
}

TEST(RundenStatistik, LoadingChecksEveryRecordAndLogsADamagedFile) {
    TTestDateien d;
    TTestUmgebung umg;
    const TRegeln r = SchieberRegeln();
    const std::string tss = StatDateiName(r, false), tsg = StatDateiName(r, true);
    std::string gut, fallend;
    for (int k = 1; k <= 9; ++k) gut += Int(10 * k) + Int(k);
    // The maker's points fall from 99 to 91, which running totals cannot do, so this record must
    // be dropped.
    for (int k = 1; k <= 9; ++k) fallend += Int(100 - k) + Int(k);
    TRundenStatistikSpeicher speicher;
    ASSERT_TRUE(d.Dateien.Schreiben(tss, Int(2) + gut + fallend + gut + "rest"));
    ASSERT_TRUE(d.Dateien.Schreiben(tsg, Int(-1)));
    speicher.AlveraStatLaden(r, d.Dateien, umg);
    auto stat = speicher.Aktuell();
    EXPECT_EQ(stat->Alle.size(), 2u);
    // The third record has moved up to index 1; the falling one would show 91 here.
    EXPECT_EQ(stat->Alle[1].Punkte[8][0], 90);
    EXPECT_EQ(stat->Geschoben.size(), 0u);
    ASSERT_EQ(umg.Log.size(), 1u);
    // A file too short for its header is logged, deleted and read as empty; a missing file keeps
    // what was loaded.
    ASSERT_TRUE(d.Dateien.Schreiben(tsg, "x"));
    ASSERT_TRUE(d.Dateien.Loeschen(tss));
    speicher.AlveraStatLaden(r, d.Dateien, umg);
    EXPECT_EQ(speicher.Aktuell()->Alle.size(), 2u);
    EXPECT_FALSE(d.Dateien.Existiert(tsg));
    EXPECT_EQ(umg.Log.back(), "AlveraSTAT_LOAD_DATA n=" + tsg);
    // A reader keeps the table it took while a load publishes a new one.
    EXPECT_EQ(stat->Alle.size(), 2u);
}

// Read ahead of a deal, the tables are what that deal's load will publish; nothing is published,
// logged or deleted before it.
TEST(RundenStatistik, ReadingAheadGivesWhatTheNextLoadWillPublish) {
    TTestDateien d;
    TTestUmgebung umg;
    const TRegeln r = SchieberRegeln();
    const std::string tss = StatDateiName(r, false), tsg = StatDateiName(r, true);
    std::string gut;
    for (int k = 1; k <= 9; ++k) gut += Int(10 * k) + Int(k);
    TRundenStatistikSpeicher speicher;
    // The header names index 1 though only one record follows. Loading still yields that one
    // record and logs nothing.
    ASSERT_TRUE(d.Dateien.Schreiben(tss, Int(1) + gut));
    ASSERT_TRUE(d.Dateien.Schreiben(tsg, Int(1) + gut));
    speicher.AlveraStatLaden(r, d.Dateien, umg);
    // A round is recorded; the pushed file is damaged meanwhile.
    ASSERT_TRUE(d.Dateien.Schreiben(tss, Int(2) + gut + gut));
    ASSERT_TRUE(d.Dateien.Schreiben(tsg, "x"));
    const auto voraus = speicher.Vorauslesen(r, d.Dateien);
    EXPECT_EQ(voraus->Alle.size(), 2u);
    EXPECT_EQ(voraus->Geschoben.size(), 0u);
    EXPECT_EQ(speicher.Aktuell()->Alle.size(), 1u);
    EXPECT_EQ(speicher.Aktuell()->Geschoben.size(), 1u);
    EXPECT_TRUE(d.Dateien.Existiert(tsg));
    EXPECT_TRUE(umg.Log.empty());
    // Only now is the damaged file logged, and the published sizes change to those read ahead.
    speicher.AlveraStatLaden(r, d.Dateien, umg);
    EXPECT_EQ(speicher.Aktuell()->Alle.size(), voraus->Alle.size());
    EXPECT_EQ(speicher.Aktuell()->Geschoben.size(), voraus->Geschoben.size());
    EXPECT_EQ(umg.Log.size(), 1u);
}
