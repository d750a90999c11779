#include "platform/screenshot.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <thread>

namespace platform {

std::vector<unsigned char> windowPictureJpeg(QWidget& window, const std::vector<std::string>& lines) {
    if (!window.isVisible() || window.isMinimized()) return {};
    window.raise();
    window.repaint();
    QPixmap bild;
    if (QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        bild = screen->grabWindow(window.winId(), 0, 0, window.width(), window.height());
    }
    // Where the window system hands out no screen contents (Wayland, no compositor), the window
    // paints itself.
    if (bild.isNull() || bild.size() != window.size()) bild = window.grab();
    if (bild.isNull()) return {};
    {
        QPainter p(&bild);
        QFont schrift("Arial");
        schrift.setPixelSize(20);
        schrift.setBold(true);
        p.setFont(schrift);
        p.setPen(Qt::black);
        int y = 40;
        for (const std::string& zeile : lines) {
            p.drawText(20, y, QString::fromStdString(zeile));
            y += 30;
        }
    }
    const QImage rgb = bild.toImage().convertToFormat(QImage::Format_RGB888);
    // The JPEG library keeps thread-local data in the plugin it is loaded with. Encoded on a
    // thread of its own, which ends here, that data goes with the thread instead of staying on
    // the GUI thread until the process ends.
    QByteArray daten;
    bool kodiert = false;
    std::thread([&] {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        kodiert = rgb.save(&puffer, "JPG");
    }).join();
    if (!kodiert) return {};
    return std::vector<unsigned char>(daten.begin(), daten.end());
}

}  // namespace platform
