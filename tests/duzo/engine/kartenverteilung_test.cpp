/*
 * Checks how a deal of the 36-card pack is written as text, read back, created per round and
 * rearranged. Most cases drive TKartenverteilungen through a TTestGeberUmgebung and then look at
 * what that recorded: settings, sent texts, log lines, errors and messages. Cards are indices 0 to
 * 35, nine in a row per seat, so position i belongs to seat i / 9 + 1, slot i % 9 + 1. Cases that
 * call ZufallsKarten set the generator's start value first, so that their cards repeat from run to
 * run.
 */
#include "duzo/engine/kartenverteilung.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <thread>

#include "duzo/engine/zufall.h"
#include "tests/duzo/engine/testgeberumgebung.h"

using namespace duzo;

namespace {

// "0 1 … 35 ": the 36 card numbers of the unsorted pack.
std::string Nummern() {
    // The blank after the last number matters: callers append trump card, dealer and first player
    // directly, as in Nummern() + "12 1 2".
    std::string t;
    for (int i = 0; i < 36; ++i) t += std::to_string(i) + " ";
    return t;
}

TRegeln Regeln(spielart modus, int runde = 1) {
    TRegeln r;
    r.Modus = modus;
    r.Runde = runde;
    return r;
}

// Every card of the record's hands exactly once.
bool HaendeSindEinPaket(const TSpielSituation& s) {
    // The set drops duplicates, so 36 distinct entries between 0 and 35 leave no index missing and
    // none twice.
    std::set<int> karten;
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot) karten.insert(KartenIndex(s.Hand[sitz][slot]));
    return karten.size() == 36 && *karten.begin() == 0 && *karten.rbegin() == 35;
}

}  // namespace

TEST(Verteilungstext, DefaultTextIsTheUnsortedPackAndTextsRoundTrip) {
    TVerteilung v;
    ASSERT_TRUE(VerteilungLesen(StandardVerteilungText, v));
    for (int i = 0; i < 36; ++i) EXPECT_EQ(v.Karten[i], i);
    EXPECT_EQ(v.Trumpfkarte, 0);
    EXPECT_EQ(v.Geber, 1);
    EXPECT_EQ(v.ErsterSpieler, 2);
    EXPECT_EQ(VerteilungText(v), StandardVerteilungText);

    ZufallsStartwertSetzen(99);
    v.Karten = ZufallsKarten();
    // Position 26 is the last card of seat 3, (3 - 1) * 9 + 8, which fits the dealer set on the
    // next line.
    v.Trumpfkarte = v.Karten[26];
    v.Geber = 3;
    v.ErsterSpieler = 4;
    TVerteilung zurueck;
    ASSERT_TRUE(VerteilungLesen(VerteilungText(v), zurueck));
    EXPECT_EQ(VerteilungText(zurueck), VerteilungText(v));
    // A received text carries the round behind the numbers.
    ASSERT_TRUE(VerteilungLesen(VerteilungText(v) + " RUNDE=7", zurueck));
    EXPECT_EQ(zurueck.Geber, 3);
}

TEST(Verteilungstext, MalformedOutOfRangeOrDuplicateTextsAreUnreadable) {
    const std::string karten = Nummern();
    // Each text breaks the format in one place. karten.substr(2) cuts off the leading "0 ", so
    // putting another first card there keeps the count at 36; with "1 " in front, card 1 appears
    // twice and card 0 is missing.
    struct Fall {
        const char* was;
        std::string text;
    } faelle[] = {
        {"empty", ""},
        {"35 cards",
         "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33 34"},
        {"no trailing values", karten},
        {"card 36", "36 " + karten.substr(2) + "0 1 2"},
        {"card -1", "-1 " + karten.substr(2) + "0 1 2"},
        {"duplicate card", "1 " + karten.substr(2) + "0 1 2"},
        {"letters", "x " + karten.substr(2) + "0 1 2"},
        {"huge number", "99999999999999 " + karten.substr(2) + "0 1 2"},
        {"dealer 0", karten + "0 0 1"},
        {"dealer 5", karten + "0 5 1"},
        {"first player 9", karten + "0 1 9"},
        {"trump card 36", karten + "36 1 2"},
        {"extra token", karten + "0 1 2 7"},
        {"number glued to text", karten + "0 1 2x"},
    };
    for (const auto& f : faelle) {
        TVerteilung v{};
        // A fresh string per case, so a reason left by an earlier text cannot satisfy the check
        // that every refusal gives one.
        std::string grund;
        EXPECT_FALSE(VerteilungLesen(f.text, v, &grund)) << f.was;
        EXPECT_FALSE(grund.empty()) << f.was;
    }
}

TEST(Kartenverteilung, CreatedFromTheSeedsReplaysAndIsCreatedOncePerRound) {
    TTestGeberUmgebung umg;
    TKartenverteilungen a(umg);
    TSpielSituation spiel{};
    const TRegeln regeln = Regeln(Molotow);
    // With -1 no dealer is prescribed; the deal chooses one, which is why the checks below accept
    // any seat from 1 to 4. Round 2 further down passes 3 and must get exactly that.
    a.KartenverteilungErzeugen(1, -1, spiel, regeln, {});
    const std::string text = a.RundenText(1);
    ASSERT_EQ(umg.Gesendet.size(), 1u);
    a.KartenverteilungErzeugen(1, -1, spiel, regeln, {});
    EXPECT_EQ(umg.Gesendet.size(), 1u);  // the same round gives no second text
    EXPECT_EQ(a.RundenText(1), text);

    TVerteilung v;
    ASSERT_TRUE(VerteilungLesen(text, v));
    EXPECT_GE(v.Geber, 1);
    EXPECT_LE(v.Geber, 4);
    EXPECT_EQ(v.ErsterSpieler, NaechsterSpieler(v.Geber));
    // The trump card is the dealer's ninth card: for dealer 3 that is position 2 * 9 + 8 = 26.
    EXPECT_EQ(v.Trumpfkarte, v.Karten[(v.Geber - 1) * 9 + 8]);
    EXPECT_EQ(umg.Geloggt.back(), "VERTEILUNG_R1=" + text);

    // The same seeds on another table replay the deal; another minute gives another one.
    TTestGeberUmgebung umg2;
    TKartenverteilungen b(umg2);
    b.KartenverteilungErzeugen(1, -1, spiel, regeln, {});
    EXPECT_EQ(b.RundenText(1), text);
    TTestGeberUmgebung umg3;
    // Only the minute differs from the first table, so the changed deal shows that the time goes
    // into the seeds.
    umg3.Minuten = 1235;
    TKartenverteilungen c(umg3);
    c.KartenverteilungErzeugen(1, -1, spiel, regeln, {});
    EXPECT_NE(c.RundenText(1), text);

    // The next round builds on the last deal and takes the given dealer.
    a.KartenverteilungErzeugen(2, 3, spiel, regeln, {});
    ASSERT_TRUE(VerteilungLesen(a.RundenText(2), v));
    EXPECT_EQ(v.Geber, 3);
    EXPECT_EQ(v.ErsterSpieler, 4);
    EXPECT_NE(a.RundenText(2), text);
}

TEST(Kartenverteilung, SavedDealReadsBackIntoTheSameHands) {
    TTestGeberUmgebung umg;
    TKartenverteilungen vt(umg);
    const TRegeln regeln = Regeln(Molotow);
    TSpielSituation s{};
    ZufallsStartwertSetzen(5);
    KartenInHaende(s, ZufallsKarten());
    s.AmZug = 2;  // dealer 1
    // The name is stored below "Einstellungen/", and QuelleLetztes reads the same entry again
    // further down.
    const std::string text = vt.VerteilungSpeichern(s, "Letztes", true, regeln);
    EXPECT_EQ(umg.Einstellungen["Einstellungen/Letztes"], text);

    TSpielSituation gelesen{};
    // None of the expected results is -1, so an output that the call leaves untouched fails the
    // checks.
    std::int32_t trumpfkarte = -1, geber = -1, erster = -1;
    ASSERT_TRUE(vt.KartenverteilungLesen(gelesen, trumpfkarte, geber, QuelleLetztes, erster, regeln));
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot)
            EXPECT_TRUE(KarteGleich(gelesen.Hand[sitz][slot], s.Hand[sitz][slot])) << sitz << "/" << slot;
    EXPECT_EQ(geber, 1);
    EXPECT_EQ(erster, 2);
    // The text is saved from a record that has hands and a seat to move but no trump card set
    // here; the dealer's slot 9 supplies it.
    EXPECT_EQ(trumpfkarte, KartenIndex(s.Hand[1][9]));
    EXPECT_EQ(vt.LetzteVerteilung, text);
}

TEST(Kartenverteilung, UnreadableSettingIsLoggedAndLeavesTheHandsAlone) {
    TTestGeberUmgebung umg;
    TKartenverteilungen vt(umg);
    // The 36 cards are in order and only the dealer lies outside 1 to 4, so a bad value in the
    // tail alone must make the whole text unreadable.
    umg.Einstellungen["Einstellungen/Selbst"] = Nummern() + "0 7 2";  // dealer 7
    TSpielSituation s{};
    UngemischtesPaket(s);
    const TSpielSituation vorher = s;
    std::int32_t t = 0, g = 0, e = 0;
    EXPECT_FALSE(vt.KartenverteilungLesen(s, t, g, QuelleSelbst, e, Regeln(Molotow)));
    ASSERT_EQ(umg.Fehler.size(), 1u);
    EXPECT_NE(umg.Fehler[0].find("unlesbar"), std::string::npos);
    // Compares the whole record, so a change to any other field would show as well as one in the
    // hands.
    EXPECT_EQ(std::memcmp(&s, &vorher, sizeof s), 0);
    EXPECT_TRUE(umg.Meldungen.empty());
}

TEST(Kartenverteilung, NetworkedRoundWithoutADealStops) {
    TTestGeberUmgebung umg;
    TKartenverteilungen vt(umg);
    TSpielSituation s{};
    std::int32_t t = 0, g = 0, e = 0;
    EXPECT_FALSE(vt.KartenverteilungLesen(s, t, g, QuelleEmpfangen, e, Regeln(Molotow), false));
    ASSERT_EQ(umg.Meldungen.size(), 1u);
    EXPECT_EQ(umg.Meldungen[0], "Fehler!\nDer Server hat keine Karten gesendet.\nLeitung überprüfen!");
    // Fertig counts the stops: one for the missing deal here, a second for the broken text below.
    EXPECT_EQ(umg.Fertig, 1);
    // A received text that is broken stops it as well, logged.
    vt.RundenTextSetzen(1, "1 2 3");
    EXPECT_FALSE(vt.KartenverteilungLesen(s, t, g, QuelleEmpfangen, e, Regeln(Molotow), false));
    EXPECT_EQ(umg.Fertig, 2);
    // One error over both calls: the broken text is logged, while the missing deal was reported as
    // a message.
    EXPECT_EQ(umg.Fehler.size(), 1u);
}

TEST(Kartenverteilung, OffTheMainThreadTheMessageIsOnlyLogged) {
    TTestGeberUmgebung umg;
    TKartenverteilungen vt(umg);
    std::thread fremd([&] {
        TSpielSituation s{};
        std::int32_t t = 0, g = 0, e = 0;
        EXPECT_FALSE(vt.KartenverteilungLesen(s, t, g, QuelleEmpfangen, e, Regeln(Molotow), true));
    });
    // The thread writes to umg through vt, so it must have ended before the lists are read;
    // checking earlier would be a data race.
    fremd.join();
    EXPECT_TRUE(umg.Meldungen.empty());
    ASSERT_EQ(umg.Fehler.size(), 1u);
    EXPECT_NE(umg.Fehler[0].find("Der Server hat keine Karten ermittelt."), std::string::npos);
}

TEST(Kartenverteilung, TrumpCardEndsInSlotNineOfItsHolder) {
    TTestGeberUmgebung umg;
    TKartenverteilungen vt(umg);
    vt.RundenTextSetzen(1, Nummern() + "12 1 2");  // card 12 lies in seat 2, slot 4
    for (spielart modus : {Differenzler, Schiltenober, Handjass, Molotow}) {
        TSpielSituation s{};
        std::int32_t t = 0, g = 0, e = 0;
        ASSERT_TRUE(vt.KartenverteilungLesen(s, t, g, QuelleErzeugt, e, Regeln(modus)));
        EXPECT_EQ(t, 12);
        // In the first three modes the trump card changes places with slot 9: card 12 goes to slot
        // 9 and card 17 to slot 4, while card 11 in slot 3 stays. Molotow keeps the order of the
        // text.
        const bool verschoben = modus != Molotow;
        EXPECT_EQ(KartenIndex(s.Hand[2][9]), verschoben ? 12 : 17) << SpielName[modus];
        EXPECT_EQ(KartenIndex(s.Hand[2][3]), 11);
        EXPECT_EQ(KartenIndex(s.Hand[2][4]), verschoben ? 17 : 12);
    }
}

TEST(Kartenverteilung, TurningMovesHandsBySeatsAndExchangesSuits) {
    ZufallsStartwertSetzen(3);
    const Feld<byte, 0, 35> alt = ZufallsKarten();
    Feld<byte, 0, 35> neu;
    std::string text;
    ASSERT_TRUE(VerteilungVerwandeln(KartennummernText(alt), neu, 1, text));
    // -1 means the suit has not been met yet. The first card of a suit fixes its new suit, and
    // every later card of that suit must agree.
    int farbe[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 36; ++i) {
        // A turn by one seat moves each card nine places on. Seat 4's cards wrap round to seat 1:
        // position 27 becomes (9 + 27) % 36 = 0.
        const int alte = alt[i], neue = neu[(9 + i) % 36];
        EXPECT_EQ(WertVonIndex(alte), WertVonIndex(neue));
        if (farbe[FarbeVonIndex(alte)] < 0) farbe[FarbeVonIndex(alte)] = FarbeVonIndex(neue);
        EXPECT_EQ(farbe[FarbeVonIndex(alte)], FarbeVonIndex(neue));  // one suit exchange for the whole deal
    }
    Feld<byte, 0, 35> wieder;
    ASSERT_TRUE(KartennummernLesen(text, wieder));
    EXPECT_FALSE(VerteilungVerwandeln("1 1 2", neu, 1, text));
}

TEST(Kartenverteilung, FairGameRoundTwelveIsRoundOneTurnedByThreeSeats) {
    TTestGeberUmgebung umg;
    TKartenverteilungen vt(umg);
    TGebenKontext k;
    k.GerechtesSpiel = true;
    k.ZielrundenAktiv = true;
    TSpielSituation spiel{};
    const TRegeln regeln = Regeln(AlveraSchieber);
    for (int runde = 1; runde <= 12; ++runde) {
        // The clock moves on before every round, so the match between rounds 1 and 12 cannot come
        // from dealing twice at the same minute.
        umg.Minuten += 7;
        vt.KartenverteilungErzeugen(runde, 1, spiel, regeln, k);
    }
    Feld<byte, 0, 35> eins, zwoelf;
    ASSERT_TRUE(KartennummernLesen(vt.FairTexte[1], eins));
    ASSERT_TRUE(KartennummernLesen(vt.RundenText(12), zwoelf));
    // Three seats are 27 places, so seat 1's first card is found at seat 4's first slot and
    // position 9 at 0. Only ranks are compared, because turning also exchanges the suits.
    for (int i = 0; i < 36; ++i) EXPECT_EQ(WertVonIndex(eins[i]), WertVonIndex(zwoelf[(27 + i) % 36])) << i;
    // rfind with start 0 can match only at the beginning, so this tests the prefix of the first
    // log line.
    EXPECT_EQ(umg.Geloggt[0].rfind("linet_1=", 0), 0u);
}

TEST(Kartenverteilung, DealFromTheTricksFollowsThePlayingOrder) {
    TSpielSituation s{};
    ZufallsStartwertSetzen(8);
    const Feld<byte, 0, 35> karten = ZufallsKarten();
    for (int q = 1; q <= 9; ++q) {
        // The leader changes from trick to trick (2, 3, 4, 1, 2 and so on), so a deal built by
        // seat number instead of playing order would fail.
        s.Stiche[q].Ausspieler = (q % 4) + 1;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            // Trick q takes the next four cards of the pack, trick 2 those at positions 4 to 7.
            // Nine tricks use every card once, which HaendeSindEinPaket relies on.
            const int k = karten[(q - 1) * 4 + sitz - 1];
            s.Stiche[q].Karten[sitz].Farbe = static_cast<byte>(FarbeVonIndex(k));
            s.Stiche[q].Karten[sitz].Wert = static_cast<byte>(WertVonIndex(k));
        }
    }
    VerteilungAusStichen(s);
    ASSERT_TRUE(HaendeSindEinPaket(s));
    // Trick 2 was led by seat 3: its card goes to seat 1's slot 2, seat 4's to seat 2.
    EXPECT_TRUE(KarteGleich(s.Hand[1][2], s.Stiche[2].Karten[3]));
    EXPECT_TRUE(KarteGleich(s.Hand[2][2], s.Stiche[2].Karten[4]));
    EXPECT_TRUE(KarteGleich(s.Hand[4][2], s.Stiche[2].Karten[2]));
    // A trick missing: the unsorted pack.
    s.Stiche[5].Ausspieler = 0;
    VerteilungAusStichen(s);
    // Position 13, for example, must lie with seat 2 in slot 5.
    for (int i = 0; i < 36; ++i) EXPECT_EQ(KartenIndex(s.Hand[i / 9 + 1][i % 9 + 1]), i);
}
