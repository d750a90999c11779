#include "duzo/schieber/ausspielen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/schlankesspiel.h"
#include "duzo/schieber/vorausspielen.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(Ausspielen, RestOfTheRoundWhenOneTeamIsOutOfTrumps) {
    // Team 1 holds the last three trumps for the last three tricks; team 2 has none.
    const TSpielSituation start = EndStellung(Herz, {"HB H9 HA", "S6 S7 S8", "E6 E7 E8", "K6 K7 K8"}, 1, 7);
    TSpielSituation s = start;
    TrumpfRestAusspielen(s, SchieberRegeln());
    EXPECT_EQ(s.KartenGespielt, 36);
    EXPECT_EQ(s.Punkte[1], 20 + 14 + 11 + 5);
    EXPECT_EQ(s.Punkte[2], 0);
    // One trump for each trick left, split between the partners: each takes a trick in turn.
    TSpielSituation geteilt = EndStellung(Herz, {"H6 EA E10", "S6 S7 S8", "H7 H8 EK", "K6 K7 K8"}, 1, 7);
    TrumpfRestAusspielen(geteilt, SchieberRegeln());
    EXPECT_EQ(geteilt.KartenGespielt, 36);
    EXPECT_EQ(geteilt.Punkte[1], 11 + 4 + 10 + 5);
    EXPECT_EQ(geteilt.Punkte[2], 0);
    // No suit trump, or more than 28 cards played: nothing happens.
    TSpielSituation oben = EndStellung(obenabe, {"SA SK SD", "S6 S7 S8", "E6 E7 E8", "K6 K7 K8"}, 1, 7);
    TrumpfRestAusspielen(oben, SchieberRegeln());
    EXPECT_EQ(oben.KartenGespielt, 24);
    TSpielSituation spaet = EndStellung(Herz, {"HB H9", "S6 S7", "E6 E7", "K6 K7"}, 1, 8);
    Spiele(spaet, "HB S6 E6 K6 H9");
    TrumpfRestAusspielen(spaet, SchieberRegeln());
    EXPECT_EQ(spaet.KartenGespielt, 33);
}

TEST(Ausspielen, LastTrickAtOnceScoresAsTheFourForcedCards) {
    // Seeded rounds in every trump mode, one of them doubled: from the last trick's start the
    // shortcut leaves the points and the generator as laying the four cards one by one does.
    TRegeln r = SchieberRegeln();
    r.SchieberBewertung[Schaufel] = 3;
    for (int trumpf = 0; trumpf <= undeslalom; ++trumpf)
        for (int samen = 1; samen <= 6; ++samen) {
            const TSpielSituation s = ZufallsStellung(samen * 10 + trumpf, static_cast<byte>(trumpf), 32, r);
            TSpielSituation voll = s, kurz = s;
            ZufallsStartwertSetzen(samen);
            while (voll.KartenGespielt < 36) {
                const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(voll);
                ASSERT_EQ(ListeAusMaske(erlaubt).Anzahl, 1);
                ASSERT_TRUE(
                    KarteSpielenTrumpfspiel(voll, r, ListeAusMaske(erlaubt).Karten[Random(1)], erlaubt));
            }
            const std::int32_t samenVoll = ZufallsStartwert();
            ZufallsStartwertSetzen(samen);
            ASSERT_TRUE(LetztenStichAbschliessen(kurz, r)) << trumpf << " " << samen;
            EXPECT_EQ(ZufallsStartwert(), samenVoll);
            EXPECT_EQ(kurz.KartenGespielt, 36);
            for (int sitz = 1; sitz <= 4; ++sitz)
                EXPECT_EQ(kurz.Punkte[sitz], voll.Punkte[sitz]) << trumpf << " " << samen << " " << sitz;
        }
}

TEST(Ausspielen, LastTrickAtOnceMatschAndWhereItDoesNotApply) {
    // Seat 1 takes the last trick with the Herz As: 11 points and 5 for the last trick, and the
    // Matsch bonus when its team took the eight before.
    const std::array<std::string, 4> haende{"HA", "S6", "E6", "K6"};
    TSpielSituation matsch = EndStellung(Herz, haende, 1, 9, true), ohne = EndStellung(Herz, haende, 1, 9);
    ASSERT_TRUE(LetztenStichAbschliessen(matsch, SchieberRegeln()));
    ASSERT_TRUE(LetztenStichAbschliessen(ohne, SchieberRegeln()));
    EXPECT_EQ(matsch.Punkte[1], 16 + 100);
    EXPECT_EQ(matsch.Punkte[3], 16 + 100);
    EXPECT_EQ(ohne.Punkte[3], 16);
    EXPECT_EQ(ohne.Punkte[2] + ohne.Punkte[4], 0);
    // Other game kinds, the Coiffeur rows, a trick begun and an earlier trick are played card by card.
    TRegeln coiffeur = SchieberRegeln();
    coiffeur.CoiffeurArt = Coiff1;
    for (const TRegeln& r : {Regeln(Differenzler), Regeln(SidiBarrani), coiffeur}) {
        TSpielSituation s = EndStellung(Herz, haende, 1, 9);
        EXPECT_FALSE(LetztenStichAbschliessen(s, r)) << r.Modus;
    }
    TSpielSituation begonnen = EndStellung(Herz, haende, 1, 9);
    Spiele(begonnen, "HA");
    TSpielSituation frueher = EndStellung(Herz, {"HA H6", "S6 S7", "E6 E7", "K6 K7"}, 1, 8);
    for (TSpielSituation* s : {&begonnen, &frueher}) {
        const TSpielSituation vorher = *s;
        EXPECT_FALSE(LetztenStichAbschliessen(*s, SchieberRegeln()));
        EXPECT_EQ(s->KartenGespielt, vorher.KartenGespielt);
        EXPECT_EQ(s->Punkte[1], vorher.Punkte[1]);
    }
}

TEST(Ausspielen, MatchEndOfAPlayOut) {
    TSpielSituation w = ZufallsStellung(3, Herz, 36);
    w.Punkte = {{60, 97, 60, 97}};
    TMatchZiel ziel;
    ziel.Zielpunkte = 1000;
    int ende = 0;
    MatchEndePruefen(w, 1, 2, {{950, 903, 950, 903}}, ziel, ende);
    EXPECT_EQ(ende, 1);  // both reach the target: Ich wins
    ende = 0;
    MatchEndePruefen(w, 1, 2, {{900, 903, 900, 903}}, ziel, ende);
    EXPECT_EQ(ende, 2);
    // A round limit with equal totals after the last round records nobody.
    ziel.ZielrundenAktiv = true;
    ziel.Zielrunden = ziel.Runde = 12;
    ende = 0;
    MatchEndePruefen(w, 1, 2, {{500, 463, 500, 463}}, ziel, ende);
    EXPECT_EQ(ende, 0);
    MatchEndePruefen(w, 1, 2, {{500, 464, 500, 464}}, ziel, ende);
    EXPECT_EQ(ende, 2);
}

TEST(Ausspielen, BockCountAndResultRecorder) {
    // Seat 1 holds As, König, Dame of Schaufel; the other Schaufel are spread over three seats.
    const TSpielSituation s = Schieber(Herz, {"SA SK SD", "S6 S9 E6", "S7 S10 E7", "S8 SB E8"}, 1);
    EXPECT_EQ(BockZaehlen(s, 1), 3);
    EXPECT_EQ(BockZaehlen(s, 2), 0);
    ProSitz<std::int32_t> chancen{}, punkte{};
    ErgebnisEintragen(2, 700, 80, 77, chancen, punkte);
    EXPECT_EQ(chancen[2], 700);
    EXPECT_EQ(chancen[4], 700);
    EXPECT_EQ(chancen[1], 300);
    EXPECT_EQ(chancen[3], 300);
    EXPECT_EQ(punkte[4], 80);
    EXPECT_EQ(punkte[1], 77);
}

TEST(Ausspielen, RandomPlayFilterKeepsTheCardThatScoresBest) {
    // Seat 1 plays last into its own team's trick and holds the Kreuz 10 and 7: the 10 scores more
    // in every play-out; the last trick goes to the opponents' Ecken 7.
    TSpielSituation s = EndStellung(Herz, {"K10 K7", "K6 E7", "KA E6", "S6 S7"}, 2, 8);
    Spiele(s, "K6 KA S6");
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    ZufallsStartwertSetzen(1);
    EXPECT_EQ(regeltest::Liste(s, ZufallsSpielFilter(s, l, SchieberRegeln())), "K10");
}

// The lean play-outs against the play-outs on copies of the whole record: the same candidates kept
// and the generator left at the same point, for every suit trump, from every trick and from within
// a trick, with shown cards (the partner's shown masters), candidates in any order and suit counts
// the hands do not bear out; obenabe takes the whole-record path. In the Schieber and in the
// Coiffeur-Schieber (its tricks unscaled, a trick of the partner setting the winner's points on
// both), also with partners whose points differ and in a Misère row.
void LeanPlayOutsKeepTheWholeRecords(const TRegeln& regeln) {
    SCOPED_TRACE(regeln.CoiffeurArt == Kein ? "Schieber" : "Coiffeur-Schieber");
    auto vergleichen = [&](const TSpielSituation& s, const TKartenListe& l, const std::string& fall) {
        ZufallsStartwertSetzen(4711);
        const TKartenListe voll = ZufallsSpielFilterVoll(s, l, regeln);
        const std::int32_t nachVoll = ZufallsStartwert();
        ZufallsStartwertSetzen(4711);
        const TKartenListe schlank = ZufallsSpielFilter(s, l, regeln);
        ASSERT_EQ(regeltest::Liste(s, schlank), regeltest::Liste(s, voll)) << fall;
        ASSERT_EQ(ZufallsStartwert(), nachVoll) << fall;
    };
    const byte truempfe[] = {Herz, Ecken, Kreuz, Schaufel, obenabe};
    const int gespielt[] = {0, 1, 2, 3, 6, 11, 16, 21, 26, 29, 31};
    int verglichen = 0;
    for (const byte trumpf : truempfe)
        for (const int g : gespielt)
            for (int samen = 1; samen <= 12; ++samen) {
                TSpielSituation s = ZufallsStellung(samen * 97 + g, trumpf, g, regeln);
                for (int sitz = 1; sitz <= 4; ++sitz)
                    for (TKarte& k : s.Hand[sitz]) k.Gezeigt = (k.Wert + sitz + samen) % 4 == 0;
                TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                if (l.Anzahl < 2) continue;
                const std::string fall =
                    std::string(FarbName[trumpf]) + " " + std::to_string(g) + " " + std::to_string(samen);
                vergleichen(s, l, fall);
                std::reverse(l.Karten.w, l.Karten.w + l.Anzahl);
                vergleichen(s, l, fall + " reversed");
                // Suit counts above the hands (as a seat's view may hold them): a seat that shows
                // no card of the led suit must follow it, so the rule falls back to the trick's
                // own strength and a play-out may end early.
                for (int sitz = 1; sitz <= 4; ++sitz)
                    if (sitz != s.AmZug)
                        for (int f = 0; f < 4; ++f)
                            s.KartenProFarbe[sitz][f] += s.KartenProFarbe[sitz][f] == 0;
                vergleichen(s, l, fall + " counts");
                // A kept trick strength above every card in the trick: the rule takes it from the
                // cards that lie in the trick.
                if (s.KartenGespielt % 4 != 0) {
                    s.StichStaerke = 30;
                    vergleichen(s, l, fall + " stale");
                    // A strength beyond what a trick can hold (as a damaged view may carry): the
                    // lean copy declines it and the whole record plays out.
                    TSpielSituation d = s;
                    d.StichStaerke = 40;
                    TKartenListe r;
                    ASSERT_FALSE(SchlankerZufallsSpielFilter(d, l, regeln, r)) << fall;
                    vergleichen(d, l, fall + " strength beyond");
                }
                {
                    TSpielSituation d = s;
                    for (TKarte& k : d.Hand[NaechsterSpieler(s.AmZug)])
                        if (!k.Gespielt && !IstTrumpfKarte(d, k)) k.Staerke[k.Farbe] = 31;
                    vergleichen(d, l, fall + " card strength beyond");
                }
                // Points of one seat only (a Weis or the Stöck counted for it alone).
                s.Punkte[s.AmZug] += 7;
                vergleichen(s, l, fall + " points");
                // An owner table that names the wrong slots for two cards of a hand (as a damaged
                // view may): the rules that look a card up by its place must not read another.
                if (PlaetzeVertauschen(s, NaechsterSpieler(s.AmZug))) vergleichen(s, l, fall + " places");
                ++verglichen;
            }
    EXPECT_GT(verglichen, 300);
}

TEST(Ausspielen, LeanPlayOutsKeepTheWholeRecordsCardsAndDraws) {
    for (const TRegeln& regeln :
         {SchieberRegeln(), CoiffeurSchieberRegeln(false), CoiffeurSchieberRegeln(true)})
        LeanPlayOutsKeepTheWholeRecords(regeln);
}

TEST(Ausspielen, WeisOfTheSeatCountsForItsTeam) {
    TSpielSituation s = Schieber(Herz, {"S6 S7 S8 E6", "K6 K8 E8 E9", "H6 H8 E10 EA", "H7 K7 K9 S9"}, 1);
    WeisZuPunkten(s, 1, SchieberRegeln());
    EXPECT_EQ(s.Punkte[1], 20);
    EXPECT_EQ(s.Punkte[3], 20);
    EXPECT_EQ(s.Punkte[2], 0);
}

}  // namespace
