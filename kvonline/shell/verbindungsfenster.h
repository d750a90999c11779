#pragma once
// The two small link windows of the online client: "PC Verbindungsgeschwindigkeiten" (the mean
// ping every linked player reports) and "Verbindungsqualität" (the own ping to each of them),
// and the dialog "Windows Einstellungen". Each is made on demand by its menu item and freed when
// closed.

#include <QWidget>

#include <cstdint>
#include <string>

#include "kvonline/peer/verbindungslisten.h"
#include "platform/timer.h"

class QAction;
class QCheckBox;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace kvonline::shell {

class TkvOnlineForm;

// The list font of both windows, [VerbQualiBox] of werte.txt; height 1 means never chosen.
void VerbQualiSchriftLaden(TkvOnlineForm& form, QListWidget* liste);
void VerbQualiSchriftSpeichern(TkvOnlineForm& form, const QFont& schrift);
// Files dragged onto a player's line of either list are offered to that player: one file through
// the send question, several at once. True when the event was one of the drag and drop.
bool DateienAufZeile(TkvOnlineForm& form, QListWidget* liste, QEvent* e, bool pingOrdnung, int zahlBreite);
// A heading, the date and time, a blank line and every line of the list, CR LF each, into a file
// of the data folder, which then opens with the desktop.
void ListeAlsTextdatei(TkvOnlineForm& form, QListWidget* liste, const std::string& kopf,
                       const std::string& datei);

class TSurfSpeedForm : public QWidget {
  public:
    explicit TSurfSpeedForm(TkvOnlineForm& form);
    ~TSurfSpeedForm() override;
    void ZeigeSurfSpeed(bool erzwingen);
    void Sortieren(peer::TSurfSortierung s);
    void SchriftGewaehlt(const QFont& schrift);
    void AlsTextdatei(bool zeiten);
    QListWidget* Liste() const { return ListBox1; }
    peer::TSurfSortierung Sortierung = peer::TSurfSortierung::SchnelleZuerst;
    int SurfSpeedBreite = 0;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    bool MausGedrueckt() const;
    TkvOnlineForm& F;
    QMenuBar* FMenu;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QAction* FSortierung[3];
    platform::Timer Timer1{10000};
    std::uint64_t SurfSpeedZeit = 0;
};

class TVerbindungsQ : public QWidget {
  public:
    explicit TVerbindungsQ(TkvOnlineForm& form);
    ~TVerbindungsQ() override;
    void QualitaetAnzeigen(bool erzwingen);
    void UpdateClick();
    void AnzeigeTimerTimer();
    void CheckBoxClick();
    void SchriftGewaehlt(const QFont& schrift);
    QListWidget* Liste() const { return ListBox1; }
    platform::Timer anzeigetimer{11000};

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    TkvOnlineForm& F;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QCheckBox* CheckBox1;
    std::uint64_t QualiZeit = 0, QualiOffenTick = 0, QualiDatum = 0;
};

// "Windows Einstellungen": the one system limit of the running Windows family. Linux has no such
// limit (the family is neither 1 nor 2): the field stays empty and "OK" succeeds without writing.
class TWindowsEinst : public QWidget {
  public:
    explicit TWindowsEinst(TkvOnlineForm& form);
    void OKClick();
    QLineEdit* Feld() const { return Edit1; }

  private:
    TkvOnlineForm& F;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* Button3;
};

}  // namespace kvonline::shell
