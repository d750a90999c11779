/*
 * Checks the hint given to seat 1 against a list of situations, each with its expected text. For
 * each one a new table is set up with a network environment and a computer player whose answers
 * are fixed in advance, so the wording depends only on the listed values. The game kind, the round
 * and the player's answers are set first, then the table's state and the random seed, and only
 * then is the hint requested. Afterwards the state, the seat to play and the seed must be what
 * they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/table/tipptext.h"
#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

namespace {

using namespace duzo;

// A player whose answers are set by the test. Its card choice draws from the game's generator
// like a search does.
struct TippSpieler : TErsatzSpieler {
    // gefragt counts the calls to the four overridden methods together, so a test can prove that
    // the player was not consulted at all. The other fields are the answers; a card of 0 means
    // that no card was found.
    int gefragt = 0, karte = 0, gebot = 0, ansage = 0;
    byte trumpf = Schaufel;
    // The draw moves the generator on purpose: the seed check at the end of the test holds only if
    // the hint puts the seed back after asking.
    int ComputerKarteWaehlen(const TSpielSituation&, const TRegeln&) override {
        ++gefragt;
        Random(1000);
        return karte;
    }
    // The Schieber hint is taken over as it stands. It names Herz As, which is not in seat 1's
    // hand of "H6 SA", so the text can only have come from here.
    std::string KartenTipp(TTisch&) override {
        ++gefragt;
        return "Tipp :\nSpielen Sie Herz As.\n";
    }
    // The bid is the return value and its trump comes back through t; the hint for a bid needs
    // both, as in "Bieten Sie 4, Schaufel."
    int SticheGebotBerechnen(const TSpielSituation&, int, byte& t) override {
        ++gefragt;
        t = trumpf;
        return gebot;
    }
    int SticheAnsageBerechnen(const TSpielSituation&, int, int) override {
        ++gefragt;
        return ansage;
    }
};

// With both flags false the game is offline. The Server flag matters once a network game is over:
// the organiser is told to choose a new game, a guest to wait or leave the table.
struct NetzUmgebung : tischtest::TTestUmgebung {
    bool Netz = false, Server = false;
    bool IstNetzSpiel() override { return Netz; }
    bool IstServer() override { return Server; }
};

// The hint by the table's state and game kind, with the answers the computer would give.
TEST(TippText, ByStateAndGameKind) {
    // The order of the fields is part of the list below: the short rows fill them by position, and
    // designated initialisers must follow the declaration order. A new field belongs at the end
    // with a default, or the values of the short rows shift.
    struct Fall {
        const char* name;
        spielart art;
        status zustand;
        std::string text;
        int amZug = 1;
        bool training = true;
        bool namenFelder = false;
        bool netz = false, server = false;
        // Differenzler: seat 1's estimate and the two further proposals.
        int ansage1 = 80, vorschlag1 = -1, vorschlag2 = -1;
        // Sticheln: seat 1's bid, the highest bid so far, seat 1's trick announcement.
        int gebot = 0, hoechstgebot = 0, stiche = 0;
        // Seat 1's hand; seat 1 leads.
        const char* hand = "H6 SA";
        const char* karte = "";  // the computer's card
    };
    // A further estimate of -1 is absent, and one equal to seat 1's own is dropped: 80 and 90
    // beside an estimate of 80 leave "Weiterer Tip : 90." A bid has to exceed the highest so far,
    // so 3 against 3 gives "nicht höher". When making trump, equality is enough: 4 against 4 names
    // the suit, 2 against 4 leaves the choice to the human. With a single card in hand, that card
    // is named even though the player's answer is 0.
    const Fall faelle[] = {
        {"not a training game", AlveraSchieber, Im_Spiel, TippNurTraining, 1, false},
        {"Differenzler estimate alone", Differenzler, Warte_auf_Eingabe,
         "Tipp : Sagen Sie 80 Punkte an.\n\n"},
        {.name = "Differenzler one further",
         .art = Differenzler,
         .zustand = Warte_auf_Eingabe,
         .text = "Tipp : Sagen Sie 80 Punkte an.\n\nWeiterer Tip : 75.",
         .vorschlag1 = 75},
        {.name = "Differenzler two further",
         .art = Differenzler,
         .zustand = Warte_auf_Eingabe,
         .text = "Tipp : Sagen Sie 80 Punkte an.\n\nWeitere Tips : 75, 90.\n",
         .vorschlag1 = 75,
         .vorschlag2 = 90},
        {.name = "Differenzler first equals own",
         .art = Differenzler,
         .zustand = Warte_auf_Eingabe,
         .text = "Tipp : Sagen Sie 80 Punkte an.\n\nWeiterer Tip : 90.",
         .vorschlag1 = 80,
         .vorschlag2 = 90},
        {.name = "Differenzler second equals own",
         .art = Differenzler,
         .zustand = Warte_auf_Eingabe,
         .text = "Tipp : Sagen Sie 80 Punkte an.\n\nWeiterer Tip : 75.",
         .vorschlag1 = 75,
         .vorschlag2 = 80},
        {.name = "Differenzler both equal own",
         .art = Differenzler,
         .zustand = Warte_auf_Eingabe,
         .text = "Tipp : Sagen Sie 80 Punkte an.\n\n",
         .vorschlag1 = 80,
         .vorschlag2 = 80},
        {.name = "bid: none yet, nothing to bid",
         .art = Sticheansagen,
         .zustand = bieten_1,
         .text = "Tipp : Bieten Sie nicht."},
        {.name = "bid above the highest",
         .art = Sticheansagen,
         .zustand = bieten_1,
         .text = "Tipp : Bieten Sie 4, Schaufel.",
         .gebot = 4,
         .hoechstgebot = 3},
        {.name = "bid not above the highest",
         .art = Sticheansagen,
         .zustand = bieten_1,
         .text = "Tipp : Bieten Sie nicht höher.",
         .gebot = 3,
         .hoechstgebot = 3},
        {.name = "no bid after others bid",
         .art = Sticheansagen,
         .zustand = bieten_1,
         .text = "Tipp : Bieten Sie nicht höher.",
         .gebot = 0,
         .hoechstgebot = 2},
        {.name = "trump of the own winning bid",
         .art = Sticheansagen,
         .zustand = trumpfe_1,
         .text = "Tipp : Machen Sie Schaufel Trumpf.",
         .gebot = 4,
         .hoechstgebot = 4},
        {.name = "trump of a bid the computer would not make",
         .art = Sticheansagen,
         .zustand = trumpfe_1,
         .text = "Tipp : Suchen Sie sich Ihren Trumpf doch selbst aus.",
         .gebot = 2,
         .hoechstgebot = 4},
        {.name = "one trick",
         .art = Sticheansagen,
         .zustand = sage_1,
         .text = "Tipp : Sagen Sie 1 Stich an.",
         .stiche = 1},
        {.name = "no tricks",
         .art = Sticheansagen,
         .zustand = sage_1,
         .text = "Tipp : Sagen Sie 0 Stiche an."},
        {"game over offline", AlveraSchieber, Spiel_beendet,
         "Der Tip des Tages : \nWählen Sie ein Spiel unter dem Menüpunkt \"Duzo !\"."},
        {.name = "game over, this program organises",
         .art = AlveraSchieber,
         .zustand = Spiel_beendet,
         .text = "Der Tip des Tages : \nWählen Sie ein Spiel unter dem Menüpunkt \"Duzo !\".",
         .netz = true,
         .server = true},
        {.name = "game over at another's table",
         .art = AlveraSchieber,
         .zustand = Spiel_beendet,
         .text = "Der Spielorganisator wählt ein neues Spiel\noder Sie können den Tisch verlassen über das "
                 "Menu\nDuzo -> Spieltisch verlassen.",
         .netz = true},
        {.name = "ready, name fields shown",
         .art = KeinSpiel,
         .zustand = Fertig,
         .text =
             "Geben Sie ins obere Feld Ihren Namen ein.\nIm unteren Feld geben Sie Ihr Passwort ein.\nWenn "
             "Sie ein Passwort eingeben, dann spielen Sie im Matchmodus (d.h. Ihre Resultate werden in die "
             "Ranglisten aufgenommen), sonst spielen Sie im Trainingsmodus.",
         .namenFelder = true},
        {"ready", KeinSpiel, Fertig,
         "Tipp : Spielen Sie dieses Spiel möglichst oft.\n\nWählen Sie ein Spiel unter dem Menüpunkt \"Duzo "
         "!\"."},
        {"trick to take in", Schellenjass, statusNimmvomtisch,
         "Der gute Tip: Den Stich nehmen Sie mit einem Mausclick rein."},
        {"next deal", AlveraSchieber, WarteAufGeben,
         "Weiterspielen?\nDann drücken Sie doch bitte auf die linke Maustaste."},
        {"Schieber card: the Schieber player's hint", AlveraSchieber, Im_Spiel,
         "Tipp :\nSpielen Sie Herz As.\n"},
        {"another seat to play", AlveraSchieber, Im_Spiel, KeinTipp, 3},
        {.name = "the computer's card",
         .art = Schellenjass,
         .zustand = Im_Spiel,
         .text = "Tipp :\nSpielen Sie Schaufel As.",
         .karte = "SA"},
        {.name = "the computer's card, Plusminus",
         .art = WenigerMehr,
         .zustand = Im_Spiel,
         .text = "Tipp :\nSpielen Sie Herz 6.\n",
         .karte = "H6"},
        {.name = "the computer's card, Differenzler",
         .art = Differenzler,
         .zustand = Im_Spiel,
         .text = "Tipp :\nSpielen Sie Herz 6.",
         .karte = "H6"},
        {.name = "the only card allowed",
         .art = Molotow,
         .zustand = Im_Spiel,
         .text = "Tipp : Spielen Sie die einzige Karte, die Sie dürfen :\nSchaufel As",
         .hand = "SA"},
        {.name = "a chooser without a card", .art = Handjass, .zustand = Im_Spiel, .text = KeinTipp},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NetzUmgebung umg;
        umg.Netz = f.netz;
        umg.Server = f.server;
        // Built anew for each row, so no state, estimate or bid carries over from the row before.
        TTisch tisch{umg};
        TippSpieler spieler;
        spieler.gebot = f.gebot;
        spieler.ansage = f.stiche;
        tisch.ComputerSpielerSetzen(spieler);
        tisch.Modus = f.art;
        tisch.Diff().Ansage[1] = tisch.Diff().EigeneAnsage = f.ansage1;
        tisch.Diff().WeitereVorschlaege[0] = f.vorschlag1;
        tisch.Diff().WeitereVorschlaege[1] = f.vorschlag2;
        tisch.Sticheln().Hoechstgebot = f.hoechstgebot;
        // Herz is trump and seat 1 leads; the other seats hold one card each. The seat to play is
        // overwritten afterwards because one row needs seat 3 there.
        tisch.Spiel = regeltest::Runde(Herz, {f.hand, "E6", "E7", "E8"}, 1, f.art);
        tisch.Spiel.AmZug = f.amZug;
        // Needs the round dealt above, as the card's name is turned into its slot in seat 1's
        // hand. An empty name leaves the answer at 0.
        if (*f.karte) spieler.karte = regeltest::Slot(tisch.Spiel, 1, f.karte);
        tisch.KartenGegeben = 1;
        tisch.set_state(0, f.zustand, true);
        // Set last, so that nothing in the preparation can move the generator between this seed
        // and the comparison below.
        ZufallsStartwertSetzen(99);
        EXPECT_EQ(table::TippText(tisch, {f.training, f.namenFelder}), f.text);
        // The hint plays nothing and leaves the game's random sequence alone.
        EXPECT_EQ(tisch.TischStatus, f.zustand);
        EXPECT_EQ(tisch.Spiel.AmZug, f.amZug);
        EXPECT_EQ(ZufallsStartwert(), 99);
        if (!f.training) {
            // Outside training the refusal has to come before any calculation, not merely replace
            // its result.
            EXPECT_EQ(spieler.gefragt, 0);
        }
    }
}

}  // namespace
