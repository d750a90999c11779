// The kept pictures of the start: what goes in comes out alike, the latest few are kept, and a
// damaged file gives no picture rather than a wrong one.
#include "duzo/table/bildablage.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/dateiersetzen.h"
#include "tests/duzo/table/maler_testhilfe.h"

namespace {

using namespace duzo::table;

// A picture of that format with a pixel pattern of its own (alpha varies where there is one).
QImage Muster(int breite, int hoehe, QImage::Format format, int samen) {
    QImage bild(breite, hoehe, format);
    for (int y = 0; y < hoehe; ++y)
        for (int x = 0; x < breite; ++x)
            bild.setPixelColor(x, y,
                               QColor((x * 7 + samen) % 256, (y * 13) % 256, (x + y + samen) % 256,
                                      128 + (x * y + samen) % 128));
    return bild;
}

TEST(BildAblage, KeepsEachFormatAsItWas) {
    const malertest::TOrdner ordner;
    const TBildAblage ablage(ordner.Daten() + "bilder.dat", 4);
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied}) {
        const QImage bild = Muster(37, 11, format, format);
        ASSERT_TRUE(ablage.Ablegen(BildKopf("Muster " + std::to_string(format)), bild));
        const QImage zurueck = ablage.Holen(BildKopf("Muster " + std::to_string(format)));
        EXPECT_EQ(zurueck.format(), format);
        EXPECT_EQ(zurueck, bild) << format;
    }
    // Another picture format is kept as premultiplied ARGB of the same colours.
    const QImage grau = Muster(5, 5, QImage::Format_RGB888, 3);
    ASSERT_TRUE(ablage.Ablegen(BildKopf("grau"), grau));
    EXPECT_EQ(ablage.Holen(BildKopf("grau")), grau.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(ablage.Holen(BildKopf("unbekannt")).isNull());
}

TEST(BildAblage, KeepsTheLatestFewAndAHeadOnce) {
    const malertest::TOrdner ordner;
    const std::string datei = ordner.Daten() + "bilder.dat";
    const TBildAblage ablage(datei, 3);
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(ablage.Ablegen(BildKopf(std::to_string(i)), Muster(4, 4, QImage::Format_RGB32, i)));
    EXPECT_TRUE(ablage.Holen(BildKopf("1")).isNull());
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(ablage.Holen(BildKopf(std::to_string(i))), Muster(4, 4, QImage::Format_RGB32, i));

    // A head kept again replaces its picture and comes first; the others stay.
    ASSERT_TRUE(ablage.Ablegen(BildKopf("2"), Muster(6, 2, QImage::Format_RGB32, 9)));
    ASSERT_TRUE(ablage.Ablegen(BildKopf("5"), Muster(4, 4, QImage::Format_RGB32, 5)));
    // As the file holds it for the next start, too.
    const TBildAblage naechsterStart(datei, 3);
    for (const TBildAblage* a : {&ablage, &naechsterStart}) {
        EXPECT_EQ(a->Holen(BildKopf("2")), Muster(6, 2, QImage::Format_RGB32, 9));
        EXPECT_TRUE(a->Holen(BildKopf("3")).isNull());
        EXPECT_FALSE(a->Holen(BildKopf("4")).isNull());
    }

    // Nothing is kept without a file.
    const TBildAblage ohne("", 3);
    EXPECT_FALSE(ohne.Ablegen(BildKopf("1"), Muster(4, 4, QImage::Format_RGB32, 1)));
    EXPECT_TRUE(ohne.Holen(BildKopf("1")).isNull());
}

TEST(BildAblage, ADamagedFileGivesNoPicture) {
    const malertest::TOrdner ordner;
    const std::string datei = ordner.Daten() + "bilder.dat";
    const TBildAblage ablage(datei, 4);
    ASSERT_TRUE(ablage.Ablegen(BildKopf("a"), Muster(8, 8, QImage::Format_RGB32, 1)));
    const std::string heil = common::DateiLesen(datei).value_or("");
    const std::size_t zeile = heil.find('\n');
    ASSERT_NE(zeile, std::string::npos);
    const std::string rest = heil.substr(zeile);
    for (const std::string& kaputt :
         {heil.substr(0, heil.size() - 1),             // cut short
          std::string("DuzoBild 99999 8 8 4") + rest,  // a head longer than the file
          std::string("DuzoBild 8 8 8 13") + rest,     // a format of other pixel sizes
          std::string("DuzoBild 8 -8 8 4") + rest,     // no size
          std::string("irgendwas\n"), std::string()}) {
        ASSERT_TRUE(common::DateiSicherErsetzen(datei, kaputt));
        const TBildAblage gelesen(datei, 4);
        EXPECT_TRUE(gelesen.Holen(BildKopf("a")).isNull()) << kaputt.substr(0, 24);
        // Keeping a picture afterwards writes a sound file again.
        ASSERT_TRUE(gelesen.Ablegen(BildKopf("b"), Muster(3, 3, QImage::Format_RGB32, 2)));
        EXPECT_EQ(TBildAblage(datei, 4).Holen(BildKopf("b")), Muster(3, 3, QImage::Format_RGB32, 2));
    }
}

TEST(BildAblage, APictureOutlivesItsFileAndIsCopiedWhenDrawnOn) {
    const malertest::TOrdner ordner;
    const std::string datei = ordner.Daten() + "bilder.dat";
    for (const std::string art : {"a", "ab", "abc", "abcd"}) {
        const QImage muster = Muster(9, 5, QImage::Format_ARGB32, static_cast<int>(art.size()));
        // Page tables filled at once or at each page's first touch, in turn: the same pictures.
        const auto seiten = art.size() % 2 == 1 ? common::TDateiAbbild::TSeiten::Vorab
                                                : common::TDateiAbbild::TSeiten::BeiBedarf;
        ASSERT_TRUE(TBildAblage(datei, 4).Ablegen(BildKopf(art), muster));
        // The rows lie on a 16-byte boundary of the file. A file without the spaces that put them
        // there (heads of four lengths: rows on every offset) gives the same pictures.
        const std::string inhalt = common::DateiLesen(datei).value_or("");
        EXPECT_EQ((inhalt.find(BildKopf(art)) + BildKopf(art).size()) % 16, 0u) << art;
        std::string ohneAbstand = inhalt;
        while (ohneAbstand.find(" \n") < ohneAbstand.find('\n'))
            ohneAbstand.erase(ohneAbstand.find(" \n"), 1);
        ASSERT_TRUE(common::DateiSicherErsetzen(datei, ohneAbstand));
        EXPECT_EQ(TBildAblage(datei, 4).Holen(BildKopf(art)), muster) << art;
        EXPECT_EQ(TBildAblage(datei, 4).HolenBeschreibbar(BildKopf(art), seiten), muster) << art;
        ASSERT_TRUE(common::DateiSicherErsetzen(datei, inhalt));
        auto ablage = std::make_unique<TBildAblage>(datei, 4);
        QImage geholt = ablage->Holen(BildKopf(art));
        ASSERT_EQ(geholt, muster) << art;
        // The file replaced and the store gone: the picture still shows what it showed.
        ASSERT_TRUE(ablage->Ablegen(BildKopf(art), Muster(9, 5, QImage::Format_ARGB32, 40)));
        ablage.reset();
        ASSERT_TRUE(TBildAblage(datei, 4).Ablegen(BildKopf(art), Muster(9, 5, QImage::Format_ARGB32, 50)));
        EXPECT_EQ(geholt, muster) << art;
        // Drawing on one picture changes neither another taken from the same contents nor the file.
        TBildAblage zweite(datei, 4);
        const QImage vorher = zweite.Holen(BildKopf(art));
        QImage bemalt = zweite.Holen(BildKopf(art));
        QPainter(&bemalt).fillRect(0, 0, 9, 5, Qt::red);
        EXPECT_EQ(bemalt.pixelColor(4, 2), QColor(Qt::red));
        EXPECT_EQ(zweite.Holen(BildKopf(art)), vorher);
        EXPECT_EQ(TBildAblage(datei, 4).Holen(BildKopf(art)), Muster(9, 5, QImage::Format_ARGB32, 50));
        // A picture to draw on is the same picture; drawn on, it too changes neither another nor
        // the file, also where it comes as a copy of contents kept since the file was read.
        QImage beschreibbar = zweite.HolenBeschreibbar(BildKopf(art), seiten);
        EXPECT_EQ(beschreibbar, vorher);
        QPainter(&beschreibbar).fillRect(2, 1, 3, 2, Qt::blue);
        EXPECT_EQ(beschreibbar.pixelColor(3, 2), QColor(Qt::blue));
        EXPECT_EQ(zweite.Holen(BildKopf(art)), vorher);
        EXPECT_EQ(zweite.HolenBeschreibbar(BildKopf(art), seiten), vorher);
        ASSERT_TRUE(zweite.Ablegen(BildKopf(art), Muster(9, 5, QImage::Format_ARGB32, 60)));
        QImage kopie = zweite.HolenBeschreibbar(BildKopf(art), seiten);
        EXPECT_EQ(kopie, Muster(9, 5, QImage::Format_ARGB32, 60));
        QPainter(&kopie).fillRect(0, 0, 9, 5, Qt::green);
        EXPECT_EQ(zweite.Holen(BildKopf(art)), Muster(9, 5, QImage::Format_ARGB32, 60));
        EXPECT_TRUE(zweite.HolenBeschreibbar(BildKopf("fehlt"), seiten).isNull());
        std::filesystem::remove(datei);
    }
}

}  // namespace
