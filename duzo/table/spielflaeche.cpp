#include "duzo/table/spielflaeche.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

#include "duzo/engine/tisch.h"
#include "duzo/table/tipptext.h"
#include "duzo/table/verlaufliste.h"
#include "platform/messagebox.h"

namespace duzo::table {

// ---------------------------------------------------------------- surface

TSpielFlaeche::TSpielFlaeche(QWidget* eltern, TTischMaler& maler, TMausEingabe& maus)
    : QWidget(eltern), Maler(maler), Maus(maus) {
    setObjectName("Image1");
    setFixedSize(TischBreite, TischHoehe);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSpielFlaeche::Aktualisieren(const TRechteck& r) {
    update(r.left, r.top, r.Breite(), r.Hoehe());
}

void TSpielFlaeche::SofortZeigen(const TRechteck& r) {
    // Animations show each step before they go on; a hidden surface has nothing to show.
    if (isVisible()) repaint(r.left, r.top, r.Breite(), r.Hoehe());
}

void TSpielFlaeche::GanzNeuMalen() {
    Maler.FormPaint();
    update();
}

const TMausEinstellungen& TSpielFlaeche::MausEinstellungen() const {
    return Maus.Einstellungen;
}

void TSpielFlaeche::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The scene is composed off-screen; the surface copies what changed.
    p.drawImage(e->rect(), Maler.Fenster, e->rect());
}

void TSpielFlaeche::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!Maler.VorErstemZeigen) return;
    Maler.VorErstemZeigen = false;
    if (!Maler.HintergrundBereit) {
        Maler.HintergrundAufbauen(4, false, true);
        Maler.AufTischZeichnen(0, 0, Maler.TischBild);
    }
    Maler.FormPaint();
}

TMausTaste MausTasteVon(Qt::MouseButton knopf) {
    return knopf == Qt::LeftButton    ? TMausTaste::Links
           : knopf == Qt::RightButton ? TMausTaste::Rechts
                                      : TMausTaste::Mitte;
}

void TSpielFlaeche::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    Maus.FormMouseDown(MausTasteVon(e->button()), p.x(), p.y());
    if (NachEingabe) NachEingabe();
}

// ---------------------------------------------------------------- painter's world without a program

void TFlaechenMalerUmgebung::FehlerLoggen(const std::string& text) {
    Tisch.Programm().FehlerLoggen(text);
}
std::uint32_t TFlaechenMalerUmgebung::TickZahl() {
    return Tisch.Programm().TickZahl();
}
std::optional<std::string> TFlaechenMalerUmgebung::EinstellungLesen(const std::string& a,
                                                                    const std::string& k) {
    return Tisch.Programm().EinstellungLesen(a, k);
}
bool TFlaechenMalerUmgebung::EinstellungSchreiben(const std::string& a, const std::string& k,
                                                  const std::string& w) {
    return Tisch.Programm().EinstellungSchreiben(a, k, w);
}
void TFlaechenMalerUmgebung::Schlafen(std::uint32_t ms) {
    Tisch.Programm().Schlafen(ms);
}
void TFlaechenMalerUmgebung::InfoMeldung(const std::string& text) {
    Tisch.Dialoge().InfoMeldung(text);
}
void TFlaechenMalerUmgebung::FehlerMeldung(const std::string& text) {
    Tisch.Dialoge().FehlerMeldung(text);
}
void TFlaechenMalerUmgebung::WarnMeldung(const std::string& text) {
    Tisch.Dialoge().WarnMeldung(text);
}
bool TFlaechenMalerUmgebung::JaNeinFrage(const std::string& text) {
    return Tisch.Dialoge().JaNeinFrage(text);
}
bool TFlaechenMalerUmgebung::FrageJaNein(const std::string& text, const std::string& titel, bool standard) {
    return Tisch.Dialoge().FrageJaNein(text, titel, standard);
}
std::optional<std::string> TFlaechenMalerUmgebung::AblaufcodeWert(const std::string& name) {
    return Tisch.Programm().AblaufcodeWert(name);
}
void TFlaechenMalerUmgebung::AblaufcodeZeileMerken(const std::string& zeile) {
    Tisch.Programm().AblaufcodeZeileMerken(zeile);
}
// Without the program there is no data folder: nothing of it goes on the deinstall list.
void TFlaechenMalerUmgebung::DeinstallDateiMerken(const std::string&) {}
void TFlaechenMalerUmgebung::FensterAktualisieren(const TRechteck& r) {
    if (Flaeche) Flaeche->Aktualisieren(r);
}
void TFlaechenMalerUmgebung::FensterSofortZeigen(const TRechteck& r) {
    if (Flaeche) Flaeche->SofortZeigen(r);
}
// Without the program there is no options file: a key to forget was never stored.
void TFlaechenMalerUmgebung::EinstellungLoeschen(const std::string&, const std::string&) {}
// Without the program nothing is linked to an online client.
bool TFlaechenMalerUmgebung::StandMelden() {
    return false;
}
void TFlaechenMalerUmgebung::StandAnOnlineClient(const std::string&) {}
// Without the program there is no data folder and no program folder: nothing is copied there.
std::string TFlaechenMalerUmgebung::DatenVerzeichnis() {
    return {};
}
std::string TFlaechenMalerUmgebung::ProgrammOrdner() {
    return {};
}
std::string TFlaechenMalerUmgebung::Produktname() {
    return "Duzo";
}
bool TFlaechenMalerUmgebung::TischAnzeigen() {
    return true;
}
// The pacing and the process priority are the program's.
void TFlaechenMalerUmgebung::PanelWarten() {}
void TFlaechenMalerUmgebung::ProzessPrioritaetSetzen(int) {}
int TFlaechenMalerUmgebung::Farbtiefe() {
    return BildschirmFarbtiefe();
}
std::string TFlaechenMalerUmgebung::SkinsOrdner() {
    return SkinsOrdnerIn(DatenVerzeichnis());
}

// ---------------------------------------------------------------- display

TFensterAnzeige::TFensterAnzeige(TTisch& tisch, TTischMaler& maler, TSpielFlaeche& flaeche)
    : Tisch(tisch), Maler(maler), Flaeche(flaeche) {}

TFensterAnzeige::~TFensterAnzeige() = default;

void TFensterAnzeige::SitzNamenZuweisen(TTisch&) {
    Maler.SchildNamenZuruecksetzen();
}

void TFensterAnzeige::SpielerNamenLoeschen() {
    // The name signs compare their names with the table's at every paint: a changed name is
    // drawn anew without a word from here.
}

void TFensterAnzeige::StatusZeileLoeschen() {
    Maler.StatusZeileLoeschen();
}

void TFensterAnzeige::WahlbereichWiederherstellen() {
    Maler.WahlBereichLoeschen();
}

void TFensterAnzeige::SchlussstandZeichnen() {
    // A new game draws the empty standings: nothing of the old game stays on the table.
    if (Tisch.NeuesSpielLaeuft != 0) {
        Maler.SpielBoxenLoeschen();
        return;
    }
    const auto stand = Maler.StandEingabenVonTisch();
    if (stand.HatGesamtstand) Maler.SchlussstandZeichnen(true, stand);
}

void TFensterAnzeige::VerlaufFuellen(int zeilen) {
    // The rows of an open list follow the round (one empty row before the first trick).
    if (!VerlaufSichtbar()) return;
    FVerlauf->Oeffnen(std::max(zeilen, 1), FVerlauf->Einfuehrung(), Tisch.Spielmodus == 2);
}

void TFensterAnzeige::VerlaufScrollen(int zeile) {
    if (FVerlauf) FVerlauf->Scrollen(std::max(zeile, 0));
}

void TFensterAnzeige::StatusBoxGeaendert(const std::string&) {
    Maler.StatusZeileZeichnen(1);
    if (TitelSetzen) TitelSetzen();
}

void TFensterAnzeige::StatusZeileZeichnen() {
    Maler.StatusDesSpielsZeigen(Tisch.GebenTick);
}

void TFensterAnzeige::TrumpfZeigen(int trumpf) {
    Maler.TrumpfZeigen(trumpf, false);
}

void TFensterAnzeige::TrumpfZeichenZeigen(int trumpf, int art) {
    Maler.TrumpfZeigen(trumpf, art != 0);
}

void TFensterAnzeige::KarteAufTischZeigen(int sitz, const TKarte& karte) {
    // Sticheln: the first card clears the chooser from the table and the discs from the sides.
    if (Tisch.Modus == Sticheansagen && Tisch.Spiel.KartenGespielt <= 1) {
        Maler.TischMitteWiederherstellen();
        Maler.AnsagenZeichnen();
    }
    // In play the card flies in the time of the display settings ([Anzeige] "KartenTime"); the
    // turned trump card before play slowly, at the dealing tempo.
    const bool imSpiel = Tisch.Spiel.KartenGespielt > 0 || Tisch.TischStatus == Im_Spiel;
    Maler.LegeAufTisch(
        sitz, karte.Farbe, karte.Wert,
        LegeDauer(Maler.G, sitz, imSpiel, Tisch.KartenTempo > 0 ? Tisch.KartenTempo : 69, Maler.GibtTempo));
    // The standings of a later round leave the table with the third card of the last trick.
    if (Tisch.Runde > 1 && Tisch.Spiel.KartenGespielt == 35) Maler.ZwischenresultatLoeschen();
    if (Nachfuehren) Nachfuehren();
}

void TFensterAnzeige::KarteVomTischNehmen(int sitz, const TKarte& karte) {
    Maler.KarteVomTischNehmen(sitz, karte.Farbe, karte.Wert);
}

void TFensterAnzeige::StichEinsammeln(const TSpielSituation& situation) {
    Maler.StichEinsammelnAnimation(situation);
    if (TischGeaendert) TischGeaendert(situation.StichNr);
}

void TFensterAnzeige::TischNeuZeichnen() {
    Maler.TischNeuZeichnen();
    if (Nachfuehren) Nachfuehren();
}

void TFensterAnzeige::KartenAusteilenAnimieren(const TSpielSituation& situation) {
    if (TischGeaendert) TischGeaendert(0);
    Maler.KartenAusteilenAnimieren(situation);
    // From the second round on the match's standings stand on the table.
    const auto stand = Maler.StandEingabenVonTisch();
    if (stand.HatGesamtstand) Maler.SchlussstandZeichnen(true, stand);
}

void TFensterAnzeige::HandNeuZeichnen() {
    Maler.HandNeuZeichnen();
}

void TFensterAnzeige::HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& vorher,
                                          const Feld<TKarte, 1, 9>& nachher) {
    Maler.HandOrdnenAnimieren(vorher, nachher);
}

void TFensterAnzeige::HintergrundZuruecksetzen() {
    Maler.HintergrundBildUmschalten(0);
}

std::string TFensterAnzeige::StichReinnehmenText() {
    const TMausEinstellungen& m = Flaeche.MausEinstellungen();
    return table::StichReinnehmenText(m.StichLinks, m.StichRechts);
}

bool TFensterAnzeige::WeisAnzeigeZeigen(TTisch&) {
    return WeisAnzeige && WeisAnzeige();
}

bool TFensterAnzeige::VerlaufSichtbar() {
    return FVerlauf && FVerlauf->isVisible();
}

int TFensterAnzeige::VerlaufObersteZeile() {
    return FVerlauf ? FVerlauf->ObersteZeile() : 0;
}

void TFensterAnzeige::VerlaufSchliessen() {
    if (VerlaufSichtbar()) Verlauf1Click();
}

void TFensterAnzeige::GebotZeigen(int code, int sitz) {
    Maler.GebotZeichnen(code, sitz);
}

void TFensterAnzeige::GeboteLoeschen() {
    Maler.BietbildZeichnen(0, 0, "");
    Maler.BietbildBereichLoeschen();
}

void TFensterAnzeige::HandBereichLeeren(int stiche) {
    Maler.HandStreifenLeeren();
    VerlaufFuellen(stiche);
}

void TFensterAnzeige::Verlauf1Click() {
    if (!FVerlauf) {
        FVerlauf = new TVerlaufListe(&Flaeche, Maler);
        FVerlauf->setGeometry(0, 0, TischBreite, SzeneHoehe);
        FVerlauf->Daten = [this] {
            std::array<std::string, 5> namen{};
            for (int i = 1; i <= 4; ++i) namen[i] = Maler.SpielerName(i);
            return VerlaufDatenVonTisch(Tisch, Tisch.Spielmodus == 2, Tisch.Online().IstOnlineVerbunden(),
                                        namen);
        };
        FVerlauf->AbHier = [this] { Tisch.Button5Click(); };
    }
    const bool offen = FVerlauf->isVisible();
    const bool netzOderWettbewerb = Tisch.Link().IstNetzSpiel() || Tisch.WettbewerbsSpiel;
    if (!offen && !VerlaufOeffnenErlaubt(netzOderWettbewerb, Tisch.Modus, Tisch.TischStatus)) {
        platform::messageBoxInformation("Aber nein! ",
                                        "Aber, aber.... Die Karten der anderen sind Geheimsache! ");
        return;
    }
    if (offen) {
        FVerlauf->hide();
        return;
    }
    const int gespielt = Tisch.Spiel.KartenGespielt;
    FVerlauf->BuildZeile = VerlaufBuildZeile;
    FVerlauf->Oeffnen(gespielt < 4 ? 1 : gespielt / 4, gespielt <= 2, Tisch.Spielmodus == 2);
    FVerlauf->Scrollen(Tisch.Spiel.StichNr - 1);
}

}  // namespace duzo::table
