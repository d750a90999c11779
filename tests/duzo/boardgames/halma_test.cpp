// Chinese checkers: the board and its areas, the rules of clicks and move ends as tables of
// positions, the computer's edge cases, and the table link's texts with their checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "duzo/boardgames/sternhalmaunit.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/boardgames/brett_testhilfe.h"

using namespace duzo::boardgames;
using namespace duzo::boardgames::test;

namespace {

// A two-player game whose board is empty but for the pieces given.
THalmaSpiel Leer(std::initializer_list<std::tuple<int, int, int>> figuren, int amZug = 1) {
    THalmaSpiel s;
    s.Starten(2);
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y)
            if (s.Brett[x][y] != KeinFeld) s.Brett[x][y] = 0;
    for (auto [x, y, p] : figuren) s.Brett[x][y] = p;
    s.AmZug = amZug;
    return s;
}

int Zaehlen(const THalmaBrett& b, int p) {
    int n = 0;
    for (auto& spalte : b)
        for (auto v : spalte) n += v == p;
    return n;
}

TEST(HalmaBrett, HolesStartAndTargetAreasForTwoThreeAndFourPlayers) {
    int loecher = 0;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) loecher += IstLoch(x, y);
    EXPECT_EQ(loecher, 121);
    for (int zahl : {2, 3, 4}) {
        THalmaZiele z;
        z.Aufbauen(zahl);
        const THalmaBrett b = BrettAufstellen(zahl, z);
        for (int p = 1; p <= zahl; ++p) {
            EXPECT_EQ(Zaehlen(b, p), zahl == 4 ? 10 : 15) << zahl << " " << p;
            int ziel = 0;
            for (int x = 0; x < HalmaGroesse; ++x)
                for (int y = 0; y < HalmaGroesse; ++y)
                    if (z.IstZiel(p, x, y)) {
                        ++ziel;
                        EXPECT_TRUE(IstLoch(x, y));
                        EXPECT_EQ(b[16 - x][16 - y], p);  // the target is the start turned by half
                    }
            EXPECT_EQ(ziel, zahl == 4 ? 10 : 15);
        }
        EXPECT_FALSE(z.IstZiel(1, -1, 17));
    }
}

TEST(HalmaRegeln, ClicksOfOneMove) {
    std::vector<TFeld> k;
    // A step is only the first action of a move.
    {
        THalmaSpiel s = Leer({{8, 8, 1}, {8, 9, 2}});
        s.FeldKlick(true, 8, 8, k);
        EXPECT_EQ(s.Auswahl, 2);
        s.FeldKlick(true, 9, 8, k);  // step
        EXPECT_EQ(s.Brett[9][8], 1);
        s.FeldKlick(true, 10, 8, k);  // a second step cancels the move
        EXPECT_EQ(s.Brett[8][8], 1);
        EXPECT_EQ(s.Brett[9][8], 0);
        EXPECT_EQ(s.Auswahl, 0);
        EXPECT_TRUE(s.Besucht.empty());
    }
    // A jump, then no step after it; a further jump goes on.
    {
        THalmaSpiel s = Leer({{8, 8, 1}, {8, 9, 2}, {8, 11, 2}});
        s.FeldKlick(true, 8, 8, k);
        s.FeldKlick(true, 8, 10, k);
        EXPECT_EQ(s.Brett[8][10], 1);
        s.FeldKlick(true, 8, 12, k);
        EXPECT_EQ(s.Brett[8][12], 1);
        EXPECT_EQ(s.Besucht, (std::vector<TFeld>{{8, 8}, {8, 10}, {8, 12}}));
        s.FeldKlick(true, 9, 13, k);  // step after jumps: cancelled
        EXPECT_EQ(s.Brett[8][8], 1);
        EXPECT_EQ(s.Brett[8][12], 0);
    }
    // One click reaches the end of a chain through the chain search; received clicks do not.
    for (bool kette : {true, false}) {
        THalmaSpiel s = Leer({{8, 8, 1}, {8, 9, 2}, {8, 11, 2}});
        s.FeldKlick(kette, 8, 8, k);
        s.FeldKlick(kette, 8, 12, k);
        EXPECT_EQ(s.Brett[8][12], kette ? 1 : 0);
        if (kette) {
            EXPECT_EQ(k, (std::vector<TFeld>{{8, 10}, {8, 12}}));
            EXPECT_TRUE(s.ZugBeenden(8, 12));
            EXPECT_EQ(s.Zuege.back().Besucht.size(), 3u);
            EXPECT_EQ(s.AmZug, 2);
        }
    }
    // A click on an own piece while another moves puts the moving one back; then it selects.
    {
        THalmaSpiel s = Leer({{8, 8, 1}, {6, 6, 1}});
        s.FeldKlick(true, 8, 8, k);
        s.FeldKlick(true, 9, 9, k);
        s.FeldKlick(true, 6, 6, k);
        EXPECT_EQ(s.Brett[8][8], 1);
        EXPECT_EQ(s.Auswahl, 0);
        s.FeldKlick(true, 6, 6, k);
        EXPECT_EQ(s.Auswahl, 2);
        EXPECT_EQ(s.Ursprung, (TFeld{6, 6}));
    }
    // A failed chain search uses up the allowance; at 0 no chain is searched.
    {
        THalmaSpiel s = Leer({{8, 8, 1}, {8, 9, 2}, {8, 11, 2}});
        s.FeldKlick(true, 8, 8, k);
        s.FeldKlick(true, 3, 5, k);
        EXPECT_EQ(s.KettenErlaubnis, 1);
    }
}

TEST(HalmaRegeln, APieceInItsTargetStaysThereAndAMoveEndNeedsTheLastClick) {
    std::vector<TFeld> k;
    THalmaSpiel s = Leer({{12, 12, 1}, {12, 16, 2}});  // (12,12) lies in player 1's target
    s.FeldKlick(true, 12, 12, k);
    s.FeldKlick(true, 12, 11, k);  // out of the target
    EXPECT_EQ(s.Brett[12][12], 1);
    s.ZielRegel = false;
    s.FeldKlick(true, 12, 12, k);
    s.FeldKlick(true, 12, 11, k);
    EXPECT_EQ(s.Brett[12][11], 1);
    EXPECT_FALSE(s.ZugBeenden(12, 12));  // not the last clicked cell
    EXPECT_TRUE(s.ZugBeenden(12, 11));
    EXPECT_EQ(s.Zugzahl(), 1);
    // Undo: the piece goes back and its mover is to move again.
    s.Zuruecknehmen();
    EXPECT_EQ(s.Brett[12][12], 1);
    EXPECT_EQ(s.Brett[12][11], 0);
    EXPECT_EQ(s.AmZug, 1);
    EXPECT_EQ(s.Zugzahl(), 0);
}

TEST(HalmaRegeln, AFinishedPlayerIsSkippedEvenWhenOthersFillHisTarget) {
    THalmaSpiel s;
    s.Starten(3);
    // Player 1's target (the top) is full: one own piece, the rest of player 2.
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y)
            if (s.Ziele.IstZiel(1, x, y)) s.Brett[x][y] = 2;
    s.Brett[4][0] = 1;
    EXPECT_EQ(s.FertigeSpieler(), "1");
    s.AmZug = 3;
    s.NaechsterSpieler();
    EXPECT_EQ(s.AmZug, 2);
}

TEST(HalmaAnsicht, TheOwnStartIsAtTheBottomAndClicksTurnBack) {
    for (int zahl : {2, 3, 4}) {
        THalmaZiele z;
        z.Aufbauen(zahl);
        for (int eigene = 1; eigene <= zahl; ++eigene) {
            for (int x = 0; x < HalmaGroesse; ++x)
                for (int y = 0; y < HalmaGroesse; ++y) {
                    if (!IstLoch(x, y)) continue;
                    const TFeld g = HalmaAnsichtDrehen(zahl, eigene, {x, y});
                    EXPECT_TRUE(IstLoch(g.X, g.Y));
                    EXPECT_EQ(HalmaKlickZurueckDrehen(zahl, eigene, g), (TFeld{x, y}));
                    // Every start cell of the own player is drawn in the lower half.
                    if (z.IstStart(eigene, x, y)) {
                        EXPECT_GE(g.Y, 8) << zahl << eigene << " " << x << "," << y;
                    }
                }
        }
    }
}

TEST(HalmaFarben, BadEntriesFallBackToTheirDefault) {
    const struct {
        const char* eintrag;
        int index;
        TRgb farbe;
    } faelle[] = {
        {"10&20&30&", 1, {10, 20, 30}}, {"255&0&0&", 1, {255, 0, 0}},  // 0 is out of range: the default
        {"1&2&0&", 3, {0, 0, 255}},     {"x&2&3&", 7, {255, 127, 127}}, {"", 11, {127, 255, 127}},
    };
    for (const auto& f : faelle) {
        TUmgebungDouble u;
        u.Einstellungen["Halma/C" + std::to_string(f.index)] = f.eintrag;
        THalmaFarben farben;
        farben.Laden(u);
        EXPECT_EQ(farben.F[static_cast<std::size_t>(f.index)], f.farbe) << f.eintrag;
    }
}

// The colour-edit mode: a colour another element has is refused; No at the end takes the stored
// colours again, Yes stores all eleven; a light colour follows the stored colour it lightens.
TEST(HalmaFarben, EditingRefusesATakenColourAndKeepsOrDropsTheChanges) {
    TUmgebungDouble u;
    u.Einstellungen["Halma/C1"] = "200&10&10&";
    THalmaFarben f;
    f.Laden(u);
    EXPECT_EQ(f.F[1], (TRgb{200, 10, 10}));
    EXPECT_EQ(f.F[7], (TRgb{227, 132, 132}));
    EXPECT_EQ(f.IndexVon({0, 255, 255}), 4);
    EXPECT_EQ(f.IndexVon({1, 2, 3}), 0);

    f.Bearbeiten = true;
    EXPECT_FALSE(f.Aendern(u, 4, {255, 255, 0}));  // the colour of player 2
    EXPECT_EQ(u.Hinweise.back(),
              "Ein anderes Element ist bereits mit dieser Farbe eingefärbt.\nWähle eine andere Farbe aus.");
    EXPECT_EQ(f.F[4], (TRgb{0, 255, 255}));
    ASSERT_TRUE(f.Aendern(u, 4, {10, 20, 30}));
    u.Antwort = false;
    f.BearbeitenBeenden(u);
    EXPECT_EQ(u.Hinweise.back(), "Willst du die Änderungen übernehmen?");
    EXPECT_FALSE(f.Bearbeiten);
    EXPECT_EQ(f.F[4], (TRgb{0, 255, 255}));

    ASSERT_TRUE(f.Aendern(u, 4, {10, 20, 30}));
    u.Antwort = true;
    f.BearbeitenBeenden(u);
    EXPECT_EQ(u.Einstellungen["Halma/C4"], "10&20&30&");
    EXPECT_EQ(u.Einstellungen["Halma/C11"], "127&255&127&");
    THalmaFarben wieder;
    wieder.Laden(u);
    EXPECT_EQ(wieder.F, f.F);
    wieder.Standard(u);
    EXPECT_EQ(u.Einstellungen.count("Halma/C4"), 0u);
    EXPECT_EQ(wieder.F, HalmaFarbenStandard());
}

// ---------------------------------------------------------------------- computer

THalmaComputer ZweiSpielerComputer() {
    THalmaComputer c;
    THalmaZiele z;
    z.Aufbauen(2);
    c.ZielTabellen(z);
    return c;
}

TEST(HalmaComputer, WithFourteenHomeTheStepThatFillsTheTargetIsPlayedAtOnce) {
    THalmaSpiel s;
    s.Starten(2);
    THalmaComputer c = ZweiSpielerComputer();
    // Player 1 home but (8,12), his 15th piece next to it at (8,11); player 2 home too.
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (s.Brett[x][y] == KeinFeld) continue;
            s.Brett[x][y] = s.Ziele.IstZiel(1, x, y) ? 1 : s.Ziele.IstZiel(2, x, y) ? 2 : 0;
        }
    s.Brett[8][12] = 0;
    s.Brett[8][11] = 1;
    s.Brett[4][4] = 0;
    s.Brett[6][6] = 2;
    const THalmaWahl w = c.Waehlen(s.Brett, 1, 2, 60);
    EXPECT_EQ(w.Pfad, (std::vector<TFeld>{{8, 11}, {8, 12}}));
    EXPECT_EQ(w.Knoten, 1u);
}

TEST(HalmaComputer, CandidatesAtTheRootFollowTheLevelAndKeepTheApexSteps) {
    THalmaSpiel s;
    s.Starten(2);
    THalmaComputer c = ZweiSpielerComputer();
    duzo::ZufallsStartwertSetzen(1);
    // Twelve moves at the start: "sehr einfach" takes all of them in its first ten moves.
    c.Waehlen(s.Brett, 1, 1, 0);
    EXPECT_EQ(c.WurzelKandidaten.size(), 12u);
    c.Waehlen(s.Brett, 1, 7, 0);  // any other level: 10
    EXPECT_EQ(c.WurzelKandidaten.size(), 10u);
    // The apex piece alone can step: its forward steps are among the candidates.
    THalmaSpiel t = Leer({{4, 0, 1}, {12, 16, 2}});
    c.Waehlen(t.Brett, 1, 2, 20);
    auto hat = [&](TFeld z) {
        for (const auto& p : c.WurzelKandidaten)
            if (p.size() == 2 && p[0] == TFeld{4, 0} && p[1] == z) return true;
        return false;
    };
    EXPECT_TRUE(hat({4, 1}));
    EXPECT_TRUE(hat({5, 1}));
}

TEST(HalmaComputer, TiesAtTheRootAreDrawnAtRandom) {
    THalmaComputer c = ZweiSpielerComputer();
    // Two mirror-equal steps of a lone piece on the centre line.
    THalmaSpiel s = Leer({{4, 0, 1}, {12, 16, 2}});
    std::set<std::string> gewaehlt;
    for (int seed = 0; seed < 20; ++seed) {
        duzo::ZufallsStartwertSetzen(seed);
        const THalmaWahl w = c.Waehlen(s.Brett, 1, 2, 20);
        ASSERT_GE(c.LetzteGleiche.size(), 2u);
        EXPECT_NE(std::find(c.LetzteGleiche.begin(), c.LetzteGleiche.end(), w.Pfad), c.LetzteGleiche.end());
        std::string schluessel;
        for (const TFeld& f : w.Pfad) schluessel += std::to_string(f.X) + "," + std::to_string(f.Y) + " ";
        gewaehlt.insert(schluessel);
    }
    EXPECT_GE(gewaehlt.size(), 2u);
}

// ---------------------------------------------------------------------- the game and its texts

TEST(HalmaTisch, OfflineTheComputerPlaysLegalMovesUntilTheHumanRestsAndUndoTakesBackOneMoveAPress) {
    TUmgebungDouble u;
    u.Einstellungen["Halma/Level"] = "0";
    TAnzeigeDouble a;
    THalmaTisch h(u);
    h.Oeffnen(a);
    h.NeuesSpiel();
    ASSERT_TRUE(h.S.Laeuft);
    EXPECT_FALSE(u.TischSichtbar);
    EXPECT_TRUE(h.LokalAmZug());
    const int zuege = h.S.Zugzahl();
    // The human moves a piece one step forward; the computer answers with a legal move.
    const int mensch = h.S.EigeneNummer;
    const TFeld von = mensch == 1 ? TFeld{8, 4} : TFeld{8, 12};
    const TFeld nach = mensch == 1 ? TFeld{8, 5} : TFeld{8, 11};
    h.LinksKlick(von.X, von.Y);
    h.LinksKlick(nach.X, nach.Y);
    h.RechtsKlick(nach.X, nach.Y);
    EXPECT_EQ(h.S.Zugzahl(), zuege + 2);
    EXPECT_TRUE(h.LokalAmZug());
    EXPECT_FALSE(a.Bewertung.empty());
    EXPECT_EQ(Zaehlen(h.S.Brett, 1), 15);
    EXPECT_EQ(Zaehlen(h.S.Brett, 2), 15);
    EXPECT_TRUE(u.Gesendet.empty());  // offline nothing is sent
    // The first "<<" takes back the computer's answer: the computer is to move and waits.
    const THalmaZug antwort = h.S.Zuege.back();
    h.Zurueck();
    EXPECT_EQ(h.S.Zugzahl(), zuege + 1);
    EXPECT_EQ(h.S.AmZug, 3 - mensch);
    EXPECT_EQ(h.S.Brett[antwort.Start.X][antwort.Start.Y], 3 - mensch);
    EXPECT_EQ(h.S.Brett[antwort.Ende.X][antwort.Ende.Y], 0);
    EXPECT_FALSE(h.LokalAmZug());
    // The second takes back the human's move.
    h.Zurueck();
    EXPECT_EQ(h.S.Zugzahl(), zuege);
    EXPECT_EQ(h.S.Brett[von.X][von.Y], mensch);
    EXPECT_TRUE(h.LokalAmZug());
}

// Two programs at a table of two: the organiser (seat 1) and a client (seat 2).
struct HalmaNetz : ::testing::Test {
    TUmgebungDouble uo, uc;
    TAnzeigeDouble ao, ac;
    THalmaTisch org{uo}, cli{uc};
    void SetUp() override {
        uo.Netz = uc.Netz = true;
        uo.Server = true;
        uc.Sitz = 2;
        org.Oeffnen(ao);
        cli.Oeffnen(ac);
    }
    // Hands every text each sent so far to the other.
    void Zustellen() {
        for (auto& [code, t] : uo.Gesendet) cli.MeldungVerarbeiten(1, t);
        for (auto& [code, t] : uc.Gesendet) org.MeldungVerarbeiten(2, t);
        uo.Gesendet.clear();
        uc.Gesendet.clear();
    }
};

TEST_F(HalmaNetz, TheOrganiserDrawsTheNumbersAndEveryClickIsReplayed) {
    org.NetzSpielStarten();
    ASSERT_EQ(uo.Gesendet.size(), 1u);
    EXPECT_EQ(uo.Gesendet[0].first, MeldungHalma);
    EXPECT_EQ(uo.Gesendet[0].second, "1&START&" + std::to_string(3 - org.S.EigeneNummer));
    Zustellen();
    EXPECT_EQ(cli.S.EigeneNummer, 3 - org.S.EigeneNummer);
    THalmaTisch& zieher = org.LokalAmZug() ? org : cli;
    const int p = zieher.S.EigeneNummer;
    const int r = p == 1 ? 1 : -1;  // forward
    const int y0 = p == 1 ? 4 : 12;
    // The same two pieces to jump over on both boards: a chain of two jumps clicked once.
    for (THalmaTisch* t : {&org, &cli}) {
        t->S.Brett[8][y0 + r] = 3 - p;
        t->S.Brett[8][y0 + 3 * r] = 3 - p;
    }
    zieher.LinksKlick(8, y0);
    zieher.LinksKlick(8, y0 + 4 * r);
    zieher.RechtsKlick(8, y0 + 4 * r);
    zieher.RechtsKlick(8, y0 + 4 * r);
    const auto& gesendet0 = (&zieher == &org ? uo : uc).Gesendet;
    ASSERT_EQ(gesendet0.size(), 4u);
    EXPECT_NE(gesendet0[1].second.find("&CL&" + std::to_string(p) + "&8&" + std::to_string(y0 + 2 * r)),
              std::string::npos);
    EXPECT_NE(gesendet0[2].second.find("&CL&" + std::to_string(p) + "&8&" + std::to_string(y0 + 4 * r)),
              std::string::npos);
    auto& gesendet = (&zieher == &org ? uo : uc).Gesendet;
    ASSERT_GE(gesendet.size(), 3u);
    EXPECT_NE(gesendet.back().second.find("&BS&"), std::string::npos);
    EXPECT_EQ(std::count_if(gesendet.begin(), gesendet.end(),
                            [](auto& g) { return g.second.find("&BS&") != std::string::npos; }),
              1);
    Zustellen();
    EXPECT_EQ(org.S.Brett, cli.S.Brett);
    EXPECT_EQ(org.S.AmZug, cli.S.AmZug);
    EXPECT_EQ(org.Abgewiesen + cli.Abgewiesen, 0);
}

TEST_F(HalmaNetz, ReceivedTextsAreCheckedBeforeTheyTouchTheBoard) {
    org.NetzSpielStarten();
    Zustellen();
    const THalmaBrett vorher = org.S.Brett;
    THalmaTisch& warter = org.LokalAmZug() ? cli : org;
    const int andererSitz = &warter == &org ? 2 : 1;
    const std::vector<std::pair<int, std::string>> boese = {
        {3, "5&CL&1&8&4"},                   // a seat that is not to move
        {andererSitz, "5&CL&1&99&-4"},       // outside the grid
        {andererSitz, "5&CL&1&0&0"},         // not a hole
        {andererSitz, "5&BS&1&x&4"},         // not numbers
        {2, "5&START&1"},                    // START from a client
        {andererSitz, "5&CHAT&x&500&kurz"},  // a length beyond the text
    };
    const int vorherAbgewiesen = warter.Abgewiesen;
    for (auto& [sitz, text] : boese) warter.MeldungVerarbeiten(sitz, text);
    EXPECT_EQ(warter.Abgewiesen - vorherAbgewiesen, static_cast<int>(boese.size()));
    EXPECT_EQ(warter.S.Brett, vorher);
    // A chat text with "&" in it arrives whole.
    warter.MeldungVerarbeiten(andererSitz, "7&CHAT&Anna&8&a&b & cd&");
    EXPECT_EQ((&warter == &org ? ao : ac).Chat.back(), "Anna: a&b & cd");
}

// At a table the rule that keeps a piece in its target area holds only when every connected program
// reports version 2876 or later (read without its dots); offline it always holds.
TEST_F(HalmaNetz, TheTargetRuleFollowsTheVersionsOfTheConnectedPrograms) {
    struct Fall {
        const char* version;  // what the client's program reported
        bool regel;
    };
    for (const Fall f : {Fall{"1.0.0.3000", true}, Fall{"2.8.7.6", true}, Fall{"2.8.7.5", false},
                         Fall{"", false}, Fall{"2.8.x", false}}) {
        SCOPED_TRACE(f.version);
        uo.Versionen[2] = uc.Versionen[2] = f.version;
        uo.Gesendet.clear();
        org.NetzSpielStarten();
        Zustellen();
        EXPECT_EQ(org.S.ZielRegel, f.regel);
        EXPECT_EQ(cli.S.ZielRegel, f.regel);
    }
    // Offline the versions do not count.
    TUmgebungDouble u;
    u.Versionen[1] = "1.0";
    TAnzeigeDouble a;
    THalmaTisch h(u);
    h.Oeffnen(a);
    h.NeuesSpiel();
    EXPECT_TRUE(h.S.ZielRegel);
}

// The end of a game is told in the chat history: who got home first, the places after, the end.
TEST_F(HalmaNetz, TheEndOfTheGameIsToldWithThePlaces) {
    org.NetzSpielStarten();
    Zustellen();
    // Both home but one piece each, one step before the target.
    for (THalmaTisch* t : {&org, &cli}) {
        for (int x = 0; x < HalmaGroesse; ++x)
            for (int y = 0; y < HalmaGroesse; ++y)
                if (t->S.Brett[x][y] != KeinFeld)
                    t->S.Brett[x][y] = t->S.Ziele.IstZiel(1, x, y) ? 1 : t->S.Ziele.IstZiel(2, x, y) ? 2 : 0;
        t->S.Brett[8][12] = 0;
        t->S.Brett[8][11] = 1;
        t->S.Brett[8][4] = 0;
        t->S.Brett[8][5] = 2;
    }
    for (int zug = 0; zug < 2; ++zug) {
        THalmaTisch& t = org.LokalAmZug() ? org : cli;
        const int p = t.S.EigeneNummer;
        const TFeld von = p == 1 ? TFeld{8, 11} : TFeld{8, 5}, nach = p == 1 ? TFeld{8, 12} : TFeld{8, 4};
        t.LinksKlick(von.X, von.Y);
        t.LinksKlick(nach.X, nach.Y);
        t.RechtsKlick(nach.X, nach.Y);
        Zustellen();
    }
    TAnzeigeDouble& erster = org.S.Zuege.front().Spieler == org.S.EigeneNummer ? ao : ac;
    TAnzeigeDouble& zweiter = &erster == &ao ? ac : ao;
    ASSERT_GE(erster.Chat.size(), 3u);
    EXPECT_EQ(erster.Chat[erster.Chat.size() - 3], "Du hast gewonnen! Alle deine Steine sind im Ziel.");
    EXPECT_EQ(erster.Chat.back(), "Das Spiel ist zu Ende.");
    ASSERT_GE(zweiter.Chat.size(), 3u);
    EXPECT_NE(zweiter.Chat[zweiter.Chat.size() - 3].find(" hat gewonnen! Alle Steine sind im Ziel."),
              std::string::npos);
    EXPECT_EQ(zweiter.Chat[zweiter.Chat.size() - 2], "Du bist als 2. im Ziel.");
    EXPECT_EQ(zweiter.Chat.back(), "Das Spiel ist zu Ende.");
}

TEST_F(HalmaNetz, OnlyTheOrganiserStartsAndThreePlayersGetTheirNumbersInPositionOrder) {
    cli.NeuesSpiel();
    EXPECT_EQ(uc.Hinweise.back(), "Nur der Server (Spieler1) kann ein neues Spiel starten.");
    EXPECT_TRUE(uc.Gesendet.empty());
    uo.Positionen = {1, 2, 3};
    org.Oeffnen(ao);
    for (int seed = 0; seed < 50 && org.S.EigeneNummer != 3; ++seed) {
        duzo::ZufallsStartwertSetzen(seed);
        uo.Gesendet.clear();
        org.GesendeteTexte = 0;
        org.NetzSpielStarten();
    }
    ASSERT_EQ(org.S.EigeneNummer, 3);
    EXPECT_EQ(uo.Gesendet[0].second, "1&WERISTWER&1&3&2&1&3&2");
    EXPECT_EQ(uo.Gesendet[1].second, "2&HALMANAMEN&1&Spieler2&2&Spieler3&3&Spieler1&4&");
    EXPECT_EQ(org.S.SpielerZahl, 3);
}

}  // namespace
