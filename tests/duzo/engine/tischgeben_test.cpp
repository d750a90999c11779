// The table's deal follows the table's rules: the Differenzler trump rule and the offline
// tournament's name reach the shuffle.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "duzo/engine/kartenverteilung.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using tischtest::TTestUmgebung;

namespace {

TEST(TischGeben, DifferenzlerTrumpRuleDecidesWhetherACardIsTurned) {
    const struct {
        byte regel;
        bool gewendet;
    } faelle[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto& f : faelle) {
        TTestUmgebung umg;
        TTisch tisch(umg);
        tisch.Diff().DiffTrumpfRegel = f.regel;
        tischtest::Starten(tisch, Differenzler, 17);
        EXPECT_EQ(tisch.Spiel.Trumpfkarte.Gespielt != 0, f.gewendet) << "Regel " << int(f.regel);
        if (f.regel == 1) {
            EXPECT_LE(tisch.Spiel.Trumpf, 3) << "a random suit";
        }
    }
}

TEST(TischGeben, OfflineTournamentsDealByTheirName) {
    auto haende = [](const std::string& name, std::int32_t uhrsamen) {
        TTestUmgebung umg;
        umg.Uhrsamen = uhrsamen;
        TTisch tisch(umg);
        tisch.SpielWaehlen(Differenzler);
        tisch.Spielmodus = 0;
        tisch.TurnierName = name;
        ZufallsStartwertSetzen(uhrsamen);
        tisch.HButton1Click();
        return KartennummernText(KartenAusHaenden(tisch.Spiel));
    };
    // Every player of one tournament gets the same cards, whatever the clock.
    EXPECT_EQ(haende("Sommer", 1), haende("Sommer", 2));
    EXPECT_NE(haende("Sommer", 1), haende("Winter", 1));
}

// What the table shows of the cards in front of the seats, in order: "auf <seat> <card>" and
// "weg <seat> <card>" (seat 5: seat 1's card taken back from the far side).
struct TTischKartenAnzeige : TTestUmgebung {
    std::vector<std::string> Ereignisse;
    Feld<TKarte, 1, 9> Vorher{}, Nachher{};
    int Geordnet = 0;
    void KarteAufTischZeigen(int sitz, const TKarte& k) override {
        Ereignisse.push_back("auf " + std::to_string(sitz) + " " + KartenName(k));
    }
    void KarteVomTischNehmen(int sitz, const TKarte& k) override {
        Ereignisse.push_back("weg " + std::to_string(sitz) + " " + KartenName(k));
    }
    void Stoppuhr(const std::string& befehl) override { Ereignisse.push_back("uhr " + befehl); }
    int StatusGezeichnet = 0;
    void StatusBoxGeaendert(const std::string&) override { ++StatusGezeichnet; }
    std::uint32_t GeordnetUm = 0;
    bool Zeigen = true;
    bool AusteilenZeigen() override { return Zeigen; }
    int GeboteGeloescht = 0;
    void GeboteLoeschen() override { ++GeboteGeloescht; }
    void HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& v, const Feld<TKarte, 1, 9>& n) override {
        Vorher = v;
        Nachher = n;
        ++Geordnet;
        GeordnetUm = Uhr;
    }
};

// The dealer lays the turned trump card in front of himself; it is no played card (the table
// counts as empty) and it goes back before the first card: seat 1's at the end of the deal, the
// others' when the trump is made known. A Schieber deal turns no card.
TEST(TischGeben, GewendeteTrumpfkarteLiegtVorDemGeberBisZurErstenKarte) {
    const struct {
        spielart art;
        bool gewendet;
    } arten[] = {{Schiltenober, true}, {Handjass, true}, {Differenzler, true}, {AlveraSchieber, false}};
    for (const auto& a : arten) {
        std::set<int> geber;
        for (std::int32_t uhr = 1; uhr <= 40 && geber.size() < 4; ++uhr) {
            TTischKartenAnzeige umg;
            umg.Uhrsamen = uhr;
            TTisch tisch(umg);
            tischtest::Starten(tisch, a.art, uhr);
            const int g = tisch.Spiel.Geber;
            if (!geber.insert(g).second) continue;
            const std::string karte = KartenName(tisch.Spiel.Trumpfkarte);
            const std::string art = std::to_string(a.art) + " Geber " + std::to_string(g);
            if (!a.gewendet) {
                EXPECT_EQ(tisch.TrumpfkarteLiegtBei, 0) << art;
                EXPECT_TRUE(umg.Ereignisse.empty()) << art;
                continue;
            }
            EXPECT_EQ(tisch.TrumpfkarteLiegtBei, g) << art;
            EXPECT_EQ(umg.Ereignisse, (std::vector<std::string>{"auf " + std::to_string(g) + " " + karte}))
                << art;
            EXPECT_TRUE(tisch.TischIstLeer()) << art;
            for (int i = 0; i < 5000 && tisch.Spiel.KartenGespielt == 0; ++i)
                if (tischtest::Spielen(tisch, 1, 1) == 0) break;
            ASSERT_GE(tisch.Spiel.KartenGespielt, 1) << art;
            EXPECT_EQ(tisch.TrumpfkarteLiegtBei, 0) << art;
            ASSERT_GE(umg.Ereignisse.size(), 3u) << art;
            EXPECT_EQ(umg.Ereignisse[1], "weg " + std::to_string(g == 1 ? 5 : g) + " " + karte) << art;
            EXPECT_EQ(umg.Ereignisse[2].substr(0, 4), "auf ") << art;
        }
        EXPECT_EQ(geber.size(), 4u) << a.art;
    }
}

// Seat 1's hand is shown going from the dealt order to the sorted one, which the table keeps.
TEST(TischGeben, DieHandWirdVorDenAugenDesSpielersGeordnet) {
    TTischKartenAnzeige umg;
    TTisch tisch(umg);
    tischtest::Starten(tisch, AlveraSchieber, 5);
    umg.GeboteGeloescht = 0;  // the new game's reset cleared them too
    const Feld<TKarte, 1, 9> gegeben = tisch.Spiel.Hand[1];
    for (int i = 0; i < 500 && !umg.Geordnet; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(umg.Geordnet, 1);
    std::multiset<std::string> v, n;
    for (int s = 1; s <= 9; ++s) {
        EXPECT_TRUE(KarteGleich(umg.Vorher[s], gegeben[s])) << s;
        EXPECT_TRUE(KarteGleich(umg.Nachher[s], tisch.Spiel.Hand[1][s])) << s;
        v.insert(KartenName(umg.Vorher[s]));
        n.insert(KartenName(umg.Nachher[s]));
    }
    EXPECT_EQ(v, n);
    // A new round's sort clears the bid discs once.
    EXPECT_EQ(umg.GeboteGeloescht, 1);
    // Shown to nobody, the round starts without the pause.
    TTischKartenAnzeige blind;
    blind.Zeigen = false;
    TTisch ohne(blind);
    tischtest::Starten(ohne, AlveraSchieber, 5);
    for (int i = 0; i < 3 && !blind.Geordnet; ++i) {
        ohne.BefehleAbarbeiten();
        ohne.Timer1Timer();
    }
    EXPECT_EQ(blind.Geordnet, 1);
    EXPECT_LT(blind.GeordnetUm - ohne.GebenTick, 1500u);
    // The sort-order menu sorts again without touching the round's start.
    const TSpielSituation start = tisch.RundenStart[0];
    umg.Einstellungen["Einstellungen.Ordnung"] = "N6AS";
    tisch.VorgemerkteKarten[1] = tisch.Spiel.Hand[1][3];
    tisch.VorgemerktFuerStich = tisch.Spiel.StichNr;
    tisch.KartenOrdnen(true);
    EXPECT_EQ(umg.Geordnet, 2);
    for (int s = 1; s <= 9; ++s)
        EXPECT_TRUE(KarteGleich(tisch.RundenStart[0].Hand[1][s], start.Hand[1][s])) << s;
    EXPECT_EQ(umg.GeboteGeloescht, 1);
    EXPECT_NE(tisch.VorgemerkteKarten[1].Farbe, leer);
    // A card the human marked ahead does not outlive its round.
    tisch.KartenOrdnen(false);
    EXPECT_EQ(umg.GeboteGeloescht, 2);
    EXPECT_EQ(tisch.VorgemerkteKarten[1].Farbe, leer);
    EXPECT_EQ(tisch.VorgemerktFuerStich, 0);
}

// The dealt hand stays on view 1500 ms after the deal (2000 ms when seat 1 turned the trump card)
// before it is sorted, where it is shown; then the status box tells how the round begins.
TEST(TischGeben, NachDerWartezeitSagtDerStatusWieDieRundeBeginnt) {
    const struct {
        spielart art;
        const char* anfang;
    } arten[] = {{Handjass, "Trumpf liegt bei "},
                 {Schiltenober, "Trumpf liegt bei "},
                 {Molotow, "Molotow"},
                 {Schellenjass, "Schellenjass"},
                 {WenigerMehr, "Am wenigsten oder am meisten, aber nicht über 99 ! Viel Glück !"},
                 {Sticheansagen, ""}};
    for (const auto& a : arten) {
        std::set<int> geber;
        for (std::int32_t samen = 1; samen <= 40 && geber.size() < 4; ++samen) {
            TTischKartenAnzeige umg;
            TTisch tisch(umg);
            tischtest::Starten(tisch, a.art, samen);
            const int g = tisch.Spiel.Geber;
            if (!geber.insert(g).second) continue;
            const std::string fall = std::to_string(a.art) + " Geber " + std::to_string(g);
            for (int i = 0; i < 2000 && !umg.Geordnet; ++i) {
                tisch.Timer1Timer();
                tisch.BefehleAbarbeiten();
            }
            ASSERT_EQ(umg.Geordnet, 1) << fall;
            const bool lang = g == 1 && a.art != Molotow && a.art != Schellenjass && a.art != WenigerMehr &&
                              a.art != Sticheansagen;
            EXPECT_GE(umg.GeordnetUm - tisch.GebenTick, lang ? 2000u : 1500u) << fall;
            EXPECT_LT(umg.GeordnetUm - tisch.GebenTick, lang ? 2100u : 1600u) << fall;
            const std::string& box = tisch.StatusBox;
            const std::string naechster = tisch.Name(g % 4 + 1);
            if (a.art == Handjass || a.art == Schiltenober) {
                const TKarte& k = tisch.Spiel.Trumpfkarte;
                EXPECT_EQ(box, (g == 1 ? std::string("Trumpf liegt bei Ihnen (")
                                       : "Trumpf liegt bei " + tisch.Name(g) + " (") +
                                   FarbName[k.Farbe] + " " + WertName[k.Wert] + ")." +
                                   (g == 4 ? " Sie werden die erste Karte spielen."
                                           : " " + naechster + " wird ausspielen."))
                    << fall;
            } else if (a.art == Sticheansagen) {
                EXPECT_EQ(box, (g == 1 ? std::string("Sie haben die Karten verteilt. ")
                                       : "Bieten !  " + tisch.Name(g) + " hat die Karten ausgeteilt.") +
                                   (g == 4 ? " Sie fangen an mit Bieten !"
                                           : " " + naechster + " beginnt mit dem Bieten."))
                    << fall;
            } else {
                const int amZug = tisch.Spiel.AmZug;
                EXPECT_EQ(box, a.anfang + (amZug == 1 ? std::string(" - Sie sind am Ausspiel !")
                                                      : " Am Ausspiel : " + tisch.Name(amZug)))
                    << fall;
            }
        }
        EXPECT_EQ(geber.size(), 4u) << a.art;
    }
}

TEST(StatusBox, DerselbeTextWirdNichtNochEinmalGezeichnet) {
    TTischKartenAnzeige umg;
    TTisch tisch(umg);
    for (const char* text : {"Weisen", "Weisen", "Weiter"}) tisch.SetzeStatusBox(text);
    EXPECT_EQ(umg.StatusGezeichnet, 2);
    // While the window closes nothing is shown any more.
    tisch.FensterSchliesst = true;
    tisch.SetzeStatusBox("Ende");
    EXPECT_EQ(umg.StatusGezeichnet, 2);
    EXPECT_EQ(tisch.StatusBox, "Weiter");
}

// With the thinking stopwatch on, the human's time starts when the card before his move lies.
TEST(TischGeben, StoppuhrLaeuftAbDerKarteVorDemMenschen) {
    TTischKartenAnzeige umg;
    TTisch tisch(umg);
    tischtest::Starten(tisch, AlveraSchieber, 3);
    tisch.StoppuhrAktiv = true;
    for (int i = 0; i < 3000 && tisch.Spiel.KartenGespielt < 8; ++i)
        if (tischtest::Spielen(tisch, 1, 1) == 0) break;
    // Seat 4's card within a trick (not its last) is followed by the start.
    int gesehen = 0, karten = 0;
    for (std::size_t i = 0; i + 1 < umg.Ereignisse.size(); ++i) {
        if (umg.Ereignisse[i].rfind("auf ", 0) != 0) continue;
        ++karten;
        if (umg.Ereignisse[i].rfind("auf 4 ", 0) == 0 && karten % 4 != 0) {
            EXPECT_EQ(umg.Ereignisse[i + 1], "uhr START") << i;
            ++gesehen;
        }
    }
    EXPECT_GT(gesehen, 0);
}

}  // namespace
