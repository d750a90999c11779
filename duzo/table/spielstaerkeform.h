#pragma once
// "Spielstärke": how long the computer players think (training strength of the other game kinds,
// the Schieber trump choice and card search, their time limits offline and online).

#include <QDialog>

#include <functional>

#include "duzo/table/einstellungsumgebung.h"

class QCheckBox;
class QLineEdit;
class QSlider;

namespace duzo::table {

class TSpielstaerke : public QDialog {
  public:
    // uebernehmen: after every save, with the training strength; the program sets it in memory
    // and reloads the Schieber player's settings, so the next decision uses them.
    TSpielstaerke(TEinstellungsUmgebung& u, std::function<void(int)> uebernehmen);
    // OK: writes the valid values; a faulty time shows its message, its edit turns yellow and
    // the dialog stays open. True when closed.
    bool Button1Click();

    QSlider* TrackBar1 = nullptr;
    QSlider* pcueberlegt = nullptr;
    QLineEdit* zeitlimitetrumpfen = nullptr;
    QCheckBox* trumpfthbox = nullptr;
    QSlider* spiellevel = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* ed1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QCheckBox* ed2 = nullptr;

  protected:
    void done(int r) override;

  private:
    void Laden();
    TEinstellungsUmgebung& U;
    std::function<void(int)> Uebernehmen;
};

}  // namespace duzo::table
