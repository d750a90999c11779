#pragma once
// "Sidi Optionen": the Sidi Barrani bidding's number fields for opening ("Anbieten") and raising
// ("Nachbieten") by the hand: a suit with or without its Under (with or without the Nell, the Ass,
// by the number of trumps), obenabe, undenufe and Slalom. The fields are shown for the user to look
// at; nothing loads or stores them and "OK" changes nothing. The window keeps its place ([SidiO]
// L, T) and is freed when closed.

#include <QWidget>

#include "duzo/engine/umgebung/grunddienste.h"

class QTabWidget;

namespace duzo::table {

class TSidiOptionenForm : public QWidget {
  public:
    TSidiOptionenForm(duzo::TEinstellungsDienst& ini, QWidget* parent = nullptr);
    ~TSidiOptionenForm() override;

    QTabWidget* Seiten = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void PlatzSpeichern();
    duzo::TEinstellungsDienst& FIni;
};

}  // namespace duzo::table
