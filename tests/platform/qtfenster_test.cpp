/*
 * Checks the Qt side of the platform code with real widgets: message boxes that are built but not
 * shown, the JPEG picture of a window with text lines written into it, and placing a window behind
 * a foreign one. Each test builds its own QApplication first, since widgets need one and no two
 * may exist at the same time.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "platform/messagebox_qt.h"
#include "platform/screenshot.h"
#include "platform/translations.h"
#include "platform/windoworder.h"

using namespace platform;

namespace {

// The member order matters: QApplication keeps references to argc and argv, so they are declared
// before app and destroyed after it.
struct WidgetAnwendung {
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

TEST(QtFenster, BoxesSpeakGermanAndShowTheIconOfTheirKind) {
    WidgetAnwendung a;
    ASSERT_TRUE(loadGermanTranslations());
    const struct {
        MessageBoxKind kind;
        QMessageBox::Icon icon;
    } faelle[] = {
        {MessageBoxKind::Error, QMessageBox::Critical},
        {MessageBoxKind::Information, QMessageBox::Information},
        {MessageBoxKind::Warning, QMessageBox::Warning},
        {MessageBoxKind::Question, QMessageBox::Question},
    };
    for (const auto& f : faelle) EXPECT_EQ(makeMessageBox(f.kind, "T", "x")->icon(), f.icon);

    auto frage = makeMessageBox(MessageBoxKind::Question, "Jass", "Weiter?", false);
    ASSERT_NE(frage->button(QMessageBox::Yes), nullptr);
    // Qt marks a button's shortcut letter with '&' inside the text, so the mark is removed before
    // comparing.
    EXPECT_EQ(frage->button(QMessageBox::Yes)->text().remove('&'), "Ja");
    EXPECT_EQ(frage->button(QMessageBox::No)->text().remove('&'), "Nein");
    // The false passed above makes No the default; the cast only brings both pointers to one type.
    EXPECT_EQ(static_cast<QAbstractButton*>(frage->defaultButton()), frage->button(QMessageBox::No));
    EXPECT_EQ(makeMessageBox(MessageBoxKind::Warning, "Jass", "Achtung")->button(QMessageBox::Yes), nullptr);
}

TEST(QtFenster, PictureOfAShownWindowCarriesItsLines) {
    WidgetAnwendung a;
    QWidget fenster;
    fenster.resize(200, 120);
    QPalette weiss = fenster.palette();
    weiss.setColor(QPalette::Window, Qt::white);
    fenster.setPalette(weiss);
    fenster.setAutoFillBackground(true);
    EXPECT_TRUE(windowPictureJpeg(fenster, {"Code"}).empty());  // hidden: no picture
    fenster.show();
    const std::vector<unsigned char> jpeg = windowPictureJpeg(fenster, {"XXXXXXXX"});
    ASSERT_GT(jpeg.size(), 2u);
    // 0xFF 0xD8 is the marker a JPEG stream starts with.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    QImage bild;
    ASSERT_TRUE(bild.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPG"));
    EXPECT_EQ(bild.size(), QSize(200, 120));
    // The line is written in black on the white window.
    int dunkel = 0;
    // The strip is 160 by 25 pixels, 4000 in total. JPEG is lossy, so the checks use grey limits
    // and a minimum count instead of exact colours.
    for (int y = 20; y < 45; ++y)
        for (int x = 20; x < 180; ++x) dunkel += qGray(bild.pixel(x, y)) < 100;
    EXPECT_GT(dunkel, 20);
    EXPECT_GT(qGray(bild.pixel(100, 110)), 200);
    fenster.showMinimized();
    EXPECT_TRUE(windowPictureJpeg(fenster, {}).empty());
}

// Without an X server (the tests' offscreen platform, like Wayland) no program may restack its
// window against another's: the call says so and leaves the window alone.
TEST(QtFenster, PlacingBehindAnotherProgramsWindowNeedsX11) {
    WidgetAnwendung a;
    QWidget w;
    w.setGeometry(10, 20, 200, 100);
    w.show();
    EXPECT_EQ(placeBehind(w, 12345), WindowOrder::NotSupported);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 200, 100));
}

}  // namespace
