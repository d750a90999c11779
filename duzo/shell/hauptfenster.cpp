#include "duzo/shell/hauptfenster.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/einstellungsmenu.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/programmstart.h"
#include "duzo/shell/resultatanbindung.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/sidibietfenster.h"
#include "duzo/table/tischfenster.h"
#include "duzo/table/verbindungsbild.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/screenshot.h"
#include "platform/sitzungsende.h"
#include "platform/threads.h"
#include "platform/translations.h"
#include "platform/windoworder.h"

namespace duzo::shell {

using duzo::table::TRechteck;

THauptfenster::THauptfenster() {
    // Named as the program's main form is in problem reports.
    setObjectName("TavolinaForm");
    setFixedSize(duzo::table::TischBreite, duzo::table::TischHoehe);
    setAcceptDrops(true);
}

THauptfenster::~THauptfenster() = default;

namespace {

// The table window's menus as the program's services see them: the menu tree, each entry with
// the caption it shows and its visibility in the table window's menu state. Nothing here builds
// the menus' entries.
class TTischMenuEintrag final : public TMenuEintrag {
  public:
    // The whole bar (`index` -1) or the tree's entry at `index`, with the entries below it.
    TTischMenuEintrag(duzo::table::TTischFenster& fenster, int index) : F(fenster), FIndex(index) {
        const auto& baum = duzo::table::MenuBaum();
        const int ebene = index < 0 ? -1 : baum[static_cast<std::size_t>(index)].Ebene;
        for (std::size_t i = static_cast<std::size_t>(index + 1); i < baum.size() && baum[i].Ebene > ebene;
             ++i)
            if (baum[i].Ebene == ebene + 1)
                FUnter.push_back(std::make_unique<TTischMenuEintrag>(fenster, static_cast<int>(i)));
    }
    std::string Caption() const override { return FIndex < 0 ? std::string() : F.MenuText(Name()); }
    void SetCaption(const std::string& caption) override {
        if (FIndex >= 0 && caption != Caption()) F.MenuTextSetzen(Name(), caption);
    }
    std::string Name() const override {
        return FIndex < 0 ? std::string() : duzo::table::MenuBaum()[static_cast<std::size_t>(FIndex)].Name;
    }
    bool Visible() const override { return FIndex < 0 || F.Menu.Von(Name()).Sichtbar; }
    void SetVisible(bool sichtbar) override {
        if (FIndex >= 0) F.MenuZeigen(Name(), sichtbar);
    }
    int Anzahl() const override { return static_cast<int>(FUnter.size()); }
    TMenuEintrag& Eintrag(int i) override { return *FUnter.at(static_cast<std::size_t>(i)); }

  private:
    duzo::table::TTischFenster& F;
    const int FIndex;
    std::vector<std::unique_ptr<TTischMenuEintrag>> FUnter;
};

}  // namespace

void THauptfenster::TischFensterSetzen(duzo::table::TTischFenster* fenster) {
    FTischFenster = fenster;
    FHauptmenu = fenster ? std::make_unique<TTischMenuEintrag>(*fenster, -1) : nullptr;
}

void THauptfenster::FormSetzen(TTavolinaForm* form) {
    FForm = form;
}

duzo::table::TTischMaler* THauptfenster::Maler() {
    return FTischFenster ? &FTischFenster->Maler : nullptr;
}

void THauptfenster::FlagsAbgleichen() {
    auto* maler = Maler();
    if (!maler || !FForm) return;
    maler->SchliessenBegonnen = FForm->SchliessenBestaetigt || FForm->Geschlossen;
    maler->SitzungsEndeAnfragen = FForm->WindowsShutdownZaehler;
}

void THauptfenster::NeuZeichnen() {
    FlagsAbgleichen();
    if (FTischFenster && FForm && !FForm->MalenUnterdrueckt) FTischFenster->Flaeche->GanzNeuMalen();
}

void THauptfenster::VersionsAnzeigeSetzen(const std::string&) {
    // The start screen: the background with the table.
    auto* maler = Maler();
    if (!maler) return;
    maler->HintergrundAufbauen(4, false, true);
    maler->AufTischZeichnen(0, 0, maler->TischBild);
}

void THauptfenster::TrumpfZeichenZeigen(int trumpf, int art) {
    FlagsAbgleichen();
    if (FTischFenster) FTischFenster->AnzeigeRolle->TrumpfZeichenZeigen(trumpf, art);
}

bool THauptfenster::VerlaufSichtbar() {
    return FTischFenster && FTischFenster->AnzeigeRolle->VerlaufSichtbar();
}

void THauptfenster::Verlauf1Click() {
    if (!FTischFenster || !FForm) return;
    FTischFenster->AnzeigeRolle->VerlaufBuildZeile =
        FForm->Edition.Produktname() + " Build " + FForm->BuildNummer;
    FTischFenster->AnzeigeRolle->Verlauf1Click();
}

void THauptfenster::MomentaneAufloesungMerken() {
    // The table window's switcher puts it back when it has switched.
    if (FTischFenster) FTischFenster->Aufloesung->MomentaneAufloesungMerken();
}

void THauptfenster::KartenBitmapErzeugen() {
    // The table window's painter makes the card pictures when it is built.
}

void THauptfenster::AnzeigeEinstellungenLaden() {
    if (!FForm || !FForm->OptionenIni || !FTischFenster) return;
    try {
        const auto a = duzo::table::AnzeigeEinstellungenLaden(*FForm->OptionenIni);
        FTischFenster->AnzeigeEinstellungen = a;
        // The mouse plays and takes in with the buttons chosen there.
        FTischFenster->Maus.Einstellungen = {.KarteLinks = a.KarteLinks,
                                             .KarteRechts = a.KarteRechts,
                                             .StichLinks = a.StichLinks,
                                             .StichRechts = a.StichRechts,
                                             .DirektesSpiel = a.DirektesSpiel};
    } catch (...) {
        FForm->FehlerLog.FehlerLoggen("ladeeinstellungen");
    }
}

void THauptfenster::MenuShortcutsLaden() {
    if (!FTischFenster || !FForm) return;
    // The user's shortcuts go onto the entries when they are built.
    FTischFenster->MitMenus([this] {
        if (!FTischFenster || !FForm) return;
        duzo::table::TShortcutMenu menu = FTischFenster->ShortcutMenu();
        duzo::table::MenuShortcutsLaden(
            menu, FForm->DatenVerzeichnis + "menu.txt", false,
            [this](const std::string& tag) { FForm->FehlerLog.FehlerLoggen(tag); });
    });
}

void THauptfenster::CoiffeurBankLaden() {
    // The Schieber player reads the Coiffeur bank from its data the first time it needs it.
}

TMenuEintrag* THauptfenster::Hauptmenu() {
    return FHauptmenu.get();
}

TEditionsBilder* THauptfenster::EditionsBilder() {
    return nullptr;  // editions: the painter draws its own pictures, no edition folder replaces them
}

void THauptfenster::PersSchieberNamenSetzen(const std::array<std::string, 3>& namen) {
    static const char* const kEintraege[] = {"A1", "B1", "C1"};
    if (FTischFenster)
        for (std::size_t n = 0; n < 3; ++n) FTischFenster->MenuTextSetzen(kEintraege[n], namen[n]);
    if (FForm && FForm->StartPanelRolle) FForm->StartPanelRolle->PersSchieberNamenSetzen(namen);
}

void THauptfenster::BringeAlleModalenFensterInFront() {
    // A program on its way out leaves its windows as they are.
    if (QCoreApplication::closingDown()) return;
    // The dialogs first, then the message boxes above them; the window that asked stays where it
    // put itself (the update window, the screenshot).
    const QWidgetList fenster = QApplication::topLevelWidgets();
    for (QWidget* w : fenster)
        if (w->isVisible() && w->isModal() && !qobject_cast<QMessageBox*>(w)) w->raise();
    for (QWidget* w : fenster)
        if (w->isVisible() && qobject_cast<QMessageBox*>(w)) w->raise();
}

void THauptfenster::MessageFormsSchliessen() {
    // The program's message boxes are the platform's and close with their answer.
}

void THauptfenster::ChatFensterNachVorn() {
    // online client: the chat window is the client's
}

namespace {

// The shown window of that form name, none when it is not open.
QWidget* OffenesFenster(const std::string& name) {
    const QString n = QString::fromStdString(name);
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == n && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

void THauptfenster::OffeneFormulareSchliessen(int modus) {
    // The results windows are modal and closed before a new game can start. Each window is closed
    // on its own: one that fails does not keep the next open.
    static const char* const kFormulare[] = {"SchieberBewertung",    "serverwaehlt",       "AboutForm",
                                             "SchieberTrumpfMachen", "Slalom1obeoderunde", "zwirescoiff",
                                             "abbruchform",          "DiffTrumpfen"};
    for (const char* name : kFormulare) {
        if (modus == 1 && std::string(name) == "SchieberBewertung") continue;
        try {
            QWidget* w = OffenesFenster(name);
            if (!w) continue;
            if (std::string(name) == "SchieberTrumpfMachen" && FTischFenster)
                FTischFenster->EntscheidungSchliessen();
            else if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        } catch (...) {
            FehlerLoggen("OffeneFormulareSchliessen " + std::string(name));
        }
    }
    if (!FTischFenster) return;
    // The Coiffeur trump windows through their own close (the round is abandoned), and the Sidi
    // bidding window, which waits beside the table: no decision of the old game outlives it.
    for (const char* name : {"coiffeur_trumpf", "Coiffeurjasstrumpfen"}) {
        try {
            if (OffenesFenster(name)) FTischFenster->EntscheidungSchliessen();
        } catch (...) {
            FehlerLoggen("OffeneFormulareSchliessen " + std::string(name));
        }
    }
    try {
        if (FTischFenster->SidiRolle) FTischFenster->SidiRolle->Schliessen();
    } catch (...) {
        FehlerLoggen("OffeneFormulareSchliessen sidibarranifenster");
    }
}

bool THauptfenster::IstFensterOffen(const std::string& name) {
    return !name.empty() && OffenesFenster(name) != nullptr;
}

void THauptfenster::FensterZeigen(const std::string& name) {
    if (QWidget* w = OffenesFenster(name)) {
        w->window()->show();
        w->window()->raise();
        w->window()->activateWindow();
    }
}

void THauptfenster::NetzVarianteStarten(int nummer) {
    if (FTischFenster) FTischFenster->Start.ServerWahl(nummer);
}

void THauptfenster::StartKnopfDruecken() {
    if (FTischFenster) FTischFenster->StartDruecken();
}

bool THauptfenster::SpielartMenuWaehlen(int art) {
    if (!FTischFenster) return false;
    // The kind's first entry of the Duzo menu (the Handjass: the 21er).
    for (const auto& e : duzo::table::StartTabelle())
        if (static_cast<int>(e.Modus) == art) {
            FTischFenster->MenuBefehl(e.Menu);
            return true;
        }
    return false;
}

void THauptfenster::TurnierFensterZeigen() {
    if (FTischFenster) FTischFenster->TurnierFensterZeigen();
}

void THauptfenster::WeisOkDruecken() {
    if (FTischFenster && FTischFenster->Button8 && FTischFenster->Button8->isVisible() &&
        FTischFenster->Button8->isEnabled())
        FTischFenster->Button8Click();
}

void THauptfenster::HintergrundBildLaden(const std::string& pfad) {
    if (auto* maler = Maler()) {
        maler->HintergrundBildLaden(pfad);
        NeuZeichnen();
    }
}

void THauptfenster::HintergrundFreigeben() {
    // The background pictures belong to the table window's painter and go with it.
}

void THauptfenster::ResultatFormSchliessen() {
    // The results windows are modal: none is open while the main window closes.
}

void THauptfenster::SchaetzungEingeben(int wert) {
    if (FForm) FForm->Tisch.SchaetzungEingeben(wert);
    if (FTischFenster) FTischFenster->Pumpen();
}

void THauptfenster::ZaehlerAnzeigen() {
    if (FTischFenster) FTischFenster->Autoplay.ZaehlerAnzeigen();
}

std::string THauptfenster::NamensFeldText() {
    return FForm && !FForm->Sitz1Name.empty() ? FForm->Sitz1Name : "Ihr Name";
}

// The name box: the local player's name at the table (the online client's and the wizard's).
void THauptfenster::NamensFeldSetzen(const std::string& text) {
    if (FForm && !text.empty()) FForm->Sitz1Name = text;
}

void THauptfenster::VerbindungsBildZeichnen(const network::TVerbindungsBild& bild) {
    if (auto* maler = Maler()) table::VerbindungsBildMalen(*maler, bild);
}

TFensterStatuswerte THauptfenster::StatusblattWerte() {
    TFensterStatuswerte w;
    if (!FTischFenster) return w;
    w.GibClickRunde = FTischFenster->Maus.GibClickRunde;
    w.KartenAbwahl = FTischFenster->Optionen.WeisenABWahl != 0;
    w.KartenAuswahl = FTischFenster->Optionen.WeisenAUSWahl != 0;
    return w;
}

void THauptfenster::FehlerLoggen(const std::string& text) {
    if (FForm) FForm->FehlerLog.FehlerLoggenText(text, text);
}

// The program's clock, the one the table's deal tick comes from.
std::uint32_t THauptfenster::TickZahl() {
    return (FForm ? FForm->Uhr : SystemUhr()).GetTickCount();
}

void THauptfenster::Schlafen(std::uint32_t ms) {
    (FForm ? FForm->Uhr : SystemUhr()).Schlafen(ms);
}

std::optional<std::string> THauptfenster::EinstellungLesen(const std::string& abschnitt,
                                                           const std::string& schluessel) {
    if (!FForm || !FForm->OptionenIni || !FForm->OptionenIni->ValueExists(abschnitt, schluessel))
        return std::nullopt;
    return FForm->OptionenIni->ReadString(abschnitt, schluessel, "");
}

bool THauptfenster::EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                         const std::string& wert) {
    if (!FForm || !FForm->OptionenIni) return false;
    FForm->OptionenIni->WriteString(abschnitt, schluessel, wert);
    return true;
}

void THauptfenster::EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) {
    if (FForm && FForm->OptionenIni) FForm->OptionenIni->DeleteKey(abschnitt, schluessel);
}

std::optional<std::string> THauptfenster::AblaufcodeWert(const std::string& name) {
    return FForm ? FForm->Ablaufcode.AblaufcodeWert(name) : std::nullopt;
}

void THauptfenster::AblaufcodeZeileMerken(const std::string& zeile) {
    if (FForm) FForm->Ablaufcode.AblaufcodeZeileMerken(zeile);
}

void THauptfenster::DeinstallDateiMerken(const std::string& name) {
    if (FForm) FForm->Daten.DeinstallDateiMerken(name);
}

std::string THauptfenster::DatenVerzeichnis() {
    return FForm ? FForm->DatenVerzeichnis : std::string();
}

std::string THauptfenster::ProgrammOrdner() {
    return FForm ? FForm->Dienste.ProgrammOrdner() : std::string();
}

void THauptfenster::PanelWarten() {
    if (FForm) FForm->Dienste.PanelWarten();
}

void THauptfenster::ProzessPrioritaetSetzen(int klasse) {
    if (FForm) FForm->Dienste.SetzeProzessPrioritaet(klasse);
}

bool THauptfenster::StandMelden() {
    // An organiser with the online client reports the standings to it.
    return FForm && FForm->Netz.IstOnlineVerbunden() && FForm->Netz.IstNetzSpiel() && FForm->Netz.IstServer();
}

void THauptfenster::StandAnOnlineClient(const std::string& text) {
    if (FForm) FForm->Netz.SendeAnOnlineClient(218, text, false);
}

bool THauptfenster::TischAnzeigen() {
    return !FForm || FForm->Edition.TischAnzeigen;
}

int THauptfenster::Farbtiefe() {
    return screen() ? screen()->depth() : duzo::table::BildschirmFarbtiefe();
}

std::string THauptfenster::SkinsOrdner() {
    return duzo::table::SkinsOrdnerIn(DatenVerzeichnis());
}

std::string THauptfenster::Produktname() {
    return FForm ? FForm->Edition.Produktname() : "Duzo";
}

void THauptfenster::FensterAktualisieren(const TRechteck& r) {
    if (FTischFenster) FTischFenster->Flaeche->Aktualisieren(r);
}

void THauptfenster::FensterSofortZeigen(const TRechteck& r) {
    if (FTischFenster) FTischFenster->Flaeche->SofortZeigen(r);
}

int THauptfenster::BildschirmBreite() {
    auto* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int THauptfenster::BildschirmHoehe() {
    auto* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void THauptfenster::ImmerObenSetzen(bool oben) {
    const bool sichtbar = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, oben);
    // Changing a window flag hides the window; it comes back as it was.
    if (sichtbar) show();
}

bool THauptfenster::DokumentOeffnen(const std::string& pfad) {
    return platform::openDocument(pfad);
}

std::vector<unsigned char> THauptfenster::FensterBildJpeg(const std::vector<std::string>& zeilen) {
    return platform::windowPictureJpeg(*this, zeilen);
}

void THauptfenster::Schliessen() {
    // Queued: the close query may ask questions, which must not run inside the command that asked.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void THauptfenster::DuzoFensterWiederherstellen() {
    showNormal();
    raise();
    activateWindow();
}

void THauptfenster::AufloesungFuerOnlineStatus(bool spielLaeuft) {
    if (!FTischFenster) return;
    if (spielLaeuft)
        FTischFenster->Aufloesung->AufloesungBeiSpielbeginn();
    else
        FTischFenster->Aufloesung->StandardAufloesungWiederherstellen();
}

void THauptfenster::BModeSetzen(bool an) {
    if (!FTischFenster) return;
    FTischFenster->Optionen.BModeAktiv = an;
    // The admin item "Autoplay" follows the online client's automatic play.
    if (FTischFenster->Tisch.Autoplay1 != an) FTischFenster->Autoplay.Autoplay1Click();
    FTischFenster->Start.FensterTitelSetzen();
}

void THauptfenster::DuzoFensterHinterOnlineClient() {
    if (!FForm || FForm->OnlineFensterHandle <= 0) return;
    // Where the desktop lets no program order its windows against another's (Wayland), the
    // window stays where the desktop put it.
    if (platform::placeBehind(*this, FForm->OnlineFensterHandle) == platform::WindowOrder::NoSuchWindow)
        FehlerLoggen("DuzoFensterHinterOnlineClient h=" + std::to_string(FForm->OnlineFensterHandle));
}

void THauptfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FForm) FForm->FormShow();
    if (!FErsteAnzeigeGesehen) {
        FErsteAnzeigeGesehen = true;
        if (QWindow* w = windowHandle()) w->installEventFilter(this);
    }
    if (FTischFenster && FForm && !FKartensatzGeladen) {
        FKartensatzGeladen = true;
        FTischFenster->Maler.KartensatzLaden(5, FForm->Kartensatz);
        FTischFenster->MenuHaken(FForm->Kartensatz == 2 ? "DeutscheKarten1" : "FranzsischeKarten1");
        FTischFenster->Maus.FranzoesischeKarten = FForm->Kartensatz != 2;
    }
}

bool THauptfenster::eventFilter(QObject* o, QEvent* e) {
    QWindow* w = windowHandle();
    if (o == w && e->type() == QEvent::Expose && w->isExposed()) {
        w->removeEventFilter(this);
        // The paint of this expose comes first; the deferred steps run on the loop's next turn.
        QTimer::singleShot(0, this, [this] {
            if (FTischFenster) FTischFenster->MenuInhalteBauen();
            if (FForm) FForm->NachErsterAnzeige();
        });
    }
    return QWidget::eventFilter(o, e);
}

void THauptfenster::closeEvent(QCloseEvent* e) {
    if (!FForm || FForm->Close()) {
        e->accept();
    } else {
        e->ignore();
    }
}

namespace {

void ShellMenuEintraegeBauen(table::TTischFenster& tisch, TTavolinaForm& form, QAction& deinstall);

// The program's own commands in the table window's menus: the deinstall (in the hidden menu, its
// shortcut always at hand), its help, the error reports and the move of a data folder kept
// beside the program in "Hilfe".
void ShellMenuEintraegeAnfuegen(table::TTischFenster& tisch, TTavolinaForm& form) {
    tisch.BetaPruefung = [&form](bool sidi) {
        return sidi ? form.SidiBetaPruefen() : form.CoiffeurBetaPruefen();
    };
    // The deinstall's shortcut belongs to the window from the start; its entry comes with the
    // menus' entries.
    auto* deinstall = new QAction("Deinstall", &tisch);
    deinstall->setObjectName("Deinstall1");
    deinstall->setShortcut(QKeySequence("Ctrl+F1"));
    tisch.addAction(deinstall);
    QObject::connect(deinstall, &QAction::triggered, &tisch, [&form] { form.Deinstall1Click(); });
    tisch.MitMenus([&tisch, &form, deinstall] { ShellMenuEintraegeBauen(tisch, form, *deinstall); });
}

void ShellMenuEintraegeBauen(table::TTischFenster& tisch, TTavolinaForm& form, QAction& deinstall) {
    if (auto* hilfe = tisch.menuBar()->findChild<QMenu*>("About1")) {
        // The update download, after the rules.
        QAction* vor = tisch.Aktion("SpielerInnenlschen1");
        auto* herunterladen = new QAction("Download Update", hilfe);
        herunterladen->setObjectName("DownloadUpdate1");
        QObject::connect(herunterladen, &QAction::triggered, &tisch,
                         [&form] { form.Update.UpdateHerunterladen(); });
        auto* hintergrund = new QAction("Download Update im Hintergrund", hilfe);
        hintergrund->setObjectName("DownloadUpdateimHintergrund1");
        QObject::connect(hintergrund, &QAction::triggered, &tisch,
                         [&form] { form.Update.UpdateImHintergrundHerunterladen(); });
        hilfe->insertActions(vor, {herunterladen, hintergrund});
        QAction* a = hilfe->addAction("Hilfe zur &Deinstallation");
        a->setObjectName("HilfezuDeinstallationTavolina1");
        QObject::connect(a, &QAction::triggered, &tisch,
                         [&form] { form.HilfezuDeinstallationTavolina1Click(); });
        QAction* fehler = hilfe->addAction(
            QString::fromStdString("Fehlermeldungen an " + form.Edition.Produktname() + " senden"));
        fehler->setObjectName("FehlermeldungenanTavolinasenden1");
        QObject::connect(fehler, &QAction::triggered, &tisch,
                         [&form] { form.FehlerLog.FehlermeldungenSendenKlick(); });
        QAction* verschieben = hilfe->addAction("Jassdateien in Anwendungsdatenordner verschieben");
        verschieben->setObjectName("JassdateieninAnwendungsordnerverschieben1");
        QObject::connect(verschieben, &QAction::triggered, &tisch,
                         [&form] { form.JassdateieninAnwendungsordnerverschieben1Click(); });
        // Each shows when it has something to do.
        auto zeigen = [&form, fehler, verschieben] {
            std::error_code ec;
            const auto da = [&form, &ec](const char* name) {
                return std::filesystem::exists(form.DatenVerzeichnis + name, ec);
            };
            fehler->setVisible(da("errors.txt") || da("errors_kva.txt") || da("kvOnline/errors_kvo.txt"));
            verschieben->setVisible(form.IstPortableInstallation());
        };
        zeigen();
        QObject::connect(hilfe, &QMenu::aboutToShow, &tisch, zeigen);
    }
    if (auto* help = tisch.menuBar()->findChild<QMenu*>("Help1")) help->addAction(&deinstall);
}

}  // namespace

namespace {

std::vector<std::string> LokaleDateien(const QMimeData* daten) {
    std::vector<std::string> dateien;
    if (daten)
        for (const QUrl& url : daten->urls())
            if (url.isLocalFile()) dateien.push_back(url.toLocalFile().toStdString());
    return dateien;
}

}  // namespace

void THauptfenster::dragEnterEvent(QDragEnterEvent* e) {
    if (!LokaleDateien(e->mimeData()).empty()) e->acceptProposedAction();
}

void THauptfenster::dropEvent(QDropEvent* e) {
    const std::vector<std::string> dateien = LokaleDateien(e->mimeData());
    if (dateien.empty() || !FForm) return;
    e->acceptProposedAction();
    FForm->Update.DateienFallengelassen(dateien);
}

table::TTischFenster* TischFensterEinbetten(THauptfenster& fenster, TTavolinaForm& form) {
    const int dxf = form.OptionenIni ? form.OptionenIni->ReadInteger("Einstellungen", "dxf", 0) : 0;
    auto* tischFenster =
        new table::TTischFenster(form.Tisch, nullptr, form.Edition.Produktname(), &fenster, dxf);
    tischFenster->setWindowFlags(Qt::Widget);
    auto* lage = new QVBoxLayout(&fenster);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(tischFenster);
    fenster.setFixedSize(duzo::table::TischBreite,
                         duzo::table::TischHoehe + tischFenster->menuBar()->sizeHint().height());
    tischFenster->TimerAbgleichenExtern = [&form] { form.TimerAbgleichen(); };
    tischFenster->NetzSpielWahlSenden = [&form](int nummer) { form.Netz.ServerWaehltSpiel(nummer); };
    tischFenster->NetzSpielNummerSenden = [&form](int nummer) { form.Netz.SendeNetzSpielNummer(nummer); };
    tischFenster->SitzordnungFestlegenAn = [&form](bool gleich) { form.Netz.SitzordnungFestlegen(gleich); };
    tischFenster->NetzSpielGestartetSenden = [&form] { form.Netz.SendeSpielGestartet(); };
    tischFenster->NetzRegelSenden = [&form](int meldung, const std::string& text) {
        form.Netz.SendeRegel(meldung, text);
    };
    // Documents open through the main window's role, as every other road of the program does.
    tischFenster->DokumentOeffnen = [&form](const std::string& pfad) {
        return form.Fenster.DokumentOeffnen(pfad);
    };
    tischFenster->Brettspiele = form.Brettspiele.get();
    // The automatic play's timer runs the due events of the B mode.
    tischFenster->Autoplay.BModeEreignisse = [&form] { form.BefehlPosten(HWM_BMODEEREIGNISSE, 0); };
    tischFenster->Autoplay.BModeSchaetzungPlanen = [&form](int runde) {
        form.OnlineTisch().BModeSchaetzungPlanen(runde);
    };
    tischFenster->Einbetten(fenster);
    fenster.TischFensterSetzen(tischFenster);
    ShellMenuEintraegeAnfuegen(*tischFenster, form);
    return tischFenster;
}

TProgramm::TProgramm() = default;

TProgramm::~TProgramm() {
    if (!Form) return;
    Fenster->TischFensterSetzen(nullptr);
    Form->StartPanelRolle = nullptr;
    if (TischFenster) TischFenster->SpielGehakt = nullptr;
    StartPanel.reset();
    Form->Tisch.Wertung.Anzeige = nullptr;
    Resultate.reset();
    if (TischFenster) {
        TischFenster->EinstellungsMenu = nullptr;
        TischFenster->ProgrammMenu = nullptr;
        TischFenster->WettbewerbsResultateVorhanden = nullptr;
        TischFenster->InternetMenuOeffnet = nullptr;
        TischFenster->DuzoMenuLageErgaenzen = nullptr;
    }
    Einstellungen.reset();
    delete TischFenster;
    TischFenster = nullptr;
    Form->FormDestroy();
    Fenster->FormSetzen(nullptr);
    Form.reset();
}

void ProgrammAufbauen(TProgramm& p, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart) {
    HauptprogrammSchritt += "C";
    p.Fenster = std::make_unique<THauptfenster>();
    TTavolinaFormDienste dienste;
    dienste.Fenster = p.Fenster.get();
    dienste.Einzelstart = &einzelstart;
    p.Form = std::make_unique<TTavolinaForm>(kommandozeile, dienste);
    TTavolinaForm& form = *p.Form;
    p.Fenster->FormSetzen(&form);
    p.TischFenster = TischFensterEinbetten(*p.Fenster, form);
    // The window answers a second start; nothing else may reach it from outside.
    einzelstart.KanalOeffnen(form.Handle);
    form.Tisch.set_state(271, StartStatus, true);
    form.FormCreate();
    p.TischFenster->Start.VersionSetzen(form.ProgrammVersion);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, p.Fenster.get(),
                     [&form] { form.WMQueryEndSession(); });
    p.Fenster->setWindowTitle(QString::fromStdString(form.Edition.Produktname()));
    // The program opens with the start panel over the table.
    p.StartPanel = std::make_unique<TStartPanelSteuerung>(form, *p.TischFenster, *p.Fenster);
    form.StartPanelRolle = p.StartPanel.get();
    p.Resultate = ResultatAnzeigeAnbinden(*p.Fenster, form, *p.TischFenster);
    p.Einstellungen = std::make_unique<TEinstellungsMenu>(form, *p.Fenster, *p.TischFenster);
    p.TischFenster->EinstellungsMenu = [e = p.Einstellungen.get()](const std::string& name) {
        return e->MenuBefehl(name);
    };
    p.TischFenster->ProgrammMenu = [&form](const std::string& name) { return form.ProgrammMenuBefehl(name); };
    p.TischFenster->InternetMenuOeffnet = [&form](table::TMenuZustand& z) {
        form.OnlineTisch().MenuOeffnet(z);
    };
    p.TischFenster->DuzoMenuLageErgaenzen = [&form](table::TDuzoMenuLage& l) {
        l.OnlineClientZustand = form.OnlineTisch().OnlineClientZustand;
        l.Positionen234Verbunden = form.Netz.IstNetzSpiel() && form.Netz.IstPositionVerbunden(2) &&
                                   form.Netz.IstPositionVerbunden(3) && form.Netz.IstPositionVerbunden(4);
        l.SidiTest = form.SidiTestModus;
        l.TurnierAutomMenuAuswahl = form.OptionenIni->ReadInteger("Start", "TurnierAutomMenuAuswahl", 1);
    };
    p.TischFenster->WettbewerbsResultateVorhanden = [&form] { return form.WettbewerbsResultateVorhanden(); };
    p.TischFenster->ChatZeichen = [&form](const std::string& z) {
        return form.OnlineTisch().ChatZeichenEinfuegen(z);
    };
    p.TischFenster->PerEscapeVerlassen = [&form](int aufrufer) {
        form.OnlineTisch().PerEscapeVerlassen(aufrufer);
    };
    if (auto* netz = dynamic_cast<TProgrammNetzDienste*>(&form.Netz)) {
        netz->WettbewerbRundeAn = [t = p.TischFenster](int runde) { t->WettbewerbRundeStarten(runde); };
        // The organiser's rules received are kept in the table window's start options.
        netz->TischNetz().SpielOptionen = &p.TischFenster->Optionen;
        netz->TischNetz().SitzDaten = &p.TischFenster->Sitze;
    }
}

void ZweitstartMelden(int argc, char** argv, const std::string& text) {
    QApplication app(argc, argv);
    platform::loadGermanTranslations();
    platform::TSitzungsEnde sitzungsEnde(nullptr);
    platform::messageBoxInformation("Tavolina!!", text);
}

int Hauptprogramm(int argc, char** argv, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart) {
    HauptprogrammSchritt.assign(1, '0');
    HauptprogrammSchritt += "I";
    QApplication app(argc, argv);
    // Messages sent from the worker threads must run here, not on the sender's thread.
    platform::SetGuiThread();
    platform::loadGermanTranslations();
    HauptprogrammSchritt += "T";
    // No display name: the window system would append it to every caption, and the small
    // windows' own captions would be cut.
    QApplication::setQuitOnLastWindowClosed(true);

    int ergebnis = 0;
    {
        TProgramm programm;
        bool schleifeLaeuft = false;
        // The end of the session closes the program as the end of a Windows session did: no
        // questions, the close trail written, the files put away. Caught before the first box of
        // the start: a signal then closes that box, and the program ends once its loop runs.
        const auto sitzungBeenden = [&] {
            if (programm.Form && programm.Form->WindowsShutdownZaehler == 0)
                programm.Form->WMQueryEndSession();
        };
        platform::TSitzungsEnde sitzungsEnde([&] {
            if (schleifeLaeuft) sitzungBeenden();
        });
        try {
            HauptprogrammSchritt += "U";
            TAnzeige anzeige;
            if (auto* s = QGuiApplication::primaryScreen()) {
                anzeige.Farbtiefe = s->depth();
                anzeige.Breite = s->geometry().width();
                anzeige.Hoehe = s->geometry().height();
            }
            // Before the program object: its services are not there yet, failures go to standard error.
            if (AnzeigePruefen(anzeige, common::AnwendungsDatenVerzeichnis(), common::TOptionenDienste{}) &&
                !sitzungsEnde.Angekommen()) {
                ProgrammAufbauen(programm, kommandozeile, einzelstart);
                if (!programm.Form->BeendenAngefordert) {
                    programm.Fenster->show();
                    HauptprogrammSchritt += "R";
                    schleifeLaeuft = true;
                    if (sitzungsEnde.Angekommen())
                        QMetaObject::invokeMethod(&app, sitzungBeenden, Qt::QueuedConnection);
                    ergebnis = app.exec();
                    // What the closing posted (the update on the way out) still runs.
                    platform::ProcessMessages();
                }
            } else {
                HauptprogrammSchritt += "T";
            }
        } catch (...) {
            if (programm.Form) {
                programm.Form->FehlerLog.FehlerLoggen("Application START Duzo s=" + HauptprogrammSchritt);
                programm.Form->Tisch.Timer1Aus();
                programm.Form->TimerAbgleichen();
            } else {
                std::fprintf(stderr, "Application START Duzo s=%s\n", HauptprogrammSchritt.c_str());
            }
            platform::messageBoxError("Tavolina!!",
                                      "  Es ist ein nicht behebbarer Fehler aufgetreten.\nTavolina!! wird "
                                      "beendet.\nWenn das Problem "
                                      "weiterhin besteht, dann sollten Sie Tavolina!! neu installieren.");
            ergebnis = 1;
        }
    }
    // Qt's own worker threads end while the application object still stands.
    platform::endWorkerThreads();
    HauptprogrammSchritt.clear();
    return ergebnis;
}

}  // namespace duzo::shell
