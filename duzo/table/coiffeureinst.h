#pragma once
// The Coiffeur settings windows: "Einstellungen Coiffeur-Schieber" orders the six trump modes by
// their rows ([Coiffeur] Vielfach), "Turnier Coiffer Einstellungen" sets the tournament
// Coiffeurjass's three scoring options ([TurnierCoiffeur]).

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "duzo/engine/umgebung/grunddienste.h"

class QListWidget;
class QPushButton;
class QCheckBox;

namespace duzo::table {

// The list of the settings window: row k (0..5) names the mode whose multiplier is k + 1, from
// [Coiffeur] Vielfach (a text that is no permutation of 0..5 gives "321045"); and back.
std::array<int, 6> CoiffeurListeAusText(const std::optional<std::string>& text);
std::string CoiffeurTextAusListe(const std::array<int, 6>& liste);
// The modes' names as the list shows them.
extern const char* const kCoiffeurListenNamen[6];

class TCoiffeurEinst : public QDialog {
  public:
    TCoiffeurEinst(duzo::TEinstellungsDienst& ini, QWidget* parent = nullptr);
    std::array<int, 6> Liste{};
    // The selected row moves up or down (within rows 0..5) and stays selected.
    void Verschieben(int richtung);
    // "Übernehmen": [Coiffeur] Vielfach written.
    void Uebernehmen();

  private:
    void ListeZeigen(int auswahl);
    duzo::TEinstellungsDienst& FIni;
    QListWidget* FListe = nullptr;
    QPushButton* FUebernehmen = nullptr;
};

class TTurnierCoiffBew : public QDialog {
  public:
    TTurnierCoiffBew(duzo::TEinstellungsDienst& ini, QWidget* parent = nullptr);
    QCheckBox* AllesEinfach = nullptr;
    QCheckBox* MatchBonus = nullptr;
    QCheckBox* Runden = nullptr;
};

}  // namespace duzo::table
