#pragma once
// What the settings dialogs need of the program: the options file they read and write, the data
// folder, the product's name, the window they belong to and the table's repaint. The program
// fills it once; tests fill it with a temporary file.

#include <functional>
#include <string>

class QWidget;

namespace common {
class TMeinIniFile;
}

namespace duzo::table {

struct TEinstellungsUmgebung {
    common::TMeinIniFile* Ini = nullptr;
    std::string DatenVerzeichnis;  // ends with "/"
    std::string Produkt = "Duzo";
    QWidget* Eltern = nullptr;
    std::function<void()> TischNeuZeichnen = [] {};
    std::function<void(const std::string&)> FehlerLoggen = [](const std::string&) {};
};

// The window at its place stored under its form name (at x, y when none; -1 centres), fully on
// its screen.
void FensterPlatzieren(QWidget& w, common::TMeinIniFile& ini, const std::string& name, int x = -1,
                       int y = -1);
void FensterPositionMerken(const QWidget& w, common::TMeinIniFile& ini, const std::string& name);

// A Windows colour value (red in the lowest byte, then green, then blue) and its parts.
constexpr int FarbWert(int rot, int gruen, int blau) {
    return (rot & 255) | ((gruen & 255) << 8) | ((blau & 255) << 16);
}
constexpr int RotVon(int farbe) {
    return farbe & 255;
}
constexpr int GruenVon(int farbe) {
    return (farbe >> 8) & 255;
}
constexpr int BlauVon(int farbe) {
    return (farbe >> 16) & 255;
}

}  // namespace duzo::table
