// The status sheet of a running offline Schieber match, asked for from the menu as a user does:
// the seat pushed to has its trump beside its name, seat 1's shown Weis is his Weis of the round,
// and the table window's express Weis rules and deal click stand on it.
#include <gtest/gtest.h>

#include <QRect>

#include <filesystem>
#include <string>

#include "common/ansitext.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzprogrammStatusblatt : public TGanzesProgrammBasis {
  protected:
    std::string Blatt() {
        P->TischFenster->MenuBefehl("Status1");
        return common::AnsiZuUtf8(DateiLesen(Daten + "jassstatus.txt"));
    }
    // Plays on until the table shows it; a match may end without it (a round's deal decides), then
    // the start panel starts the next. False when six matches did not show it.
    template <class Bedingung>
    bool Bis(Bedingung bedingung) {
        for (int match = 0; match < 6; ++match) {
            if (match > 0) AmStartPanelStarten("AlveraSchieber1");
            for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) {
                if (bedingung()) return true;
                Schritt();
            }
        }
        return false;
    }
    // The whole line that starts so; empty when none.
    static std::string Zeile(const std::string& blatt, const std::string& anfang) {
        const std::size_t a = blatt.find("\r\n" + anfang);
        if (a == std::string::npos) return {};
        return blatt.substr(a + 2, blatt.find("\r\n", a + 2) - a - 2);
    }
};

// A problem report's window list: each window of the program with its place and size, whether
// shown, its state and whether it has the focus.
TEST_F(GanzprogrammStatusblatt, TheWindowListOfAReportHoldsEachWindowsPlaceStateAndFocus) {
    Boxen->answers = {true};
    P->Form->Daten.TechInfoDateienSenden("kvOnline", false);
    std::string liste;
    for (const auto& e : std::filesystem::directory_iterator(Daten + "kvOnline/tempFiles/abbruch"))
        if (e.path().filename().string().starts_with("forms")) liste = DateiLesen(e.path().string());
    ASSERT_FALSE(liste.empty());
    const QRect r = P->Fenster->frameGeometry();
    const std::string haupt = "TavolinaForm\r\nLeft=" + std::to_string(r.left()) +
                              ", Top=" + std::to_string(r.top()) + ", Wdith=" + std::to_string(r.width()) +
                              ", Height=" + std::to_string(r.height()) +
                              "\r\nVisible=1\r\nStyle=wsNormal\r\nFocus = ";
    EXPECT_NE(liste.find(haupt), std::string::npos) << liste;
    // Every window's entry ends with its focus and an empty line.
    std::size_t eintraege = 0;
    for (std::size_t a = liste.find("\r\nStyle="); a != std::string::npos;
         a = liste.find("\r\nStyle=", a + 1))
        ++eintraege;
    EXPECT_GE(eintraege, 1u);
    std::size_t fokus = 0;
    for (const char* f : {"Focus = YES\r\n\r\n", "Focus = NO\r\n\r\n"})
        for (std::size_t a = liste.find(f); a != std::string::npos; a = liste.find(f, a + 1)) ++fokus;
    EXPECT_EQ(fokus, eintraege);
}

TEST_F(GanzprogrammStatusblatt, ARunningSchieberRoundShowsThePushedToSeatsTrumpAndSeatOnesWeis) {
    MitAutoplayStarten("AlveraSchieber1");
    TTisch& t = P->Form->Tisch;
    // A round whose first hand pushed: the partner named the trump.
    ASSERT_TRUE(Bis([&] {
        return t.TischStatus == Im_Spiel && IstSitz(t.Spiel.TrumpfMacher) &&
               t.Spiel.TrumpfMacher != NaechsterSpieler(t.Spiel.Geber);
    })) << "no pushed round";
    const int macher = t.Spiel.TrumpfMacher;
    const byte wahl = t.Spiel.Trumpf == obeslalom || t.Spiel.Trumpf == undeslalom ? static_cast<byte>(GSlalom)
                                                                                  : t.Spiel.Trumpf;
    std::string blatt = Blatt();
    std::string erwartet = "\r\n_Schieber_Trumpf\r\n";
    for (int sitz = 1; sitz <= 4; ++sitz)
        erwartet += t.Name(sitz) + " " + (sitz == macher ? TrumpfName(wahl) : "") + "\r\n";
    EXPECT_NE(blatt.find(erwartet), std::string::npos) << erwartet << blatt;
    EXPECT_NE(blatt.find(" Kartenabwahl=1 Kartenauswahl=0\r\n"), std::string::npos) << blatt;
    if (t.Runde > 1) {
        EXPECT_NE(Zeile(blatt, "Gib Click Runde: "), "Gib Click Runde: 0") << blatt;
    }

    // A round in which seat 1's Weis has been shown, any time before its last card (seat 1's team
    // shows the better Weis in few rounds).
    ASSERT_TRUE(Bis([&] {
        return t.Spiel.WeisGezeigt && t.WeisPunkte[1] > 0 && t.Spiel.KartenGespielt > 4 &&
               t.Spiel.KartenGespielt < 36;
    })) << "seat 1 showed no Weis";
    blatt = Blatt();
    const std::string weis = Zeile(blatt, t.Name(1) + " WM=");
    const std::size_t wm = weis.find("WM=") + 3;
    EXPECT_GT(std::stoi(weis.substr(wm)), 0) << weis;
    EXPECT_TRUE(weis.ends_with(" WP=" + std::to_string(t.WeisPunkte[1]))) << weis;
}

}  // namespace
