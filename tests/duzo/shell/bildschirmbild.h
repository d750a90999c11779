#pragma once
// Pictures of the program's windows for a look by eye: DUZO_BILDER names the folder, otherwise
// nothing is saved. Each window's own picture; on a real display also the whole screen as the
// user sees it at that moment. The window is brought to the front first (several programs share
// the one screen); `darunter`, a window pulled to the front after it, shows whether the window
// stays on top of it.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace duzo::shell::testhilfe {

inline void FensterBild(QWidget& w, const std::string& name, QWidget* darunter = nullptr) {
    const char* ordner = std::getenv("DUZO_BILDER");
    if (!ordner) return;
    const QString pfad = QString::fromStdString(std::string(ordner) + "/" + name);
    w.grab().save(pfad + ".png");
    if (QGuiApplication::platformName() != "xcb") return;
    w.window()->raise();
    if (darunter) {
        darunter->window()->raise();
        darunter->activateWindow();
    }
    // The display draws the window and the window manager places it.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QGuiApplication::primaryScreen()->grabWindow(0).save(pfad + "_bildschirm.png");
}

}  // namespace duzo::shell::testhilfe
