/*
 * Checks the plain-text status sheet that StatusblattText builds from two inputs: a header struct
 * and a table. Each test writes values straight into the table's records or the header, renders
 * the sheet through Blatt() and searches the resulting string, so no window and no played game are
 * involved. Most checks look for a label together with its value; the last test also checks that
 * the parts follow one another in a fixed order. Nothing is cached between renders, so a test may
 * change the header and render again.
 */
#include "duzo/shell/statusblatt.h"

#include <gtest/gtest.h>

#include "duzo/engine/spielarten/arten.h"
#include "tests/duzo/engine/rollen/testumgebung.h"

namespace {

using namespace duzo;

// Each test gets a fresh environment, table and header. U must stay declared before Tisch, because
// members are constructed in declaration order and Tisch is built on U.
class Statusblatt : public ::testing::Test {
  protected:
    rollen::TTestUmgebung U;
    TTisch Tisch{U};
    shell::TStatusblattKopf Kopf;
    std::string Blatt() { return shell::StatusblattText(Kopf, Tisch); }
};

// Both Coiffeur tables and the Sidi Barrani bids of both round parities are on the sheet.
TEST_F(Statusblatt, ShowsTheCoiffeurTablesAndTheSidiBarraniBids) {
    TSchieber& s = Tisch.Schieber();
    // The two Coiffeur tables are filled at different teams and rows, so a swapped table or index
    // would show up in the sums below. Cells left alone in the first table print as -1.
    s.CoiffeurjassPunkte[1][3] = 120;
    s.CoiffeurjassPunkte[2][10] = 257;
    s.CoiffeurTabelle = CoiffeurPunkteLeer();
    s.CoiffeurTabelle[2][2] = 100;
    auto& runde = Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).Bietrunde.Der(1);
    // The contract and the bid carry opposite flags: the fourth and fifth values are 1, 0 here and
    // 0, 1 in the bid. They print as D and M, so exchanging the two fields would fail one of the
    // checks.
    runde.Kontrakt = {2, 90, Herz, 1, 0, 3};
    runde.Gebote[4] = {4, 80, Ecken, 0, 1, 2};
    const std::string b = Blatt();
    EXPECT_NE(b.find("Coiff Team 1\r\nR1=-1 R2=-1 R3=120 R4=-1 "), std::string::npos) << b;
    EXPECT_NE(b.find("R10=257 \r\n"), std::string::npos) << b;
    // The Coiffeurjass counts row 3 three times; the Coiffeur-Schieber row 2 twice.
    EXPECT_NE(b.find("Coiff ZwiRes\r\nS1=360 "), std::string::npos) << b;
    // S1 is 3 * 120 = 360, which also shows that the -1 of unplayed rows is not added in. S4 is 2
    // * 100 = 200.
    EXPECT_NE(b.find(" S4=200 \r\n"), std::string::npos) << b;
    EXPECT_NE(b.find("SIDI BARRANI\r\nDefinitiverSidiTrumpf[0] = "), std::string::npos) << b;
    EXPECT_NE(b.find("DefinitiverSidiTrumpf[1] = " + std::string(TrumpfName(Herz)) + " G=90 D=1 M=0\r\n"),
              std::string::npos)
        << b;
    // The pair in brackets is the round parity followed by the seat: Der(1) and Gebote[4] give
    // [1,4].
    EXPECT_NE(b.find("NetzSidiBarraniTrumpf[1,4] = " + std::string(TrumpfName(Ecken)) + " G=80 D=0 M=1\r\n"),
              std::string::npos)
        << b;
}

// The link's lines stand in for the "no connections" lines only at a networked table.
TEST_F(Statusblatt, TheLinksPartAppearsOnlyAtANetworkedTable) {
    Kopf.Verbindungen = "Mit wem verbunden?\r\n";
    std::string b = Blatt();
    EXPECT_NE(b.find("Es sind keine Verbindungen aufgebaut.\r\nKEIN VServerModus\r\n"), std::string::npos);
    EXPECT_EQ(b.find("Mit wem verbunden?"), std::string::npos);
    // The same table is rendered twice and just this flag changes. The text in Verbindungen was
    // already set for the first render, so a filled text alone does not bring the part onto the
    // sheet.
    Kopf.NetzSpiel = true;
    b = Blatt();
    EXPECT_NE(b.find("Mit wem verbunden?\r\n"), std::string::npos);
    EXPECT_EQ(b.find("Es sind keine Verbindungen aufgebaut."), std::string::npos);
}

// The table's state, the Coiffeur trump choices, the seats' announcements, the open trick and the
// Weis lines stand in the sheet's order, each from the table's record or the table window.
TEST_F(Statusblatt, TheTablesLinesStandInOrderWithTheirValues) {
    // Two states are set one after the other so that the history has an order to show:
    // laststates[] lists the newest first.
    Tisch.set_state(1, Im_Spiel);
    Tisch.set_state(2, statusNimmvomtisch);
    Tisch.Regeln.CoiffeurRundenTrumpf[3] = Herz;
    Tisch.Spiel.StichNr = 2;
    TStich& st = Tisch.Spiel.Stiche[2];
    st.Ausspieler = 3;
    st.Anzahl = 1;
    st.Karten[3].Gespielt = 1;
    Tisch.WeisPunkte[2] = 50;
    // This round seat 3 announced obenabe and seat 1 made fifty known; seat 4's announcement and
    // seat 2's Weis belong to the round before.
    Tisch.Runde = 5;
    // The round stamp is handed over with the announcement. Seat 3 gets the current one and its
    // trump is printed; seat 4 gets one less, so its line stays empty after the name.
    Tisch.TrumpfAnsageMerken(3, obenabe, 0, Tisch.RundenKennung());
    Tisch.TrumpfAnsageMerken(4, Herz, 0, Tisch.RundenKennung() - 1);
    // The second number is the round the value belongs to. With Runde at 5, seat 1 prints WM=50,
    // while seat 2's 20 from round 4 prints as WM=0. WeisPunkte has no such stamp, so seat 2 still
    // shows WP=50.
    Tisch.WeisMachten[1] = {50, 5};
    Tisch.WeisMachten[2] = {20, 4};
    Kopf.Fenster = {7, true, false};
    const std::string b = Blatt();
    // The empty entry at index 0 lets n[i] be the name of seat i, as seats count from 1.
    const std::string n[] = {"", Tisch.Name(1), Tisch.Name(2), Tisch.Name(3), Tisch.Name(4)};
    const std::string werte[] = {
        "_Schieber_Trumpf\r\n" + n[1] + " \r\n" + n[2] + " \r\n" + n[3] + " " + TrumpfName(obenabe) + "\r\n" +
            n[4] + " \r\n",
        "Gib Click Runde: 7\r\n",
        " Kartenabwahl=1 Kartenauswahl=0\r\n",
        "Weismacht/Weispunkte:\r\n" + n[1] + " WM=50 WP=0\r\n" + n[2] + " WM=0 WP=50\r\n",
    };
    for (const std::string& w : werte) EXPECT_NE(b.find(w), std::string::npos) << w << "\n" << b;
    const std::string laststates =
        "laststates[]" + std::string(StatusName(statusNimmvomtisch)) + " <- " + StatusName(Im_Spiel) + " <- ";
    EXPECT_NE(b.find(laststates), std::string::npos) << b;
    EXPECT_NE(b.find("R2=" + std::string(TrumpfName(leer)) + ", R3=" + TrumpfName(Herz) + ", "),
              std::string::npos)
        << b;
    // Labels in the order in which they must appear. Add a new line of the sheet at its place
    // here; a label put too early or too late makes the search below fail.
    const char* const reihe[] = {"Ablauf:",
                                 "laststates[]",
                                 "Aktueller Status = ",
                                 "Debug Code       = ",
                                 "trumpflookahead = ",
                                 "Trumpf:",
                                 "Coiffeur c_1tr[]",
                                 "_Schieber_Trumpf",
                                 "Coiff Team 1",
                                 "Timer DISABLED",
                                 "TimerStatusEingang = ",
                                 "Timer Intervall    = ",
                                 "Turnierspielnummer: ",
                                 "Zufall=",
                                 "TCPNummer: ",
                                 "tcp_[]: ",
                                 "wer_[]: ",
                                 "lasttcptodelta = ",
                                 "Gib Click Runde: ",
                                 "Weiter Button: ",
                                 "SIDI BARRANI",
                                 "VAR Werdran       : ",
                                 "VAR WerHatGegeben : ",
                                 "VAR Angeg         : ",
                                 "Werhatgetrumpft   = ",
                                 "WeisenErlaubt=",
                                 "Am Tisch sitzen (momname):",
                                 "NetzTrumpf: ",
                                 "3x3 Trumpf: ",
                                 "stand.stichnummer 2 :",
                                 "Auf dem Tisch ",
                                 "R 0\r\nn11=0,0,0,0,",
                                 "R 9\r\n",
                                 "Es sind keine Verbindungen aufgebaut.",
                                 "Karten von ",
                                 "einsweisOK=0 h1weismachtOK=0\n",
                                 "Weismacht/Weispunkte:",
                                 "Inetspiel 0   = ",
                                 "Inetspiel 9   = ",
                                 "Diese Runde       = ",
                                 "Geladen           = ",
                                 "Zuletzt empfangen = "};
    // Each search starts where the previous label was found, so a label that occurs only earlier
    // counts as missing. The check has to be an ASSERT, because going on from npos would make the
    // later labels fail as well and hide the first cause.
    std::size_t vorher = 0;
    for (const char* z : reihe) {
        const std::size_t hier = b.find(z, vorher);
        ASSERT_NE(hier, std::string::npos) << z << "\n" << b;
        vorher = hier;
    }
    // Only a Total Guggitaler sheet counts its rounds; only a networked one has the Weis cards.
    EXPECT_EQ(b.find("#Guggi Runden: "), std::string::npos);
    EXPECT_EQ(b.find("Netzweiskarten"), std::string::npos);
}

}  // namespace
