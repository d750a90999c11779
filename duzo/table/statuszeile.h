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
    std::array<std::int32_t, 5> StoeckPunkte{};  // 20 for the seat whose Stöck are played or shown
    // Misère Molotow: Weis and Stöck that count against a seat (its hand) and for it (its tricks).
    std::array<std::int32_t, 5> WeisMinus{}, WeisPlus{}, StoeckMinus{}, StoeckPlus{};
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
    // The Coiffeur forms (1 Coiffeur-Schieber, 2 Coiffeurjass; 0 none): who chose and how he came
    // to it ("im Fass", "Vorhand", "<name> im Fass"), the row of the round, the row's trump by
    // Runde mod 10, and the giant slalom's change trick and first mode for the round's parity.
    int CoiffeurForm = 0;
    std::string CoiffeurBezeichnung;
    std::int32_t AktuellesVielfach = 1;
    std::array<byte, 10> CoiffeurRundenTrumpf{};
    std::int32_t RiesenslalomWechsel = 0;
    byte RiesenslalomStart = leer;
    // Sidi Barrani: the contract of the round (points 0: none yet), doubled, a Misère contract;
    // the Sidi kind keeps it.
    std::int32_t SidiKontraktPunkte = 0;
    bool SidiKontraktDoppelt = false, SidiKontraktMisere = false;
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
// The Schieber line in a Coiffeur form: the chooser, his team's points, the row and its trump.
std::optional<TStatusText> StatusZeileCoiffeur(const TStatusDaten& d);
// Sidi Barrani: while the contract is not doubled and seat 1 plays the second or fourth card of
// the round, the doubling hint; the "x2" button shows exactly then.
struct TSidiGebotZeile {
    std::optional<std::string> Text;
    bool DoppelnSichtbar = false;
};
TSidiGebotZeile StatusZeileSidiGebot(const TStatusDaten& d);
std::string RegelTextGuggitaler(const TStatusDaten& d);
std::string RegelTextSchiltenober(const TStatusDaten& d);
std::string RegelTextSchaufeldame(const TStatusDaten& d);

// The status line of the running game kind (none where the kind has no line of its own).
std::optional<TStatusText> StatusZeileDesSpiels(const TStatusDaten& d);

// The Differenzler score panels: seat 1's estimate and points, and in the open Differenzler
// (once every seat has announced) the others' announcements, with their points when everything
// is open. An empty text clears the panel; seats 2..4 stay untouched when not shown.
struct TPunktePanelTexte {
    std::array<std::string, 5> Text{};
    bool AndereZeigen = false;
};
TPunktePanelTexte PunktePanelTexte(const TStatusDaten& d, int schaetzung, int punkte, bool ganzOffen);

// Differenzler: the seat that makes trump, and the text that says so.
int TrumpfMacherSitz(const TStatusDaten& d);
std::string TrumpfAnsageText(const TStatusDaten& d);
// The Differenzler trump of the round as the table says it while it waits for the estimate, by
// the trump rule: the dealer's turned card (0), the named trump (1), the trump maker (2, 3).
std::string DiffTrumpfText(const TStatusDaten& d);

// The room the strip leaves for its text: less 80 pixels at a networked table (the link
// picture), less 40 otherwise.
int StatusTextRaum(int streifenBreite, bool netzSpiel);

}  // namespace duzo::table
