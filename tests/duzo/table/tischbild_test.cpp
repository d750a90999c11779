// What stays on the table between paints: the background and the drawn table, the trump sign,
// the Differenzler panels, the standings box, the Sticheln discs and the Weis text panel.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <fstream>

#include "common/md5.h"
#include "duzo/table/bilder.h"
#include "duzo/table/handordnen.h"
#include "tests/duzo/table/maler_testhilfe.h"

namespace {

using namespace malertest;

QImage Einfarbig(int breite, int hoehe, QColor farbe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(farbe);
    return bild;
}

void Schreiben(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

TEST_F(TMalerTest, HintergrundQuellenDerReiheNach) {
    const std::string titt = ordner.Daten() + "titt.bmp",
                      edition = ordner.Programm() + "kvOnline/spec_edition/titt.bmp",
                      titers = ordner.Daten() + "titers.bmp";
    const QPoint ecke(5, 5);  // outside the drawn table
    // A titt.bmp of one byte is deleted; the built-in background shows.
    Schreiben(titt, "x");
    maler->HintergrundAufbauen(1, false, true);
    EXPECT_FALSE(fs::exists(titt));
    EXPECT_EQ(maler->TischBild.pixel(ecke), VerlaufKachel().pixel(ecke));
    // The edition's picture in the program folder is skipped and kept, however broken it is;
    // titers.bmp follows.
    Schreiben(edition, "x");
    maler->HintergrundAufbauen(1, false, true);
    EXPECT_TRUE(fs::exists(edition));
    Schreiben(edition, "kein Bild, aber lang genug");
    Einfarbig(TischBreite, TischHoehe, QColor(200, 0, 0)).save(QString::fromStdString(titers), "BMP");
    maler->HintergrundAufbauen(1, false, true);
    EXPECT_TRUE(fs::exists(edition));
    EXPECT_EQ(maler->TischBild.pixelColor(ecke), QColor(200, 0, 0));
    // A broken titt.bmp of the data folder is deleted and the next source is tried.
    Schreiben(titt, "kaputt, aber lang genug");
    maler->HintergrundAufbauen(1, false, true);
    EXPECT_FALSE(fs::exists(titt));
    EXPECT_EQ(maler->TischBild.pixelColor(ecke), QColor(200, 0, 0));
    // The user's picture comes first; the clean copy holds what the table shows.
    Einfarbig(TischBreite, TischHoehe, QColor(0, 0, 200)).save(QString::fromStdString(titt), "BMP");
    maler->HintergrundAufbauen(1, false, true);
    EXPECT_EQ(maler->TischBild.pixelColor(ecke), QColor(0, 0, 200));
    EXPECT_TRUE(maler->HintergrundBereit);
    EXPECT_TRUE(maler->TischHintergrund().copy(0, 0, 300, 300) == maler->TischBild.copy(0, 0, 300, 300));
}

TEST_F(TMalerTest, WenigeFarbenGebenEinenGruenenHintergrund) {
    struct Farben : TMalRecorder {
        int Tiefe = 8;
        int Farbtiefe() override { return Tiefe; }
    } farben;
    TTischMaler m(tisch, farben);
    for (int tiefe : {8, 15, 16}) {
        farben.Tiefe = tiefe;
        m.HintergrundAufbauen(1, false, true);
        EXPECT_EQ(m.TischBild.pixelColor(5, 5) == QColor(0, 128, 0), tiefe < 16) << tiefe;
    }
}

TEST_F(TMalerTest, TischNurWennErGezeigtWird) {
    const TRechteck t = maler->G.TischRechteck();
    const QPoint mitte(t.left + 40, t.top + 40);
    maler->HintergrundAufbauen(1, false, true);
    const QRgb mitTisch = maler->TischBild.pixel(mitte);
    EXPECT_NE(mitTisch, VerlaufKachel().pixel(mitte.x() % 60, mitte.y()));
    // The maroon cross between the four places.
    EXPECT_EQ(maler->TischBild.pixelColor(maler->G.KreuzSenkrecht().left + 1, 100), QColor(128, 0, 0));
    // The edition file turns the table off.
    fs::create_directories(ordner.Daten() + "kvOnline/spec_edition");
    Schreiben(ordner.Daten() + "kvOnline/spec_edition/speced.txt", "[Optionen]\r\nTisch=0\r\n");
    maler->HintergrundAufbauen(1, false, true);
    EXPECT_EQ(maler->TischBild.pixel(mitte), VerlaufKachel().pixel(mitte.x() % 60, mitte.y()));
}

// The built table drawn the plain way: the tiles on a picture of the table's size, the shadow
// filled at once, that picture drawn under the rounded corners.
QImage TischAlsGanzesBild(QImage ziel, const TRechteck& r, const QImage& kachel) {
    QImage tisch(r.Breite(), r.Hoehe(), QImage::Format_RGB32);
    {
        QPainter k(&tisch);
        for (int x = 0; x < r.Breite(); x += 100) k.drawImage(x, 0, kachel);
    }
    TischbildMitSchattenMalen(ziel, r, tisch);
    return ziel;
}

// Every pixel a colour of its own: a blend or a tile taken one pixel off shows.
QImage Rauschen(int breite, int hoehe, quint32 samen) {
    QRandomGenerator zufall(samen);
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x) bild.setPixel(x, y, 0xff000000u | (zufall.generate() & 0xffffffu));
    return bild;
}

TEST_F(TMalerTest, TischInBaendernGleichWieAlsGanzesBild) {
    const QImage rauschen = Rauschen(TischBreite, TischHoehe, 7), kachel = Rauschen(100, 400, 8);
    for (int dxf : {0, 37, -60}) {
        const TRechteck r = TTischGeometrie(dxf).TischRechteck();
        for (const QImage& k : {TischKachel(), kachel}) {
            QImage neu = rauschen.copy();
            TischMitKachelnMalen(neu, r, k);
            EXPECT_TRUE(neu == TischAlsGanzesBild(rauschen, r, k)) << dxf;
        }
        // The start's background: the gradient, the table and its cross; the sign lies on the
        // table picture alone.
        TTischMaler m(tisch, umg, dxf);
        m.HintergrundAufbauen(4, false, true);
        QImage soll(TischBreite, TischHoehe, QImage::Format_RGB32);
        {
            QPainter p(&soll);
            for (int x = 0; x < TischBreite + 60; x += 60) p.drawImage(x, 0, VerlaufKachel());
        }
        soll = TischAlsGanzesBild(soll, r, TischKachel());
        {
            QPainter p(&soll);
            p.setPen(QColor(128, 0, 0));
            p.setBrush(QColor(128, 0, 0));
            for (const TRechteck& b : {m.G.KreuzSenkrecht(), m.G.KreuzWaagrecht()})
                p.drawRect(b.left, b.top, b.Breite() - 1, b.Hoehe() - 1);
        }
        const TPunkt schild = m.G.SchildPosition();
        QImage ohneSchild = m.TischBild.copy();
        QPainter(&ohneSchild)
            .drawImage(schild.x, schild.y, soll, schild.x, schild.y, NamenSchildBreite, NamenSchildHoehe);
        EXPECT_TRUE(ohneSchild == soll) << dxf;
        EXPECT_FALSE(m.TischBild == soll) << dxf;
        // Another sign in its place, then the clean copy: without any sign.
        m.TrumpfZeigen(Herz, true);
        EXPECT_TRUE(m.TischHintergrund() == soll) << dxf;
        EXPECT_FALSE(m.TischBild == soll) << dxf;
    }
}

TEST_F(TMalerTest, BenutzerbildWirdZugeschnittenOderAbgelehnt) {
    const std::string gross = ordner.Daten() + "wiese_1.bmp", klein = ordner.Daten() + "klein.bmp";
    Einfarbig(1024, 768, QColor(0, 120, 0)).save(QString::fromStdString(gross), "BMP");
    Einfarbig(640, 480, QColor(0, 0, 0)).save(QString::fromStdString(klein), "BMP");
    maler->HintergrundBildLaden(gross);
    QImage titt(QString::fromStdString(ordner.Daten() + "titt.bmp"));
    EXPECT_EQ(titt.size(), QSize(TischBreite, TischHoehe));
    EXPECT_EQ(umg.Einstellungen["HigruBild.MitTisch"], "1");
    // Named with _1: the picture carries its own table, none is drawn over it.
    const TRechteck t = maler->G.TischRechteck();
    EXPECT_EQ(maler->TischBild.pixelColor(t.left + 40, t.top + 40), QColor(0, 120, 0));
    EXPECT_EQ(tischUmg.Info.back(), "196:Bild laden END");

    maler->HintergrundBildLaden(klein);
    EXPECT_EQ(
        umg.Meldungen.back(),
        "Problem : Die ausgewählte Bitmap ist zu klein.\n\nSie benötigen eine BMP/JPG mit Format 794x530");
    EXPECT_EQ(QImage(QString::fromStdString(ordner.Daten() + "titt.bmp")).pixelColor(1, 1),
              QColor(0, 120, 0));

    maler->HintergrundBildLaden(ordner.Daten() + "fehlt.bmp");
    EXPECT_EQ(umg.Meldungen.back(), "Die Datei\n" + ordner.Daten() + "fehlt.bmp\nexistiert nicht.");
}

// Every picture the user takes is kept in the skins folder under its own name; the background it
// replaces stays as titt2.bmp. A copy that cannot be made never stops the picture from loading.
TEST_F(TMalerTest, BenutzerbildKommtInDenSkinsOrdner) {
    const fs::path fremd = ordner.Wurzel / "fremd";
    fs::create_directories(fremd);
    const std::string blau = (fremd / "blau.jpg").string(), skins = ordner.Daten() + "skins/";
    Einfarbig(TischBreite, TischHoehe, QColor(0, 0, 250)).save(QString::fromStdString(blau), "JPG");
    const std::string altTitt = ordner.Daten() + "titt.bmp";
    Einfarbig(TischBreite, TischHoehe, QColor(9, 9, 9)).save(QString::fromStdString(altTitt), "BMP");
    const auto inhalt = [](const std::string& pfad) { return common::MD5VonDatei(pfad); };
    const std::string altMd5 = inhalt(altTitt);

    maler->HintergrundBildLaden(blau);
    // Not named with _1: the table is drawn over it.
    EXPECT_EQ(umg.Einstellungen["HigruBild.MitTisch"], "0");
    const TRechteck t = maler->G.TischRechteck();
    EXPECT_LT(maler->TischBild.pixelColor(t.left + 40, t.top + 40).blue(), 200);
    EXPECT_EQ(tisch.StatusBox, "Duzo");
    EXPECT_EQ(inhalt(skins + "blau.jpg"), inhalt(blau));
    EXPECT_EQ(inhalt(ordner.Daten() + "titt2.bmp"), altMd5);
    EXPECT_GT(maler->TischBild.pixelColor(5, 5).blue(), 200);
    // Taken from the skins folder itself: the file stays whole.
    const std::string md5 = inhalt(skins + "blau.jpg");
    maler->HintergrundBildLaden(skins + "blau.jpg");
    EXPECT_EQ(inhalt(skins + "blau.jpg"), md5);
    EXPECT_EQ(std::distance(fs::directory_iterator(skins), fs::directory_iterator()), 1);

    // The skins folder cannot be made (a file stands there): the picture loads all the same.
    fs::remove_all(skins);
    Schreiben(ordner.Daten() + "skins", "kein Ordner");
    const std::string gruen = (fremd / "gruen.bmp").string();
    Einfarbig(TischBreite, TischHoehe, QColor(0, 250, 0)).save(QString::fromStdString(gruen), "BMP");
    maler->HintergrundBildLaden(gruen);
    EXPECT_EQ(maler->TischBild.pixelColor(5, 5), QColor(0, 250, 0));
    EXPECT_TRUE(fs::is_regular_file(ordner.Daten() + "skins"));
    EXPECT_TRUE(fs::exists(gruen));

    // Only BMP and JPG are read by their ending: another ending is refused as too small.
    const std::string png = (fremd / "rot.png").string();
    Einfarbig(TischBreite, TischHoehe, QColor(250, 0, 0)).save(QString::fromStdString(png), "PNG");
    maler->HintergrundBildLaden(png);
    EXPECT_EQ(maler->TischBild.pixelColor(5, 5), QColor(0, 250, 0));
    EXPECT_EQ(tischUmg.Info[tischUmg.Info.size() - 2], "194:Ausgewähltes Bild: 0x0");
}

TEST_F(TMalerTest, HintergrundUmschalterWechseltBildUndStandard) {
    const QPoint ecke(5, 5);
    const QRgb standard = VerlaufKachel().pixel(ecke);
    // Without titt.jpg beside the program the toggle always takes the built-in background.
    maler->HintergrundBildUmschalten();
    maler->HintergrundBildUmschalten();
    EXPECT_EQ(maler->TischBild.pixel(ecke), standard);
    EXPECT_TRUE(umg.Meldungen.empty());

    const std::string jpg = ordner.Programm() + "titt.jpg";
    Einfarbig(TischBreite, TischHoehe, QColor(0, 0, 250)).save(QString::fromStdString(jpg), "JPG");
    maler->HintergrundUmschalter = 0;
    maler->HintergrundBildUmschalten();
    EXPECT_GT(maler->TischBild.pixelColor(ecke).blue(), 200);
    EXPECT_TRUE(fs::exists(jpg));
    EXPECT_FALSE(fs::exists(ordner.Daten() + "titt0.jpg"));
    maler->HintergrundBildUmschalten();
    EXPECT_EQ(maler->TischBild.pixel(ecke), standard);
    // Mode 0 (a competition match ended) takes the built-in background from the picture, and the
    // toggle's next press offers the picture again.
    maler->HintergrundBildUmschalten();
    ASSERT_GT(maler->TischBild.pixelColor(ecke).blue(), 200);
    maler->HintergrundBildUmschalten(0);
    EXPECT_EQ(maler->TischBild.pixel(ecke), standard);
    maler->HintergrundBildUmschalten(0);
    EXPECT_EQ(maler->TischBild.pixel(ecke), standard);
    maler->HintergrundBildUmschalten();
    EXPECT_GT(maler->TischBild.pixelColor(ecke).blue(), 200);
    maler->HintergrundBildUmschalten(0);

    // A picture beside the program that cannot be read is skipped (no box) and stays where it is.
    Schreiben(jpg, "kein Bild, aber lang genug");
    maler->HintergrundBildUmschalten();
    EXPECT_EQ(maler->TischBild.pixel(ecke), standard);
    EXPECT_TRUE(umg.Meldungen.empty());
    EXPECT_TRUE(fs::exists(jpg));
    EXPECT_FALSE(fs::exists(ordner.Daten() + "titt0.jpg"));
}

TEST_F(TMalerTest, TrumpfSchildZeichnetNurBeiAenderung) {
    SpielenBisKarten(2);
    const TPunkt pos = maler->G.SchildPosition();
    const TRechteck schild{pos.x, pos.y, pos.x + 240, pos.y + 40};
    auto gezeichnet = [&] {
        int n = 0;
        for (const TRechteck& r : umg.Aktualisiert) n += r == schild;
        return n;
    };
    umg.Aktualisiert.clear();
    maler->TrumpfZeigen(obenabe, false);
    maler->TrumpfZeigen(obenabe, false);
    EXPECT_EQ(gezeichnet(), 1);
    maler->TrumpfZeigen(obenabe, true);
    EXPECT_EQ(gezeichnet(), 2);
    EXPECT_EQ(tisch.GezeigterTrumpf, obenabe);
    // A push shows the neutral sign.
    maler->TrumpfZeigen(geschoben, false);
    EXPECT_TRUE(maler->TrumpfSymbolBild(geschoben) == maler->TrumpfSymbolBild(leer));
    EXPECT_FALSE(maler->TrumpfSymbolBild(geschoben) == maler->TrumpfSymbolBild(Herz));
    // The trump maker's name is written in white, the others in black.
    tisch.Spiel.TrumpfMacher = 2;
    maler->TrumpfZeigen(Herz, false);
    auto weiss = [&](int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 15; ++y)
            for (int x = x0; x < x0 + 110; ++x)
                n += maler->TischBild.pixelColor(pos.x + x, pos.y + y) == Qt::white;
        return n;
    };
    EXPECT_GT(weiss(125, 20), 5);  // seat 2, lower right
    EXPECT_EQ(weiss(5, 20), 0);    // seat 1, lower left

    // With a card on a trick place the plate is laid over the window as it is (what shows beside
    // its rounded corner stays); without, the window takes the table picture there.
    for (bool karteDa : {true, false}) {
        for (int i = 1; i <= 4; ++i) tisch.TischKarten[i].Gespielt = 0;
        tisch.Spiel.Trumpfkarte.Gespielt = 0;
        tisch.TischKarten[3].Gespielt = karteDa;
        maler->Fenster.setPixelColor(pos.x, pos.y, Qt::magenta);
        maler->TrumpfZeigen(Herz, true);
        EXPECT_EQ(maler->Fenster.pixelColor(pos.x, pos.y) == QColor(Qt::magenta), karteDa);
        EXPECT_EQ(maler->Fenster.pixel(pos.x + 50, pos.y + 10),
                  maler->TischBild.pixel(pos.x + 50, pos.y + 10));
    }
}

// A Coiffeurjass row of Misère shows the Misère symbol while it is played, whatever the trump of
// the record; before the play and in the Coiffeur-Schieber the trump's own symbol stays.
TEST_F(TMalerTest, CoiffeurjassMisereZeigtIhrSymbol) {
    const TPunkt pos = maler->G.SchildPosition();
    auto rot = [&] {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 100; x < 140; ++x) {
                const QColor c = maler->TischBild.pixelColor(pos.x + x, pos.y + y);
                n += c.red() > 120 && c.green() < 60 && c.blue() < 70;
            }
        return n;
    };
    tisch.Runde = 13;
    tisch.Regeln.CoiffeurRundenTrumpf[3] = TMisere;
    struct TFall {
        TCoiffeurTyp Art;
        byte Status;
        bool Misere;
    } faelle[] = {{Coiff2, Im_Spiel, true}, {Coiff2, KartenGeordnet, false}, {Coiff1, Im_Spiel, false}};
    for (const TFall& f : faelle) {
        tisch.Regeln.CoiffeurArt = f.Art;
        tisch.set_state(0, static_cast<status>(f.Status), true);
        // Not forced: the change of the symbol alone redraws the sign.
        maler->TrumpfZeigen(obenabe, false);
        EXPECT_EQ(rot() > 20, f.Misere) << int{f.Art} << " " << StatusName(f.Status);
    }
}

TEST_F(TMalerTest, LangeNamenWerdenGekuerzt) {
    struct LangeNamen : tischtest::TTestUmgebung {
        std::string SitzName(int sitz) override {
            return sitz == 3 ? "Maximiliane-Theodora von Wattenwyl" : TTestUmgebung::SitzName(sitz);
        }
    } namen;
    TTisch t(namen);
    TTischMaler m(t, umg);
    m.HintergrundAufbauen(1, false, true);
    m.TrumpfZeigen(Herz, true);
    // Seat 3 is right-aligned in the upper row: nothing of it reaches into the symbol or the left half.
    const TPunkt pos = m.G.SchildPosition();
    int schwarz = 0;
    for (int y = 5; y < 20; ++y)
        for (int x = 5; x < 240 - 5 - 94 - 1; ++x)
            if (x > 60) schwarz += qGray(m.TischBild.pixel(pos.x + x, pos.y + y)) < 60;
    EXPECT_EQ(schwarz, 0);
}

TEST_F(TMalerTest, DifferenzlerPanelUndStandbox) {
    maler->PunktePanelZeichnen(40, 12);
    const TRechteck p1 = maler->G.PunktePanel(1);
    EXPECT_FALSE(maler->TischBild.copy(p1.left, p1.top, p1.Breite(), p1.Hoehe()) ==
                 maler->TischHintergrund().copy(p1.left, p1.top, p1.Breite(), p1.Hoehe()));
    maler->PunktePanelZeichnen(-1, -1);
    EXPECT_TRUE(maler->TischBild.copy(p1.left, p1.top, p1.Breite(), p1.Hoehe()) ==
                maler->TischHintergrund().copy(p1.left, p1.top, p1.Breite(), p1.Hoehe()));

    TStandEingaben e;
    e.HatGesamtstand = true;
    e.Gesamt = {0, 100, 100, 90, 80};
    e.Namen = {"", "Sie", "Paula", "Hans", "Vreni"};
    e.Runde = 3;
    e.SpielName = "Molotow";
    umg.Melden = true;
    maler->SchlussstandZeichnen(true, e);
    ASSERT_EQ(umg.Gemeldet.size(), 1u);
    EXPECT_EQ(umg.Gemeldet[0], "Molotow nach Runde 2: 1. Sie 100, 1. Paula 100, 3. Hans 90, 4. Vreni 80");
    // The box is darkened by 20 %.
    const QRgb hell = maler->TischHintergrund().pixel(StandBox.left + 2, StandBox.top + 108);
    const QRgb dunkel = maler->TischBild.pixel(StandBox.left + 2, StandBox.top + 108);
    EXPECT_EQ(qRed(dunkel), KanalAbdunkeln(20, qRed(hell)));
    // Erasing records the history, also without totals.
    TStandEingaben leer;
    leer.Runde = 4;
    maler->SchlussstandZeichnen(false, leer);
    EXPECT_EQ(umg.Einstellungen["LetzteRunde.Nr"], "4");
    EXPECT_EQ(umg.Einstellungen["RaVerlauf.2_4"], "0");
    EXPECT_EQ(umg.Ablauf.back(), "RaVerlauf_4_4=0");
    EXPECT_TRUE(maler->TischBild.copy(35, 20, 270, 110) == maler->TischHintergrund().copy(35, 20, 270, 110));
}

TEST_F(TMalerTest, OffenerDifferenzlerZeigtDiePanelsAllerSitze) {
    tisch.Modus = Differenzler;
    tisch.Wertung.DiffOffen = true;
    tisch.set_state(1, Im_Spiel, true);
    for (int s = 1; s <= 4; ++s) tisch.Diff().Ansage[s] = 10 * s;
    auto leer = [&](int sitz) {
        const TRechteck r = maler->G.PunktePanel(sitz);
        return maler->TischBild.copy(r.left, r.top, r.Breite(), r.Hoehe()) ==
               maler->TischHintergrund().copy(r.left, r.top, r.Breite(), r.Hoehe());
    };
    maler->PunktePanelZeichnen(10, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_FALSE(leer(s)) << s;
    // While the others still announce, only seat 1's panel changes.
    tisch.set_state(1, WartenBisAlleAngesagt, true);
    maler->PunktePanelZeichnen(-1, 0);
    EXPECT_TRUE(leer(1));
    for (int s = 2; s <= 4; ++s) EXPECT_FALSE(leer(s)) << s;
    tisch.set_state(1, Im_Spiel, true);
    maler->PunktePanelZeichnen(-1, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(leer(s)) << s;
}

TEST_F(TMalerTest, StandboxFuerJedeSpielartMitTotalen) {
    tisch.Runde = 2;
    tisch.MisereModus = 1;
    for (int s = 1; s <= 4; ++s) tisch.MatchStand[s] = 5 * s;
    for (spielart art : {Differenzler, Sticheansagen, Handjass, MisereMolotow, AlveraSchieber}) {
        tisch.Modus = art;
        const TStandEingaben e = maler->StandEingabenVonTisch();
        EXPECT_TRUE(e.HatGesamtstand) << int(art);
        EXPECT_TRUE(e.Misere);
        EXPECT_EQ(e.Gesamt[4], 20);
    }
    for (spielart art : {Sternhalma, Replay, KeinSpiel}) {
        tisch.Modus = art;
        EXPECT_FALSE(maler->StandEingabenVonTisch().HatGesamtstand) << int(art);
    }
    tisch.Modus = Differenzler;
    tisch.Runde = 1;
    EXPECT_FALSE(maler->StandEingabenVonTisch().HatGesamtstand);
}

TEST_F(TMalerTest, AnsageScheibenNurBeiAenderung) {
    tisch.Modus = Sticheansagen;
    tisch.set_state(1, sage_1, true);
    // 3, 10, 5 and none: digits for seats 1 and 3, the no-number sign for 10, seat 4 clear.
    const int ansagen[5] = {-1, 3, 10, 5, -1};
    for (int i = 1; i <= 4; ++i) tisch.Sticheln().SticheAnsagen[i] = ansagen[i];
    auto feldGleich = [&](int sitz) {
        const TRechteck r = maler->G.SitzBildFelder[sitz];
        return maler->TischBild.copy(r.left, r.top, 80, 80) ==
               maler->TischHintergrund().copy(r.left, r.top, 80, 80);
    };
    auto rot = [&](int sitz) {
        const TRechteck r = maler->G.SitzBildFelder[sitz];
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const QColor c = maler->TischBild.pixelColor(x, y);
                n += c.red() > 150 && c.green() < 60;
            }
        return n;
    };
    maler->AnsagenZeichnen();
    EXPECT_FALSE(feldGleich(1));
    EXPECT_FALSE(feldGleich(3));
    EXPECT_TRUE(feldGleich(4));
    EXPECT_GT(rot(2), 50);
    EXPECT_EQ(rot(1), 0);
    EXPECT_EQ(maler->LetzteAnsagenAnzeige, "3X5X");
    umg.Aktualisiert.clear();
    maler->AnsagenZeichnen();
    EXPECT_TRUE(umg.Aktualisiert.empty());
    // The first card of play clears the discs.
    tisch.set_state(1, Im_Spiel, true);
    tisch.Spiel.KartenGespielt = 1;
    maler->AnsagenZeichnen();
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(feldGleich(i));
}

// The Sticheln number chooser: the "0" only when it may be said, a forbidden number and those
// below the minimum dimmed, the rest yellow.
TEST_F(TMalerTest, ZahlenwahlDimmtVerboteneUndZeigtDieNullNurWennErlaubt) {
    tisch.Modus = Sticheansagen;
    tisch.set_state(1, sage_1, true);
    auto farbe = [&](int n, QColor soll) {
        int treffer = 0;
        for (int y = WahlBereich.top; y < WahlBereich.top + 60; ++y)
            for (int x = WahlBereich.left + 30 * n; x < WahlBereich.left + 30 * n + 26; ++x)
                treffer += maler->Fenster.pixelColor(x, y) == soll;
        return treffer;
    };
    const QColor gelb(Qt::yellow), dunkel(20, 70, 20);
    struct {
        int Minimum, Verboten;
        bool Null;
        int Gedimmt;  // 0: none
    } faelle[] = {{0, 0, false, 0}, {0, 3, true, 3}, {2, -1, true, 1}};
    for (const auto& f : faelle) {
        maler->StichAnsageWahlZeichnen(f.Minimum, f.Verboten, nullptr, true);
        EXPECT_EQ(farbe(0, gelb) > 20, f.Null) << f.Verboten;
        for (int n = 1; n <= 9; ++n) {
            const bool gedimmt = n == f.Gedimmt;
            EXPECT_EQ(farbe(n, gelb) > 20, !gedimmt) << n;
            EXPECT_EQ(farbe(n, dunkel) > 20, gedimmt) << n;
        }
    }
    // Removed: the table picture again.
    maler->StichAnsageWahlZeichnen(0, -1, nullptr, false);
    EXPECT_TRUE(WieTischBild(WahlBereich));
}

// The six round trump-choice pictures at (40k, 270), the table showing around each circle; the
// label "Ansage" only beside a visible estimate field.
TEST_F(TMalerTest, TrumpfwahlbilderUndAnsageLabel) {
    tisch.Modus = Sticheansagen;
    QImage bild = maler->TischBild.copy();
    QPainter p(&bild);
    maler->TrumpfWahlBilderZeichnen(p);
    p.end();
    const int trumpf[7] = {0, Herz, Schaufel, Ecken, Kreuz, obenabe, undenufe};
    for (int k = 1; k <= 6; ++k) {
        const QImage symbol = maler->TrumpfSymbolBild(trumpf[k]);
        const QImage kreis = bild.copy(40 * k, 270, 40, 40);
        EXPECT_EQ(kreis.pixel(20, 20), symbol.pixel(20, 20)) << k;
        // A corner of the square lies outside the circle.
        EXPECT_EQ(kreis.pixel(1, 1), maler->TischBild.pixel(40 * k + 1, 271)) << k;
    }
    tisch.set_state(1, Warte_auf_Eingabe, true);
    const TRechteck r = maler->G.AnsageBereich();
    const TRechteck label{r.left, r.top, r.right, r.top + 30};
    maler->AnsageZeigen(nullptr);
    EXPECT_TRUE(WieTischBild(label));
    maler->Flags.SchaetzungsFeldSichtbar = true;
    maler->AnsageZeigen(nullptr);
    EXPECT_FALSE(WieTischBild(label));
}

TEST_F(TMalerTest, BietbereichLoeschenSetztGeboteZurueckAusserDemBietenden) {
    tisch.Modus = Sticheansagen;
    maler->FormPaint();
    for (int i = 1; i <= 4; ++i) {
        tisch.Sticheln().SticheAnsagen[i] = i;
        maler->GebotsZeichen[i] = std::to_string(i);
        const TRechteck r = maler->G.BietBereich(i);
        QPainter(&maler->Fenster).fillRect(r.left, r.top, r.Breite(), r.Hoehe(), Qt::magenta);
    }
    tisch.set_state(1, Es_wird_geboten, true);
    tisch.Sticheln().Bieter = 3;
    maler->BietbildBereichLoeschen();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(WieTischBild(maler->G.BietBereich(i))) << i;
        EXPECT_EQ(tisch.Sticheln().SticheAnsagen[i], i == 3 ? 3 : -1) << i;
        EXPECT_EQ(maler->GebotsZeichen[i], i == 3 ? "3" : " ") << i;
    }
    tisch.set_state(1, sage_1, true);
    maler->BietbildBereichLoeschen();
    EXPECT_EQ(tisch.Sticheln().SticheAnsagen[3], -1);

    // Drawn discs go with every announcement.
    tisch.Sticheln().SticheAnsagen[2] = 4;
    maler->AnsagenZeichnen();
    const TRechteck r = maler->G.SitzBildFelder[2];
    EXPECT_FALSE(maler->TischBild.copy(r.left, r.top, 80, 80) ==
                 maler->TischHintergrund().copy(r.left, r.top, 80, 80));
    maler->BietbilderNeuZeichnen();
    EXPECT_EQ(tisch.Sticheln().SticheAnsagen[2], -1);
    EXPECT_FALSE(maler->Flags.AnsagenSichtbar);
    for (int i = 1; i <= 4; ++i) {
        const TRechteck f = maler->G.SitzBildFelder[i];
        EXPECT_TRUE(WieTischBild(f)) << i;
        EXPECT_TRUE(maler->TischBild.copy(f.left, f.top, 80, 80) ==
                    maler->TischHintergrund().copy(f.left, f.top, 80, 80))
            << i;
    }
}

TEST_F(TMalerTest, WeisTextPasstInsPanelUndBleibtObenBisErGeht) {
    SpielenBisKarten(1);
    maler->FormPaint();
    // Four digits are wider than the square: a smaller font, still 4 pixels from the left edge.
    maler->WeisPanelTextZeigen(4, "1000");
    const TRechteck r = maler->G.WeisPanel(4);
    ASSERT_TRUE(maler->WeisPanelRechteck);
    EXPECT_EQ(*maler->WeisPanelRechteck, r);
    EXPECT_EQ(maler->WeisPanelText, "1000");
    auto gelb = [&](int von, int bis) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left + von; x < r.left + bis; ++x) {
                const QColor c = maler->Fenster.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 200 && c.blue() < 100;
            }
        return n;
    };
    auto rot = [&] { return maler->Fenster.pixelColor(r.left + 1, r.top + 1) == QColor(200, 20, 20); };
    EXPECT_TRUE(rot());
    EXPECT_EQ(gelb(0, 4), 0);
    EXPECT_GT(gelb(4, 70), 20);
    // It lies above the drawn table: a full repaint and a restored band under it keep it.
    maler->FormPaint();
    EXPECT_TRUE(rot());
    maler->SchlussstandZeichnen(false, maler->StandEingabenVonTisch());
    maler->TischMitteWiederherstellen();
    EXPECT_TRUE(rot());
    // The next text replaces it (one square), and hiding gives the table back.
    maler->WeisPanelTextZeigen(2, "50");
    EXPECT_TRUE(WieTischBild(r));
    const TRechteck r2 = maler->G.WeisPanel(2);
    EXPECT_EQ(*maler->WeisPanelRechteck, r2);
    maler->WeisPanelVerbergen();
    EXPECT_FALSE(maler->WeisPanelRechteck);
    EXPECT_TRUE(WieTischBild(r2));
    maler->FormPaint();
    EXPECT_TRUE(WieTischBild(r2));
}

TEST_F(TMalerTest, AusteilenBringtNeunKartenInDieHand) {
    SpielenBisKarten(0);
    maler->FormPaint();
    struct Laufuhr : tischrollen::TMalerDouble {
        std::uint32_t Jetzt = 0;
        std::map<std::string, std::string> Gesetzt;
        std::uint32_t TickZahl() override { return Jetzt += 5; }
        bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
            Gesetzt[a + "." + k] = w;
            return true;
        }
    } uhr;
    TTischMaler m(tisch, uhr);
    m.VorErstemZeigen = false;
    m.HintergrundAufbauen(1, false, true);
    m.KartenAusteilenAnimieren(tisch.Spiel);
    for (int s = 1; s <= 9; ++s)
        EXPECT_TRUE(ZeigtKarteIn(m.Fenster, m.KartenBild, HandSlotPosition(s), tisch.Spiel.Hand[1][s],
                                 s < 9 ? 67 : 86))
            << s;
    const std::string schluessel = "KSpeed.Sp_" + std::to_string(tisch.Spiel.Geber) + "_gibt";
    EXPECT_EQ(uhr.Gesetzt[schluessel], tisch.Spiel.Geber == 3 ? "26" : "20");
}

// The sorting runs on the painter's clock (no sleeping): frame after frame of the hand strip
// until the plan's time is over, and the sorted hand stays.
TEST_F(TMalerTest, HandWirdImTaktDerUhrGeordnet) {
    SpielenBisKarten(0);
    maler->FormPaint();
    struct Laufuhr : tischrollen::TMalerDouble {
        std::uint32_t Jetzt = 0;
        std::vector<TRechteck> Bilder;
        std::vector<std::string> Log;
        std::uint32_t TickZahl() override { return Jetzt += 5; }
        void FensterSofortZeigen(const TRechteck& r) override { Bilder.push_back(r); }
        void FehlerLoggen(const std::string& t) override { Log.push_back(t); }
    } uhr;
    TTischMaler m(tisch, uhr);
    BilderUebernehmen(m);
    // As the table hands them over: the dealt cards no longer marked played.
    Feld<TKarte, 1, 9> vorher = tisch.Spiel.Hand[1], nachher{};
    for (TKarte& k : vorher) k.Gespielt = 0;
    for (int s = 1; s <= 9; ++s) nachher[s] = vorher[10 - s];
    m.HandOrdnenAnimieren(vorher, nachher);
    for (int s = 1; s <= 9; ++s)
        EXPECT_TRUE(ZeigtKarteIn(m.Fenster, m.KartenBild, HandSlotPosition(s), nachher[s], s < 9 ? 67 : 86))
            << s;
    EXPECT_TRUE(uhr.Log.empty()) << uhr.Log.front();
    ASSERT_GT(uhr.Bilder.size(), 17u);
    for (const TRechteck& r : uhr.Bilder) EXPECT_EQ(r, m.G.HandStreifen());
    EXPECT_GE(uhr.Jetzt, HandOrdnenPlanen(vorher, nachher, m.GibtTempo).Dauer);
}

}  // namespace
