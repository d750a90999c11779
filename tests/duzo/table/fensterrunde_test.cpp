// A whole Schieber round played through the real window, offscreen: the test ticks the table's
// timer by hand, answers the trump dialog, clicks the cards where the layout puts them and takes
// the tricks in, and checks after each step that the surface shows what the table holds: the
// hand, the cards on the trick places, a collected trick gone, the status line and trump sign.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"
#include "duzo/table/tischfenster.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "tests/duzo/table/anwendung_hilfe.h"
#include "tests/duzo/table/fensterumgebung.h"
#include "tests/duzo/table/maler_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Seeded deals and a clock that moves on with every look, so animations end without waiting.
class TRundenUmgebung : public TFensterUmgebung {
  public:
    std::int32_t Samen = 4242;
    std::uint32_t Uhr = 100000;
    void ZufallAusUhr() override { ZufallsStartwertSetzen(Samen++); }
    std::int32_t MinutenSeitJahresbeginn() override { return 777; }
    std::uint32_t TickZahl() override { return Uhr += 10; }
};

struct FensterRunde : ::testing::Test {
    TRundenUmgebung umg;
    TTisch tisch{umg};
    std::unique_ptr<TTischFenster> fenster;
    std::shared_ptr<platform::ScriptedMessageBoxes> boxen =
        std::make_shared<platform::ScriptedMessageBoxes>();
    std::shared_ptr<platform::ScriptedDialogs> dialoge = std::make_shared<platform::ScriptedDialogs>();
    int trumpfDialoge = 0;

    void SetUp() override {
        FensterAnwendung();
        platform::setMessageBoxHandler(boxen);
        platform::setDialogHandler(dialoge);
        fenster = std::make_unique<TTischFenster>(tisch, &umg);
        // The test is the main timer: the window starts none of its own.
        fenster->TimerAbgleichenExtern = [] {};
        fenster->show();
        dialoge->answer = [this](QDialog& d) {
            ASSERT_EQ(d.objectName(), "SchieberTrumpfMachen");
            ++trumpfDialoge;
            auto* herz = d.findChild<QPushButton*>("BitBtn1");
            ASSERT_NE(herz, nullptr);
            QTest::mouseClick(herz, Qt::LeftButton);
        };
    }
    void TearDown() override {
        fenster.reset();
        platform::setDialogHandler(nullptr);
        platform::setMessageBoxHandler(nullptr);
    }

    const TTischMaler& Maler() const { return fenster->Maler; }
    // What the surface shows, as the window system gets it from its paint.
    QImage Bild() const { return fenster->Flaeche->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    void Ticken() {
        QCoreApplication::processEvents();
        if (tisch.Timer1.Enabled) tisch.Timer1Timer();
        fenster->Pumpen();
    }
    // Ticks until the condition holds; false after too many ticks.
    template <class F>
    bool TickenBis(F bedingung, int hoechstens = 3000) {
        for (int i = 0; i < hoechstens; ++i) {
            if (bedingung()) return true;
            Ticken();
        }
        return bedingung();
    }
    void Klicken(TPunkt p) { QTest::mouseClick(fenster->Flaeche, Qt::LeftButton, {}, QPoint(p.x, p.y)); }
    bool MenschAmZug() const {
        return tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled;
    }
    bool StichLiegt() const {
        return tisch.TischStatus == statusNimmvomtisch || tisch.TischStatus == StatusNimmVomTisch_NachWeisen;
    }
    bool TischLeer() const {
        for (int s = 1; s <= 4; ++s)
            if (tisch.TischKarten[s].Gespielt) return false;
        return true;
    }
    // The Weis panel waits for its OK (the card panel of his Weis, or a Weis shown).
    bool WeisOkOffen() const {
        const byte s = tisch.TischStatus;
        return (s == WeisWirdGezeigt || (s >= EinsWaehltWeiskarten && s <= EinsWaehltWeisHoehe)) &&
               fenster->Button8->isVisible();
    }
    bool RundeAus() const { return tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert; }

    // Every unplayed card of seat 1 lies at its slot, as far as the next card leaves it open.
    void HandGezeigt(const QImage& bild) {
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = tisch.Spiel.Hand[1][slot];
            if (k.Gespielt) continue;
            int frei = GesichtBreite;
            for (int weiter = slot + 1; weiter <= 9; ++weiter)
                if (!tisch.Spiel.Hand[1][weiter].Gespielt) {
                    frei = 70 * (weiter - slot) - KartenRand;
                    break;
                }
            EXPECT_TRUE(malertest::ZeigtKarteIn(bild, Maler().KartenBild, HandSlotPosition(slot), k,
                                                std::min(frei, GesichtBreite)))
                << "slot " << slot;
        }
    }
    bool PlatzLeer(const QImage& bild, int sitz) const {
        const TRechteck r = Maler().G.StichKarte(sitz);
        return bild.copy(r.left, r.top, r.Breite(), r.Hoehe()) ==
               Maler()
                   .TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe())
                   .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(FensterRunde, SchieberRoundThroughTheWindowShowsWhatTheTableHolds) {
    fenster->Aktion("AlveraSchieber1")->trigger();
    ASSERT_TRUE(TickenBis([&] { return tisch.KartenGegeben && tisch.Runde >= 1; }));

    int runden = 0, gespielt = 0, stiche = 0;
    // Rounds until one in which seat 1 made the trump in its own dialog is over.
    while (runden < 4) {
        ASSERT_TRUE(TickenBis([&] { return MenschAmZug() || StichLiegt() || RundeAus() || WeisOkOffen(); }))
            << StatusName(tisch.TischStatus);
        if (WeisOkOffen()) {
            QTest::mouseClick(fenster->Button8, Qt::LeftButton);
        } else if (MenschAmZug()) {
            QImage bild = Bild();
            HandGezeigt(bild);
            // The cards the others laid before seat 1 lie on their places.
            for (int s = 2; s <= 4; ++s) {
                if (tisch.TischKarten[s].Gespielt) {
                    EXPECT_TRUE(malertest::ZeigtKarteIn(bild, Maler().KartenBild, Maler().G.Platz(s),
                                                        tisch.TischKarten[s]))
                        << "seat " << s;
                }
            }
            EXPECT_EQ(tisch.GezeigterTrumpf, tisch.Spiel.Trumpf);
            int slot = 0;
            for (int s = 1; s <= 9 && !slot; ++s)
                if (!tisch.Spiel.Hand[1][s].Gespielt &&
                    IstKarteErlaubt(tisch.Spiel, tisch.RegelnAktuell(), s))
                    slot = s;
            ASSERT_NE(slot, 0);
            const TKarte karte = tisch.Spiel.Hand[1][slot];
            const TPunkt ecke = HandSlotPosition(slot);
            const TPunkt klick{ecke.x + 10, ecke.y + 70};
            ASSERT_EQ(KarteBeiMaus(klick, tisch.Spiel.Hand[1]), slot);
            Klicken(klick);
            ASSERT_TRUE(TickenBis([&] { return tisch.TischKarten[1].Gespielt || StichLiegt(); }));
            bild = Bild();
            EXPECT_TRUE(malertest::ZeigtKarteIn(bild, Maler().KartenBild, Maler().G.Platz(1), karte));
            EXPECT_TRUE(tisch.Spiel.Hand[1][slot].Gespielt);
            HandGezeigt(bild);
            ++gespielt;
        } else if (StichLiegt()) {
            QImage bild = Bild();
            for (int s = 1; s <= 4; ++s)
                EXPECT_TRUE(malertest::ZeigtKarteIn(bild, Maler().KartenBild, Maler().G.Platz(s),
                                                    tisch.TischKarten[s]))
                    << "seat " << s;
            const int vorher = tisch.Spiel.KartenGespielt;
            Klicken({450, 250});
            ASSERT_TRUE(TickenBis([&] { return !StichLiegt() && TischLeer(); }));
            if (tisch.Spiel.KartenGespielt == vorher && !RundeAus()) {
                bild = Bild();
                for (int s = 1; s <= 4; ++s) EXPECT_TRUE(PlatzLeer(bild, s)) << "seat " << s;
            }
            ++stiche;
        } else {
            ++runden;
            EXPECT_GE(tisch.MatchStand[1] + tisch.MatchStand[2], 157 * runden);
            // The status line on the surface is the table's status box.
            EXPECT_EQ(Maler().LetzteStatusZeile, tisch.StatusBox.substr(0, 140));
            EXPECT_FALSE(tisch.StatusBox.empty());
            if (trumpfDialoge > 0) break;
            Klicken({300, 300});
            ASSERT_TRUE(TickenBis([&] { return tisch.Runde == runden + 1 && tisch.KartenGegeben; }));
        }
    }
    EXPECT_GT(trumpfDialoge, 0);
    EXPECT_GE(gespielt, 9);
    EXPECT_GE(stiche, 9);
    // After the round the trick places are empty.
    const QImage bild = Bild();
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(PlatzLeer(bild, s)) << "seat " << s;
}

}  // namespace

// After seat 1's estimate the others play the first trick: the status line shows seat 1's
// estimate and round points from the tick after the first card on, on the surface too.
TEST_F(FensterRunde, DifferenzlerStatusLineAfterTheEstimate) {
    fenster->Aktion("Differenzler1")->trigger();
    ASSERT_TRUE(TickenBis([&] { return tisch.TischStatus == Warte_auf_Eingabe; }))
        << StatusName(tisch.TischStatus);
    ASSERT_TRUE(tisch.SchaetzungEingeben(47));
    const std::string erwartet = Maler().SpielerName(1) + " : 47-";
    ASSERT_TRUE(TickenBis([&] { return tisch.Spiel.KartenGespielt > 0 || MenschAmZug(); }));
    ASSERT_TRUE(TickenBis([&] {
        if (tisch.Spiel.KartenGespielt > 1) {
            EXPECT_EQ(Maler().LetzteStatusZeile.rfind(erwartet, 0), 0u)
                << "[" << Maler().LetzteStatusZeile << "] after " << tisch.Spiel.KartenGespielt;
        }
        return MenschAmZug() || StichLiegt();
    }));
    const int oben = TischHoehe - StatusStreifenHoehe;
    EXPECT_EQ(Bild().copy(0, oben, TischBreite, StatusStreifenHoehe),
              Maler()
                  .Fenster.copy(0, oben, TischBreite, StatusStreifenHoehe)
                  .convertToFormat(QImage::Format_RGB32));
}
