#pragma once
// "Server Einstellungen": the switches of the relay-server mode ([VServer] of werte.txt), the C
// mark, the connection trigger and the list of ports per LAN address.

#include <QWidget>

#include <functional>
#include <string>

class QCheckBox;
class QPushButton;

namespace kvonline::shell {

class TkvOnlineForm;

class TVServerForm : public QWidget {
  public:
    explicit TVServerForm(TkvOnlineForm& form);
    ~TVServerForm() override;
    // The two list buttons shown exactly when portliste.txt exists; hidden, the list box is cleared.
    void PortlisteKnoepfe();
    void OKClick();
    void StandardClick();
    void ListeLoeschenClick();

    QCheckBox* immerCBox;
    QCheckBox* conntrigger;
    QCheckBox* lanipportbox;
    QCheckBox* wirsehenalle;
    QCheckBox* vserverok;
    QCheckBox* autovserver;
    QCheckBox* serverwillvserver;
    QCheckBox* teambox;
    QCheckBox* pingproblembox;
    QPushButton* filebutton;
    QPushButton* listeloeschen;
    // "LAN Adapter wählen": the main window's notice and adapter window.
    std::function<void()> AdapterWaehlen;

  private:
    QCheckBox* Box(const char* name, const QString& text, int x, int y, int breite);
    // A box ticked by the user while the window is shown (not while it is filled).
    void BeimAnhaken(QCheckBox* box, void (TVServerForm::*reaktion)());
    void Hinweis(const std::string& text);
    void ImmerMitCAngehakt();
    void LanIPPortAngehakt();

    TkvOnlineForm& F;
    bool FGefuellt = false;
};

}  // namespace kvonline::shell
