#include "duzo/shell/startpanelsteuerung.h"

#include <QTimer>

#include <algorithm>

#include "duzo/engine/passwortdatei.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/tischfenster.h"
#include "platform/messagebox.h"

namespace duzo::shell {

TStartPanelSteuerung::TStartPanelSteuerung(TTavolinaForm& form, table::TTischFenster& tisch, QWidget& eltern)
    : F(form), T(tisch), Eltern(eltern) {
    Fenster = new TStartPanelFenster(
        Panel, [this] { return Lage(); }, &eltern);
    Fenster->AblageSetzen(&T.Maler.StartAblage());
    Fenster->EinstellungLesen = [this](const std::string& a, const std::string& k) {
        return EinstellungLesen(a, k);
    };
    Fenster->EinstellungSchreiben = [this](const std::string& a, const std::string& k, const std::string& w) {
        EinstellungSchreiben(a, k, w);
    };
    Fenster->Umgebaut = [this] {
        if (Fenster->isVisible()) Platzieren();
    };
    // Start runs the chosen game's menu entry first: the table then waits for Start with it.
    Fenster->SpielVorbereiten = [this](const table::TPanelSpiel& spiel) {
        // A competition round waits for Start already; its game is not started again from the menu.
        const bool wartet =
            F.Tisch.TischStatus == WarteAufStart && F.Tisch.Modus == table::StartEintragZu(spiel.Art).Modus;
        if (T.Optionen.WettbewerbAktiv && wartet) return true;
        T.MenuBefehl(spiel.Menu);
        T.Pumpen();
        return F.Tisch.TischStatus == WarteAufStart &&
               F.Tisch.Modus == table::StartEintragZu(spiel.Art).Modus;
    };
    T.SpielGehakt = [this] { SpielFolgen(); };
    if (F.OptionenIni)
        PersSchieberNamenSetzen(PersSchieberNamen(
            [this](const std::string& a, const std::string& k) { return EinstellungLesen(a, k); }));
    else
        Fenster->SpieleSetzen(table::StartPanelSpiele(F.Edition.Produktname()));
    if (F.OptionenIni) {
        const std::string letztes = F.OptionenIni->ReadString("Allgemein", "StartPanelSpiel", "");
        if (!letztes.empty()) Fenster->SpielZeigen(letztes);
    }
    NamenListeNeuLaden();
    // The name of the last game; at first the box is empty and shows what belongs there.
    std::string name;
    if (F.OptionenIni) {
        name = F.OptionenIni->ReadString("Allgemein", "LastName", "");
        if (name.empty()) name = F.OptionenIni->ReadString("Allgemein", "Name", "");
        if (name == "Ihr Name") name.clear();
    }
    TNamenEingabeAnzeige anfang;
    anfang.NamenText = name;
    Fenster->Anzeigen(anfang);
    NamenEingabe(3, true);
    Wache.OnTimer = [this] { MatchEndePruefen(); };
    Wache.SetEnabled(true);
}

void TStartPanelSteuerung::Platzieren() {
    Fenster->adjustSize();
    const int breite = std::max(Fenster->sizeHint().width(), 380);
    const int hoehe = Fenster->sizeHint().height();
    // Across the middle of the table, below the menu bar, and clear of the name plate: under it
    // when there is room, else above it.
    const int oben = Eltern.height() - table::TischHoehe;
    const table::TRechteck schild = T.Maler.G.NamenSchild();
    int y = schild.bottom + 8;
    if (y + hoehe > table::SzeneHoehe) y = std::max(0, schild.top - 8 - hoehe);
    Fenster->setGeometry((Eltern.width() - breite) / 2, oben + y, breite, hoehe);
    Fenster->raise();
}

void TStartPanelSteuerung::NamenBoxVerbergen() {
    Fenster->NamenZeileVerbergen();
    T.Start.NamenBoxSichtbar = false;
    if (Fenster->isVisible()) Platzieren();
}

void TStartPanelSteuerung::WettbewerbsStartZeigen() {
    NamenEingabe(11, false);
    Fenster->StartKnopf()->setVisible(true);
    Fenster->setVisible(true);
    Platzieren();
}

TStartLage TStartPanelSteuerung::Lage() {
    TStartLage lage;
    lage.Modus = F.Tisch.Modus;
    lage.NetzTisch = F.Netz.IstNetzSpiel();
    lage.OnlineVerbunden = F.Netz.IstOnlineVerbunden();
    lage.PwRes = std::filesystem::path(F.DatenVerzeichnis) / "pw.res";
    Panel.Spielmodus = F.Tisch.Spielmodus;
    return lage;
}

void TStartPanelSteuerung::SendeSpielerName(int, const std::string& name) {
    F.Netz.SendeSpielerName(name);
}

void TStartPanelSteuerung::NamenEingabe(int grund, bool zeigen) {
    TNamenEingabeLage lage;
    const spielart m = F.Tisch.Modus;
    lage.Brettspiel = m == Sternhalma || m == FuenfGewinnt || m == Muehle;
    lage.OnlineVerbunden = F.Netz.IstOnlineVerbunden();
    lage.Spielmodus = F.Tisch.Spielmodus;
    lage.NetzTisch = F.Netz.IstNetzSpiel();
    const auto a = ZeigeNamenEingabe(grund, zeigen, lage, Fenster->NamenBox()->currentText().toStdString());
    if (a.Unveraendert) return;
    InfoKanalSenden(a.Info, 0);
    Fenster->Anzeigen(a);
    if (a.LetztenNamenSpeichern) EinstellungSchreiben("Allgemein", "LastName", a.NamenText);
    if (a.NameAlsSitz1) F.Sitz1Name = KurzTextForm(a.NamenText, 21);
    // A name box on the table keeps a menu start waiting for Start.
    T.Start.NamenBoxSichtbar = a.NameSichtbar;
    // A start from the Duzo menu checks its entry after the new game began: the panel follows then.
    QTimer::singleShot(0, Fenster, [this] { SpielFolgen(); });
    Fenster->setVisible(a.StartSichtbar);
    if (a.StartSichtbar) Platzieren();
}

void TStartPanelSteuerung::SpielFolgen() {
    for (const auto& e : table::StartTabelle())
        if (e.Modus == F.Tisch.Modus && T.Menu.Von(e.Menu).Haken) Fenster->SpielZeigen(e.Menu);
}

void TStartPanelSteuerung::MatchEndePruefen() {
    // After a match the panel comes back for the next one.
    const bool beendet = F.Tisch.TischStatus == Spiel_beendet && F.Tisch.MatchBeendet;
    if (beendet && !FEndeGezeigt && !Fenster->isVisible()) {
        // The match is over: its last trick goes from the table the panel now stands on.
        F.Tisch.TischKartenLeeren();
        T.Flaeche->GanzNeuMalen();
        NamenEingabe(3, true);
    }
    FEndeGezeigt = beendet;
}

void TStartPanelSteuerung::NamenListeNeuLaden() {
    Fenster->NamenListeSetzen(NamenAusPwRes(std::filesystem::path(F.DatenVerzeichnis) / "pw.res"));
}

bool TStartPanelSteuerung::IstOnlineVerbunden() {
    return F.Netz.IstOnlineVerbunden();
}

bool TStartPanelSteuerung::TurnierServerModus() {
    return F.Netz.TurnierServerModus();
}

void TStartPanelSteuerung::WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                                     const std::string& rundenLog) {
    F.WettbewerbsResultatMelden(sekunden, punkte, rundenLog);
}

void TStartPanelSteuerung::InfoMeldung(const std::string& text) {
    platform::messageBoxInformation(kTitelText, text);
}

void TStartPanelSteuerung::WarnMeldung(const std::string& text) {
    platform::messageBoxWarning(kTitelText, text);
}

bool TStartPanelSteuerung::JaNeinFrage(const std::string& text) {
    return platform::messageBoxYesNo(kTitelText, text, true);
}

std::optional<std::string> TStartPanelSteuerung::EinstellungLesen(const std::string& abschnitt,
                                                                  const std::string& schluessel) {
    if (!F.OptionenIni || !F.OptionenIni->ValueExists(abschnitt, schluessel)) return std::nullopt;
    return F.OptionenIni->ReadString(abschnitt, schluessel, "");
}

bool TStartPanelSteuerung::SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) {
    return F.Netz.SendeAnOnlineClient(befehl, text, erzwungen);
}

void TStartPanelSteuerung::InfoKanalSenden(const std::string& text, int quelle) {
    F.Netz.InfoKanalSenden(text, quelle);
}

void TStartPanelSteuerung::FehlerMeldung(const std::string& text) {
    platform::messageBoxError(kTitelText, text);
}

bool TStartPanelSteuerung::FrageJaNein(const std::string& text, const std::string& titel, bool standard) {
    return platform::messageBoxYesNo(titel.empty() ? kTitelText : titel, text, standard);
}

bool TStartPanelSteuerung::EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                                const std::string& wert) {
    if (!F.OptionenIni) return false;
    F.OptionenIni->WriteString(abschnitt, schluessel, wert);
    return true;
}

void TStartPanelSteuerung::ExpressWeisAuffrischen() {
    if (!F.OptionenIni) return;
    bool express = false;
    F.Dienste.ExpressWeisAktiv(*F.OptionenIni, express);
    T.Optionen.ExpressWeisen = express ? 1 : 0;
    T.Tisch.ExpressWeis = express;
}

int TStartPanelSteuerung::SpielerHinzufuegenDialog(const std::string& name, const std::string& passwort) {
    TSpielerHinzufuegenDialog d(std::filesystem::path(F.DatenVerzeichnis) / "pw.res", name, passwort,
                                &Eltern);
    const int ergebnis = d.exec();
    NamenListeNeuLaden();
    return ergebnis;
}

void TStartPanelSteuerung::PersSchieberNamenSetzen(const std::array<std::string, 3>& namen) {
    const table::TPanelSpiel* gewaehlt = Fenster->GewaehltesSpiel();
    const std::string menu = gewaehlt ? gewaehlt->Menu : std::string();
    Fenster->SpieleSetzen(table::StartPanelSpiele(F.Edition.Produktname(), namen));
    if (!menu.empty()) Fenster->SpielZeigen(menu);
}

void TStartPanelSteuerung::SpielStarten() {
    NamenEingabe(4, false);
    F.Dienste.SetzeSpielmodus(Panel.Spielmodus);
    F.Tisch.Spielmodus = Panel.Spielmodus;
    F.Sitz1Name = KurzTextForm(Panel.NamenText, 21);
    for (const auto& e : table::StartTabelle())
        if (e.Modus == F.Tisch.Modus && T.Menu.Von(e.Menu).Haken)
            EinstellungSchreiben("Allgemein", "StartPanelSpiel", e.Menu);
    F.Tisch.HButton1Click();
    T.Pumpen();
}

}  // namespace duzo::shell
