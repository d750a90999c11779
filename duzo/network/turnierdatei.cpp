/*
 * Reads and writes the tournament files and derives their names and times from the game code.
 * SatzKodieren and SatzLesen define the fixed 96-byte record, and the functions on whole files
 * work by multiples of that size. Each change reads the complete file, edits it in memory and
 * writes it back through Schreiben. There is no lock here, so two writers at the same time could
 * lose each other's records.
 */
#include "duzo/network/turnierdatei.h"

#include <algorithm>
#include <filesystem>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "duzo/engine/satzdatei.h"

namespace duzo::network {

namespace {

// Reads a fixed number of digits at a fixed place. On failure `wert` keeps its old value, and
// SpielCodeZeitLesen builds on that for its defaults.
bool Ziffern(const std::string& s, std::size_t von, std::size_t anzahl, int& wert) {
    if (s.size() < von + anzahl) return false;
    int w = 0;
    for (std::size_t i = von; i < von + anzahl; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        w = w * 10 + (s[i] - '0');
    }
    wert = w;
    return true;
}

std::string Lesen(const std::string& datei) {
    return common::DateiLesen(datei).value_or(std::string());
}

// An error while making the folder is not reported by itself; the result is that of the write that
// follows.
bool Schreiben(const std::string& datei, const std::string& inhalt) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(datei).parent_path(), ec);
    return common::DateiSicherErsetzen(datei, inhalt);
}

}  // namespace

// The ü of "Jürg" is byte 252, which gives "J252rg". The result holds letters and digits alone, so
// the underscores in TurnierDateiName stay clear separators.
std::string KodierterName(const std::string& name) {
    std::string ergebnis;
    for (unsigned char c : common::Utf8ZuAnsi(name)) {
        const bool ascii = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        ergebnis += ascii ? std::string(1, static_cast<char>(c)) : std::to_string(c);
    }
    return ergebnis;
}

std::string TurnierDateiName(int typ, const std::string& name, const std::string& spielCode,
                             common::TDateTime jetztUtc) {
    const common::TDatumTeile jetzt = common::DecodeDateTime(jetztUtc);
    int jahr = jetzt.Jahr, monat = jetzt.Monat;
    if (!spielCode.empty()) {
        int j = 0, m = 0;
        // Year and month are taken together or not at all. The month loses its leading zero on the
        // way through int: "03" in the code becomes "_3" in the file name.
        if (Ziffern(spielCode, 0, 4, j) && Ziffern(spielCode, 4, 2, m)) {
            jahr = j;
            monat = m;
        }
    }
    return "Turnierspiele/TR" + std::to_string(typ) + "_" + KodierterName(name) + "_" + std::to_string(jahr) +
           "_" + std::to_string(monat) + ".dat";
}

common::TDateTime SpielCodeZeitLesen(const std::string& spielCode, common::TDateTime jetztUtc) {
    if (spielCode.empty()) return jetztUtc;
    common::TDatumTeile t = common::DecodeDateTime(jetztUtc);
    // The code holds no milliseconds. Clearing them makes a complete code give the same time on
    // each call, whatever the clock says.
    t.Millisekunde = 0;
    Ziffern(spielCode, 0, 4, t.Jahr);
    Ziffern(spielCode, 4, 2, t.Monat);
    Ziffern(spielCode, 6, 2, t.Tag);
    Ziffern(spielCode, 9, 2, t.Stunde);
    Ziffern(spielCode, 11, 2, t.Minute);
    Ziffern(spielCode, 13, 2, t.Sekunde);
    common::TDateTime ergebnis = 0;
    // Digits that form no valid date, such as month 13, give the unchanged `jetztUtc`.
    return common::TryEncodeDateTime(t, ergebnis) ? ergebnis : jetztUtc;
}

std::int32_t Rang4Basis(int typ) {
    switch (typ) {
        case 1:
        case 26:
            return 200;
        case 4:
            return -305;
        case 6:
            return -1220;
        case 9:
            return -16;
        case 10:
            return 60;
        case 29:
            return 2000;
        case 30:
            return 4000;
        default:
            return 0;
    }
}

// Layout: game code at 0 (29 bytes), name at 29 (37 bytes), two zero bytes, five 32-bit numbers
// from 68 and the start as a double at 88. Each name byte becomes three digits, "A" for instance
// "065", so 12 characters need 36 of the 37 bytes.
std::string SatzKodieren(const TTurnierSatz& satz) {
    std::string s(kTurnierSatzGroesse, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(s.data());
    KurzTextSchreiben(p, 29, satz.SpielCode);
    std::string ziffern;
    for (unsigned char c : common::Utf8ZuAnsi(satz.Name)) {
        const std::string z = std::to_string(c);
        ziffern += std::string(3 - z.size(), '0') + z;
    }
    KurzTextSchreiben(p + 29, 37, ziffern);
    Int32Schreiben(p + 68, satz.EigenerRang);
    Int32Schreiben(p + 72, satz.AndererRang);
    Int32Schreiben(p + 76, satz.EigenePunkte);
    Int32Schreiben(p + 80, satz.AnderePunkte);
    Int32Schreiben(p + 84, satz.Zustand);
    DoubleSchreiben(p + 88, satz.Start);
    return s;
}

// `d` must point to at least 96 readable bytes. A group of three that is no number up to 255
// becomes 'p', and one or two digits left at the end are dropped.
TTurnierSatz SatzLesen(const char* d) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(d);
    TTurnierSatz satz;
    satz.SpielCode = KurzTextLesen(p, 29);
    const std::string ziffern = KurzTextLesen(p + 29, 37);
    std::string name;
    for (std::size_t i = 0; i + 3 <= ziffern.size(); i += 3) {
        int code = 0;
        name += Ziffern(ziffern, i, 3, code) && code <= 255 ? static_cast<char>(code) : 'p';
    }
    satz.Name = common::AnsiZuUtf8(name);
    satz.EigenerRang = Int32Lesen(p + 68);
    satz.AndererRang = Int32Lesen(p + 72);
    satz.EigenePunkte = Int32Lesen(p + 76);
    satz.AnderePunkte = Int32Lesen(p + 80);
    satz.Zustand = Int32Lesen(p + 84);
    satz.Start = DoubleLesen(p + 88);
    return satz;
}

std::vector<TTurnierSatz> TurnierDateiLesen(const std::string& datei) {
    const std::string inhalt = Lesen(datei);
    std::vector<TTurnierSatz> saetze;
    for (std::size_t ort = 0; ort + kTurnierSatzGroesse <= inhalt.size(); ort += kTurnierSatzGroesse)
        saetze.push_back(SatzLesen(inhalt.data() + ort));
    return saetze;
}

bool SaetzeAnhaengen(const std::string& datei, const std::vector<TTurnierSatz>& saetze) {
    std::string inhalt = Lesen(datei);
    // A broken tail is cut first, so that the new records start at a multiple of 96: 200 bytes
    // become 192.
    inhalt.resize(inhalt.size() / kTurnierSatzGroesse * kTurnierSatzGroesse);
    for (const auto& s : saetze) inhalt += SatzKodieren(s);
    return Schreiben(datei, inhalt);
}

bool SaetzeAbschneiden(const std::string& datei, int anzahl) {
    std::string inhalt = Lesen(datei);
    const std::size_t saetze = inhalt.size() / kTurnierSatzGroesse;
    // A negative count cuts nothing, and a count above the number of records empties the file. The
    // records are not compared with anything, so the caller must know that its own stand last.
    const std::size_t weg = std::min(saetze, static_cast<std::size_t>(std::max(anzahl, 0)));
    inhalt.resize((saetze - weg) * kTurnierSatzGroesse);
    return Schreiben(datei, inhalt);
}

bool SaetzeUeberschreiben(const std::string& datei, const std::string& spielCode,
                          const std::vector<TTurnierSatz>& saetze) {
    std::string inhalt = Lesen(datei);
    inhalt.resize(inhalt.size() / kTurnierSatzGroesse * kTurnierSatzGroesse);
    std::size_t ort = inhalt.size();
    for (std::size_t o = 0; o < inhalt.size(); o += kTurnierSatzGroesse)
        if (SatzLesen(inhalt.data() + o).SpielCode == spielCode) {
            ort = o;
            break;
        }
    std::string neu;
    for (const auto& s : saetze) neu += SatzKodieren(s);
    // With 5 records, a first match at index 3 and 4 new ones, writing starts at 288 and the file
    // grows from 480 to 672 bytes. Records behind the overwritten range stay.
    if (ort + neu.size() > inhalt.size()) inhalt.resize(ort + neu.size());
    inhalt.replace(ort, neu.size(), neu);
    return Schreiben(datei, inhalt);
}

}  // namespace duzo::network
