// The competition's address check, its rank rule and the outcome of each round.
#include <gtest/gtest.h>

#include "duzo/table/wettbewerbsrunden.h"

using namespace duzo::table;

TEST(Wettbewerb, TheEmailCheck) {
    struct {
        const char* adresse;
        bool gut;
    } faelle[] = {
        {"a@b.c", true},        {"anna.muster@jass.ch", true},
        {"a@.bc", false},       {"a@bc.", false},
        {"@b.c", false},        {"a@", false},
        {"a@bc", false},        {"a b@c.d", false},
        {"a@b .c", false},      {"ab.c", false},
        {"a@b@c.d", false},     {"a\"b@c.d", false},
        {"a(b)@c.d", false},    {"a,b@c.d", false},
        {"a@c;d.e", false},     {"<a>@c.d", false},
        {"a@[1.2.3.4]", false}, {"a\\b@c.d", false},
        {"a:b@c.d", false},     {"ä@c.d", false},
    };
    for (const auto& f : faelle) EXPECT_EQ(WettbewerbEmailPruefen(f.adresse), f.gut) << f.adresse;
}

TEST(Wettbewerb, TheRankCountsTheOthersWhoDidBetterAndNotTheTies) {
    // Slot 0 is filler, slot 1 holds the own points and slots 2 to 4 the others'. Against the own
    // 50, one player has fewer (40) and one has more (60), so the rank is 1 + 1 = 2 in either
    // direction; the other 50 is a tie and adds nothing.
    const std::int32_t punkte[5] = {0, 50, 40, 50, 60};
    // Rounds 1 and 3: fewer points are better; round 2 (Sticheln): more.
    EXPECT_EQ(WettbewerbRang(1, punkte), 2);
    EXPECT_EQ(WettbewerbRang(3, punkte), 2);
    EXPECT_EQ(WettbewerbRang(2, punkte), 2);
    const std::int32_t gleich[5] = {0, 7, 7, 7, 7};
    for (int runde = 1; runde <= 3; ++runde) EXPECT_EQ(WettbewerbRang(runde, gleich), 1);
}

TEST(Wettbewerb, EachRoundsOutcome) {
    TWettbewerbsRunden w;
    w.Produkt = "Duzo";
    // The result must be stored before the message is asked for, since Meldung gets the round
    // number alone and reads the rest from the object. The same object serves all calls, so a
    // second result for a round replaces the first.
    auto runde = [&](int r, std::int32_t eigen, std::int32_t a, std::int32_t b, std::int32_t c) {
        const std::int32_t p[5] = {0, eigen, a, b, c};
        w.ResultatSpeichern(r, p);
        return w.Meldung(r);
    };
    // Round 1: rank 3 qualifies for Sticheln, rank 4 misses narrowly.
    TWettbewerbAusgang a = runde(1, 30, 10, 20, 40);
    EXPECT_EQ(w.Rang[1], 3);
    EXPECT_EQ(w.Punkte[1], 30);
    // NaechsteRunde is one less than the round number in the text: 1 goes with "Runde 2", and 0
    // means that no round follows.
    EXPECT_EQ(a.NaechsteRunde, 1);
    EXPECT_TRUE(a.BleibtAktiv);
    EXPECT_EQ(a.Text,
              "Duzo Wettbewerb\n\nBRAVO! - Du hast dich soeben für Runde 2 ( Sticheln ) qualifiziert.\nViel "
              "Glück!");
    // 10, 20 and 40 all beat 50: rank 4, one place behind the target of 3, hence "knapp".
    a = runde(1, 50, 10, 20, 40);
    EXPECT_EQ(a.NaechsteRunde, 0);
    EXPECT_FALSE(a.BleibtAktiv);
    EXPECT_EQ(
        a.Text,
        "Duzo Wettbewerb\n\nDanke für deine Teilnahme am Wettbewerb.\n\nDu hast das Ziel ( Rang 3 ) knapp "
        "verpasst.\nDu scheidest deshalb aus dem Wettbewerb aus.\n\nÜbe ein wenig und komm dann wieder "
        ";-).\n\nViel Spass beim Jassen.");
    // Round 2: rank 2 goes on to the Differenzler, rank 4 misses clearly.
    a = runde(2, 30, 40, 20, 10);
    EXPECT_EQ(a.NaechsteRunde, 2);
    EXPECT_NE(a.Text.find("Runde 3 ( Differenzler ) qualifiziert.\nWenn du Runde 3 auf Rang 1 beendest"),
              std::string::npos);
    // Rank 4 again, but two places behind this round's target of 2, so the text says "klar".
    a = runde(2, 5, 40, 20, 10);
    EXPECT_FALSE(a.BleibtAktiv);
    EXPECT_NE(a.Text.find("( Rang 2 ) klar verpasst.\nDu scheidest damit aus dem Wettbewerb aus."),
              std::string::npos);
    // Round 3: only the winner reaches the final; either way the competition ends.
    a = runde(3, 10, 10, 20, 30);
    // The own 10 ties with another 10 and still gives rank 1. The flags are the same for winner
    // and loser here, so the text alone tells them apart.
    EXPECT_FALSE(a.BleibtAktiv);
    EXPECT_EQ(a.NaechsteRunde, 0);
    EXPECT_EQ(a.Text,
              "Duzo Wettbewerb\n\nHerzliche Gratulation!\n\nDu hast alle drei Tische für dich entschieden "
              "und damit den Final erreicht.\n\nDuzo wünscht dir viel Glück in den Finalspielen.");
    a = runde(3, 25, 10, 20, 30);
    EXPECT_NE(a.Text.find("Leider bist du in der letzten Runde ausgeschieden."), std::string::npos);
    EXPECT_FALSE(a.BleibtAktiv);
}
