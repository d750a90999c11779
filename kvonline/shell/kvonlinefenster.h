#pragma once
// The online client's main window TkvOnlineForm on the screen: the start picture, the log-in
// fields, the online list and the state line, and the menu. It hands its close requests to the
// program object and paints what that object decides.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "kvonline/shell/kvonlineform.h"
#include "kvonline/shell/lanadapterform.h"
#include "kvonline/shell/verbindungsfenster.h"
#include "kvonline/shell/vserverform.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QComboBox;
class QPushButton;
class QMenuBar;
class QMenu;
class QSystemTrayIcon;
class QTextBrowser;
class QProgressBar;

namespace kvonline::shell {

class TNichtDoppeltStarten;

// The progress window "Verbinden....": its label, the cancel button shown after one interval, a bar.
class Tverbindung : public QWidget {
  public:
    Tverbindung(TkvOnlineForm* form, const std::string& text);
    void LabelSetzen(const std::string& text);
    void AbbrechenZeigen();
    void Fortschritt(int position, int maximum);

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    TkvOnlineForm* FForm;
    QLabel* Label1;
    QPushButton* Button1;
    QProgressBar* ProgressBar1;
};

class TkvOnlineFenster : public QWidget,
                         public TkvOnlineFensterRolle,
                         public lobby::TVerbindungsAnzeigeRolle {
  public:
    TkvOnlineFenster();
    ~TkvOnlineFenster() override;
    // Without a form the small windows that use it close first.
    void FormSetzen(TkvOnlineForm* form);

    bool Sichtbar() override { return isVisible(); }
    bool IstAktiv() override { return isActiveWindow(); }
    void NachVorn() override;
    void Schliessen() override { close(); }
    void Minimieren() override { showMinimized(); }
    int Links() override { return x(); }
    int Oben() override { return y(); }
    int Breite() override { return width(); }
    int Hoehe() override { return height(); }
    void Platzieren(int x, int y) override { move(x, y); }
    int BildschirmBreite() override;
    int BildschirmHoehe() override;
    void EditionsBildLaden(const std::string& komponente, const std::string& datei) override;
    void AnmeldeFelderSetzen(const std::string& name, const std::string& passwort) override;
    std::string AnmeldeName() override;
    std::string AnmeldePasswort() override;
    void AnmeldenAktiv(bool an) override;
    void LoginPanelSetzen(const TLoginPanel& panel) override;
    void TitelSetzen(const std::string& titel) override;
    void RaumZurueckKnopfZeigen(bool an) override;
    void OnlineListeLeeren(const std::string& zeile) override;
    lobby::TVerbindungsAnzeigeRolle& VerbindungsAnzeigeFenster() override { return *this; }
    void VerbindungsfensterZeigen(const std::string& text) override;
    void VerbindungsfensterLabel(const std::string& text) override;
    void VerbindungsfensterAbbrechenZeigen() override;
    void VerbindungsfensterFortschritt(int position, int maximum) override;
    void VerbindungsfensterSchliessen() override;
    Tverbindung* Verbindungsfenster() const { return FVerbindung; }
    void ZustandZeigen(const std::string& zustand, const std::string& link) override;
    void TrayIconZeigen(bool an) override;
    void TrayTipAnzeigen(const std::string& tip) override;
    void InTrayVerbergen() override;
    void AusTrayZeigen() override;
    void PopupMenuZeigen() override;
    bool WebPanelZeigen(const std::string& seite) override;
    void WebPanelAus() override;
    void LoeschenDialogOeffnen() override;
    bool IstFormOffen(const std::string& name) override;
    void DownloadFensterOeffnen() override;
    void DownloadFortschritt(int prozent) override;
    void DownloadFensterSchliessen() override;
    void FensterZentrieren(const std::string& aufloesung) override;
    std::string FormsText() override;
    void VerbindungsListenAuffrischen(bool erzwingen) override;
    void VerbindungsQualitaetOeffnen() override;
    void WDDKnopfZeigen(bool an) override;
    void DatKnopfZeigen(bool an) override;
    std::string GewaehlterRaum() override;
    int RaumwahlIndex() override;
    void RaumWaehlen(const std::string& raum) override;
    void OnlineListeSchriftSetzen(int hoehe, int farbe, const std::string& name, int stil) override;
    // The online list's line height: the text "AjyÖ" in its font, plus one.
    void OnlineBoxZeilenhoeheSetzen();
    int OnlineBoxZeilenhoehe = 0;
    TSurfSpeedForm* SurfSpeedFenster() const { return FSurf; }
    TVerbindungsQ* QualitaetsFenster() const { return FVerbQ; }
    TWindowsEinst* WindowsEinstFenster() const { return FWinEinst; }
    TVServerForm* ServerEinstellungenFenster() const { return FVServer; }
    TLANAdapterForm* LANAdapterFenster() const { return FLanAdapter; }
    // Message 149 as a warning, then the adapter window (made when it is not open).
    void LANAdapterHinweis();
    // The menu entry of the support mail names the service's domain.
    void MenuTexteSetzen(const std::string& dienstDomain);

  protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    TkvOnlineForm* FForm = nullptr;
    QMenuBar* FMenu;
    QLabel* kvimage;
    QLabel* clickandplaybit;
    QLabel* schildname;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* anmeld;
    QPushButton* Button2;
    QPushButton* refreshbutton;
    QPushButton* allespielerinnenButton;
    QPushButton* Button7;
    QPushButton* raumzurueckbutton;
    QLabel* anzeigenlabel;
    QLabel* nameverloren;
    QLabel* nameLabel;
    QPushButton* passwortbutton;
    QPushButton* WDDButton;
    QPushButton* datButton;
    QListWidget* onlinebox;
    QComboBox* raumwahlcombo;
    QLabel* FZustand;
    QLabel* FLink;
    bool FGeschlossen = false;
    QAction* FMailen = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QSystemTrayIcon* FTray = nullptr;
    QWidget* FWebPanel = nullptr;
    QTextBrowser* FBrowser = nullptr;
    QWidget* FDownload = nullptr;
    QPointer<TSurfSpeedForm> FSurf;
    QPointer<TVerbindungsQ> FVerbQ;
    QPointer<TWindowsEinst> FWinEinst;
    QPointer<TVServerForm> FVServer;
    QPointer<TLANAdapterForm> FLanAdapter;
    QPointer<Tverbindung> FVerbindung;
    // The lobby's menus: "Spiel", "Info" and the log-in's items of "Hilfe".
    void LobbyMenusAnlegen(QMenu* info, QMenu* hilfe, QMenu* turnierVUR);
    void UnterfensterSchliessen();
};

// The program as main() builds it: the window, then the program object, then its start-up.
struct TkvOnlineProgramm {
    std::unique_ptr<TkvOnlineFenster> Fenster;
    std::unique_ptr<TkvOnlineForm> Form;
    ~TkvOnlineProgramm();
};
void ProgrammAufbauen(TkvOnlineProgramm& p, std::vector<std::string> parameter,
                      TNichtDoppeltStarten* einzelstart);
// The program's step text for the exception log: I, T, C, R, E.
extern std::string ProgrammSchritt;

}  // namespace kvonline::shell
