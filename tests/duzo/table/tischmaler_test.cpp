// The drawn table, checked region by region against the card set and the table picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QFontMetrics>
#include <QPainter>

#include <fstream>

#include "common/dateiersetzen.h"
#include "duzo/table/bildablage.h"
#include "duzo/table/bilder.h"
#include "duzo/table/statuszeile.h"
#include "tests/duzo/table/maler_testhilfe.h"

namespace {

using namespace malertest;

TEST_F(TMalerTest, HandUndStichkartenLiegenAnIhrenPlaetzen) {
    SpielenBisKarten(6);
    maler->FormPaint();
    // Seat 1's remaining cards at their slots: a slot covered by the next shows its left 67 columns.
    int geprueft = 0;
    for (int s = 1; s <= 9; ++s) {
        const TKarte& k = tisch.Spiel.Hand[1][s];
        if (k.Gespielt) continue;
        const bool bedeckt = s < 9 && !tisch.Spiel.Hand[1][s + 1].Gespielt;
        EXPECT_TRUE(ZeigtKarte(HandSlotPosition(s), k, bedeckt ? 67 : GesichtBreite)) << "slot " << s;
        ++geprueft;
    }
    EXPECT_EQ(geprueft, 9 - 1);  // one card of seat 1 is played in the first trick
    // The two cards of the running trick on their seats' places, the empty places show the table.
    int gelegt = 0;
    for (int i = 1; i <= 4; ++i) {
        if (tisch.TischKarten[i].Gespielt) {
            EXPECT_TRUE(ZeigtKarte(maler->G.Platz(i), tisch.TischKarten[i])) << "seat " << i;
            ++gelegt;
        } else {
            EXPECT_TRUE(WieTischBild(maler->G.StichKarte(i))) << "seat " << i;
        }
    }
    EXPECT_EQ(gelegt, 2);
}

// The whole scene is composed anew on the window: the table picture's top with the scene's cards,
// as if drawn on a picture of the scene's own size and shown at once.
TEST_F(TMalerTest, SzeneWieAufEigenemBildZusammengesetzt) {
    for (int karten : {0, 6, 35}) {
        SpielenBisKarten(karten);
        QPainter(&maler->Fenster).fillRect(0, 0, TischBreite, TischHoehe, Qt::magenta);
        umg.Aktualisiert.clear();
        maler->FormPaint();
        QImage soll = maler->TischBild.copy(0, 0, TischBreite, SzeneHoehe);
        {
            QPainter p(&soll);
            for (const TGelegteKarte& k :
                 SzeneAufbauen(MalEingabenVonTisch(tisch, maler->Flags), maler->G).Karten)
                maler->KarteZeichnen(p, k.Farbe, k.Wert, k.Position.x, k.Position.y);
        }
        EXPECT_TRUE(maler->Fenster.copy(0, 0, TischBreite, SzeneHoehe) == soll) << karten;
        ASSERT_FALSE(umg.Aktualisiert.empty());
        EXPECT_EQ(umg.Aktualisiert[0], (TRechteck{0, 0, TischBreite, SzeneHoehe}));
        // The status line covers the strip below the scene.
        for (int x = 0; x < TischBreite; x += 50)
            EXPECT_NE(maler->Fenster.pixelColor(x, TischHoehe - 3), QColor(Qt::magenta)) << x;
    }
}

TEST_F(TMalerTest, EineGelegteKarteErscheintOhneVolleNeuzeichnung) {
    SpielenBisKarten(6);
    maler->FormPaint();
    int frei = 0;
    for (int i = 2; i <= 4 && !frei; ++i)
        if (!tisch.TischKarten[i].Gespielt) frei = i;
    ASSERT_GT(frei, 0);
    TKarte k{};
    k.Farbe = Schaufel;
    k.Wert = As;
    umg.Aktualisiert.clear();
    maler->KarteAufTischZeigen(frei, k.Farbe, k.Wert);
    EXPECT_TRUE(ZeigtKarte(maler->G.Platz(frei), k));
    ASSERT_EQ(umg.Aktualisiert.size(), 1u);
    EXPECT_EQ(umg.Aktualisiert[0], maler->G.StichKarte(frei));
}

TEST_F(TMalerTest, KarteEinesGegnersFliegtAufSeinenPlatz) {
    SpielenBisKarten(6);
    maler->FormPaint();
    struct Laufuhr : tischrollen::TMalerDouble {
        std::uint32_t Jetzt = 0;
        std::vector<TRechteck> Bilder;
        std::uint32_t TickZahl() override { return Jetzt += 10; }
        void FensterSofortZeigen(const TRechteck& r) override { Bilder.push_back(r); }
    } uhr;
    TTischMaler m(tisch, uhr);
    BilderUebernehmen(m);
    TKarte k{};
    k.Farbe = Ecken;
    k.Wert = Dame;
    m.LegeAufTisch(3, k.Farbe, k.Wert, 69);
    // Frames every 10 ms over 69 ms, the first from 150 pixels above and right of the place.
    ASSERT_GE(uhr.Bilder.size(), 6u);
    EXPECT_GT(uhr.Bilder.front().left, m.G.Platz(3).x + 100);
    EXPECT_EQ(uhr.Bilder.front().top, 0);
    EXPECT_TRUE(ZeigtKarteIn(m.Fenster, m.KartenBild, m.G.Platz(3), k));
    // Where the card passed, the table shows again.
    EXPECT_TRUE(m.Fenster.copy(m.G.Platz(3).x + 100, 0, 150, 10) ==
                maler->Fenster.copy(m.G.Platz(3).x + 100, 0, 150, 10));
}

TEST_F(TMalerTest, SeineKarteVerlaesstDieHandDesMenschen) {
    SpielenBisKarten(6);
    maler->FormPaint();
    int slot = 0;
    for (int s = 1; s <= 9 && !slot; ++s)
        if (!tisch.Spiel.Hand[1][s].Gespielt) slot = s;
    ASSERT_GT(slot, 0);
    tisch.Spiel.Hand[1][slot].Gespielt = 1;
    const TKarte karte = tisch.Spiel.Hand[1][slot];
    maler->KarteAufTischZeigen(1, karte.Farbe, karte.Wert);
    EXPECT_TRUE(ZeigtKarte(maler->G.Platz(1), karte));
    // The slot shows the table where no later slot covers it.
    const TPunkt p = HandSlotPosition(slot);
    EXPECT_TRUE(WieTischBild({p.x, p.y, p.x + 70, p.y + KartenHoehe}));
}

// A card taken back leaves its place empty, seat 1's taken back from the far side too.
TEST_F(TMalerTest, ZurueckgenommeneKarteLaesstIhrenPlatzLeer) {
    SpielenBisKarten(0);
    maler->FormPaint();
    struct Laufuhr : tischrollen::TMalerDouble {
        std::uint32_t Jetzt = 0;
        std::uint32_t TickZahl() override { return Jetzt += 10; }
    } uhr;
    TTischMaler m(tisch, uhr);
    BilderUebernehmen(m);
    const TKarte k = tisch.Spiel.Hand[2][1];
    for (int sitz : {1, 3, 5}) {
        const int platz = sitz == 5 ? 1 : sitz;
        m.KarteAufTischZeigen(platz, k.Farbe, k.Wert);
        ASSERT_TRUE(ZeigtKarteIn(m.Fenster, m.KartenBild, m.G.Platz(platz), k)) << sitz;
        m.KarteVomTischNehmen(sitz, k.Farbe, k.Wert);
        const TRechteck r = m.G.StichKarte(platz);
        EXPECT_TRUE(
            m.Fenster.copy(r.left, r.top, r.Breite(), r.Hoehe()).convertToFormat(QImage::Format_RGB32) ==
            m.TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe()).convertToFormat(QImage::Format_RGB32))
            << sitz;
    }
}

TEST_F(TMalerTest, EingesammelterStichVerschwindetZumGewinnerHin) {
    SpielenBisKarten(4);
    // The full first trick still lies on the table as the engine hands it to the animation.
    TSpielSituation s = tisch.Spiel;
    ASSERT_EQ(s.StichNr, 2);
    s.StichNr = 1;
    for (int i = 1; i <= 4; ++i) {
        tisch.TischKarten[i] = s.Stiche[1].Karten[i];
        tisch.TischKarten[i].Gespielt = 1;
    }
    maler->FormPaint();
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(ZeigtKarte(maler->G.Platz(i), s.Stiche[1].Karten[i]));
    // Each look at the clock moves it on by 30 ms: frames at 30, 60, 90 ms and the last one after
    // the 100 ms of the gathering; then the stack flies to the winner's side.
    // The animation runs in the priority class of the settings and leaves it normal.
    struct Laufuhr : tischrollen::TMalerDouble {
        std::uint32_t Jetzt = 5000;
        std::vector<TRechteck> Bilder;
        std::vector<int> Prioritaeten;
        std::uint32_t TickZahl() override { return Jetzt += 30; }
        void FensterSofortZeigen(const TRechteck& r) override { Bilder.push_back(r); }
        void ProzessPrioritaetSetzen(int klasse) override { Prioritaeten.push_back(klasse); }
        std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
            if (a == "Grafik-Priority" && k == "PrioNum") return "128";
            return std::nullopt;
        }
    } uhr;
    TTischMaler animiert(tisch, uhr);
    BilderUebernehmen(animiert);
    animiert.StichEinsammelnAnimation(s);
    ASSERT_GT(uhr.Bilder.size(), 4u);
    const TRechteck block = maler->G.StichBlock();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(uhr.Bilder[i], block) << i;
    // The flight ends where the winner's cards go, and the trick is gone from the table.
    const int w = s.Stiche[1].Gewinner;
    const TPunkt ziel = RueckholZiel(maler->G, w);
    const TRechteck letztes = uhr.Bilder.back();
    const TPunkt p{std::clamp(ziel.x, 0, TischBreite - 1), std::clamp(ziel.y, 0, TischHoehe - 1)};
    EXPECT_TRUE(p.x >= letztes.left && p.x < letztes.right && p.y >= letztes.top && p.y < letztes.bottom);
    for (int i = 1; i <= 4; ++i) {
        const TRechteck r = maler->G.StichKarte(i);
        EXPECT_EQ(
            animiert.Fenster.copy(r.left, r.top, r.Breite(), r.Hoehe()).convertToFormat(QImage::Format_RGB32),
            animiert.TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe())
                .convertToFormat(QImage::Format_RGB32))
            << "seat " << i;
        EXPECT_EQ(tisch.TischKarten[i].Gespielt, 0);
    }
    EXPECT_EQ(tisch.Timer1.Interval, 600u);
    EXPECT_EQ(uhr.Prioritaeten, (std::vector<int>{128, 32}));
}

// The gathering's frames: a duration of 0 stands for 100 ms, the winner's card lies on top when
// all four meet, and a seat that sits the round out has no card to move.
TEST_F(TMalerTest, StichAnimationGewinnerObenUndAussetzerOhneKarte) {
    SpielenBisKarten(4);
    TSpielSituation s = tisch.Spiel;
    s.StichNr = 1;
    const TStich& stich = s.Stiche[1];
    const int w = stich.Gewinner;
    const int aussetzer = w % 4 + 1;  // any seat but the winner
    struct Laufuhr : tischrollen::TMalerDouble {
        // The clock stands still until the first frame is drawn, then moves 30 ms a look.
        std::uint32_t Jetzt = 5000;
        int Blicke = 0;
        TTischMaler* Maler = nullptr;
        std::vector<QImage> Bilder;
        std::uint32_t TickZahl() override {
            const std::uint32_t t = Jetzt;
            if (Blicke++ > 0) Jetzt += 30;
            return t;
        }
        void FensterSofortZeigen(const TRechteck& r) override {
            if (r == Maler->G.StichBlock()) Bilder.push_back(Maler->Fenster.copy());
        }
    };
    const struct {
        double Dauer;
        bool Aussetzer;
        std::size_t Bilder;
    } faelle[] = {{100, false, 5}, {0, false, 5}, {300, false, 11}, {100, true, 5}};
    for (const auto& f : faelle) {
        Laufuhr uhr;
        TTischMaler m(tisch, uhr);
        uhr.Maler = &m;
        BilderUebernehmen(m);
        m.Fenster = maler->TischBild.copy();
        m.AnimationsDauer = f.Dauer;
        for (int i = 1; i <= 4; ++i) tisch.SpieltMit[i] = !(f.Aussetzer && i == aussetzer);
        m.StichEinsammelnAnimation(s);
        ASSERT_EQ(uhr.Bilder.size(), f.Bilder) << f.Dauer;
        // The first frame: each card on its place; the seat sitting out has none.
        for (int i = 1; i <= 4; ++i) {
            const TPunkt ort = m.G.Platz(i);
            const bool da = ZeigtKarteIn(uhr.Bilder.front(), m.KartenBild, ort, stich.Karten[i]);
            EXPECT_EQ(da, !(f.Aussetzer && i == aussetzer)) << i;
        }
        EXPECT_TRUE(ZeigtKarteIn(uhr.Bilder.back(), m.KartenBild, m.G.Platz(w), stich.Karten[w]));
    }
    for (int i = 1; i <= 4; ++i) tisch.SpieltMit[i] = true;
}

TEST_F(TMalerTest, OhneMalerlaubnisBleibtDasFensterWieEsIst) {
    SpielenBisKarten(6);
    const QImage vorher = maler->Fenster;
    struct Fall {
        const char* name;
        std::function<void()> setzen, zuruecksetzen;
    };
    const spielart modus = tisch.Modus;
    const Fall faelle[] = {
        {"vor dem ersten Zeigen", [&] { maler->VorErstemZeigen = true; },
         [&] { maler->VorErstemZeigen = false; }},
        {"Schliessen", [&] { maler->SchliessenBegonnen = true; }, [&] { maler->SchliessenBegonnen = false; }},
        {"ModusBeiStart", [&] { tisch.Modus = ModusBeiStart; }, [&] { tisch.Modus = modus; }},
        {"StartStatus", [&] { tisch.set_state(1, StartStatus, true); },
         [&] { tisch.set_state(1, Im_Spiel, true); }},
    };
    for (const Fall& f : faelle) {
        f.setzen();
        maler->FormPaint();
        EXPECT_TRUE(maler->Fenster == vorher) << f.name;
        f.zuruecksetzen();
    }
    maler->FormPaint();
    EXPECT_FALSE(maler->Fenster == vorher);
}

TEST_F(TMalerTest, EinFehlschlagPausiertDasMalenEineSekunde) {
    SpielenBisKarten(6);
    umg.WerfenBeiAktualisieren = 1;
    maler->FormPaint();
    ASSERT_EQ(maler->MalFehlerTick, umg.Uhr);
    ASSERT_FALSE(umg.Log.empty());
    EXPECT_EQ(umg.Log.back().rfind("formpaint s=", 0), 0u);
    EXPECT_FALSE(maler->MalenAktiv);
    umg.Aktualisiert.clear();
    umg.Uhr += 999;
    maler->FormPaint();
    EXPECT_TRUE(umg.Aktualisiert.empty());
    umg.Uhr += 1;
    maler->FormPaint();
    EXPECT_FALSE(umg.Aktualisiert.empty());
    EXPECT_EQ(maler->MalFehlerTick, 0u);
    // A piece that cannot be drawn on the window is logged and painting goes on.
    umg.WerfenBeiAktualisieren = 1;
    maler->AufTischZeichnen(5, 7, QImage(10, 10, QImage::Format_RGB32));
    EXPECT_EQ(umg.Log.back(), "KVFormCanvasDraw x=5 y=7");
    EXPECT_EQ(maler->MalFehlerTick, 0u);
}

// The pieces other code restores without a full paint: the middle band takes the trick cards
// off the window but not off the table's state, the choice area is cleared, a new round's
// clearing empties hand and trick places, and no background piece exists before it is built.
TEST_F(TMalerTest, StueckeWiederherstellenOhneVolleNeuzeichnung) {
    SpielenBisKarten(6);
    maler->FormPaint();
    int gelegt = 0;
    for (int i = 1; i <= 4; ++i)
        if (tisch.TischKarten[i].Gespielt) gelegt = i;
    ASSERT_GT(gelegt, 0);
    ASSERT_FALSE(WieTischBild(maler->G.StichKarte(gelegt)));
    // Something drawn over the choice area goes with its clearing; the strip below stays.
    QPainter(&maler->Fenster).fillRect(40, 270, 320, 80, Qt::magenta);
    maler->WahlBereichLoeschen();
    EXPECT_TRUE(WieTischBild(WahlBereichLoeschRechteck));
    EXPECT_EQ(maler->Fenster.pixelColor(345, 300), QColor(Qt::magenta));

    umg.Aktualisiert.clear();
    maler->TischMitteWiederherstellen();
    EXPECT_TRUE(WieTischBild(maler->G.TischMitte()));
    EXPECT_EQ(maler->G.TischMitte(), (TRechteck{0, 0, TischBreite, maler->G.Platz(1).y + KartenHoehe}));
    EXPECT_EQ(umg.Aktualisiert, std::vector<TRechteck>{maler->G.TischMitte()});
    EXPECT_TRUE(tisch.TischKarten[gelegt].Gespielt);

    tisch.Spiel.Trumpfkarte.Gespielt = 1;
    maler->TischNeuZeichnen();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(tisch.TischKarten[i].Gespielt, 0) << "seat " << i;
    for (int s = 1; s <= 9; ++s) EXPECT_EQ(tisch.Spiel.Hand[1][s].Gespielt, 1) << "slot " << s;
    EXPECT_EQ(tisch.Spiel.Trumpfkarte.Gespielt, 0);
    EXPECT_TRUE(WieTischBild({0, 0, TischBreite, SzeneHoehe}));

    TTischMaler frisch(tisch, umg);
    EXPECT_FALSE(frisch.HintergrundAusschnittHolen(StandBox));
    EXPECT_EQ(maler->HintergrundAusschnittHolen(StandBox)->size(), QSize(270, 110));
}

// The strip as it must look: the darkened bottom of the table picture with the text at (20, 5)
// in the largest height up to 20 pixels that fits.
QImage Sollstreifen(const TTischMaler& m, const std::string& text, int raum) {
    QImage streifen = m.TischBild.copy(0, TischHoehe - StatusStreifenHoehe, TischBreite, StatusStreifenHoehe);
    TTischMaler::BildAbdunkeln(30, streifen);
    QPainter p(&streifen);
    p.setRenderHint(QPainter::TextAntialiasing);
    int h = 20;
    const QString t = QString::fromStdString(text);
    while (h > 1 && QFontMetrics(TischSchrift(h)).horizontalAdvance(t) > raum) --h;
    p.setFont(TischSchrift(h));
    p.setPen(Qt::white);
    p.drawText(QPoint(20, 5 + QFontMetrics(p.font()).ascent()), t);
    return streifen;
}

TEST_F(TMalerTest, StatuszeileZeigtDenTextDerSpielart) {
    SpielenBisKarten(6);
    const std::array<std::string, 5> namen{"", "Sie", "Paula", "Hans", "Vreni"};
    for (spielart modus :
         {AlveraSchieber, Molotow, GuggitalerTutti, Sticheansagen, Differenzler, Guggitaler}) {
        tisch.Modus = modus;
        const auto text = StatusZeileDesSpiels(StatusDatenVonTisch(tisch, namen));
        ASSERT_TRUE(text) << int(modus);
        tisch.StatusBox = text->Text;
        maler->StatusZeileZeichnen(1);
        const QImage ist =
            maler->Fenster.copy(0, TischHoehe - StatusStreifenHoehe, TischBreite, StatusStreifenHoehe);
        EXPECT_TRUE(ist.convertToFormat(QImage::Format_RGB32) ==
                    Sollstreifen(*maler, text->Text, TischBreite - 40).convertToFormat(QImage::Format_RGB32))
            << text->Text;
        EXPECT_EQ(maler->LetzteStatusZeile, text->Text.substr(0, 140));
    }
    // A text too wide for the strip is written smaller; at a networked table 80 pixels stay free.
    EXPECT_EQ(StatusTextRaum(TischBreite, true), TischBreite - 80);
    const std::string lang(60, 'W');
    tisch.StatusBox = lang;
    maler->StatusZeileZeichnen(1);
    EXPECT_TRUE(maler->Fenster.copy(0, 500, 794, 30).convertToFormat(QImage::Format_RGB32) ==
                Sollstreifen(*maler, lang, 754).convertToFormat(QImage::Format_RGB32));
    // Cleared, the darkened strip stays without a text.
    maler->StatusZeileLoeschen();
    EXPECT_TRUE(maler->Fenster.copy(0, 500, 794, 30).convertToFormat(QImage::Format_RGB32) ==
                Sollstreifen(*maler, "", 754).convertToFormat(QImage::Format_RGB32));
}

// The start screen's first status line is kept with the strip it was drawn on: the next start
// takes it while the strip is the same, and draws it anew on another background.
TEST_F(TMalerTest, DieErsteStatuszeileKommtAusDerDateiSolangeDerStreifenGleichIst) {
    const std::string text = "Tavolina!!   Version 1.0.0.3000";
    const std::string datei = ordner.Daten() + TTischMaler::kStartBilderDatei;
    const int oben = TischHoehe - StatusStreifenHoehe;
    const auto streifen = [&](const TTischMaler& m) {
        return m.Fenster.copy(0, oben, TischBreite, StatusStreifenHoehe)
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto neu = [&] {
        auto m = std::make_unique<TTischMaler>(tisch, umg);
        m->HintergrundAufbauen(4, false, true);
        m->VorErstemZeigen = false;
        return m;
    };
    tisch.Modus = Differenzler;
    tisch.StatusBox = text;
    maler->StatusZeileZeichnen(1);
    const QImage soll = Sollstreifen(*maler, text, TischBreite - 40).convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(streifen(*maler) == soll);
    const std::string inhalt = common::DateiLesen(datei).value_or("");
    ASSERT_FALSE(inhalt.empty());

    // The same strip again: taken from the file, which stays as it was.
    auto zweiter = neu();
    zweiter->StatusZeileZeichnen(1);
    EXPECT_TRUE(streifen(*zweiter) == soll);
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);

    // A red line kept beside this strip shows red while the start's text stands, not after another.
    const QImage grund = zweiter->TischBild.copy(0, oben, TischBreite, StatusStreifenHoehe);
    QImage rot(TischBreite, 2 * StatusStreifenHoehe, grund.format());
    rot.fill(Qt::red);
    QPainter p(&rot);
    p.drawImage(0, 0, grund);
    p.end();
    ASSERT_TRUE(TBildAblage(datei, 6).Ablegen(TTischMaler::StartZeileKopf(text, TischBreite - 40), rot));
    auto dritter = neu();
    dritter->StatusZeileZeichnen(1);
    EXPECT_EQ(streifen(*dritter).pixel(5, 5), qRgb(255, 0, 0));
    dritter->StatusZeileZeichnen(1);
    EXPECT_EQ(streifen(*dritter).pixel(5, 5), qRgb(255, 0, 0));
    tisch.StatusBox = "Hans wird ausspielen.";
    dritter->StatusZeileZeichnen(1);
    EXPECT_TRUE(
        streifen(*dritter) ==
        Sollstreifen(*dritter, tisch.StatusBox, TischBreite - 40).convertToFormat(QImage::Format_RGB32));
    tisch.StatusBox = text;
    dritter->StatusZeileZeichnen(1);
    EXPECT_TRUE(streifen(*dritter) == soll);

    // Another strip under the same head: drawn on it, and kept anew.
    auto vierter = neu();
    vierter->StatusZeileZeichnen(1);
    ASSERT_EQ(streifen(*vierter).pixel(5, 5), qRgb(255, 0, 0));
    // The same painter on a changed strip (the first show draws the line twice) draws it too.
    vierter->TischBild.setPixel(3, oben + 3, qRgb(1, 2, 3));
    vierter->StatusZeileZeichnen(1);
    EXPECT_NE(streifen(*vierter).pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_TRUE(streifen(*vierter) ==
                Sollstreifen(*vierter, text, TischBreite - 40).convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(common::DateiLesen(datei).value_or(""), inhalt);
}

// A points line waits 2000 ms after the deal and leaves the deal's text up until then; a status
// box left empty (the Differenzler clears it after the estimate) takes the line at once.
TEST_F(TMalerTest, PunktezeileWartetNachDemGebenAusserAufLeereZeile) {
    SpielenBisKarten(1);
    tisch.Modus = Differenzler;
    tisch.Diff().Ansage[1] = 47;
    const std::string zeile = maler->SpielerName(1) + " : 47-" + std::to_string(tisch.Spiel.Punkte[1]);
    struct Fall {
        std::string Vorher;
        std::uint32_t SeitGeben;
        std::string Nachher;
    };
    const Fall faelle[] = {
        {"Differenzler - Runde 1", 1999, "Differenzler - Runde 1"},
        {"Differenzler - Runde 1", 2000, zeile},
        {"", 10, zeile},
    };
    for (const Fall& f : faelle) {
        tisch.StatusBox = f.Vorher;
        maler->StatusDesSpielsZeigen(umg.Uhr - f.SeitGeben);
        EXPECT_EQ(tisch.StatusBox, f.Nachher) << f.SeitGeben;
    }
}

TEST_F(TMalerTest, NichtPassenderKartensatzWirdAbgelehntUndVergessen) {
    const std::string falsch = ordner.Daten() + "falsch.bmp", richtig = ordner.Daten() + "richtig.bmp",
                      kaputt = ordner.Daten() + "kaputt.bmp";
    QImage(820, 556, QImage::Format_RGB32).save(QString::fromStdString(falsch), "BMP");
    QImage eigen(SatzBreite, SatzHoehe, QImage::Format_RGB32);
    eigen.fill(QColor(10, 200, 30));
    eigen.save(QString::fromStdString(richtig), "BMP");
    std::ofstream(kaputt) << "keine Bitmap";
    const QImage eingebautFrz = KartensatzBild(FranzoesischerSatz);
    const QImage eingebautDt = KartensatzBild(DeutscherSatz);

    umg.Einstellungen["Allgemein.FrzSet"] = falsch;
    maler->KartensatzLaden(1, FranzoesischerSatz);
    EXPECT_EQ(umg.Meldungen.back(), "Die Kartensatz-BMP muss 819x556 Pixels gross sein.");
    EXPECT_FALSE(umg.Einstellungen.count("Allgemein.FrzSet"));
    EXPECT_TRUE(maler->KartenBildHolen() == eingebautFrz);

    umg.Einstellungen["Allgemein.DtSet"] = kaputt;
    maler->KartensatzLaden(2, DeutscherSatz);
    EXPECT_EQ(umg.Meldungen.back(),
              "Konnte den Kartensatz " + kaputt + " nicht laden.\nDuzo verwendet die Stadardkarten.");
    EXPECT_FALSE(umg.Einstellungen.count("Allgemein.DtSet"));
    EXPECT_TRUE(maler->KartenBildHolen() == eingebautDt);
    EXPECT_EQ(umg.Einstellungen["Kartensatz.Nummer"], "2");
    EXPECT_EQ(maler->KartenNamen.Trumpf[0], "Schellen");

    umg.Einstellungen["Allgemein.FrzSet"] = richtig;
    maler->KartensatzLaden(3, FranzoesischerSatz);
    EXPECT_EQ(maler->KartenBild.pixelColor(400, 300), QColor(10, 200, 30));
    EXPECT_EQ(umg.Einstellungen["Allgemein.FrzSet"], richtig);

    // Set 3 reads nothing and changes neither the picture nor the names.
    const QImage vorher = maler->KartenBild;
    maler->KartensatzLaden(4, 3);
    EXPECT_TRUE(maler->KartenBild == vorher);
    EXPECT_EQ(maler->KartensatzNummer, FranzoesischerSatz);
    EXPECT_EQ(tischUmg.Info.back(), "0:Kartensatz s=4 3 1");
}

// The first show loads the built-in set the table already has: that repaints only the trump sign,
// and only because its names are no longer the table's. Another set repaints the whole table.
TEST_F(TMalerTest, DerselbeEingebauteKartensatzZeichnetNurDasVeralteteSchildNeu) {
    SpielenBisKarten(1);
    const TRechteck ganz{0, 0, TischBreite, SzeneHoehe};
    const TPunkt schild = maler->G.SchildPosition();
    const auto nurSchild = [&] {
        return !umg.Aktualisiert.empty() &&
               std::all_of(umg.Aktualisiert.begin(), umg.Aktualisiert.end(),
                           [&](const TRechteck& r) { return r.left == schild.x && r.top == schild.y; });
    };

    maler->SchildNamen[1] = "Vorher";
    umg.Aktualisiert.clear();
    maler->KartensatzLaden(5, FranzoesischerSatz);
    EXPECT_TRUE(nurSchild());
    EXPECT_EQ(maler->SchildNamen[1], maler->SpielerName(1));

    umg.Aktualisiert.clear();
    maler->KartensatzLaden(5, FranzoesischerSatz);
    EXPECT_TRUE(umg.Aktualisiert.empty());

    maler->KartensatzLaden(6, DeutscherSatz);
    EXPECT_NE(std::find(umg.Aktualisiert.begin(), umg.Aktualisiert.end(), ganz), umg.Aktualisiert.end());
    EXPECT_EQ(umg.Einstellungen["Kartensatz.Nummer"], "2");
}

// The start screen's sign (no trump yet) and the wood's tile are kept in the data folder and taken
// from there by the next start while they are the same: what the file holds is what the table
// shows. The sign of another set is drawn afresh and kept beside; a file of another Qt is not taken.
TEST_F(TMalerTest, DasStartschildUndDieHolzkachelKommenAusDerDateiDerLetztenZeichnung) {
    const TPunkt pos = maler->G.SchildPosition();
    const auto schild = [&](const TTischMaler& m) {
        return m.TischBild.copy(pos.x, pos.y, NamenSchildBreite, NamenSchildHoehe);
    };
    const auto neu = [&](int satz) {
        auto m = std::make_unique<TTischMaler>(tisch, umg);
        m->KartensatzNummer = satz;
        m->HintergrundAufbauen(4, false, true);
        return m;
    };
    const std::string datei = ordner.Daten() + TTischMaler::kStartBilderDatei;
    const QImage tisch1 = maler->TischBild, frisch = schild(*maler);
    const std::string inhalt = common::DateiLesen(datei).value_or("");
    ASSERT_FALSE(inhalt.empty());
    EXPECT_NE(std::find(umg.Deinstall.begin(), umg.Deinstall.end(), TTischMaler::kStartBilderDatei),
              umg.Deinstall.end());

    // The same table again, and the file as it was.
    EXPECT_EQ(neu(FranzoesischerSatz)->TischBild, tisch1);
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);

    // The tile was kept first, so its rows are the file's last: its lower half marked shows on the
    // board drawn anew (without the kept table).
    std::string markiert = inhalt;
    const std::size_t halb = 100 * 4 * 200;
    markiert.replace(markiert.size() - halb, halb, std::string(halb, '\x40'));
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, markiert));
    const std::string tischDatei = ordner.Daten() + TTischMaler::kTischBildDatei;
    fs::remove(tischDatei);
    EXPECT_NE(neu(FranzoesischerSatz)->TischBild, tisch1);
    fs::remove(tischDatei);
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, inhalt));

    // A red sign kept under the head this table asks for shows red.
    const TBildAblage ablage(datei, 6);
    QImage rot(NamenSchildBreite, NamenSchildHoehe, QImage::Format_ARGB32_Premultiplied);
    rot.fill(Qt::red);
    ASSERT_TRUE(ablage.Ablegen(maler->StartSchildKopf(TTischMaler::SchildSymbolZelle(tisch, leer), 0), rot));
    EXPECT_EQ(schild(*neu(FranzoesischerSatz)).pixel(120, 2), qRgb(255, 0, 0));
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, inhalt));

    // The sign of a set without built-in symbols is drawn, differs, and is kept beside the first.
    const int eigenerSatz = 5;
    const QImage eigen = schild(*neu(eigenerSatz));
    EXPECT_NE(eigen, frisch);
    EXPECT_EQ(schild(*neu(eigenerSatz)), eigen);
    EXPECT_EQ(neu(FranzoesischerSatz)->TischBild, tisch1);

    // The same file as another Qt would have written it is not taken: drawn afresh, as at first.
    std::string andererQt = markiert;
    const std::string version = qVersion();
    for (std::size_t i = 0; (i = andererQt.find(version, i)) != std::string::npos; i += version.size())
        andererQt.replace(i, version.size(), std::string(version.size(), '0'));
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, andererQt));
    EXPECT_EQ(neu(FranzoesischerSatz)->TischBild, tisch1);
}

// Started from the kept table, the window shows the table laid on it whatever was drawn since:
// the start's sign on the table, a paint on the table past the painter, a paint on the window,
// the status strip drawn on the window alone.
TEST_F(TMalerTest, DerTischAufDemFensterZeigtAllesWasSeitherGemaltWurde) {
    ASSERT_TRUE(fs::exists(ordner.Daten() + TTischMaler::kTischBildDatei));
    const std::function<void(TTischMaler&)> faelle[] = {
        [](TTischMaler& m) { m.TrumpfZeigen(2, true); },
        [](TTischMaler& m) { QPainter(&m.TischBild).fillRect(300, 200, 40, 40, Qt::red); },
        [](TTischMaler& m) {
            m.TrumpfZeigen(3, true);
            QPainter(&m.TischBild).fillRect(20, 300, 40, 40, Qt::red);
        },
        [](TTischMaler& m) { QPainter(&m.Fenster).fillRect(100, 100, 50, 50, Qt::blue); },
        // The status strip on the window alone, then the sign on the table.
        [](TTischMaler& m) {
            m.StatusZeileLoeschen();
            m.TrumpfZeigen(1, true);
        },
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(i);
        TTischMaler m(tisch, umg);
        m.HintergrundAufbauen(4, false, true);
        m.AufTischZeichnen(0, 0, m.TischBild);
        faelle[i](m);
        m.AufTischZeichnen(0, 0, m.TischBild);
        EXPECT_EQ(m.Fenster, m.TischBild);
    }
}

TEST_F(TMalerTest, DerTischDerLetztenZeichnungKommtAusSeinerDateiUndBleibtDort) {
    const std::string datei = ordner.Daten() + TTischMaler::kTischBildDatei;
    const std::string inhalt = common::DateiLesen(datei).value_or("");
    ASSERT_EQ(inhalt.size() % 4, 0u);
    ASSERT_GT(inhalt.size(), static_cast<std::size_t>(TischBreite) * TischHoehe * 4);
    EXPECT_NE(std::find(umg.Deinstall.begin(), umg.Deinstall.end(), TTischMaler::kTischBildDatei),
              umg.Deinstall.end());
    // The start screen as a start shows it: the table, the window made from it, the first paint.
    const auto gestartet = [&] {
        auto m = std::make_unique<TTischMaler>(tisch, umg);
        m->HintergrundAufbauen(4, false, true);
        m->AufTischZeichnen(0, 0, m->TischBild);
        m->VorErstemZeigen = false;
        m->FormPaint();
        return m;
    };
    const auto ohneDatei = [&] {
        fs::rename(datei, datei + ".weg");
        auto m = gestartet();
        fs::rename(datei + ".weg", datei);
        return m;
    };
    const auto gezeichnet = ohneDatei();
    const QImage tisch1 = gezeichnet->TischBild, fenster1 = gezeichnet->Fenster;

    // Taken from the file, the same pictures; the file stays as it was.
    auto zweiter = gestartet();
    EXPECT_EQ(zweiter->TischBild, tisch1);
    EXPECT_EQ(zweiter->Fenster, fenster1);
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);
    // Drawn on, neither the file nor the next start's pictures change.
    QPainter(&zweiter->TischBild).fillRect(0, 0, TischBreite, TischHoehe, Qt::red);
    QPainter(&zweiter->Fenster).fillRect(100, 100, 50, 50, Qt::red);
    zweiter->HintergrundAufbauen(1, false, true);
    EXPECT_EQ(zweiter->TischBild, tisch1);
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);
    EXPECT_EQ(gestartet()->Fenster, fenster1);

    // The start takes the kept rows as they lie: a row marked there shows.
    std::string markiert = inhalt;
    const std::size_t zeile = static_cast<std::size_t>(TischBreite) * 4;
    markiert.replace(markiert.size() - static_cast<std::size_t>(TischHoehe - 100) * zeile, zeile,
                     std::string(zeile, '\x40'));
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, markiert));
    EXPECT_EQ(gestartet()->Fenster.pixel(5, 100), qRgb(0x40, 0x40, 0x40));
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, inhalt));

    // An edition's table, or few colours, is drawn and leaves the kept picture alone.
    fs::create_directories(ordner.Daten() + "kvOnline/spec_edition");
    ASSERT_TRUE(maler->TischBild.copy(0, 0, 50, 40)
                    .save(QString::fromStdString(ordner.Daten() + "kvOnline/spec_edition/tisch.bmp")));
    EXPECT_NE(gestartet()->TischBild, tisch1);
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);
    fs::remove(ordner.Daten() + "kvOnline/spec_edition/tisch.bmp");
    struct Farben : malertest::TMalRecorder {
        int Farbtiefe() override { return 8; }
    } farben;
    farben.Daten = ordner.Daten();
    TTischMaler wenig(tisch, farben);
    wenig.HintergrundAufbauen(4, false, true);
    EXPECT_EQ(wenig.TischBild.pixelColor(5, 5), QColor(0, 128, 0));
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);
    EXPECT_EQ(gestartet()->TischBild, tisch1);
}

TEST_F(TMalerTest, KartenEckeZeigtRangUndFarbeDerKarte) {
    // Column 0 (the 8) and the last column and row: the corner lies inside the card's own face.
    auto karte = [](int farbe, int wert) {
        TKarte k{};
        k.Farbe = static_cast<byte>(farbe);
        k.Wert = static_cast<byte>(wert);
        return k;
    };
    for (const TKarte k : {karte(Kreuz, Wert8), karte(Schaufel, As), karte(Herz, Wert6)}) {
        const QImage ecke = maler->KartenEckeHolen(k, 44, 44).convertToFormat(QImage::Format_RGB32);
        const TRechteck g = KartenGesicht(k.Farbe, k.Wert);
        EXPECT_TRUE(ecke ==
                    maler->KartenBild.copy(g.left, g.top, 44, 44).convertToFormat(QImage::Format_RGB32));
        int tinte = 0;
        for (int y = 0; y < 44; ++y)
            for (int x = 0; x < 44; ++x) tinte += QColor(ecke.pixel(x, y)).lightness() < 160;
        EXPECT_GT(tinte, 30) << int(k.Farbe) << "/" << int(k.Wert);
    }
    const QImage keine = maler->KartenEckeHolen(karte(8, 0), 44, 44);
    EXPECT_EQ(keine.size(), QSize(44, 44));
    EXPECT_EQ(keine.pixelColor(20, 20), QColor(Qt::white));
}

TEST_F(TMalerTest, KartensatzWechselBenenntDenStatustextUm) {
    SpielenBisKarten(6);
    tisch.StatusBox = "Herz Dame und Herz König";
    maler->KartensatzLaden(1, DeutscherSatz);
    EXPECT_EQ(tisch.StatusBox, "Schellen Ober und Herz König");
    EXPECT_EQ(maler->LetzteStatusZeile, "Schellen Ober und Herz König");
    // The hand is drawn from the German set now.
    for (int s = 9; s >= 1; --s)
        if (!tisch.Spiel.Hand[1][s].Gespielt) {
            EXPECT_TRUE(ZeigtKarte(HandSlotPosition(s), tisch.Spiel.Hand[1][s]));
            break;
        }
}

}  // namespace

namespace {

using namespace malertest;

// A card raised for the Weis leaves nothing above the hand once it is played or lowered.
TEST_F(TMalerTest, GehobeneWeiskarteHinterlaesstNichtsUeberDerHand) {
    SpielenBisKarten(0);
    tisch.WeisMarkenGesetzt = true;
    tisch.WeisMarken = {};
    tisch.WeisMarken[3] = 1;
    maler->FormPaint();
    const TPunkt p = HandSlotPosition(3);
    const TRechteck ueber{p.x, p.y - WeisMarkeHoehe, p.x + KartenBreite, p.y};
    ASSERT_FALSE(WieTischBild(ueber));  // the raised card's top stands above the row
    tisch.Spiel.Hand[1][3].Gespielt = 1;
    maler->HandNeuZeichnen();
    EXPECT_TRUE(WieTischBild(ueber));
    tisch.WeisMarken = {};
    for (int s = 1; s <= 9; ++s) tisch.Spiel.Hand[1][s].Gespielt = 1;
    maler->HandStreifenLeeren();
    EXPECT_TRUE(WieTischBild({0, HandY - WeisMarkeHoehe, TischBreite, HandY}));
}

}  // namespace

namespace {

using namespace malertest;

// A sign drawn alone (the start draws only the one it shows) is the strip's cell pixel for pixel.
TEST(TrumpfSymbole, EineZelleAlleinGleichtIhrerZelleImStreifen) {
    for (int satz : {FranzoesischerSatz, DeutscherSatz}) {
        const QImage streifen = TrumpfSymbolStreifen(satz);
        for (int k = 0; k < 11; ++k) {
            const QImage zelle = TrumpfSymbolZelle(satz, k);
            EXPECT_TRUE(zelle == streifen.copy(40 * k, 0, 40, 40)) << "Satz " << satz << " Zelle " << k;
            EXPECT_TRUE(EingebautesTrumpfSymbol(satz, k) == zelle) << "Satz " << satz << " Zelle " << k;
        }
    }
    EXPECT_TRUE(EingebautesTrumpfSymbol(3, 0).isNull());
    EXPECT_TRUE(EingebautesTrumpfSymbol(FranzoesischerSatz, 11).isNull());
}

}  // namespace
