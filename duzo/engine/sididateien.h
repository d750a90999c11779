#pragma once
// Sidi Barrani's own files below the data folder: the computer's bidding and doubling thresholds
// (sidi/sidiopt.txt, sidi/sidioptB.txt without Misère), adapted after each offline round; the
// results of earlier rounds that its win chance draws on (sidi/sidistat.dat, 28-byte records);
// the month's result lines (sidi/sidiresYYYYM.txt) and the day's decision logs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "duzo/engine/spielsituation.h"

namespace duzo {

// Per-mille thresholds: doubling in trick 1 [Misère][trump 0..7], overbidding
// [opponent's Misère][opponent's trump][own Misère][own trump]; index 7 mirrors 6.
struct TSidiSchwellen {
    std::int32_t Doppeln[2][8];
    std::int32_t Ueberbieten[2][8][2][8];
    TSidiSchwellen();
};

std::filesystem::path SidiParameterDatei(const std::filesystem::path& datenOrdner, byte sidiArt);
// The key of a trump mode in the parameter file ("F" for the suits when they share one, the
// display name otherwise; "Sl" for the Slalom, 18 included).
std::string SidiTrumpfSchluessel(int trumpf, bool alleGleich);
// The step of an adaptation after `n` adaptations: 10 before the first, else 250 / (n + 1), 3..25.
std::int32_t SidiSchrittweite(std::int32_t n);

// Reads the thresholds; missing keys are written with their defaults. Throws on a file error.
TSidiSchwellen SidiParameterLaden(const std::filesystem::path& datei);

// What an offline round tells the thresholds.
struct TSidiRundeFuerParameter {
    std::int32_t DeclarerPunkte = 0;  // round points of the declarer's team
    std::int32_t Kontrakt = 0;        // contract points
    bool Gedoppelt = false, Misere = false;
    byte Trumpf = 0;        // the round's trump
    int Declarer = 1;       // the declarer's seat
    int Doppler = -1;       // the seat that doubled
    byte GegnerTrumpf = 9;  // the opponents' last real bid (9: none)
    bool GegnerMisere = false;
};
// Adapts the thresholds after an offline round (unless "Anpassen"/"Auto" is off). Throws on a
// file error.
void SidiParameterAnpassen(const std::filesystem::path& datei, const TSidiRundeFuerParameter& r);

// One record of sidistat.dat.
struct TSidiStatistikSatz {
    std::int32_t Gewinn1 = 0, Gewinn2 = 0, Punkte = 0, Declarer = 1, Sieger = 1;
    byte Gedoppelt = 0;
};
inline constexpr std::size_t SidiStatistikMax = 1000;
std::filesystem::path SidiStatistikDatei(const std::filesystem::path& datenOrdner);
// The records up to the first without the record mark; a file holding such a record is deleted
// and gives none.
std::vector<TSidiStatistikSatz> SidiStatistikLaden(const std::filesystem::path& datei);
// Appends the record, or once the file holds 1000 replaces a random one. False on an error.
bool SidiSpielSpeichern(const std::filesystem::path& datei, const TSidiStatistikSatz& satz);

// The month's result file (year and month of the UTC date, the month without a leading zero).
std::filesystem::path SidiResultatDatei(const std::filesystem::path& datenOrdner, int jahr, int monat);
// The day's decision log of a kind (1 doubling in trick 1, 2 overbidding).
std::filesystem::path SidiLogDatei(const std::filesystem::path& datenOrdner, int art, int tag);
// Appends a line (Windows-1252, CR LF) to a file, creating it, a new one with `kopf` first.
bool SidiZeileAnfuegen(const std::filesystem::path& datei, const std::string& zeile,
                       const std::string& kopf = {});
inline constexpr const char* SidiLogKopf = "DIESE DATEI WIRD AUTOMATISCH NACH EINIGEN TAGEN WIEDER GELÖSCHT.";

}  // namespace duzo
