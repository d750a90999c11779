#pragma once
// The texts of the status line for every game kind, built from the table's figures. Plain text
// in, plain text out: the strip that shows them is drawn by the table window.

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"
#include "duzo/table/kartennamen.h"

namespace duzo {
class TTisch;
}  // namespace duzo

namespace duzo::table {

// What the status texts read of the table.
struct TStatusDaten {
    spielart Modus = KeinSpiel;
    byte TischStatus = StartStatus;
    byte MatchArt = 2;                   // 2 = free play: every seat's figures are shown
    std::array<std::string, 5> Namen{};  // 1..4
    TSpielSituation Spiel{};
    std::array<std::int32_t, 5> MatchStand{};      // 1..4, before this round
    std::array<std::int32_t, 5> GesamtVorRunde{};  // Total Guggitaler: totals before this round
    std::array<std::int32_t, 5> StichAnsagen{-1, -1, -1, -1, -1};
    std::array<std::int32_t, 5> DiffAnsagen{};  // Differenzler estimates, 1 = seat 1's own
    std::array<std::int32_t, 5> WeisGutschrift{};
    std::array<std::int32_t, 5> StoeckPunkte{};
    std::array<bool, 5> SpieltMit{true, true, true, true, true};
    std::int32_t TrumpfVielfach = 1;
    bool ZielrundenAktiv = false;
    std::int32_t Runde = 1, Zielrunden = 12;
    std::int32_t ZielPunkte = INT_MAX;
    std::int32_t TurnierSpielNummer = -1;
    bool PunkteCSpAnzeigen = false;  // [Einstellungen] "PunkteCSp anzeigen"
    bool IstNetzSpiel = false;
    bool OffenerDifferenzler = false;
    int DiffModus = 0;
    bool MisereMolotowTeam = false;
    int Kartensatz = FranzoesischerSatz;
    TKartenNamen KartenNamen = KartenNamenFuerSatz(FranzoesischerSatz);
};

// Fills the figures from the live table; names come from the caller (the seat names it shows).
TStatusDaten StatusDatenVonTisch(const TTisch& tisch, const std::array<std::string, 5>& namen);

// Seat 1 leads a new trick.
bool IhrAusspiel(const TSpielSituation& s);

// A points line: the text and whether it must be shown at once (the others wait 2000 ms after
// a deal). None: the line is not shown now.
struct TStatusText {
    std::string Text;
    bool Sofort = false;
};

std::optional<TStatusText> StatusZeileRundenPunkte(const TStatusDaten& d);
std::optional<TStatusText> StatusZeileSchieber(const TStatusDaten& d);
std::optional<TStatusText> StatusZeileHandjass(const TStatusDaten& d);
std::optional<TStatusText> StatusZeileMisereMolotow(const TStatusDaten& d);
std::optional<TStatusText> StatusZeileSticheln(const TStatusDaten& d);
std::optional<TStatusText> StatusZeileGuggitaler(const TStatusDaten& d);
std::optional<TStatusText> StatusZeileDifferenzler(const TStatusDaten& d);
std::string RegelTextGuggitaler(const TStatusDaten& d);
std::string RegelTextSchiltenober(const TStatusDaten& d);
std::string RegelTextSchaufeldame(const TStatusDaten& d);

// The status line of the running game kind (none where the kind has no line of its own).
std::optional<TStatusText> StatusZeileDesSpiels(const TStatusDaten& d);

// Differenzler: the seat that makes trump, and the text that says so.
int TrumpfMacherSitz(const TStatusDaten& d);
std::string TrumpfAnsageText(const TStatusDaten& d);

// The room the strip leaves for its text: less 80 pixels at a networked table (the link
// picture), less 40 otherwise.
int StatusTextRaum(int streifenBreite, bool netzSpiel);

}  // namespace duzo::table
