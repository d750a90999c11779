#pragma once
// The table window: the menus built from the menu tree, the playing surface that takes the
// human's clicks, the Weis panel with its OK button, the decision dialogs and the two timers
// that drive the table. Every decision lives in the table object and the plain units beside it;
// this class only shows and forwards.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duzo/engine/computerentscheidungen.h"
#include "duzo/engine/tisch.h"
#include "duzo/table/anzeigeform.h"
#include "duzo/table/aufloesung.h"
#include "duzo/table/autoplay.h"
#include "duzo/table/mauseingabe.h"
#include "duzo/table/menues.h"
#include "duzo/table/selbsttestfenster.h"
#include "duzo/table/shortcuts.h"
#include "duzo/table/spielflaeche.h"
#include "duzo/table/spielstart.h"
#include "duzo/table/stoppuhr.h"
#include "duzo/table/tischmaler.h"
#include "duzo/table/tischtasten.h"
#include "duzo/table/weisdialog.h"
#include "duzo/table/wettbewerbsrunden.h"
#include "platform/process.h"
#include "platform/timer.h"

class QAction;
class QShortcut;
class QLabel;
class QLineEdit;
class QPushButton;
class QDialog;

namespace duzo::table {

class TTischFenster;
class TSidiFensterRolle;
}  // namespace duzo::table
namespace duzo::boardgames {
struct TBrettspiele;
}
namespace duzo::table {
class TCoiffeurStandFenster;

// The window's decision windows (trump, estimate, Handjass, the human's Weis confirmation); the
// window plugs them into the table while it lives.
class TFensterDialoge : public TEntscheidungsFenster {
  public:
    explicit TFensterDialoge(TTischFenster& f) : F(f) {}
    // Under autoplay, and where a dialog cannot be shown, the computer answers for the human.
    TComputerEntscheidungen Computer;
    int SchieberTrumpfMachenZeigen(TTisch& tisch) override;
    void SlalomObeOderUndeZeigen(TTisch& tisch) override;
    void DiffTrumpfenZeigen(TTisch& tisch) override;
    bool WeisWahlStarten(TTisch& tisch) override;
    void WeisWahlAbschliessen(TTisch& tisch) override;
    void SchaetzungsBoxZeigen(TTisch& tisch) override;
    std::string SchaetzungsBoxText() override;
    void SchaetzungsBoxSetzen(const std::string& text) override;
    void SchaetzungsBoxVerbergen() override;
    void HandjassKnoepfeZeigen(bool sichtbar) override;
    void WeisKartenAnfangswerte(TTisch& tisch) override;
    void WillEinsWeisenFragen(TTisch& tisch) override;
    void WeisKartenPruefen() override;
    // The Coiffeur windows (coiffeurdialoge.cpp).
    byte CoiffeurTrumpfZeigen(TTisch& tisch, bool imFass, int& zeile) override;
    byte DreiMalDreiZeigen(TTisch& tisch, int drittel) override;
    bool RiesenslalomZeigen(TTisch& tisch, byte& start, int& wechsel) override;
    void CoiffeurjassStandZeigen(TTisch& tisch, bool schluss) override;
    void CoiffeurSchieberStandZeigen(TTisch& tisch) override;

  private:
    TTischFenster& F;
};

// A table that lives beside its window alone (without the program object) learns which window
// shows it, so its boxes can go to the window's while the window lives.
struct TFensterBezug {
    TTischFenster* Fenster = nullptr;
};

class TTischFenster : public QMainWindow, public TSpielstartDienste {
  public:
    // umgebung: told the window while it lives when the table has no program object; null inside
    // the program.
    // malUmgebung: the program's services to the painter; null: the table's own services. dxf
    // ([Einstellungen] "dxf") shifts the trick places.
    TTischFenster(TTisch& tisch, TFensterBezug* umgebung, std::string produkt = "Duzo",
                  TMalerUmgebung* malUmgebung = nullptr, int dxf = 0);
    ~TTischFenster() override;

    TTisch& Tisch;
    TFensterBezug* Umgebung;
    TFensterDialoge DialogRolle{*this};
    TFlaechenMalerUmgebung EigeneMalUmgebung{Tisch};
    TMalerUmgebung& MalUmgebung;
    TTischMaler Maler;
    TSpielOptionen Optionen;
    TSitzDaten Sitze;
    TSpielStart Start;
    TMausEingabe Maus;
    TAutoplay Autoplay;
    TMenuZustand Menu;
    // The table's game and autoplay timers, following the table's switches.
    platform::Timer Timer1, AutoplayTimer;
    QTimer WeisGleitTimer;  // the slide of a card marked or unmarked for the Weis
    TSpielFlaeche* Flaeche = nullptr;
    std::unique_ptr<TFensterAnzeige> AnzeigeRolle;  // the table's display role
    QWidget* WeisPanel = nullptr;
    QLabel* WeisText = nullptr;
    QPushButton* Button8 = nullptr;
    // The Differenzler estimate field: Enter hands its number to the table.
    QLineEdit* Edit2 = nullptr;
    // Handjass: "Ich spiele mit" and "...nicht mit".
    QPushButton* HandjassJa = nullptr;
    QPushButton* HandjassNein = nullptr;
    // Sidi Barrani: "x2" doubles the contract; the status line shows and hides it.
    QPushButton* doppeln = nullptr;
    // Sidi Barrani's bidding window, plugged into the kind while the window lives.
    std::unique_ptr<TSidiFensterRolle> SidiRolle;
    // What the table waits for when it waits for the human's click (a full trick, the next round).
    QLabel* TischHinweis = nullptr;
    QTimer HinweisTimer;
    void HinweisNachfuehren();
    // The Sticheln number chooser and trump-choice pictures show as soon as the human is to bid,
    // announce or make trump, with the numbers of this turn, and go once he has.
    void WahlNachfuehren();
    void HandjassEntscheiden(bool spielt);
    // "Fenster neu anordnen": the program's other windows back into sight.
    void FensterNeuAnordnen();
    // The Coiffeurjass Riesenslalom row's choice per round parity; its trump turns during play.
    TRiesenslalomWahl Riesenslalom;
    // The Weis question before the human's first card: the values his hand allows, one a row.
    QWidget* WeisListe = nullptr;
    void WeisWertGewaehlt(int punkte);
    // Follows the first trick's announcements (after every event and every drawing).
    void WeisMeldungenNachfuehren();
    // Asks the human for his Weis before his first card; true when the question is open now.
    bool WeisFrageStellen();
    // Express Weis under the newer rules: the cards of his best Weis are preselected before the
    // human's first card, a right click adds or removes one, and when he plays, marked cards that
    // form no Weis are refused and every mark is taken back.
    TWeisDialog WeisDialogVomTisch();
    bool WeisMarkenWahlAn() const;
    void WeisMarkenVorwaehlen();
    void WeisMarkeUmschalten(int x, int y);
    void WeisMarkenPruefen();

    // The offline tournament's window, modal (the bracket, at the start the names and the draw).
    void TurnierFensterZeigen();
    // The screen-resolution switcher: the display modes of this system and the switcher that
    // keeps the start mode; its dialog "Bildschirmauflösung wählen".
    std::unique_ptr<platform::DisplayModeProvider> AufloesungsModi;
    std::unique_ptr<TAufloesung> Aufloesung;
    // "Selbsttest" (Shift+F11): made at the first call, shown again at each.
    std::unique_ptr<TSelbstTest> SelbstTestFenster;
    void AufloesungsDialogZeigen();
    // Opens a document, folder or address with the desktop's handler (the rankings' texts, the
    // About window's folders and addresses, the rules documents).
    std::function<bool(const std::string&)> DokumentOeffnen = [](const std::string& pfad) {
        return platform::openDocument(pfad);
    };

    // A menu entry by its component name; the first asking builds the menus' entries.
    QAction* Aktion(const std::string& name) const;
    // The menus' entries: the bar's titles are made with the window, the entries at the first
    // need (an entry asked for, a menu opened, the first input, or the program after its first
    // paint).
    void MenuInhalteBauen();
    // Runs now when the entries are there, else right after they are built (in the order given).
    void MitMenus(std::function<void()> f);
    // A menu entry's caption (without its shortcut) and its shortcut in the system's encoding
    // (0 none); the shortcut belongs to the window, so a hidden entry's still fires.
    std::string Caption(const std::string& name) const;
    // The caption the entry shows (before its entries are built: the one it will show), and a
    // new one for it; neither builds the entries.
    std::string MenuText(const std::string& name) const;
    void MenuTextSetzen(const std::string& name, const std::string& text);
    // Shows or hides an entry (a whole menu of the bar by its name), also before the entries are
    // built; the menu state keeps it.
    void MenuZeigen(const std::string& name, bool sichtbar);
    int Kurz(const std::string& name) const;
    void KurzSetzen(const std::string& name, int code);
    TShortcutMenu ShortcutMenu();
    // A menu entry's handler, as its click and its shortcut run it.
    void MenuBefehl(const std::string& name);
    // After every event: the table's posted commands, its timers, the picture.
    void Pumpen();

    // The window's part of the table's steps.
    int SchieberTrumpfMachenZeigen();
    // A trump window stands at the table's top left, never over the hand.
    void TrumpfFensterPlatzieren(QDialog& d);
    // A decision window stands where the user last left it (kept under its name in the window
    // places, as a place on the screen or, `relativ`, as an offset from the main window); the
    // first time as a trump window.
    void FensterOrtLaden(QWidget& d, const std::string& name, bool relativ);
    void FensterOrtMerken(const QWidget& d, const std::string& name, bool relativ);
    void SlalomObeOderUndeZeigen();
    void DiffTrumpfenZeigen();
    bool WeisAnzeigeZeigen();
    void WeisPanelAufraeumen(int gesammelteStiche);
    bool WeisWahlStarten();
    void Button8Click();
    void WeisPanelZeigen(int sitz, const std::vector<TKarte>& karten, const std::string& text,
                         const std::vector<bool>& gestrichen = {});
    // The card panel in which he confirms the cards of his Weis; a click crosses one out or back.
    void WeisKartenWahlZeigen();
    void WeisPanelGeklickt(int x, int y);
    TMarkenWeis EigenerWeisVomTisch();

    // The start's services.
    void SendeDiffOption(int modus) override;
    void SendeOptionen182(const std::string& text) override;
    void SendeHandjassOptionen(const std::string& text) override;
    void SendeMoloWeisen(int wert) override;
    void SendeBestOfStand() override;
    void ServerWaehltSpiel(int nummer) override;
    void SendePlusminusInternet(const std::string& ziel) override;
    void SendeSidiZeitLimite(bool an, int sekunden) override;
    void SendeCoiffeurDaten(const std::string& text) override;
    void SendeSchellenVerbot(int wert) override;
    void SendeRegelText(int meldung, const std::string& text) override;
    void SendeNetzSpielNummer(int nummer) override;
    void SitzordnungFestlegen(bool gleichErlaubt) override;
    void SendeSpielGestartet() override;
    bool WettbewerbsAngebot() override;
    void FensterTitelSetzen(const std::string& titel) override;
    void MenuHaken(const std::string& name) override;
    void NaechsteRundeAnfordern() override;
    void StartDruecken() override;
    void FensterWiederherstellen() override;
    void BrettspielZeigen(const std::string& formName) override;
    // The program's board games, whose windows the starts of game kinds 18 to 20 open.
    boardgames::TBrettspiele* Brettspiele = nullptr;
    QList<QPointer<QWidget>> FBrettFenster;
    void TischFensterVerstecken() override;
    bool StartKnopfSichtbar() override;
    void TurnierCoiffeurEinstellungenZeigen() override;
    // The Coiffeur-Schieber's score window: made when missing, drawn and shown; and closed.
    void CoiffeurStandZeigen();
    void CoiffeurStandFreigeben();
    QPointer<TCoiffeurStandFenster> CoiffeurStand;
    bool BetaPruefen(bool sidi) override;

    // The three-round competition: "Duzo Wettbewerb" shows its form and starts round 1; command 25
    // starts the next round; the end of a competition match stores the round's rank and tells it.
    void WettbewerbStarten(bool mitForm);
    void WettbewerbRundeStarten(int runde);
    void WettbewerbsRundeBeendet(const TWerte& summen);
    TWettbewerbsRunden Wettbewerb;

    bool Geschlossen = false;
    // Inside the program the program object runs the main timer: the window hands it the switch.
    std::function<void()> TimerAbgleichenExtern;
    // The table link of the program: the organiser's choice, the game counter and the start
    // confirmation go to the other tables. Unset: no table link.
    std::function<void(int)> NetzSpielWahlSenden;
    std::function<void(int)> NetzSpielNummerSenden;
    std::function<void(bool)> SitzordnungFestlegenAn;
    std::function<void()> NetzSpielGestartetSenden;
    // A rule message of the organiser to the clients (code, text).
    std::function<void(int, const std::string&)> NetzRegelSenden;
    // The display settings the table reads (loaded at start and after the display options' OK).
    TAnzeigeEinstellungen AnzeigeEinstellungen;
    // Inside the program the settings entries open their dialogs there; true when handled.
    std::function<bool(const std::string&)> EinstellungsMenu;
    // Inside the program its own services answer their entries (competition reports, status
    // sheet); true when handled. The competition's entry shows while reports wait.
    std::function<bool(const std::string&)> ProgrammMenu;
    // The menu "Internet-Duzo" opens: the program sets its entries.
    std::function<void(TMenuZustand&)> InternetMenuOeffnet;
    // The Duzo menu opens: the program adds what the online client and the table link report
    // (the client's state, the seats at positions 2 to 4, the Sidi Barrani test, the tournament's
    // menu choice).
    std::function<void(TDuzoMenuLage&)> DuzoMenuLageErgaenzen;
    std::function<bool()> WettbewerbsResultateVorhanden;
    // Inside the program the program checks the beta notices; a table alone lets every game start.
    std::function<bool(bool sidi)> BetaPruefung;
    // Inside the program the start panel follows the game whose menu entry a start checks.
    std::function<void()> SpielGehakt;
    // Inside the program the table chat takes the characters typed on the table while it is
    // shown (false when it is not), and Escape leaves the networked table (2) or gives up the
    // online client's link (3). Unset: no table network.
    std::function<bool(const std::string&)> ChatZeichen;
    std::function<void(int)> PerEscapeVerlassen;
    // The keys typed while the table has the focus: a key down (virtual-key code) and a
    // character; true when the key was taken.
    bool FormKeyDown(int virtuelleTaste);
    void FormKeyPress(const std::string& zeichen);
    TTischTasten Tasten;
    // Embedded in the program's main window: its close first closes an open decision window.
    void Einbetten(QWidget& oben);
    void EntscheidungSchliessen();
    // A decision window run modally; the program's close ends it (EntscheidungSchliessen).
    int EntscheidungsDialog(QDialog& d);

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void MenusBauen();
    void MenuSpiegeln();
    void MenuOeffnet(const std::string& name);
    std::map<std::string, QAction*> FAktionen;
    bool FMenusGebaut = false;
    std::vector<std::function<void()>> FNachMenuBau;
    std::map<std::string, QShortcut*> FKurz;
    std::string FProdukt;
    QDialog* FOffenerDialog = nullptr;
    std::uint64_t RundenSchluessel() const;
    std::uint64_t FWeisGemeldetRunde = ~0ull;
    std::size_t FWeisGemeldet = 0;
    // The painter's Weis square shows a first-trick announcement (not a dialogue answer).
    bool FWeisMeldungImPanel = false;
    std::uint64_t FWeisFrageRunde = ~0ull;
    int FGewaehlterWeis = -1;
    // The Weis dialogue after the first trick: its answers appear one at a time as the table's
    // ticks pass ([KSpeed] Weishoehe milliseconds apart).
    std::uint64_t FWeisDialogRunde = ~0ull;
    std::size_t FWeisSchritt = 0;
    std::uint32_t FWeisSchrittZeit = 0;
    // The chooser as last drawn: its state, minimum and forbidden number; state -1 when none.
    std::array<int, 3> FWahlGezeigt{-1, 0, 0};
};

}  // namespace duzo::table
