/*
 * Keeps the score of a match of ten rows per team: it reads the row of each trump mode from text,
 * checks or picks a choice of mode and row, and turns row points into totals, a reachable maximum
 * and the final text. The functions keep no state; tables, multipliers and scoring options come in
 * as arguments. A negative entry marks an open row, so a new table has to start from
 * CoiffeurjassLeer. Totals and the maximum take their row values from CoiffeurjassZeilenWert, and
 * the 3x3 functions compare kinds of modes through Art.
 */
#include "duzo/engine/coiffeurjass.h"

#include <algorithm>
#include <cctype>

namespace duzo {

// Value initialisation alone would leave 0, which counts as a filled row without points.
TCoiffeurjassPunkte CoiffeurjassLeer() {
    TCoiffeurjassPunkte t{};
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= kCoiffeurjassZeilen; ++z) t[team][z] = -1;
    return t;
}

TTrumpfVielfach VielfachLaden(TCoiffeurTyp form, const std::optional<std::string>& text) {
    const std::string standard = form == Coiff2 ? "00112344000056870" : "321045";
    std::string t = text.value_or(standard);
    bool gut = t.size() == standard.size();
    // Each number is searched as text anywhere in t, so the order is free but none may be missing:
    // with six digits 543210 passes, while 321044 lacks 5 and gives the default.
    for (std::size_t n = 0; gut && n < standard.size(); ++n)
        gut = t.find(std::to_string(n)) != std::string::npos;
    if (!gut) t = standard;
    TTrumpfVielfach v{};
    for (std::size_t i = 0; i < t.size() && i < v.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        // '3' gives row 4. Modes past the end of the text keep 0, which is no row.
        v[i] = std::isdigit(c) ? c - '0' + 1 : 2;
    }
    v[geschoben] = 0;
    return v;
}

TTrumpfVielfach VielfachDerRegeln(const TRegeln& regeln) {
    TTrumpfVielfach v{};
    for (int i = 0; i < FarbenAnzahl; ++i) v[static_cast<std::size_t>(i)] = regeln.SchieberBewertung[i];
    return v;
}

// Unlike in VielfachLaden the digits are taken as they are, '4' being row 4, and no default steps
// in: other characters and modes past the end of a short text get 0.
TTrumpfVielfach VielfachAusInternet(const std::string& text) {
    TTrumpfVielfach v{};
    for (std::size_t i = 0; i < text.size() && i < v.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        v[i] = std::isdigit(c) ? c - '0' : 0;
    }
    v[geschoben] = 0;
    return v;
}

std::int32_t Zehner(std::int32_t wert, bool runden) {
    if (!runden) return wert;
    // The last digit rounds up from 4 on, not from 5.
    return wert / 10 + (wert % 10 > 3 ? 1 : 0);
}

std::int32_t CoiffeurjassZeilenWert(std::int32_t punkte, int zeile, const TCoiffeurjassWertung& w) {
    // Has to come first: the −1 of an open row would otherwise be multiplied and lower the total.
    if (punkte < 0) return 0;
    // In row 3 a match gives 3 × 157 + 100 = 571, and 100 points give 300.
    if (!w.Turnier) return punkte == kCoiffeurjassMatch ? zeile * 157 + 100 : punkte * zeile;
    const int m = w.AllesEinfach ? 1 : zeile;
    // The bonus is added after the multiplier. Rounded, a match in row 3 gives 16 × 3 + 10 = 58,
    // or 16 + 10 = 26 when all rows count once.
    const std::int32_t bonus = w.MatchBonus ? Zehner(100, w.Runden) : 0;
    if (punkte == kCoiffeurjassMatch) return Zehner(157, w.Runden) * m + bonus;
    return Zehner(punkte, w.Runden) * m;
}

std::int32_t CoiffeurjassTotal(const TCoiffeurjassPunkte& punkte, const TCoiffeurjassPunkte& gegner,
                               const TCoiffeurjassWertung& w, int team) {
    std::int32_t total = 0;
    if (team < 1 || team > 2) return total;
    for (int z = 1; z <= kCoiffeurjassZeilen; ++z) {
        total += CoiffeurjassZeilenWert(punkte[team][z], z, w);
        // The index is the same team in both tables: gegner holds what this team made in rows the
        // other one chose.
        if (w.Turnier) total += CoiffeurjassZeilenWert(gegner[team][z], z, w);
    }
    return total;
}

std::int32_t CoiffeurjassMaximum(const TCoiffeurjassPunkte& punkte, const TCoiffeurjassPunkte& gegner,
                                 const TCoiffeurjassWertung& w, int team) {
    // Open rows add 0 to the total, so a match can be added for each without counting twice. An
    // empty table in the normal form reaches 157 × 55 + 1000 = 9635.
    std::int32_t max = CoiffeurjassTotal(punkte, gegner, w, team);
    if (team < 1 || team > 2) return max;
    for (int z = 1; z <= kCoiffeurjassZeilen; ++z)
        if (punkte[team][z] < 0) max += CoiffeurjassZeilenWert(kCoiffeurjassMatch, z, w);
    return max;
}

int CoiffeurjassOffeneZeilen(const TCoiffeurjassPunkte& punkte, int team) {
    if (team < 1 || team > 2) return 0;
    int n = 0;
    for (int z = 1; z <= kCoiffeurjassZeilen; ++z) n += punkte[team][z] < 0;
    return n;
}

int CoiffeurjassGefuellt(const TCoiffeurjassPunkte& punkte) {
    return 2 * kCoiffeurjassZeilen - CoiffeurjassOffeneZeilen(punkte, 1) -
           CoiffeurjassOffeneZeilen(punkte, 2);
}

bool CoiffeurjassWahlGueltig(const TCoiffeurjassPunkte& punkte, const TTrumpfVielfach& vielfach, int team,
                             byte modus, int zeile) {
    if (team < 1 || team > 2 || zeile < 1 || zeile > kCoiffeurjassZeilen || punkte[team][zeile] >= 0)
        return false;
    bool imFenster = false;
    for (byte m : kCoiffeurjassModi) imFenster = imFenster || m == modus;
    // imFenster is tested first, so vielfach is indexed only with a mode from the list.
    return imFenster && (zeile == kCoiffeurjassJoker || vielfach[modus] == zeile);
}

bool CoiffeurjassAutomatischWaehlen(const TCoiffeurjassPunkte& punkte, const TTrumpfVielfach& vielfach,
                                    int team, byte& modus, int& zeile) {
    if (team < 1 || team > 2) return false;
    int erste = 0;
    // Counting down leaves the lowest open row in erste, so the Joker is chosen only once rows 1
    // to 9 are filled.
    for (int z = kCoiffeurjassZeilen; z >= 1; --z)
        if (punkte[team][z] < 0) erste = z;
    if (erste == 0) return false;
    if (erste == kCoiffeurjassJoker) {
        modus = Herz;
        zeile = kCoiffeurjassJoker;
        return true;
    }
    static constexpr byte kReihenfolge[] = {Herz,    Kreuz, obenabe,      undenufe,   obeslalom,
                                            TMisere, Tutti, Riesenslalom, DreiMalDrei};
    // The order of this list decides, not erste: with Herz on row 5 and Kreuz on row 1, both open,
    // Herz is taken. If no listed mode has an open row, modus and zeile stay unchanged.
    for (byte m : kReihenfolge) {
        const int z = vielfach[m];
        if (z >= 1 && z < kCoiffeurjassJoker && punkte[team][z] < 0) {
            modus = m;
            zeile = z;
            return true;
        }
    }
    return false;
}

byte CoiffeurjassStartTrumpf(byte zeilenModus, byte dreiMalDreiErstes, byte riesenslalomStart) {
    switch (zeilenModus) {
        case TMisere:
            return obenabe;
        case Tutti:
            return Herz;
        case DreiMalDrei:
            return dreiMalDreiErstes <= undenufe ? dreiMalDreiErstes : static_cast<byte>(Herz);
        case Riesenslalom:
            return riesenslalomStart == undenufe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
        default:
            return zeilenModus;
    }
}

namespace {
// The kind of a third's mode: 0 a suit, 1 obenabe, 2 undenufe, −1 none.
int Art(byte modus) {
    // Relies on the suits being numbered up to Schaufel, before the two directions.
    return modus <= Schaufel ? 0 : modus == obenabe ? 1 : modus == undenufe ? 2 : -1;
}
}  // namespace

// Kinds are compared, not modes: after Herz in an earlier third, Ecken is refused too.
bool DreiMalDreiErlaubt(const byte wahl[3], int drittel, byte modus) {
    if (Art(modus) < 0) return false;
    for (int d = 0; d < drittel && d < 3; ++d)
        if (Art(wahl[d]) == Art(modus)) return false;
    return true;
}

// leer means nothing is forced. Kreuz and obenabe force undenufe; obenabe and undenufe leave the
// suit open, so the player still has to name one.
byte DreiMalDreiErzwungen(const byte wahl[3], int drittel) {
    if (drittel != 2) return leer;
    bool farbe = false, oben = false, unten = false;
    for (int d = 0; d < 2; ++d) {
        farbe = farbe || Art(wahl[d]) == 0;
        oben = oben || wahl[d] == obenabe;
        unten = unten || wahl[d] == undenufe;
    }
    if (!farbe) return leer;
    if (oben) return undenufe;
    if (unten) return obenabe;
    return leer;
}

byte DreiMalDreiErsteFreie(const byte wahl[3], int drittel) {
    const byte erzwungen = DreiMalDreiErzwungen(wahl, drittel);
    if (erzwungen != leer) return erzwungen;
    for (byte m : {Herz, obenabe, undenufe})
        if (DreiMalDreiErlaubt(wahl, drittel, m)) return m;
    // Reached only when all three kinds are used up, which needs three earlier thirds.
    return Herz;
}

std::int32_t CoiffeurZeitLimiteLesen(bool an, const std::optional<std::string>& sekunden) {
    if (!an) return 0;
    const std::string t = sekunden.value_or("");
    if (t.empty() || t.size() > 2 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 20;
    // At most two characters, all digits, get here, so stoi can neither throw nor overflow. "45"
    // gives 45, while "05" is below 10 and gives 20.
    const int n = std::stoi(t);
    return n >= 10 && n <= 60 ? n : 20;
}

std::string CoiffTxtText(const TCoiffTxt& kopf, const TCoiffeurjassPunkte& punkte) {
    const TCoiffeurjassWertung normal{};
    // Only fills the parameter: in the normal form CoiffeurjassTotal doesn't read the second
    // table.
    const TCoiffeurjassPunkte keine = CoiffeurjassLeer();
    const std::int32_t totalA = CoiffeurjassTotal(punkte, keine, normal, 1);
    const std::int32_t totalB = CoiffeurjassTotal(punkte, keine, normal, 2);
    auto z = [](std::int32_t n) { return std::to_string(n); };
    std::string t = "[Datum]\nTag=" + kopf.Tag + "\nZeit=" + kopf.Zeit + "\n\n";
    t += "[Spiel]\nTEAM A=" + kopf.TeamA + "\nTEAM B=" + kopf.TeamB + "\n\n[Resultat]\n";
    for (int r = 1; r <= kCoiffeurjassZeilen; ++r) t += "A" + z(r) + "=" + z(punkte[1][r]) + "\n";
    for (int r = 1; r <= kCoiffeurjassZeilen; ++r) t += "B" + z(r) + "=" + z(punkte[2][r]) + "\n";
    t += "\n[Nach Vielfachheit]\n";
    for (int r = 1; r <= kCoiffeurjassZeilen; ++r)
        t += "V" + z(r) + "=" + z(punkte[1][r]) + "-" + z(punkte[2][r]) + "\n";
    t += "\n[Gesamt]\nA=" + z(totalA) + "\nB=" + z(totalB) + "\nA-B=" + z(totalA) + "-" + z(totalB) + "\n\n";
    // Tournament points: per row 2 × row to the better team (both when equal), 2 per match, and 26
    // to the winner of the totals (13 each when equal).
    std::int32_t turnier[3] = {0, 0, 0}, matches[3] = {0, 0, 0};
    for (int r = 1; r <= kCoiffeurjassZeilen; ++r) {
        const std::int32_t a = punkte[1][r], b = punkte[2][r];
        // Both comparisons include equality, so a tied row pays both teams. In row 7, 257 against
        // 100 brings 14 points plus 2 for the match.
        if (a >= b) turnier[1] += 2 * r;
        if (b >= a) turnier[2] += 2 * r;
        for (int team = 1; team <= 2; ++team)
            if (punkte[team][r] == kCoiffeurjassMatch) {
                turnier[team] += 2;
                ++matches[team];
            }
    }
    if (totalA >= totalB) turnier[1] += totalA == totalB ? 13 : 26;
    if (totalB >= totalA) turnier[2] += totalA == totalB ? 13 : 26;
    t += "[Coiffeurturnier2]\nGesamt A=" + z(turnier[1]) + "\nGesamt B=" + z(turnier[2]) +
         "\nMatch A=" + z(matches[1]) + "\nMatch B=" + z(matches[2]) + "\n";
    return t;
}

}  // namespace duzo
