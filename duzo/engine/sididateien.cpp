/*
 * Keeps the computer's bidding thresholds, the record of past rounds and the text logs on disk.
 * Thresholds live in an ini file: loading fills the gaps with a default and returns a complete
 * table, while adapting moves one or two of the same keys after a round, so both must build their
 * keys alike. The statistics are fixed-length binary records checked by a mark. Text lines are
 * added by reading the file, appending and replacing it whole. The threshold functions throw when
 * their folder cannot be created; the statistics and text functions report failure by their
 * result.
 */
#include "duzo/engine/sididateien.h"

#include <algorithm>
#include <limits>

#include "common/ansitext.h"
#include "common/inidatei.h"
#include "duzo/engine/satzdatei.h"

namespace duzo {

namespace {

// The start value of a threshold on the scale 0..1000 that the clamps below enforce.
constexpr std::int32_t Vorgabe = 750;
// Written at byte 20 of a record and compared on loading; with another value here, existing files
// would be deleted on the next load.
constexpr std::int32_t SatzMarke = 0x0131D0EE;
// Five 32-bit numbers at 0..19, the mark at 20..23, the doubled flag at 24 and three zero bytes.
constexpr std::size_t SatzLaenge = 28;

const char* DoppelnAbschnitt(int misere) {
    return misere ? "DoppelnInStich1_MIS" : "DoppelnInStich1_VRW";
}

// The parts are joined without a separator: gm 0, gt 2, m 1, t 6 give "0F1Sl" when the suits share
// one key.
std::string UeberbietSchluessel(int gm, int gt, int m, int t, bool alleGleich) {
    return std::to_string(gm) + SidiTrumpfSchluessel(gt, alleGleich) + std::to_string(m) +
           SidiTrumpfSchluessel(t, alleGleich);
}

bool BoolMitVorgabe(common::TIniDatei& ini, const char* abschnitt, const char* schluessel) {
    if (!ini.ValueExists(abschnitt, schluessel)) ini.WriteBool(abschnitt, schluessel, true);
    return ini.ReadBool(abschnitt, schluessel, true);
}

std::int32_t WertMitVorgabe(common::TIniDatei& ini, const std::string& abschnitt,
                            const std::string& schluessel) {
    // -1 stands for a missing key, so a stored -1 is replaced by 750 as well. Other values outside
    // 0..1000 are clamped for the caller but stay in the file as they are.
    std::int32_t v = ini.ReadInteger(abschnitt, schluessel, -1);
    if (v == -1) {
        ini.WriteInteger(abschnitt, schluessel, Vorgabe);
        v = Vorgabe;
    }
    return std::clamp<std::int32_t>(v, 0, 1000);
}

// One adaptation of a threshold: its count grows, the value moves by `aenderung(step)`.
template <class F>
void Anpassen(common::TIniDatei& ini, const std::string& abschnitt, const std::string& schluessel,
              F aenderung) {
    const std::int32_t alt = std::clamp(ini.ReadInteger(abschnitt, schluessel, Vorgabe), 0, 1000);
    // The count is raised before `aenderung` is asked, so a round that moves nothing still makes
    // later steps smaller.
    std::int32_t n = ini.ReadInteger(abschnitt, "A" + schluessel, 0);
    if (n < std::numeric_limits<std::int32_t>::max()) {
        ++n;
        ini.WriteInteger(abschnitt, "A" + schluessel, n);
    }
    const std::int32_t neu = std::clamp<std::int32_t>(alt + aenderung(SidiSchrittweite(n)), 0, 1000);
    if (neu != alt) ini.WriteInteger(abschnitt, schluessel, neu);
}

}  // namespace

TSidiSchwellen::TSidiSchwellen() {
    // The fills treat the arrays as flat: 2*8 = 16 and 2*8*2*8 = 256 entries. These numbers must
    // change with the array bounds.
    std::fill(&Doppeln[0][0], &Doppeln[0][0] + 16, Vorgabe);
    std::fill(&Ueberbieten[0][0][0][0], &Ueberbieten[0][0][0][0] + 256, Vorgabe);
}

std::filesystem::path SidiParameterDatei(const std::filesystem::path& ordner, byte sidiArt) {
    return ordner / "sidi" / (sidiArt == 1 ? "sidioptB.txt" : "sidiopt.txt");
}

std::string SidiTrumpfSchluessel(int t, bool alleGleich) {
    if (t >= 0 && t <= 3) return alleGleich ? "F" : FarbName[t];
    if (t == obenabe) return "obenabe";
    if (t == undenufe) return "untenrauf";
    return "Sl";
}

std::int32_t SidiSchrittweite(std::int32_t n) {
    // After 1 adaptation 250 / 2 = 125 is cut to 25; it stays 25 up to n = 9, is 10 at n = 24, and
    // from n = 62 on it is 3.
    const std::int32_t s = n < 1 ? 10 : 250 / (n + 1);
    return std::clamp<std::int32_t>(s, 3, 25);
}

TSidiSchwellen SidiParameterLaden(const std::filesystem::path& datei) {
    std::filesystem::create_directories(datei.parent_path());
    common::TIniDatei ini(datei.string());
    TSidiSchwellen w;
    const bool gleich = BoolMitVorgabe(ini, "Farben", "AlleGleich");
    for (int m = 0; m < 2; ++m) {
        // With `gleich` the four suits read the same key "F" and so get the same value.
        for (int i = 0; i <= 6; ++i)
            w.Doppeln[m][i] = WertMitVorgabe(ini, DoppelnAbschnitt(m), SidiTrumpfSchluessel(i, gleich));
        w.Doppeln[m][7] = w.Doppeln[m][6];
    }
    for (int m1 = 0; m1 < 2; ++m1)
        for (int t1 = 0; t1 <= 6; ++t1)
            for (int m2 = 0; m2 < 2; ++m2)
                for (int t2 = 0; t2 <= 6; ++t2)
                    w.Ueberbieten[m1][t1][m2][t2] =
                        WertMitVorgabe(ini, "Ueberbieten", UeberbietSchluessel(m1, t1, m2, t2, gleich));
    // Fills index 7 from index 6 on both trump axes. Entries up to 6 are copied onto themselves,
    // so the loop order does not matter.
    for (int m1 = 0; m1 < 2; ++m1)
        for (int t1 = 0; t1 <= 7; ++t1)
            for (int m2 = 0; m2 < 2; ++m2)
                for (int t2 = 0; t2 <= 7; ++t2)
                    w.Ueberbieten[m1][t1][m2][t2] = w.Ueberbieten[m1][std::min(t1, 6)][m2][std::min(t2, 6)];
    ini.UpdateFile();
    return w;
}

void SidiParameterAnpassen(const std::filesystem::path& datei, const TSidiRundeFuerParameter& r) {
    std::filesystem::create_directories(datei.parent_path());
    common::TIniDatei ini(datei.string());
    if (!BoolMitVorgabe(ini, "Anpassen", "Auto")) {
        ini.UpdateFile();
        return;
    }
    // Must be the same switch that loading reads, or the adaptation would land on keys that
    // loading ignores.
    const bool gleich = BoolMitVorgabe(ini, "Farben", "AlleGleich");
    const std::int32_t P = r.DeclarerPunkte, G = r.Kontrakt;
    // A contract made although another seat than 1 doubled it raises the threshold; an undoubled
    // contract that failed lowers it. With a first adaptation, 750 becomes 775 or 725.
    Anpassen(ini, DoppelnAbschnitt(r.Misere), SidiTrumpfSchluessel(r.Trumpf, gleich), [&](std::int32_t step) {
        if (r.Gedoppelt && r.Doppler != 1 && P >= G) return step;
        if (!r.Gedoppelt && P < G) return -step;
        return 0;
    });
    // Overbidding is judged only when seat 1 was not the declarer and the opponents had made a
    // real bid to beat.
    if (r.Declarer != 1 && r.GegnerTrumpf != 9) {
        const std::string k = UeberbietSchluessel(r.GegnerMisere, r.GegnerTrumpf, r.Misere, r.Trumpf, gleich);
        Anpassen(ini, "Ueberbieten", k, [&](std::int32_t step) {
            if (P < G) {
                if (r.Gedoppelt) return step;
                // The rise grows with the shortfall and is full from 30 points on: contract 100,
                // made 82, step 25 gives 25 * 18 / 30 = 15. A doubled failure takes the full step
                // at once.
                const std::int32_t fehl = std::min<std::int32_t>(G - P, 30);
                return static_cast<std::int32_t>(step * fehl / 30.0 + 0.5);
            }
            // Compared in whole tens: with a contract of 100, 109 points change nothing, 110 lower
            // the threshold.
            if (G / 10 < P / 10) return -step;
            return 0;
        });
    }
    ini.UpdateFile();
}

std::filesystem::path SidiStatistikDatei(const std::filesystem::path& ordner) {
    return ordner / "sidi" / "sidistat.dat";
}

std::vector<TSidiStatistikSatz> SidiStatistikLaden(const std::filesystem::path& datei) {
    std::vector<TSidiStatistikSatz> saetze;
    const auto roh = SaetzeLesen(datei, SatzLaenge);
    if (!roh) return saetze;
    for (std::size_t i = 0; i < roh->size() && i < SidiStatistikMax; ++i) {
        const std::uint8_t* p = (*roh)[i].data();
        // One record without the mark discards the whole file, including the records already
        // gathered in `saetze`.
        if (Int32Lesen(p + 20) != SatzMarke) {
            std::error_code ec;
            std::filesystem::remove(datei, ec);
            return {};
        }
        saetze.push_back({Int32Lesen(p), Int32Lesen(p + 4), Int32Lesen(p + 8), Int32Lesen(p + 12),
                          Int32Lesen(p + 16), p[24]});
    }
    return saetze;
}

bool SidiSpielSpeichern(const std::filesystem::path& datei, const TSidiStatistikSatz& s) {
    std::error_code ec;
    if (!std::filesystem::is_directory(datei.parent_path(), ec)) {
        std::filesystem::create_directories(datei.parent_path(), ec);
        return false;
    }
    const auto groesse = std::filesystem::exists(datei, ec) ? std::filesystem::file_size(datei, ec) : 0;
    if (ec) return false;
    // The division drops an incomplete record at the end. Records count from 0, so `n` is the
    // number just behind the last full one.
    const std::size_t n = static_cast<std::size_t>(groesse / SatzLaenge);
    const std::size_t nummer = n < SidiStatistikMax ? n : ZufallsSatz(SidiStatistikMax);
    TBytes satz(SatzLaenge, 0);
    Int32Schreiben(&satz[0], s.Gewinn1);
    Int32Schreiben(&satz[4], s.Gewinn2);
    Int32Schreiben(&satz[8], s.Punkte);
    Int32Schreiben(&satz[12], s.Declarer);
    Int32Schreiben(&satz[16], s.Sieger);
    Int32Schreiben(&satz[20], SatzMarke);
    satz[24] = s.Gedoppelt ? 1 : 0;
    return SatzSchreiben(datei, nummer, satz);
}

std::filesystem::path SidiResultatDatei(const std::filesystem::path& ordner, int jahr, int monat) {
    return ordner / "sidi" / ("sidires" + std::to_string(jahr) + std::to_string(monat) + ".txt");
}

std::filesystem::path SidiLogDatei(const std::filesystem::path& ordner, int art, int tag) {
    return ordner / "sidi" / "entscheide" /
           ((art == 1 ? "DoppelnSt1_" : "Ueberbieten_") + std::to_string(tag) + ".txt");
}

bool SidiZeileAnfuegen(const std::filesystem::path& datei, const std::string& zeile,
                       const std::string& kopf) {
    std::error_code ec;
    std::filesystem::create_directories(datei.parent_path(), ec);
    TBytes inhalt = DateiLesen(datei).value_or(TBytes{});
    std::string neu;
    // An empty file gets the heading too, not just a new one.
    if (inhalt.empty() && !kopf.empty()) neu = common::Utf8ZuAnsi(kopf) + "\r\n";
    neu += common::Utf8ZuAnsi(zeile) + "\r\n";
    inhalt.insert(inhalt.end(), neu.begin(), neu.end());
    return DateiErsetzen(datei, inhalt);
}

}  // namespace duzo
