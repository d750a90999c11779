/*
 * Checks a function that hands out a QImage already filled with one colour, holding it against an
 * ordinary QImage filled by Qt. Further cases cover drawing on shared copies, the lifetime of the
 * pixel memory, and sizes or formats that yield a null picture.
 */
#include "platform/bildspeicher.h"

#include <gtest/gtest.h>

#include <QPainter>

using platform::VorbelegtesBild;

TEST(VorbelegtesBild, IsAFilledPictureOfItsSizeAndFormatWithQtsRowLayout) {
    struct Fall {
        int Breite, Hoehe;
        QImage::Format Format;
    };
    for (const Fall f : {Fall{794, 530, QImage::Format_RGB32}, Fall{3, 2, QImage::Format_RGB888},
                         Fall{17, 5, QImage::Format_ARGB32_Premultiplied}}) {
        const QColor farbe(240, 240, 255);
        const QImage bild = VorbelegtesBild(f.Breite, f.Hoehe, f.Format, farbe);
        QImage vergleich(f.Breite, f.Hoehe, f.Format);
        vergleich.fill(farbe);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.format(), f.Format);
        // Qt pads rows to a multiple of four bytes: three RGB888 pixels take 9 bytes, yet the row
        // must report 12.
        EXPECT_EQ(bild.bytesPerLine(), vergleich.bytesPerLine()) << f.Breite;
        EXPECT_EQ(bild, vergleich) << f.Breite;
    }
}

TEST(VorbelegtesBild, CopiesShareUntilOneIsDrawnOnAndTheMemoryOutlivesTheFirstOwner) {
    QImage kopie;
    {
        QImage bild = VorbelegtesBild(40, 30, QImage::Format_RGB32, Qt::black);
        kopie = bild;
        QPainter(&bild).fillRect(0, 0, 10, 10, Qt::red);
        EXPECT_EQ(bild.pixelColor(5, 5), QColor(Qt::red));
        EXPECT_EQ(kopie.pixelColor(5, 5), QColor(Qt::black));
        // Drops the red-marked pixels, so that after this block kopie alone keeps the shared
        // memory alive.
        bild = kopie;
    }
    // The last owner still reads and draws on the mapped rows.
    QPainter(&kopie).fillRect(20, 20, 5, 5, Qt::green);
    EXPECT_EQ(kopie.pixelColor(22, 22), QColor(Qt::green));
    EXPECT_EQ(kopie.pixelColor(0, 0), QColor(Qt::black));
}

TEST(VorbelegtesBild, ASizeThatDoesNotFitGivesANullPicture) {
    EXPECT_TRUE(VorbelegtesBild(0, 10, QImage::Format_RGB32, Qt::black).isNull());
    EXPECT_TRUE(VorbelegtesBild(10, -1, QImage::Format_RGB32, Qt::black).isNull());
    // At 4 bytes a pixel this would need 40,000,000,000 bytes.
    EXPECT_TRUE(VorbelegtesBild(100000, 100000, QImage::Format_RGB32, Qt::black).isNull());
    EXPECT_TRUE(VorbelegtesBild(10, 10, QImage::Format_Invalid, Qt::black).isNull());
}
