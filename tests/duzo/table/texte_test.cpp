// The words and texts of the table: card-set names, status lines, standings.
#include <gtest/gtest.h>

#include <climits>

#include "duzo/table/kartennamen.h"
#include "duzo/table/schlussstand.h"
#include "duzo/table/statuszeile.h"

namespace duzo::table {
namespace {

TEST(KartenNamen, WechselErsetztNurDasErsteVorkommen) {
    const auto frz = KartenNamenFuerSatz(FranzoesischerSatz), dt = KartenNamenFuerSatz(DeutscherSatz);
    EXPECT_EQ(dt.Trumpf[0], "Schellen");
    EXPECT_EQ(dt.Trumpf[17], "Ros o. Eich");
    EXPECT_EQ(dt.Rang[5], "Under");
    EXPECT_EQ(dt.Trumpf[4], frz.Trumpf[4]);
    // The first name set is the one searched for, the second the one put in. Each name is replaced
    // once, so the second "Herz Dame" stays; the next check runs the same exchange from German to
    // French.
    EXPECT_EQ(StatusTextUmbenennen("Herz Dame sticht Herz Dame", frz, dt), "Schellen Ober sticht Herz Dame");
    EXPECT_EQ(StatusTextUmbenennen("Schilten Under", dt, frz), "Ecken Bauer");
    // Any other set number keeps the French names.
    EXPECT_EQ(KartenNamenFuerSatz(3).Trumpf, frz.Trumpf);
}

// The hint and the rules speak of the cards in French words; the German set renames every one.
TEST(KartenNamen, TextImKartensatzBenenntJedeKarteUm) {
    const auto dt = KartenNamenFuerSatz(DeutscherSatz), frz = KartenNamenFuerSatz(FranzoesischerSatz);
    // Unlike StatusTextUmbenennen, this replaces repeated names too: both "Herz" become
    // "Schellen". "König" is the same word in both sets.
    EXPECT_EQ(TextImKartensatz("Tipp :\nSpielen Sie Herz König, dann Herz Dame und Kreuz Bauer.", dt),
              "Tipp :\nSpielen Sie Schellen König, dann Schellen Ober und Rosen Under.");
    // Only whole words: "Herzen" and "Damen" stay.
    EXPECT_EQ(TextImKartensatz("Herzen Damen Schaufel", dt), "Herzen Damen Eichel");
    EXPECT_EQ(TextImKartensatz("Herz As", frz), "Herz As");
}

// A round in the middle of a trick: five cards are down and seat 2 is to play, so no line starts
// with "Ihr Ausspiel!" unless a test changes that. Seats count from 1, entry 0 is unused, and the
// points 10, 20, 30, 40 show which seat a number in the text came from.
TStatusDaten Daten(spielart modus) {
    TStatusDaten d;
    d.Modus = modus;
    d.TischStatus = Im_Spiel;
    d.Namen = {"", "Anna", "Beat", "Cla", "Dora"};
    d.Spiel.AmZug = 2;
    d.Spiel.KartenGespielt = 5;
    for (int s = 1; s <= 4; ++s) d.Spiel.Punkte[s] = 10 * s;
    return d;
}

TEST(StatusZeile, TexteJeSpielart) {
    struct Fall {
        const char* name;
        TStatusDaten d;
        std::string text;
    };
    // A team's points are read from its first seat, not added up: 300 + 10 = 310 and 250 + 20 =
    // 270. The multiplier 2 is only displayed; it does not enter these sums.
    TStatusDaten schieber = Daten(AlveraSchieber);
    schieber.Spiel.TrumpfMacher = 2;
    schieber.Spiel.Vorhand = 0;
    schieber.MatchStand = {0, 300, 250, 300, 250};
    schieber.TrumpfVielfach = 2;
    schieber.ZielPunkte = 2500;
    // Copied after the Schieber values are complete, so only the changes below differ. The line
    // then drops the match totals and shows round 3 of 12 where the 2500 points stood.
    TStatusDaten schieberRunden = schieber;
    schieberRunden.ZielrundenAktiv = true;
    schieberRunden.Runde = 3;
    schieberRunden.TischStatus = statusNimmvomtisch;
    // The rest in brackets is what remains of a round's 157 card points: 157 - (10 + 20 + 30 + 40)
    // = 57.
    TStatusDaten weniger = Daten(WenigerMehr);
    weniger.Spiel.Trumpf = Herz;
    TStatusDaten turnier = Daten(Molotow);
    turnier.MatchArt = 0;
    // Each seat shows tricks taken, then tricks announced: Beat has 1 of 3.
    TStatusDaten sticheln = Daten(Sticheansagen);
    sticheln.StichAnsagen = {-1, 2, 3, 1, 0};
    for (int s = 1; s <= 4; ++s) sticheln.Spiel.StichZahl[s] = s - 1;
    // With a tournament game number set, only seat 1 shows its tricks taken. The others show the
    // bare announcement: Beat's "1/3" becomes "3".
    TStatusDaten stichelnTurnier = sticheln;
    stichelnTurnier.TurnierSpielNummer = 7;
    // Weis and Stöck are added behind the points only where they are not zero, and a seat that
    // does not play is left out, here Dora.
    TStatusDaten hand = Daten(Handjass);
    hand.WeisGutschrift[2] = 50;
    hand.StoeckPunkte[3] = 20;
    hand.SpieltMit[4] = false;
    // With seat 1 out, the result is an empty text, not a missing line: the loop below still
    // requires a value.
    TStatusDaten handOhne1 = Daten(Handjass);
    handOhne1.MatchArt = 1;
    handOhne1.SpieltMit[1] = false;
    // The bracket holds the sum of the four estimates, 40 + 50 + 30 + 20 = 140. It belongs to the
    // open game; the closed one further down shows only "0-10".
    TStatusDaten diff = Daten(Differenzler);
    diff.DiffAnsagen = {0, 40, 50, 30, 20};
    diff.OffenerDifferenzler = true;
    // The points of this round are added to the earlier totals, which may be negative: Cla has -20
    // + 30 = 10.
    TStatusDaten total = Daten(GuggitalerTutti);
    total.GesamtVorRunde = {0, 100, 0, -20, 5};
    // As a team, only seat 1 and its partner in seat 3 are listed. Before the first card the line
    // also names the seat that leads.
    TStatusDaten molo = Daten(MisereMolotow);
    molo.MatchArt = 1;
    molo.MisereMolotowTeam = true;
    molo.Spiel.KartenGespielt = 0;
    // Free play shows every seat with what counts against it (hand) and for it (tricks).
    TStatusDaten moloFrei = Daten(MisereMolotow);
    moloFrei.WeisMinus[1] = 50;
    moloFrei.WeisPlus[2] = 20;
    moloFrei.StoeckMinus[3] = 20;
    moloFrei.StoeckPlus[4] = 20;
    moloFrei.WeisPlus[4] = 100;
    // Eight cards are two complete tricks, so seat 1 leads the third one and the line gets its
    // prefix.
    TStatusDaten ihr = Daten(Schellenjass);
    ihr.Spiel.AmZug = 1;
    ihr.Spiel.KartenGespielt = 8;

    const Fall faelle[] = {
        {"Schieber", schieber, "Anna+Cla - Beat(g)+Dora : 310 - 270 (10 - 20), x2, 2500"},
        {"Schieber Runden", schieberRunden, "Anna+Cla - Beat(g)+Dora :  (10 - 20), x2, (3/12 Runden)"},
        {"Plusminus", weniger, "Anna :10, Beat :20, Cla :30, Dora :40        (noch 57)"},
        {"Turnier", turnier, "Anna :10"},
        {"Sticheln", sticheln, "Anna : 0/2,  Beat : 1/3,  Cla : 2/1,  Dora : 3/0"},
        {"Sticheln Turnier", stichelnTurnier, "Anna : 0/2,  Beat : 3,  Cla : 1,  Dora : 0"},
        {"Handjass", hand, "Anna: 10, Beat: 20,W:50, Cla: 30,S:20"},
        {"Handjass ohne Sitz 1", handOhne1, ""},
        {"Differenzler", diff, "Anna : 40-10    ( 140 )"},
        {"Total Guggitaler", total, "Anna : 110, Beat : 20, Cla : 10, Dora : 45"},
        {"Misère Molotow", molo, "Anna: 10, Cla: 30   - Am Ausspiel: Beat"},
        {"Misère Molotow frei", moloFrei,
         "Anna: 10,W-:50, Beat: 20,W+:20, Cla: 30,S-:20, Dora: 40,W+:100,S+:20"},
        {"Ihr Ausspiel", ihr, "Ihr Ausspiel! Anna :10, Beat :20, Cla :30, Dora :40"},
    };
    for (const Fall& f : faelle) {
        const auto t = StatusZeileDesSpiels(f.d);
        // Guards the dereference below. A missing line ends the whole test, so the cases after it
        // are not run.
        ASSERT_TRUE(t) << f.name;
        EXPECT_EQ(t->Text, f.text) << f.name;
    }
}

// The Schieber line waits for the round's first card, the Differenzler line for seat 1's
// estimate (none is −1: "Sie : -1-0" would stand under the estimate box).
TEST(StatusZeile, ErstWennEsEtwasZuZeigenGibt) {
    TStatusDaten d = Daten(AlveraSchieber);
    d.Spiel.KartenGespielt = 0;
    EXPECT_FALSE(StatusZeileSchieber(d));
    TStatusDaten diff = Daten(Differenzler);
    diff.DiffAnsagen = {0, -1, 50, 30, 20};
    EXPECT_FALSE(StatusZeileDesSpiels(diff));
    // Zero is a real estimate and must bring the line up; only a negative one counts as not yet
    // made.
    diff.DiffAnsagen[1] = 0;
    ASSERT_TRUE(StatusZeileDesSpiels(diff));
    EXPECT_EQ(StatusZeileDesSpiels(diff)->Text, "Anna : 0-10");
}

TEST(StatusZeile, RegeltexteNachKartensatzUndRunde) {
    TStatusDaten d = Daten(Guggitaler);
    d.Runde = 2;
    EXPECT_EQ(RegelTextGuggitaler(d), "Pro Herz Karte 10 Strafpunkte.");
    // Changing the set number alone changes the words here, whereas DiffTrumpfText, tested below,
    // takes them from the KartenNamen field. A caller has to keep both in step.
    d.Kartensatz = DeutscherSatz;
    EXPECT_EQ(RegelTextGuggitaler(d), "Pro Schellen Karte 10 Strafpunkte.");
    d.Runde = 11;  // row 0 again
    EXPECT_EQ(RegelTextGuggitaler(d), "Pro Stich 5 Strafpunkte.");
    d.Spiel.AmZug = 1;
    d.Spiel.KartenGespielt = 4;
    EXPECT_EQ(RegelTextGuggitaler(d), "Ihr Ausspiel!  Pro Stich 5 Strafpunkte.");
    // Seat 1 is still to lead with four cards down, yet this text and the next carry no "Ihr
    // Ausspiel!" prefix as the Guggitaler one does.
    EXPECT_EQ(RegelTextSchaufeldame(d),
              "Strafpunkt für den letzten Stich. Strafpunkte für Eichel Ober und Rosen Ober.");
    d.Kartensatz = FranzoesischerSatz;
    EXPECT_EQ(RegelTextSchiltenober(d),
              "Strafpunkte für den zweiten und achten Stich. Strafpunkt für Ecken Dame.");
}

TEST(StatusZeile, DifferenzlerTrumpfAnsage) {
    TStatusDaten d = Daten(Differenzler);
    d.Spiel.AmZug = 1;
    d.Spiel.Trumpf = obenabe;
    // In mode 2 the seat to play makes trump itself, and the text does not say which. In mode 3 it
    // is the seat before, wrapping from 1 to 4, and the trump is named. Mode 0 also yields seat 4
    // but has no announcement.
    d.DiffModus = 2;
    EXPECT_EQ(TrumpfMacherSitz(d), 1);
    EXPECT_EQ(TrumpfAnsageText(d), "Anna macht Trumpf und wird ausspielen.");
    d.DiffModus = 3;
    d.Spiel.Trumpf = Kreuz;
    EXPECT_EQ(TrumpfMacherSitz(d), 4);
    EXPECT_EQ(TrumpfAnsageText(d), "Dora macht Kreuz Trumpf. Anna wird ausspielen.");
    d.DiffModus = 0;
    EXPECT_EQ(TrumpfMacherSitz(d), 4);
    EXPECT_EQ(TrumpfAnsageText(d), "");
}

TEST(StatusZeile, CoiffeurZeigtWaehlerReiheUndTrumpf) {
    TStatusDaten d = Daten(AlveraSchieber);
    d.Spiel.TrumpfMacher = 4;
    d.Spiel.Trumpf = Kreuz;
    d.CoiffeurForm = 1;
    d.CoiffeurBezeichnung = "im Fass";
    d.AktuellesVielfach = 3;
    // Before the round's trump is made (and before a new game's first round) nothing is told: the
    // values are the last round's.
    for (byte vorher : {WarteAufStart, Coiffeur1, ProcCoiffeurTrumpfen, WarteAufGeben}) {
        d.TischStatus = vorher;
        EXPECT_FALSE(StatusZeileDesSpiels(d)) << int{vorher};
    }
    d.TischStatus = Im_Spiel;
    d.Spiel.KartenGespielt = 0;  // shown at once, also before the first card
    auto t = StatusZeileDesSpiels(d);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Sofort);
    // Dora sits in seat 4 with 40 points, yet the line shows 20: as in the Schieber, the team's
    // points are read from its first seat, here seat 2.
    EXPECT_EQ(t->Text, "Dora (im Fass): 20 3 fach, Kreuz)");
    // The Coiffeurjass names the row's trump by the round; a giant slalom adds its change and start.
    d.CoiffeurForm = 2;
    d.Runde = 13;
    // In this form the name comes from the round table: Spiel.Trumpf still holds Kreuz, but the
    // line says Riesenslalom.
    d.CoiffeurRundenTrumpf[3] = Riesenslalom;
    d.RiesenslalomWechsel = 5;
    d.RiesenslalomStart = obenabe;
    d.Spiel.AmZug = 1;  // no "Ihr Ausspiel!" in this line
    EXPECT_EQ(StatusZeileDesSpiels(d)->Text, "Dora (im Fass): 20 3 fach, Riesenslalom 5 obenabe)");
}

TEST(StatusZeile, SidiDoppelnNurBeimZweitenOderViertenKartenVonSitz1) {
    TStatusDaten d = Daten(SidiBarrani);
    d.SidiKontraktPunkte = 110;
    d.SidiKontraktMisere = true;
    d.Spiel.AmZug = 1;
    // With one or three cards down, seat 1 plays second or fourth, and only then may it double.
    // The text is optional, so it is compared only where there is one.
    for (int k : {0, 1, 2, 3, 4}) {
        d.Spiel.KartenGespielt = k;
        const auto z = StatusZeileSidiGebot(d);
        EXPECT_EQ(z.DoppelnSichtbar, k == 1 || k == 3) << k;
        if (z.Text) {
            EXPECT_EQ(*z.Text, "Doppeln mit Taste \"x2\" - Gebot:110 Misère");
        }
    }
    d.Spiel.KartenGespielt = 1;
    d.SidiKontraktDoppelt = true;
    EXPECT_FALSE(StatusZeileSidiGebot(d).DoppelnSichtbar);
    d.SidiKontraktDoppelt = false;
    d.Spiel.AmZug = 2;
    EXPECT_FALSE(StatusZeileDesSpiels(d));
}

TEST(PunktePanel, AndereSitzeNurImOffenenDifferenzlerNachAllenAnsagen) {
    TStatusDaten d = Daten(Differenzler);
    d.DiffAnsagen = {0, 40, 50, 30, 20};
    // The numbers passed in are seat 1's estimate and points; the other seats' values come from
    // the data. The last argument decides whether their points are added to their estimates.
    auto p = PunktePanelTexte(d, 40, 10, false);
    EXPECT_EQ(p.Text[1], "40 - 10");
    EXPECT_FALSE(p.AndereZeigen);
    d.OffenerDifferenzler = true;
    p = PunktePanelTexte(d, 40, 10, false);
    EXPECT_TRUE(p.AndereZeigen);
    EXPECT_EQ(p.Text, (std::array<std::string, 5>{"", "40 - 10", "50", "30", "20"}));
    p = PunktePanelTexte(d, 40, 10, true);
    EXPECT_EQ(p.Text, (std::array<std::string, 5>{"", "40 - 10", "50 - 20", "30 - 30", "20 - 40"}));
    // A negative estimate clears every panel; before all announced the others stay as they are.
    p = PunktePanelTexte(d, -1, 0, true);
    // The flag stays true although the texts are empty, so that the other panels are cleared as
    // well and keep no old numbers.
    EXPECT_TRUE(p.AndereZeigen);
    EXPECT_EQ(p.Text, (std::array<std::string, 5>{}));
    d.TischStatus = WartenBisAlleAngesagt;
    EXPECT_FALSE(PunktePanelTexte(d, 40, 10, true).AndereZeigen);
}

TEST(StatusZeile, DifferenzlerTrumpfInDenWortenDesKartensatzes) {
    TStatusDaten d = Daten(Differenzler);
    d.KartenNamen = KartenNamenFuerSatz(DeutscherSatz);
    d.Spiel.Trumpfkarte.Farbe = Herz;
    d.Spiel.Trumpfkarte.Wert = Dame;
    // The seat after the dealer leads: 2 gives Cla, 1 gives Beat, and 4 wraps to seat 1, which is
    // addressed as "Sie".
    d.Spiel.Geber = 2;
    EXPECT_EQ(DiffTrumpfText(d), "Trumpf liegt bei Beat (Schellen Ober). Cla wird ausspielen.");
    d.Spiel.Geber = 1;
    EXPECT_EQ(DiffTrumpfText(d), "Trumpf liegt bei Ihnen (Schellen Ober). Beat wird ausspielen.");
    d.Spiel.Geber = 4;
    EXPECT_EQ(DiffTrumpfText(d),
              "Trumpf liegt bei Dora (Schellen Ober). Sie werden die erste Karte spielen.");
    // Here the leader comes from AmZug, not from the dealer: the dealer is still seat 4, but Beat
    // in seat 2 is named.
    d.DiffModus = 1;
    d.Spiel.Trumpf = Schaufel;
    EXPECT_EQ(DiffTrumpfText(d), "Eichel ist Trumpf. Beat spielt aus.");
    d.DiffModus = 2;
    EXPECT_EQ(DiffTrumpfText(d), TrumpfAnsageText(d));
}

TEST(Schlussstand, GleicheTotaleTeilenDenPlatz) {
    const std::array<std::int32_t, 5> gesamt{0, 90, 100, 80, 100};
    const TStandOrdnung o = StandOrdnen(gesamt, false);
    // Both arrays are indexed by seat. Equal totals get separate lines, lower seat first, but
    // share a place, and the next place is skipped: B and D are both 1, A is 3. The message below
    // reports round 3 for the argument 4, since the number passed is that of the round to come.
    EXPECT_EQ(o.Zeile, (std::array<int, 5>{0, 3, 1, 4, 2}));
    EXPECT_EQ(o.Platz, (std::array<int, 5>{0, 3, 1, 4, 1}));
    const std::array<std::string, 5> namen{"", "A", "B", "C", "D"};
    EXPECT_EQ(StandMeldeText("Molotow", false, 4, namen, gesamt, o),
              "Molotow nach Runde 3: 1. B 100, 1. D 100, 3. A 90, 4. C 80");
    EXPECT_EQ(StandMeldeText("Molotow", true, 4, namen, gesamt, o).substr(0, 26),
              "Molotow Schlussresultat: 1");
    // The lowest total first when it wins.
    EXPECT_EQ(StandOrdnen(gesamt, true).Zeile, (std::array<int, 5>{0, 2, 3, 1, 4}));
}

TEST(Schlussstand, SortiertUeberDenGanzenZahlenbereich) {
    // Ordering by subtraction would fail here: INT_MAX - INT_MIN overflows an int, and -20000 -
    // 15000 no longer fits in 16 bits. The totals have to be compared directly.
    const std::array<std::int32_t, 5> gesamt{0, -20000, INT_MAX, INT_MIN, 15000};
    EXPECT_EQ(StandOrdnen(gesamt, false).Zeile, (std::array<int, 5>{0, 3, 1, 4, 2}));
    EXPECT_EQ(StandOrdnen(gesamt, true).Zeile, (std::array<int, 5>{0, 2, 4, 1, 3}));
}

TEST(Schlussstand, ZahlenUndMarken) {
    EXPECT_EQ(StandZahlText(-25), "- 25");
    // The positive counterpart of INT_MIN does not fit in an int, so the digits cannot come from
    // simply negating the value.
    EXPECT_EQ(StandZahlText(INT_MIN), "- 2147483648");
    EXPECT_EQ(StandZahlText(7), "7");
    EXPECT_EQ(StichelnMarkenText(2), "XX  ");
    EXPECT_EQ(StichelnMarkenText(5), "5X  ");
    EXPECT_EQ(StichelnMarkenText(0), "");
    // The final standing names the round number as passed; an interim one names the round before
    // it, 8 - 1 = 7.
    EXPECT_EQ(StandTitel(true, 8), "Schlussstand (R8)");
    EXPECT_EQ(StandTitel(false, 8), "nach Runde 7");
}

}  // namespace
}  // namespace duzo::table
