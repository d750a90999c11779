/*
 * Reads one chat font from the settings into a TChatSchrift and puts such a font on a widget. The
 * two steps are separate, so one font read once can serve several fields.
 */
#include "duzo/shell/chatschrift.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <cstdlib>

namespace duzo::shell {

TChatSchrift ChatSchriftLesen(const common::TMeinIniFile& ini, int nummer) {
    const std::string n = std::to_string(nummer);
    TChatSchrift s;
    // The struct's own defaults are passed as fallback, so a missing key leaves its field
    // unchanged.
    s.Hoehe = ini.ReadInteger("Chat", "h" + n, s.Hoehe);
    s.Farbe = ini.ReadInteger("Chat", "c" + n, s.Farbe);
    s.Name = ini.ReadString("Chat", "n" + n, s.Name);
    s.Stil = ini.ReadInteger("Chat", "s" + n, s.Stil);
    return s;
}

void ChatSchriftSetzen(QWidget& feld, const TChatSchrift& schrift) {
    QFont font(QString::fromStdString(schrift.Name));
    // A height below zero counts the character without its leading; both are taken as its pixels.
    if (schrift.Hoehe != 0) font.setPixelSize(std::abs(schrift.Hoehe));
    // Each bit is tested alone: 5 gives bold and underlined.
    font.setBold((schrift.Stil & 1) != 0);
    font.setItalic((schrift.Stil & 2) != 0);
    font.setUnderline((schrift.Stil & 4) != 0);
    font.setStrikeOut((schrift.Stil & 8) != 0);
    feld.setFont(font);
    // palette() returns a copy, so it has to be set back.
    QPalette p = feld.palette();
    p.setColor(QPalette::Text,
               QColor(schrift.Farbe & 0xff, (schrift.Farbe >> 8) & 0xff, (schrift.Farbe >> 16) & 0xff));
    feld.setPalette(p);
}

}  // namespace duzo::shell
