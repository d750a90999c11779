/*
 * Deals rounds through TKartenGeber or directly through RundeAufsetzen and compares the resulting
 * TSpielSituation with expectations worked out in the tests. A TTestGeberUmgebung supplies
 * settings, clock values and logged codes and records what the dealer object reports back; a
 * TGebenKontext carries the choices for the deal, such as tournament name or network seat. The
 * random generator is reached through free functions, so tests that need a repeatable draw seed it
 * first. Later tests go past the deal to a loaded end position, early finishing of a round,
 * clearing of the table and recounting.
 */
#include "duzo/engine/geben.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "common/texte.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/engine/testgeberumgebung.h"

using namespace duzo;

namespace {

// Sets just the mode and round; the other rules keep the defaults of TRegeln, and a test that
// needs more, such as CoiffeurArt, sets it afterwards.
TRegeln Regeln(spielart modus, int runde = 1) {
    TRegeln r;
    r.Modus = modus;
    r.Runde = runde;
    return r;
}

// The record after a deal: every card once, counts and card tables in step with the hands.
void PaketUndTabellenPruefen(const TSpielSituation& s, const char* was) {
    std::set<int> karten;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        int proFarbe[4] = {};
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            // The checks below use the card as an array index, so an invalid card must stop here.
            // ASSERT leaves this helper only; the calling test goes on.
            ASSERT_TRUE(IstGueltigeKarte(k)) << was;
            EXPECT_FALSE(k.Gespielt) << was;
            karten.insert(KartenIndex(k));
            EXPECT_EQ(s.Besitzer[KartenIndex(k)], sitz) << was;
            EXPECT_EQ(s.Platz[KartenIndex(k)], slot) << was;
            ++proFarbe[k.Farbe];
        }
        // The trump Buur is kept out of its holder's suit count and noted in HatBuur instead:
        // three trumps including the Buur count as 2. The comparison with Schaufel comes first
        // because trumpless modes have values beyond the four-element array.
        if (s.Trumpf <= Schaufel && s.HatBuur[sitz]) --proFarbe[s.Trumpf];
        for (int f = 0; f < 4; ++f) EXPECT_EQ(s.KartenProFarbe[sitz][f], proFarbe[f]) << was;
    }
    // Four hands of nine valid cards make 36 different indexes only if no card is dealt twice, and
    // then none is missing either.
    EXPECT_EQ(karten.size(), 36u) << was;
    EXPECT_EQ(s.StichNr, 1) << was;
    EXPECT_EQ(s.KartenGespielt, 0) << was;
    EXPECT_EQ(s.AmZug, NaechsterSpieler(s.Geber)) << was;
    EXPECT_EQ(s.AktStich.Ausspieler, s.AmZug) << was;
}

// Works out a card's points separately from the dealing code, so that the two can be compared.
int ErwarteterPunktwert(const TKarte& k, byte trumpf, spielart modus) {
    // These two modes ignore the trump and add up their parts: the Herz Dame gets 10 + 30 = 40,
    // the Kreuz König 40, any other Herz card 10.
    if (modus == Guggitaler || modus == GuggitalerTutti)
        return (k.Farbe == Herz ? 10 : 0) + (k.Wert == Dame ? 30 : 0) +
               (k.Farbe == Kreuz && k.Wert == Koenig ? 40 : 0);
    if (trumpf == obenabe) return PunkteObenabe[k.Wert];
    if (trumpf == undenufe) return PunkteUndenufe[k.Wert];
    // Reached only when the trump is neither obenabe nor undenufe; a card outside the trump suit
    // falls through to the normal row.
    if (trumpf <= Schaufel && k.Farbe == trumpf) return PunkteTrumpf[k.Wert];
    return PunkteNormal[k.Wert];
}

}  // namespace

TEST(Kartenmischen, EveryGameKindIsDealtWithDealerFirstPlayerTrumpAndPoints) {
    struct Fall {
        spielart modus;
        int diffRegel;
        // Trump and point mode are separate columns because they can differ: Sticheansagen starts
        // with no trump (leer) but already counts its cards like obenabe.
        int trumpf;       // expected after set-up; -1: the turned card's suit
        int punkteUnter;  // the mode the point values follow; -1: the turned card's suit
    } faelle[] = {
        {Differenzler, 0, -1, -1},
        {Differenzler, 2, obenabe, obenabe},
        {Differenzler, 3, obenabe, obenabe},
        {Sticheansagen, 0, leer, obenabe},
        {WenigerMehr, 0, obenabe, obenabe},
        {Guggitaler, 0, obenabe, obenabe},
        {GuggitalerTutti, 0, obenabe, obenabe},
        {Schiltenober, 0, -1, -1},
        {Schaufeldame, 0, obenabe, obenabe},
        {Molotow, 0, obenabe, obenabe},
        {Schellenjass, 0, obenabe, obenabe},
        {Handjass, 0, -1, -1},
        {AlveraSchieber, 0, leer, leer},
        {SidiBarrani, 0, leer, leer},
        {MisereMolotow, 0, obenabe, obenabe},
    };
    for (const auto& f : faelle) {
        for (int geber = 1; geber <= 4; ++geber) {
            // A fresh environment and dealer object for each combination keep the shuffle count at
            // 1 and the stored texts limited to this one deal.
            TTestGeberUmgebung umg;
            umg.Minuten = 100 * geber + f.modus;
            TKartenGeber g(umg);
            TGebenKontext k;
            k.DiffTrumpfRegel = f.diffRegel;
            TSpielSituation s{};
            const TRegeln regeln = Regeln(f.modus);
            ASSERT_TRUE(g.Kartenmischen(s, regeln, k, geber));
            const std::string was = std::string(SpielName[f.modus]) + " Regel " + std::to_string(f.diffRegel);
            PaketUndTabellenPruefen(s, was.c_str());
            EXPECT_EQ(s.Geber, geber) << was;
            EXPECT_EQ(g.MischZaehler, 1);
            // For the rows with -1 the cast gives no usable mode; the branch below replaces both
            // values with the turned suit before they are read.
            byte trumpf = static_cast<byte>(f.trumpf);
            byte punkte = static_cast<byte>(f.punkteUnter);
            if (f.trumpf < 0) {
                // The dealer's ninth card is turned and fixes the trump.
                EXPECT_TRUE(s.Trumpfkarte.Gespielt) << was;
                // The card in the hand is still unplayed while the turned copy has Gespielt set,
                // so KarteGleich must compare the card itself and not that mark.
                EXPECT_TRUE(KarteGleich(s.Trumpfkarte, s.Hand[geber][9])) << was;
                trumpf = punkte = s.Trumpfkarte.Farbe;
            }
            EXPECT_EQ(s.Trumpf, trumpf) << was;
            for (int sitz = 1; sitz <= 4; ++sitz)
                for (int slot = 1; slot <= 9; ++slot) {
                    const TKarte& karte = s.Hand[sitz][slot];
                    EXPECT_EQ(karte.Punktwert, ErwarteterPunktwert(karte, punkte, f.modus)) << was;
                    TKarte erwartet = karte;
                    // Recomputes the strengths on a copy under the expected point mode, then
                    // compares them for each of the four suits that could be led.
                    KartenStaerkeSetzen(erwartet, punkte);
                    for (int led = 0; led < 4; ++led)
                        EXPECT_EQ(karte.Staerke[led], erwartet.Staerke[led]) << was;
                }
            // The deal is kept as text: it names the dealer and the first player.
            TVerteilung v;
            ASSERT_TRUE(VerteilungLesen(g.Verteilungen.DiesesSpiel, v)) << was;
            EXPECT_EQ(v.Geber, geber);
            EXPECT_EQ(v.ErsterSpieler, NaechsterSpieler(geber));
            // The same text goes under both settings keys, so this deal can be found as the
            // current one and as the last one.
            EXPECT_EQ(umg.Einstellungen["Einstellungen/DiesesSpiel"], g.Verteilungen.DiesesSpiel);
            EXPECT_EQ(umg.Einstellungen["Einstellungen/Letztes"], g.Verteilungen.DiesesSpiel);
        }
    }
}

TEST(Kartenmischen, DifferenzlerRandomSuitRule) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TGebenKontext k;
    k.DiffTrumpfRegel = 1;
    TSpielSituation s{};
    ASSERT_TRUE(g.Kartenmischen(s, Regeln(Differenzler), k, 2));
    // Which suit comes up is left to chance, so only the range is checked: the four suits lie at
    // or below Schaufel, the trumpless modes above it.
    EXPECT_LE(s.Trumpf, Schaufel);
    // Gespielt on the trump card tells that a card was turned; here the suit is drawn without one,
    // so it stays unset.
    EXPECT_FALSE(s.Trumpfkarte.Gespielt);
}

TEST(Kartenmischen, GuggitalerPointValues) {
    TSpielSituation s{};
    ZufallsStartwertSetzen(1);
    RundeAufsetzen(s, Regeln(Guggitaler), ZufallsKarten(), 1);
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            // Pins four cards to literal numbers. The remaining cards are compared with their own
            // value here; the table test above checks them through ErwarteterPunktwert.
            const int erwartet = IstKarte(k, Herz, Dame) || IstKarte(k, Kreuz, Koenig) ? 40
                                 : IstKarte(k, Herz, Wert6)                            ? 10
                                 : IstKarte(k, Ecken, Wert6)                           ? 0
                                                                                       : k.Punktwert;
            EXPECT_EQ(k.Punktwert, erwartet) << KartenName(k);
        }
}

TEST(Kartenmischen, RecountLeavesTheTrumpBuurOutOfItsHoldersCount) {
    TSpielSituation s{};
    UngemischtesPaket(s);  // seat 2 holds all of suit 1
    s.Trumpf = Ecken;
    KartenZaehlen(s);
    EXPECT_EQ(s.HatBuur[2], 1);
    EXPECT_EQ(s.KartenProFarbe[2][Ecken], 8);
    EXPECT_EQ(s.TruempfeDraussen, 9);
    // In the unshuffled pack a card's slot is its value plus 1, so this is the trump Buur.
    s.Hand[2][Buur + 1].Gespielt = 1;
    KartenZaehlen(s);
    EXPECT_EQ(s.HatBuur[2], 0);
    // Still 8 after the Buur is played, because it was never part of this count; the trumps
    // outside do drop, from 9 to 8.
    EXPECT_EQ(s.KartenProFarbe[2][Ecken], 8);
    EXPECT_EQ(s.TruempfeDraussen, 8);
}

TEST(Kartenmischen, ARepeatedDealBringsBackItsCardsAndDealer) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TGebenKontext k;
    TSpielSituation s{};
    const TRegeln regeln = Regeln(Molotow);
    ASSERT_TRUE(g.Kartenmischen(s, regeln, k, 3));
    // The second deal overwrites s, so the first one is copied for the comparison.
    const TSpielSituation erste = s;
    g.Verteilungen.DiesesSpielWiederholen = true;
    // Passes dealer 1 on purpose, to show that the dealer in the stored text wins over the
    // argument.
    ASSERT_TRUE(g.Kartenmischen(s, regeln, k, 1));
    EXPECT_EQ(s.Geber, 3);  // the dealer stored with the text
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot)
            EXPECT_TRUE(KarteGleich(s.Hand[sitz][slot], erste.Hand[sitz][slot]));
    // The request holds for one deal: the dealer object clears it, otherwise the same cards would
    // come again next time.
    EXPECT_FALSE(g.Verteilungen.DiesesSpielWiederholen);
}

// Cards in a tournament may depend only on what both players share. Clock, minutes, previous deal
// and generator state all differ here, and round 2 must still come out the same.
TEST(Kartenmischen, TwoPlayersOfOneTournamentGameGetTheSameCards) {
    TSpielSituation haende[2];
    for (int spieler = 0; spieler < 2; ++spieler) {
        TTestGeberUmgebung umg;
        umg.UhrStartwert = 1000 + spieler;  // different clocks
        umg.Minuten = 50 + spieler;
        TKartenGeber g(umg);
        g.Verteilungen.LetzteErzeugt = spieler == 0 ? "" : StandardVerteilungText;  // different histories
        TGebenKontext k;
        k.Spielmodus = 0;
        k.TurnierName = "Frühlingsturnier";
        TSpielSituation s{};
        ASSERT_TRUE(g.Kartenmischen(s, Regeln(Schellenjass), k, 2));
        // Disturbs the shared generator between the rounds; a second deal that simply drew on from
        // its current state would differ between the two players.
        ZufallsStartwertSetzen(77 * spieler);  // the players draw differently in between
        ASSERT_TRUE(g.Kartenmischen(s, Regeln(Schellenjass, 2), k, 3));
        haende[spieler] = s;
    }
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot)
            EXPECT_TRUE(KarteGleich(haende[0].Hand[sitz][slot], haende[1].Hand[sitz][slot]));
}

TEST(Kartenmischen, UnreadableHandChosenDealIsLoggedAndAFreshOneDealt) {
    struct Umg : TTestGeberUmgebung {
        int KartenverteilungsArt() override { return 2; }
    } selbst;
    // Eight numbers, with 5 given twice, cannot describe a pack of 36 cards.
    selbst.Einstellungen["Einstellungen/Selbst"] = "0 1 2 3 4 5 5 7";
    TKartenGeber g(selbst);
    TGebenKontext k;
    TSpielSituation s{};
    // A bad text is no reason to stop the round: the call still succeeds with a complete pack, and
    // one error entry is left behind.
    ASSERT_TRUE(g.Kartenmischen(s, Regeln(Molotow), k, 1));
    PaketUndTabellenPruefen(s, "Selbst");
    ASSERT_EQ(selbst.Fehler.size(), 1u);
    EXPECT_NE(selbst.Fehler[0].find("unlesbar"), std::string::npos);
}

TEST(Kartenmischen, NetworkedDealIsTurnedToTheOwnSeats) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TGebenKontext k;
    k.NetzTisch = true;
    k.IstOrganisator = false;
    // Own seat = organiser's seat + 1, so hands, dealer and first player all have to move on by
    // one.
    k.SitzVersatz = 1;
    std::string text;
    for (int i = 0; i < 36; ++i) text += std::to_string(i) + " ";
    // After the 36 cards come the turned card 8 (Herz As), dealer 1 and first player 2. The
    // organiser's seat 1 has cards 0 to 8, all Herz; turned by one seat this gives dealer 2 and
    // first player 3. The dealer 4 passed below is not used.
    g.Verteilungen.RundenTextSetzen(1, text + "8 1 2 RUNDE=1");
    TSpielSituation s{};
    ASSERT_TRUE(g.Kartenmischen(s, Regeln(Handjass), k, 4));
    EXPECT_EQ(k.Spielmodus, 3);
    EXPECT_EQ(s.Geber, 2);  // the organiser's seat 1 is our seat 2
    EXPECT_EQ(s.AmZug, 3);
    for (int slot = 1; slot <= 9; ++slot) EXPECT_EQ(s.Hand[2][slot].Farbe, Herz);
    EXPECT_TRUE(IstKarte(s.Trumpfkarte, Herz, As));
    EXPECT_EQ(s.Trumpf, Herz);

    // No deal received: the round stops.
    TTestGeberUmgebung leer;
    TKartenGeber ohne(leer);
    TSpielSituation t{};
    // The context still describes a networked client, but this dealer object was given no text for
    // the round, so it must refuse instead of dealing its own cards.
    EXPECT_FALSE(ohne.Kartenmischen(t, Regeln(Handjass), k, 1));
    EXPECT_EQ(leer.Fertig, 1);
}

TEST(Kartenmischen, DealerOfAResumedGameComesFromTheLog) {
    struct Fall {
        const char* geloggt;
        int geber;
        std::size_t fehler;
    } faelle[] = {{"3", 3, 0}, {"x", 1, 1}, {"9", 1, 1}};
    for (const auto& f : faelle) {
        TTestGeberUmgebung umg;
        umg.Ablaufcode["Kartenmischen_1"] = f.geloggt;
        TKartenGeber g(umg);
        TGebenKontext k;
        TSpielSituation s{};
        ASSERT_TRUE(g.Kartenmischen(s, Regeln(Molotow), k, 1));
        EXPECT_EQ(s.Geber, f.geber) << f.geloggt;
        EXPECT_EQ(umg.Fehler.size(), f.fehler) << f.geloggt;
    }
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TGebenKontext k;
    TSpielSituation s{};
    ASSERT_TRUE(g.Kartenmischen(s, Regeln(Molotow), k, 2));
    // With nothing logged beforehand the passed dealer is used and written down, so that a resumed
    // game can find it.
    EXPECT_EQ(umg.Geloggt.front(), "Kartenmischen_1=2");
}

TEST(TestStellung, LoadsTheSchellenjassEndPositionAndTheRoundCanEnd) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TSpielSituation s{};
    TRegeln regeln = Regeln(Molotow);
    // The position brings its own rules: the Molotow passed in is replaced by Schellenjass in
    // round 4.
    g.TestStellungLaden(s, regeln);
    EXPECT_EQ(regeln.Modus, Schellenjass);
    EXPECT_EQ(regeln.Runde, 4);
    // 24 cards are six full tricks, so the seventh is next and each seat holds three cards.
    EXPECT_EQ(s.KartenGespielt, 24);
    EXPECT_EQ(s.StichNr, 7);
    EXPECT_EQ(s.AmZug, 1);
    EXPECT_EQ(umg.ImSpiel, 1);
    EXPECT_TRUE(IstKarte(s.Hand[4][3], Kreuz, As));
    EXPECT_EQ(s.KartenProFarbe[4][Kreuz], 3);
    EXPECT_EQ(s.KartenProFarbe[1][Kreuz], 2);
    ZufallsStartwertSetzen(3);
    // Twelve random but legal cards play out the last three tricks. The list must not be empty,
    // since Random picks an index below its length.
    for (int i = 0; i < 12; ++i) {
        const TKartenListe l = ErlaubteKarten(s, regeln);
        ASSERT_GT(l.Anzahl, 0);
        ASSERT_TRUE(KarteSpielen(s, regeln, l.Karten[Random(l.Anzahl)]));
    }
    // One past the ninth trick marks the round as finished.
    EXPECT_EQ(s.StichNr, 10);
    EXPECT_EQ(s.Punkte[1] + s.Punkte[2] + s.Punkte[3] + s.Punkte[4], 9);  // the three Schellen left are taken
}

TEST(ExpressSchluss, PlaysTheRestOnceEveryPointIsTaken) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TSpielSituation s{};
    TRegeln regeln = Regeln(Schellenjass);
    ZufallsStartwertSetzen(11);
    RundeAufsetzen(s, regeln, ZufallsKarten(), 1);
    // No points are taken yet, so there is still something to play for and the request is refused.
    EXPECT_FALSE(g.ExpressSchluss(s, regeln, true));
    // 5 + 4 = 9 are all the points of a Schellenjass round.
    s.Punkte[1] = 5;
    s.Punkte[3] = 4;
    // The last argument must allow it as well: with false nothing is played even though the points
    // are gone.
    EXPECT_FALSE(g.ExpressSchluss(s, regeln, false));
    ASSERT_TRUE(g.ExpressSchluss(s, regeln, true));
    EXPECT_EQ(s.KartenGespielt, 36);
    EXPECT_EQ(s.StichNr, 10);
}

TEST(TischZuruecksetzen, ClearsShownMarksAndSignalsAndFindsTheStoeck) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TSpielSituation s{};
    UngemischtesPaket(s);
    s.Trumpf = Kreuz;  // seat 3 holds all of Kreuz: Dame and König
    // Marks, signal and Stöck flag are set beforehand so that the reset has something to undo.
    s.Hand[1][1].Gezeigt = s.Hand[1][1].WeisMarke = 1;
    s.Verworfen1[2] = 1;
    s.StoeckGewertet = 1;
    g.TischZuruecksetzen(s, Regeln(AlveraSchieber));
    EXPECT_EQ(s.StoeckSitz, 3);
    EXPECT_EQ(s.StoeckGewertet, 0);
    // The cleared value of this signal is 8, not 0.
    EXPECT_EQ(s.Verworfen1[2], 8);
    EXPECT_EQ(s.Hand[1][1].Gezeigt, 0);
    EXPECT_EQ(s.Hand[1][1].WeisMarke, 0);
    EXPECT_EQ(umg.Zurueckgesetzt, 1);
}

TEST(Kartenmischen, CoiffeurDealerMovesOnFromTheFirstDealer) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TGebenKontext k;
    TRegeln regeln = Regeln(AlveraSchieber);
    regeln.CoiffeurArt = Coiff1;
    TSpielSituation s{};
    ASSERT_TRUE(g.Kartenmischen(s, regeln, k, 3));
    // The context remembers who dealt first, so the same k has to be passed for the whole game.
    EXPECT_EQ(k.CoiffeurErsterGeber, 3);
    EXPECT_EQ(umg.Geloggt.back(), "werimersten=3");
    EXPECT_EQ(s.Trumpf, leer);
    for (int runde = 2; runde <= 6; ++runde) {
        regeln.Runde = runde;
        ASSERT_TRUE(g.Kartenmischen(s, regeln, k, 1));
        // Counts on from first dealer 3 and ignores the 1 passed in: round 2 gives (3 + 0) % 4 + 1
        // = 4, round 3 gives 1, round 6 gives 4 again.
        EXPECT_EQ(s.Geber, (3 + runde - 2) % 4 + 1) << runde;
    }
}

TEST(RundeAufsetzen, QuickDealAgreesWithTheRecountForEveryKindAndTrump) {
    for (spielart modus :
         {Differenzler, Sticheansagen, Guggitaler, Schiltenober, Molotow, Handjass, AlveraSchieber}) {
        // -1 leaves the trump to the mode itself; the other values force each trump mode in turn.
        for (int trumpf = -1; trumpf < FarbenAnzahl; ++trumpf) {
            ZufallsStartwertSetzen(modus * 100 + trumpf);
            TSpielSituation s{};
            // 257 does not fit into a byte: a total cut to eight bits would come back as 1.
            s.Gesamt[2] = 257;
            RundeAufsetzen(s, Regeln(modus), ZufallsKarten(), Random(4) + 1, trumpf);
            TSpielSituation nachgezaehlt = s;
            const byte t = s.Trumpf;
            // Without a given trump, Sticheansagen has leer as trump but obenabe points. The
            // recount needs obenabe to reach them, and the real trump is put back before the
            // comparison.
            if (modus == Sticheansagen && trumpf < 0) nachgezaehlt.Trumpf = obenabe;
            StaerkenUndPunkteSetzen(nachgezaehlt, modus);
            KartenZaehlen(nachgezaehlt);
            nachgezaehlt.Trumpf = t;
            // Comparing the whole record also covers fields that are not named here, so a new
            // field that only one of the two ways fills will show up.
            EXPECT_EQ(std::memcmp(&s, &nachgezaehlt, sizeof s), 0) << SpielName[modus] << " " << trumpf;
            EXPECT_EQ(s.Gesamt[2], 257);
            PaketUndTabellenPruefen(s, SpielName[modus]);
        }
    }
}

TEST(Kartenmischen, TournamentDealFollowsTheWindows1252ChecksumOfItsName) {
    // "€" is one Windows-1252 character of its own, not "?": the two names deal differently,
    // wherever the checksum is computed.
    auto erste = [](const std::string& name) {
        TTestGeberUmgebung umg;
        TKartenGeber g(umg);
        TGebenKontext k;
        k.Spielmodus = 0;
        k.TurnierName = name;
        TSpielSituation s{};
        // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(g.Kartenmischen(s, Regeln(Schellenjass), k, 1));
        return s;
    };
    const TSpielSituation euro = erste("Herbst-Cup €"), frage = erste("Herbst-Cup ?");
    // Counts the places that hold the same card in both deals; some may agree by chance, but not
    // all 36.
    int gleich = 0;
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int slot = 1; slot <= 9; ++slot)
            gleich += KarteGleich(euro.Hand[sitz][slot], frage.Hand[sitz][slot]);
    EXPECT_LT(gleich, 36);
    // The fixed number catches a changed checksum or text conversion even when the two names would
    // still deal differently.
    EXPECT_EQ(common::TextPruefsumme("Herbst-Cup €"), 801460);
}

// Whatever the trump mode, the 36 cards hold 152 points: the slaloms count like obenabe and
// undenufe (the 8 is worth 8), the Coiffeur Misère like obenabe.
TEST(StaerkenUndPunkteSetzen, EveryPlayedTrumpModeHolds152CardPoints) {
    struct Fall {
        byte trumpf;
        // With a trump suit the total is 62 for the trumps plus 3 times 30 = 152; without one it
        // is 4 times 38, as the 8 adds 8 to each suit.
        const int* zeile;  // the point row of a non-trump card
    } faelle[] = {
        {Herz, PunkteNormal},       {Schaufel, PunkteNormal},   {obenabe, PunkteObenabe},
        {undenufe, PunkteUndenufe}, {obeslalom, PunkteObenabe}, {undeslalom, PunkteUndenufe},
        {TMisere, PunkteObenabe},
    };
    for (const auto& f : faelle) {
        TSpielSituation s{};
        UngemischtesPaket(s);
        s.Trumpf = f.trumpf;
        StaerkenUndPunkteSetzen(s, AlveraSchieber);
        int summe = 0;
        for (int sitz = 1; sitz <= 4; ++sitz)
            for (int slot = 1; slot <= 9; ++slot) {
                const TKarte& k = s.Hand[sitz][slot];
                summe += k.Punktwert;
                // Trump cards follow their own row and enter only the sum. In the trumpless modes
                // no card has this suit, so the row is checked for the full pack.
                if (k.Farbe != f.trumpf) {
                    EXPECT_EQ(k.Punktwert, f.zeile[k.Wert]) << FarbName[f.trumpf];
                }
            }
        EXPECT_EQ(summe, 152) << FarbName[f.trumpf];
    }
}

// The points a seat's own tricks brought belong to the round: a new deal starts them at 0, while
// the game totals go on.
TEST(Kartenmischen, OwnTrickPointsStartAtZeroEachRound) {
    TTestGeberUmgebung umg;
    TKartenGeber g(umg);
    TGebenKontext k;
    TSpielSituation s{};
    TRegeln regeln = Regeln(AlveraSchieber, 2);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // Different values for each seat, so that a total moved to another seat would be noticed
        // as well.
        s.EinzelPunkte[sitz] = 40 + sitz;
        s.Gesamt[sitz] = 300 + sitz;
    }
    ASSERT_TRUE(g.Kartenmischen(s, regeln, k, 1));
    for (int sitz = 1; sitz <= 4; ++sitz) {
        EXPECT_EQ(s.EinzelPunkte[sitz], 0) << sitz;
        EXPECT_EQ(s.Gesamt[sitz], 300 + sitz) << sitz;
    }
}
