/*
 * Two settings dialogs that read their values from the settings service when built and write them
 * back from their buttons. In the first, a saved text becomes a list in row order, the arrow
 * buttons swap neighbours in it, and "Übernehmen" or OK turns it back into text; the list widget
 * is only a view, rebuilt from Liste after a move. The second holds three check boxes that its OK
 * button saves together.
 */
#include "duzo/table/coiffeureinst.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "duzo/table/bilder.h"

namespace duzo::table {

const char* const kCoiffeurListenNamen[6] = {"Herz", "Ecken", "Kreuz", "Schaufel", "obenabe", "untenrauf"};

// Text and list are inverse permutations: the text holds a row digit per mode, the list a mode per
// row. "120345" puts mode 0 in row 1, mode 1 in row 2 and mode 2 in row 0, which gives {2, 0, 1,
// 3, 4, 5}.
std::array<int, 6> CoiffeurListeAusText(const std::optional<std::string>& text) {
    std::string t = text.value_or("321045");
    bool gut = t.size() == 6;
    // Six characters that contain all six digits leave no room for a duplicate, so this proves a
    // permutation; the digits serve as array indices below.
    for (char z = '0'; gut && z <= '5'; ++z) gut = t.find(z) != std::string::npos;
    if (!gut) t = "321045";
    std::array<int, 6> liste{};
    for (int modus = 0; modus < 6; ++modus)
        liste[static_cast<std::size_t>(t[static_cast<std::size_t>(modus)] - '0')] = modus;
    return liste;
}

// The values index the text, so liste must hold 0..5 once each. {2, 0, 1, 3, 4, 5} sets t[2]='0',
// t[0]='1', t[1]='2' and gives "120345" again.
std::string CoiffeurTextAusListe(const std::array<int, 6>& liste) {
    std::string t(6, '0');
    for (int k = 0; k < 6; ++k)
        t[static_cast<std::size_t>(liste[static_cast<std::size_t>(k)])] = static_cast<char>('0' + k);
    return t;
}

TCoiffeurEinst::TCoiffeurEinst(duzo::TEinstellungsDienst& ini, QWidget* parent) : QDialog(parent), FIni(ini) {
    setObjectName("Coiffeur_Einst");
    setWindowTitle("Einstellungen Coiffeur-Schieber");
    setFixedSize(363, 229);
    auto* titel = new QLabel("Bewertung der Trümpfe:", this);
    titel->setGeometry(10, 8, 240, 20);
    auto* oben = new QLabel("x1", this);
    oben->setGeometry(10, 32, 30, 20);
    auto* unten = new QLabel("x6", this);
    unten->setGeometry(10, 178, 30, 20);
    FListe = new QListWidget(this);
    FListe->setObjectName("ListBox1");
    FListe->setFont(TischSchrift(22));
    FListe->setGeometry(40, 32, 170, 6 * 26 + 4);
    auto* rauf = new QPushButton("▲", this);
    rauf->setObjectName("SpeedButton1");
    rauf->setGeometry(220, 60, 30, 30);
    auto* runter = new QPushButton("▼", this);
    runter->setObjectName("SpeedButton2");
    runter->setGeometry(220, 100, 30, 30);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setGeometry(270, 32, 80, 28);
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Abbrechen");
    abbrechen->setGeometry(270, 66, 80, 28);
    FUebernehmen = new QPushButton("Übernehmen", this);
    FUebernehmen->setObjectName("Uebernehmen");
    FUebernehmen->setGeometry(270, 100, 80, 28);
    FUebernehmen->setEnabled(false);
    connect(rauf, &QPushButton::clicked, this, [this] { Verschieben(-1); });
    connect(runter, &QPushButton::clicked, this, [this] { Verschieben(1); });
    connect(FUebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    // OK writes even when nothing was moved, so a missing or malformed saved text is then replaced
    // by the default order.
    connect(ok, &QPushButton::clicked, this, [this] {
        Uebernehmen();
        accept();
    });
    // Cancelling drops only the moves made since the last "Übernehmen"; what that wrote stays.
    connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
    Liste = CoiffeurListeAusText(FIni.EinstellungLesen("Coiffeur", "Vielfach"));
    ListeZeigen(0);
}

void TCoiffeurEinst::ListeZeigen(int auswahl) {
    FListe->clear();
    for (int modus : Liste) FListe->addItem(kCoiffeurListenNamen[modus]);
    FListe->setCurrentRow(auswahl);
}

void TCoiffeurEinst::Verschieben(int richtung) {
    const int k = FListe->currentRow();
    const int ziel = k + richtung;
    // currentRow is -1 when no row is selected; a move past either end is ignored and does not
    // enable "Übernehmen".
    if (k < 0 || ziel < 0 || ziel > 5) return;
    std::swap(Liste[static_cast<std::size_t>(k)], Liste[static_cast<std::size_t>(ziel)]);
    // Rebuilding the list loses the selection, so the target row is selected anew and repeated
    // clicks carry the same mode on.
    ListeZeigen(ziel);
    FUebernehmen->setEnabled(true);
}

void TCoiffeurEinst::Uebernehmen() {
    FIni.EinstellungSchreiben("Coiffeur", "Vielfach", CoiffeurTextAusListe(Liste));
    FUebernehmen->setEnabled(false);
}

TTurnierCoiffBew::TTurnierCoiffBew(duzo::TEinstellungsDienst& ini, QWidget* parent) : QDialog(parent) {
    setObjectName("TurnierCoiffBew");
    setWindowTitle("Turnier Coiffer Einstellungen");
    setFixedSize(260, 150);
    // A missing key gives the default, but a key that is present with any text other than these
    // three counts as off.
    auto lesen = [&](const char* schluessel, bool standard) {
        const auto w = ini.EinstellungLesen("TurnierCoiffeur", schluessel);
        return w ? *w == "1" || *w == "true" || *w == "True" : standard;
    };
    AllesEinfach = new QCheckBox("Alles zählt einfach", this);
    AllesEinfach->setGeometry(12, 10, 240, 24);
    AllesEinfach->setChecked(lesen("AllesEinfach", true));
    MatchBonus = new QCheckBox("Mit Matchbonus", this);
    MatchBonus->setGeometry(12, 38, 240, 24);
    MatchBonus->setChecked(lesen("MatchBonus", false));
    Runden = new QCheckBox("Resultate werden \"gerundet\"", this);
    Runden->setGeometry(12, 66, 240, 24);
    Runden->setChecked(lesen("Runden", true));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OK");
    ok->setGeometry(90, 105, 80, 28);
    // The settings service is held by reference and must outlive the window. Closing without OK
    // writes nothing.
    connect(ok, &QPushButton::clicked, this, [this, &ini] {
        ini.EinstellungSchreiben("TurnierCoiffeur", "AllesEinfach", AllesEinfach->isChecked() ? "1" : "0");
        ini.EinstellungSchreiben("TurnierCoiffeur", "MatchBonus", MatchBonus->isChecked() ? "1" : "0");
        ini.EinstellungSchreiben("TurnierCoiffeur", "Runden", Runden->isChecked() ? "1" : "0");
        accept();
    });
}

}  // namespace duzo::table
