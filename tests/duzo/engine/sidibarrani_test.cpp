// Sidi Barrani's bidding as the organiser evaluates it, the contract's points and the round's
// results, and the game's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/inidatei.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/sididateien.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

namespace {

// Sitz is not set here. Auswerten gets the seat as its own argument, and K fills it in for a
// finished contract.
TSidiGebot Gebot(byte trumpf, std::int32_t punkte, bool misere = false) {
    TSidiGebot g;
    g.Trumpf = trumpf;
    g.Punkte = punkte;
    g.Misere = misere ? 1 : 0;
    return g;
}
// A pass and a double are bids too: the special value in Trumpf tells them apart, and their points
// are 0.
const TSidiGebot Pass = Gebot(SidiSchieben, 0);
const TSidiGebot Doppel = Gebot(SidiDoppeln, 0);

using A = TSidiAuswertung;

// Dealer 4: seat 1 bids first. Each step: the seat, its bid, the evaluation.
struct Schritt {
    int Sitz;
    TSidiGebot Gebot;
    A Erwartet;
};
// The expected end of one auction. The defaults let a case stop after Declarer when it stays open,
// or after Punkte when nobody doubles.
struct Auktion {
    const char* Name;
    std::vector<Schritt> Schritte;
    int Declarer;  // of the contract at the end, 0: still open
    std::int32_t Punkte = 0;
    bool Gedoppelt = false;
    // A seat, or -1 for nobody. Like Punkte and Gedoppelt, it is compared only when Declarer is
    // not 0.
    int Doppler = -1;
};

TEST(SidiAuktion, DerOrganisatorNimmtNurWasDieRegelnErlauben) {
    // In the first case seat 2 faces a bid of 60. Another 60 is not higher, 65 is higher but not
    // an accepted amount, and 70 with Trumpf 10 fails on the trump, so only obenabe with 70 goes
    // through. In the fifth case it is seat 3's turn when seat 1 doubles. That ends the bidding at
    // once, and a later bid or second double is refused.
    const Auktion faelle[] = {
        {"a bid out of turn, a double with nothing bid, a bid not above the highest, odd points",
         {{2, Gebot(Herz, 60), A::Abgelehnt},
          {3, Doppel, A::Abgelehnt},
          {1, Gebot(Herz, 60), A::Weiter},
          {2, Gebot(Ecken, 60), A::Abgelehnt},
          {2, Gebot(Ecken, 65), A::Abgelehnt},
          {2, Gebot(10, 70), A::Abgelehnt},
          {2, Gebot(obenabe, 70), A::Weiter}},
         0},
        {"three passes after a bid: the bidder plays it",
         {{1, Gebot(Herz, 60), A::Weiter},
          {2, Pass, A::Weiter},
          {3, Pass, A::Weiter},
          {4, Pass, A::Kontrakt}},
         1,
         60},
        {"a match bid ends the bidding at once",
         {{1, Pass, A::Weiter}, {2, Gebot(Slalom, 257), A::Kontrakt}},
         2,
         257},
        {"four passes: a new deal",
         {{1, Pass, A::Weiter}, {2, Pass, A::Weiter}, {3, Pass, A::Weiter}, {4, Pass, A::NeuGeben}},
         0},
        {"the bidder's partner may not double, an opponent may, out of turn",
         {{1, Gebot(Herz, 60), A::Weiter},
          {2, Gebot(obenabe, 70), A::Weiter},
          {4, Doppel, A::Abgelehnt},
          {1, Doppel, A::Kontrakt},
          {3, Gebot(Herz, 80), A::Abgelehnt},
          {1, Doppel, A::Abgelehnt}},
         2,
         70,
         true,
         1},
        {"a double stands only while the doubler's team did not bid last",
         {{1, Gebot(Herz, 60), A::Weiter},
          {2, Gebot(obenabe, 70), A::Weiter},
          {3, Gebot(Herz, 80), A::Weiter},
          {2, Doppel, A::Kontrakt}},
         3,
         80,
         true,
         2},
    };
    for (const Auktion& f : faelle) {
        SCOPED_TRACE(f.Name);
        TSidiAuktion a;
        // The auction is emptied for each case, so that no bid or doubler is carried over from the
        // one before.
        a.AllesLeeren();
        int i = 0;
        for (const Schritt& s : f.Schritte) {
            const std::int32_t vorher = a.GebotNr;
            // The 7 is the round, read back below with Der(7), and the 4 is the dealer, which
            // makes seat 1 the first to bid.
            EXPECT_EQ(a.Auswerten(7, 4, s.Sitz, s.Gebot), s.Erwartet) << f.Name << " step " << i;
            if (s.Erwartet == A::Abgelehnt) {
                // A refused bid must not count. In the first case seat 2 is refused three times in
                // its turn and may still bid afterwards.
                EXPECT_EQ(a.GebotNr, vorher) << f.Name << " step " << i;
            }
            ++i;
        }
        const TSidiBietRunde& r = a.Der(7);
        // This also covers the four passes: the bidding is over, but no contract may be fixed.
        EXPECT_EQ(r.KontraktFest(), f.Declarer != 0) << f.Name;
        if (f.Declarer) {
            EXPECT_EQ(r.Kontrakt.Sitz, f.Declarer) << f.Name;
            EXPECT_EQ(r.Kontrakt.Punkte, f.Punkte) << f.Name;
            EXPECT_EQ(r.Kontrakt.Gedoppelt != 0, f.Gedoppelt) << f.Name;
            EXPECT_EQ(a.Doppler, f.Doppler) << f.Name;
        }
        // A double is the doubler's action: no points, no trump, in his slot and in the list.
        if (IstSitz(a.Doppler)) {
            // Calling back() on an empty list is undefined, so the test has to stop here if
            // nothing was recorded.
            ASSERT_FALSE(r.Liste.empty());
            EXPECT_EQ(r.Liste.back().Sitz, a.Doppler);
            EXPECT_EQ(r.Liste.back().Gebot.Trumpf, SidiDoppeln);
            EXPECT_EQ(r.Liste.back().Gebot.Punkte, 0);
            EXPECT_EQ(r.Gebote[a.Doppler].Trumpf, SidiDoppeln);
        }
        // The other parity's round is untouched.
        EXPECT_FALSE(a.Der(8).KontraktFest());
        EXPECT_EQ(a.HoechstesGebot(8), 0);
    }
}

TEST(SidiAuktion, ZeitLimiteNurVonDerLinieDesOrganisators) {
    TSidiBarrani sidi(SidiBarrani);
    // The first two numbers must agree for the limit to be taken. Here 3 is not 2, and in the next
    // call they agree but the limit is negative. Both must leave ZeitLimite at 0.
    EXPECT_FALSE(sidi.ZeitLimiteSetzen(3, 2, 20));
    EXPECT_FALSE(sidi.ZeitLimiteSetzen(2, 2, -5));
    EXPECT_EQ(sidi.ZeitLimite, 0);
    EXPECT_TRUE(sidi.ZeitLimiteSetzen(2, 2, 20));
    EXPECT_EQ(sidi.ZeitLimite, 20);
}

// One round to be scored: Stand holds the totals before it, Punkte the points made in it, Neu the
// totals expected after it. Partners have equal values, so each list repeats its first pair.
struct Wertung {
    const char* Name;
    TSidiGebot Kontrakt;  // Sitz = declarer
    TWerte Stand, Punkte;
    std::int32_t Runde;
    TSidiRegeln Regeln;
    TWerte Neu;
    bool Ende;
    const char* TextTeil;
};

// The trump is Herz in every contract made here, so the cases differ only in seat, points and
// double.
TSidiGebot K(int sitz, std::int32_t punkte, bool doppelt = false) {
    TSidiGebot k = Gebot(Herz, punkte);
    k.Sitz = sitz;
    k.Gedoppelt = doppelt;
    return k;
}

TEST(SidiRundeWerten, BonusSchlussregelnUndSpielende) {
    // The second value turns on the closing rule, the third the bonus rule, and the first is 3 for
    // the tournament. The closing rule takes the round's points off a leader who fails: 1550 - 50
    // = 1500, and the opponents get their 107 without a bonus. The bonus rule keeps a leader from
    // finishing without the bonus: 1450 + 70 = 1520 plays on.
    const TSidiRegeln normal{2, false, false}, schluss{2, true, false}, bonus{2, false, true},
        turnier{3, false, true};
    // The bonus is the contract's points, twice that when doubled, and goes to the declarer's team
    // if its round points reach the contract, else to the opponents. A failed 120 doubled gives
    // them 57 + 240 = 297, while the declarers keep their 100. A match counts 157 instead of 257:
    // 257 + 157 = 414, or 257 + 314 = 571 doubled. The game ends at 1500, in the tournament at
    // 1000 in round 6: 900 + 100 + 60 = 1060.
    const Wertung faelle[] = {
        {"match made undoubled",
         K(1, 257),
         {0, 0, 0, 0},
         {257, 0, 257, 0},
         2,
         normal,
         {414, 0, 414, 0},
         false,
         "Bonus 157 -> A+C"},
        {"match made doubled",
         K(2, 257, true),
         {0, 0, 0, 0},
         {0, 257, 0, 257},
         2,
         normal,
         {0, 571, 0, 571},
         false,
         "Bonus 314"},
        {"120 doubled failed",
         K(1, 120, true),
         {0, 0, 0, 0},
         {100, 57, 100, 57},
         2,
         normal,
         {100, 297, 100, 297},
         false,
         "Bonus 240 -> B+D"},
        {"closing rule: the failed leader drops",
         K(1, 100),
         {1550, 900, 1550, 900},
         {50, 107, 50, 107},
         2,
         schluss,
         {1500, 1007, 1500, 1007},
         true,
         ""},
        {"closing rule off: the game ends",
         K(1, 100),
         {1550, 900, 1550, 900},
         {50, 107, 50, 107},
         2,
         normal,
         {1600, 1107, 1600, 1107},
         true,
         "gewinnen das Spiel mit"},
        {"doubled: never lowered",
         K(1, 100, true),
         {1550, 900, 1550, 900},
         {50, 107, 50, 107},
         2,
         schluss,
         {1600, 1207, 1600, 1207},
         true,
         "A + C gewinnen"},
        {"bonus rule: the leader without the bonus plays on",
         K(1, 100),
         {1450, 900, 1450, 900},
         {70, 87, 70, 87},
         2,
         bonus,
         {1520, 1087, 1520, 1087},
         false,
         " ( Schlussregel )"},
        {"the opponents pass 1500 with the bonus",
         K(1, 100),
         {1400, 1300, 1400, 1300},
         {10, 110, 10, 110},
         2,
         normal,
         {1410, 1510, 1410, 1510},
         true,
         "B + D gewinnen"},
        {"a made contract ends the game",
         K(1, 50),
         {1400, 1393, 1400, 1393},
         {60, 67, 60, 67},
         2,
         normal,
         {1510, 1460, 1510, 1460},
         true,
         "A + C gewinnen"},
        {"tournament round 4 changes nothing",
         K(1, 60),
         {900, 800, 900, 800},
         {100, 57, 100, 57},
         4,
         turnier,
         {900, 800, 900, 800},
         false,
         "Zwischenrunde: A+C (100) - B+D (57) : 900:800, (Bonus: 60 -> A+C)"},
        {"round points equal to the contract make it",
         K(2, 60),
         {0, 0, 0, 0},
         {97, 60, 97, 60},
         2,
         normal,
         {97, 120, 97, 120},
         false,
         ", Bonus 60 -> B+D"},
        {"tournament round 6 ends at 1000",
         K(1, 60),
         {900, 800, 900, 800},
         {100, 57, 100, 57},
         6,
         turnier,
         {1060, 857, 1060, 857},
         true,
         "A + C gewinnen das Spiel."},
    };
    const TNamen namen{"A", "B", "C", "D"};
    for (const Wertung& f : faelle) {
        const TSidiRundenErgebnis e =
            SidiRundeWerten(f.Kontrakt, f.Stand, f.Punkte, f.Runde, namen, f.Regeln);
        // The totals are indexed by seat from 1 to 4, and all four are compared because partners
        // must stay equal.
        for (int p = 1; p <= 4; ++p) EXPECT_EQ(e.Wertung.Summen[p], f.Neu[p]) << f.Name << " seat " << p;
        EXPECT_EQ(e.Wertung.MatchEnde, f.Ende) << f.Name;
        // Only a part of the status line is compared, so a case names just the words that matter
        // to it.
        EXPECT_NE(e.Wertung.Status.find(f.TextTeil), std::string::npos) << f.Name << ": " << e.Wertung.Status;
    }
    // Equal totals at the end.
    const auto gleich =
        SidiRundeWerten(K(1, 100), {1300, 1443, 1300, 1443}, {100, 57, 100, 57}, 2, namen, normal);
    EXPECT_EQ(gleich.Wertung.Status, "Dieser Sidi Barrani endet mit einem Unentschieden!!!");
    // When the closing rule lowers the leader, the result line must say so, as the totals alone do
    // not explain the missing points.
    const auto schlussregel =
        SidiRundeWerten(K(1, 100), {1550, 900, 1550, 900}, {50, 107, 50, 107}, 2, namen, schluss);
    EXPECT_NE(schlussregel.Resultatzeile.find(" ( Schlussregel )"), std::string::npos);
    const auto chat = SidiRundeWerten(K(1, 100), {1450, 900, 1450, 900}, {70, 87, 70, 87}, 2, namen, bonus);
    EXPECT_NE(chat.ChatZeile.find("Sidi Bonus Schlussregel"), std::string::npos);
    // The tournament's last round: the month's file keeps the round's line, the table shows the winner.
    const auto ende = SidiRundeWerten(K(1, 60), {900, 800, 900, 800}, {100, 57, 100, 57}, 6, namen, turnier);
    EXPECT_EQ(ende.Resultatzeile, "A+C (100) - B+D (57) : 1060:857, (Bonus: 60 -> A+C)");
    EXPECT_EQ(ende.Wertung.Status, "A + C gewinnen das Spiel.");
}

TEST(SidiPunkteNachKontrakt, WieDieWertungOhneTurnier) {
    const TSidiRegeln schluss{2, true, false};
    // The result is the gain of each team, not its new total: 257 + 157 = 414 for the match.
    EXPECT_EQ(SidiPunkteNachKontrakt(K(1, 257), 1, 257, 0, 0, 0, schluss).Team1, 414);
    // The same round as in the closing rule's case above: -50 takes 1550 down to 1500, and the
    // opponents' 107 carries no bonus.
    const TSidiGewinn g = SidiPunkteNachKontrakt(K(1, 100), 1, 50, 107, 1550, 900, schluss);
    EXPECT_EQ(g.Team1, -50);
    EXPECT_EQ(g.Team2, 107);
    // In round 4 even 1200 does not end the tournament, while in round 6 exactly 1000 is enough.
    EXPECT_FALSE(IstSidiTurnierEnde(1200, 0, 4));
    EXPECT_TRUE(IstSidiTurnierEnde(0, 1000, 6));
}

TEST(SidiDateien, ParameterWerdenAngelegtUndAngepasst) {
    tischtest::TTestOrdner ordner;
    const auto datei = SidiParameterDatei(ordner.Pfad(), 2);
    // The folder is still empty, so loading has to create the file with its starting values, which
    // the lines below read both from the result and from the file.
    const TSidiSchwellen w = SidiParameterLaden(datei);
    EXPECT_EQ(w.Doppeln[0][Herz], 750);
    EXPECT_EQ(w.Ueberbieten[1][7][0][3], 750);
    common::TIniDatei ini(datei.string());
    // The fallback values given here, false and 0, differ from the expected ones, so the checks
    // pass only if the keys really are in the file.
    EXPECT_TRUE(ini.ReadBool("Farben", "AlleGleich", false));
    EXPECT_EQ(ini.ReadInteger("DoppelnInStich1_MIS", "Sl", 0), 750);
    EXPECT_EQ(ini.ReadInteger("Ueberbieten", "0F1obenabe", 0), 750);

    // An undoubled Herz contract fails: the shared suit key drops by the first step (25).
    TSidiRundeFuerParameter r;
    // The declarer is 12 points short of the contract, 68 against 80, the distance used for the
    // overbid below.
    r.DeclarerPunkte = 68;
    r.Kontrakt = 80;
    r.Trumpf = Herz;
    r.Declarer = 2;
    r.GegnerTrumpf = obenabe;
    SidiParameterAnpassen(datei, r);
    // The file is opened anew after the change, so the checks do not depend on what the first
    // object read before it.
    common::TIniDatei nach(datei.string());
    // 750 - 25 = 725. The key with A in front counts the changes made under that key.
    EXPECT_EQ(nach.ReadInteger("DoppelnInStich1_VRW", "F", 0), 725);
    EXPECT_EQ(nach.ReadInteger("DoppelnInStich1_VRW", "AF", 0), 1);
    // The overbid failed by 12: + trunc(25 × 12 / 30 + 0.5) = 10.
    EXPECT_EQ(nach.ReadInteger("Ueberbieten", "0obenabe0F", 0), 760);
    // The contract was Herz, yet Schaufel drops as well, because the suits share one key while
    // AlleGleich is set.
    EXPECT_EQ(SidiParameterLaden(datei).Doppeln[0][Schaufel], 725);

    // The step depends on the number of changes so far. The change above used 25, the step for 1
    // and not the 10 for 0, so it fits the count after it was raised.
    for (auto [n, schritt] : {std::pair{0, 10}, {1, 25}, {9, 25}, {10, 22}, {61, 4}, {62, 3}})
        EXPECT_EQ(SidiSchrittweite(n), schritt) << n;
}

TEST(SidiDateien, StatistikHoechstens1000SaetzeUndOhneMarkeGeloescht) {
    tischtest::TTestOrdner ordner;
    const auto datei = SidiStatistikDatei(ordner.Pfad());
    // The first record only makes the folder.
    EXPECT_FALSE(SidiSpielSpeichern(datei, {}));
    for (int i = 0; i < 1001; ++i) ASSERT_TRUE(SidiSpielSpeichern(datei, {i, 2, 60, 1, 2, 1}));
    // A record takes 28 bytes, so 1000 of them make 28,000. The 1001st must not let the file grow.
    EXPECT_EQ(std::filesystem::file_size(datei), 28'000u);
    const auto saetze = SidiStatistikLaden(datei);
    ASSERT_EQ(saetze.size(), 1000u);
    EXPECT_EQ(saetze[0].Punkte, 60);
    EXPECT_EQ(saetze[0].Gedoppelt, 1);

    // One byte of the sixth record is cleared, at 28 * 5 + 20 = 160. A single bad record makes the
    // load return nothing and delete the whole file, not just leave that record out.
    auto roh = DateiLesen(datei);
    (*roh)[28 * 5 + 20] = 0;
    ASSERT_TRUE(DateiErsetzen(datei, *roh));
    EXPECT_TRUE(SidiStatistikLaden(datei).empty());
    EXPECT_FALSE(std::filesystem::exists(datei));
}

TEST(SidiDateien, ResultatUndLogZeilen) {
    tischtest::TTestOrdner ordner;
    // The month is appended without a leading zero, so January 2007 gives 20071.
    EXPECT_EQ(SidiResultatDatei(ordner.Pfad(), 2007, 1).filename(), "sidires20071.txt");
    const auto log = SidiLogDatei(ordner.Pfad(), 2, 5);
    EXPECT_EQ(log.filename(), "Ueberbieten_5.txt");
    ASSERT_TRUE(SidiZeileAnfuegen(log, "eins", SidiLogKopf));
    // The heading is passed with every line but must appear only once, at the start of the file.
    ASSERT_TRUE(SidiZeileAnfuegen(log, "zwei", SidiLogKopf));
    EXPECT_EQ(ordner.Text("sidi/entscheide/Ueberbieten_5.txt"),
              std::string(SidiLogKopf) + "\r\neins\r\nzwei\r\n");
}

// The table's flow with the least bids: a contract every round, the human's second answer to
// one turn dropped, a double in the first trick only by an opponent.
TEST(SidiAblauf, DerMenschBietetEinmalProZugUndNurDerGegnerDoppelt) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    TSidiBarrani& sidi = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    tischtest::Starten(tisch, SidiBarrani, 11);
    // The limit on the ticks makes a table that never reaches the bidding fail at the ASSERT below
    // instead of running forever.
    for (int i = 0; i < 200 && tisch.TischStatus != SidiBarraniTr; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, SidiBarraniTr);
    // Without a window the computer bids for seat 1 too; the human's answer is taken only at his turn.
    for (int i = 0; i < 20 && sidi.Bietrunde.SitzAmGebot(tisch.Spiel.Geber) != 1; ++i) tisch.Timer1Timer();
    // The computer may have fixed the contract before seat 1 came to bid. Then there is nothing to
    // answer and the check is left out.
    if (!sidi.Bietrunde.Der(tisch.Runde).KontraktFest()) {
        // Any evaluation but a refusal will do, because this pass may also complete the bidding,
        // depending on the bids before it.
        EXPECT_NE(sidi.MenschGebot(tisch, SidiSchieben, false, 0), TSidiAuswertung::Abgelehnt);
        // The same answer again (OK pressed twice) is not taken.
        EXPECT_EQ(sidi.MenschGebot(tisch, SidiSchieben, false, 0), TSidiAuswertung::Abgelehnt);
    }
    for (int i = 0; i < 50 && tisch.TischStatus == SidiBarraniTr; ++i) tisch.Timer1Timer();
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    // This is a copy, so it keeps the contract as it was bid while the double further down changes
    // the round's own.
    const TSidiGebot k = sidi.Bietrunde.Der(tisch.Runde).Kontrakt;
    EXPECT_EQ(tisch.Spiel.TrumpfMacher, k.Sitz);
    // The declarer leads the first trick (the tick may have laid his card already).
    EXPECT_EQ(tisch.Spiel.AktStich.Ausspieler, k.Sitz);
    EXPECT_EQ(sidi.KontraktDerRunde(tisch).Punkte, k.Punkte);
    EXPECT_FALSE(sidi.DoppelnSetzen(tisch, PartnerSitz(k.Sitz)));
    // The seat after the declarer is an opponent, seat 1 when he sits at 4. The next line tries
    // the other opponent, (4 + 2) % 4 + 1 = 3, who is too late because the contract is already
    // doubled.
    EXPECT_TRUE(sidi.DoppelnSetzen(tisch, k.Sitz % 4 + 1));
    EXPECT_FALSE(sidi.DoppelnSetzen(tisch, (k.Sitz + 2) % 4 + 1));
    EXPECT_TRUE(sidi.KontraktDerRunde(tisch).Gedoppelt);
    EXPECT_NE(tisch.StatusBox.find(" x2 ( gedoppelt von "), std::string::npos) << tisch.StatusBox;
    tischtest::Spielen(tisch, 30);
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    // Partners share a total, so seats 1 and 2 stand for both teams.
    EXPECT_GE(std::max(tisch.MatchStand[1], tisch.MatchStand[2]), 1500);
}

}  // namespace

namespace {

// An opponent doubles during the bidding: the round's thresholds learn under the key of the
// opponents' last real bid, never under one made of the double.
TEST(SidiAblauf, EinDoppelInDerBietphaseIstKeinGebotDesDopplers) {
    tischtest::TTestUmgebung umg;
    tischtest::TTestOrdner ordner;
    TTisch tisch{umg};
    // The folder has to be set before play starts, because the thresholds learned in the round are
    // read back from it at the end.
    tisch.Wertung.DatenOrdner = ordner.Pfad();
    TSidiBarrani& sidi = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    tischtest::Starten(tisch, SidiBarrani, 11);
    for (int i = 0; i < 200 && tisch.TischStatus != SidiBarraniTr; ++i) {
        tisch.BefehleAbarbeiten();
        // No tick may follow once the bidding is open: the computer would bid, and the test needs
        // GebotNr at 0 to make all the bids itself.
        if (tisch.TischStatus != SidiBarraniTr) tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, SidiBarraniTr);
    ASSERT_EQ(sidi.Bietrunde.GebotNr, 0);
    int a = sidi.Bietrunde.SitzAmGebot(tisch.Spiel.Geber);
    // The declarer must not be seat 1 (his overbids teach nothing).
    if (a % 4 + 1 == 1) {
        ASSERT_EQ(sidi.GebotAuswerten(tisch, a, Pass), A::Weiter);
        a = 1;
    }
    // Seat b becomes the declarer. If seat 4 was to begin, it has passed above and a is now 1, so
    // b is 2. If seat 2 begins, b is 3.
    const int b = a % 4 + 1;
    ASSERT_EQ(sidi.GebotAuswerten(tisch, a, Gebot(Herz, 60)), A::Weiter);
    ASSERT_EQ(sidi.GebotAuswerten(tisch, b, Gebot(obenabe, 70)), A::Weiter);
    // The turn has moved past b, but a is his opponent and may double out of turn, which fixes the
    // contract at 70 for b.
    ASSERT_EQ(sidi.GebotAuswerten(tisch, a, Doppel), A::Kontrakt);
    const TSidiBietRunde& r = sidi.Bietrunde.Der(tisch.Runde);
    EXPECT_EQ(r.Kontrakt.Sitz, b);
    EXPECT_EQ(r.Liste.back().Gebot.Punkte, 0);
    // The thresholds are adjusted only after the round has been played, so one round has to run
    // before the file is read.
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    common::TIniDatei ini(SidiParameterDatei(ordner.Pfad(), sidi.SidiArt).string());
    // F stands for the Herz bid of a, and obenabe for the bid of b above it. Since 0 is the
    // fallback, the 1 must have been written by the round.
    EXPECT_EQ(ini.ReadInteger("Ueberbieten", "A0F0obenabe", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Ueberbieten", "A0obenabe0obenabe", 0), 0);
}

}  // namespace
