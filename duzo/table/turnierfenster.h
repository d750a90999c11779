#pragma once
// The offline tournament's window "kv_turnier": the bracket of the three stages, at the start the
// boxes for the tournament's and the player's names and the stage kinds dialog, after each game
// the outcome. The tournament itself (draw, evaluation, flow) lives in duzo/engine/turnier.h.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <string>

#include "duzo/engine/turnier.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace duzo {
class TTisch;
}

namespace duzo::table {

// "OK" of the kinds dialog: selected index + 1 of each list (0: none) packed as the draw reads it.
std::int32_t TurnierArtenWahlPacken(int viertel, int halb, int final);

// The outcome told after a game (stage 2..4 of the tournament); empty at stage 1. `name` is the
// tournament's name as the window shows it.
std::string TurnierErgebnisText(const TOfflineTurnier& t, const std::string& name);
// The user is out or the tournament is decided once the outcome is told.
bool TurnierNachErgebnisVorbei(const TOfflineTurnier& t);
// The window's caption; `vorbei`: the tournament mode has ended.
std::string TurnierFensterTitel(const TOfflineTurnier& t, bool vorbei, const std::string& name);
// A bar's name cut by its last character while name and points need 100 pixels or more.
std::string TurnierEintragName(std::string name, std::int32_t punkte,
                               const std::function<int(const std::string&)>& breite);

class TTurnierJassvarianten : public QDialog {
  public:
    // lesen/schreiben: the settings ([Allgemein] T14F, T12F, T11F).
    using TLeser = std::function<int(const std::string&, int)>;
    using TSchreiber = std::function<void(const std::string&, int)>;
    TTurnierJassvarianten(TLeser lesen, TSchreiber schreiben, QWidget* eltern = nullptr);
    ~TTurnierJassvarianten() override;
    // The packed choice after "OK"; 0 after "Abbrechen" or the close box.
    std::int32_t Wahl() const { return FWahl; }
    std::array<QComboBox*, 3> Listen{};
    QPushButton *OkKnopf = nullptr, *AbbrechenKnopf = nullptr;
    void accept() override;

  private:
    TSchreiber FSchreiben;
    std::int32_t FWahl = 0;
};

class TTurnierFenster : public QDialog {
  public:
    TTurnierFenster(TTisch& tisch, QWidget* eltern = nullptr);

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    bool NamenUebernommen() const { return FNamenUebernommen; }
    // "Weiter": at stage 1 first takes the names and draws the field, then closes.
    void Weiter();
    // "Wähle Jassvarianten".
    void JassvariantenWaehlen();
    // The bracket as last drawn.
    const QImage& Bild() const { return FBild; }
    // Closed by the dialog handler's OK: as "Weiter" (the names are taken first when still open).
    void accept() override;
    void reject() override;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    bool SchliessenErlaubt();
    void Schliessen();
    void TableauZeichnen();
    void TitelSetzen();
    TTisch& Tisch;
    TOfflineTurnier& T;
    bool FNamenUebernommen = false, FRegulaer = false;
    QImage FBild;
};

}  // namespace duzo::table
