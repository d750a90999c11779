/*
 * The card table's main window: it turns clicks, keys and menu entries into calls on the engine
 * and shows what the engine asks for. The engine calls back through two role objects, one for
 * display and one for decisions, which the constructor registers and the destructor takes away.
 * Pumpen is the hub: after input and ticks it works off queued commands, puts the Weis question,
 * carries the engine's timer settings to the real timers and repaints. The Weis methods share a
 * round key that tells them whether an answer or message still belongs to the current deal.
 */
#include "duzo/table/tischfenster.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/anwendungsdatendir.h"
#include "common/klversioninfo.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/weis.h"
#include "duzo/table/brettfenster.h"
#include "duzo/table/coiffeureinst.h"
#include "duzo/table/coiffeurstand.h"
#include "duzo/table/diffansagen.h"
#include "duzo/table/fensterort.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/hilfefenster.h"
#include "duzo/table/kartenerklaerung.h"
#include "duzo/table/ranglistenfenster.h"
#include "duzo/table/sidibietfenster.h"
#include "duzo/table/tipptext.h"
#include "duzo/table/trumpfdialog.h"
#include "duzo/table/turnierfenster.h"
#include "duzo/table/weisdialog.h"
#include "duzo/table/weismarken.h"
#include "duzo/table/weiszustand.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace duzo::table {

namespace {

// The style sheets of widgets the start's window does not show, set when each is first wanted:
// the first style sheet of a program costs the style machinery's setup.
constexpr const char* kWeisTextStil = "color: yellow; font: bold 14pt Arial;";
constexpr const char* kEdit2Stil = "color: red;";
constexpr const char* kHinweisStil =
    "color: yellow; background: rgba(0, 0, 0, 150); font: bold 12pt Arial; padding: 5px; "
    "border-radius: 6px;";

// A widget that already carries a style keeps it. Callers may therefore call this at each showing,
// as the hint's timer does, without the style being worked out again.
void StilSetzen(QWidget& w, const char* stil) {
    if (w.styleSheet().isEmpty()) w.setStyleSheet(QString::fromLatin1(stil));
}

constexpr const char* kTitelText = "Tavolina!!";

// On the application until the menus' entries are built: the first input builds them before it
// is delivered, so that a shortcut finds its entry. It takes no event for itself.
class TErsteEingabe : public QObject {
  public:
    TErsteEingabe(QObject* eltern, std::function<void()> bauen) : QObject(eltern), Bauen(std::move(bauen)) {
        // MenuInhalteBauen finds the filter among the window's children by this name in order to
        // take it off the application.
        setObjectName("ErsteEingabe");
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->isInputEvent()) Bauen();
        return false;
    }

  private:
    std::function<void()> Bauen;
};
}  // namespace

// ---------------------------------------------------------------- environment

int TFensterDialoge::SchieberTrumpfMachenZeigen(TTisch& tisch) {
    // Under autoplay the computer player decides and no window opens; the next two methods follow
    // the same pattern.
    if (tisch.Autoplay1) return Computer.SchieberTrumpfMachenZeigen(tisch);
    return F.SchieberTrumpfMachenZeigen();
}
void TFensterDialoge::SlalomObeOderUndeZeigen(TTisch& tisch) {
    if (tisch.Autoplay1) return Computer.SlalomObeOderUndeZeigen(tisch);
    F.SlalomObeOderUndeZeigen();
}
void TFensterDialoge::DiffTrumpfenZeigen(TTisch& tisch) {
    if (tisch.Autoplay1) return Computer.DiffTrumpfenZeigen(tisch);
    F.DiffTrumpfenZeigen();
}
bool TFensterDialoge::WeisWahlStarten(TTisch&) {
    return F.WeisWahlStarten();
}
void TFensterDialoge::WeisWahlAbschliessen(TTisch&) {
    // Goes the same way as the panel's OK button, so the choice is confirmed by one piece of code
    // whoever ends it.
    F.Button8Click();
}
void TFensterDialoge::SchaetzungsBoxZeigen(TTisch&) {
    // Asked at every tick while the estimate is due: only its first showing empties it.
    if (F.Edit2->isVisible()) return;
    // The field stands right of its label "Ansage".
    const TRechteck label = F.Maler.G.AnsageBereich();
    F.Edit2->move(label.right + 5, label.top);
    F.Edit2->clear();
    F.Edit2->show();
    F.Edit2->raise();
    F.Edit2->setFocus();
    // SzeneAufbauen takes its AnsageLabel from this flag. Field and flag have to change together,
    // here and in SchaetzungsBoxVerbergen, or the label would stand without its field.
    F.Maler.Flags.SchaetzungsFeldSichtbar = true;
    F.Maler.AnsageZeigen(nullptr);
}
std::string TFensterDialoge::SchaetzungsBoxText() {
    return F.Edit2->text().toStdString();
}
void TFensterDialoge::SchaetzungsBoxSetzen(const std::string& text) {
    F.Edit2->setText(QString::fromStdString(text));
    // The text is selected so that the next digit typed replaces it.
    F.Edit2->selectAll();
}
void TFensterDialoge::SchaetzungsBoxVerbergen() {
    F.Edit2->hide();
    F.Maler.Flags.SchaetzungsFeldSichtbar = false;
    F.Maler.AnsageZeigen(nullptr);
}
void TFensterDialoge::WeisKartenAnfangswerte(TTisch&) {
    // The tick's end before the human's first card: the spoken Weis asks here, the express Weis
    // preselects.
    F.WeisFrageStellen();
    // The two calls exclude each other: the question list opens without ExpressWeis, the
    // preselection works with it. Both can be called whatever the mode.
    F.WeisMarkenVorwaehlen();
}
void TFensterDialoge::WeisKartenPruefen() {
    F.WeisMarkenPruefen();
}
void TFensterDialoge::WillEinsWeisenFragen(TTisch& tisch) {
    // The value list asks him and the table waits for his row; with nothing to ask he plays on.
    F.WeisFrageStellen();
    // If the state is still WillEinsWeisen, the question neither opened its list nor released the
    // game, for example because it was already put in this round. The computer's answer then keeps
    // the table from waiting for good.
    if (tisch.TischStatus == WillEinsWeisen) Computer.WillEinsWeisenFragen(tisch);
}
void TFensterDialoge::HandjassKnoepfeZeigen(bool sichtbar) {
    F.HandjassJa->setVisible(sichtbar);
    F.HandjassNein->setVisible(sichtbar);
    if (sichtbar) {
        F.HandjassJa->raise();
        F.HandjassNein->raise();
    }
}

// ---------------------------------------------------------------- window

TTischFenster::TTischFenster(TTisch& tisch, TFensterBezug* umgebung, std::string produkt,
                             TMalerUmgebung* malUmgebung, int dxf)
    : Tisch(tisch),
      Umgebung(umgebung),
      MalUmgebung(malUmgebung ? *malUmgebung : EigeneMalUmgebung),
      Maler(tisch, MalUmgebung, dxf),
      Start(tisch, Optionen, Sitze, *this, produkt),
      Maus(tisch, Maler.G),
      Autoplay(tisch, Maus),
      FProdukt(produkt) {
    setObjectName("TavolinaForm");
    if (Umgebung) Umgebung->Fenster = this;
    // One surface: it shows what the painter composes and takes the clicks.
    Flaeche = new TSpielFlaeche(this, Maler, Maus);
    // Input on the surface ends in Pumpen, as a menu command or a tick does: the table's reaction
    // shows at once instead of with the next tick.
    Flaeche->NachEingabe = [this] { Pumpen(); };
    Flaeche->setFocusPolicy(Qt::StrongFocus);
    // Key presses arrive at the surface, which takes the focus; eventFilter passes them to
    // FormKeyDown and FormKeyPress.
    Flaeche->installEventFilter(this);
    EigeneMalUmgebung.Flaeche = Flaeche;
    setCentralWidget(Flaeche);
    AnzeigeRolle = std::make_unique<TFensterAnzeige>(Tisch, Maler, *Flaeche);
    AnzeigeRolle->WeisAnzeige = [this] { return WeisAnzeigeZeigen(); };
    // Inside the program the program object ticks the table, not the window's pump.
    AnzeigeRolle->TischGeaendert = [this](int gesammelt) { WeisPanelAufraeumen(gesammelt); };
    AnzeigeRolle->Nachfuehren = [this] { WeisMeldungenNachfuehren(); };
    AnzeigeRolle->TitelSetzen = [this] {
        if (Tisch.Modus != ModusBeiStart) Start.FensterTitelSetzen();
    };
    AnzeigeRolle->VerlaufBuildZeile = produkt;
    // The table is given plain pointers to both roles, which belong to this window. The destructor
    // sets them back to nullptr so that the table does not call into a window that is gone.
    Tisch.AnzeigeSetzen(AnzeigeRolle.get());
    Tisch.EntscheidungenSetzen(&DialogRolle);
    AufloesungsModi = platform::systemDisplayModes();
    TAufloesungsEinstellungen e;
    e.Lesen = [this](const std::string& a, const std::string& k) {
        return MalUmgebung.EinstellungLesen(a, k);
    };
    e.Schreiben = [this](const std::string& a, const std::string& k, const std::string& w) {
        MalUmgebung.EinstellungSchreiben(a, k, w);
    };
    e.Loeschen = [this](const std::string& a, const std::string& k) {
        MalUmgebung.EinstellungLoeschen(a, k);
    };
    e.AbschnittLoeschen = [this](const std::string& a) { Tisch.Programm().EinstellungAbschnittLoeschen(a); };
    Aufloesung = std::make_unique<TAufloesung>(*AufloesungsModi, std::move(e));
    Aufloesung->Zentrieren = [](const std::string& groesse) {
        // Every open window of the program, centred on the new size ("1024x768").
        const auto x = groesse.find('x');
        if (x == std::string::npos) return;
        // For "1024x768" and a window of 800 by 600, x is (1024 − 800) / 2 = 112 and y is (737.28
        // − 600) / 2, rounded to 69. A window larger than the screen is put at 0, so its title bar
        // and left edge stay within reach.
        const int w = std::atoi(groesse.substr(0, x).c_str()), h = std::atoi(groesse.substr(x + 1).c_str());
        for (QWidget* f : QApplication::topLevelWidgets())
            if (f->isVisible())
                f->move(std::max(0, (w - f->width()) / 2),
                        std::max(0, static_cast<int>(std::lround((h * 0.96 - f->height()) / 2))));
    };
    Aufloesung->AnOnlineClient = [this](const std::string& text) {
        Tisch.Online().SendeAnOnlineClient(250, text, false);
    };

    WeisPanel = new QWidget(Flaeche);
    WeisPanel->setObjectName("TrumpfzeigPanel");
    WeisPanel->setAutoFillBackground(true);
    QPalette gruen = WeisPanel->palette();
    gruen.setColor(QPalette::Window, QColor(0, 140, 0));
    WeisPanel->setPalette(gruen);
    WeisText = new QLabel(WeisPanel);
    WeisText->setObjectName("Trumpf1");
    Button8 = new QPushButton("OK", WeisPanel);
    Button8->setObjectName("Button8");
    connect(Button8, &QPushButton::clicked, this, [this] {
        Button8Click();
        Pumpen();
    });
    WeisPanel->hide();
    WeisPanel->installEventFilter(this);

    Edit2 = new QLineEdit(Flaeche);
    Edit2->setObjectName("Edit2");
    // Its red and its large font are set when the field first shows: the start window needs no
    // such face.
    Edit2->installEventFilter(this);
    Edit2->setFixedWidth(80);
    Edit2->hide();
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        Tisch.SchaetzungEingeben(-1);
        Pumpen();
    });

    WeisListe = new QWidget(Flaeche);
    WeisListe->setObjectName("WeisWerteListe");
    WeisListe->setAutoFillBackground(true);
    WeisListe->setPalette(gruen);
    WeisListe->hide();

    HandjassJa = new QPushButton("Ich spiele mit", Flaeche);
    HandjassJa->setObjectName("handjassbutton");
    HandjassNein = new QPushButton("...nicht mit", Flaeche);
    HandjassNein->setObjectName("handjassnein");
    HandjassJa->setGeometry(40, 280, 140, 32);
    HandjassNein->setGeometry(190, 280, 140, 32);
    // Both buttons share one handler, which tells them apart by comparing the pressed one with
    // HandjassJa. The pointer b is captured by value because the loop variable is gone when the
    // click comes.
    for (auto* b : {HandjassJa, HandjassNein}) {
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, b] {
            HandjassEntscheiden(b == HandjassJa);
            Pumpen();
        });
    }

    // In the strip's free room right of the status text.
    doppeln = new QPushButton("x2", Flaeche);
    doppeln->setObjectName("doppeln");
    doppeln->setGeometry(TischBreite - 38, TischHoehe - StatusStreifenHoehe + 2, 34, 26);
    doppeln->hide();
    Maler.DoppelnZeigen = [this](bool sichtbar) { doppeln->setVisible(sichtbar); };
    connect(doppeln, &QPushButton::clicked, this, [this] {
        // The button goes before the doubling is passed on, so a second click does not follow
        // while the table is working. It comes back when the painter asks for it through
        // DoppelnZeigen.
        doppeln->hide();
        Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).DoppelnKlick(Tisch);
    });
    SidiRolle = std::make_unique<TSidiFensterRolle>(this);
    SidiRolle->OrtLaden = [this](QWidget& w) { FensterOrtLaden(w, "sidibarranifenster", false); };
    SidiRolle->OrtMerken = [this](const QWidget& w) { FensterOrtMerken(w, "sidibarranifenster", false); };
    SidiRolle->SpielAbgebrochenMelden = [this] { SendeRegelText(158, ""); };
    Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).Fenster = SidiRolle.get();

    // Left of the table between the standings box and the Weis panel of seat 1; a click on it still
    // reaches the table.
    TischHinweis = new QLabel(Flaeche);
    TischHinweis->setObjectName("TischHinweis");
    TischHinweis->setWordWrap(true);
    TischHinweis->setAttribute(Qt::WA_TransparentForMouseEvents);
    TischHinweis->setFixedWidth(330);
    TischHinweis->hide();
    // The program's own timer ticks the table: the hint follows it on a timer of its own.
    connect(&HinweisTimer, &QTimer::timeout, this, [this] {
        WahlNachfuehren();
        HinweisNachfuehren();
    });
    HinweisTimer.start(100);

    Maus.RegelErklaeren = [this](int slot) {
        TErklaerungKontext k;
        k.Kartensatz = Maus.FranzoesischeKarten ? 1 : 2;
        k.SitzName = [this](int s) { return Tisch.Namen().SitzName(s); };
        // The value "0" switches the explanations off; a missing setting counts as on.
        if (Tisch.Programm().EinstellungLesen("Anzeige", "C5").value_or("1") == "0") return;
        const std::string text = RegelErklaerenText(Tisch.Spiel, slot, Tisch.RegelnAktuell(), k);
        Tisch.Programm().MeldungSpeichern(Tisch.Spiel, text);
        platform::messageBoxInformation("Spielregel...", text);
    };
    Maus.WeisKartenWahlAn = [this] { return WeisMarkenWahlAn(); };
    Maus.WeisKarteUmschalten = [this](int x, int y) { WeisMarkeUmschalten(x, y); };
    // Changing the card set goes through the menu command so that the entry's check, the mouse
    // handling and the painter's pictures change together.
    Maus.KartensatzWechseln = [this](bool zuDeutsch) {
        MenuBefehl(zuDeutsch ? "DeutscheKarten1" : "FranzsischeKarten1");
    };
    // The panel also shows a credited Weis with its button hidden. Autoplay may press OK only
    // while panel and button are both there, that is, while an answer is due.
    Autoplay.OkSichtbar = [this] { return WeisPanel->isVisible() && Button8->isVisible(); };
    Autoplay.OkDruecken = [this] { Button8Click(); };

    MenusBauen();
    // The tick may change the table's interval or switch its timer off; Pumpen then carries these
    // settings over to this timer.
    Timer1.OnTimer = [this] {
        Tisch.Timer1Timer();
        Pumpen();
    };
    connect(&WeisGleitTimer, &QTimer::timeout, this, [this] {
        auto& f = Maler.Flags;
        // Each pass moves the card towards its target, WeisMarkeHoehe when marked and 0 when not.
        // At the target the slot goes back to 0, and from then on SzeneAufbauen places the card by
        // its mark alone. Without that reset the card would stay bound to the sliding height.
        const int slot = f.WeisGleitSlot;
        const bool markiert = slot && Tisch.WeisMarkenGesetzt && Tisch.WeisMarken[slot];
        f.WeisGleitHoehe = WeisGleitSchritt(f.WeisGleitHoehe, markiert);
        if (!slot || f.WeisGleitHoehe == (markiert ? WeisMarkeHoehe : 0)) {
            f.WeisGleitSlot = 0;
            WeisGleitTimer.stop();
        }
        if (Flaeche) Flaeche->update();
    });
    AutoplayTimer.OnTimer = [this] {
        Autoplay.autoplaytimerTimer();
        Pumpen();
    };
    setWindowTitle(QString::fromStdString(produkt));
}

TTischFenster::~TTischFenster() {
    // A mode switched during the run does not outlive the program.
    if (Aufloesung->Umgeschaltet) Aufloesung->GemerkteAufloesungSetzen();
    // Tisch is a reference and can outlive the window, so the pointers into this object are taken
    // back before its members are destroyed. The same holds for the Sidi Barrani game's window
    // role and for Umgebung.
    Tisch.AnzeigeSetzen(nullptr);
    Tisch.EntscheidungenSetzen(nullptr);
    Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).Fenster = nullptr;
    if (Umgebung) Umgebung->Fenster = nullptr;
    // The board windows show the program's games: they go with the program.
    for (auto& f : FBrettFenster) delete f.data();
}

void TTischFenster::MenusBauen() {
    // The menu bar's titles now: they show on the first screen. The entries come with the first
    // need of one (MenuInhalteBauen).
    for (const TMenuPunkt& p : MenuBaum()) {
        // MenuBaum is a flat list in display order. Ebene gives the depth: 0 is a title in the
        // bar, 1 an entry below it, 2 an entry of a submenu.
        if (p.Ebene != 0) continue;
        QMenu* oben = menuBar()->addMenu(QString(p.Caption).replace("XYX", QString::fromStdString(FProdukt)));
        oben->setObjectName(p.Name);
        oben->setToolTipsVisible(true);
        QAction* a = oben->menuAction();
        a->setObjectName(p.Name);
        // The visibility comes from Menu, since MenuZeigen may have been called for an entry whose
        // action is created later.
        a->setVisible(Menu.Von(p.Name).Sichtbar);
        FAktionen[p.Name] = a;
        const std::string name = p.Name;
        connect(oben, &QMenu::aboutToShow, this, [this, name] { MenuOeffnet(name); });
    }
    // Before any input reaches the program the entries and their shortcuts are there.
    if (qApp) qApp->installEventFilter(new TErsteEingabe(this, [this] { MenuInhalteBauen(); }));
}

void TTischFenster::MenuInhalteBauen() {
    // Runs once. The flag has to be set before the work begins, because KurzSetzen below fetches
    // its action through Aktion, and Aktion calls this method again.
    if (FMenusGebaut) return;
    FMenusGebaut = true;
    // The filter is taken off the application but not deleted: this call may come from its own
    // eventFilter. It stays a child of the window and goes with it.
    if (auto* wache = findChild<QObject*>("ErsteEingabe", Qt::FindDirectChildrenOnly); wache && qApp)
        qApp->removeEventFilter(wache);
    QMenu* oben = nullptr;
    QMenu* unter = nullptr;
    const auto& baum = MenuBaum();
    for (std::size_t i = 0; i < baum.size(); ++i) {
        const TMenuPunkt& p = baum[i];
        if (p.Ebene == 0) {
            oben = FAktionen[p.Name]->menu();
            continue;
        }
        // "XYX" in a caption stands for the product's name.
        const QString caption = QString(p.Caption).replace("XYX", QString::fromStdString(FProdukt));
        // A submenu is recognised by what follows: an entry of level 1 opens one when the next
        // element of the list has level 2. The order of MenuBaum therefore decides where an entry
        // hangs.
        const bool hatUnter = i + 1 < baum.size() && baum[i + 1].Ebene == 2;
        QAction* a = nullptr;
        if (std::string(p.Caption) == "-") {
            a = (p.Ebene == 1 ? oben : unter)->addSeparator();
        } else if (p.Ebene == 1 && hatUnter) {
            unter = oben->addMenu(caption);
            unter->setObjectName(p.Name);
            unter->setToolTipsVisible(true);
            a = unter->menuAction();
        } else {
            a = (p.Ebene == 1 ? oben : unter)->addAction(caption);
            const std::string name = p.Name;
            connect(a, &QAction::triggered, this, [this, name] {
                MenuBefehl(name);
                Pumpen();
            });
        }
        a->setObjectName(p.Name);
        // Entries of a group and the four named here can carry a check. MenuSpiegeln sets checks
        // on checkable entries alone, so a new entry with a check has to be made checkable here.
        if (p.Gruppe != 0 || std::string(p.Name) == "Autoplay1" || std::string(p.Name) == "Resultatzeigen1" ||
            std::string(p.Name) == "Verlauf1" || std::string(p.Name) == "Spielstand1")
            a->setCheckable(true);
        FAktionen[p.Name] = a;
        // The action has to be in FAktionen by now: KurzSetzen looks it up by name and does
        // nothing when it is missing.
        if (*p.Kurz) KurzSetzen(p.Name, ShortcutCode(QKeySequence(p.Kurz)));
    }
    // What was asked of the entries before they were there, in its order.
    for (auto nachher = std::move(FNachMenuBau); const auto& f : nachher) f();
    MenuSpiegeln();
}

// Lets callers change entries without forcing the menus to be built. Before that the function is
// queued, and MenuInhalteBauen runs the queue in the order of the calls.
void TTischFenster::MitMenus(std::function<void()> f) {
    if (FMenusGebaut)
        f();
    else
        FNachMenuBau.push_back(std::move(f));
}

std::string TTischFenster::Caption(const std::string& name) const {
    const QAction* a = Aktion(name);
    // KurzSetzen writes the shortcut behind a tab into the action's text; the caption is the part
    // before it.
    return a ? a->text().section('\t', 0, 0).toStdString() : std::string();
}

std::string TTischFenster::MenuText(const std::string& name) const {
    // Before the entries exist the text comes from MenuBaum, with the product's name put in:
    // asking for a caption does not build the menus.
    if (FMenusGebaut) return Caption(name);
    for (const TMenuPunkt& p : MenuBaum())
        if (name == p.Name)
            return QString(p.Caption).replace("XYX", QString::fromStdString(FProdukt)).toStdString();
    return {};
}

void TTischFenster::MenuTextSetzen(const std::string& name, const std::string& text) {
    MitMenus([this, name, text] {
        if (QAction* a = Aktion(name)) a->setText(QString::fromStdString(text));
    });
}

void TTischFenster::MenuZeigen(const std::string& name, bool sichtbar) {
    // The wish is stored in Menu as well as on the action. The action may not exist yet, and
    // MenuSpiegeln sets the visibility from Menu again, which would undo a change made on the
    // action alone.
    Menu.Zeigen(name, sichtbar);
    if (const auto it = FAktionen.find(name); it != FAktionen.end()) it->second->setVisible(sichtbar);
}

int TTischFenster::Kurz(const std::string& name) const {
    // Shortcuts are made together with the entries. Without building them first, the lookup would
    // find nothing and return 0 for an entry that does have a shortcut.
    const_cast<TTischFenster*>(this)->MenuInhalteBauen();
    const auto it = FKurz.find(name);
    return it == FKurz.end() ? 0 : ShortcutCode(it->second->key());
}

void TTischFenster::KurzSetzen(const std::string& name, int code) {
    QAction* a = Aktion(name);
    if (!a) return;
    const QKeySequence k = ShortcutTaste(code);
    auto it = FKurz.find(name);
    // The shortcut is an object of the window, separate from the action, so it works while the
    // entry is disabled; MenuBefehl then has to answer for it. An empty key creates no shortcut,
    // but it clears an existing one through setKey below.
    if (it == FKurz.end() && !k.isEmpty()) {
        auto* kurz = new QShortcut(k, this);
        connect(kurz, &QShortcut::activated, this, [this, name] {
            MenuBefehl(name);
            Pumpen();
        });
        it = FKurz.emplace(name, kurz).first;
    }
    if (it != FKurz.end()) it->second->setKey(k);
    // Caption cuts off the old shortcut text first; otherwise each change would append a further
    // one.
    const QString caption = QString::fromStdString(Caption(name));
    a->setText(k.isEmpty() ? caption : caption + "\t" + k.toString(QKeySequence::NativeText));
}

TShortcutMenu TTischFenster::ShortcutMenu() {
    TShortcutMenu m;
    m.Caption = [this](const std::string& n) { return Caption(n); };
    m.Kurz = [this](const std::string& n) { return Kurz(n); };
    m.KurzSetzen = [this](const std::string& n, int code) { KurzSetzen(n, code); };
    return m;
}

void TTischFenster::MenuSpiegeln() {
    // Carries the state kept in Menu over to the actions. Menu is the source: a change made
    // directly on an action lasts until the next call.
    for (auto& [name, a] : FAktionen) {
        const auto& z = Menu.Von(name);
        a->setVisible(z.Sichtbar);
        a->setEnabled(z.Aktiv);
        if (a->isCheckable()) a->setChecked(z.Haken);
    }
    // Comes after the first pass on purpose: that pass sets the enabled state from Menu and would
    // switch an unavailable entry on again. The reason appears as the entry's tooltip.
    for (auto& [name, a] : FAktionen)
        if (const char* grund = MenuNichtVerfuegbar(name)) {
            a->setEnabled(false);
            a->setToolTip(QString::fromUtf8(grund));
        }
    // These checks are kept outside Menu, in the table, the autoplay and the display role. The
    // test is needed because operator[] on a missing name would add an empty action, which would
    // then be called through a null pointer.
    if (FMenusGebaut) {
        FAktionen["Autoplay1"]->setChecked(Tisch.Autoplay1);
        FAktionen["Resultatzeigen1"]->setChecked(Autoplay.ResultatZeigen);
        FAktionen["Verlauf1"]->setChecked(AnzeigeRolle && AnzeigeRolle->VerlaufSichtbar());
    }
    // A game other than the Coiffeur-Schieber has no score window.
    if (Tisch.Regeln.CoiffeurArt != Coiff1 && CoiffeurStand) CoiffeurStandFreigeben();
}

void TTischFenster::MenuOeffnet(const std::string& name) {
    // What a menu offers is worked out at its opening: the function for that menu writes the state
    // into Menu, and MenuSpiegeln at the end carries it to the actions. A state set here is thus
    // as fresh as the last opening.
    MenuInhalteBauen();
    const auto admin = [this] {
        return Tisch.Programm().EinstellungLesen("Registry", "JAdm").value_or("") == "Y";
    };
    if (name == "Duzo1") {
        TDuzoMenuLage l;
        l.NetzSpiel = Tisch.Link().IstNetzSpiel();
        // Optionen is brought level with the table first, since the menu's state is worked out
        // from it.
        Optionen.MatchArt = Tisch.Spielmodus;
        l.MatchArt = Optionen.MatchArt;
        l.OnlineVerbunden = Tisch.Online().IstOnlineVerbunden();
        l.TurnierSpielNummer = Optionen.TurnierSpielNummer;
        l.WettbewerbsResultate = WettbewerbsResultateVorhanden && WettbewerbsResultateVorhanden();
        l.AdminModus = admin();
        if (DuzoMenuLageErgaenzen) DuzoMenuLageErgaenzen(l);
        DuzoMenuOeffnen(Menu, l);
    } else if (name == "System1") {
        SpielinfoMenuOeffnen(Menu, Tisch.Modus, Optionen.CoiffeurForm, Optionen.MatchArt);
    } else if (name == "Einstellungen1") {
        // Sorting the hand is offered between games or before the first card of a round.
        // MenuBefehl uses the same condition before it sorts; a change belongs in both places.
        const bool ordnen = Tisch.TischStatus == Spiel_beendet || Tisch.TischStatus == Fertig ||
                            (Tisch.Spiel.KartenGespielt == 0);
        OptionenMenuOeffnen(Menu, Tisch.Modus, Optionen.CoiffeurForm, Tisch.TischStatus, ordnen, false,
                            admin());
    } else if (name == "WeitereSpiele1") {
        int verbunden = 0;
        for (int p = 1; p <= 4; ++p)
            if (Tisch.Link().IstPositionVerbunden(p)) ++verbunden;
        WeitereSpieleMenuOeffnen(Menu, Tisch.Link().IstNetzSpiel(), verbunden, admin());
    } else if (name == "DidoroziRava1" && InternetMenuOeffnet) {
        InternetMenuOeffnet(Menu);
    }
    MenuSpiegeln();
}

void TTischFenster::AufloesungsDialogZeigen() {
    Taufloesung_form dialog(*Aufloesung, this);
    dialog.Oeffnen();
    platform::execDialog(dialog);
}

void TTischFenster::TurnierFensterZeigen() {
    TTurnierFenster fenster(Tisch, this);
    DialogAmOrtAusfuehren(Tisch.Programm(), fenster);
    // The caption names the tournament while it runs.
    Optionen.MatchArt = Tisch.Spielmodus;
    Optionen.OfflineTurnierName = Tisch.Turnier.TurnierName;
    Optionen.OfflineTurnierSpieler = Tisch.Turnier.TurnierSpielerName;
    Flaeche->update();
}

QAction* TTischFenster::Aktion(const std::string& name) const {
    // Asked for an entry, the window has its menus whole.
    const_cast<TTischFenster*>(this)->MenuInhalteBauen();
    // An unknown name gives nullptr, without adding an entry to the map.
    const auto it = FAktionen.find(name);
    return it == FAktionen.end() ? nullptr : it->second;
}

void TTischFenster::MenuBefehl(const std::string& name) {
    // A command mirrors its entry's state afterwards: the entries are there for it.
    MenuInhalteBauen();
    // Names that start a game come from the start table and are dealt with first. This branch
    // returns by itself and mirrors the menu on its own; the other commands run through to the end
    // of the method.
    for (const auto& e : StartTabelle())
        if (name == e.Menu) {
            Start.Starten(e.Art);
            MenuSpiegeln();
            return;
        }
    if (name == "About2") {
        TAboutDaten d;
        d.Produkt = Tisch.Programm().EditionsText(1);
        d.Version = common::TKLVersionInfo().GetValue("Fileversion");
        d.Datum = DateiDatum(common::ProgrammDatei());
        d.Homepage = Tisch.Programm().EditionsText(2);
        d.Rechte = Tisch.Programm().EditionsText(3);
        d.Mail = Tisch.Programm().EditionsText(5);
        d.DatenOrdner = MalUmgebung.DatenVerzeichnis();
        d.ProgrammOrdner = MalUmgebung.ProgrammOrdner();
        TAboutForm fenster(d, this);
        fenster.Oeffnen = DokumentOeffnen;
        fenster.InfoKanal = [this](const std::string& text) { Tisch.Online().InfoKanalSenden(text, 0); };
        fenster.Info = [](const std::string& text) { platform::messageBoxInformation(kTitelText, text); };
        fenster.Fehler = [](const std::string& text) { platform::messageBoxError(kTitelText, text); };
        platform::execDialog(fenster);
    } else if (name == "DuzoWettbewerb1") {
        WettbewerbStarten(true);
    } else if (name == "SpielregelnderneuenSpiele1") {
        TSpielregelnForm fenster(MalUmgebung.ProgrammOrdner(), MalUmgebung.DatenVerzeichnis(), this);
        fenster.Info = [](const std::string& text) { platform::messageBoxInformation(kTitelText, text); };
        fenster.Oeffnen = DokumentOeffnen;
        fenster.Laden();
        DialogAmOrtAusfuehren(Tisch.Programm(), fenster);
    } else if (name == "Ranglisten1") {
        TRanglistenForm fenster(MalUmgebung.DatenVerzeichnis(), Tisch.Modus, this);
        fenster.Oeffnen = DokumentOeffnen;
        platform::execDialog(fenster);
    } else if (name == "SchieberRanglisten1") {
        const bool coiffeur = Tisch.Programm().EinstellungLesen("Intern", "IST_COIF").value_or("0") == "1";
        SchieberRanglistenZeigen(MalUmgebung.DatenVerzeichnis(), DatumZeitText(JetztLokal()).substr(0, 10),
                                 coiffeur, DokumentOeffnen, [](const std::string& text) {
                                     platform::messageBoxInformation(kTitelText, text);
                                 });
    } else if (name == "Auflsungnichtumschalten1") {
        // The next start keeps the desktop's mode; the program closes.
        if (!Tisch.Online().IstOnlineVerbunden()) {
            // The setting is written before the window closes, and the whole branch is skipped
            // while the online client is connected.
            MalUmgebung.EinstellungSchreiben("Screen", "Wechseln", "0");
            close();
        }
    } else if (name == "TavolinaTurnier1") {
        Tisch.TurnierStarten();
    } else if (name == "Turnierabbrechen1") {
        Tisch.TurnierAbbrechen();
    } else if (name == "Autoplay1") {
        Autoplay.Autoplay1Click();
    } else if (name == "Ansagen1") {
        AnsagenMenuKlick(
            Tisch, Optionen, this, [this] { return Edit2->text().toStdString(); },
            [this](const std::string& t) { Edit2->setText(QString::fromStdString(t)); });
    } else if (name == "Coiffeurschieber2") {
        TCoiffeurEinst d(Tisch.Programm(), this);
        platform::execDialog(d);
    } else if (name == "Spielstand1" && Tisch.Regeln.CoiffeurArt == Coiff1) {
        // The Coiffeur-Schieber's score window, kept open while the item is checked.
        TEintragZustand& e = Menu["Spielstand1"];
        // The check is turned in Menu; MenuSpiegeln at the end carries it to the action. The same
        // entry has a second meaning: in a Coiffeurjass the branch below shows that game's table
        // instead, so this more specific test has to stand first.
        e.Haken = !e.Haken;
        if (e.Haken)
            CoiffeurStandZeigen();
        else
            CoiffeurStandFreigeben();
    } else if (name == "CoiffeurjassSpielstand1" || name == "Spielstand1") {
        // The Coiffeurjass table as it stands.
        if (Tisch.Regeln.CoiffeurArt == Coiff2) DialogRolle.CoiffeurjassStandZeigen(Tisch, false);
    } else if (name == "Resultatzeigen1") {
        Autoplay.ResultatZeigen = !Autoplay.ResultatZeigen;
    } else if (name == "ZavudorudeenkvOnline1") {
        // The online client is started by the program (its command 33), from the program's folder.
        Tisch.BefehlPosten(33, 0);
    } else if (name == "Beenden2") {
        // Embedded, the program's main window closes (with its question), not the table alone.
        window()->close();
    } else if (name == "FranzsischeKarten1" || name == "DeutscheKarten1") {
        // Menu check, mouse handling and pictures have to name the same card set, since rule texts
        // and Weis messages take it from the mouse's flag. An open Sidi bidding window gets its
        // suits labelled anew.
        Menu.Haken(name);
        Maus.FranzoesischeKarten = name == "FranzsischeKarten1";
        Maler.KartensatzLaden(6, Maus.FranzoesischeKarten ? FranzoesischerSatz : DeutscherSatz);
        if (TSidiBietFenster* sidi = SidiRolle ? SidiRolle->Fenster() : nullptr) sidi->FarbenBeschriften();
    } else if (!KartenOrdnungVonEintrag(name).empty()) {
        Menu.Haken(name);
        // The order is stored in any case, even when the hand on the table may not be sorted now.
        Tisch.Programm().EinstellungSchreiben("Einstellungen", "Ordnung", KartenOrdnungVonEintrag(name));
        // A hand already in play keeps its order until the next deal.
        const bool ordnenErlaubt = Tisch.TischStatus == Spiel_beendet || Tisch.TischStatus == Fertig ||
                                   Tisch.Spiel.KartenGespielt == 0;
        if (Tisch.KartenGegeben && !Tisch.Spiel.Hand[1][1].Gespielt && ordnenErlaubt)
            Tisch.KartenOrdnen(true);
    } else if (name == "Tip1") {
        // The computer players name the cards in the French words: the hint speaks the set in use.
        platform::messageBoxInformation(
            "Der Tip", TextImKartensatz(TippText(Tisch, {Optionen.MatchArt == 2, Start.NamenBoxSichtbar}),
                                        Maler.KartenNamen));
    } else if (name == "Fensterneuanordnen1") {
        FensterNeuAnordnen();
    } else if (name == "Info1") {
        platform::messageBoxInformation(
            kTitelText,
            "Die im Menu \"Weitere Spiele\" aufgeführten Spiele sind Onlinespiele "
            "und nicht Bestandteil von Duzo.\nDieses Angebot kann jederzeit "
            "eingestellt werden.");
    } else if (name == "MitProtokoll1") {
        const bool an = Tisch.Programm().EinstellungLesen("Proto", "Karten").value_or("0") == "1";
        // The variable an holds the state before the switch, so the message and the value written
        // below are its opposite.
        platform::messageBoxInformation(kTitelText, an ? "Protokoll ist aus." : "Protokoll ist ein.");
        Tisch.Programm().EinstellungSchreiben("Proto", "Karten", an ? "0" : "1");
    } else if (name == "Verlauf1") {
        if (Optionen.Wettbewerbsmodus)
            platform::messageBoxInformation(kTitelText,
                                            "Während dem Wettbewerb hast du keinen Zugriff auf dieses Menu.");
        else
            AnzeigeRolle->Verlauf1Click();
    } else if (name == "Selbsttest1") {
        if (!SelbstTestFenster) SelbstTestFenster = std::make_unique<TSelbstTest>(this);
        SelbstTestFenster->show();
    } else if (name == "Spielstrke1" && Optionen.Wettbewerbsmodus) {
        // This refusal and the next one stand before EinstellungsMenu so that the name does not
        // reach the settings dialog.
        platform::messageBoxInformation(kTitelText,
                                        "Im Wettbewerbsmodus hast du keinen Zugriff auf dieses Menu.");
    } else if (name == "zumSpiel1" && Tisch.Link().IstNetzSpiel()) {
        platform::messageBoxInformation(
            kTitelText, "Die Einstellungen können während einem Internetspiel nicht geändert werden.");
    } else if (EinstellungsMenu && EinstellungsMenu(name)) {
        // The settings dialog has closed.
    } else if (ProgrammMenu && ProgrammMenu(name)) {
        // The program's service has answered.
    } else if (const char* grund = MenuNichtVerfuegbar(name)) {
        // Its entry is disabled; the shortcut still reaches here.
        platform::messageBoxInformation(kTitelText, grund);
    }
    MenuSpiegeln();
}

void TTischFenster::Pumpen() {
    // After closeEvent a late timer or a dialogue that is just returning can still get here; the
    // table must then not be moved on.
    if (Geschlossen) return;
    // A dialogue opened from within a tick runs its own event loop, so this method can be entered
    // while the table is still in the middle of that tick. Queued commands and the Weis question
    // then wait until the tick is done, or they would change the state under it.
    if (!Tisch.ImTimer1) Tisch.BefehleAbarbeiten();
    // The table stops before the human's card; the question comes before he may click.
    if (!Tisch.ImTimer1) WeisFrageStellen();
    WeisMeldungenNachfuehren();
    const byte gewechselt = RiesenslalomTrumpfWechsel(Optionen.CoiffeurForm, Tisch.Runde,
                                                      Tisch.Spiel.KartenGespielt, Riesenslalom);
    // The value leer means no change of trump. Strength and points of the cards depend on the
    // trump, so they are set anew before the display is told.
    if (gewechselt != leer && Tisch.Spiel.Trumpf != gewechselt) {
        Tisch.Spiel.Trumpf = gewechselt;
        StaerkenUndPunkteSetzen(Tisch.Spiel, Tisch.Modus);
        if (auto* anzeige = Tisch.Anzeige()) anzeige->TrumpfZeigen(gewechselt);
    }
    // StichNr counts from 1, so one less is the number of tricks before the running one. At
    // StichNr 3 this passes 2, and the Weis panel goes.
    WeisPanelAufraeumen(Tisch.Spiel.StichNr - 1);
    // The engine keeps its timers as plain data, interval and on or off. This carries them to a
    // real timer. When TimerAbgleichenExtern is set, the program ticks the table itself, and the
    // window's Timer1 is left out so that the table is not ticked twice.
    const auto abgleichen = [](platform::Timer& q, const TTischTimer& t) {
        q.SetInterval(t.Interval);
        q.SetEnabled(t.Enabled);
    };
    if (TimerAbgleichenExtern)
        TimerAbgleichenExtern();
    else
        abgleichen(Timer1, Tisch.Timer1);
    abgleichen(AutoplayTimer, Tisch.autoplaytimer);
    WahlNachfuehren();
    HinweisNachfuehren();
    Flaeche->update();
}

namespace {
constexpr int HinweisLinks = 30, HinweisOben = StandBox.bottom + 8;
}  // namespace

void TTischFenster::WahlNachfuehren() {
    const TSzene z = SzeneAufbauen(MalEingabenVonTisch(Tisch, Maler.Flags), Maler.G);
    const bool sichtbar = z.Wahl.Sichtbar || z.TrumpfWahl;
    // Holds what was drawn last: the state or −1, the lowest number offered and the forbidden one.
    // The state alone would not do: when the highest bid goes from 4 to 5, the lowest number
    // offered goes from 5 to 6 and the chooser has to be redrawn.
    const std::array<int, 3> jetzt{sichtbar ? int{Tisch.TischStatus} : -1, z.Wahl.Minimum, z.Wahl.Verboten};
    // Before the first showing the method leaves without storing anything, so a chooser due by
    // then is still seen as new later on.
    if (jetzt == FWahlGezeigt || Maler.VorErstemZeigen) return;
    const bool warGezeigt = FWahlGezeigt[0] >= 0;
    FWahlGezeigt = jetzt;
    // The scene draws the chooser or the trump-choice pictures of this turn, or the table without.
    if (sichtbar || warGezeigt) {
        Maler.FormPaint();
        Flaeche->update();
    }
}

void TTischFenster::HinweisNachfuehren() {
    TWarteLage lage;
    lage.AutomatischRein = Tisch.StichAutoRein;
    lage.Autoplay = Tisch.Autoplay1;
    lage.StichText = AnzeigeRolle->StichReinnehmenText();
    const QString text = QString::fromStdString(WarteHinweis(Tisch, lage));
    // The trick history covers the table: the hint waits until it is closed.
    if (text.isEmpty() || (AnzeigeRolle && AnzeigeRolle->VerlaufSichtbar())) {
        TischHinweis->hide();
        return;
    }
    // Font and padding come from the style, so it has to be set before adjustSize measures the
    // label. The text is set only when it differs, since the timer comes here ten times a second.
    StilSetzen(*TischHinweis, kHinweisStil);
    if (TischHinweis->text() != text) TischHinweis->setText(text);
    TischHinweis->adjustSize();
    TischHinweis->move(HinweisLinks, HinweisOben);
    TischHinweis->show();
    TischHinweis->raise();
}

// ---------------------------------------------------------------- decisions

void TTischFenster::TrumpfFensterPlatzieren(QDialog& d) {
    // The frame is known only once the window system shows it: a title bar of 30 pixels is
    // allowed for until then.
    const int rahmen = std::max(30, d.frameGeometry().height() - d.geometry().height());
    // A dialogue is placed in screen coordinates, so the surface's rectangle is converted to them
    // first.
    const QRect klient(Flaeche->mapToGlobal(QPoint(0, 0)), Flaeche->size());
    d.move(TrumpfFensterOrt(klient, {d.width(), d.height() + rahmen}));
}

// The stored place is found by name. Loading and remembering must use the same name and the same
// relativ: with it both pass the main window's position along, without it neither does.
void TTischFenster::FensterOrtLaden(QWidget& d, const std::string& name, bool relativ) {
    const int rahmen = std::max(30, d.frameGeometry().height() - d.geometry().height());
    const QRect klient(Flaeche->mapToGlobal(QPoint(0, 0)), Flaeche->size());
    table::FensterOrtLaden(Tisch.Programm(), d, name,
                           TrumpfFensterOrt(klient, {d.width(), d.height() + rahmen}),
                           relativ ? std::optional(window()->pos()) : std::nullopt);
}

void TTischFenster::FensterOrtMerken(const QWidget& d, const std::string& name, bool relativ) {
    table::FensterOrtMerken(Tisch.Programm(), d, name,
                            relativ ? std::optional(window()->pos()) : std::nullopt);
}

int TTischFenster::SchieberTrumpfMachenZeigen() {
    const bool geschoben = Tisch.TischStatus == TSchieber_1MachtGeschoben;
    TSchieberTrumpfMachen d(Optionen.TrumpfVielfach, geschoben, this, Maler.KartensatzNummer);
    TrumpfFensterPlatzieren(d);
    // While this call waits in the dialogue, EntscheidungSchliessen needs the pointer to end it.
    // It is cleared straight after the dialogue, because d lives on the stack and is gone when the
    // method returns.
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    // Three ways out: a dialogue that was not shown leaves the decision to the computer player, a
    // cancelled one or one without a choice abandons the round by setting Fertig, and a choice
    // goes to the table.
    if (r == platform::DialogNichtGezeigt) return DialogRolle.Computer.SchieberTrumpfMachenZeigen(Tisch);
    if (r == DialogAbgebrochen || d.Wahl == leer) {
        Tisch.set_state(301, Fertig);
        return DialogAbgebrochen;
    }
    Tisch.SchieberTrumpfDialogWahl(d.Wahl);
    return r;
}

void TTischFenster::SlalomObeOderUndeZeigen() {
    TSlalomObeOderUnde d(this, Maler.KartensatzNummer);
    TrumpfFensterPlatzieren(d);
    d.SchliessenImmerErlaubt = Tisch.TischStatus == Spiel_beendet || Tisch.TischStatus == Fertig;
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    // Here and in DiffTrumpfenZeigen, ending the dialogue without a choice does not abandon the
    // round as in SchieberTrumpfMachenZeigen: the computer player chooses instead, and the game
    // goes on.
    if (r == platform::DialogNichtGezeigt || d.Richtung == leer)
        DialogRolle.Computer.SlalomObeOderUndeZeigen(Tisch);
    else
        Tisch.Schieber().SlalomRichtung = d.Richtung;
}

void TTischFenster::DiffTrumpfenZeigen() {
    TDiffTrumpfen d(this, Maler.KartensatzNummer);
    TrumpfFensterPlatzieren(d);
    d.SchliessenImmerErlaubt = Tisch.TischStatus == Fertig;
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    if (r == platform::DialogNichtGezeigt || d.Wahl == leer)
        DialogRolle.Computer.DiffTrumpfenZeigen(Tisch);
    else
        Tisch.DiffTrumpfGewaehlt(d.Wahl);
}

void TTischFenster::WeisPanelZeigen(int sitz, const std::vector<TKarte>& karten, const std::string& text,
                                    const std::vector<bool>& gestrichen) {
    // The Weis cards as the corners of their faces in a row, the text under them; a card he does
    // not show is crossed out.
    for (auto* alt : WeisPanel->findChildren<QLabel*>("WeisKarte")) delete alt;
    for (std::size_t i = 0; i < karten.size(); ++i) {
        auto* bild = new QLabel(WeisPanel);
        bild->setObjectName("WeisKarte");
        QImage ecke = Maler.KartenEckeHolen(karten[i], 50, 50);
        // The list gestrichen may be shorter than the cards, or empty; cards beyond its end count
        // as shown.
        const bool aus = i < gestrichen.size() && gestrichen[i];
        if (aus) {
            QPainter p(&ecke);
            p.setPen(QPen(Qt::blue, 4));
            p.drawLine(4, 4, 46, 46);
            p.drawLine(46, 4, 4, 46);
        }
        bild->setAccessibleName(aus ? "gestrichen" : "");
        // A click on a picture goes through to the panel, whose event filter works out the card
        // from the position.
        bild->setAttribute(Qt::WA_TransparentForMouseEvents);
        bild->setPixmap(QPixmap::fromImage(ecke));
        // Cards stand 55 pixels apart, 50 of picture and 5 of gap: the first at x = 5, the third
        // at x = 115. PanelKarteBeiMaus finds the card from the click's position, so its grid has
        // to match this one.
        bild->setGeometry(static_cast<int>(i) * 55 + 5, 5, 50, 50);
        bild->show();
    }
    StilSetzen(*WeisText, kWeisTextStil);
    WeisText->setText(QString::fromStdString(text));
    WeisText->adjustSize();
    // Three cards need 3 × 55 + 5 = 170 pixels. The 70 added to the text's width leave room for
    // the OK button at the lower right, and 120 is the least. The text's width is right only after
    // style, text and adjustSize, in this order.
    const int breite = std::max({static_cast<int>(karten.size()) * 55 + 5, WeisText->width() + 70, 120});
    const TRechteck r = Maler.G.WeisAnzeige(IstSitz(sitz) ? sitz : 1, std::min(breite, TischBreite - 30));
    WeisPanel->setGeometry(r.left, r.top, r.Breite(), r.Hoehe());
    WeisText->move(5, karten.empty() ? 5 : 62);
    Button8->setGeometry(WeisPanel->width() - 55, WeisPanel->height() - 30, 50, 25);
    Button8->show();
    WeisPanel->show();
    WeisPanel->raise();
    Button8->setFocus();
}

void TTischFenster::WeisPanelAufraeumen(int gesammelteStiche) {
    // The shown Weis of the first trick goes with the second one, or with the next deal.
    if (gesammelteStiche >= 2 || Tisch.Spiel.KartenGespielt == 0) Maler.WeisPanelVerbergen();
    // A panel with its OK button visible is waiting for the human's answer and stays. One shown
    // without the button is information and clears itself away.
    if (WeisPanel->isVisible() && !Button8->isVisible() &&
        (gesammelteStiche >= 2 || Tisch.Spiel.KartenGespielt == 0))
        WeisPanel->hide();
}

// Shows the Weis of the first trick in steps, one call at a time. True means that more is to come
// and the table should ask again at a later tick; false means that there is nothing to show or
// that the winner's panel is up. FWeisSchritt and FWeisSchrittZeit carry the progress from call to
// call, so the method must not wait inside itself.
bool TTischFenster::WeisAnzeigeZeigen() {
    auto& t = Tisch;
    int sitz = 0;
    for (int s = 1; s <= 4 && !sitz; ++s)
        if (t.WeisAnzeigePunkte[s] > 0) sitz = s;
    if (!sitz) return false;
    // A changed round key means a new deal: the dialogue starts again at its first answer instead
    // of going on where the last deal's stopped.
    if (FWeisDialogRunde != RundenSchluessel()) {
        FWeisDialogRunde = RundenSchluessel();
        FWeisSchritt = 0;
        Maler.WeisPanelVerbergen();
    }
    // Seats that announced the same points settle it in the dialogue, one answer at a time as
    // the table's ticks pass; the winner shows.
    const TWeisDialog dialog = WeisDialogVomTisch();
    const auto eigene = EigenerWeisVomTisch();
    // FGewaehlterWeis is −1 while he has not answered, 0 when he shows nothing and otherwise the
    // height he named. The round key keeps an answer from an earlier deal from counting.
    const bool gefragt = FWeisFrageRunde == RundenSchluessel() && FGewaehlterWeis >= 0;
    const bool wahlOffen = gefragt && !t.WeisKartenBestaetigt && !t.ExpressWeis && !t.Autoplay1;
    if (wahlOffen && FGewaehlterWeis == 0) {
        // He said he shows nothing: nothing of his counts.
        t.WeisMarken = {};
        t.WeisMarkenGesetzt = true;
        t.WeisKartenBestaetigt = true;
        t.WeisAnzeigeVorbereiten();
        return true;  // the next tick goes on without his Weis
    }
    // The named height needs no choice of cards when it is both his total and the value of his
    // best Weis. With a 50 and a 20 the total is 70 and the best 50, so no height fits both and he
    // has to choose. With a single 50 and 50 named, the cards are already settled.
    const bool passt =
        eigene.Punkte == FGewaehlterWeis && WeisPunkteAus(eigene.Schluessel) == FGewaehlterWeis;
    const auto oeffnen = [&](status zustand) {
        t.WeisKartenWahlOeffnen(zustand, FGewaehlterWeis, 0);
        WeisKartenWahlZeigen();
        return true;
    };
    // His cards are asked for before the first answer appears, and only if he has something to say
    // in the dialogue; otherwise the choice comes later, if he or his partner wins.
    const bool einsSagt = std::any_of(dialog.Antworten.begin(), dialog.Antworten.end(),
                                      [](const TWeisAntwort& a) { return a.Sitz == 1; });
    // Before he says his height he chooses the cards it stands for.
    if (wahlOffen && !passt && einsSagt && FWeisSchritt == 0) return oeffnen(EinsWaehltWeisHoehe);
    const std::uint32_t jetzt = t.Programm().TickZahl();
    const auto pause = static_cast<std::uint32_t>(std::max(0, t.EinstellungInt("KSpeed", "Weishoehe", 1000)));
    if (!dialog.Antworten.empty()) {
        // With two answers and a pause of 1000 ms, the first shows at once, the second after 1000
        // ms, and the winner after 2000 ms at the earliest. The unsigned difference stays right
        // when the tick counter wraps.
        if (FWeisSchritt > 0 && jetzt - FWeisSchrittZeit < pause) return true;
        if (FWeisSchritt < dialog.Antworten.size()) {
            // Each answer in the square beside its seat, in place of the one before.
            const TWeisAntwort& antwort = dialog.Antworten[FWeisSchritt++];
            FWeisMeldungImPanel = false;
            Maler.WeisPanelTextZeigen(antwort.Sitz, antwort.Text);
            FWeisSchrittZeit = jetzt;
            return true;
        }
    }
    // The search at the top merely found the first seat with points. The dialogue's winner takes
    // its place, provided that seat has points to show.
    if (dialog.Sieger && t.WeisAnzeigePunkte[dialog.Sieger] > 0) sitz = dialog.Sieger;
    const bool team = t.Modus == AlveraSchieber || (t.Modus == MisereMolotow && Optionen.MisereMolotowTeam);
    // The winner is he, or in the team form his partner whose Weis his own joins: his cards first.
    if (wahlOffen && !passt && sitz == 1) return oeffnen(EinsWaehltWeiskarten);
    if (wahlOffen && !passt && team && sitz == 3) return oeffnen(EinsWaehltNachweisWeiskarten);
    // WeisAnzeigePunkte already contains the trump's factor, so it is divided out again: 150
    // points at a factor of 3 are passed on as 50 and 3. A factor of 0 gives 0 points instead of a
    // division by zero.
    const int faktor = t.Regeln.Bewertung(t.Spiel.Trumpf);
    const auto karten = WeisKartenDesSitzes(Tisch.Spiel, Tisch.RegelnAktuell(), sitz);
    const auto g = WeisGutschriftBerechnen(
        Tisch.Namen().SitzName(sitz), faktor > 0 ? Tisch.WeisAnzeigePunkte[sitz] / faktor : 0, faktor,
        Tisch.WeisStoeckSitz == sitz, Tisch.Regeln.StoeckErlaubt, Tisch.Spiel.StoeckGewertet);
    WeisPanelZeigen(sitz, karten, g.PanelText);
    Button8->hide();  // the table credits the Weis at once; the panel goes with the next trick
    Tisch.SetzeStatusBox(g.StatusText);
    return false;
}

bool TTischFenster::WeisFrageStellen() {
    if (!WeisListe) return false;
    auto& t = Tisch;
    const bool weisSpiel = t.Modus == AlveraSchieber || t.Modus == Handjass || t.Modus == MisereMolotow;
    // The question belongs to the moment before his first card: first trick, his turn, and the
    // table either in play or asking for his Weis.
    const bool vorErsterKarte = t.Spiel.StichNr == 1 && t.Spiel.AmZug == 1 &&
                                (t.TischStatus == Im_Spiel || t.TischStatus == WillEinsWeisen);
    if (!weisSpiel || !t.Regeln.WeisenErlaubt || !vorErsterKarte || FWeisFrageRunde == RundenSchluessel())
        return false;
    // Noted before the calculation: a round in which there turns out to be nothing to ask counts
    // as asked too. Pumpen calls this method again and again, and without the note it would work
    // out the Weis each time and open the list anew.
    FWeisFrageRunde = RundenSchluessel();
    FGewaehlterWeis = -1;
    std::array<std::int32_t, AnsagbareWeiseAnzahl> ansagbar{};
    TWeisTisch wt;
    wt.AnsagbareWeise = ansagbar.data();
    // The calculation gets a copy, so whatever it sets in the situation does not reach the running
    // game.
    TSpielSituation kopie = t.Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, t.RegelnAktuell(), false, t.Regeln.VierlingeExtra, punkte, true, schluessel, &wt);
    // The way out when there is no list to show. A table waiting in WillEinsWeisen is released
    // into play, as it would otherwise go on waiting for an answer; in Im_Spiel nothing changes.
    const auto weiter = [&] {
        if (t.TischStatus == WillEinsWeisen) t.set_state(305, Im_Spiel);
        return false;
    };
    // Express Weis and autoplay take the whole Weis without asking.
    if (ansagbar[0] <= 0 || t.ExpressWeis || t.Autoplay1) return weiter();
    const bool team = t.Modus == AlveraSchieber || (t.Modus == MisereMolotow && Optionen.MisereMolotowTeam);
    // The highest Weis already announced by the seats that played before him. His own height is
    // passed as 0 because he has not named it yet.
    int bester = 0;
    for (const auto& m :
         WeisMeldungenErsterStich(punkte, 0, t.Spiel.AktStich.Ausspieler, t.Spiel.KartenGespielt, team))
        bester = std::max(bester, m.Punkte);
    // In the team form seat 1 plays before his partner when seat 3 or 4 dealt.
    const bool alle = team && (t.Spiel.Geber >= 3 || punkte[3] >= bester);
    const auto zeilen = WeisWerteZeilen(ansagbar.data(), AnsagbareWeiseAnzahl, bester, alle);
    // Fewer than two rows leave him nothing to choose, so play goes on without the list.
    if (zeilen.size() < 2) return weiter();
    for (auto* alt : WeisListe->findChildren<QPushButton*>()) delete alt;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        auto* zeile = new QPushButton(QString::number(zeilen[i]), WeisListe);
        zeile->setObjectName(QString("WeisWert%1").arg(zeilen[i]));
        zeile->setFlat(true);
        zeile->setStyleSheet("color: yellow; font: bold 28px Arial;");
        zeile->setGeometry(5, static_cast<int>(i) * 38 + 5, 70, 34);
        const int wert = zeilen[i];
        connect(zeile, &QPushButton::clicked, this, [this, wert] {
            WeisWertGewaehlt(wert);
            Pumpen();
        });
        zeile->show();
    }
    const int hoehe = static_cast<int>(zeilen.size()) * 38 + 10;
    // A row takes 38 pixels: three rows make the list 3 × 38 + 10 = 124 high. It grows upwards
    // from a fixed lower edge, and the 5 keeps the top of a long list on the surface.
    WeisListe->setGeometry(30, std::max(5, TischHoehe - hoehe - 195), 80, hoehe);
    WeisListe->show();
    WeisListe->raise();
    // From here the table stands still, with its own state and its timer off. WeisWertGewaehlt
    // accepts a click in just this state and sets the timer going again; a new way of closing the
    // list would have to do the same.
    t.set_state(304, EinsIstDran);
    t.Timer1Aus();
    return true;
}

// Marks things done once per deal, such as the question, the messages and the dialogue. The round
// stands in the upper 32 bits and the deal's start time in the lower ones; the keys are compared
// for equality, their order means nothing.
std::uint64_t TTischFenster::RundenSchluessel() const {
    // A new game starts again at round 1: the deal's moment tells two rounds 1 apart.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(Tisch.Runde)) << 32) |
           Tisch.RundenStartZeit;
}

void TTischFenster::WeisWertGewaehlt(int punkte) {
    // A click that arrives when the table has moved on to another state is dropped.
    if (Tisch.TischStatus != EinsIstDran) return;
    FGewaehlterWeis = punkte;
    WeisListe->hide();
    Tisch.set_state(306, EinsHatWeisHoeheGewaehlt);
    Tisch.Timer1.Interval = 100;
    Tisch.Timer1Ein();
}

bool TTischFenster::WeisWahlStarten() {
    return WeisFrageStellen();
}

// His Weis over his whole hand: the total and the best packed value.
TMarkenWeis TTischFenster::EigenerWeisVomTisch() {
    return WeisAusMarken(Tisch.Spiel, Tisch.RegelnAktuell(), Tisch.Regeln.VierlingeExtra, nullptr);
}

// The card panel of states 26..28: every card of his Weis, those he does not show crossed out.
void TTischFenster::WeisKartenWahlZeigen() {
    auto& t = Tisch;
    std::vector<TKarte> karten;
    std::vector<bool> gestrichen;
    // The order of WeisPanelSlots is the order on the panel. WeisPanelGeklickt passes a card's
    // index on the panel back to the table, so cards must not be left out or sorted here.
    for (int slot : t.WeisPanelSlots()) {
        karten.push_back(t.Spiel.Hand[1][slot]);
        gestrichen.push_back(!t.WeisMarken[slot]);
    }
    // The total is worked out from the marks that stand now, so it follows each card he crosses
    // out or takes back.
    const TMarkenWeis w = WeisAusMarken(t.Spiel, t.RegelnAktuell(), t.Regeln.VierlingeExtra, &t.WeisMarken);
    WeisPanelZeigen(1, karten, "Ihr Weis: " + std::to_string(w.Punkte), gestrichen);
    if (t.Modus == AlveraSchieber)
        t.SetzeStatusBox("");
    else
        t.SetzeStatusBox("Klicken Sie Karten an, welche Sie nicht weisen wollen.");
}

void TTischFenster::WeisPanelGeklickt(int x, int y) {
    const byte s = Tisch.TischStatus;
    // The comparison relies on the choice states lying next to each other, from
    // EinsWaehltWeiskarten to EinsWaehltWeisHoehe. Button8Click and eventFilter test the same
    // range.
    if (s < EinsWaehltWeiskarten || s > EinsWaehltWeisHoehe) return;
    const int index = PanelKarteBeiMaus(x, y);
    if (index < 0) return;
    Tisch.WeisPanelKarteUmschalten(index);
    WeisKartenWahlZeigen();
}

void TTischFenster::Button8Click() {
    // Outside the choice states the button does no more than hide the panel, so autoplay and the
    // decision role may press it without asking first.
    WeisPanel->hide();
    if (Tisch.TischStatus >= EinsWaehltWeiskarten && Tisch.TischStatus <= EinsWaehltWeisHoehe) {
        Tisch.WeisKartenWahlOk();
    }
}

void TTischFenster::WeisMeldungenNachfuehren() {
    if (!WeisListe) return;  // the window is still being built
    auto& t = Tisch;
    // A new deal starts the count of shown messages at 0 and takes away what the last one left on
    // the panel.
    if (FWeisGemeldetRunde != RundenSchluessel()) {
        FWeisGemeldetRunde = RundenSchluessel();
        FWeisGemeldet = 0;
        FWeisMeldungImPanel = false;
        Maler.WeisPanelVerbergen();
    }
    const bool weisSpiel = t.Modus == AlveraSchieber || t.Modus == Handjass || t.Modus == MisereMolotow;
    if (!weisSpiel || !t.Regeln.WeisenErlaubt || !t.KartenGegeben) return;
    // The announcement goes with the first trick; an answer of the Weis dialogue stays longer.
    if (t.Spiel.StichNr != 1) {
        if (FWeisMeldungImPanel) Maler.WeisPanelVerbergen();
        FWeisMeldungImPanel = false;
        return;
    }
    const bool team = t.Modus == AlveraSchieber || (t.Modus == MisereMolotow && Optionen.MisereMolotowTeam);
    if (t.Spiel.KartenGespielt == 0) return;
    // Every seat's Weis over its whole hand, the cards of the first trick included.
    TSpielSituation kopie = t.Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, t.RegelnAktuell(), false, t.Regeln.VierlingeExtra, punkte, true, schluessel);
    // What seat 1 announces is taken in this order: the value of his marked cards if marks are
    // set, else the height he named in this round, else his whole Weis.
    int gewaehlt =
        FWeisFrageRunde == RundenSchluessel() && FGewaehlterWeis >= 0 ? FGewaehlterWeis : punkte[1];
    if (t.WeisMarkenGesetzt)
        gewaehlt = WeisAusMarken(t.Spiel, t.RegelnAktuell(), t.Regeln.VierlingeExtra, &t.WeisMarken).Punkte;
    const auto meldungen =
        WeisMeldungenErsterStich(punkte, gewaehlt, t.Spiel.AktStich.Ausspieler, t.Spiel.KartenGespielt, team);
    // FWeisGemeldet counts the messages already dealt with, so calls between two cards do not show
    // the same one again. The newest alone is shown: if the list grows from 1 to 3 between two
    // calls, the second is passed over.
    if (meldungen.size() > FWeisGemeldet) {
        FWeisGemeldet = meldungen.size();
        Maler.WeisPanelTextZeigen(meldungen.back().Sitz, std::to_string(meldungen.back().Punkte));
        FWeisMeldungImPanel = true;
    }
}

void TTischFenster::FensterNeuAnordnen() {
    const std::string produkt = FProdukt;
    if (platform::messageBoxYesNo(
            kTitelText,
            "Falls du gewisse Fenster nicht siehst, welche momentan eigentlich sichtbar sein sollten,\n"
            "dann hast du diese wahrscheinlich irgendwo an den Rand verschoben oder verkleinert.\n\n"
            "Willst du alle momentan von " +
                produkt + " verwalteten Fenster neu anordnen?",
            true)) {
        // The windows are laid in steps from the top left corner, at 10, 30, 50 and so on, so each
        // title bar stays visible. Equal minimum and maximum sizes mark a window of fixed size,
        // which is moved but not resized.
        int ort = 10;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == this || w == window() || !w->isVisible() || w->objectName() == "TavolinaForm") continue;
            w->move(ort, ort);
            if (w->minimumSize() != w->maximumSize()) w->resize(320, 240);
            w->raise();
            ort += 20;
        }
        Tisch.Online().SendeAnOnlineClient(250, "MKFVISI", false);
    }
    // Posted after a No as well: the command does not depend on the answer.
    Tisch.BefehlPosten(14, 0);
}

void TTischFenster::HandjassEntscheiden(bool spielt) {
    DialogRolle.HandjassKnoepfeZeigen(false);
    // The human sits at position 1 of his own table.
    Tisch.Arten.Objekt<THandjass>(Handjass).EntscheidSenden(Tisch, Tisch.Runde, 1, spielt);
}

// ---------------------------------------------------------------- start services

void TTischFenster::FensterTitelSetzen(const std::string& titel) {
    setWindowTitle(QString::fromStdString(titel));
    // Set into the program's main window, the table's caption is the one the user sees.
    if (window() != this) window()->setWindowTitle(windowTitle());
}

void TTischFenster::MenuHaken(const std::string& name) {
    Menu.Haken(name);
    MenuSpiegeln();
    // The check comes when the new game's kind is set: a panel that looked earlier, while a
    // question of the start held the event loop, saw the last game's entry.
    if (SpielGehakt && std::any_of(StartTabelle().begin(), StartTabelle().end(),
                                   [&](const TStartEintrag& e) { return e.Menu == name; }))
        SpielGehakt();
}

void TTischFenster::StartDruecken() {
    // Command 45: pressed once the start has finished.
    QTimer::singleShot(0, this, [this] {
        // The press is put off to the event loop, and the window may have been closed by the time
        // it comes.
        if (Geschlossen) return;
        Tisch.HButton1Click();
        Pumpen();
    });
}

// The options, the choice and the start of a game go to the other tables.
void TTischFenster::SendeDiffOption(int modus) {
    SendeRegelText(177, std::to_string(modus));
}
void TTischFenster::SendeOptionen182(const std::string& text) {
    SendeRegelText(182, text);
}
void TTischFenster::SendeHandjassOptionen(const std::string& text) {
    SendeRegelText(185, text);
}
void TTischFenster::SendeMoloWeisen(int wert) {
    SendeRegelText(176, std::to_string(wert));
}
// The organiser's best-of stand by table position: games, the wins of each position's team, the
// match-over flag.
void TTischFenster::SendeBestOfStand() {
    const TSchieber& sch = Tisch.Schieber();
    std::string text = std::to_string(sch.BestOf) + "&";
    // Positions 1 and 3 carry the wins of team 1, positions 2 and 4 those of team 2: with 3 wins
    // to 1 this part reads "3&1&3&1&". The receiver counts fields, so the trailing "&" belongs to
    // the format.
    for (int p = 1; p <= 4; ++p) text += std::to_string(sch.BestOfSiege[p % 2 == 1 ? 1 : 2]) + "&";
    text += std::string(sch.NeuesBestOfMatch ? "1" : "0") + "&";
    SendeRegelText(87, text);
}
void TTischFenster::SendeRegelText(int meldung, const std::string& text) {
    // The sender is attached from outside. At a table without one the message is dropped; the test
    // is needed because calling an empty std::function throws. The other senders below follow the
    // same rule.
    if (NetzRegelSenden) NetzRegelSenden(meldung, text);
}
void TTischFenster::ServerWaehltSpiel(int nummer) {
    if (NetzSpielWahlSenden) NetzSpielWahlSenden(nummer);
}
void TTischFenster::SendePlusminusInternet(const std::string& ziel) {
    if (NetzRegelSenden) NetzRegelSenden(166, ziel);
}
void TTischFenster::SendeSidiZeitLimite(bool an, int sekunden) {
    // Switch and seconds in one text: "1&30" for a limit of 30 seconds that is on.
    if (NetzRegelSenden) NetzRegelSenden(165, std::string(an ? "1" : "0") + "&" + std::to_string(sekunden));
}
void TTischFenster::SendeCoiffeurDaten(const std::string& text) {
    if (NetzRegelSenden) NetzRegelSenden(83, text);
}
void TTischFenster::SendeSchellenVerbot(int wert) {
    SendeRegelText(70, std::to_string(wert));
}
void TTischFenster::SendeNetzSpielNummer(int nummer) {
    if (NetzSpielNummerSenden) NetzSpielNummerSenden(nummer);
}
void TTischFenster::SitzordnungFestlegen(bool gleichErlaubt) {
    if (SitzordnungFestlegenAn) SitzordnungFestlegenAn(gleichErlaubt);
}
void TTischFenster::SendeSpielGestartet() {
    if (NetzSpielGestartetSenden) NetzSpielGestartetSenden();
}

bool TTischFenster::BetaPruefen(bool sidi) {
    // Without a check attached the game is allowed.
    return !BetaPruefung || BetaPruefung(sidi);
}

bool TTischFenster::WettbewerbsAngebot() {
    return false;  // online client: the prize competition is offered with the client online
}

void TTischFenster::NaechsteRundeAnfordern() {
    Tisch.BefehlPosten(38, 0);
}

void TTischFenster::FensterWiederherstellen() {
    // A minimised window comes back; one the online client hid stays hidden until it shows it.
    QWidget* oben = window();
    if (!oben->isVisible()) return;
    if (oben->isMinimized()) oben->showNormal();
    oben->raise();
    oben->activateWindow();
}

void TTischFenster::TischFensterVerstecken() {
    if (Brettspiele) window()->hide();
}

bool TTischFenster::StartKnopfSichtbar() {
    // The table's Start is always at hand: the start panel's button, or the table's own press.
    return true;
}

void TTischFenster::BrettspielZeigen(const std::string& formName) {
    if (!Brettspiele) {
        Tisch.Programm().FehlerLoggen("Brettspiel " + formName + " ohne Brettspiele");
        return;
    }
    // The program's own window of that name (a test may run several programs in one process).
    QWidget* fenster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().compare(QString::fromStdString(formName), Qt::CaseInsensitive) != 0) continue;
        // A closed window waits for its deletion: it no longer shows its game.
        if (auto* h = dynamic_cast<TSternHalmaForm*>(w); h && &h->Spiele == Brettspiele && h->H.Anzeige == h)
            fenster = w;
        if (auto* f = dynamic_cast<TFuenfGewinntForm*>(w);
            f && &f->Spiele == Brettspiele && f->G.Anzeige == f)
            fenster = w;
    }
    if (!fenster) {
        if (formName == "SternHalmaForm")
            fenster = new TSternHalmaForm(*Brettspiele);
        else
            fenster = new TFuenfGewinntForm(*Brettspiele, static_cast<int>(Tisch.Modus));
    } else if (auto* f = dynamic_cast<TFuenfGewinntForm*>(fenster)) {
        // The same window serves five in a row and Muehle: it takes the kind just chosen.
        if (f->G.Art != static_cast<int>(Tisch.Modus)) {
            // Done only for a change of kind: choosing the same game again brings its window to
            // the front and leaves the game in it as it stands.
            f->G.Oeffnen(*f, static_cast<int>(Tisch.Modus));
            f->setWindowTitle(Tisch.Modus == Muehle ? "Mühle" : "Fünf in Reihe");
            f->Zeichnen();
        }
    }
    // The destructor deletes the windows in this list, so one that is shown repeatedly is entered
    // once.
    if (!FBrettFenster.contains(fenster)) FBrettFenster.push_back(fenster);
    fenster->show();
    fenster->raise();
}

// The method that opened the decision still waits in its dialogue; ending the dialogue lets it
// return. Without an open one nothing happens, since the cast of a null pointer gives null and the
// second test fails too.
void TTischFenster::EntscheidungSchliessen() {
    // The program closes an open decision window: the round is abandoned.
    if (auto* d = dynamic_cast<TSchieberTrumpfMachen*>(FOffenerDialog))
        d->ProgrammSchliessen();
    else if (FOffenerDialog)
        FOffenerDialog->done(DialogAbgebrochen);
}

// Runs a dialogue for others as an open decision, so that closing the program ends this one too.
int TTischFenster::EntscheidungsDialog(QDialog& d) {
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    return r;
}

void TTischFenster::Einbetten(QWidget& oben) {
    // Set into another window, the table learns from that window's Close event, which arrives in
    // eventFilter, that an open decision has to end.
    oben.installEventFilter(this);
}

bool TTischFenster::FormKeyDown(int vk) {
    // A key set up as a mouse button acts as a click where the pointer stands at that moment. True
    // tells eventFilter that the key is used up and must not be treated as a typed character as
    // well.
    const auto taste = TasteAlsMaus(vk, AnzeigeEinstellungen);
    if (!taste) return false;
    const QPoint p = Flaeche->mapFromGlobal(QCursor::pos());
    Maus.FormMouseDown(*taste, p.x(), p.y());
    Pumpen();
    return true;
}

void TTischFenster::FormKeyPress(const std::string& zeichen) {
    TTastenLage lage;
    // The situation is collected first and the key rules decide on it; this method then carries
    // out what they return. Questions of whether a key is allowed belong in ZeichenGetippt, not
    // here.
    lage.NetzSpiel = Tisch.Link().IstNetzSpiel();
    lage.OnlineVerbunden = Tisch.Online().IstOnlineVerbunden();
    lage.SpielVorbei = Tisch.TischStatus == Spiel_beendet || Tisch.TischStatus == Fertig;
    // The chat says itself whether it is shown and takes the character.
    lage.ChatSichtbar = static_cast<bool>(ChatZeichen);
    const TTastenFolge f = Tasten.ZeichenGetippt(zeichen, lage);
    if (f.SpielLaden) {
        // game shell: the window "Spiel laden" of the stored game codes
    } else if (f.HalmaStarten) {
        Start.Starten(TStartArt::Halma);
    } else if (f.TischVerlassen) {
        Tisch.Online().InfoKanalSenden("User will Verbindung über <ESC> schliessen.", 264);
        if (PerEscapeVerlassen) PerEscapeVerlassen(2);
    } else if (f.OnlineAufgeben) {
        Tisch.Online().InfoKanalSenden("User will Verbindung über <ESC> schliessen.", 0);
        if (PerEscapeVerlassen) PerEscapeVerlassen(3);
        Tisch.set_state(264, Spiel_beendet);
    } else {
        if (f.NochNichtZuEnde)
            platform::messageBoxInformation(kTitelText, "Das Spiel ist noch nicht zu Ende.");
        if (f.AnChat) ChatZeichen(zeichen);
    }
    Pumpen();
}

bool TTischFenster::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit2 && e->type() == QEvent::Show) {
        // Needed for the first showing alone: the filter takes itself off and sets the colour and
        // the large font, which the constructor left out.
        Edit2->removeEventFilter(this);
        StilSetzen(*Edit2, kEdit2Stil);
        Edit2->setFont(QFont("Arial", 22, QFont::Bold));
        return QMainWindow::eventFilter(o, e);
    }
    if (o == Flaeche && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A key that served as a mouse button ends here. The others go on as typed characters;
        // Escape gets its character set by hand, so that it does not depend on what the key event
        // carries as text.
        if (FormKeyDown(VirtuelleTaste(k->key()))) return true;
        const QString text = k->key() == Qt::Key_Escape ? QString("\x1b") : k->text();
        if (!text.isEmpty()) FormKeyPress(text.toStdString());
        return QMainWindow::eventFilter(o, e);
    }
    if (o == WeisPanel) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint p = m->position().toPoint();
            const byte s = Tisch.TischStatus;
            if (s >= EinsWaehltWeiskarten && s <= EinsWaehltWeisHoehe) {
                WeisPanelGeklickt(p.x(), p.y());
            } else {
                // The panel lies on the table: a click on it is a click on the table (a trick
                // waiting to be taken in goes with it).
                const QPoint q = WeisPanel->mapTo(Flaeche, p);
                Maus.FormMouseDown(MausTasteVon(m->button()), q.x(), q.y());
            }
            Pumpen();
            // Reported as handled. Otherwise the press would travel on from the panel to the
            // surface below it and count as a second click.
            return true;
        }
        return QMainWindow::eventFilter(o, e);
    }
    if (e->type() == QEvent::Close) EntscheidungSchliessen();
    return QMainWindow::eventFilter(o, e);
}

void TTischFenster::closeEvent(QCloseEvent* e) {
    EntscheidungSchliessen();
    // Has to be set before the timers are stopped for good: Pumpen returns at once when it sees
    // the flag, whereas without it the next call would copy the table's settings and switch the
    // timers on again.
    Geschlossen = true;
    Tisch.FensterSchliesst = true;
    Timer1.SetEnabled(false);
    AutoplayTimer.SetEnabled(false);
    e->accept();
}

}  // namespace duzo::table

namespace duzo::table {

// Choosing by raised cards belongs to the express Weis and needs at least one of the two options.
// Preselection, clicks and the final check depend on this answer.
bool TTischFenster::WeisMarkenWahlAn() const {
    return Tisch.ExpressWeis && (Optionen.WeisenABWahl || Optionen.WeisenAUSWahl);
}

void TTischFenster::WeisMarkenVorwaehlen() {
    auto& t = Tisch;
    const bool weisSpiel = t.Modus == AlveraSchieber || t.Modus == Handjass || t.Modus == MisereMolotow;
    // While WeisMarkenGesetzt stands, further calls do nothing. This allows calls from several
    // places and keeps the human's own changes from being overwritten by a second preselection.
    if (!weisSpiel || !t.Regeln.WeisenErlaubt || !WeisMarkenWahlAn() || t.WeisMarkenGesetzt ||
        !t.KartenGegeben || t.Spiel.StichNr != 1 || t.Spiel.AmZug != 1 || t.Autoplay1)
        return;
    const bool team = t.Modus == AlveraSchieber || (t.Modus == MisereMolotow && Optionen.MisereMolotowTeam);
    TSpielSituation kopie = t.Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, t.RegelnAktuell(), false, t.Regeln.VierlingeExtra, punkte, true, schluessel);
    TWeisVorwahlLage lage;
    // With both options on, WeisenABWahl wins and he does not start from a selection of his own.
    lage.SelbstWaehlen = Optionen.WeisenAUSWahl && !Optionen.WeisenABWahl;
    lage.Team = team;
    lage.PartnerPunkte = punkte[3];
    // Collects the best Weis announced by the other seats so far. Seat 1 is left out, as his own
    // announcement is what the marks are about to decide.
    for (const auto& m :
         WeisMeldungenErsterStich(punkte, 0, t.Spiel.AktStich.Ausspieler, t.Spiel.KartenGespielt, team))
        if (m.Sitz != 1) lage.Bester = std::max(lage.Bester, m.Punkte);
    t.WeisMarken =
        duzo::table::WeisMarkenVorwaehlen(t.Spiel, t.RegelnAktuell(), t.Regeln.VierlingeExtra, lage);
    t.WeisMarkenGesetzt = true;
    // The table's Weis display depends on the marks, so it is prepared again after each change to
    // them; the two methods below do the same.
    t.WeisAnzeigeVorbereiten();
    if (Flaeche) Flaeche->update();
}

void TTischFenster::WeisMarkeUmschalten(int x, int y) {
    auto& t = Tisch;
    // A click can come before the preselection has run. It is made up for here, so that the click
    // changes a complete selection instead of starting from an empty one.
    WeisMarkenVorwaehlen();
    if (!t.WeisMarkenGesetzt || t.Spiel.StichNr != 1) return;
    const int slot = WeisKarteUmschalten(t.WeisMarken, t.Spiel.Hand[1], x, y);
    // Slot 0 means that the click hit no card that can be switched.
    if (!slot) return;
    // The card leaves its old place: it slides from there, the others stand at theirs.
    Maler.Flags.WeisGleitSlot = slot;
    // The mark has already been switched by the call above, so the start height is the opposite of
    // the new state: 0 for a card now marked, WeisMarkeHoehe for one now unmarked.
    Maler.Flags.WeisGleitHoehe = t.WeisMarken[slot] ? 0 : WeisMarkeHoehe;
    WeisGleitTimer.start(WeisGleitTakt);
    t.Link().SendeWeisKartenWahl(WeisKartenWahlWort(t.Spiel.Hand[1], t.WeisMarken));
    t.WeisAnzeigeVorbereiten();
    if (Flaeche) Flaeche->update();
}

void TTischFenster::WeisMarkenPruefen() {
    auto& t = Tisch;
    if (!WeisMarkenWahlAn() || !t.Regeln.WeisenErlaubt || t.Spiel.AmZug != 1 || t.Spiel.StichNr != 1) return;
    WeisMarkenVorwaehlen();
    if (!t.WeisMarkenGesetzt) return;
    // Names the marked cards that are part of no Weis. A single one of them clears the whole
    // selection, not just that card, and he has to mark again.
    const auto w = WeisAusMarken(t.Spiel, t.RegelnAktuell(), t.Regeln.VierlingeExtra, &t.WeisMarken);
    const std::string liste =
        KeineWeisKartenListe(t.Spiel.Hand[1], t.WeisMarken, w.InWeis, Maus.FranzoesischeKarten ? 1 : 2);
    if (liste.empty()) return;
    const std::string text = KeineWeisKartenMeldung(liste);
    t.WeisMarken = {};
    t.WeisAnzeigeVorbereiten();
    t.Online().InfoKanalSenden(text, 0);
    if (Flaeche) Flaeche->update();
    // The box comes last because it holds this method up until he answers. By then the marks are
    // cleared and the repaint is ordered, so the cards lie flat behind the message.
    platform::messageBoxInformation(kTitelText, text);
}

}  // namespace duzo::table

namespace duzo::table {

TWeisDialog TTischFenster::WeisDialogVomTisch() {
    auto& t = Tisch;
    const bool team = t.Modus == AlveraSchieber || (t.Modus == MisereMolotow && Optionen.MisereMolotowTeam);
    TSpielSituation kopie = t.Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    TWeisTisch weisTisch;
    ProSitz<Feld<TKarte, 1, 9>> haende{};
    // When seat 1 has marked cards, the dialogue is worked out with his marked hand; otherwise his
    // whole hand counts.
    const bool markiert = t.WeisMarkenAnwenden(weisTisch, haende);
    WeiseErmitteln(kopie, t.RegelnAktuell(), false, t.Regeln.VierlingeExtra, punkte, !markiert, schluessel,
                   &weisTisch);
    TWeisDialogLage lage;
    lage.Weis = schluessel;
    // The height he named counts if it was given in this round; otherwise his whole Weis stands.
    lage.Gewaehlt =
        FWeisFrageRunde == RundenSchluessel() && FGewaehlterWeis >= 0 ? FGewaehlterWeis : punkte[1];
    lage.Team = team;
    // The leader is taken from the record of trick 1, since the running trick may already be the
    // next one. If no seat is entered there, seat 1 stands in.
    lage.Ausspieler = IstSitz(t.Spiel.Stiche[1].Ausspieler) ? t.Spiel.Stiche[1].Ausspieler : 1;
    lage.Abwaerts = t.Spiel.Trumpf == undenufe || t.Spiel.Trumpf == undeslalom;
    // The 4 stands for the full first trick: the announcements of the four seats are taken in,
    // wherever the game stands now.
    for (const auto& m : WeisMeldungenErsterStich(punkte, lage.Gewaehlt, lage.Ausspieler, 4, team))
        lage.Bester = std::max(lage.Bester, m.Punkte);
    return WeisDialogFuehren(lage, KartenNamenFuerSatz(Maus.FranzoesischeKarten ? 1 : 2));
}

}  // namespace duzo::table
