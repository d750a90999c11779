#include "platform/screenshot.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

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
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.toImage().convertToFormat(QImage::Format_RGB888).save(&puffer, "JPG")) return {};
    return std::vector<unsigned char>(daten.begin(), daten.end());
}

}  // namespace platform
