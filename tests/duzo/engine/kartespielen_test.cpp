/*
 * Lays cards on a TSpielSituation and checks what each move leaves in it: the tables derived from
 * the hands, the trick's winner, the points of each game kind, the signals and the exact return to
 * the state before. Positions are set up by Runde from short card texts, and Lege lays cards in
 * turn from the seat to move; whole rounds use legal cards drawn from the seeded generator.
 * KarteSpielen and KarteSpielenTrumpfspiel change the record in place, so tests that need the old
 * state copy it first. Taking a card back needs the order Sichern, play, Zurueck on the same
 * record.
 */
#include "duzo/engine/kartespielen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/spielarten/spielart.h"
#include "tests/duzo/engine/regeltest_hilfe.h"

using namespace duzo;

using namespace regeltest;

namespace {

// The record's derived tables agree with its hands.
void KonsistenzPruefen(const TSpielSituation& s) {
    // Four cards per finished trick plus those on the table: with two cards down in trick 3 that
    // is 4 * 2 + 2 = 10. It also holds at the end, when StichNr is 10 and the table is empty.
    ASSERT_EQ(s.KartenGespielt, 4 * (s.StichNr - 1) + s.AktStich.Anzahl);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        int proFarbe[4] = {0, 0, 0, 0};
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            const int i = KartenIndex(k);
            // A played card keeps its slot in the hand and is only marked; KarteWeg and Besitzer
            // must follow that mark. Slots therefore never move up during a round.
            if (k.Gespielt) {
                EXPECT_EQ(s.KarteWeg[i], 1);
                EXPECT_EQ(s.Besitzer[i], 0);
                continue;
            }
            EXPECT_EQ(s.KarteWeg[i], 0);
            EXPECT_EQ(s.Besitzer[i], sitz);
            EXPECT_EQ(s.Platz[i], slot);
            // The Buur of the trump suit is left out of the suit count, since its holder need not
            // follow a trump lead with it. With Herz trump, a hand of HB, H6 and EA counts one
            // Herz and one Ecken. Trump values from 4 up name no suit, so there every Buur counts.
            if (!(s.Trumpf < 4 && k.Farbe == s.Trumpf && k.Wert == Buur)) ++proFarbe[k.Farbe];
        }
        for (int f = 0; f < 4; ++f) EXPECT_EQ(s.KartenProFarbe[sitz][f], proFarbe[f]) << sitz << " " << f;
    }
}

// Plays a whole round with random legal cards, checking every card against the legal list.
TSpielSituation Ausspielen(TSpielSituation s, const TRegeln& r, std::int32_t startwert) {
    // s is a copy, so the caller's position stays as it was. The same position and start value
    // give the same round again.
    ZufallsStartwertSetzen(startwert);
    for (int karte = 0; karte < 36; ++karte) {
        const TKartenListe l = ErlaubteKarten(s, r);
        EXPECT_GT(l.Anzahl, 0) << karte;
        // EXPECT_GT does not end the function, so this return keeps an empty list away from Random
        // and from the index.
        if (l.Anzahl == 0) return s;
        const int slot = l.Karten[Random(l.Anzahl)];
        EXPECT_TRUE(IstKarteErlaubt(s, r, slot));
        // Laying the card moves AmZug on, so the seat has to be kept for the check of its slot
        // afterwards.
        const int p = s.AmZug;
        const bool gelegt =
            IstTrumpfspiel(r.Modus) ? KarteSpielenTrumpfspiel(s, r, slot) : KarteSpielen(s, r, slot);
        EXPECT_TRUE(gelegt);
        // The return value alone would not show this, because KarteSpielenTrumpfspiel may lay
        // another card in place of an illegal one and still return true.
        EXPECT_TRUE(s.Hand[p][slot].Gespielt) << "the legal card chosen is the one laid";
        KonsistenzPruefen(s);
    }
    return s;
}

int Summe(const ProSitz<std::int32_t>& punkte) {
    return punkte[1] + punkte[2] + punkte[3] + punkte[4];
}

}  // namespace

TEST(KarteSpielen, FourthCardScoresTheTrickAndTheWinnerLeads) {
    TSpielSituation s = Runde(Herz, {"EK E6", "E10 E7", "H6 E8", "KA E9"}, 1);
    Lege(s, "EK E10 H6");
    // The H6 is the lowest trump but still beats the Ecken König, so seat 3 holds the trick while
    // seat 4 is to move.
    EXPECT_EQ(s.StichHalter, 3);
    EXPECT_EQ(s.AmZug, 4);
    Lege(s, "KA");
    EXPECT_EQ(s.StichNr, 2);
    EXPECT_EQ(s.KartenGespielt, 4);
    EXPECT_EQ(s.AmZug, 3);
    EXPECT_EQ(s.AktStich.Ausspieler, 3);
    EXPECT_EQ(s.AktStich.Anzahl, 0);
    // A new trick has no holder until its first card lies, and 0 stands for that.
    EXPECT_EQ(s.StichHalter, 0);
    EXPECT_EQ(s.Stiche[1].Gewinner, 3);
    EXPECT_EQ(s.Stiche[1].Ausspieler, 1);
    // In laying order: König 4, Zehn 10, trump Sechs 0, As 11, together 25. All go to seat 3,
    // including the card it laid itself.
    EXPECT_EQ(s.Punkte[3], 4 + 10 + 0 + 11);
    EXPECT_EQ(s.Stiche[1].PunkteDanach[3], 25);
    EXPECT_EQ(s.StichZahl[3], 1);
    // Only the card that took the trick is marked here, not the other three.
    EXPECT_EQ(s.StichKarte[Index("H6")], 1);
    EXPECT_EQ(s.StichKarte[Index("EK")], 0);
    for (const TKarte& k : s.AktStich.Karten) EXPECT_EQ(k.Gespielt, 0);
    // Seat 4 threw a Kreuz on an Ecken lead, which it may do only without Ecken. Seat 3 trumped
    // while it still held the E8, so its void must stay unproven.
    EXPECT_EQ(s.Blank[4][Ecken], 1);
    EXPECT_EQ(s.Blank[3][Ecken], 0) << "trumping proves no void";
}

// Who takes a trick, by trump mode: the highest strength for the led suit.
TEST(KarteSpielen, TrickWinnersByTrumpMode) {
    // With Herz trump the Nell (H9) beats the As, and the Buur beats both. A card that neither
    // follows nor trumps cannot win: after E6 KA SA E7 the E7 takes the trick. undenufe turns the
    // order round, and the first trick of a slalom is high under obeslalom and low under
    // undeslalom, hence winners 3 and 2 for the same cards.
    struct Fall {
        byte trumpf;
        const char* karten;  // seat 1 leads
        int gewinner;
    } faelle[] = {
        {Herz, "EA E6 H6 E7", 3},      {Herz, "H9 HA HK H6", 1},      {Herz, "HA H9 HB H6", 3},
        {Herz, "E6 KA SA E7", 4},      {Schaufel, "H6 HA S6 SB", 4},  {obenabe, "E6 KA EA E10", 3},
        {undenufe, "E10 E6 KA E9", 2}, {obeslalom, "E8 E6 EA K6", 3}, {undeslalom, "E8 E6 EA K6", 2},
        {TMisere, "E8 E6 EA K6", 3},
    };
    for (const auto& f : faelle) {
        // Each seat holds just the one card it is to lay, so following suit never gets in the way
        // of the case.
        TSpielSituation s = Runde(f.trumpf, EineKarteJe(f.karten), 1);
        Lege(s, f.karten);
        EXPECT_EQ(s.Stiche[1].Gewinner, f.gewinner) << FarbName[f.trumpf] << ": " << f.karten;
    }
}

TEST(KarteSpielen, AlreadyPlayedCardIsRefused) {
    TSpielSituation s = Runde(Herz, {"E6 E7", "E8", "E9", "E10"}, 1);
    Lege(s, "E6 E8 E9 E10");
    Aufnahme aufnahme;
    TRegeln r = Regeln(Differenzler);
    r.Umgebung = &aufnahme;
    const TSpielSituation vorher = s;
    // Seat 4 won with the E10 and would lead; the turn is handed to seat 1, whose E6 is already
    // gone. The copy was taken before this change, which is why single fields are compared instead
    // of the whole record.
    s.AmZug = 1;
    EXPECT_FALSE(KarteSpielen(s, r, Slot(s, 1, "E6")));
    ASSERT_EQ(aufnahme.meldungen.size(), 1u);
    EXPECT_EQ(aufnahme.meldungen[0], "Fehler ; Karte 1 schon weg\n");
    EXPECT_EQ(s.KartenGespielt, vorher.KartenGespielt);
    EXPECT_EQ(s.AktStich.Anzahl, 0);
    EXPECT_EQ(s.KartenProFarbe[1][Ecken], vorher.KartenProFarbe[1][Ecken]);
}

TEST(KarteSpielen, BadSeatSlotOrCardIsRefused) {
    TSpielSituation s = Runde(Herz, {"E6 E7", "E8", "E9", "E10"}, 1);
    Aufnahme aufnahme;
    TRegeln r = Regeln(Differenzler);
    r.Umgebung = &aufnahme;
    TRegeln schieber = Regeln(AlveraSchieber);
    schieber.Umgebung = &aufnahme;
    // Refused, and the record stays exactly as it was.
    auto abgelehnt = [&](int slot) {
        // The lambda works on s by reference, so it sees each damage done to the record below, and
        // it takes a new copy per call to compare with.
        const TSpielSituation vorher = s;
        EXPECT_FALSE(KarteSpielen(s, r, slot)) << slot;
        EXPECT_EQ(std::memcmp(&vorher, &s, sizeof s), 0) << slot;
        EXPECT_FALSE(KarteSpielenTrumpfspiel(s, schieber, slot)) << slot;
        EXPECT_EQ(std::memcmp(&vorher, &s, sizeof s), 0) << slot;
    };
    // Slots run from 1 to 9. Only KarteSpielen is asked here, because KarteSpielenTrumpfspiel
    // answers an illegal slot with a legal card instead of refusing, as its own test shows.
    for (int slot : {-5, 0, 10, 99}) {
        const TSpielSituation vorher = s;
        EXPECT_FALSE(KarteSpielen(s, r, slot)) << slot;
        EXPECT_EQ(std::memcmp(&vorher, &s, sizeof s), 0) << slot;
    }
    // Rank 40 and suit 12 are outside the pack and would lead past the tables indexed by card.
    // Both cards are restored before the seat checks, so that those are refused for the seat
    // alone.
    s.Hand[1][1].Wert = 40;
    s.Hand[1][2].Farbe = 12;
    abgelehnt(1);
    abgelehnt(2);
    s.Hand[1][1].Wert = Wert6;
    s.Hand[1][2].Farbe = Ecken;
    for (int sitz : {0, 5, -1}) {
        s.AmZug = sitz;
        abgelehnt(1);
    }
    s.AmZug = 2;
    // One card counted as played makes seat 2 a follower, so the suit led in AusFarbe comes into
    // play; for a leader it would have no bearing.
    s.KartenGespielt = 1;
    s.AusFarbe = 9;  // following a suit that does not exist
    abgelehnt(1);
    EXPECT_FALSE(aufnahme.meldungen.empty());
}

TEST(KarteSpielen, UnderTrumpProvesAVoid) {
    // Seat 3 lays a trump below seat 2's: under-trumping is allowed only without the led suit.
    TSpielSituation s = Runde(Herz, {"E6", "H9", "H6", "S6"}, 1);
    Lege(s, "E6 H9 H6");
    EXPECT_EQ(s.Blank[3][Ecken], 1);
    // Seat 2's H9 beats the lead, which is allowed even with Ecken in hand, so it proves nothing
    // about seat 2.
    EXPECT_EQ(s.Blank[2][Ecken], 0);
}

TEST(KarteSpielenTrumpfspiel, IllegalSlotIsReplacedByARandomLegalOne) {
    // Seat 2 must follow Ecken and has only the E7 for it, so the random choice has a single
    // outcome and the test does not depend on the generator.
    TSpielSituation s = Runde(Herz, {"E6", "E7 K8 S8", "K6", "S6"}, 1);
    const TRegeln r = Regeln(AlveraSchieber);
    Lege(s, "E6", r);
    ZufallsStartwertSetzen(1);
    EXPECT_TRUE(KarteSpielenTrumpfspiel(s, r, Slot(s, 2, "K8")));
    EXPECT_TRUE(s.Hand[2][Slot(s, 2, "E7")].Gespielt);
    EXPECT_FALSE(s.Hand[2][Slot(s, 2, "K8")].Gespielt);
    EXPECT_EQ(s.KartenGespielt, 2);
}

TEST(KarteSpielenTrumpfspiel, WithTheLegalMaskEveryCardPlaysAsWithout) {
    // Whole seeded rounds under suit trumps, obenabe and a slalom: at every move each slot, legal,
    // illegal or played, leaves the same record and the same generator state either way.
    const TRegeln r = Regeln(AlveraSchieber);
    for (const int trumpf : {Herz, Schaufel, obenabe, obeslalom}) {
        ZufallsStartwertSetzen(trumpf + 7);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), 4, trumpf);
        while (s.KartenGespielt < 36) {
            // Bit slot - 1 stands for a legal slot. The mask belongs to this very position and has
            // to be worked out again after every card.
            const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(s);
            ASSERT_NE(erlaubt, 0u);
            // 0 and 10 are the nearest slots outside the hand, added to cover the handling of a
            // bad index.
            for (int slot = 0; slot <= 10; ++slot) {
                TSpielSituation ohne = s, mit = s;
                // Both copies start from the same record, and the generator is set to the same
                // value before each play, since replacing an illegal slot draws a random number.
                ZufallsStartwertSetzen(slot);
                const bool gelegtOhne = KarteSpielenTrumpfspiel(ohne, r, slot);
                const std::int32_t samenOhne = ZufallsStartwert();
                ZufallsStartwertSetzen(slot);
                EXPECT_EQ(KarteSpielenTrumpfspiel(mit, r, slot, erlaubt), gelegtOhne)
                    << trumpf << " " << slot;
                // Equal states afterwards show that both ways drew equally often; a difference
                // would change every later random choice.
                EXPECT_EQ(ZufallsStartwert(), samenOhne) << trumpf << " " << slot;
                EXPECT_EQ(std::memcmp(&ohne, &mit, sizeof ohne), 0) << trumpf << " " << slot;
            }
            // The round itself goes on with a legal card. Its draw starts from the state the last
            // probe left, so the round stays repeatable.
            const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
            ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]));
        }
    }
}

TEST(KarteSpielenTrumpfspiel, DiscardAndLeadSignals) {
    TRegeln r = Regeln(AlveraSchieber);
    // Seat 1 leads the Ecken 7 with Ecken As and König still out: a lead signal.
    TSpielSituation s = Runde(Herz, {"E7 H6", "K6 EA", "SA K7", "EK S6"}, 1);
    KarteSpielenTrumpfspiel(s, r, Slot(s, 1, "E7"));
    EXPECT_EQ(s.AnzugFarbe[1], Ecken);
    // Seat 2 holds the Ecken As (slot 2) and must follow; seat 3 discards Schaufel.
    KarteSpielenTrumpfspiel(s, r, Slot(s, 2, "EA"));
    KarteSpielenTrumpfspiel(s, r, Slot(s, 3, "SA"));
    EXPECT_EQ(s.Verworfen1[3], Schaufel);
    // Kept beside the discard is the suit that was led when it fell, here Ecken.
    EXPECT_EQ(s.AusBeiVerworfen1[3], Ecken);
    EXPECT_EQ(s.Blank[3][Ecken], 1);
    // A look-ahead past the live trick records nothing.
    TSpielSituation t = Runde(Herz, {"E7 H6", "K6 EA", "SA K7", "EK S6"}, 1);
    r.SpielStichNr = 2;
    KarteSpielenTrumpfspiel(t, r, Slot(t, 1, "E7"));
    // SpielStichNr 2 no longer fits trick 1 of this record, so the same lead as above is not
    // noted. 9 stands for no lead signal.
    EXPECT_EQ(t.AnzugFarbe[1], 9);
}

TEST(KarteSpielenTrumpfspiel, TopDiscardUnderObenabeMarksTheNextCard) {
    const TRegeln r = Regeln(AlveraSchieber);
    TSpielSituation s = Runde(obenabe, {"E6 E7", "KA K10", "K9 K7", "E8 K6"}, 1);
    KarteSpielenTrumpfspiel(s, r, Slot(s, 1, "E6"));
    KarteSpielenTrumpfspiel(s, r, Slot(s, 2, "KA"));  // void in Ecken, throws the best Kreuz
    EXPECT_EQ(s.TopAbwurfStich[2][Kreuz], 1);
    // The mark falls on the next Kreuz in seat 2's own hand below the As it threw; the K9 belongs
    // to seat 3 and gets none.
    EXPECT_EQ(s.SignalKarte[2][Index("K10")], 1);
    EXPECT_EQ(s.SignalKarte[2][Index("K9")], 0);
}

TEST(KarteSpielenTrumpfspiel, LowSlalomTrickRecordsTheFirstFailToFollow) {
    const TRegeln r = Regeln(AlveraSchieber);
    TSpielSituation s = Runde(undeslalom, {"E6 E7", "KA K10", "K9 K7", "E8 K6"}, 1);
    KarteSpielenTrumpfspiel(s, r, Slot(s, 1, "E6"));
    KarteSpielenTrumpfspiel(s, r, Slot(s, 2, "K10"));
    // The pair keeps the suit asked for and the suit thrown instead: Ecken was led and seat 2 gave
    // a Kreuz.
    EXPECT_EQ(s.SlalomAusFarbe[2], Ecken);
    EXPECT_EQ(s.SlalomVerworfen[2], Kreuz);
    // 8 stands for no discard here, unlike AnzugFarbe, where 9 means none.
    EXPECT_EQ(s.Verworfen1[2], 8) << "discards count only in high tricks";
}

// A whole round of every game kind, played with random legal cards: every trick scored and
// collected, and the round's totals as the kind counts them.
TEST(StichWerten, WholeRoundOfEveryGameKind) {
    // 157 is 152 card points plus 5 for the last trick. The Guggitaler rounds count tricks (9 *
    // 5), Herz cards (9 * 10), Damen (4 * 20), the Kreuz König (40) and the last trick (50), first
    // as minus, then as plus; round 12 counts Herz as minus again. GuggitalerTutti adds all five:
    // 45 + 90 + 80 + 40 + 50 = 305.
    struct Fall {
        spielart modus;
        byte trumpf;
        int runde;
        int summe;  // of the four seats' Punkte (in team games: of seats 1 and 2)
    } faelle[] = {
        {Differenzler, Herz, 1, 157},
        {Sticheansagen, obenabe, 1, 9},
        {WenigerMehr, obenabe, 1, 157},
        {Guggitaler, obenabe, 1, -45},
        {Guggitaler, obenabe, 2, -90},
        {Guggitaler, obenabe, 3, -80},
        {Guggitaler, obenabe, 4, -40},
        {Guggitaler, obenabe, 5, -50},
        {Guggitaler, obenabe, 7, 90},
        {Guggitaler, obenabe, 12, -90},
        {GuggitalerTutti, obenabe, 1, -305},
        {GuggitalerTutti, obenabe, 5, 305},
        {Schiltenober, Kreuz, 1, 3},
        {Schaufeldame, obenabe, 1, 3},
        {Molotow, obenabe, 1, 157},
        {Schellenjass, obenabe, 1, 9},
        {Handjass, Ecken, 1, 157},
        {MisereMolotow, obenabe, 1, 157},
        {AlveraSchieber, Schaufel, 1, 157},
        {AlveraSchieber, undenufe, 1, 157},
        {AlveraSchieber, obeslalom, 1, 157},
        {SidiBarrani, Herz, 1, 157},
        {Replay, obenabe, 1, 0},
    };
    for (const auto& f : faelle) {
        for (std::int32_t seed : {1, 77, 4242}) {
            const TRegeln r = Regeln(f.modus, f.runde);
            const TSpielSituation s = Ausspielen(Runde(f.trumpf, ZufallsHaende(seed), 1, f.modus), r, seed);
            const std::string fall = std::string(SpielName[f.modus]) + " round " + std::to_string(f.runde);
            // The number moves on after the last trick too, so a finished round stands at 10
            // although there are nine tricks.
            EXPECT_EQ(s.StichNr, 10) << fall;
            EXPECT_EQ(s.KartenGespielt, 36) << fall;
            int stiche = 0;
            for (int q = 1; q <= 9; ++q) {
                ASSERT_TRUE(IstSitz(s.Stiche[q].Gewinner)) << fall;
                EXPECT_EQ(s.Stiche[q].Anzahl, 4);
                if (q > 1) {
                    EXPECT_EQ(s.Stiche[q].Ausspieler, s.Stiche[q - 1].Gewinner);
                }
            }
            for (int sitz = 1; sitz <= 4; ++sitz) stiche += s.StichZahl[sitz];
            EXPECT_EQ(stiche, 9);
            EXPECT_EQ(s.AmZug, s.Stiche[9].Gewinner);
            for (int sitz = 1; sitz <= 4; ++sitz) EXPECT_EQ(s.Stiche[9].PunkteDanach[sitz], s.Punkte[sitz]);
            const bool team = f.modus == AlveraSchieber || f.modus == SidiBarrani;
            if (team) {
                // Partners sit at 1 and 3 and at 2 and 4, and both carry the team's total. Adding
                // all four seats would count every point twice, so the sum below takes seats 1 and
                // 2.
                EXPECT_EQ(s.Punkte[1], s.Punkte[3]) << fall;
                EXPECT_EQ(s.Punkte[2], s.Punkte[4]) << fall;
                // Whether random play ends in a Matsch depends on the seed, so the expected bonus
                // is worked out from the finished record.
                const int matsch = MatschPruefen(s, s.Stiche[9].Gewinner) ? r.MatchBonus : 0;
                EXPECT_EQ(s.Punkte[1] + s.Punkte[2], f.summe + matsch) << fall;
                // EinzelPunkte belong to the seat that took the trick and are not shared with the
                // partner, so here all four seats are added.
                EXPECT_EQ(s.EinzelPunkte[1] + s.EinzelPunkte[2] + s.EinzelPunkte[3] + s.EinzelPunkte[4],
                          f.summe + matsch);
            } else {
                EXPECT_EQ(Summe(s.Punkte), f.summe) << fall << " seed " << seed;
            }
        }
    }
}

TEST(StichWerten, SchieberMultiplierLastTrickAndMatsch) {
    // Seat 1 holds every trump and leads them, the Buur last: team 1 takes all nine tricks and the
    // last one holds 20 card points.
    TSpielSituation s = Runde(Herz,
                              {"H6 H7 H8 H9 H10 HB HD HK HA", "E6 E7 E8 E9 E10 EB ED EK EA",
                               "K6 K7 K8 K9 K10 KB KD KK KA", "S6 S7 S8 S9 S10 SB SD SK SA"},
                              1, AlveraSchieber);
    TRegeln r = Regeln(AlveraSchieber);
    r.SchieberBewertung[Herz] = 2;
    r.MatchBonus = 100;
    // Slots of seat 1's hand: As, König, Dame, then Zehn down to Sechs, with slot 6, the Buur,
    // kept for the end. The other seats hold no trump, so every lead wins.
    const int trumpfFolge[9] = {9, 8, 7, 5, 4, 3, 2, 1, 6};
    for (int q = 1; q <= 9; ++q)
        for (int i = 0; i < 4; ++i) {
            // The others lay from slot 9 down to slot 1. Trick 9 then holds the Buur and three
            // Sechsen, which gives its 20 card points.
            const int slot = s.AmZug == 1 ? trumpfFolge[q - 1] : 10 - q;
            ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, slot)) << q;
        }
    EXPECT_EQ(s.Matsch, 1);
    // The factor 2 applies to the Matsch bonus as well: 314 + 200 = 514.
    EXPECT_EQ(s.Punkte[1], 2 * 157 + 2 * 100);
    EXPECT_EQ(s.Punkte[3], s.Punkte[1]);
    EXPECT_EQ(s.Gesamt[1], s.Punkte[1]);
    EXPECT_EQ(s.Gesamt[3], s.Punkte[1]);
    EXPECT_EQ(s.Punkte[2], 0);
    // The last trick alone brings 2 * 25 for cards and last trick plus 200 for the Matsch, 250 in
    // all.
    EXPECT_EQ(s.Stiche[9].PunkteDanach[1] - s.Stiche[8].PunkteDanach[1], 2 * (20 + 5) + 2 * 100);
    EXPECT_EQ(s.EinzelPunkte[1], s.Punkte[1]);
}

TEST(StichWerten, CoiffeurMisereRowCountsForTheOtherTeam) {
    TSpielSituation s = Runde(obenabe, {"EA E6", "E10 E7", "E8 E9", "EK S6"}, 1, AlveraSchieber);
    TRegeln r = Regeln(AlveraSchieber, 3);
    r.CoiffeurArt = Coiff1;
    // The row is looked up by round number, here 3. The trick is still played and won as obenabe;
    // the row only decides which team gets the points.
    r.CoiffeurRundenTrumpf[3] = TMisere;
    Lege(s, "EA E10 E8 EK", r);  // 11 + 10 + 8 + 4 = 33 for seat 1
    EXPECT_EQ(s.Stiche[1].Gewinner, 1);
    EXPECT_EQ(s.Punkte[2], 33);
    EXPECT_EQ(s.Punkte[4], 33);
    EXPECT_EQ(s.Punkte[1], 0);
    // The personal count stays with the seat that took the trick even though the points go to the
    // opponents.
    EXPECT_EQ(s.EinzelPunkte[1], 33);
    EXPECT_EQ(s.Gesamt[2], 0) << "Coiffeur rows are multiplied by their evaluation";
    // Another row counts for the winner's team.
    TSpielSituation t = Runde(obenabe, {"EA E6", "E10 E7", "E8 E9", "EK S6"}, 1, AlveraSchieber);
    r.CoiffeurRundenTrumpf[3] = obenabe;
    Lege(t, "EA E10 E8 EK", r);
    EXPECT_EQ(t.Punkte[1], 33);
    EXPECT_EQ(t.Punkte[3], 33);
    EXPECT_EQ(t.Punkte[2], 0);
}

TEST(StichWerten, SidiBarraniMisereContract) {
    TSpielSituation s = Runde(obenabe, {"EA E6", "E10 E7", "E8 E9", "EK S6"}, 1, SidiBarrani);
    // Sub-mode 1 has the same effect as the Misère row above: seat 1 takes 33 points, and seats 2
    // and 4 are credited with them.
    s.SidiUnterModus = 1;
    Lege(s, "EA E10 E8 EK", Regeln(SidiBarrani));
    EXPECT_EQ(s.Punkte[2], 33);
    EXPECT_EQ(s.Punkte[4], 33);
    EXPECT_EQ(s.Punkte[1], 0);
}

TEST(StichWerten, PointGamesPerTrick) {
    // Guggitaler rounds 4 and 9 score the same trick with opposite signs, -40 and 40. In
    // GuggitalerTutti the Herz Dame counts twice, as a Herz (10) and as a Dame (20), so the ninth
    // trick comes to 5 + 10 + 20 + 40 + 50 = 125 in minus.
    struct Fall {
        spielart modus;
        int runde, stichNr;
        const char* karten;
        int punkte;
    } faelle[] = {
        {Schiltenober, 1, 2, "K6 K7 K8 K9", 1},
        {Schiltenober, 1, 8, "K6 K7 K8 K9", 1},
        {Schiltenober, 1, 3, "K6 K7 K8 ED", 1},
        {Schiltenober, 1, 3, "K6 K7 K8 K9", 0},
        {Schaufeldame, 1, 3, "K6 KD SD HD", 2},
        {Schaufeldame, 1, 9, "K6 K7 K8 K9", 1},
        {Schellenjass, 1, 1, "H6 H7 K8 HA", 3},
        {Sticheansagen, 1, 1, "H6 H7 K8 HA", 1},
        {Guggitaler, 12, 1, "H6 H7 K8 HA", -30},
        {Guggitaler, 4, 1, "K6 KK K8 HA", -40},
        {Guggitaler, 9, 1, "K6 KK K8 HA", 40},
        {Guggitaler, 5, 3, "K6 KK K8 HA", 0},
        {Guggitaler, 10, 9, "K6 K7 K8 K9", 50},
        {GuggitalerTutti, 1, 9, "HD KK K8 K9", -5 - 10 - 20 - 40 - 50},
        {GuggitalerTutti, 8, 1, "HD KK K8 K9", 5 + 10 + 20 + 40},
    };
    for (const auto& f : faelle) {
        TSpielSituation s = Runde(obenabe, EineKarteJe(f.karten), 1, f.modus);
        // Jumps to a later trick without playing the earlier ones. Number and card count must be
        // set together: trick 9 starts with 32 cards played.
        s.StichNr = f.stichNr;
        s.KartenGespielt = 4 * (f.stichNr - 1);
        Lege(s, f.karten, Regeln(f.modus, f.runde));
        EXPECT_EQ(s.Punkte[s.Stiche[f.stichNr].Gewinner], f.punkte) << SpielName[f.modus] << " " << f.karten;
    }
    // Total Guggitaler over two rounds: the second is the plus round.
    TRegeln r = Regeln(GuggitalerTutti, 2);
    r.GuggiRunden = 2;
    TSpielSituation s = Runde(obenabe, {"H6", "K7", "K8", "K9"}, 1, GuggitalerTutti);
    Lege(s, "H6 K7 K8 K9", r);
    // Nobody follows the Herz lead, so seat 1 wins with the H6: 5 for the trick and 10 for the one
    // Herz.
    EXPECT_EQ(s.Punkte[1], 5 + 10);
}

TEST(StichWerten, MisereMolotowTrickWeisAndStoeck) {
    // Four Neuner bring 150, four Buben 200, four Siebner 100; a run of three in one suit brings
    // 20 and one of four 50. The laying order does not matter: E6 E8 E10 E9 contains the run 8, 9,
    // 10. Stöck needs Dame and König of a trump suit, so the same cards give nothing under
    // obenabe.
    struct Fall {
        byte trumpf;
        const char* karten;
        int weis, stoeck;
    } faelle[] = {
        {Herz, "E9 H9 K9 S9", 150, 0}, {Herz, "EB HB KB SB", 200, 0},  {Herz, "E7 H7 K7 S7", 100, 0},
        {Herz, "E6 E7 E8 K9", 20, 0},  {Herz, "E6 E7 E8 E9", 50, 0},   {Herz, "E6 E8 E10 E9", 20, 0},
        {Herz, "HD HK E6 K6", 0, 20},  {obenabe, "HD HK E6 K6", 0, 0},
    };
    for (const auto& f : faelle) {
        TSpielSituation s = Runde(f.trumpf, EineKarteJe(f.karten), 1, MisereMolotow);
        Lege(s, f.karten, Regeln(MisereMolotow));
        // Weis and Stöck formed by the trick go to its winner, whoever laid the cards.
        const int w = s.Stiche[1].Gewinner;
        EXPECT_EQ(s.StichWeis[w], f.weis) << f.karten;
        EXPECT_EQ(s.StoeckImStich[w], f.stoeck) << f.karten;
    }
}

TEST(MatschPruefen, AllNineTricksOfOneTeam) {
    TSpielSituation s{};
    // Only eight winners are entered; the ninth is passed as an argument. Seats 1 and 3 alternate
    // to show that the team counts, not the single seat.
    for (int q = 1; q <= 8; ++q) s.Stiche[q].Gewinner = q % 2 ? 1 : 3;
    EXPECT_EQ(MatschPruefen(s, 3), 1);
    // A last trick for the other side spoils the Matsch. Otherwise the result is the team number,
    // 1 or 2.
    EXPECT_EQ(MatschPruefen(s, 2), 0);
    for (int q = 1; q <= 8; ++q) s.Stiche[q].Gewinner = q % 2 ? 2 : 4;
    EXPECT_EQ(MatschPruefen(s, 4), 2);
    // A trick without a winner belongs to no team, so there is no Matsch even though the other
    // tricks agree.
    s.Stiche[5].Gewinner = 0;
    EXPECT_EQ(MatschPruefen(s, 4), 0);
}

namespace {

// The offset of the first byte in which two records differ; the size when none.
std::size_t ErstesAnderesByte(const TSpielSituation& x, const TSpielSituation& y) {
    // Reading as unsigned char is allowed for any object and takes in padding bytes too, so the
    // comparison is as strict as memcmp but also tells where a difference starts.
    const auto* a = reinterpret_cast<const unsigned char*>(&x);
    const auto* b = reinterpret_cast<const unsigned char*>(&y);
    std::size_t i = 0;
    while (i < sizeof(TSpielSituation) && a[i] == b[i]) ++i;
    return i;
}

// The signal fields of `von` into `s`.
void SignaleUebernehmen(TSpielSituation& s, const TSpielSituation& von) {
    // These are the fields in which play with and without signals may differ. A new signal field
    // has to be copied here as well, or the comparison in the test below stops at its offset.
    s.AnzugFarbe = von.AnzugFarbe;
    s.SlalomAusFarbe = von.SlalomAusFarbe;
    s.SlalomVerworfen = von.SlalomVerworfen;
    s.Verworfen1 = von.Verworfen1;
    s.Verworfen2 = von.Verworfen2;
    s.AusBeiVerworfen1 = von.AusBeiVerworfen1;
    s.AusBeiVerworfen2 = von.AusBeiVerworfen2;
    s.TopAbwurfStich = von.TopAbwurfStich;
    s.SignalKarte = von.SignalKarte;
}

}  // namespace

// The searches play a card and take it back on one record: every legal card of every position of
// seeded rounds, laid and taken back, must leave every byte of the record as it was (the signals,
// the trick scoring, a slalom's turning strengths, the Coiffeur and Sidi scoring, and a game kind
// that is saved whole); the play without signals differs from the full play in the signals only.
TEST(KartenRueckweg, EveryCardTakenBackLeavesTheRecordAsItWas) {
    struct Fall {
        spielart modus;
        byte trumpf;
        bool abart;  // Coiffeur-Schieber with a Misère row; Sidi's Misère contract
    };
    std::vector<Fall> faelle;
    // Walks through the trump values by number, from Herz to undeslalom, so it relies on the suits
    // and the modes up to undeslalom following each other without a gap.
    for (byte t = Herz; t <= undeslalom; ++t) faelle.push_back({AlveraSchieber, t, false});
    faelle.push_back({AlveraSchieber, obenabe, true});
    faelle.push_back({AlveraSchieber, Herz, true});
    faelle.push_back({SidiBarrani, Kreuz, false});
    faelle.push_back({SidiBarrani, Kreuz, true});
    faelle.push_back({Handjass, Ecken, false});
    for (const Fall& f : faelle)
        for (std::int32_t seed : {3, 58}) {
            SCOPED_TRACE(testing::Message() << SpielName[f.modus] << " trump " << int(f.trumpf) << " "
                                            << f.abart << " seed " << seed);
            TRegeln r = Regeln(f.modus);
            // The leading seat depends on the seed: 3 gives seat 4 and 58 gives seat 3.
            TSpielSituation s = Runde(f.trumpf, ZufallsHaende(seed), 1 + seed % 4, f.modus);
            if (f.abart && f.modus == AlveraSchieber) {
                r.CoiffeurArt = Coiff1;
                r.CoiffeurRundenTrumpf[r.Runde % 10] = TMisere;
            }
            if (f.abart && f.modus == SidiBarrani) s.SidiUnterModus = 1;
            ZufallsStartwertSetzen(seed);
            while (s.KartenGespielt < 36) {
                const unsigned maske = ErlaubteKartenMaskeTrumpfspiel(s);
                ASSERT_NE(maske, 0u);
                for (int slot = 1; slot <= 9; ++slot) {
                    // Only legal slots are tried: with an illegal one another card could be laid
                    // than the one Sichern was told about.
                    if (!(maske >> (slot - 1) & 1)) continue;
                    SCOPED_TRACE(testing::Message() << "slot " << slot << " at card " << s.KartenGespielt);
                    // The trial runs on a copy, so s stays as the reference for both returns.
                    TSpielSituation w = s;
                    TKartenRueckweg rueck;
                    rueck.Sichern(w, r, slot);
                    ASSERT_TRUE(KarteSpielenTrumpfspiel(w, r, slot, maske));
                    // Kept for the second half, where the play without signals is measured against
                    // this full result.
                    const TSpielSituation gespielt = w;
                    rueck.Zurueck(w);
                    // The helper returns the record's size when no byte differs; any smaller
                    // number is the offset of the first byte not restored.
                    ASSERT_EQ(ErstesAnderesByte(w, s), sizeof(TSpielSituation));
                    // Without the signals: the same play but for the signal fields, taken back alike.
                    rueck.Sichern(w, r, slot, false);
                    // The false given to Sichern just before belongs to this play, which leaves
                    // the signals alone. The same object is used again, now holding the state for
                    // this second move.
                    ASSERT_TRUE(KarteSpielenOhneSignale(w, r, slot, maske));
                    TSpielSituation mitSignalen = w;
                    // Borrowing the signal fields from the full play leaves every other byte to be
                    // compared as it is, so a difference in points, turn or tables cannot hide.
                    SignaleUebernehmen(mitSignalen, gespielt);
                    ASSERT_EQ(ErstesAnderesByte(mitSignalen, gespielt), sizeof(TSpielSituation));
                    rueck.Zurueck(w);
                    ASSERT_EQ(ErstesAnderesByte(w, s), sizeof(TSpielSituation));
                }
                // Only now does s itself move on, by one random legal card, so the next pass tests
                // the following position of the same round.
                const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]));
            }
        }
}
