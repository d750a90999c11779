/*
 * Copies plain values out of each top-level widget, so the returned list holds no pointer into Qt
 * and outlives the windows it describes.
 */
#include "platform/windowlist.h"

#include <QApplication>
#include <QWidget>

namespace platform {

std::vector<WindowInfo> applicationWindows() {
    std::vector<WindowInfo> liste;
    // Widgets need a QApplication: a plain QCoreApplication fails the cast just as a null instance
    // does, and the list stays empty.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return liste;
    const QWidget* aktiv = QApplication::activeWindow();
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        WindowInfo i;
        i.name = w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                           : w->objectName().toStdString();
        const QRect r = w->frameGeometry();
        i.left = r.left();
        i.top = r.top();
        i.width = r.width();
        i.height = r.height();
        i.visible = w->isVisible();
        // Minimized is asked first because a window can carry the minimized and the maximized
        // state together.
        i.state = w->isMinimized()                        ? WindowState::Minimized
                  : w->isMaximized() || w->isFullScreen() ? WindowState::Maximized
                                                          : WindowState::Normal;
        i.focus = w == aktiv;
        liste.push_back(std::move(i));
    }
    return liste;
}

}  // namespace platform
