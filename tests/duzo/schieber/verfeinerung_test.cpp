// Every refinement of the Schieber player keeps a sample consistent with what the viewing seat has
// seen: its own hand, the played cards, the voids (the trump Buur excepted), shown Weis cards, the
// turned trump card and the card counts. Runs the whole chain over seeded positions of every trump
// mode and Coiffeur row, and the adjustments that the card choosers call on their own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/anspielinferenz.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/schiebstatistik.h"
#include "duzo/schieber/verlaufsinferenz.h"
#include "duzo/schieber/wissensschritte.h"
#include "tests/duzo/engine/testgeberumgebung.h"
#include "tests/duzo/engine/wissenpruefung.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

struct TArt {
    spielart modus;
    byte trumpf;
    TCoiffeurTyp coiffeur;
};

const TArt Arten[] = {
    {AlveraSchieber, Herz, Kein},           {AlveraSchieber, Schaufel, Kein},
    {AlveraSchieber, obenabe, Kein},        {AlveraSchieber, undenufe, Kein},
    {AlveraSchieber, obeslalom, Kein},      {AlveraSchieber, undeslalom, Kein},
    {AlveraSchieber, Ecken, Coiff1},        {AlveraSchieber, TMisere, Coiff2},
    {AlveraSchieber, Tutti, Coiff2},        {AlveraSchieber, DreiMalDrei, Coiff2},
    {AlveraSchieber, Riesenslalom, Coiff2}, {SidiBarrani, Kreuz, Kein},
};

TRegeln Regeln(const TArt& art, std::int32_t runde) {
    TRegeln r;
    r.Modus = art.modus;
    r.Runde = runde;
    r.CoiffeurArt = art.coiffeur;
    if (art.coiffeur != Kein) r.CoiffeurRundenTrumpf[runde % 10] = art.trumpf;
    return r;
}

// A round dealt from a seed and played `karten` cards far with random legal cards.
TSpielSituation Gespielt(std::int32_t samen, const TRegeln& r, byte trumpf, int karten) {
    ZufallsStartwertSetzen(samen);
    TSpielSituation s{};
    RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, trumpf);
    s.TrumpfMacher = Random(4) + 1;
    s.Vorhand = static_cast<byte>(Random(2));
    for (int i = 0; i < karten; ++i) {
        const TKartenListe l = ErlaubteKarten(s, r);
        if (l.Anzahl == 0) break;
        KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
    }
    return s;
}

TSchieberWissensDaten Daten(std::int32_t samen, const TRegeln& r, const TSpielSituation& live) {
    TSchieberWissensDaten d;
    d.Regeln = r;
    std::mt19937 gen(static_cast<unsigned>(samen));
    auto Random = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    for (auto& a : d.Konventionen.Tabelle)
        for (auto& b : a)
            for (auto& c : b)
                for (auto& e : c)
                    for (bool& x : e) x = Random(3) == 0;
    static const char* const codes[] = {"0O", "1U", "2N", "3O", "EE", "00", "2U", "1O"};
    for (auto& a : d.Konventionen.OusTabelle)
        for (auto& b : a)
            for (auto& c : b)
                for (auto& e : c) {
                    const char* code = codes[Random(8)];
                    e[0] = code[0];
                    e[1] = code[1];
                    e[2] = 0;
                }
    d.Spieler.AsKing = Random(2);
    d.Spieler.gAsKing = Random(2);
    d.Spieler.SechsSieben = Random(2);
    d.Spieler.slAs6 = Random(2);
    d.Spieler.sl6As = Random(2);
    d.Spieler.RiesenStich1 = Random(2);
    d.Spieler.WirVerwerfen = Random(4) == 0;
    const byte moeglich[] = {Herz, Ecken, Kreuz, Schaufel, obenabe, undenufe};
    for (auto& wahl : d.Zeilen.DreiMalDreiWahl)
        for (byte& m : wahl) m = moeglich[Random(6)];
    for (int i = 0; i < 2; ++i) {
        const int richtung = Random(2);
        const int wechsel = Random(9);
        d.Zeilen.RiesenslalomModus[i] = richtung ? obenabe : undenufe;
        d.Zeilen.RiesenslalomWechselStich[i] = wechsel + 1;
    }
    for (byte& w : d.FarbWunsch) {
        const int farbe = Random(8);
        w = static_cast<byte>(farbe < 4 ? farbe : 9);
    }
    d.WeisLuecken = WeisLueckenErmitteln(live);
    return d;
}

using wissentest::KonsistenzPruefen;

// Recorded hands for every suit trump and a push file, so those steps move cards too.
void HaendeAblegen(TTestDateien& dateien) {
    ZufallsStartwertSetzen(99);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 60; ++i) {
            const Feld<byte, 0, 35> k = ZufallsKarten();
            THandSatz satz;
            for (int j = 0; j < 9; ++j) satz[j] = k[j];
            ASSERT_TRUE(HandSatzSchreiben(
                dateien.Dateien,
                GemeinsameHandDateiName(SchieberRegeln().SchieberBewertungsText(), t, ".TSV"), satz));
            ASSERT_TRUE(HandSatzSchreiben(
                dateien.Dateien,
                GemeinsameHandDateiName(SchieberRegeln().SchieberBewertungsText(), t, ".TSG"), satz));
        }
    std::string push;
    for (int i = 0; i < 120; ++i) {
        const Feld<byte, 0, 35> k = ZufallsKarten();
        for (int j = 0; j < 9; ++j) push += std::string{static_cast<char>(k[j]), 0, 0, 0};
    }
    ASSERT_TRUE(dateien.Dateien.Schreiben(GeschobenDateiName(SchieberRegeln()), push));
}

// The third record's refinement as the knowledge keeps it: the record copied in, refined there and
// copied out.
class TImSpiel : public TFreieGeberUmgebung {
  public:
    bool TischImSpielStatus() override { return true; }
};

}  // namespace

TEST(Verfeinerung, EverySampleOfEveryRefinementAgreesWithTheSeatsView) {
    TTestDateien dateien;
    TTestUmgebung umg;
    TTestGeberUmgebung tisch;
    TTrumpfmacherStatistik statistik(dateien.Dateien, umg);
    TGeschobenCache geschoben;
    HaendeAblegen(dateien);
    if (::testing::Test::HasFatalFailure()) return;

    int proben = 0, bewegt = 0;
    for (std::int32_t samen = 1; samen <= 40; ++samen) {
        for (const TArt& art : Arten) {
            const int karten = 1 + samen % 33;
            const TRegeln regeln = Regeln(art, samen);
            TSpielSituation live = Gespielt(samen * 31 + art.trumpf, regeln, art.trumpf, karten);
            const int sitz = live.AmZug;
            // A Weis shown by the next seat: its first three unplayed cards.
            const int zeiger = NaechsterSpieler(sitz);
            for (int slot = 1, n = 0; slot <= 9 && n < 3; ++slot)
                if (!live.Hand[zeiger][slot].Gespielt) {
                    live.Hand[zeiger][slot].Gezeigt = 1;
                    ++n;
                }
            live.WeisGezeigt = 1;
            TSchieberSuche suche(tisch, Daten(samen, regeln, live), &statistik);
            statistik.RundeZuruecksetzen();
            TWissenKontext kontext;
            kontext.SpielWeisGezeigt = true;
            kontext.DreiMalDreiWahl[0][0] = suche.Daten.Zeilen.DreiMalDreiWahl[0][0];
            suche.Kontext.Wissen.WissenErstellen(live, sitz, 0, regeln, kontext);
            const bool bauerFrei =
                art.coiffeur == Coiff2 && (art.trumpf == Tutti || art.trumpf == DreiMalDrei);
            const std::string was = std::string(SpielName[art.modus]) + "/" + FarbName[art.trumpf] +
                                    " seed " + std::to_string(samen) + " cards " + std::to_string(karten);
            for (int i = 0; i < 8; ++i) {
                TSpielSituation probe;
                suche.Kontext.Wissen.WissenVerfeinern(probe, 0, regeln, kontext);
                // The adjustments that the card choosers call on a refined sample.
                switch (i) {
                    case 1:
                        FarbeZuSitz(samen % 13, probe);
                        break;
                    case 2:
                        TrumpfSpitzenVerteilen(probe, sitz, samen);
                        break;
                    case 3:
                        geschoben.GeschobenAnwenden(probe, sitz, samen, 5, SchieberRegeln(), dateien.Dateien);
                        break;
                    case 4:
                        KarteZuSitzHolen(probe, samen % 4, samen % 9, sitz, NaechsterSpieler(sitz));
                        break;
                    case 5:
                        VerlaufCheck(probe, sitz, regeln, suche.Daten.Spieler, suche.Daten.Zeilen);
                        break;
                    case 6:
                        AnspielAuswerten(probe, sitz);
                        break;
                    default:
                        break;
                }
                KartenZaehlen(probe);
                FixierungLoeschen(probe);
                KonsistenzPruefen(live, probe, sitz, was + " step " + std::to_string(i), false, bauerFrei);
                if (::testing::Test::HasFailure()) return;
                ++proben;
                for (int x = 1; x <= 4; ++x)
                    for (int slot = 1; slot <= 9; ++slot)
                        if (!KarteGleich(live.Hand[x][slot], probe.Hand[x][slot])) ++bewegt;
            }
        }
    }
    EXPECT_GT(proben, 3000);
    EXPECT_GT(bewegt, proben);
    EXPECT_TRUE(umg.Log.empty());
}

// The partner's view of a play-out refines the play-out's record in place. It must come out as the
// refinement of the knowledge's third record gives it, byte for byte and with the generator left
// alike, for every trump mode and Coiffeur row, the Sidi game, with and without a shown Weis, and
// over views asked one after the other (their seeds count on).
TEST(Verfeinerung, ThePartnersViewInPlaceEqualsTheKeptThirdRecord) {
    TTestDateien dateien;
    TTestUmgebung umg;
    HaendeAblegen(dateien);
    if (::testing::Test::HasFatalFailure()) return;
    // Each way its own hand statistics: their caches draw on their first use.
    TTrumpfmacherStatistik alt(dateien.Dateien, umg), neu(dateien.Dateien, umg);
    TImSpiel imSpiel;
    int bewegt = 0, vergleiche = 0;
    for (std::int32_t samen = 1; samen <= 12; ++samen)
        for (const TArt& art : Arten) {
            const TRegeln regeln = Regeln(art, samen);
            TSpielSituation live =
                Gespielt(samen * 17 + art.trumpf, regeln, art.trumpf, 1 + (samen * 5) % 31);
            if (samen % 2) {
                const int zeiger = NaechsterSpieler(live.AmZug);
                for (int slot = 1, n = 0; slot <= 9 && n < 3; ++slot)
                    if (!live.Hand[zeiger][slot].Gespielt) {
                        live.Hand[zeiger][slot].Gezeigt = 1;
                        ++n;
                    }
                live.WeisGezeigt = 1;
            }
            const auto daten = std::make_shared<TSchieberWissensDaten>(Daten(samen, regeln, live));
            alt.RundeZuruecksetzen();
            neu.RundeZuruecksetzen();
            TSchieberSuche suche(imSpiel, *daten, &alt);
            TSchieberDiensteKopie dienste;
            dienste.WissensDaten = daten;
            dienste.Trumpfmacher = &neu;
            dienste.Regeln = regeln;
            dienste.ImSpiel = true;
            const std::string was = std::string(SpielName[art.modus]) + "/" + FarbName[art.trumpf] +
                                    " seed " + std::to_string(samen);
            for (int frage = 0; frage < 3; ++frage) {
                const int sitz = PartnerSitz(live.AmZug);
                ZufallsStartwertSetzen(samen * 100 + frage);
                TSpielSituation erwartet = live;
                TComputerWissen& w = suche.Kontext.Wissen;
                for (int i = 0; i < 4; ++i) w.FarbReihenfolge[i] = i;
                for (int i = 0; i < 9; ++i) w.WertReihenfolge[i] = i;
                w.Wissen[2] = erwartet;
                w.WissenSitz[2] = sitz;
                TWissenKontext kontext;
                kontext.SpielWeisGezeigt = live.WeisGezeigt != 0;
                w.WissenVerfeinern(erwartet, 3, regeln, kontext);
                const std::int32_t zufallErwartet = ZufallsStartwert();

                ZufallsStartwertSetzen(samen * 100 + frage);
                TSpielSituation sicht = live;
                dienste.WissenNachKarte(sicht, sitz, live.KartenGespielt % 4 == 0);
                EXPECT_EQ(std::memcmp(&sicht, &erwartet, sizeof sicht), 0) << was << " view " << frage;
                EXPECT_EQ(ZufallsStartwert(), zufallErwartet) << was << " view " << frage;
                ++vergleiche;
                for (int x = 1; x <= 4; ++x)
                    for (int slot = 1; slot <= 9; ++slot)
                        bewegt += !KarteGleich(live.Hand[x][slot], sicht.Hand[x][slot]);
            }
        }
    // The views do move cards: equal records are not both left as they came in.
    EXPECT_GT(bewegt, vergleiche);
}
