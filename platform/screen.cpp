/*
 * Tells where windows may lie: a test screen comes first, then Qt's screens, then a fixed 1024 ×
 * 768.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

ScreenRect testScreen;

ScreenRect fromQt(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// False before the application object exists and also under a plain QCoreApplication, which has no
// screens to ask.
bool haveGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

ScreenRect primaryScreen() {
    if (testScreen.width > 0) return testScreen;
    if (haveGui())
        if (QScreen* s = QGuiApplication::primaryScreen()) return fromQt(s->geometry());
    return {0, 0, 1024, 768};
}

ScreenRect screenAt(int x, int y) {
    if (testScreen.width > 0) return testScreen;
    if (haveGui()) {
        QScreen* s = QGuiApplication::screenAt(QPoint(x, y));
        if (s == nullptr) s = QGuiApplication::primaryScreen();
        if (s != nullptr) return fromQt(s->availableGeometry());
    }
    return primaryScreen();
}

ScreenRect keepOnScreen(const ScreenRect& window) {
    const ScreenRect s = screenAt(window.x, window.y);
    ScreenRect r = window;
    // The outer max decides for a window that is too large: on a screen from 0 to 1024, x 900 with
    // width 300 gives 724, while width 1200 gives -176 and so 0.
    r.x = std::max(s.x, std::min(r.x, s.x + s.width - r.width));
    r.y = std::max(s.y, std::min(r.y, s.y + s.height - r.height));
    return r;
}

void setScreenForTests(ScreenRect screen) {
    testScreen = screen;
}

}  // namespace platform
