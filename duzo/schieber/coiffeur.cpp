/*
 * Estimates each team's chance in a running Coiffeur match by filling the open rows again and
 * again with rows drawn from a bank of finished matches. AusBytes parses that bank from fixed
 * 32-byte records, and Fortschreiben returns the bytes with a new match added, leaving their
 * storage to the caller. Records read, records written and the table under estimate all go through
 * the same range check, in which −1 is an open row and never a result.
 */
#include "duzo/schieber/coiffeur.h"

#include <algorithm>
#include <cmath>

#include "duzo/engine/zufall.h"
#include "duzo/schieber/halbauf.h"

namespace duzo::schieber {

bool IstCoiffeurZeilenWert(std::int32_t wert) {
    return wert >= 0 && wert <= kCoiffeurZeilenMax;
}

TCoiffeurPunkte CoiffeurPunkteGeprueft(const TCoiffeurPunkte& tabelle) {
    TCoiffeurPunkte t = tabelle;
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= kCoiffeurZeilen; ++z)
            if (!IstCoiffeurZeilenWert(t[team][z])) t[team][z] = -1;
    return t;
}

TCoiffeurBank TCoiffeurBank::AusBytes(std::string_view bytes) {
    TCoiffeurBank bank;
    // The member starts out holding the default record, which must not mix with the records read.
    bank.Saetze.clear();
    const std::size_t n = std::min(bytes.size() / kSatzBytes, kMaxSaetze);
    for (std::size_t i = 0; i < n; ++i) {
        TCoiffeurBankSatz satz{};
        bool gut = true;
        for (int z = 0; z < kCoiffeurZeilen; ++z) {
            std::uint32_t w = 0;
            // The bytes are joined from the highest down: 2C 01 00 00 gives 0x12C, which is 300.
            // Four FF bytes give −1, so a single open row refuses the whole record.
            for (int b = 3; b >= 0; --b)
                w = (w << 8) | static_cast<unsigned char>(bytes[i * kSatzBytes + z * 4 + b]);
            satz[z] = static_cast<std::int32_t>(w);
            gut = gut && IstCoiffeurZeilenWert(satz[z]);
        }
        if (gut)
            bank.Saetze.push_back(satz);
        else
            ++bank.Verworfen;
    }
    if (bank.Saetze.empty()) bank.Saetze.push_back(Standard());
    return bank;
}

std::string TCoiffeurBank::Fortschreiben(std::string bytes, const TCoiffeurPunkte& tabelle) {
    for (int team = 1; team <= 2; ++team) {
        TCoiffeurBankSatz satz{};
        bool gut = true;
        for (int z = 1; z <= kCoiffeurZeilen; ++z) {
            satz[z - 1] = tabelle[team][z];
            gut = gut && IstCoiffeurZeilenWert(satz[z - 1]);
        }
        if (!gut) continue;
        const std::size_t n = bytes.size() / kSatzBytes;
        // A full bank keeps its size: the new match replaces an old one.
        const std::size_t platz =
            n >= kMaxSaetze ? static_cast<std::size_t>(Random(static_cast<std::int32_t>(kMaxSaetze))) : n;
        // With 70 bytes n is 2 and the string grows to 96, so the replace at offset 64 covers the
        // 6 stray bytes. n is counted anew for team 2, whose record therefore follows team 1's
        // while there is room.
        bytes.resize(std::max(bytes.size(), (platz + 1) * kSatzBytes));
        bytes.replace(platz * kSatzBytes, kSatzBytes, SatzBytes(satz));
    }
    return bytes;
}

std::string TCoiffeurBank::SatzBytes(const TCoiffeurBankSatz& satz) {
    std::string s;
    for (std::int32_t wert : satz) {
        const auto w = static_cast<std::uint32_t>(wert);
        for (int b = 0; b < 4; ++b) s.push_back(static_cast<char>((w >> (8 * b)) & 0xFF));
    }
    return s;
}

TCoiffeurSchaetzung CoiffeurSiegchanceSchaetzen(const TCoiffeurBank& bank, std::int32_t basis, int laeufe,
                                                const TCoiffeurPunkte& tabelle) {
    TCoiffeurSchaetzung e;
    const TCoiffeurPunkte geprueft = CoiffeurPunkteGeprueft(tabelle);
    // The conditional yields a temporary vector, which the const reference keeps alive until the
    // function returns.
    const auto& saetze =
        bank.Saetze.empty() ? std::vector<TCoiffeurBankSatz>{TCoiffeurBank::Standard()} : bank.Saetze;
    const auto anzahl = static_cast<std::int32_t>(saetze.size());
    const int offen[3] = {0, CoiffeurOffeneZeilen(geprueft, 1), CoiffeurOffeneZeilen(geprueft, 2)};
    // The estimate draws on its own; the caller's sequence goes on as before.
    const ZufallsStartwertMerken gemerkt;
    long long siege[3] = {0, 0, 0}, summe[3] = {0, 0, 0};
    for (int k = 1; k <= laeufe; ++k) {
        // One seed per run: tables compared under the same basis get the same two bank rows for
        // their rows 1 to 6, so luck in the draws blurs the comparison less.
        ZufallsStartwertSetzen(basis + k);
        TCoiffeurPunkte t = geprueft;
        for (int team = 1; team <= 2; ++team) {
            const TCoiffeurBankSatz& satz = saetze[Random(anzahl)];
            for (int z = 1; z <= 6; ++z)
                if (t[team][z] == -1) t[team][z] = satz[z - 1];
        }
        // The Joker rows take the best of several finished matches.
        for (int team = 1; team <= 2; ++team) {
            // With 4 and 3 in offen, n is 4 + 1 = 5 drawn rows. Rows 7 and 8 each take their own
            // maximum, possibly from different draws.
            const int n = offen[team] + offen[3 - team] / 2;
            std::int32_t best7 = -1, best8 = -1;
            for (int i = 0; i < n; ++i) {
                const TCoiffeurBankSatz& satz = saetze[Random(anzahl)];
                best7 = std::max(best7, satz[6]);
                best8 = std::max(best8, satz[7]);
            }
            if (t[team][7] == -1) t[team][7] = best7;
            if (t[team][8] == -1) t[team][8] = best8;
        }
        std::int32_t total[3] = {0, 0, 0};
        for (int team = 1; team <= 2; ++team) {
            // A row counts its value times its number: 100 points in row 8 add 800.
            for (int z = 1; z <= kCoiffeurZeilen; ++z) total[team] += t[team][z] * z;
            summe[team] += total[team];
        }
        if (total[1] > total[2])
            siege[1] += 2;
        else if (total[2] > total[1])
            siege[2] += 2;
        else
            ++siege[1], ++siege[2];
    }
    // A win counts 2 and a tie 1 for each team, so alle is twice the runs. In 1000 runs, 600 wins
    // and 100 ties give 1300 of 2000, or 650 per mille.
    const long long alle = siege[1] + siege[2];
    for (int team = 1; team <= 2; ++team) {
        e.Chance[team] = alle > 0 ? HalbAuf(1000.0 * siege[team] / alle) : 0;
        e.Erwartet[team] = laeufe > 0 ? HalbAuf(static_cast<double>(summe[team]) / laeufe) : 0;
    }
    return e;
}

}  // namespace duzo::schieber
