#pragma once
// The connection wizard "Verbindung mit dem Internet": one player organises the table, states how
// many co-players join and waits for them, the others type in the organiser's address and port and
// connect. When the online client organises the table it fills the fields itself, shows only the
// page of the role it chose and drives the set-up by its commands. The window carries the table
// link's sockets and timers: it exists for as long as a table is linked.

#include <QDialog>

#include <string>

#include "platform/timer.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace duzo::shell {

class TTavolinaForm;
class TProgrammNetzDienste;

class TVerbindung : public QDialog {
  public:
    TVerbindung(TTavolinaForm& form, TProgrammNetzDienste& netz);
    ~TVerbindung() override;

    // The pages (tabs of PageControl1).
    enum TSeite { TabSheet1, TabSheet2, TabSheet3, TabSheet4, TabSheet5 };
    QTabWidget* PageControl1;
    QPlainTextEdit* Memo1;
    QLabel* versions_label;
    QLabel* Warnung;
    QLineEdit *Edit1, *Edit10;  // own address, port (organiser page)
    QPushButton *verbabbruchbutton, *einfachbutton, *Button10, *Button2;
    QLineEdit *Edit5, *Edit9, *Edit6;  // organiser's address, port, own name (client page)
    QLabel* Fortschritt;
    QPushButton *Button6, *Button4;
    QLineEdit *Edit2, *Edit8;  // co-players, own name
    QSpinBox* UpDown1;
    QPushButton *Button1, *Button3, *Button5;
    QLineEdit *Edit3, *Edit4;  // waiting page: count and names
    QPushButton* Button9;
    QLineEdit* Edit13;  // the clock
    QPushButton* Button7;
    platform::Timer Timer1{1000}, Timer2{3000};

    // The window frees itself at its close (set by the close query).
    bool FormFreigeben = false;

    TSeite Seite() const;
    void WizardZuruecksetzen();
    // After an abort: the organiser's and the client's pages are offered again.
    void ServerUndClientSeitenZeigen();
    // Command 205: the client page with the online client's fields; line 1 to the organiser.
    void ClientStarten(const std::string& name, const std::string& adresse, const std::string& port);
    // Command 203: the co-player counter and the own name; the organiser's pages are pressed on.
    void MitspielerSetzen(int anzahl, const std::string& name);
    // The set-up is complete: the window closes (and stays until networked play ends).
    void AlleVerbunden();
    // The names of the linked players on the waiting page.
    void WarteSeiteAktualisieren();
    // The link's sockets and timers go with the window (once); not when the program ends.
    void Freigeben(bool mitLink = true);

    void Button2Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void AbbruchFrage();
    void VerbindungsAbbruchZuruecksetzen();
    void Timer2Tick();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void NurSeite(TSeite s);
    void SeiteWechseln(int index);
    bool OnlineVerbunden();
    TTavolinaForm& F;
    TProgrammNetzDienste& N;
    QWidget* FSeiten[5];
    bool FFreigegeben = false;
};

}  // namespace duzo::shell
