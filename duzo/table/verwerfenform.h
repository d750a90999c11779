#pragma once
// The discard rules of a Schieber player: "Regeln Karten verwerfen." for the suit trumps (per trump
// which suit he asks for when he throws a card of another suit) and "Regeln Karten verwerfen
// (ohne Trumpf)" for obenabe, undenufe and the slaloms. The computer player reads the stored codes.

#include <QDialog>

#include <array>
#include <string>

#include "duzo/table/einstellungsumgebung.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace duzo::table {

// The four suits' names as the dialogs show them.
extern const char* const VerwerfenFarben[4];

// Twelve cells (column by column, three columns of four rows) of a suit trump's value; a value
// whose length is not 24 gives twelve empty cells ("ll").
std::array<std::string, 12> TrumpfZellenLesen(const std::string& wert);
// The value to store; empty when no cell names a suit (the key is then deleted).
std::string TrumpfZellenText(const std::array<std::string, 12>& zellen);
// A cell's code and the entry that shows it ("ll" none, "ee" "<egal>", "1"/"0" + suit digit).
std::string TrumpfZellenAnzeige(const std::string& code);
std::string TrumpfZellenCode(const std::string& eintrag);

// Sixteen cells (four columns of four rows) of a no-trump mode; a value shorter than 32 counts
// as 32 "0".
std::array<std::string, 16> OhneTrumpfZellenLesen(const std::string& wert);
std::string OhneTrumpfZellenAnzeige(const std::string& code);
std::string OhneTrumpfZellenCode(const std::string& eintrag);

class Tverwerfen : public QDialog {
  public:
    Tverwerfen(TEinstellungsUmgebung& u, std::string spieler);
    void TrumpfWaehlen(int trumpf);
    void Button2Click();  // "OK"
    void Button1Click();  // "Abbrechen"
    void Button3Click();  // "Alte Werte"
    void Button4Click();  // the rules without trump
    void Button5Click();  // "Löschen"
    // The cell of row r (suit led) and column c (0..2).
    QComboBox* Zelle(int r, int c) const { return FZellen[static_cast<std::size_t>(c * 4 + r)]; }
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* defaultcheck = nullptr;
    QLineEdit* Spaltenkopf[3] = {};

  protected:
    void done(int r) override;

  private:
    void GitterSpeichern();
    // The tables as they were at opening.
    void Zuruecklegen();
    std::string Abschnitt() const;
    TEinstellungsUmgebung& U;
    std::string P;
    std::array<QComboBox*, 12> FZellen{};
    int FTrumpf = -1;
    bool FNichtSpeichern = false;
    bool FDefaultAnfang = false;
};

class Tverwerfen_ohneTr : public QDialog {
  public:
    Tverwerfen_ohneTr(TEinstellungsUmgebung& u, std::string spieler);
    void Laden();
    void ModusWaehlen(int modus);
    void OkClick();
    void LoeschenClick();
    QComboBox* Zelle(int r, int c) const { return FZellen[static_cast<std::size_t>(c * 4 + r)]; }
    QComboBox* trumpfbox = nullptr;
    QCheckBox* defaultcheck = nullptr;
    const std::array<std::array<std::string, 16>, 4>& Tabellen() const { return FTabellen; }

  protected:
    void done(int r) override;

  private:
    TEinstellungsUmgebung& U;
    std::string P;
    std::array<QComboBox*, 16> FZellen{};
    std::array<std::array<std::string, 16>, 4> FTabellen{};
    int FModus = 0;
    bool FFuellen = false;
    bool FGeschlossen = false;
};

}  // namespace duzo::table
