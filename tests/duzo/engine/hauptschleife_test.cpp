#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace {

struct HauptschleifeTest : ::testing::Test {
    TTestUmgebung umg;
    TTisch tisch{umg};
};

TEST_F(HauptschleifeTest, ProgrammSchliesstSchaltetNurDenTimerAus) {
    tisch.set_state(1, ProgrammSchliesst);
    tisch.Timer1Ein();
    const auto zaehler = tisch.StatusWechselZaehler;
    tisch.Timer1Timer();
    EXPECT_FALSE(tisch.Timer1.Enabled);
    EXPECT_EQ(tisch.TischStatus, ProgrammSchliesst);
    EXPECT_EQ(tisch.StatusWechselZaehler, zaehler);
    EXPECT_FALSE(tisch.ImTimer1);
}

TEST_F(HauptschleifeTest, DialogZustaendeWerdenNichtBearbeitet) {
    for (status s : {VerlaufFrageNachNeuGeben, ProcCoiffeurTrumpfen}) {
        tisch.set_state(1, s);
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, s);
        EXPECT_EQ(tisch.Timer1Ablauf().find(", 1("), std::string::npos) << tisch.Timer1Ablauf();
    }
}

TEST_F(HauptschleifeTest, ErgebnisfensterKlickWirdGepostet) {
    tisch.set_state(1, Fertig);
    tisch.StatusVorBefehl = Fertig;
    tisch.set_state(1, WeiterSpielenClicken);
    tisch.Timer1Timer();
    EXPECT_EQ(tisch.TischStatus, BefehlAbarb);
    ASSERT_EQ(tisch.Warteschlange.size(), 1u);
    EXPECT_EQ(tisch.Warteschlange.front().Befehl, 1);
    EXPECT_EQ(tisch.Warteschlange.front().Parameter, Fertig);
    tisch.BefehleAbarbeiten();
    EXPECT_EQ(tisch.TischStatus, Fertig);
}

TEST_F(HauptschleifeTest, VerschachtelterTickKehrtSofortZurueck) {
    tischtest::Starten(tisch, AlveraSchieber, 99);
    // A dialog of the running tick pumps messages: the nested tick must not run any step, and the
    // running tick keeps its mark until it ends.
    int verschachtelt = 0;
    bool warImTimer = false;
    umg.BeimStatusZeichnen = [&] {
        const std::string ablauf = tisch.Timer1Ablauf();
        const auto karten = tisch.Spiel.KartenGespielt;
        tisch.Timer1Timer();
        ++verschachtelt;
        warImTimer = tisch.ImTimer1;
        EXPECT_EQ(tisch.Timer1Ablauf(), ablauf);
        EXPECT_EQ(tisch.Spiel.KartenGespielt, karten);
    };
    tischtest::Spielen(tisch, 1);
    EXPECT_GT(verschachtelt, 0);
    EXPECT_TRUE(warImTimer);
    EXPECT_FALSE(tisch.ImTimer1);
}

// A step that throws: the table stops in Fertig; "Wollen Sie fortfahren?" Yes puts the state back.
class WerfendeUmgebung : public TTestUmgebung {
  public:
    bool Werfen = true;
    bool AbbruchWennTischUnvollstaendig() override {
        if (Werfen) {
            Werfen = false;
            throw std::runtime_error("Testfehler");
        }
        return false;
    }
};

TEST(HauptschleifeFehler, FortfahrenStelltDenStatusWiederHer) {
    for (bool ja : {true, false}) {
        WerfendeUmgebung umg;
        umg.Antwort = ja;
        TTisch tisch{umg};
        tisch.set_state(1, WarteAufGeben);
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, ja ? WarteAufGeben : Fertig);
        EXPECT_EQ(tisch.Timer1.Enabled, ja);
        EXPECT_NE(tisch.Timer1Ablauf().find("31"), std::string::npos);
        ASSERT_FALSE(umg.Log.empty());
        EXPECT_EQ(umg.Log.back().rfind("proc Timer1Timer tla=0 D=", 0), 0u);
        ASSERT_EQ(umg.Fragen.size(), 1u);
        EXPECT_NE(umg.Fragen[0].find("Wollen Sie fortfahren?"), std::string::npos);
    }
}

TEST_F(HauptschleifeTest, MenschAmZugLaesstDenTimerAus) {
    tischtest::Starten(tisch, AlveraSchieber, 5);
    for (int i = 0; i < 200 && !(tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1); ++i) {
        if (tisch.TischStatus == statusNimmvomtisch) tisch.StichReinKlick();
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_FALSE(tisch.Timer1.Enabled);
    // An illegal card changes nothing; the status box says why.
    int illegal = 0, legal = 0;
    for (int slot = 1; slot <= 9; ++slot) {
        if (tisch.Spiel.Hand[1][slot].Gespielt) continue;
        (IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot) ? legal : illegal) = slot;
    }
    if (illegal) {
        EXPECT_FALSE(tisch.MenschKarteWaehlen(illegal));
        EXPECT_EQ(tisch.TischStatus, Im_Spiel);
        EXPECT_EQ(tisch.StatusBox, "Diese Karte dürfen Sie nicht geben.");
    }
    ASSERT_NE(legal, 0);
    EXPECT_TRUE(tisch.MenschKarteWaehlen(legal));
    EXPECT_EQ(tisch.TischStatus, SpielerIn1Gibt);
    const auto karten = tisch.Spiel.KartenGespielt;
    tisch.Timer1Timer();
    EXPECT_EQ(tisch.Spiel.KartenGespielt, karten + 1);
    EXPECT_GE(tisch.Timer1.Interval, 20u);
    EXPECT_LE(tisch.Timer1.Interval, 3000u);
}

TEST_F(HauptschleifeTest, IntervallBleibtZwischen20Und3000) {
    tischtest::Starten(tisch, Molotow, 8);
    int ticks = 0;
    while (tisch.TischStatus != WarteAufGeben && ticks < 5000) {
        tischtest::Spielen(tisch, 1, 1);
        ++ticks;
        if (tisch.Timer1.Enabled) {
            EXPECT_GE(tisch.Timer1.Interval, 20u);
            EXPECT_LE(tisch.Timer1.Interval, 3000u);
        }
    }
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
}

}  // namespace

namespace {

class SchlafUmgebung : public TTestUmgebung {
  public:
    std::vector<std::uint32_t> Pausen;
    void Schlafen(std::uint32_t ms) override { Pausen.push_back(ms); }
};

TEST(Kartentempo, PauseVorSitzZweiBleibtUnterDemKartenintervall) {
    SchlafUmgebung umg;
    umg.Einstellungen["Anzeige.KartenIntervall"] = "400";
    TTisch tisch{umg};
    EXPECT_EQ(tisch.KartenIntervall, 400);
    tisch.DenkzeitProKarteGemerkt = 5;
    tischtest::Starten(tisch, Molotow, 11);
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    ASSERT_FALSE(umg.Pausen.empty());
    for (std::uint32_t p : umg.Pausen) {
        EXPECT_GT(p, 0u);
        EXPECT_LE(p, 400u);
    }
}

TEST(Molotow, DieErsteFremdeFarbeMachtTrumpf) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Molotow, 2);
    bool gesehen = false;
    for (int i = 0; i < 500 && tisch.TischStatus != WarteAufGeben; ++i) {
        const byte vorher = tisch.Spiel.Trumpf;
        tischtest::Spielen(tisch, 1, 1);
        if (vorher == obenabe && tisch.Spiel.Trumpf != obenabe && !gesehen) {
            gesehen = true;
            const int sitz = tisch.TrumpfDurchSitz;
            ASSERT_TRUE(IstSitz(sitz));
            const TStich& stich = tisch.Spiel.AktStich.Anzahl > 0
                                      ? tisch.Spiel.AktStich
                                      : tisch.Spiel.Stiche[tisch.Spiel.StichNr - 1];
            EXPECT_EQ(stich.Karten[sitz].Farbe, tisch.Spiel.Trumpf);
            EXPECT_NE(stich.Ausspieler, sitz);
            EXPECT_NE(stich.Karten[stich.Ausspieler].Farbe, tisch.Spiel.Trumpf);
            EXPECT_TRUE(tisch.Spiel.Blank[sitz][stich.Karten[stich.Ausspieler].Farbe]);
        }
    }
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
}

}  // namespace

namespace {

// A networked table where this program is a client: every other seat's card comes from the link.
class FernUmgebung : public TTestUmgebung {
  public:
    int Karte = 0;
    bool Netz = false;  // switched on after an offline deal
    bool IstNetzSpiel() override { return Netz; }
    int FremdeKarte(const TSpielSituation&) override { return Karte; }
};

TEST(FremdeKarte, UngueltigeNummerWirdGeloggtUndNichtGespielt) {
    FernUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Molotow, 4);
    for (int i = 0; i < 50 && !(tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug != 1); ++i)
        tischtest::Spielen(tisch, 1, 1);
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    ASSERT_NE(tisch.Spiel.AmZug, 1);
    const int k0 = tisch.Spiel.KartenGespielt;
    umg.Netz = true;
    for (int falsch : {12, -3, 0}) {
        umg.Karte = falsch;
        umg.Log.clear();
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.Spiel.KartenGespielt, k0) << falsch;
        EXPECT_EQ(umg.Log.size(), falsch == 0 ? 0u : 1u) << falsch;
    }
    // The first legal card of the seat arrives.
    umg.Karte = ErlaubteKarten(tisch.Spiel, tisch.RegelnAktuell()).Karten[0];
    tisch.Timer1Timer();
    EXPECT_EQ(tisch.Spiel.KartenGespielt, k0 + 1);
}

}  // namespace

namespace {

TEST(DirektesSpiel, StichReinUndKarteInEinemZug) {
    for (std::int32_t samen = 31; samen < 60; ++samen) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, Molotow, samen);
        // Play until a full trick lies on the table and seat 1 leads the next one.
        const auto gefunden = [&] {
            return tisch.TischStatus == statusNimmvomtisch && tisch.Spiel.AmZug == 1 &&
                   tisch.Spiel.KartenGespielt < 36;
        };
        for (int i = 0; i < 100 && !gefunden() && tisch.TischStatus != WarteAufGeben; ++i) {
            if (tisch.TischStatus == statusNimmvomtisch) {
                tisch.StichReinKlick();
                tisch.Timer1Timer();
            } else {
                tischtest::Spielen(tisch, 1, 1);
            }
        }
        if (!gefunden()) continue;
        const int karten = tisch.Spiel.KartenGespielt;
        int slot = 1;
        while (tisch.Spiel.Hand[1][slot].Gespielt ||
               !IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), slot))
            ++slot;
        const int stich = tisch.Spiel.StichNr;
        ASSERT_TRUE(tisch.MenschKarteDirekt(slot));
        EXPECT_EQ(tisch.TischStatus, VomTischNehmenUnd1GibtDanach);
        // The expert log notes the card played straight from the full trick.
        EXPECT_EQ(umg.ExpertenLog, std::vector<std::string>{"Klick/Stich" + std::to_string(stich) + "=Sp1"});
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, SpielerIn1Gibt);
        EXPECT_TRUE(tisch.TischIstLeer());
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.Spiel.KartenGespielt, karten + 1);
        EXPECT_TRUE(tisch.Spiel.Hand[1][slot].Gespielt);
        return;
    }
    FAIL() << "Sitz 1 hat keinen Stich gemacht";
}

}  // namespace

namespace {

// Within a trick a computer seat's card follows after the card interval less its thinking time;
// only a seat that sits the round out is hurried along at 30 ms.
TEST(Kartentempo, ComputerKarteImStichFolgtImKartenintervall) {
    TTestUmgebung umg;
    umg.Einstellungen["Anzeige.KartenIntervall"] = "1500";
    TTisch tisch{umg};
    tisch.DenkzeitProKarteGemerkt = 1;
    tischtest::Starten(tisch, Molotow, 8);
    int gesehen = 0;
    for (int i = 0; i < 5000 && tisch.TischStatus != WarteAufGeben; ++i) {
        tischtest::Spielen(tisch, 1, 1);
        const int sitz = tisch.Spiel.AmZug;
        if (tisch.TischStatus == Im_Spiel && tisch.Timer1.Enabled && (sitz == 3 || sitz == 4) &&
            tisch.Spiel.KartenGespielt % 4 != 0) {
            ++gesehen;
            EXPECT_GT(tisch.Timer1.Interval, 500u) << "Karte " << tisch.Spiel.KartenGespielt;
        }
    }
    EXPECT_GT(gesehen, 0);
}

}  // namespace

namespace {

// The step trace: kept as numbers, its text as the error report writes it; sent line by line only
// while the program's trace is on.
class ProtokollUmgebung : public tischtest::TTestUmgebung {
  public:
    bool Aktiv = false;
    std::vector<std::string> Zeilen;
    bool ProtokollAktiv() override { return Aktiv; }
    void ProtokollSenden(const std::string& z) override { Zeilen.push_back(z); }
};

TEST(TickSpur, TextNurBeimSchreibenUndProtokollNurWennAn) {
    TTickSpur spur;
    EXPECT_EQ(spur.Text(), "");
    for (int i = 0; i < 12; ++i) spur.Marke(i % 2 ? "3b" : "1", static_cast<byte>(10 + i));
    // A line break after each mark that crosses a multiple of 60 characters.
    EXPECT_EQ(spur.Text(),
              ", 1(10), 3b(11), 1(12), 3b(13), 1(14), 3b(15), 1(16), 3b(17)\r\n, 1(18), 3b(19), 1(20), "
              "3b(21)");
    for (int i = 0; i < 500; ++i) spur.Marke("5", 1);
    spur.Marke("36", 2);
    EXPECT_EQ(spur.Text().substr(spur.Text().size() - 7), ", 36(2)");

    ProtokollUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Molotow, 3);
    tischtest::Spielen(tisch, 1, 20);
    EXPECT_TRUE(umg.Zeilen.empty());
    EXPECT_NE(tisch.Timer1Ablauf().find(", 36("), std::string::npos);
    umg.Aktiv = true;
    tischtest::Spielen(tisch, 1, 5);
    ASSERT_FALSE(umg.Zeilen.empty());
    EXPECT_NE(std::find(umg.Zeilen.begin(), umg.Zeilen.end(), "36"), umg.Zeilen.end());
}

// The tail of the tick asks for a due Coiffeurjass decision and preselects the human's Weis
// before his first card.
TEST(HauptschleifeSchwanz, AsksForACoiffeurDecisionAndTheWeisPreselection) {
    class Aufnahme : public TTestUmgebung {
      public:
        int Coiffeur = 0;
        std::vector<int> WeisVorgewaehlt;  // trick numbers
        bool CoiffeurEntscheidungFaellig(TTisch&) override {
            ++Coiffeur;
            return false;
        }
        void WeisKartenAnfangswerte(TTisch& t) override { WeisVorgewaehlt.push_back(t.Spiel.StichNr); }
    } umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Molotow, 3);
    tischtest::Spielen(tisch, 1);
    EXPECT_GT(umg.Coiffeur, 0);
    ASSERT_FALSE(umg.WeisVorgewaehlt.empty());
    for (int stich : umg.WeisVorgewaehlt) EXPECT_EQ(stich, 1);
}

// The tournament's limits act for a player who does nothing: the trick is taken in, his first
// legal card played (the first cards of a round leave twice the time), the next round started.
// Up to the limit nothing happens, and a check armed before a later state change never acts.
TEST_F(HauptschleifeTest, TurnierZeitlimitenSpielenFuerDenUntaetigenMenschen) {
    tischtest::Starten(tisch, AlveraSchieber, 5);
    tisch.TurnierZeitlimite = true;
    std::map<int, int> gehandelt;
    bool veraltetGeprueft = false;
    for (int i = 0; i < 20000 && tisch.Runde < 2; ++i) {
        tisch.BefehleAbarbeiten();
        const byte vorher = tisch.TischStatus;
        // The states the limits act in; in any other the check leaves the table alone.
        const bool wartet = vorher == StatusNimmVomTisch_NachWeisen || vorher == statusNimmvomtisch ||
                            vorher == WarteAufGeben || (vorher == Im_Spiel && tisch.Spiel.AmZug == 1);
        if (tisch.turniertimer.Enabled && wartet) {
            const auto start = static_cast<std::uint32_t>(tisch.TurnierTimerStart);
            auto limit = static_cast<std::uint32_t>(tisch.TurnierZeitLimit);
            if (vorher == Im_Spiel && tisch.Spiel.KartenGespielt <= 3) limit *= 2;
            if (!veraltetGeprueft) {
                --tisch.TurnierTimerStempel;
                umg.Uhr = start + 100000;
                tisch.TurnierZeitlimitePruefen();
                ASSERT_EQ(tisch.TischStatus, vorher);
                ++tisch.TurnierTimerStempel;
                veraltetGeprueft = true;
            }
            // The clock reads 7 ms on at each look.
            umg.Uhr = start + limit - 7;
            tisch.TurnierZeitlimitePruefen();
            ASSERT_EQ(tisch.TischStatus, vorher) << StatusName(vorher);
            umg.Uhr = start + limit;
            tisch.TurnierZeitlimitePruefen();
            ASSERT_NE(tisch.TischStatus, vorher) << StatusName(vorher);
            ++gehandelt[vorher];
            continue;
        }
        ASSERT_TRUE(tisch.Timer1.Enabled || !tisch.Warteschlange.empty())
            << "Tisch steht in " << StatusName(tisch.TischStatus);
        tisch.Timer1Timer();
    }
    EXPECT_EQ(tisch.Runde, 2);
    EXPECT_TRUE(veraltetGeprueft);
    EXPECT_EQ(gehandelt[Im_Spiel], 9);
    EXPECT_EQ(gehandelt[StatusNimmVomTisch_NachWeisen] + gehandelt[statusNimmvomtisch], 9);
    EXPECT_EQ(gehandelt[WarteAufGeben], 1);
}

}  // namespace
