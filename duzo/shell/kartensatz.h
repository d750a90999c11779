#pragma once
// The card record of a round, kept for later study: the game, trump and dealer, each seat's nine
// cards and the course of the tricks. The month's report file holds a record beside every report
// the table writes (a refused card's explanation).

#include <array>
#include <filesystem>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo::shell {

// What the record reads besides the round's record.
struct TKartenSatzKopf {
    spielart Modus = KeinSpiel;
    bool Netz = false;
    int CoiffeurForm = 0;
    int Runde = 0;
    std::string Datum, Zeit;             // local formats
    std::string Verteilung;              // the round's distribution text
    std::array<std::string, 5> Namen{};  // 1..4: the seats' display names
    // A Coiffeur round: its mode, its row and the step of the Coiffeur dialog it was chosen in
    // (0..4); a giant slalom's change trick and first direction; a 3x3's three groups' modes.
    bool Coiffeur = false;
    int CoiffeurModus = leer, CoiffeurReihe = 0, CoiffeurSchritt = 0;
    int RiesenslalomWechsel = 0, RiesenslalomModus = leer;
    std::array<int, 3> DreiMalDrei{leer, leer, leer};
};

// The record, every line ended by CR LF, closed by "END" and an empty line.
std::string KartenSatz(const TSpielSituation& s, const TKartenSatzKopf& kopf);

// The card file of a day ("schieber/karten" + year + "_" + month + "_" + day, no leading zeros),
// which gets the record of every round at its end; appended in the data folder (made when
// missing, Windows-1252 on disk); false when it could not be written.
std::string KartenDateiName(int jahr, int monat, int tag);
bool KartenSatzAnhaengen(const std::string& datenVerzeichnis, int jahr, int monat, int tag,
                         const std::string& kartenSatz);

// The report file of a month ("kmeldungen/meldungen" + year + month, no leading zeros) and its
// entry: the card record, "Meldung=" + the text, an empty line.
std::string MeldungsDateiName(int jahr, int monat);
std::string MeldungsEintrag(const std::string& kartenSatz, const std::string& text);
// Appends the entry to the month's report file in the data folder (made when missing, Windows-1252
// on disk); false when it could not be written.
bool MeldungAnhaengen(const std::string& datenVerzeichnis, int jahr, int monat, const std::string& eintrag);

// The computer players' Coiffeur reasoning of a round, kept in the day's file
// ("schieber/codenk" + year + "_" + month + "_" + day, no leading zeros): "BEGIN", "T=" + date +
// ", " + time, the round's distribution text, the reasoning (its lines ended by CR LF), "END".
std::string CoiffeurDenkDateiName(int jahr, int monat, int tag);
std::string CoiffeurDenkEintrag(const std::string& datum, const std::string& zeit,
                                const std::string& verteilung, const std::string& denk);
// Appends the entry to the day's reasoning file in the data folder (made when missing,
// Windows-1252 on disk); false when it could not be written.
bool CoiffeurDenkAnhaengen(const std::string& datenVerzeichnis, int jahr, int monat, int tag,
                           const std::string& eintrag);

}  // namespace duzo::shell
