// Seat 1's card panel after the first trick: the cards he shows for his Weis, the OK that holds
// them to what he announced (taking the passing choice closest to his own), and the table's
// states around it.
#include "duzo/engine/weiskartenwahl.h"
#include "duzo/engine/ersatzspieler.h"

#include <gtest/gtest.h>

#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace regeltest;

namespace {

// Seat 1: fifty in Ecken (slots 1-4) and twenty in Kreuz (slots 5-7); Schaufel is trump.
TSpielSituation ZweiWeise() {
    return Runde(Schaufel, {"E6 E7 E8 E9 K10 KB KD S6 SA", "H6 H8 H10 HD", "EA K6 K8", "S8 S10"}, 1,
                 AlveraSchieber);
}

TWeisMarkenFeld Marken(std::initializer_list<int> slots) {
    TWeisMarkenFeld m{};
    for (int s : slots) m[s] = 1;
    return m;
}

// Counts how often the table drops the cards a computer player keeps ready.
struct TPipelineZaehler : TErsatzSpieler {
    int geleert = 0;
    void KartenPipelineLeeren() override { ++geleert; }
};

std::string Text(const TWeisMarkenFeld& m) {
    std::string t;
    for (int i = 1; i <= 9; ++i) t += m[i] ? '1' : '0';
    return t;
}

}  // namespace

TEST(WeisKartenWahl, MarkedCardsAreHeldToTheAnnouncementAndCorrectedClosely) {
    const TSpielSituation s = ZweiWeise();
    const TRegeln r = Regeln(AlveraSchieber);
    const std::int32_t fuenfzig = WeisAusMarken(s, r, false, nullptr).Schluessel;
    ASSERT_EQ(fuenfzig >> 16, 50);
    struct Fall {
        const char* name;
        status zustand;
        int gewaehlt;
        std::int32_t hoehe, schranke;
        TWeisMarkenFeld marken;
        bool stimmt;
        const char* berichtigt;  // the marks the OK takes
    } faelle[] = {
        {"fifty shown, twenty kept back", EinsWaehltWeiskarten, 50, 0, 0, Marken({1, 2, 3, 4}), true,
         "111100000"},
        {"both shown", EinsWaehltWeiskarten, 50, 0, 0, Marken({1, 2, 3, 4, 5, 6, 7}), true, "111111100"},
        {"one card of the fifty crossed out", EinsWaehltWeiskarten, 50, 0, 0, Marken({1, 2, 3, 5, 6, 7}),
         false, "111111100"},
        {"only the twenty where fifty was said", EinsWaehltNachweisWeiskarten, 50, 0, 0, Marken({5, 6, 7}),
         false, "111111100"},
        {"twenty said, everything marked", EinsWaehltWeisHoehe, 20, 0, 0, Marken({1, 2, 3, 4, 5, 6, 7}),
         false, "111011100"},  // one card off the fifty: three in a row beside the twenty
        {"a better fifty played before him", EinsWaehltWeiskarten, 50, 0, fuenfzig + 1, Marken({1, 2, 3, 4}),
         false, ""},
        {"the height he said, without trump", EinsWaehltWeiskarten, 50, fuenfzig, 0, Marken({1, 2, 3, 4}),
         true, "111100000"},
        {"a trump height he does not hold", EinsWaehltWeiskarten, 50, fuenfzig | 128, 0, Marken({1, 2, 3, 4}),
         false, ""},
    };
    for (const auto& f : faelle) {
        TWeisWahlVorgabe v;
        v.Zustand = f.zustand;
        v.Gewaehlt = f.gewaehlt;
        v.Hoehe = f.hoehe;
        v.Schranke = f.schranke;
        const auto p = WeisWahlPruefen(v, WeisAusMarken(s, r, false, &f.marken));
        EXPECT_EQ(p.KartenStimmen && p.HoeheStimmt, f.stimmt) << f.name;
        const auto m = WeisMarkenBerichtigen(s, r, false, v, f.marken);
        EXPECT_EQ(m ? Text(*m) : std::string(), f.berichtigt) << f.name;
    }
}

TEST(WeisKartenWahl, PanelStatesWaitForOkAndCreditTheConfirmedCards) {
    struct Fall {
        int gewaehlt;
        std::vector<int> durchgestrichen;  // panel indexes clicked
        int punkte;                        // seat 1's credited Weis
    } faelle[] = {
        {50, {4, 5, 6}, 50},     // the twenty crossed out
        {50, {}, 70},            // all shown
        {20, {}, 40},            // twenty said: the fifty shrinks to a twenty
        {50, {0, 4, 5, 6}, 50},  // a card of the fifty crossed out too: it comes back
    };
    for (const auto& f : faelle) {
        TPipelineZaehler spieler;  // outlives the table
        tischtest::TTestUmgebung umg;
        TTisch tisch{umg};
        tisch.Modus = AlveraSchieber;
        tisch.Regeln.WeisenErlaubt = true;
        tisch.Spiel = ZweiWeise();
        tisch.Sitze.Computer(1).SpielerSetzen(&spieler);
        tisch.Spiel.Stiche[1].Ausspieler = 1;
        tisch.set_state(1, WeisAnzeige);
        tisch.Timer1Ein();
        tisch.WeisKartenWahlOeffnen(EinsWaehltWeiskarten, f.gewaehlt, 0);
        EXPECT_EQ(tisch.TischStatus, EinsWaehltWeiskarten);
        EXPECT_FALSE(tisch.Timer1.Enabled);
        ASSERT_EQ(tisch.WeisPanelSlots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        for (int i : f.durchgestrichen) tisch.WeisPanelKarteUmschalten(i);
        // A click beside the row changes nothing.
        tisch.WeisPanelKarteUmschalten(7);
        tisch.WeisKartenWahlOk();
        EXPECT_EQ(tisch.TischStatus, WeisAnzeige) << f.gewaehlt;
        EXPECT_TRUE(tisch.Timer1.Enabled);
        EXPECT_TRUE(tisch.WeisKartenBestaetigt);
        EXPECT_EQ(spieler.geleert, 1);
        EXPECT_EQ(tisch.WeisAnzeigePunkte[1], f.punkte * tisch.Regeln.Bewertung(Schaufel)) << f.gewaehlt;
        // A second OK outside the panel's states does nothing.
        const auto marken = tisch.WeisMarken;
        tisch.WeisKartenWahlOk();
        EXPECT_EQ(Text(tisch.WeisMarken), Text(marken));
    }
}
