#pragma once
// The fonts of the chat window as optionen.txt keeps them in [Chat]: 1 the history, 2 the input
// (height, colour, name and style bits); other text fields take the input's font as well.

#include <string>

#include "common/meininifile.h"

class QWidget;

namespace duzo::shell {

struct TChatSchrift {
    int Hoehe = 18;  // pixels
    int Farbe = 0;   // 0x00BBGGRR
    std::string Name = "Arial";
    int Stil = 0;  // 1 bold, 2 italic, 4 underlined, 8 struck out
};

// [Chat] "h" + n, "c" + n, "n" + n, "s" + n.
TChatSchrift ChatSchriftLesen(const common::TMeinIniFile& ini, int nummer);
// The widget's font and text colour.
void ChatSchriftSetzen(QWidget& feld, const TChatSchrift& schrift);

}  // namespace duzo::shell
