/*
 * Turns the settings entries of the table's menu into dialogs and carries their results back to
 * the table. MenuBefehl picks the handler by name; apart from the Sidi options, the dialogs are
 * given Umgebung, which holds the options file, the data folder, the parent window and the
 * callbacks for repainting and logging. Dialogs run through execDialog live on the stack, while
 * the rules dialog and the Sidi options stay open beside the table and are tracked by QPointers.
 * Starting a personal variant hands the table a function that yields the definition and, on the
 * server of a network game, also sends it out.
 */
#include "duzo/shell/einstellungsmenu.h"

#include <exception>

#include <QAction>
#include <QFileDialog>

#include "common/meininifile.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/kartenvert.h"
#include "duzo/table/schiebereinstellungen.h"
#include "duzo/table/spielerverwaltung.h"
#include "duzo/table/spielstaerkeform.h"
#include "duzo/table/tischfenster.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::shell {

TEinstellungsMenu::TEinstellungsMenu(TTavolinaForm& form, THauptfenster& fenster, table::TTischFenster& tisch)
    : F(form), Fenster(fenster), T(tisch) {
    // A borrowed pointer: the form keeps ownership, and it may be null. The constructor and the
    // background switch check it, and MenuBefehl refuses every entry without it, so the handlers
    // behind it use it unchecked.
    Umgebung.Ini = F.OptionenIni.get();
    Umgebung.DatenVerzeichnis = F.DatenVerzeichnis;
    Umgebung.Produkt = F.Edition.Produktname();
    Umgebung.Eltern = &Fenster;
    Umgebung.TischNeuZeichnen = [this] { Fenster.NeuZeichnen(); };
    Umgebung.FehlerLoggen = [this](const std::string& tag) { F.FehlerLog.FehlerLoggen(tag); };
    if (Umgebung.Ini) {
        Hintergrund.PanelFarbe =
            Umgebung.Ini->ReadInteger("Allgemein", "PanelCol", table::PanelStandardFarbe);
        // The colour read from the options must reach the painter here, since nothing else passes
        // it on until a colour dialog has been closed.
        PanelFarbeUebernehmen();
        if (Umgebung.Ini->ReadBool("Einstellungen", "Hintergrund", false))
            Hintergrund.Zeigen(*Umgebung.Ini, &Fenster);
    }
    HintergrundCaption();
}

TEinstellungsMenu::~TEinstellungsMenu() {
    // An open dialog reaches the settings' world kept here.
    delete FEinstellungen.data();
}

void TEinstellungsMenu::HintergrundCaption() {
    // The state is captured by value, so the caption fits the moment of this call whenever
    // MitMenus runs the function. The entry names the next action: a background window that is
    // shown offers "&aus".
    T.MitMenus([&t = T, aus = Hintergrund.Da()] {
        if (QAction* a = t.Aktion("ein1")) a->setText(aus ? "&aus" : "&ein");
    });
}

void TEinstellungsMenu::HintergrundFensterUmschalten() {
    if (Hintergrund.Da())
        Hintergrund.Freigeben();
    else if (Umgebung.Ini)
        Hintergrund.Zeigen(*Umgebung.Ini, &Fenster);
    // What is stored is the state reached, not the one asked for, so a window that did not appear
    // is not recorded as shown. The constructor reads the same key to restore it.
    if (Umgebung.Ini) Umgebung.Ini->WriteBool("Einstellungen", "Hintergrund", Hintergrund.Da());
    HintergrundCaption();
}

void TEinstellungsMenu::zumSpiel1Click() {
    try {
        // Modeless: the table goes on while the dialog stays open; a second call brings it forward.
        if (FEinstellungen) {
            FEinstellungen->raise();
            FEinstellungen->activateWindow();
            return;
        }
        auto* d = new table::TEinstellungenForm(Umgebung, Lauf, T.Maus.FranzoesischeKarten);
        // The dialog frees itself on closing and the QPointer then turns null, which is how the
        // check above knows that a new one is needed.
        d->setAttribute(Qt::WA_DeleteOnClose);
        FEinstellungen = d;
        // The card set is changed through the table's own menu command, so the dialog takes the
        // same path as a click in the menu.
        d->KartensatzLaden = [this](int satz) {
            T.MenuBefehl(satz == 1 ? "FranzsischeKarten1" : "DeutscheKarten1");
        };
        d->KartenWaehlen = [this, d] {
            // The editor stands alone: the rules dialog and the table go while it is open and come
            // back afterwards, also when it fails.
            const bool tischSichtbar = T.isVisible();
            // The qualified call runs QWidget's version and bypasses overrides in the dialog
            // classes; QDialog's own would also end a local event loop of the dialog.
            d->QWidget::setVisible(false);
            T.hide();
            try {
                table::TKartenvert k(Umgebung, KlickeBeiAufforderung, T.Maler.KartensatzNummer,
                                     [this](int karte) {
                                         // Cards are numbered 0 to 35 in four runs of nine: card
                                         // 22 gives Farbe 22 / 9 = 2 and Wert 22 % 9 = 4.
                                         TKarte c;
                                         c.Farbe = static_cast<byte>(karte / 9);
                                         c.Wert = static_cast<byte>(karte % 9);
                                         return T.Maler.KartenEckeHolen(c, 44, 44);
                                     });
                platform::execDialog(k);
            } catch (...) {
                F.FehlerLog.FehlerLoggen("EinstellungenForm.Button6Click");
            }
            d->show();
            // The remembered state is restored instead of a plain show, so a table that was hidden
            // before the editor opened stays hidden.
            T.setVisible(tischSichtbar);
            d->KartenverteilungAnzeigen();
            d->raise();
        };
        // A dialog that could not be shown will never be closed, so WA_DeleteOnClose would not
        // free it; deleting it here also clears FEinstellungen.
        if (!platform::showDialog(*d)) delete d;
    } catch (...) {
        F.FehlerLog.FehlerLoggen("proc zumSpiel1Click");
    }
}

std::string TEinstellungsMenu::OnlineName() const {
    return F.Netz.IstOnlineVerbunden() ? F.Kommandozeile.Benutzer : std::string();
}

double TEinstellungsMenu::Jetzt() const {
    return F.Dienste.JetztUTC();
}

// Each service is a function, so the dialog gets the values of the moment it asks, not those of
// the moment it was opened. They capture this object, which must outlive the dialog.
table::TSchieberDialogDienste TEinstellungsMenu::SchieberDienste() {
    table::TSchieberDialogDienste d;
    d.Jetzt = [this] { return Jetzt(); };
    d.OnlineName = [this] { return OnlineName(); };
    d.TischName = [this] {
        auto* p = F.StartPanelRolle;
        // Without a start panel window the name of seat 1 stands in; the password below falls back
        // to the empty text.
        return p && p->Fenster ? p->Fenster->NamenBox()->currentText().toStdString() : F.Sitz1Name;
    };
    d.TischPasswort = [this] {
        auto* p = F.StartPanelRolle;
        return p && p->Fenster ? p->Fenster->PasswortBox()->text().toStdString() : std::string();
    };
    d.Varianten = [this] {
        const auto pers = PersSchieberNamen([this](const std::string& a, const std::string& k) {
            std::optional<std::string> w;
            // Testing for the key first tells a missing name, which stays nullopt, from one stored
            // as empty text.
            if (Umgebung.Ini->ValueExists(a, k)) w = Umgebung.Ini->ReadString(a, k, "");
            return w;
        });
        const auto caption = [this](const char* name) {
            const QAction* a = T.Aktion(name);
            // Qt menu texts may carry a shortcut after a tab, which does not belong in the name:
            // "Text\tF5" gives "Text". A missing action yields its component name.
            return a ? a->text().section('\t', 0, 0).toStdString() : std::string(name);
        };
        return std::vector<std::string>{
            caption("Einfacher1"), caption("AlveraSchieber1"), pers[0], pers[1], pers[2],
            caption("Gerechter1")};
    };
    d.AktuelleVariante = [this] { return T.Optionen.SchieberIndex; };
    d.KonventionenLaden = [this] { F.SchieberSpieler().KonventionenLaden(); };
    return d;
}

void TEinstellungsMenu::PanelFarbeUebernehmen() {
    const int c = Hintergrund.PanelFarbe;
    T.Maler.PanelFarbe = QColor(table::RotVon(c), table::GruenVon(c), table::BlauVon(c));
}

// Errors are left to the callers, which log them under different tags. The dialog's result is not
// looked at: the colour in Hintergrund is applied and the window redrawn however the dialog was
// closed.
void TEinstellungsMenu::FarbeWaehlen(int modus) {
    QImage tisch = T.Maler.TischBild;
    table::THigruFarbAuswahl d(Umgebung, Hintergrund, modus, tisch);
    platform::execDialog(d);
    PanelFarbeUebernehmen();
    Fenster.NeuZeichnen();
    HintergrundCaption();
}

void TEinstellungsMenu::Anzeige1Click() {
    try {
        if (F.OptionenIni) {
            common::TAnzeigeOptionen o;
            // The file's card set wins over the one in memory, which serves as the default when
            // the key is missing. The options are written before the dialog opens.
            F.Kartensatz = F.OptionenIni->ReadInteger("Kartensatz", "Nummer", F.Kartensatz);
            o.Kartensatz = F.Kartensatz;
            o.ImmerOben = F.ImmerOben;
            o.Hintergrund = Hintergrund.Da();
            o.CoiffeurSpielstand = F.OptionenIni->ReadBool("Coiffeur_E", "Spielstand", false);
            common::SpeichereOptionen(*F.OptionenIni, o);
        }
        table::TAnzeigeTisch t;
        // The dialog gets the addresses of the table's own values, so a change through them acts
        // on the running table without a copy back.
        t.KartenTempo = &F.Tisch.KartenTempo;
        t.KartenIntervall = &F.Tisch.KartenIntervall;
        t.StichAutoRein = &F.Tisch.StichAutoRein;
        t.VomTischNehmenZeit = &F.Tisch.VomTischNehmenZeit;
        t.PrioritaetSetzen = [this](int klasse) { F.Dienste.SetzeProzessPrioritaet(klasse); };
        t.KartensatzLaden = [this](int aufrufer, int satz) {
            T.Maler.KartensatzLaden(aufrufer, satz);
            Fenster.NeuZeichnen();
        };
        t.FarbeWaehlen = [this] {
            // Caught inside the callback, so that an error in the colour dialog gets its own tag
            // and does not pass through the event loop of the display dialog still open.
            try {
                FarbeWaehlen(0);
            } catch (...) {
                F.FehlerLog.FehlerLoggen("AnzeigeForm.Button4Click");
            }
        };
        t.HintergrundUmschalten = [this] {
            T.Maler.HintergrundBildUmschalten();
            Fenster.NeuZeichnen();
        };
        t.BildLaden = [this] {
            const QString datei = QFileDialog::getOpenFileName(
                &Fenster, {}, QString::fromStdString(Fenster.SkinsOrdner()),
                "JPG Bilddatei (*.JPG *.jpg);;Windows Bitmap Datei (*.BMP *.bmp)");
            // An empty path means that the file dialog was cancelled; the present background then
            // stays.
            if (!datei.isEmpty()) Fenster.HintergrundBildLaden(datei.toStdString());
        };
        t.AufloesungAendern = [this] { T.AufloesungsDialogZeigen(); };
        t.Geladen = [this] { Fenster.AnzeigeEinstellungenLaden(); };
        table::TAnzeigeForm d(Umgebung, t);
        platform::execDialog(d);
        Fenster.NeuZeichnen();
    } catch (...) {
        F.FehlerLog.FehlerLoggen("TavolinaForm.Anzeige1Click");
    }
}

// Errors end here, so the save callbacks that call this still go on to refresh the names.
void TEinstellungsMenu::PersoenlicheSchieberMelden() {
    try {
        Umgebung.Ini->UpdateFile();
        F.Netz.SendeAnOnlineClient(250, table::PersoenlicheSchieberText(*Umgebung.Ini), false);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("PersoenlicheSchieberMelden");
    }
}

void TEinstellungsMenu::PersSchieberNamenZeigen() {
    F.Daten.PersSchieberLaden();
}

void TEinstellungsMenu::Neudefinieren1Click() {
    try {
        table::TSchieberBewertung d(Umgebung, -1, true, F.Netz.IstNetzSpiel(), F.Netz.IstOnlineVerbunden());
        d.Gespeichert = [this] {
            PersoenlicheSchieberMelden();
            PersSchieberNamenZeigen();
        };
        platform::execDialog(d);
        Fenster.NeuZeichnen();
        Umgebung.Ini->UpdateFile();
        PersSchieberNamenZeigen();
    } catch (...) {
        F.FehlerLog.FehlerLoggen("Pers Schieber Neu definieren");
    }
}

void TEinstellungsMenu::PersoenlicherSchieberStarten(int n, bool viaTisch) {
    const bool netz = F.Netz.IstNetzSpiel();
    F.Tisch.Online().InfoKanalSenden(
        "Starte pers. Schieber " + std::to_string(n) + " via Internet=" + (viaTisch ? "1" : "0"), 0);
    Umgebung.Ini->UpdateFile();
    // Once the running game has ended (the start asks first), the parameter window, when the
    // definition asks for it or a table plays it; then the definition as it stands.
    const auto definition = [this, n, netz] {
        // In a network game the window opens even if the definition has switched it off; without a
        // "Tafel" entry it opens too.
        if (Umgebung.Ini->ReadBool(table::PersSchieberAbschnitt(n), "Tafel", true) || netz) {
            table::TSchieberBewertung d(Umgebung, n, false, netz, F.Netz.IstOnlineVerbunden());
            d.Gespeichert = [this] {
                PersoenlicheSchieberMelden();
                PersSchieberNamenZeigen();
            };
            platform::execDialog(d);
        }
        if (F.Netz.IstServer() && netz) {
            // The definition becomes the table's: the clients receive it key by key into
            // [Pers_Schieber3], and the organiser keeps the same copy.
            F.Tisch.Online().InfoKanalSenden("SendePersSchieberDaten", 0);
            try {
                const std::string ziel = table::PersSchieberAbschnitt(3);
                // The source lines are read before the target is erased. For n = 3 both are the
                // same section, so erasing and writing are left out and the lines are only sent.
                const auto zeilen = Umgebung.Ini->ReadSectionValues(table::PersSchieberAbschnitt(n));
                if (n != 3) Umgebung.Ini->EraseSection(ziel);
                for (const std::string& zeile : zeilen) {
                    // The split is at the first '=', so a value may contain others: "a=b=c" gives
                    // key "a" and value "b=c". A line without '=' is neither copied nor sent.
                    const std::size_t gleich = zeile.find('=');
                    if (gleich == std::string::npos) continue;
                    if (n != 3)
                        Umgebung.Ini->WriteString(ziel, zeile.substr(0, gleich), zeile.substr(gleich + 1));
                    F.Netz.SendeRegel(82, zeile);
                }
            } catch (const std::exception&) {
                F.Tisch.Online().InfoKanalSenden("ERROR  SendePersSchieberDaten", 0);
            }
        }
        // Read again only now, so that changes just saved in the parameter window count for this
        // game.
        return table::PersSchieberLesen(*Umgebung.Ini, n);
    };
    // When the start reports false, no description of the variant goes to the info channel.
    if (!T.Start.PersoenlichStarten(n, definition,
                                    viaTisch ? table::TAusloeser::Tisch : table::TAusloeser::Menu))
        return;
    F.Tisch.Online().InfoKanalSenden(table::PersSchieberInfoText(table::PersSchieberLesen(*Umgebung.Ini, n)),
                                     0);
}

// True means that the entry belongs here, not that its dialog succeeded: a cancelled dialog or a
// logged error also gives true.
bool TEinstellungsMenu::MenuBefehl(const std::string& name) {
    if (!Umgebung.Ini) return false;
    if (name == "A1" || name == "B1" || name == "C1") {
        // The letter gives the definition's number: "A1" is 0, "B1" is 1, "C1" is 2.
        PersoenlicherSchieberStarten(name[0] - 'A', false);
    } else if (name == "Neudefinieren1") {
        Neudefinieren1Click();
    } else if (name == "zumSpiel1") {
        zumSpiel1Click();
    } else if (name == "ein1") {
        HintergrundFensterUmschalten();
    } else if (name == "SpielerInnenlschen1") {
        table::TSpielerInnenLoeschenForm d(
            Umgebung, [this] { return OnlineName(); }, [this] { return Jetzt(); });
        platform::execDialog(d);
        Fenster.NeuZeichnen();
    } else if (name == "Turnierschiebereinstellungen1") {
        table::TSchiebereinstellungen d(Umgebung, SchieberDienste());
        platform::execDialog(d);
        Fenster.NeuZeichnen();
    } else if (name == "Shortcuts1") {
        table::TShortcutMenu menu = T.ShortcutMenu();
        table::TShortCutForm d(Umgebung, menu,
                               [this](const std::string& datei) { Fenster.DeinstallDateiMerken(datei); });
        platform::execDialog(d);
        Fenster.NeuZeichnen();
    } else if (name == "Spielstrke1") {
        table::TSpielstaerke d(Umgebung, [this](int trainingsstaerke) {
            // The new strength must be set before the settings are loaded again, so that the
            // reload already finds it.
            F.Tisch.Trainingsstaerke = trainingsstaerke;
            F.Spieler.LadeSchieberEinstellungen();
        });
        platform::execDialog(d);
    } else if (name == "SidiBarrani2") {
        // One window: an open one comes to the front.
        if (!FSidiOptionen) FSidiOptionen = new table::TSidiOptionenForm(F.Tisch.Programm(), &T);
        FSidiOptionen->show();
        FSidiOptionen->raise();
    } else if (name == "Anzeige1") {
        Anzeige1Click();
    } else if (name == "Farbe1") {
        try {
            FarbeWaehlen(1);
        } catch (...) {
            F.FehlerLog.FehlerLoggen("TavolinaForm.Farbe1Click");
        }
        Fenster.NeuZeichnen();
    } else {
        return false;
    }
    return true;
}

}  // namespace duzo::shell
