#include "duzo/schieber/verwerfkonventionen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

struct KonventionenTest : ::testing::Test {
    TTestDateien d;
    TTestUmgebung umg;
    common::TIniDatei ini{d.Dateien.Pfad("optionen.txt")};
    TVerwerfenKonventionen k{};

    // The suits a seat's discard points to, as a string of suit digits.
    std::string Zeigt(int sitz, int trumpf, int aus, int weg) {
        std::string s;
        for (int f = 0; f < 4; ++f)
            if (k.Tabelle[sitz][trumpf][aus][weg][f]) s += static_cast<char>('0' + f);
        return s;
    }
    bool SitzLeer(int sitz) {
        for (int t = 0; t < 4; ++t)
            for (int a = 0; a < 4; ++a)
                for (int w = 0; w < 4; ++w)
                    if (!Zeigt(sitz, t, a, w).empty()) return false;
        for (int m = 4; m <= 7; ++m)
            for (int w = 0; w < 4; ++w)
                for (int a = 0; a < 4; ++a)
                    if (std::strcmp(k.OusTabelle[sitz][m][w][a], "00") != 0) return false;
        return true;
    }
};

}  // namespace

TEST_F(KonventionenTest, WithoutSettingsTheOpponentsShareARandomConventionAndTheOwnTeamSaysNothing) {
    ZufallsStartwertSetzen(3);
    std::memset(&k, 1, sizeof k);  // whatever the tables held before
    VerwerfenEinstellungenLesen(k, ini, true, umg);
    EXPECT_TRUE(SitzLeer(1));
    EXPECT_TRUE(SitzLeer(3));
    EXPECT_FALSE(SitzLeer(2));
    EXPECT_EQ(std::memcmp(k.Tabelle[2], k.Tabelle[4], sizeof k.Tabelle[2]), 0);
    EXPECT_EQ(std::memcmp(k.OusTabelle[2], k.OusTabelle[4], sizeof k.OusTabelle[2]), 0);
    // A random suit-trump discard points to exactly one suit, neither trump, led nor discarded suit
    // unless the led suit is the trump.
    for (int t = 0; t < 4; ++t)
        for (int a = 0; a < 4; ++a)
            for (int w = 0; w < 4; ++w) {
                const std::string z = Zeigt(2, t, a, w);
                if (w == t || w == a) {
                    EXPECT_EQ(z, "");
                    continue;
                }
                ASSERT_EQ(z.size(), 1u);
                const int f = z[0] - '0';
                EXPECT_NE(f, t);
                EXPECT_NE(f, w);
                if (a != t) {
                    EXPECT_NE(f, a);
                }
            }
    // A random no-trump code: "EE" on the led suit, else a digit other than led and discarded suit.
    for (int m = 4; m <= 7; ++m)
        for (int w = 0; w < 4; ++w)
            for (int a = 0; a < 4; ++a) {
                const char* c = k.OusTabelle[2][m][w][a];
                if (w == a) {
                    EXPECT_STREQ(c, "EE");
                    continue;
                }
                EXPECT_NE(c[0] - '0', a);
                EXPECT_NE(c[0] - '0', w);
                EXPECT_EQ(c[1], m == 4 || m == 7 ? 'O' : 'U');
            }
}

TEST_F(KonventionenTest, OpponentsValueZeroInterpretsNothingAndANetworkedGameAlwaysDrawsAtRandom) {
    ini.WriteInteger("Allgemein", "GegnerVerwerfenAnna", 0);
    std::memset(&k, 1, sizeof k);
    VerwerfenEinstellungenLesen(k, ini, true, umg);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(SitzLeer(s)) << s;
    umg.Netz = umg.OnlineVerbunden = true;
    VerwerfenEinstellungenLesen(k, ini, true, umg);
    EXPECT_FALSE(SitzLeer(2));
    EXPECT_FALSE(SitzLeer(4));
}

TEST_F(KonventionenTest, StringsAreDecodedAndAWrongLengthFallsBackToTheDefaultPlayer) {
    ini.WriteInteger("Allgemein", "GegnerVerwerfenAnna", 3);  // every seat reads its own settings
    ini.WriteBool("Allgemein", "wirverwerfenAnna", true);
    ini.WriteString("Allgemein", "DefaultVerwerfenWie", "Vorlage");
    // Seat 2: trump 0, code 1 (first non-trump suit 1, led 1) "02": every suit but 2, the trump 0 and
    // the led suit 1, so only 3. Code 4 (discarded suit 2, led 0) "13": only suit 3.
    ini.WriteString("Turnierschieber_VerwerfenBeat", "0", "ll02llll13llllllllllllll");
    ini.WriteString("Turnierschieber_VerwerfenCarla", "0", std::string(23, 'l'));
    ini.WriteString("Turnierschieber_VerwerfenDani", "0", std::string(25, 'l'));
    ini.WriteString("Turnierschieber_VerwerfenVorlage", "0", "10llllllllllllllllllllll");
    ini.WriteString("Schieber_ous", "Beat_obenabe", "2O" + std::string(30, '0'));
    umg.PositionDrei = true;
    VerwerfenEinstellungenLesen(k, ini, true, umg);
    EXPECT_EQ(Zeigt(2, 0, 1, 1), "3");
    EXPECT_EQ(Zeigt(2, 0, 0, 2), "3");
    EXPECT_EQ(Zeigt(3, 0, 0, 1), "0");  // 23 characters: the default player's string
    EXPECT_EQ(Zeigt(4, 0, 0, 1), "0");
    EXPECT_EQ(Zeigt(1, 0, 0, 1), "0");  // Anna has none: the default player's
    EXPECT_STREQ(k.OusTabelle[2][obenabe][0][0], "2O");
    EXPECT_STREQ(k.OusTabelle[2][obenabe][0][1], "00");
    // Without the default player: "ll" twelve times, nothing anywhere.
    ini.WriteString("Allgemein", "DefaultVerwerfenWie", "");
    VerwerfenEinstellungenLesen(k, ini, false, umg);
    EXPECT_EQ(Zeigt(3, 0, 0, 1), "");
}

TEST_F(KonventionenTest, AComputerPartnerUsesTheLocalPlayersConventions) {
    ini.WriteBool("Allgemein", "wirverwerfenAnna", true);
    ini.WriteString("Turnierschieber_VerwerfenAnna", "2", "11llllllllllllllllllllll");
    ini.WriteString("Turnierschieber_VerwerfenCarla", "2", "13llllllllllllllllllllll");
    VerwerfenEinstellungenLesen(k, ini, false, umg);
    EXPECT_EQ(Zeigt(3, 2, 0, 0), "1");
    umg.PositionDrei = true;
    VerwerfenEinstellungenLesen(k, ini, false, umg);
    EXPECT_EQ(Zeigt(3, 2, 0, 0), "3");
}
