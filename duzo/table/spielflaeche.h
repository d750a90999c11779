#pragma once
// The playing surface of the table window and the table's display: the surface shows the
// picture the table painter composes from the live table and hands every click to the mouse
// input, whose hit boxes come from the same layout functions the painter draws with. The display
// role turns what the table shows into the painter's full and partial paints.

#include <QWidget>

#include <functional>
#include <string>

#include "duzo/engine/umgebung/tischanzeige.h"
#include "duzo/table/mauseingabe.h"
#include "duzo/table/tischmaler.h"

namespace duzo::table {

class TVerlaufListe;

// The table's name of a mouse button.
TMausTaste MausTasteVon(Qt::MouseButton knopf);

class TSpielFlaeche : public QWidget {
  public:
    TSpielFlaeche(QWidget* eltern, TTischMaler& maler, TMausEingabe& maus);
    // After every click: the window's own pump (posted commands, timers).
    std::function<void()> NachEingabe;
    // A changed area of the painter's picture is shown: on the next paint, or at once.
    void Aktualisieren(const TRechteck& r);
    void SofortZeigen(const TRechteck& r);
    // The whole scene composed anew from the table.
    void GanzNeuMalen();
    // The mouse buttons chosen for the table (how a trick is taken in).
    const TMausEinstellungen& MausEinstellungen() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    TTischMaler& Maler;
    TMausEingabe& Maus;
};

// The painter's world when the window has no program around it: the table's own services, and
// the surface for showing what changed.
class TFlaechenMalerUmgebung : public TMalerUmgebung {
  public:
    explicit TFlaechenMalerUmgebung(TTisch& tisch) : Tisch(tisch) {}
    TSpielFlaeche* Flaeche = nullptr;

    void FehlerLoggen(const std::string& text) override;
    std::uint32_t TickZahl() override;
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override;
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override;
    void Schlafen(std::uint32_t ms) override;
    void InfoMeldung(const std::string& text) override;
    void FehlerMeldung(const std::string& text) override;
    void WarnMeldung(const std::string& text) override;
    bool JaNeinFrage(const std::string& text) override;
    bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) override;
    std::optional<std::string> AblaufcodeWert(const std::string& name) override;
    void AblaufcodeZeileMerken(const std::string& zeile) override;
    void DeinstallDateiMerken(const std::string& name) override;
    void FensterAktualisieren(const TRechteck& r) override;
    void FensterSofortZeigen(const TRechteck& r) override;
    void EinstellungLoeschen(const std::string& a, const std::string& k) override;
    bool StandMelden() override;
    void StandAnOnlineClient(const std::string& text) override;
    std::string DatenVerzeichnis() override;
    std::string ProgrammOrdner() override;
    std::string Produktname() override;
    bool TischAnzeigen() override;
    void PanelWarten() override;
    void ProzessPrioritaetSetzen(int klasse) override;
    int Farbtiefe() override;
    std::string SkinsOrdner() override;

  private:
    TTisch& Tisch;
};

// The table's display: every picture of the table goes through the painter.
class TFensterAnzeige : public TTischAnzeige {
  public:
    TFensterAnzeige(TTisch& tisch, TTischMaler& maler, TSpielFlaeche& flaeche);
    ~TFensterAnzeige() override;

    void SitzNamenZuweisen(TTisch& tisch) override;
    void SpielerNamenLoeschen() override;
    void StatusZeileLoeschen() override;
    void WahlbereichWiederherstellen() override;
    void SchlussstandZeichnen() override;
    void VerlaufFuellen(int zeilen) override;
    void VerlaufScrollen(int zeile) override;
    void StatusBoxGeaendert(const std::string& text) override;
    void StatusZeileZeichnen() override;
    void TrumpfZeigen(int trumpf) override;
    void KarteAufTischZeigen(int sitz, const TKarte& karte) override;
    void KarteVomTischNehmen(int sitz, const TKarte& karte) override;
    void StichEinsammeln(const TSpielSituation& situation) override;
    void TischNeuZeichnen() override;
    void KartenAusteilenAnimieren(const TSpielSituation& situation) override;
    bool AusteilenZeigen() override { return true; }
    std::string StichReinnehmenText() override;
    void SidiMarkenLoeschen() override {
        // Sidi Barrani window: clears the marks beside the seats after the third trick
    }
    void HandNeuZeichnen() override;
    void HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& vorher, const Feld<TKarte, 1, 9>& nachher) override;
    void HintergrundZuruecksetzen() override;
    bool WeisAnzeigeZeigen(TTisch& tisch) override;
    bool VerlaufSichtbar() override;
    int VerlaufObersteZeile() override;
    void VerlaufSchliessen() override;
    void GebotZeigen(int code, int sitz) override;
    void GeboteLoeschen() override;
    void HandBereichLeeren(int stiche) override;

    // The trump sign in one of its places (art 1: forced onto the table).
    void TrumpfZeichenZeigen(int trumpf, int art);
    // The trick history list ("&Verlauf"): opens or closes it.
    void Verlauf1Click();
    // The list's last line: product and build.
    std::string VerlaufBuildZeile;
    // The window's Weis panel after the first trick.
    std::function<bool()> WeisAnzeige;
    // After a trick went (the tricks collected so far) or cards were dealt (0): the window tidies
    // what lies over the table.
    std::function<void(int)> TischGeaendert;
    // After a card was laid or the table redrawn: the window brings its own panels up to date.
    std::function<void()> Nachfuehren;
    // A new status text: the window's caption follows the game (its end, the best-of score).
    std::function<void()> TitelSetzen;

  private:
    TTisch& Tisch;
    TTischMaler& Maler;
    TSpielFlaeche& Flaeche;
    TVerlaufListe* FVerlauf = nullptr;  // a child of the surface
};

}  // namespace duzo::table
