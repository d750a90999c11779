// The offline tournament played by ticks: each game of the list starts from the tournament's
// name, ends by the tournament's rule and hands over to the next; the round flow's small hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "common/texte.h"
#include "duzo/engine/weis.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;
using tischtest::TTestUmgebung;

namespace {

struct TSpielEnde {
    spielart Art;
    std::int32_t Stufe;
    std::int32_t Runde;
    ProSitz<std::int32_t> Summen;
};

class TurnierUmgebung : public TTestUmgebung {
  public:
    std::vector<spielart> Gewaehlt;
    std::vector<int> ErsteGeber;
    std::vector<TSpielEnde> Enden;
    std::vector<std::string> Info;
    int NamenVerborgen = 0, StatusZeileGeloescht = 0;
    bool WahlbereichWirft = false;

    void SpielartMenuWaehlen(TTisch& tisch, spielart art) override {
        Gewaehlt.push_back(art);
        TTestUmgebung::SpielartMenuWaehlen(tisch, art);
    }
    void TurnierStartDruecken(TTisch& tisch) override {
        TTestUmgebung::TurnierStartDruecken(tisch);
        ErsteGeber.push_back(tisch.Spiel.Geber);
    }
    void TurnierRundeAuswerten(TTisch& tisch, const ProSitz<std::int32_t>& summen) override {
        Enden.push_back({tisch.Modus, tisch.Regeln.TurnierStufe, tisch.Runde, summen});
        TTestUmgebung::TurnierRundeAuswerten(tisch, summen);
    }
    void NamenEingabeVerbergen() override { ++NamenVerborgen; }
    void StatusZeileLoeschen() override { ++StatusZeileGeloescht; }
    void WahlbereichWiederherstellen() override {
        if (WahlbereichWirft) throw std::runtime_error("kein Speicher");
    }
    void InfoPufferAnfuegen(const std::string& t) override { Info.push_back(t); }
};

struct TTurnierLauf {
    std::vector<TSpielEnde> Enden;
    std::vector<int> ErsteGeber;
};

TTurnierLauf TurnierSpielen(const std::string& name, std::vector<byte> spiele, TurnierUmgebung& umg,
                            TTisch& tisch) {
    tisch.Spielmodus = 0;
    tisch.TurnierName = name;
    tisch.Turnier.TurnierSpiele = std::move(spiele);
    tisch.Turnier.TurnierSpielIndex = 0;
    // The tournament window starts the first game itself.
    tisch.NaechstesTurnierSpiel();
    tischtest::Spielen(tisch, 1000, 2000000);
    return {umg.Enden, umg.ErsteGeber};
}

TEST(OfflineTurnier, SpieltJedesSpielDerListeBisZumEndeUndKehrtZumFreienSpielZurueck) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    const TTurnierLauf lauf = TurnierSpielen("Sommer", {Schiltenober, WenigerMehr}, umg, tisch);

    ASSERT_EQ(umg.Gewaehlt, (std::vector<spielart>{Schiltenober, WenigerMehr}));
    ASSERT_EQ(lauf.Enden.size(), 2u);
    for (std::size_t i = 0; i < lauf.Enden.size(); ++i) {
        const TSpielEnde& e = lauf.Enden[i];
        EXPECT_EQ(e.Art, umg.Gewaehlt[i]);
        EXPECT_EQ(e.Stufe, static_cast<std::int32_t>(i) + 1);
        // Each game ended by the tournament's own rule, at its stage.
        TRegeln regeln;
        regeln.TurnierStufe = e.Stufe;
        EXPECT_TRUE(IstSpielZuEnde(e.Art, e.Summen, e.Runde, regeln)) << SpielName[e.Art];
    }
    EXPECT_EQ(umg.NamenVerborgen, 2);
    EXPECT_EQ(tisch.TischStatus, Spiel_beendet);
    EXPECT_EQ(tisch.Spielmodus, 2);
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_TRUE(tisch.Turnier.TurnierSpiele.empty());
    EXPECT_EQ(tisch.Regeln.TurnierStufe, 0);
    // Round one's dealer is drawn from the tournament's name.
    ZufallsStartwertSetzen(common::TextPruefsumme("Sommer"));
    const int geber = Random(4) + 1;
    for (int g : lauf.ErsteGeber) EXPECT_EQ(g, geber);
}

TEST(OfflineTurnier, DerNameBestimmtDenVerlauf) {
    auto laufen = [](const std::string& name, std::int32_t uhrsamen) {
        TurnierUmgebung umg;
        umg.Uhrsamen = uhrsamen;
        TTisch tisch{umg};
        return TurnierSpielen(name, {Schaufeldame}, umg, tisch);
    };
    const TTurnierLauf a = laufen("Herbst", 3), b = laufen("Herbst", 99), c = laufen("Winter", 3);
    ASSERT_EQ(a.Enden.size(), 1u);
    ASSERT_EQ(b.Enden.size(), 1u);
    ASSERT_EQ(c.Enden.size(), 1u);
    // The clock's seed plays no part: the same name plays the same game.
    EXPECT_EQ(a.Enden[0].Runde, b.Enden[0].Runde);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(a.Enden[0].Summen[s], b.Enden[0].Summen[s]);
    bool anders = a.Enden[0].Runde != c.Enden[0].Runde;
    for (int s = 1; s <= 4; ++s) anders = anders || a.Enden[0].Summen[s] != c.Enden[0].Summen[s];
    EXPECT_TRUE(anders);
}

TEST(OfflineTurnier, OhneGueltigesSpielStartetNichts) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tisch.Spielmodus = 0;
    tisch.Turnier.TurnierSpiele = {Replay};
    tisch.NaechstesTurnierSpiel();
    EXPECT_TRUE(umg.Gewaehlt.empty());
    EXPECT_EQ(tisch.Modus, KeinSpiel);
    EXPECT_FALSE(umg.Log.empty());
}

TEST(Rundenablauf, WeiterspielenMeldetSichImInfoPufferUndUeberstehtDenWahlbereich) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Guggitaler, 5);
    tischtest::Spielen(tisch, 1);
    ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    umg.WahlbereichWirft = true;
    tisch.NaechstesSpielAnstossen();
    EXPECT_EQ(tisch.Runde, 2);
    EXPECT_EQ(tisch.TischStatus, NachRunde2PlOrdnen);
    EXPECT_TRUE(tisch.SpeicherKnapp);
    EXPECT_NE(std::find(umg.Log.begin(), umg.Log.end(), "proc aktualisiere_tab"), umg.Log.end());
    EXPECT_NE(std::find(umg.Info.begin(), umg.Info.end(), "weiterspielen"), umg.Info.end());
    // The deal's own lines go there too, not to the online client's info channel.
    EXPECT_NE(std::find_if(umg.Info.begin(), umg.Info.end(),
                           [](const std::string& z) { return z.rfind("kartenmischen ", 0) == 0; }),
              umg.Info.end());
}

TEST(Rundenablauf, SchaetzungFordertDasLoeschenDerStatuszeileAn) {
    TurnierUmgebung umg;
    TTisch tisch{umg};
    tischtest::Starten(tisch, Differenzler, 5);
    for (int i = 0; i < 200 && tisch.TischStatus != Warte_auf_Eingabe; ++i) {
        tisch.BefehleAbarbeiten();
        tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
    EXPECT_EQ(umg.NamenVerborgen, 1);
    umg.StatusZeileGeloescht = 0;  // the new game's reset asked for it too
    ASSERT_TRUE(tisch.SchaetzungEingeben(40));
    EXPECT_EQ(umg.StatusZeileGeloescht, 0);
    tisch.BefehleAbarbeiten();
    EXPECT_EQ(umg.StatusZeileGeloescht, 1);
}

TEST(BestOf, VorhandDesNaechstenSpiels) {
    struct Fall {
        std::int32_t BestOf, Siege1, Siege2, Naechste;
        std::uint32_t Uhr;  // the next tick is Uhr + 7
        int Vorhand;
    };
    const Fall faelle[] = {
        {1, 1, 0, 2, 1000, 0},  // no best-of match
        {3, 0, 0, 2, 1000, 0},  // nobody has won yet
        {4, 2, 2, 1, 1000, 0},  // level at half the games
        {3, 1, 0, 2, 1000, 4},  // odd tick
        {3, 1, 0, 2, 1001, 2},  // even tick
        {5, 1, 2, 1, 1000, 3}, {5, 1, 2, 1, 1001, 1},
    };
    for (const Fall& f : faelle) {
        TTestUmgebung umg;
        TTisch tisch{umg};
        umg.Uhr = f.Uhr;
        tisch.Schieber().BestOf = f.BestOf;
        tisch.Schieber().BestOfSiege[1] = f.Siege1;
        tisch.Schieber().BestOfSiege[2] = f.Siege2;
        tisch.Schieber().BestOfNaechsteVorhand = f.Naechste;
        EXPECT_EQ(tisch.BestOfVorhandWaehlen(), f.Vorhand) << f.BestOf << " " << f.Siege1 << ":" << f.Siege2;
    }
}

}  // namespace

namespace {

class WeisUmgebung : public TTestUmgebung {
  public:
    int ExpertenLogGeloescht = 0;
    void ExpertenLogLoeschen() override { ++ExpertenLogGeloescht; }
};

TEST(WeisBeimGeben, HandjassUndMisereMolotowFindenJedenWeisDerRunde) {
    int mitWeis1 = 0, mitStoeck = 0;
    for (spielart art : {Handjass, MisereMolotow})
        for (std::int32_t samen = 1; samen <= 40; ++samen) {
            WeisUmgebung umg;
            umg.Uhrsamen = samen;
            TTisch tisch{umg};
            tischtest::Starten(tisch, art, samen);
            TSpielSituation kopie = tisch.Spiel;
            ProSitz<std::int32_t> punkte{}, schluessel{};
            WeiseErmitteln(kopie, tisch.RegelnAktuell(), false, tisch.Regeln.VierlingeExtra, punkte, true,
                           schluessel);
            const int stoeck = WerHatStoeck(tisch.Spiel, tisch.RegelnAktuell());
            std::int32_t summe = 0;
            for (int s = 1; s <= 4; ++s) {
                EXPECT_EQ(tisch.WeisPunkte[s], punkte[s]) << SpielName[art] << samen << " Sitz " << s;
                EXPECT_EQ(tisch.WeisAnzeigePunkte[s], punkte[s] + (s == stoeck ? 20 : 0));
                summe += tisch.WeisAnzeigePunkte[s];
            }
            EXPECT_EQ(tisch.WeisAnzeigeSumme, summe);
            // The human is offered his Weis values, the largest first.
            EXPECT_EQ(tisch.AnsagbareWeise[0] > 0, punkte[1] > 0) << SpielName[art] << samen;
            mitWeis1 += punkte[1] > 0;
            mitStoeck += IstSitz(stoeck);
            EXPECT_EQ(umg.ExpertenLogGeloescht, 1);
        }
    EXPECT_GT(mitWeis1, 0);
    EXPECT_GT(mitStoeck, 0);
}

TEST(WeisBeimGeben, HandjassFragtDenMenschenNachSeinemWeis) {
    int gefragt = 0;
    for (std::int32_t samen = 1; samen <= 80 && gefragt == 0; ++samen) {
        TTestUmgebung umg;
        umg.Uhrsamen = samen;
        TTisch tisch{umg};
        tischtest::Starten(tisch, Handjass, samen);
        for (int i = 0; i < 50 && tisch.TischStatus != Mache_Trumpf_Pause; ++i) {
            tisch.BefehleAbarbeiten();
            tisch.Timer1Timer();
        }
        if (tisch.TischStatus != Mache_Trumpf_Pause || tisch.Spiel.AmZug != 1 || tisch.WeisPunkte[1] == 0)
            continue;
        umg.Uhr += 10000;  // the turned card's time is over
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.TischStatus, WillEinsWeisen);
        ++gefragt;
        // Without a window the human shows his Weis and plays on.
        tischtest::Spielen(tisch, 1);
        EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    }
    EXPECT_EQ(gefragt, 1);
}

TEST(RundeGegeben, AutoplayBefehlUndCoiffeurWahlDerRunde) {
    TTestUmgebung umg;
    TTisch tisch{umg};
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Regeln.CoiffeurArt = Coiff1;
    umg.Einstellungen["Coiffeur_CSTR.R1"] = "Herz";
    tisch.HButton1Click();
    EXPECT_EQ(umg.Einstellungen.count("Coiffeur_CSTR.R1"), 0u);
    EXPECT_NE(std::find_if(tisch.Warteschlange.begin(), tisch.Warteschlange.end(),
                           [](const TGepostet& b) { return b.Befehl == 42 && b.Parameter == 1; }),
              tisch.Warteschlange.end());
}

}  // namespace
