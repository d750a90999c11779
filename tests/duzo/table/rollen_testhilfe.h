#pragma once
// The table window's roles for tests: each does the least (no settings kept, no window, no link),
// and a test overrides what it records or answers.

#include <string>

#include "duzo/table/spielstart.h"
#include "duzo/table/tischmaler.h"

namespace tischrollen {

using duzo::table::TRechteck;

// The drawing's world: no folders, no window, the primary screen's colour depth.
class TMalerDouble : public duzo::table::TMalerUmgebung {
  public:
    void FehlerLoggen(const std::string&) override {}
    // Time stands still, and Schlafen returns at once. Code that waits for the tick count to
    // advance needs a test with its own TickZahl, or it would not come to an end.
    std::uint32_t TickZahl() override { return 0; }
    void Schlafen(std::uint32_t) override {}
    // No setting is ever found, so the caller works with its defaults.
    std::optional<std::string> EinstellungLesen(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    // Reports success although nothing is kept; a value written here cannot be read back.
    bool EinstellungSchreiben(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    std::optional<std::string> AblaufcodeWert(const std::string&) override { return std::nullopt; }
    void AblaufcodeZeileMerken(const std::string&) override {}
    void InfoMeldung(const std::string&) override {}
    void FehlerMeldung(const std::string&) override {}
    void WarnMeldung(const std::string&) override {}
    bool JaNeinFrage(const std::string&) override { return true; }
    // Answers with the default the caller offers, whereas JaNeinFrage agrees to everything.
    bool FrageJaNein(const std::string&, const std::string&, bool standard) override { return standard; }
    void DeinstallDateiMerken(const std::string&) override {}
    void EinstellungLoeschen(const std::string&, const std::string&) override {}
    bool StandMelden() override { return false; }
    void StandAnOnlineClient(const std::string&) override {}
    std::string DatenVerzeichnis() override { return {}; }
    std::string ProgrammOrdner() override { return {}; }
    std::string Produktname() override { return "Duzo"; }
    bool TischAnzeigen() override { return true; }
    void FensterAktualisieren(const TRechteck&) override {}
    // Passes the rectangle on, so a test that overrides FensterAktualisieren alone records both
    // kinds of repaint.
    void FensterSofortZeigen(const TRechteck& r) override { FensterAktualisieren(r); }
    void PanelWarten() override {}
    void ProzessPrioritaetSetzen(int) override {}
    // Asks the real screen, so the value can differ between machines.
    int Farbtiefe() override { return duzo::table::BildschirmFarbtiefe(); }
    // Derived through the virtual DatenVerzeichnis: a test that overrides the data folder moves
    // the skins folder along with it.
    std::string SkinsOrdner() override { return duzo::table::SkinsOrdnerIn(DatenVerzeichnis()); }
};

// A start's services: an offline table that sends nothing, no window, Start at hand.
class TStartDouble : public duzo::table::TSpielstartDienste {
  public:
    void SendeDiffOption(int) override {}
    void SendeOptionen182(const std::string&) override {}
    void SendeHandjassOptionen(const std::string&) override {}
    void SendeMoloWeisen(int) override {}
    void SendeBestOfStand() override {}
    void ServerWaehltSpiel(int) override {}
    void SendePlusminusInternet(const std::string&) override {}
    void SendeSidiZeitLimite(bool, int) override {}
    void SendeCoiffeurDaten(const std::string&) override {}
    void SendeSchellenVerbot(int) override {}
    void SendeRegelText(int, const std::string&) override {}
    void SendeNetzSpielNummer(int) override {}
    void SitzordnungFestlegen(bool) override {}
    void SendeSpielGestartet() override {}
    bool WettbewerbsAngebot() override { return false; }
    void FensterTitelSetzen(const std::string&) override {}
    void MenuHaken(const std::string&) override {}
    void NaechsteRundeAnfordern() override {}
    // Pressing Start has no effect here, although StartKnopfSichtbar says the button is there. A
    // test that needs the game to go on has to override this.
    void StartDruecken() override {}
    void FensterWiederherstellen() override {}
    void BrettspielZeigen(const std::string&) override {}
    void TischFensterVerstecken() override {}
    bool StartKnopfSichtbar() override { return true; }
    void TurnierCoiffeurEinstellungenZeigen() override {}
    bool BetaPruefen(bool) override { return true; }
};

}  // namespace tischrollen
