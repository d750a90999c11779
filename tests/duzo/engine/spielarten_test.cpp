#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace {

struct Fall {
    spielart Modus;
    int Summe;  // the round's points of all four seats; -1: not checked
};

class EineRunde : public ::testing::TestWithParam<Fall> {};

TEST_P(EineRunde, LaeuftOhneFensterBisZurWertung) {
    const Fall fall = GetParam();
    for (std::int32_t samen : {5, 6}) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, fall.Modus, samen);
        tischtest::Spielen(tisch, 1, 5000);
        EXPECT_EQ(tisch.TischStatus, WarteAufGeben) << SpielName[fall.Modus];
        EXPECT_TRUE(tisch.WeiterAngefordert);
        EXPECT_EQ(tisch.Spiel.KartenGespielt, 36);
        // The Schellenjass express finish leaves the record at the tricks taken before it.
        if (fall.Modus == Schellenjass)
            EXPECT_LE(tisch.Spiel.StichNr, 10);
        else
            EXPECT_EQ(tisch.Spiel.StichNr, 10);
        int summe = 0;
        for (int s = 1; s <= 4; ++s) summe += tisch.Spiel.Punkte[s];
        if (fall.Summe >= 0) {
            EXPECT_EQ(summe, fall.Summe) << SpielName[fall.Modus];
        }
        EXPECT_TRUE(umg.Log.empty()) << umg.Log.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Spielarten, EineRunde,
                         ::testing::Values(Fall{Differenzler, 157}, Fall{Sticheansagen, 9},
                                           Fall{WenigerMehr, -1}, Fall{Guggitaler, -1},
                                           Fall{GuggitalerTutti, -1}, Fall{Schiltenober, -1},
                                           Fall{Schaufeldame, -1}, Fall{Molotow, -1}, Fall{Schellenjass, 9},
                                           Fall{Handjass, 157}, Fall{MisereMolotow, -1},
                                           Fall{SidiBarrani, 314}));

// ---------------------------------------------------------------------------- Differenzler

namespace {
// Starts a Differenzler game and ticks until the table waits for seat 1's estimate.
bool BisZurSchaetzung(TTisch& tisch) {
    tischtest::Starten(tisch, Differenzler, 3);
    for (int i = 0; i < 10 && tisch.TischStatus != Warte_auf_Eingabe; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    return tisch.TischStatus == Warte_auf_Eingabe;
}
}  // namespace

TEST(Differenzler, SchaetzungZwischenNullUnd157) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    ASSERT_TRUE(BisZurSchaetzung(tisch));
    for (int falsch : {158, -1}) {
        EXPECT_FALSE(tisch.SchaetzungEingeben(falsch));
        EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
        EXPECT_EQ(tisch.StatusBox, "Fehleingabe.... Versuchen Sie es noch einmal !");
    }
    EXPECT_TRUE(tisch.SchaetzungEingeben(157));
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(tisch.Diff().EigeneAnsage, 157);
}

class SchaetzBoxUmgebung : public TTestUmgebung {
  public:
    std::string Box;
    std::string SchaetzungsBoxText() override { return Box; }
    void SchaetzungsBoxSetzen(const std::string& text) override { Box = text; }
};

TEST(Differenzler, SchaetzungAusDerBoxFragtAusserhalbDerEmpfehlung) {
    SchaetzBoxUmgebung umg;
    TTisch tisch{umg};
    ASSERT_TRUE(BisZurSchaetzung(tisch));
    tisch.Diff().EmpfohlenVon = 30;
    tisch.Diff().EmpfohlenBis = 60;
    umg.Box = " zwanzig ";
    EXPECT_FALSE(tisch.SchaetzungEingeben(-1));
    EXPECT_EQ(umg.Box, "");
    umg.Box = " 45 ";
    EXPECT_TRUE(tisch.SchaetzungEingeben(-1));
    EXPECT_TRUE(umg.Fragen.empty());
    EXPECT_EQ(tisch.Diff().EigeneAnsage, 45);

    tisch.set_state(1, Warte_auf_Eingabe);
    umg.Box = "90";
    umg.Antwort = false;
    EXPECT_FALSE(tisch.SchaetzungEingeben(-1));
    ASSERT_EQ(umg.Fragen.size(), 1u);
    EXPECT_EQ(umg.Fragen[0],
              "Sind Sie mit Ihrer Schätzung ( 90 ) einverstanden ???\n(Duzo empfiehlt Ansagen zwischen 30 "
              "und 60.)");
    EXPECT_EQ(tisch.StatusBox, "Korrigieren Sie Ihre Ansage.");
    EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
}

TEST(Differenzler, ComputerMachtTrumpfUndDerWirdAufgezeichnet) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    tisch.SpielWaehlen(Differenzler);
    tisch.Diff().DiffTrumpfRegel = 2;
    // Seat 1 deals: seat 2 makes trump.
    for (std::int32_t samen = 1;; ++samen) {
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
        if (tisch.Spiel.Geber == 1) break;
        tisch.SpielWaehlen(Differenzler);
    }
    tisch.BefehleAbarbeiten();
    tisch.Timer1Timer();
    tisch.BefehleAbarbeiten();
    EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
    EXPECT_LE(tisch.Spiel.Trumpf, Schaufel);
    EXPECT_EQ(tisch.Diff().DiffTrumpf, tisch.Spiel.Trumpf);
    EXPECT_EQ(umg.AblaufZeilen.back(), "DiffTrumpf_Runde_1=" + std::to_string(tisch.Diff().DiffTrumpf));
}

// The seat that makes trump: under rule 2 the seat that leads, under rule 3 the dealer. Seat 1
// deals a hand where his longest suit is not seat 2's, so the trump tells who chose it.
TEST(Differenzler, DerTrumpfmacherFolgtDerTrumpfregel) {
    EXPECT_EQ(DiffTrumpfMacherSitz(2, 3), 3);
    EXPECT_EQ(DiffTrumpfMacherSitz(3, 3), 2);
    EXPECT_EQ(DiffTrumpfMacherSitz(3, 1), 4);
    EXPECT_EQ(DiffTrumpfMacherSitz(1, 2), 4);
    for (const auto& [regel, macher] : {std::pair{2, 2}, std::pair{3, 1}}) {
        TTestUmgebung umg;
        TTisch tisch{umg};
        tisch.SpielWaehlen(Differenzler);
        tisch.Diff().DiffTrumpfRegel = static_cast<byte>(regel);
        for (std::int32_t samen = 1;; ++samen) {
            ZufallsStartwertSetzen(samen);
            tisch.HButton1Click();
            if (tisch.Spiel.Geber == 1 && umg.DifferenzlerTrumpfWaehlen(tisch.Spiel, 1) !=
                                              umg.DifferenzlerTrumpfWaehlen(tisch.Spiel, 2))
                break;
            tisch.SpielWaehlen(Differenzler);
        }
        const byte erwartet = umg.DifferenzlerTrumpfWaehlen(tisch.Spiel, macher);
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
        tisch.BefehleAbarbeiten();
        EXPECT_EQ(tisch.TischStatus, Warte_auf_Eingabe) << regel;
        EXPECT_EQ(tisch.Spiel.Trumpf, erwartet) << regel;
    }
}

// ---------------------------------------------------------------------------- Sticheln

class NiemandBietetUmgebung : public TTestUmgebung {
  public:
    void GeboteSchaetzen(TTisch& tisch) override {
        for (int s = 2; s <= 4; ++s) tisch.Sticheln().Gebote[s] = 0;
    }
};

TEST(Sticheln, WennNiemandBietetWirdNeuVerteilt) {
    NiemandBietetUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Sticheansagen, 4);
    const int geber = tisch.Spiel.Geber;
    tischtest::Spielen(tisch, 1, 50);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(tisch.StatusBox, "Niemand will bieten. Neue Karten...");
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 0);
    tisch.NaechstesSpielAnstossen();
    EXPECT_EQ(tisch.Runde, 2);
    EXPECT_EQ(tisch.Spiel.Geber, NaechsterSpieler(geber));
}

TEST(Sticheln, DerLetzteDarfNichtAufNeunErgaenzen) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Sticheansagen, 9);
    int verboten = -2;
    for (int i = 0; i < 200 && tisch.TischStatus != Im_Spiel; ++i) {
        tisch.BefehleAbarbeiten();
        if (tisch.TischStatus == sage_1) {
            verboten = tisch.Sticheln().RestAnsage;
            if (verboten >= 0) {
                const int summe = tisch.Sticheln().SticheAnsagen[2] + tisch.Sticheln().SticheAnsagen[3] +
                                  tisch.Sticheln().SticheAnsagen[4];
                EXPECT_EQ(verboten, 9 - summe);
                tisch.MenschSagtAn(verboten);
                EXPECT_EQ(tisch.TischStatus, sage_1);
            }
        }
        tischtest::Spielen(tisch, 1, 1);
    }
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    int summe = 0;
    for (int s = 1; s <= 4; ++s) summe += tisch.Sticheln().SticheAnsagen[s];
    EXPECT_NE(summe, 9);
}

// The computer player's announcement stands as it gives it, the forbidden number included.
TEST(Sticheln, ComputerAnnouncementIsKeptAsGiven) {
    class RestUmgebung : public TTestUmgebung {
      public:
        int SticheAnsageBerechnen(const TSpielSituation&, int, int rest) override {
            return rest >= 0 ? rest : 1;
        }
    };
    bool gesehen = false;
    for (std::int32_t samen = 1; samen < 40 && !gesehen; ++samen) {
        RestUmgebung umg;
        TTisch tisch{umg};
        tischtest::Starten(tisch, Sticheansagen, samen);
        for (int i = 0; i < 200 && tisch.TischStatus != Im_Spiel; ++i) tischtest::Spielen(tisch, 1, 1);
        ASSERT_EQ(tisch.TischStatus, Im_Spiel);
        int letzter = tisch.Sticheln().Hoechstbietender + 3;
        while (letzter > 4) letzter -= 4;
        if (letzter == 1) continue;
        gesehen = true;
        int summe = 0;
        for (int s = 1; s <= 4; ++s) summe += tisch.Sticheln().SticheAnsagen[s];
        EXPECT_EQ(summe, 9) << "Samen " << samen;
    }
    EXPECT_TRUE(gesehen);
}

class GesperrtUmgebung : public TTestUmgebung {
  public:
    void GeboteSchaetzen(TTisch& tisch) override {
        tisch.Sticheln().Gebote[2] = 0;
        tisch.Sticheln().Gebote[3] = 3;
        tisch.Sticheln().Gebote[4] = 0;
    }
};

TEST(Sticheln, GesperrterMenschWirdAutomatischUebergangen) {
    GesperrtUmgebung umg;
    TTisch tisch{umg};
    tisch.SpielWaehlen(Sticheansagen);
    tisch.Sticheln().BietSperre[1] = 3;
    // Seat 4 deals: seat 1 bids first.
    for (std::int32_t samen = 1;; ++samen) {
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
        if (tisch.Spiel.Geber == 4) break;
        tisch.SpielWaehlen(Sticheansagen);
        tisch.Sticheln().BietSperre[1] = 3;
    }
    for (int i = 0; i < 5 && tisch.Sticheln().BietAnzeige[1] != 0; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    EXPECT_EQ(tisch.Sticheln().BietAnzeige[1], 0);
    tischtest::Spielen(tisch, 1, 200);
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 36);
    // The announcements are cleared after the round's result; its list keeps tricks/announcement.
    const std::string text = umg.Einstellungen["TListe.3_1"];
    EXPECT_EQ(text.substr(text.find('/')), "/3");
}

// The tick that completes the trick announcements starts play but lays no card yet.
TEST(Sticheln, NachDenAnsagenFolgtDieErsteKarteImNaechstenTick) {
    GesperrtUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Sticheansagen, 6);
    bool gesehen = false;
    for (int i = 0; i < 200 && !gesehen; ++i) {
        const bool ansagen = tisch.TischStatus == Es_wird_geboten;
        tischtest::Spielen(tisch, 1, 1);
        if (ansagen && tisch.TischStatus == Im_Spiel) {
            gesehen = true;
            EXPECT_EQ(tisch.Spiel.KartenGespielt, 0);
            EXPECT_EQ(tisch.Spiel.AmZug, 3);
        }
    }
    EXPECT_TRUE(gesehen);
}

// Each answer in the auction goes onto the seat's disc: the bid, or 99 for a pass.
class GebotsUmgebung : public TTestUmgebung {
  public:
    ProSitz<std::int32_t> Schaetzung{};
    std::vector<std::pair<int, int>> Gezeigt;  // (code, seat)
    void GeboteSchaetzen(TTisch& tisch) override {
        for (int s = 2; s <= 4; ++s) tisch.Sticheln().Gebote[s] = Schaetzung[s];
    }
    void GebotZeigen(int code, int sitz) override { Gezeigt.emplace_back(code, sitz); }
};

// A Sticheln round dealt by the given seat, up to the first tick.
void StichelnMitGeber(TTisch& tisch, int geber) {
    for (std::int32_t samen = 1; samen < 200; ++samen) {
        tischtest::Starten(tisch, Sticheansagen, samen);
        if (tisch.Spiel.Geber == geber) return;
    }
    FAIL() << "kein Geber " << geber;
}

TEST(Sticheln, JedesGebotKommtAufDieScheibeDesSitzes) {
    GebotsUmgebung umg;
    umg.Schaetzung[3] = 4;
    TTisch tisch{umg};
    // Seat 4 deals: seat 1 opens with 2, seat 3 outbids him with 4, seat 1 then passes.
    StichelnMitGeber(tisch, 4);
    int menschGebote = 0;
    for (int i = 0; i < 100 && tisch.TischStatus != sage_1 && tisch.TischStatus != Im_Spiel; ++i) {
        tisch.BefehleAbarbeiten();
        if (tisch.TischStatus == bieten_1) tisch.MenschBietet(menschGebote++ == 0 ? 2 : 0);
        tisch.Timer1Timer();
    }
    EXPECT_EQ(tisch.Sticheln().Hoechstbietender, 3);
    const std::vector<std::pair<int, int>> erwartet{{2, 1}, {99, 2}, {4, 3}, {99, 4}, {99, 1}, {99, 2}};
    EXPECT_EQ(umg.Gezeigt, erwartet);
}

TEST(Sticheln, OhneGebotSiehtSitzEinsNachGeberZweiSeinKreuz) {
    struct Fall {
        int Geber;
        std::vector<std::pair<int, int>> Gezeigt;
    };
    // The pass of the last seat ends the auction; when seat 2 dealt, seat 1's disc shows the pass
    // once more.
    const Fall faelle[] = {
        {4, {{99, 1}, {99, 2}, {99, 3}, {99, 4}}},
        {1, {{99, 2}, {99, 3}, {99, 4}}},
        {2, {{99, 3}, {99, 4}, {99, 1}, {99, 2}, {99, 1}}},
    };
    for (const Fall& f : faelle) {
        GebotsUmgebung umg;
        TTisch tisch{umg};
        StichelnMitGeber(tisch, f.Geber);
        tischtest::Spielen(tisch, 1, 50);
        EXPECT_EQ(tisch.StatusBox, "Niemand will bieten. Neue Karten...") << f.Geber;
        EXPECT_EQ(umg.Gezeigt, f.Gezeigt) << "Geber " << f.Geber;
    }
}

// An auction without a bid is handled once: the round keeps the last round's score history,
// the seat after the dealer opens the next auction, every disc is cleared and the answers are
// reset. The next round's auction without a bid is handled again.
TEST(Sticheln, OhneGebotNeueKartenMitDemVerlaufDerLetztenRunde) {
    struct LoeschUmgebung : GebotsUmgebung {
        int Geloescht = 0;
        void GeboteLoeschen() override { ++Geloescht; }
    } umg;
    umg.Einstellungen["TListe.2_0"] = "3/2";
    umg.Einstellungen["GListe.2_0"] = "-4";
    umg.Einstellungen["PuVerlauf.3_0"] = "12";
    umg.Einstellungen["RaVerlauf.1_0"] = "zwei";  // not a number: the default rank
    TTisch tisch{umg};
    StichelnMitGeber(tisch, 3);
    umg.Geloescht = 0;  // the new games' resets cleared them too
    TSticheln& sticheln = tisch.Sticheln();
    tischtest::Spielen(tisch, 1, 50);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    ASSERT_EQ(tisch.Runde, 1);
    EXPECT_TRUE(tisch.WeiterAngefordert);
    EXPECT_EQ(sticheln.Hoechstbietender, 4);
    // Once when the round's hand was sorted, once for the auction without a bid.
    EXPECT_EQ(umg.Geloescht, 2);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(sticheln.BietAnzeige[s], -1) << s;
    EXPECT_EQ(umg.Einstellungen["TListe.2_1"], "3/2");
    EXPECT_EQ(umg.Einstellungen["GListe.2_1"], "-4");
    EXPECT_EQ(umg.Einstellungen["PListe.2_1"], "0");
    EXPECT_EQ(umg.Einstellungen["TListe.1_1"], "");
    EXPECT_EQ(umg.Einstellungen["PuVerlauf.3_1"], "12");
    EXPECT_EQ(umg.Einstellungen["PuVerlauf.4_1"], "0");
    EXPECT_EQ(umg.Einstellungen["RaVerlauf.1_1"], "1");

    // Handled once a round.
    sticheln.BietAnzeige = ProSitz<std::int32_t>{};
    EXPECT_FALSE(sticheln.NiemandWillBieten(tisch));
    EXPECT_EQ(umg.Geloescht, 2);

    // New cards: the next round, whose auction again finds no bid.
    tisch.NaechstesSpielAnstossen();
    ASSERT_EQ(tisch.Runde, 2);
    tischtest::Spielen(tisch, 2, 50);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(tisch.StatusBox, "Niemand will bieten. Neue Karten...");
    EXPECT_EQ(umg.Geloescht, 4);
}

// ---------------------------------------------------------------------------- Schellenjass

// The express finish plays the rest of the round: seat 1's hand is gone, the record stands at the
// tricks taken before it, and the display is told that number.
class ExpressUmgebung : public TTestUmgebung {
  public:
    TTisch* Tisch = nullptr;
    std::vector<int> Geleert;
    int StichNrDabei = -1, KartenDabei = -1;
    bool HandLeer = false;
    void HandBereichLeeren(int stiche) override {
        Geleert.push_back(stiche);
        StichNrDabei = Tisch->Spiel.StichNr;
        KartenDabei = Tisch->Spiel.KartenGespielt;
        HandLeer = true;
        for (int i = 1; i <= 9; ++i) HandLeer = HandLeer && Tisch->Spiel.Hand[1][i].Gespielt;
    }
};

TEST(Schellenjass, ExpressSchlussLeertDieHandUndSetztDenStich) {
    bool gesehen = false;
    for (std::int32_t samen = 1; samen < 30 && !gesehen; ++samen) {
        ExpressUmgebung umg;
        TTisch tisch{umg};
        umg.Tisch = &tisch;
        tischtest::Starten(tisch, Schellenjass, samen);
        int stiche = 0;
        for (int i = 0; i < 400 && umg.Geleert.empty() && tisch.TischStatus != WarteAufGeben; ++i) {
            stiche = tisch.Spiel.KartenGespielt / 4;
            tischtest::Spielen(tisch, 1, 1);
        }
        if (umg.Geleert.empty()) continue;
        gesehen = true;
        ASSERT_EQ(umg.Geleert.size(), 1u);
        EXPECT_EQ(umg.Geleert[0], stiche) << "Samen " << samen;
        EXPECT_LT(umg.Geleert[0], 9);
        EXPECT_EQ(umg.StichNrDabei, umg.Geleert[0]);
        EXPECT_EQ(umg.KartenDabei, 36);
        EXPECT_TRUE(umg.HandLeer);
        tischtest::Spielen(tisch, 1, 50);
        EXPECT_EQ(umg.Geleert.size(), 1u);
    }
    EXPECT_TRUE(gesehen);
}

TEST(Schellenjass, OhneExpressBleibtDieHand) {
    ExpressUmgebung umg;
    umg.Einstellungen["Allgemein.SchellenExpress"] = "0";
    TTisch tisch{umg};
    umg.Tisch = &tisch;
    tischtest::Starten(tisch, Schellenjass, 3);
    tischtest::Spielen(tisch, 1, 400);
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 36);
    EXPECT_TRUE(umg.Geleert.empty());
}

}  // namespace

// ---------------------------------------------------------------------------- Guggitaler

// In the Kreuz King row the round is decided once the King is taken: the rest is played out at once
// and the hand area cleared; with [Allgemein] "GuggiExpress" off the round is played to its end.
TEST(Guggitaler, EntschiedeneRundeWirdSofortFertigGespielt) {
    for (const bool express : {true, false}) {
        ExpressUmgebung umg;
        if (!express) umg.Einstellungen["Allgemein.GuggiExpress"] = "0";
        TTisch tisch{umg};
        umg.Tisch = &tisch;
        tischtest::Starten(tisch, Guggitaler, 5);
        for (int i = 0; i < 400 && umg.Geleert.empty() && tisch.TischStatus != WarteAufGeben; ++i) {
            if (tisch.Spiel.KartenGespielt == 0) tisch.Runde = 4;  // the Kreuz King's row
            tischtest::Spielen(tisch, 1, 1);
        }
        int summe = 0;
        for (int sitz = 1; sitz <= 4; ++sitz) summe += tisch.Spiel.Punkte[sitz];
        EXPECT_EQ(summe, -40) << express;
        if (!express) {
            EXPECT_TRUE(umg.Geleert.empty());
            continue;
        }
        ASSERT_EQ(umg.Geleert.size(), 1u);
        EXPECT_LE(umg.Geleert[0], 8);
        EXPECT_EQ(umg.KartenDabei, 36);
        EXPECT_TRUE(umg.HandLeer);
    }
}
