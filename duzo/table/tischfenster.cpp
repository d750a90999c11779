#include "duzo/table/tischfenster.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include "duzo/engine/weis.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/kartenerklaerung.h"
#include "duzo/table/trumpfdialog.h"
#include "duzo/table/weiszustand.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {
constexpr const char* kTitel = "Tavolina!!";
}

// ---------------------------------------------------------------- environment

void TFensterDialoge::InfoMeldung(const std::string& text) {
    platform::messageBoxInformation(kTitel, text);
}
void TFensterDialoge::FehlerMeldung(const std::string& text) {
    platform::messageBoxError(kTitel, text);
}
bool TFensterDialoge::FrageJaNein(const std::string& text, const std::string& titel, bool standard) {
    return platform::messageBoxYesNo(titel.empty() ? kTitel : titel, text, standard);
}
int TFensterDialoge::SchieberTrumpfMachenZeigen(TTisch& tisch) {
    if (tisch.Autoplay1) return TTischDialoge::SchieberTrumpfMachenZeigen(tisch);
    return F.SchieberTrumpfMachenZeigen();
}
void TFensterDialoge::SlalomObeOderUndeZeigen(TTisch& tisch) {
    if (tisch.Autoplay1) return TTischDialoge::SlalomObeOderUndeZeigen(tisch);
    F.SlalomObeOderUndeZeigen();
}
void TFensterDialoge::DiffTrumpfenZeigen(TTisch& tisch) {
    if (tisch.Autoplay1) return TTischDialoge::DiffTrumpfenZeigen(tisch);
    F.DiffTrumpfenZeigen();
}
bool TFensterDialoge::WeisWahlStarten(TTisch&) {
    return F.WeisWahlStarten();
}
void TFensterDialoge::WeisWahlAbschliessen(TTisch&) {
    F.Button8Click();
}

std::optional<std::string> TFensterUmgebung::EinstellungLesen(const std::string& a, const std::string& k) {
    const auto it = Einstellungen.find(a + "." + k);
    if (it == Einstellungen.end()) return std::nullopt;
    return it->second;
}
bool TFensterUmgebung::EinstellungSchreiben(const std::string& a, const std::string& k,
                                            const std::string& w) {
    Einstellungen[a + "." + k] = w;
    return true;
}
void TFensterUmgebung::InfoMeldung(const std::string& text) {
    Fenster ? Fenster->DialogRolle.InfoMeldung(text) : TTischUmgebung::InfoMeldung(text);
}
void TFensterUmgebung::FehlerMeldung(const std::string& text) {
    Fenster ? Fenster->DialogRolle.FehlerMeldung(text) : TTischUmgebung::FehlerMeldung(text);
}
bool TFensterUmgebung::FrageJaNein(const std::string& text, const std::string& titel, bool standard) {
    return Fenster ? Fenster->DialogRolle.FrageJaNein(text, titel, standard)
                   : TTischUmgebung::FrageJaNein(text, titel, standard);
}
int TFensterUmgebung::SchieberTrumpfMachenZeigen(TTisch& tisch) {
    return Fenster ? Fenster->DialogRolle.SchieberTrumpfMachenZeigen(tisch)
                   : TTischUmgebung::SchieberTrumpfMachenZeigen(tisch);
}
void TFensterUmgebung::SlalomObeOderUndeZeigen(TTisch& tisch) {
    Fenster ? Fenster->DialogRolle.SlalomObeOderUndeZeigen(tisch)
            : TTischUmgebung::SlalomObeOderUndeZeigen(tisch);
}
void TFensterUmgebung::DiffTrumpfenZeigen(TTisch& tisch) {
    Fenster ? Fenster->DialogRolle.DiffTrumpfenZeigen(tisch) : TTischUmgebung::DiffTrumpfenZeigen(tisch);
}
bool TFensterUmgebung::WeisWahlStarten(TTisch& tisch) {
    return Fenster && Fenster->DialogRolle.WeisWahlStarten(tisch);
}
void TFensterUmgebung::WeisWahlAbschliessen(TTisch& tisch) {
    if (Fenster) Fenster->DialogRolle.WeisWahlAbschliessen(tisch);
}

// ---------------------------------------------------------------- window

TTischFenster::TTischFenster(TTisch& tisch, TFensterUmgebung* umgebung, std::string produkt,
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
    Flaeche->NachEingabe = [this] { Pumpen(); };
    EigeneMalUmgebung.Flaeche = Flaeche;
    setCentralWidget(Flaeche);
    AnzeigeRolle = std::make_unique<TFensterAnzeige>(Tisch, Maler, *Flaeche);
    AnzeigeRolle->WeisAnzeige = [this] { return WeisAnzeigeZeigen(); };
    // Inside the program the program object ticks the table, not the window's pump.
    AnzeigeRolle->TischGeaendert = [this](int gesammelt) { WeisPanelAufraeumen(gesammelt); };
    AnzeigeRolle->VerlaufBuildZeile = produkt;
    Tisch.AnzeigeSetzen(AnzeigeRolle.get());

    WeisPanel = new QWidget(Flaeche);
    WeisPanel->setObjectName("TrumpfzeigPanel");
    WeisPanel->setAutoFillBackground(true);
    QPalette gruen = WeisPanel->palette();
    gruen.setColor(QPalette::Window, QColor(0, 140, 0));
    WeisPanel->setPalette(gruen);
    WeisText = new QLabel(WeisPanel);
    WeisText->setObjectName("Trumpf1");
    WeisText->setStyleSheet("color: yellow; font: bold 14pt Arial;");
    Button8 = new QPushButton("OK", WeisPanel);
    Button8->setObjectName("Button8");
    connect(Button8, &QPushButton::clicked, this, [this] {
        Button8Click();
        Pumpen();
    });
    WeisPanel->hide();

    Maus.RegelErklaeren = [this](int slot) {
        TErklaerungKontext k;
        k.Kartensatz = Maus.FranzoesischeKarten ? 1 : 2;
        k.SitzName = [this](int s) { return Tisch.Anzeige().SpielerName(s); };
        if (Tisch.Programm().EinstellungLesen("Anzeige", "C5").value_or("1") != "0")
            platform::messageBoxInformation("Spielregel...",
                                            RegelErklaerenText(Tisch.Spiel, slot, Tisch.RegelnAktuell(), k));
    };
    Maus.KartensatzWechseln = [this](bool zuDeutsch) {
        MenuBefehl(zuDeutsch ? "DeutscheKarten1" : "FranzsischeKarten1");
    };
    Autoplay.OkSichtbar = [this] { return WeisPanel->isVisible() && Button8->isVisible(); };
    Autoplay.OkDruecken = [this] { Button8Click(); };

    MenusBauen();
    connect(&Timer1, &QTimer::timeout, this, [this] {
        Tisch.Timer1Timer();
        Pumpen();
    });
    connect(&AutoplayTimer, &QTimer::timeout, this, [this] {
        Autoplay.autoplaytimerTimer();
        Pumpen();
    });
    setWindowTitle(QString::fromStdString(produkt));
}

TTischFenster::~TTischFenster() {
    Tisch.AnzeigeSetzen(nullptr);
    if (Umgebung) Umgebung->Fenster = nullptr;
}

void TTischFenster::MenusBauen() {
    QMenu* oben = nullptr;
    QMenu* unter = nullptr;
    const auto& baum = MenuBaum();
    for (std::size_t i = 0; i < baum.size(); ++i) {
        const TMenuPunkt& p = baum[i];
        // "XYX" in a caption stands for the product's name.
        QString caption = QString(p.Caption).replace("XYX", QString::fromStdString(FProdukt));
        if (*p.Kurz) caption += "\t" + QString(p.Kurz);
        const bool hatUnter = i + 1 < baum.size() && baum[i + 1].Ebene == 2;
        QAction* a = nullptr;
        if (p.Ebene == 0) {
            oben = menuBar()->addMenu(caption);
            oben->setObjectName(p.Name);
            a = oben->menuAction();
            const std::string name = p.Name;
            connect(oben, &QMenu::aboutToShow, this, [this, name] { MenuOeffnet(name); });
        } else if (std::string(p.Caption) == "-") {
            a = (p.Ebene == 1 ? oben : unter)->addSeparator();
        } else if (p.Ebene == 1 && hatUnter) {
            unter = oben->addMenu(caption);
            unter->setObjectName(p.Name);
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
        if (p.Gruppe != 0 || std::string(p.Name) == "Autoplay1" || std::string(p.Name) == "Resultatzeigen1")
            a->setCheckable(true);
        FAktionen[p.Name] = a;
        // A hidden entry still fires its shortcut: the shortcut belongs to the window.
        if (*p.Kurz) {
            auto* kurz = new QShortcut(QKeySequence(p.Kurz), this);
            const std::string name = p.Name;
            connect(kurz, &QShortcut::activated, this, [this, name] {
                MenuBefehl(name);
                Pumpen();
            });
        }
    }
    MenuSpiegeln();
}

void TTischFenster::MenuSpiegeln() {
    for (auto& [name, a] : FAktionen) {
        const auto& z = Menu.Von(name);
        a->setVisible(z.Sichtbar);
        a->setEnabled(z.Aktiv);
        if (a->isCheckable()) a->setChecked(z.Haken);
    }
    FAktionen["Autoplay1"]->setChecked(Tisch.Autoplay1);
    FAktionen["Resultatzeigen1"]->setChecked(Autoplay.ResultatZeigen);
}

void TTischFenster::MenuOeffnet(const std::string& name) {
    if (name == "Duzo1") {
        TDuzoMenuLage l;
        l.NetzSpiel = Tisch.Link().IstNetzSpiel();
        l.MatchArt = Optionen.MatchArt;
        l.OnlineVerbunden = Tisch.Online().IstOnlineVerbunden();
        l.TurnierSpielNummer = Optionen.TurnierSpielNummer;
        DuzoMenuOeffnen(Menu, l);
    } else if (name == "System1") {
        SpielinfoMenuOeffnen(Menu, Tisch.Modus, Optionen.CoiffeurForm, Optionen.MatchArt);
    } else if (name == "Einstellungen1") {
        const bool ordnen = Tisch.TischStatus == Spiel_beendet || Tisch.TischStatus == Fertig ||
                            (Tisch.Spiel.KartenGespielt == 0);
        OptionenMenuOeffnen(Menu, Tisch.Modus, Optionen.CoiffeurForm, Tisch.TischStatus, ordnen, false,
                            Tisch.Programm().EinstellungLesen("Registry", "JAdm").value_or("") == "Y");
    } else if (name == "WeitereSpiele1") {
        WeitereSpieleMenuOeffnen(Menu, Tisch.Link().IstNetzSpiel(), 0, false);
    }
    MenuSpiegeln();
}

QAction* TTischFenster::Aktion(const std::string& name) const {
    const auto it = FAktionen.find(name);
    return it == FAktionen.end() ? nullptr : it->second;
}

void TTischFenster::MenuBefehl(const std::string& name) {
    for (const auto& e : StartTabelle())
        if (name == e.Menu) {
            Start.Starten(e.Art);
            MenuSpiegeln();
            return;
        }
    if (name == "Autoplay1") {
        Autoplay.Autoplay1Click();
    } else if (name == "Resultatzeigen1") {
        Autoplay.ResultatZeigen = !Autoplay.ResultatZeigen;
    } else if (name == "Beenden2") {
        close();
    } else if (name == "FranzsischeKarten1" || name == "DeutscheKarten1") {
        Menu.Haken(name);
        Maus.FranzoesischeKarten = name == "FranzsischeKarten1";
        Maler.KartensatzLaden(6, Maus.FranzoesischeKarten ? FranzoesischerSatz : DeutscherSatz);
    } else if (name == "As6" || name == "N6As" || name == "macht") {
        Menu.Haken(name);
    } else if (name == "Info1") {
        platform::messageBoxInformation(
            kTitel,
            "Die im Menu \"Weitere Spiele\" aufgeführten Spiele sind Onlinespiele "
            "und nicht Bestandteil von Duzo.\nDieses Angebot kann jederzeit "
            "eingestellt werden.");
    } else if (name == "MitProtokoll1") {
        const bool an = Tisch.Programm().EinstellungLesen("Proto", "Karten").value_or("0") == "1";
        platform::messageBoxInformation(kTitel, an ? "Protokoll ist aus." : "Protokoll ist ein.");
        Tisch.Programm().EinstellungSchreiben("Proto", "Karten", an ? "0" : "1");
    } else if (name == "Spielstrke1" && Optionen.Wettbewerbsmodus) {
        platform::messageBoxInformation(kTitel,
                                        "Im Wettbewerbsmodus hast du keinen Zugriff auf dieses Menu.");
    } else if (name == "zumSpiel1" && Tisch.Link().IstNetzSpiel()) {
        platform::messageBoxInformation(
            kTitel, "Die Einstellungen können während einem Internetspiel nicht geändert werden.");
    }
    MenuSpiegeln();
}

void TTischFenster::Pumpen() {
    if (Geschlossen) return;
    if (!Tisch.ImTimer1) Tisch.BefehleAbarbeiten();
    WeisPanelAufraeumen(Tisch.Spiel.StichNr - 1);
    const auto abgleichen = [](QTimer& q, const TTischTimer& t) {
        if (!t.Enabled) {
            q.stop();
        } else if (!q.isActive() || q.interval() != static_cast<int>(t.Interval)) {
            q.start(static_cast<int>(t.Interval));
        }
    };
    if (TimerAbgleichenExtern)
        TimerAbgleichenExtern();
    else
        abgleichen(Timer1, Tisch.Timer1);
    abgleichen(AutoplayTimer, Tisch.autoplaytimer);
    Flaeche->update();
}

// ---------------------------------------------------------------- decisions

int TTischFenster::SchieberTrumpfMachenZeigen() {
    const bool geschoben = Tisch.TischStatus == TSchieber_1MachtGeschoben;
    TSchieberTrumpfMachen d(Optionen.TrumpfVielfach, geschoben, this);
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    if (r == platform::DialogNichtGezeigt)
        return DialogRolle.TTischDialoge::SchieberTrumpfMachenZeigen(Tisch);
    if (r == DialogAbgebrochen || d.Wahl == leer) {
        Tisch.set_state(301, Fertig);
        return DialogAbgebrochen;
    }
    Tisch.SchieberTrumpfDialogWahl(d.Wahl);
    return r;
}

void TTischFenster::SlalomObeOderUndeZeigen() {
    TSlalomObeOderUnde d(this);
    d.SchliessenImmerErlaubt = Tisch.TischStatus == Spiel_beendet || Tisch.TischStatus == Fertig;
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    if (r == platform::DialogNichtGezeigt || d.Richtung == leer)
        DialogRolle.TTischDialoge::SlalomObeOderUndeZeigen(Tisch);
    else
        Tisch.SlalomRichtung = d.Richtung;
}

void TTischFenster::DiffTrumpfenZeigen() {
    TDiffTrumpfen d(this);
    FOffenerDialog = &d;
    const int r = platform::execDialog(d);
    FOffenerDialog = nullptr;
    if (r == platform::DialogNichtGezeigt || d.Wahl == leer)
        DialogRolle.TTischDialoge::DiffTrumpfenZeigen(Tisch);
    else
        Tisch.DiffTrumpfGewaehlt(d.Wahl);
}

void TTischFenster::WeisPanelZeigen(const std::vector<TKarte>& karten, const std::string& text) {
    std::string zeilen;
    for (const auto& k : karten) zeilen += (zeilen.empty() ? "" : ", ") + KartenName(k);
    WeisText->setText(QString::fromStdString(text + "\n" + zeilen));
    WeisText->adjustSize();
    const int breite = std::max(static_cast<int>(karten.size()) * 55 + 5, WeisText->width() + 10);
    WeisPanel->setGeometry(30, 150, std::max(breite, 120), 100);
    WeisText->move(5, 5);
    Button8->setGeometry(WeisPanel->width() - 55, WeisPanel->height() - 30, 50, 25);
    Button8->show();
    WeisPanel->show();
    WeisPanel->raise();
    Button8->setFocus();
}

void TTischFenster::WeisPanelAufraeumen(int gesammelteStiche) {
    // The shown Weis of the first trick goes with the second one, or with the next deal.
    if (WeisPanel->isVisible() && !Button8->isVisible() &&
        (gesammelteStiche >= 2 || Tisch.Spiel.KartenGespielt == 0))
        WeisPanel->hide();
}

bool TTischFenster::WeisAnzeigeZeigen() {
    int sitz = 0;
    for (int s = 1; s <= 4 && !sitz; ++s)
        if (Tisch.WeisAnzeigePunkte[s] > 0) sitz = s;
    if (!sitz) return false;
    const int faktor = Tisch.Regeln.Bewertung(Tisch.Spiel.Trumpf);
    const auto karten = WeisKartenDesSitzes(Tisch.Spiel, Tisch.RegelnAktuell(), sitz);
    const auto g = WeisGutschriftBerechnen(Tisch.Anzeige().SpielerName(sitz),
                                           faktor > 0 ? Tisch.WeisAnzeigePunkte[sitz] / faktor : 0, faktor,
                                           false, Tisch.Regeln.StoeckErlaubt, Tisch.Spiel.StoeckGewertet);
    WeisPanelZeigen(karten, g.StatusText);
    Button8->hide();  // the table credits the Weis at once; the panel goes with the next trick
    Tisch.SetzeStatusBox(g.StatusText);
    return false;
}

bool TTischFenster::WeisWahlStarten() {
    auto& t = Tisch;
    const bool weisSpiel = t.Modus == AlveraSchieber || t.Modus == Handjass || t.Modus == MisereMolotow;
    if (!weisSpiel || !t.Regeln.WeisenErlaubt || t.ExpressWeis || FWeisGefragtRunde == t.Runde) return false;
    if (t.Spiel.StichNr != 1 || !t.TischKarten[1].Gespielt) return false;
    FWeisGefragtRunde = t.Runde;
    const auto karten = WeisKartenDesSitzes(t.Spiel, t.RegelnAktuell(), 1);
    if (karten.empty()) return false;
    TSpielSituation kopie = t.Spiel;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, t.RegelnAktuell(), false, t.Regeln.VierlingeExtra, punkte, true, schluessel);
    FWeisFortsetzung = t.Spiel.KartenGespielt % 4 == 0 ? statusNimmvomtisch : Im_Spiel;
    t.set_state(302, WeisWirdGezeigt);
    t.Timer1Aus();
    WeisPanelZeigen(karten, "Ihr Weis: " + std::to_string(punkte[1]));
    t.SetzeStatusBox("Sie weisen " + std::to_string(punkte[1]) + ". Bestätigen Sie mit OK.");
    return true;
}

void TTischFenster::Button8Click() {
    WeisPanel->hide();
    if (Tisch.TischStatus == WeisWirdGezeigt) {
        Tisch.set_state(303, static_cast<status>(FWeisFortsetzung));
        Tisch.Timer1.Interval = 100;
        Tisch.Timer1Ein();
    }
}

// ---------------------------------------------------------------- start services

void TTischFenster::FensterTitelSetzen(const std::string& titel) {
    setWindowTitle(QString::fromStdString(titel));
}

void TTischFenster::MenuHaken(const std::string& name) {
    Menu.Haken(name);
    MenuSpiegeln();
}

void TTischFenster::StartDruecken() {
    // Command 45: pressed once the start has finished.
    QTimer::singleShot(0, this, [this] {
        if (Geschlossen) return;
        Tisch.HButton1Click();
        Pumpen();
    });
}

void TTischFenster::BrettspielZeigen(const std::string& formName) {
    Tisch.Programm().FehlerLoggen("Brettspiel " + formName + " ist in diesem Programm nicht enthalten");
}

void TTischFenster::EntscheidungSchliessen() {
    // The program closes an open decision window: the round is abandoned.
    if (auto* d = dynamic_cast<TSchieberTrumpfMachen*>(FOffenerDialog))
        d->ProgrammSchliessen();
    else if (FOffenerDialog)
        FOffenerDialog->done(DialogAbgebrochen);
}

void TTischFenster::Einbetten(QWidget& oben) {
    oben.installEventFilter(this);
}

bool TTischFenster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::Close) EntscheidungSchliessen();
    return QMainWindow::eventFilter(o, e);
}

void TTischFenster::closeEvent(QCloseEvent* e) {
    EntscheidungSchliessen();
    Geschlossen = true;
    Tisch.FensterSchliesst = true;
    Timer1.stop();
    AutoplayTimer.stop();
    e->accept();
}

}  // namespace duzo::table
