/*
 * Checks the scoring and choosing rules of the ten-row Coiffeurjass, first as plain functions and
 * then at a running table. The first group of tests feeds hand-made row tables to the functions
 * for multipliers, totals, permitted choices and the coiff.txt text. The second group builds a
 * JassTisch, which sets up rules, results folder and seed before the button click that starts
 * play. RundeMitZeile drives such a table tick by tick with RowWahl answering for seat 1, and
 * returns one Stich per trick for the trump checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "duzo/engine/coiffeurjass.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

namespace {

// A settings text holds one zero-based digit per mode, so "012345" gives rows 1 to 6. A text of
// the wrong length or with a row missing is dropped as a whole; no part of it mixes with the
// default.
TEST(CoiffeurjassZeilen, MultipliersFromTheSettingsOrTheirDefault) {
    struct Fall {
        TCoiffeurTyp form;
        std::optional<std::string> text;
        std::vector<int> erwartet;  // the rows of modes 0..5
    };
    const Fall faelle[] = {
        {Coiff1, std::nullopt, {4, 3, 2, 1, 5, 6}},
        {Coiff1, "012345", {1, 2, 3, 4, 5, 6}},
        {Coiff1, "0123456", {4, 3, 2, 1, 5, 6}},  // wrong length
        {Coiff1, "001234", {4, 3, 2, 1, 5, 6}},   // 5 missing
        {Coiff2, std::nullopt, {1, 1, 2, 2, 3, 4}},
        // The check asks for 0..16 in a 17-digit text: every text falls back to the default.
        {Coiff2, "11111111111111111", {1, 1, 2, 2, 3, 4}},
    };
    for (const Fall& f : faelle) {
        const TTrumpfVielfach v = VielfachLaden(f.form, f.text);
        for (int m = 0; m < 6; ++m) EXPECT_EQ(v[m], f.erwartet[m]) << f.text.value_or("-") << " mode " << m;
        EXPECT_EQ(v[geschoben], 0);
    }
    // In the Coiff2 table two modes may share a row: both slalom directions sit in row 5. Coiff1
    // has no row for them, which shows as 0 below.
    const TTrumpfVielfach jass = VielfachLaden(Coiff2, std::nullopt);
    EXPECT_EQ(jass[obeslalom], 5);
    EXPECT_EQ(jass[undeslalom], 5);
    EXPECT_EQ(jass[TMisere], 6);
    EXPECT_EQ(jass[Tutti], 7);
    EXPECT_EQ(jass[Riesenslalom], 8);
    EXPECT_EQ(jass[DreiMalDrei], 9);
    EXPECT_EQ(VielfachLaden(Coiff1, std::nullopt)[obeslalom], 0);
    // The organiser's text already holds the rows.
    EXPECT_EQ(VielfachAusInternet("43x")[Herz], 4);
    // The third character belongs to Kreuz; as "x" is no digit, the mode gets 0, meaning no row.
    EXPECT_EQ(VielfachAusInternet("43x")[Kreuz], 0);
}

TEST(CoiffeurjassZeilen, TotalsNormalAndTournament) {
    // Tens do not round to the nearest: 43 still gives 4, but 44 already gives 5.
    for (const auto& [wert, erwartet] :
         std::vector<std::pair<int, int>>{{157, 16}, {100, 10}, {43, 4}, {44, 5}})
        EXPECT_EQ(Zehner(wert, true), erwartet) << wert;
    EXPECT_EQ(Zehner(44, false), 44);

    TCoiffeurjassPunkte p = CoiffeurjassLeer();
    const TCoiffeurjassPunkte gegner = CoiffeurjassLeer();
    const TCoiffeurjassWertung normal{};
    EXPECT_EQ(CoiffeurjassTotal(p, gegner, normal, 1), 0);
    EXPECT_EQ(CoiffeurjassTotal(p, gegner, normal, 2), 0);
    // A match is stored as a marker value and not as points. In row 10 it yields 10 * 157 + 100 =
    // 1670: the bonus is added once, outside the multiplication.
    p[1][10] = kCoiffeurjassMatch;
    EXPECT_EQ(CoiffeurjassTotal(p, gegner, normal, 1), 1670);
    // Ordinary points are multiplied by their row, so this adds 3 * 100 to the 1670.
    p[1][3] = 100;
    EXPECT_EQ(CoiffeurjassTotal(p, gegner, normal, 1), 1970);
    // The maximum adds a match in every open row: rows 1, 2, 4..9.
    std::int32_t offen = 0;
    for (int z : {1, 2, 4, 5, 6, 7, 8, 9}) offen += z * 157 + 100;
    // The open rows sum to 42, so they add 42 * 157 + 8 * 100 = 7394, and the maximum is 9364.
    EXPECT_EQ(CoiffeurjassMaximum(p, gegner, normal, 1), 1970 + offen);

    // Tournament: "Alles zählt einfach", "Mit Matchbonus", rounded: a match counts 26 in any row,
    // and the other team's points in a row count for it as well.
    const TCoiffeurjassWertung turnier{true, true, true, true};
    TCoiffeurjassPunkte t = CoiffeurjassLeer(), tg = CoiffeurjassLeer();
    t[1][2] = kCoiffeurjassMatch;
    t[1][9] = kCoiffeurjassMatch;
    tg[1][5] = 44;
    // A match of 257 rounds to 26, in row 2 as in row 9 because no multiplier applies; the
    // opponents' 44 rounds up to 5.
    EXPECT_EQ(CoiffeurjassTotal(t, tg, turnier, 1), 26 + 26 + 5);
    const TCoiffeurjassWertung mitVielfach{true, false, false, false};
    // With only the first flag set the rows multiply again, the match loses its bonus and nothing
    // is rounded: 314 + 1413 + 220 = 1947.
    EXPECT_EQ(CoiffeurjassTotal(t, tg, mitVielfach, 1), 2 * 157 + 9 * 157 + 5 * 44);
}

TEST(CoiffeurjassZeilen, WhatTheTimeOutAndTheSeatsChoose) {
    const TTrumpfVielfach v = VielfachLaden(Coiff2, std::nullopt);
    TCoiffeurjassPunkte p = CoiffeurjassLeer();
    byte modus = leer;
    int zeile = 0;
    // modus and zeile are outputs; their start values only make sure that a choice was really
    // written.
    ASSERT_TRUE(CoiffeurjassAutomatischWaehlen(p, v, 1, modus, zeile));
    EXPECT_EQ(modus, Herz);
    EXPECT_EQ(zeile, 1);
    // Herz played: row 1 is filled for Ecken too.
    p[1][1] = 60;
    // Herz and Ecken share row 1 in this table, so one result closes it for both. The Joker row
    // stays available to Ecken as long as it is empty.
    EXPECT_FALSE(CoiffeurjassWahlGueltig(p, v, 1, Ecken, 1));
    EXPECT_TRUE(CoiffeurjassWahlGueltig(p, v, 1, Ecken, kCoiffeurjassJoker));
    EXPECT_FALSE(CoiffeurjassWahlGueltig(p, v, 1, Ecken, 2));  // not Ecken's row
    // Herz and Ecken are passed over with row 1 filled, and the Joker is not used while a normal
    // row is open, which leaves Kreuz in row 2.
    ASSERT_TRUE(CoiffeurjassAutomatischWaehlen(p, v, 1, modus, zeile));
    EXPECT_EQ(modus, Kreuz);
    EXPECT_EQ(zeile, 2);
    // Only row 10 open: Herz as the 10-fold Joker.
    for (int z = 2; z <= 9; ++z) p[1][z] = 50;
    ASSERT_TRUE(CoiffeurjassAutomatischWaehlen(p, v, 1, modus, zeile));
    EXPECT_EQ(modus, Herz);
    EXPECT_EQ(zeile, kCoiffeurjassJoker);
    p[1][10] = 40;
    // With all ten rows of the team filled there is nothing left to choose, and the function
    // reports that by its result.
    EXPECT_FALSE(CoiffeurjassAutomatischWaehlen(p, v, 1, modus, zeile));
    // The other team's rows are its own.
    EXPECT_TRUE(CoiffeurjassAutomatischWaehlen(p, v, 2, modus, zeile));
}

// The three thirds must consist of one suit, one obenabe and one undenufe. drittel is the
// zero-based third to be picked, so just the entries of wahl before it hold real picks; the others
// are 9 in these cases.
TEST(CoiffeurjassZeilen, ThreeTimesThreeUsesEachKindOnce) {
    struct Fall {
        byte wahl[3];
        int drittel;
        byte erzwungen;
        std::vector<byte> erlaubt;
    };
    const Fall faelle[] = {
        {{9, 9, 9}, 0, leer, {Herz, Ecken, Kreuz, Schaufel, obenabe, undenufe}},
        {{Herz, 9, 9}, 1, leer, {obenabe, undenufe}},
        // Herz, then obenabe: the last third is undenufe without asking.
        {{Herz, obenabe, 9}, 2, undenufe, {undenufe}},
        {{undenufe, Kreuz, 9}, 2, obenabe, {obenabe}},
        // obenabe and undenufe: he is asked, only the suits are left.
        {{obenabe, undenufe, 9}, 2, leer, {Herz, Ecken, Kreuz, Schaufel}},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(DreiMalDreiErzwungen(f.wahl, f.drittel), f.erzwungen) << f.drittel;
        std::vector<byte> erlaubt;
        // Trying the modes in ascending order gives a list that can be compared directly with the
        // expected one, which is written in the same order.
        for (byte m = Herz; m <= undenufe; ++m)
            if (DreiMalDreiErlaubt(f.wahl, f.drittel, m)) erlaubt.push_back(m);
        EXPECT_EQ(erlaubt, f.erlaubt) << f.drittel;
        // The suggested first free mode has to pass the same check as a pick by the player, in
        // every case including the forced ones.
        EXPECT_TRUE(DreiMalDreiErlaubt(f.wahl, f.drittel, DreiMalDreiErsteFreie(f.wahl, f.drittel)));
    }
}

TEST(CoiffeurjassZeilen, TheTimeLimitTakesOnlyItsRange) {
    // The switch wins over the text: when it is off the limit is 0, even with a valid "30".
    EXPECT_EQ(CoiffeurZeitLimiteLesen(false, "30"), 0);
    EXPECT_EQ(CoiffeurZeitLimiteLesen(true, std::nullopt), 20);
    // Both ends, 10 and 60, are accepted. A value outside is not clamped to the nearer end: 61 and
    // 9 both give 20, like text that is no number.
    for (const auto& [text, s] : std::vector<std::pair<std::string, int>>{
             {"10", 10}, {"60", 60}, {"61", 20}, {"9", 20}, {"x", 20}, {"-5", 20}, {"", 20}})
        EXPECT_EQ(CoiffeurZeitLimiteLesen(true, text), s) << text;
}

TEST(CoiffeurjassZeilen, TheFinalTableFile) {
    TCoiffeurjassPunkte p = CoiffeurjassLeer();
    for (int z = 1; z <= 10; ++z) {
        p[1][z] = 80;
        p[2][z] = 70;
    }
    // Equal points in row 4 make the one row that neither team wins, which the tournament points
    // below depend on.
    p[1][4] = p[2][4] = 120;
    p[1][10] = kCoiffeurjassMatch;
    const std::string t = CoiffTxtText({"15.12.2026", "08:00:00", "Anna, Carla", "Beat, Dora"}, p);
    EXPECT_NE(t.find("[Datum]\nTag=15.12.2026\nZeit=08:00:00\n"), std::string::npos);
    EXPECT_NE(t.find("[Spiel]\nTEAM A=Anna, Carla\nTEAM B=Beat, Dora\n"), std::string::npos);
    EXPECT_NE(t.find("A4=120\n"), std::string::npos);
    // In the file a match appears as its 257 points, not as the stored marker.
    EXPECT_NE(t.find("V10=257-70\n"), std::string::npos);
    // Row 10 is counted in advance: 1670 for A's match and 10 * 70 for B. The loop adds rows 1 to
    // 9, which gives 5430 and 4050.
    std::int32_t a = 1670, b = 700;
    for (int z = 1; z <= 9; ++z) {
        a += (z == 4 ? 120 : 80) * z;
        b += (z == 4 ? 120 : 70) * z;
    }
    EXPECT_NE(t.find("[Gesamt]\nA=" + std::to_string(a) + "\nB=" + std::to_string(b) +
                     "\nA-B=" + std::to_string(a) + "-" + std::to_string(b) + "\n"),
              std::string::npos)
        << t;
    // Every row to A (row 4 to both: 8 each), 2 for A's match, 26 for the larger total.
    const int turnierA = 2 * 55 + 2 + 26, turnierB = 8;
    // A row is worth twice its number, so rows 1 to 10 give 110 and A reaches 138. B gets just its
    // 8 from the shared row 4.
    EXPECT_NE(t.find("[Coiffeurturnier2]\nGesamt A=" + std::to_string(turnierA) +
                     "\nGesamt B=" + std::to_string(turnierB) + "\nMatch A=1\nMatch B=0\n"),
              std::string::npos)
        << t;
}

// A Coiffeurjass table of computer seats, seat 1 under autoplay, its results in a folder.
struct JassTisch {
    // Must stay declared before tisch, which is constructed from it; members are initialised in
    // the order of declaration.
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    tischtest::TTestOrdner ordner;
    explicit JassTisch(std::int32_t samen) {
        umg.Uhrsamen = samen;
        tisch.Autoplay1 = true;
        tisch.Wertung.DatenOrdner = ordner.Pfad();
        tisch.SpielWaehlen(AlveraSchieber);
        tisch.Regeln.CoiffeurArt = Coiff2;
        tisch.Regeln.MatchBonus = 100;
        const TTrumpfVielfach v = VielfachLaden(Coiff2, std::nullopt);
        for (int m = 0; m < FarbenAnzahl; ++m) tisch.Regeln.SchieberBewertung[m] = v[m];
        tisch.Schieber().CoiffeurTabelleLeeren();
        // Seeding comes last before the click, so that the game starts from the same random state
        // for a given samen.
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
    }
};

TEST(CoiffeurjassTisch, AMatchFillsTwentyRowsAndWritesTheTable) {
    JassTisch t(5);
    tischtest::Spielen(t.tisch);
    ASSERT_EQ(t.tisch.TischStatus, Spiel_beendet);
    // Two teams with ten rows each, one row filled per round, make 20 rounds.
    EXPECT_EQ(t.tisch.Runde, 20);
    const TSchieber& sch = t.tisch.Schieber();
    EXPECT_EQ(CoiffeurjassGefuellt(sch.CoiffeurjassPunkte), 20);
    const std::int32_t a = CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte, {}, 1);
    EXPECT_EQ(t.tisch.MatchStand[1], a);
    // Seats 1 and 3 are partners, so both carry the total of team 1.
    EXPECT_EQ(t.tisch.MatchStand[3], a);
    // Binary mode keeps the line ends as they are in the file, since the search below expects
    // "\r\n".
    std::ifstream datei(t.ordner / "coiff.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\r\nA=" + std::to_string(a) + "\r\n"), std::string::npos) << text;
    // The streamed message is evaluated only if the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(t.umg.Log.empty()) << t.umg.Log.front();
    // Each row's mode was recorded in the game-code log.
    EXPECT_TRUE(std::any_of(t.umg.AblaufZeilen.begin(), t.umg.AblaufZeilen.end(),
                            [](const std::string& z) { return z.starts_with("CoiffPunkte_20="); }));
}

TEST(CoiffeurjassTisch, AFailedExportIsLogged) {
    JassTisch t(5);
    // The data folder is a file: coiff.txt cannot be written.
    std::ofstream(t.ordner / "datei") << "x";
    t.tisch.Wertung.DatenOrdner = t.ordner / "datei";
    t.tisch.Schieber().CoiffeurExportieren(t.tisch);
    ASSERT_FALSE(t.umg.Log.empty());
    EXPECT_NE(t.umg.Log.back().find("coiff.txt"), std::string::npos) << t.umg.Log.back();
}

// Plays the round of a row chosen by the human's window; the trump seen by each card is recorded.
struct RowWahl : rollen::TTestEntscheidungen {
    byte Modus = Tutti;
    // These defaults describe a giant slalom that begins with undenufe and turns after trick 5.
    byte Start = undenufe;
    int Wechsel = 5;
    byte CoiffeurTrumpfZeigen(TTisch& tisch, bool, int& zeile) override {
        // The row is looked up in the table's own rules, so mode and row agree with what JassTisch
        // has set.
        zeile = tisch.Regeln.Bewertung(Modus);
        return Modus;
    }
    bool RiesenslalomZeigen(TTisch&, byte& start, int& wechsel) override {
        start = Start;
        wechsel = Wechsel;
        return true;
    }
};

// The trump of each trick of the round that seat 1 chose, and the suit its first card led.
struct Stich {
    byte Trumpf;
    byte ErsteFarbe;
};
// Runs a table until nine tricks of the wanted mode are recorded. The tick bound ends a table that
// gets stuck; the callers then see fewer than nine entries and stop at their size check.
std::vector<Stich> RundeMitZeile(byte modus) {
    JassTisch t(7);
    RowWahl fenster;
    fenster.Modus = modus;
    t.tisch.Autoplay1 = false;
    t.tisch.EntscheidungenSetzen(&fenster);
    std::vector<Stich> stiche;
    for (int i = 0; i < 20000 && stiche.size() < 9; ++i) {
        TTisch& tisch = t.tisch;
        tisch.BefehleAbarbeiten();
        // The decision check, as the program's dialogs role runs it at each tick.
        tisch.Schieber().CoiffeurEntscheidungFaellig(tisch);
        const TSpielSituation& s = tisch.Spiel;
        // Seat 1 plays only while the timer rests, and takes its first unplayed card that the
        // rules allow. The loop ends after one card because the situation behind s has changed.
        if (tisch.TischStatus == Im_Spiel && s.AmZug == 1 && !tisch.Timer1.Enabled) {
            for (int slot = 1; slot <= 9; ++slot)
                if (!s.Hand[1][slot].Gespielt && IstKarteErlaubt(s, tisch.RegelnAktuell(), slot)) {
                    tisch.MenschKarteWaehlen(slot);
                    break;
                }
        } else if (tisch.TischStatus == statusNimmvomtisch ||
                   tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
            tisch.StichReinKlick();
        }
        // Seat 1 is asked first.
        if (tisch.TischStatus == Coiffeur1) tisch.Spiel.Geber = 4;
        // Records a trick while just its first card lies. Several passes may see that state, so
        // the count is compared with the trick number: in trick 1 an empty list takes an entry,
        // and a list of one does not.
        if (tisch.Regeln.CoiffeurRundenTrumpf[tisch.Runde % 10] == modus && s.AktStich.Anzahl == 1 &&
            static_cast<int>(stiche.size()) < s.StichNr)
            stiche.push_back({s.Trumpf, s.AktStich.Karten[s.AktStich.Ausspieler].Farbe});
        tisch.Timer1Timer();
    }
    EXPECT_TRUE(t.umg.Log.empty()) << t.umg.Log.front();
    return stiche;
}

TEST(CoiffeurjassTisch, TuttiMakesEachTricksFirstSuitTrump) {
    const std::vector<Stich> stiche = RundeMitZeile(Tutti);
    ASSERT_EQ(stiche.size(), 9u);
    for (const Stich& s : stiche) EXPECT_EQ(s.Trumpf, s.ErsteFarbe);
}

TEST(CoiffeurjassTisch, TheGiantSlalomTurnsAfterItsTrick) {
    const std::vector<Stich> stiche = RundeMitZeile(Riesenslalom);
    ASSERT_EQ(stiche.size(), 9u);
    // q counts from 0, so q < 5 covers tricks 1 to 5 and the remaining four are obenabe.
    for (std::size_t q = 0; q < 9; ++q) EXPECT_EQ(stiche[q].Trumpf, q < 5 ? undenufe : obenabe) << q + 1;
}

TEST(CoiffeurjassTisch, MisereIsPlayedWithTheOrderOfObenabe) {
    const std::vector<Stich> stiche = RundeMitZeile(TMisere);
    ASSERT_EQ(stiche.size(), 9u);
    // The round is found by its mode TMisere, while the trump in the situation reads obenabe: the
    // two are kept apart.
    for (const Stich& s : stiche) EXPECT_EQ(s.Trumpf, obenabe);
}

}  // namespace
