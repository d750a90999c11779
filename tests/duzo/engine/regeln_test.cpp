/*
 * Checks the rule routines on small rounds: card strengths, legal-card lists, the best-card test,
 * refusal of bad input, and where messages go. A typical case builds a TSpielSituation with Runde,
 * lays cards with Lege so that trick, counts and seat to move advance together, then asks a
 * routine about the seat in AmZug. Legal lists hold hand slots 1 to 9, which Liste turns back into
 * text for comparison. Cases that expect a message hang an Aufnahme on TRegeln::Umgebung first,
 * and that object must outlive the calls.
 */
#include "duzo/engine/regeln.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/duzo/engine/regeltest_hilfe.h"

using namespace duzo;

using namespace regeltest;

// Staerke is indexed by the suit led. A trump has the same value in all four entries, with Buur 25
// and Nell 23 above the ace's 18. A side card counts only when its own suit is led, so even EA (9)
// stays below the lowest trump (10).
TEST(KartenStaerke, TrumpOrderAndLedSuit) {
    TKarte buur = Karte("HB"), nell = Karte("H9"), as = Karte("HA"), sechs = Karte("H6");
    for (TKarte* k : {&buur, &nell, &as, &sechs}) KartenStaerkeSetzen(*k, Herz);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(buur.Staerke[f], 25);
        EXPECT_EQ(nell.Staerke[f], 23);
        EXPECT_EQ(as.Staerke[f], 18);
        EXPECT_EQ(sechs.Staerke[f], 10);
    }
    TKarte ecken = Karte("EA");
    KartenStaerkeSetzen(ecken, Herz);
    EXPECT_EQ(ecken.Staerke[Ecken], 9);
    EXPECT_EQ(ecken.Staerke[Herz], 0);
    EXPECT_EQ(ecken.Staerke[Kreuz], 0);
}

// The scales differ as well as the direction: six and ace of the led suit are 1 and 9 in the high
// modes, but 10 and 2 in the low ones. In the last row Ecken is trump, so the Herz cards rank as a
// plain side suit.
TEST(KartenStaerke, LowModesMakeTheSixHighest) {
    struct Fall {
        byte trumpf;
        int sechs, as;
    } faelle[] = {{obenabe, 1, 9},     {undenufe, 10, 2}, {obeslalom, 1, 9},
                  {undeslalom, 10, 2}, {TMisere, 1, 9},   {Herz + 1, 1, 9}};
    for (const auto& f : faelle) {
        TKarte sechs = Karte("H6"), as = Karte("HA");
        KartenStaerkeSetzen(sechs, f.trumpf);
        KartenStaerkeSetzen(as, f.trumpf);
        EXPECT_EQ(sechs.Staerke[Herz], f.sechs) << int(f.trumpf);
        EXPECT_EQ(as.Staerke[Herz], f.as) << int(f.trumpf);
        EXPECT_EQ(as.Staerke[Ecken], 0);
    }
}

// The trick's direction follows from KartenGespielt, so the count must be set before
// SlalomStaerkenSetzen rewrites the hands. Under obeslalom trick 0 is high and H6 is worth 1; in
// trick 1, with 4 cards played, it is low and H6 is worth 10. Under undeslalom the two are
// swapped.
TEST(KartenStaerke, SlalomAlternatesByTrick) {
    for (byte modus : {obeslalom, undeslalom}) {
        TSpielSituation s = Runde(modus, {"H6 HA", "E6 EA", "K6 KA", "S6 SA"});
        const bool obe = modus == obeslalom;
        const int h6 = Slot(s, 1, "H6");
        for (int stich = 0; stich < 9; ++stich) {
            s.KartenGespielt = 4 * stich;
            SlalomStaerkenSetzen(s);
            const bool hoch = (stich % 2 == 0) == obe;
            EXPECT_EQ(IstHohesSlalomStich(s), hoch) << stich;
            EXPECT_EQ(IstTiefesSlalomStich(s), !hoch) << stich;
            EXPECT_EQ(s.Hand[1][h6].Staerke[Herz], hoch ? 1 : 10) << stich;
        }
    }
    // Outside the slalom modes both questions are answered with false, so one must not be taken as
    // the negation of the other.
    TSpielSituation s = Runde(obenabe, {"H6", "E6", "K6", "S6"});
    EXPECT_FALSE(IstHohesSlalomStich(s));
    EXPECT_FALSE(IstTiefesSlalomStich(s));
}

// Ecken is led, so KA counts 0 and the lone trump H6 wins with 10. A trick without cards gives -1,
// which no real card can reach, and leaves one message; the single entry also proves that the
// first call reported nothing.
TEST(StichHoechsteStaerke, LeadersSuitCountsAndEmptyTrickIsReported) {
    TSpielSituation s = Runde(Herz, {"EK", "E10", "H6", "KA"}, 1);
    Lege(s, "EK E10 H6 KA");
    Aufnahme aufnahme;
    TRegeln r;
    r.Umgebung = &aufnahme;
    EXPECT_EQ(StichHoechsteStaerke(s.Stiche[1], r), 10);
    TStich leer{};
    leer.Ausspieler = 1;
    EXPECT_EQ(StichHoechsteStaerke(leer, r), -1);
    ASSERT_EQ(aufnahme.meldungen.size(), 1u);
    EXPECT_EQ(aufnahme.meldungen[0], "Fehler bei wemgehoert.");
}

// Legal cards of the seat to move after the cards laid, per game kind and trump mode.
TEST(ErlaubteKarten, CasesPerGameKind) {
    // The cards in `gelegt` are laid from seat 1 onwards and `erlaubt` belongs to the seat that
    // follows. The kinds differ when the led suit is missing: over E6 H9, AlveraSchieber bars H6
    // while K8 S8 are held, whereas Differenzler lets H6 go under H8. In the second-trick case
    // seat 4 wins with HK and leads K6; seat 3 then needs a trump above H7 only, so H10 is legal
    // although that seat laid HD before.
    struct Fall {
        const char* name;
        spielart modus;
        byte trumpf;
        std::array<std::string, 4> haende;
        const char* gelegt;
        const char* erlaubt;
    } faelle[] = {
        {"lead: every card", AlveraSchieber, Herz, {"H6 EA KB", "E6", "K6", "S6"}, "", "H6 EA KB"},
        {"trump led, only the Buur: every card",
         AlveraSchieber,
         Herz,
         {"H7", "HB E6 K8", "K6", "S6"},
         "H7",
         "HB E6 K8"},
        {"trump led, only the Buur: every card (standard)",
         Differenzler,
         Herz,
         {"H7", "HB E6 K8", "K6", "S6"},
         "H7",
         "HB E6 K8"},
        {"trump led: only trumps", AlveraSchieber, Herz, {"H7", "H6 HB E6", "K6", "S6"}, "H7", "H6 HB"},
        {"void, no under-trump while other cards are held",
         AlveraSchieber,
         Herz,
         {"E6", "H9", "H6 K8 S8", "S6"},
         "E6 H9",
         "K8 S8"},
        {"void, only the low trump left: legal",
         AlveraSchieber,
         Herz,
         {"E6", "H9", "H6", "S6"},
         "E6 H9",
         "H6"},
        {"void, over-trump allowed", AlveraSchieber, Herz, {"E6", "H9", "HB K8", "S6"}, "E6 H9", "HB K8"},
        {"holding the led suit: follow or over-trump",
         AlveraSchieber,
         Herz,
         {"E6", "H8", "E7 EA H10 H6", "S6"},
         "E6 H8",
         "E7 EA H10"},
        {"obenabe: follow suit", Handjass, obenabe, {"E6", "E7 K8 E9", "K6", "S6"}, "E6", "E7 E9"},
        {"obenabe: void, every card", Handjass, obenabe, {"E6", "K8 S9", "K6", "S6"}, "E6", "K8 S9"},
        {"standard: follow suit or trump above the trumps laid",
         Molotow,
         Herz,
         {"E6", "H8", "EA H7 H10 K6", "S6"},
         "E6 H8",
         "EA H10"},
        {"standard: void, any card (under-trump too)",
         Differenzler,
         Herz,
         {"E6", "H8", "H6 K6", "S6"},
         "E6 H8",
         "H6 K6"},
        {"standard: trump led, follow trump",
         Differenzler,
         Herz,
         {"H6", "H8 E6 HB", "K6", "S6"},
         "H6",
         "H8 HB"},
        {"standard, second trick: the seat's own trump of the first trick does not count",
         Differenzler,
         Herz,
         {"E6 H7", "E7 K7", "HD K8 H10", "HK K6"},
         "E6 E7 HD HK K6 H7 K7",
         "K8 H10"},
        {"standard undenufe: follow suit",
         WenigerMehr,
         undenufe,
         {"K8", "K6 KA E8", "K7", "S6"},
         "K8",
         "K6 KA"},
    };
    for (const auto& f : faelle) {
        TSpielSituation s = Runde(f.trumpf, f.haende, 1, f.modus);
        Lege(s, f.gelegt);
        const TRegeln r = Regeln(f.modus);
        const TKartenListe l = ErlaubteKarten(s, r);
        // The text comparison also fixes the order: legal cards come in slot order, as the hand
        // was written.
        EXPECT_EQ(Liste(s, l), f.erlaubt) << f.name;
        // The single-slot check must agree with the list on all nine slots, including those
        // already played and the empty ones Runde marks as played. The search stops at Anzahl
        // because the entries behind it are only filler.
        for (int slot = 1; slot <= 9; ++slot) {
            bool drin = false;
            for (int i = 0; i < l.Anzahl; ++i) drin |= l.Karten[i] == slot;
            EXPECT_EQ(IstKarteErlaubt(s, r, slot), drin) << f.name << " slot " << slot;
        }
    }
}

// The two routines fill the unused tail differently, with -99 or with 0. Neither is a slot from 1
// to 9, so a reader must stop at Anzahl.
TEST(ErlaubteKarten, UnusedEntriesAreFilledByRule) {
    TSpielSituation s = Runde(Herz, {"H6 E6", "E7", "K6", "S6"});
    const TKartenListe t = ErlaubteKartenTrumpfspiel(s);
    ASSERT_EQ(t.Anzahl, 2);
    for (int i = 2; i < 9; ++i) EXPECT_EQ(t.Karten[i], -99);
    const TKartenListe st = ErlaubteKarten(s, Regeln(Differenzler));
    ASSERT_EQ(st.Anzahl, 2);
    for (int i = 2; i < 9; ++i) EXPECT_EQ(st.Karten[i], 0);
}

// Seat 3 holds no Ecken card, and the Buur's 25 does not beat the stale 99. The list is filled
// only once the strength is taken from the trick itself, where 25 beats 23.
TEST(ErlaubteKarten, StaleTrickStrengthIsRecomputed) {
    TSpielSituation s = Runde(Herz, {"E6", "H9", "HB", "S6"});
    Lege(s, "E6 H9");
    s.StichStaerke = 99;             // stale: beyond every card
    s.KartenProFarbe[3][Ecken] = 1;  // and the count claims a card of the led suit
    // First pass: nothing; from the cards in the trick (Nell, 23) the Buur over-trumps.
    EXPECT_EQ(Liste(s, ErlaubteKartenTrumpfspiel(s)), "HB");
}

// When the count promises a card of the led suit that the hand lacks, the standard routine returns
// an empty list and reports it once.
TEST(ErlaubteKarten, EmptyStandardListIsReported) {
    TSpielSituation s = Runde(obenabe, {"E6", "K7", "K6", "S6"});
    Lege(s, "E6");
    s.KartenProFarbe[2][Ecken] = 1;  // inconsistent count: claims an Ecken card
    Aufnahme aufnahme;
    TRegeln r = Regeln(Molotow);
    r.Umgebung = &aufnahme;
    EXPECT_EQ(ErlaubteKarten(s, r).Anzahl, 0);
    ASSERT_EQ(aufnahme.meldungen.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The message opens with the seat and the size of the list.
    EXPECT_EQ(aufnahme.meldungen[0].rfind("2 hat 0 mögliche Karten ", 0), 0u) << aufnahme.meldungen[0];
    EXPECT_NE(aufnahme.meldungen[0].find("Aus = 1"), std::string::npos);
    // Runde uses the game kind for card points only and does not store it, so the name in the
    // message has to come from the rules passed in.
    EXPECT_NE(aufnahme.meldungen[0].find("Molotow"), std::string::npos);
}

// With the rule on, rounds 2 and 7 bar a Herz lead, and rounds 4 and 9 bar a Kreuz lead as long as
// KK is still out. Round 3 is free, and a hand of nothing but Kreuz may lead any of its cards.
TEST(ErlaubteKarten, GuggitalerLeadRule) {
    struct Fall {
        int runde;
        byte regel;
        bool koenigWeg;
        const char* hand;
        const char* erlaubt;
    } faelle[] = {
        {2, 1, false, "H6 E7 K8", "E7 K8"},    {7, 1, false, "H6 E7 K8", "E7 K8"},
        {2, 0, false, "H6 E7 K8", "H6 E7 K8"}, {4, 1, false, "H6 E7 K8", "H6 E7"},
        {9, 1, false, "H6 E7 K8", "H6 E7"},    {4, 1, true, "H6 E7 K8", "H6 E7 K8"},
        {4, 1, false, "K6 K7 K8", "K6 K7 K8"}, {3, 1, false, "H6 E7 K8", "H6 E7 K8"},
    };
    for (const auto& f : faelle) {
        // Giving seat 4 the S6 instead of KK is enough to make the king count as gone, because
        // Runde marks each card that is in no hand as played.
        TSpielSituation s = Runde(obenabe, {f.hand, "E6", "K9", f.koenigWeg ? "S6" : "KK"}, 1, Guggitaler);
        TRegeln r = Regeln(Guggitaler);
        r.Runde = f.runde;
        r.GuggiAusspielRegel = f.regel;
        EXPECT_EQ(Liste(s, ErlaubteKarten(s, r)), f.erlaubt) << f.runde << " " << f.hand;
    }
    // Only the lead is filtered.
    TSpielSituation s = Runde(obenabe, {"E6", "H6 E7", "K9", "KK"}, 1, Guggitaler);
    Lege(s, "E6");
    TRegeln r = Regeln(Guggitaler);
    r.Runde = 2;
    r.GuggiAusspielRegel = 1;
    EXPECT_EQ(Liste(s, ErlaubteKarten(s, r)), "E7");
}

// Schellen is the suit written H here. In the first trick it may be neither led nor discarded
// while the seat holds something else; a hand of Schellen alone keeps all its cards, so the list
// does not run empty.
TEST(ErlaubteKarten, SchellenjassFirstTrickRule) {
    TRegeln r = Regeln(Schellenjass);
    r.SchellenVerbotStich1 = 1;
    TSpielSituation s = Runde(obenabe, {"H6 E7 K8", "H7 S8", "K9", "S6"}, 1, Schellenjass);
    EXPECT_EQ(Liste(s, ErlaubteKarten(s, r)), "E7 K8");
    TSpielSituation nurSchellen = Runde(obenabe, {"H6 H7", "E6", "K9", "S6"}, 1, Schellenjass);
    EXPECT_EQ(Liste(nurSchellen, ErlaubteKarten(nurSchellen, r)), "H6 H7");
    Lege(s, "E7");  // seat 2 is void in Ecken: no Schellen discard in the first trick
    EXPECT_EQ(Liste(s, ErlaubteKarten(s, r)), "S8");
    r.SchellenVerbotStich1 = 0;
    EXPECT_EQ(Liste(s, ErlaubteKarten(s, r)), "H7 S8");
}

// IstBock takes only a slot and judges it for the seat in AmZug, here seat 1. EA stands because EK
// and E7 are lower, while E6 loses to both.
TEST(IstBock, BeatsEveryCardOfTheOthers) {
    TSpielSituation s = Runde(obenabe, {"EA E6", "EK", "E7", "S6"});
    EXPECT_TRUE(IstBock(s, Slot(s, 1, "EA")));
    EXPECT_FALSE(IstBock(s, Slot(s, 1, "E6")));
    TSpielSituation t = Runde(Herz, {"EA H6", "E7", "HB", "S6"});
    EXPECT_FALSE(IstBock(t, Slot(t, 1, "EA")));  // a trump elsewhere beats it
    t.Hand[1][Slot(t, 1, "EA")].Gespielt = 1;
    EXPECT_FALSE(IstBock(t, Slot(t, 1, "EA")));
}

// Slots run from 1 to 9 and seats from 1 to 4, so the values tried include the nearest ones on
// either side. Both list routines are asked, through AlveraSchieber and Molotow, and must give an
// empty list instead of indexing with the bad number.
TEST(BadInput, OutOfRangeSeatSlotOrSuitIsRefused) {
    TSpielSituation s = Runde(Herz, {"H6 E6", "E7", "K6", "S6"});
    const TRegeln r = Regeln(AlveraSchieber);
    for (int slot : {-1, 0, 10, 1000}) {
        EXPECT_FALSE(IstKarteErlaubt(s, r, slot));
        EXPECT_FALSE(IstBock(s, slot));
    }
    Aufnahme aufnahme;
    TRegeln still = Regeln(Molotow);
    still.Umgebung = &aufnahme;
    for (int sitz : {0, 5, -3, 99}) {
        s.AmZug = sitz;
        EXPECT_EQ(ErlaubteKarten(s, r).Anzahl, 0);
        EXPECT_EQ(ErlaubteKarten(s, still).Anzahl, 0);
        EXPECT_FALSE(IstBock(s, 1));
    }
    s.AmZug = 2;
    // One card played makes seat 2 a follower, so the led suit matters; for a lead the bad suit
    // would not come into play.
    s.KartenGespielt = 1;
    s.AusFarbe = 7;  // no suit
    EXPECT_EQ(ErlaubteKarten(s, r).Anzahl, 0);
    EXPECT_EQ(ErlaubteKarten(s, still).Anzahl, 0);
}

// Plays 40 shuffled deals in each of five trump modes to the last card and compares both routines
// before every play. ZufallsHaende seeds the generator that also picks the cards, so a failing
// seed can be replayed.
TEST(ErlaubteKarten, SingleSlotCheckAgreesWithTheList) {
    const TRegeln r = Regeln(AlveraSchieber);
    for (byte trumpf : {Herz, Schaufel, obenabe, undenufe, obeslalom}) {
        for (std::int32_t seed = 1; seed <= 40; ++seed) {
            TSpielSituation s = Runde(trumpf, ZufallsHaende(seed), 1 + seed % 4, AlveraSchieber);
            for (int karte = 0; karte < 36; ++karte) {
                const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                // Slots 0 and 10 lie just outside the hand and must be refused, like any slot
                // missing from the list.
                for (int slot = 0; slot <= 10; ++slot) {
                    bool drin = false;
                    for (int i = 0; i < l.Anzahl; ++i) drin |= l.Karten[i] == slot;
                    ASSERT_EQ(IstKarteErlaubtTrumpfspiel(s, slot), drin)
                        << seed << " " << karte << " " << slot;
                }
                // Has to come before the play: an empty list would leave Random without a range
                // and the index pointing at filler.
                ASSERT_GT(l.Anzahl, 0);
                ASSERT_TRUE(KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]));
            }
        }
    }
}

TEST(RegelUmgebung, MessagesOffTheMainThreadAreOnlyLogged) {
    // Aufnahme records shown and logged texts in one list. Overriding MeldungZeigen alone splits
    // them, so `meldungen` now holds only what was logged.
    struct Getrennt : Aufnahme {
        std::vector<std::string> gezeigt;
        void MeldungZeigen(const std::string& text) override { gezeigt.push_back(text); }
    } umgebung;
    umgebung.Meldung("haupt");
    // The join comes before the lists are read, so the worker's entry is complete and nothing is
    // shared between running threads.
    std::thread([&] { umgebung.Meldung("neben"); }).join();
    EXPECT_EQ(umgebung.gezeigt, std::vector<std::string>{"haupt"});
    EXPECT_EQ(umgebung.meldungen, std::vector<std::string>{"neben"});
}

TEST(RegelUmgebung, WorkerCopyAndStandardOnlyLog) {
    // The standard environment shows no message on any thread, whichever thread asked first;
    // a worker's copy of the rules leaves the live table's environment behind.
    bool haupt = true;
    // Starts from true, so the false checked below can only come from the worker's answer.
    std::thread([&] { haupt = StandardRegelUmgebung().IstHauptThread(); }).join();
    EXPECT_FALSE(haupt);
    EXPECT_FALSE(StandardRegelUmgebung().IstHauptThread());
    Aufnahme tisch;
    TRegeln live;
    live.Umgebung = &tisch;
    const TRegeln kopie = live.ArbeiterKopie();
    EXPECT_EQ(&kopie.Umg(), &StandardRegelUmgebung());
    EXPECT_EQ(&live.Umg(), &tisch);
}
