// The game kinds' facts and objects, and a table built from separate roles.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "duzo/engine/spielarten/arten.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

namespace {

TEST(SpielartInfo, TrumpfspielUndGewendeteTrumpfkarte) {
    for (int a = 0; a <= LeeresSpiel; ++a) {
        const auto art = static_cast<spielart>(a);
        EXPECT_EQ(SpielartInfo(art).Art, art);
        EXPECT_EQ(IstTrumpfspiel(art), art == Handjass || art == AlveraSchieber || art == SidiBarrani) << a;
        EXPECT_EQ(SpielartInfo(art).KarteMitFestemSamen || !SpielartInfo(art).LetzterStichOhneWahl,
                  art != WenigerMehr && art != Handjass && art != Replay && art != KeinSpiel &&
                      art != TurnierSchieber && art != MomentanLeer && art != LeeresSpiel)
            << a;
    }
    // The Differenzler turns a card only under trump rule 0; the deal and the card distributions
    // ask the same question.
    EXPECT_TRUE(TrumpfkarteGewendet(Differenzler));
    EXPECT_FALSE(TrumpfkarteGewendet(Differenzler, 2));
    EXPECT_TRUE(TrumpfkarteGewendet(Schiltenober, 2));
    EXPECT_TRUE(TrumpfkarteGewendet(Handjass));
    EXPECT_FALSE(TrumpfkarteGewendet(AlveraSchieber));
    EXPECT_EQ(SpielartInfo(static_cast<spielart>(Sternhalma)).Wertung, TWertungsArt::Keine);
}

// A kind's evaluation plugged in: it is called once per finished round with the full record.
class Molotowwertung : public TMolotow {
  public:
    using TMolotow::TMolotow;
    std::vector<int> Summen;
    void RundeWerten(TTisch& tisch) override {
        int summe = 0;
        for (int s = 1; s <= 4; ++s) summe += tisch.Spiel.Punkte[s];
        Summen.push_back(summe);
    }
};

TEST(Spielarten, DieWertungDerArtWirdAmRundenendeGerufen) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    auto wertung = std::make_unique<Molotowwertung>(Molotow);
    Molotowwertung& w = *wertung;
    tisch.Arten.Setzen(Molotow, std::move(wertung));
    tischtest::Starten(tisch, Molotow, 3);
    tischtest::Spielen(tisch, 2);
    EXPECT_EQ(w.Summen, (std::vector<int>{157, 157}));
    EXPECT_EQ(tisch.Runde, 2);
}

TEST(Spielarten, SidiBarraniBietetUeberDasObjektDerArt) {
    class Sidi : public TSidiBarrani {
      public:
        using TSidiBarrani::TSidiBarrani;
        int Aufrufe = 0;
        void Auktion(TTisch& tisch) override {
            ++Aufrufe;
            TSidiBarrani::Auktion(tisch);
        }
    };
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    auto sidi = std::make_unique<Sidi>(SidiBarrani);
    Sidi& s = *sidi;
    tisch.Arten.Setzen(SidiBarrani, std::move(sidi));
    tischtest::Starten(tisch, SidiBarrani, 7);
    tischtest::Spielen(tisch, 1);
    // One bid and three passes, each at its own tick.
    EXPECT_GE(s.Aufrufe, 4);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
}

// A display that records: the table runs with it in place of the test's display.
class AnzeigeRecorder : public rollen::TTestAnzeige {
  public:
    int Karten = 0, Stati = 0;
    void KarteAufTischZeigen(int, const TKarte&) override { ++Karten; }
    void StatusBoxGeaendert(const std::string&) override { ++Stati; }
};

TEST(TischRollen, JedeRolleEinzelnGegeben) {
    AnzeigeRecorder anzeige;
    tischtest::TTestUmgebung umg;
    TTischRollen rollen = umg;
    rollen.Anzeige = &anzeige;
    TTisch tisch{rollen};
    EXPECT_EQ(tisch.Anzeige(), &anzeige);
    EXPECT_EQ(&tisch.Dialoge(), static_cast<TTischDialoge*>(&umg));
    tischtest::Starten(tisch, Molotow, 11);
    tischtest::Spielen(tisch, 1);
    EXPECT_EQ(anzeige.Karten, 36);
    EXPECT_GT(anzeige.Stati, 0);
}

// A table never falls back to a do-nothing world: each missing role refuses the table. Only the
// display may be missing (no table window yet, or no more).
TEST(TischRollen, FehlendeRolleWirdAbgelehnt) {
    tischtest::TTestUmgebung umg;
    const std::vector<std::function<void(TTischRollen&)>> wegnehmen = {
        [](TTischRollen& r) { r.Programm = nullptr; },       [](TTischRollen& r) { r.Namen = nullptr; },
        [](TTischRollen& r) { r.Dialoge = nullptr; },        [](TTischRollen& r) { r.Link = nullptr; },
        [](TTischRollen& r) { r.Online = nullptr; },         [](TTischRollen& r) { r.Spieler = nullptr; },
        [](TTischRollen& r) { r.Entscheidungen = nullptr; },
    };
    for (std::size_t i = 0; i < wegnehmen.size(); ++i) {
        TTischRollen rollen = umg;
        wegnehmen[i](rollen);
        EXPECT_THROW(TTisch{rollen}, std::invalid_argument) << i;
    }
}

// With no display the table plays every kind as with one that draws nothing, and takes a display
// set later and dropped again.
TEST(TischRollen, OhneAnzeigeSpieltDerTischGleich) {
    for (spielart art : {AlveraSchieber, Molotow, Differenzler, Sticheansagen, SidiBarrani, Guggitaler}) {
        ProSitz<std::int32_t> punkte[2];
        for (int ohne = 0; ohne < 2; ++ohne) {
            tischtest::TTestUmgebung umg;
            TTischRollen rollen = umg;
            if (ohne) rollen.Anzeige = nullptr;
            TTisch tisch{rollen};
            EXPECT_EQ(tisch.Anzeige() == nullptr, ohne == 1);
            tischtest::Starten(tisch, art, 23);
            tischtest::Spielen(tisch, 1);
            if (ohne) {
                AnzeigeRecorder anzeige;
                tisch.AnzeigeSetzen(&anzeige);
                tischtest::Spielen(tisch, 2);
                tisch.AnzeigeSetzen(nullptr);
                EXPECT_GT(anzeige.Karten, 0) << int{art};
            } else {
                tischtest::Spielen(tisch, 2);
            }
            tischtest::Spielen(tisch, 3);
            EXPECT_EQ(tisch.Runde, 3) << int{art};
            punkte[ohne] = tisch.Spiel.Gesamt;
        }
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(punkte[0][s], punkte[1][s]) << int{art} << " Sitz " << s;
    }
}

}  // namespace

// Who deals: the drawn seat, the seat after the last dealer, or the kind's own rule.
TEST(Spielarten, DerGeberFolgtDerRegelDerArt) {
    struct Fall {
        const char* name;
        spielart art;
        int runde, bestOf, naechsteVorhand, hoechstbietender;
        ProSitz<std::int32_t> stand;
        int gezogen, erster, naechster;
        const char* meldung;
    };
    const ProSitz<std::int32_t> stand{{10, 5, 20, 30}};
    const std::vector<Fall> faelle = {
        {"Schieber", AlveraSchieber, 2, 1, 1, 0, stand, 3, 3, 3, nullptr},
        {"Schieber best of, team 1 lost", AlveraSchieber, 2, 3, 1, 0, stand, 3, 4, 3, nullptr},
        {"Schieber best of, team 2 lost", AlveraSchieber, 2, 3, 2, 0, stand, 3, 1, 3, nullptr},
        {"Sticheln, highest bidder", Sticheansagen, 2, 1, 0, 3, stand, 1, 1, 3, nullptr},
        {"Sticheln without bidder", Sticheansagen, 2, 1, 0, 0, stand, 1, 1, 1, nullptr},
        {"Guggitaler part I", Guggitaler, 5, 1, 0, 0, stand, 3, 3, 3, nullptr},
        {"Guggitaler part II", Guggitaler, 6, 1, 0, 0, stand, 3, 3, 1, " hat am wenigsten Punkte."},
        {"Total Guggitaler part II", GuggitalerTutti, 5, 1, 0, 0, stand, 3, 3, 3, "vorwärts gespielt"},
        {"Molotow", Molotow, 6, 1, 0, 0, stand, 2, 2, 2, nullptr},
    };
    for (const Fall& f : faelle) {
        tischtest::TTestUmgebung umg;
        TTisch tisch{umg};
        tisch.Modus = f.art;
        tisch.Regeln.GuggiRunden = 8;
        tisch.Runde = f.runde;
        tisch.Schieber().BestOf = f.bestOf;
        tisch.Schieber().BestOfNaechsteVorhand = f.naechsteVorhand;
        // The team that leads the next game lost the last one; an even tick picks its lower seat.
        if (IstSitz(f.naechsteVorhand)) tisch.Schieber().BestOfSiege[3 - f.naechsteVorhand] = 1;
        umg.Uhr = 1001;
        tisch.Sticheln().Hoechstbietender = f.hoechstbietender;
        tisch.MatchStand = f.stand;
        EXPECT_EQ(tisch.Art().ErsterGeber(tisch, f.gezogen), f.erster) << f.name;
        EXPECT_EQ(tisch.Art().NaechsterGeber(tisch, f.gezogen), f.naechster) << f.name;
        if (f.meldung) {
            ASSERT_EQ(umg.Meldungen.size(), 1u) << f.name;
            EXPECT_NE(umg.Meldungen[0].find(f.meldung), std::string::npos) << f.name;
        } else {
            EXPECT_TRUE(umg.Meldungen.empty()) << f.name;
        }
    }
}

TEST(Spielarten, DerTitelNenntDenCoiffeurSchieber) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    tisch.Modus = AlveraSchieber;
    EXPECT_EQ(tisch.Art().Titel(tisch), SpielName[AlveraSchieber]);
    tisch.Regeln.CoiffeurArt = Coiff1;
    EXPECT_EQ(tisch.Art().Titel(tisch), "Coiffeur-Schieber");
    tisch.Modus = Differenzler;
    EXPECT_EQ(tisch.Art().Titel(tisch), SpielName[Differenzler]);
}
