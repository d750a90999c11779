/*
 * Fills two tables that say, per seat, which suit a discard points to: bool marks for suit trumps,
 * two-character codes for modes 4 to 7. VerwerfenEinstellungenLesen clears both, lets SitzRegel
 * choose per seat between no convention, a random one and one stored under a name, then decodes
 * the stored text. Seats must be handled in ascending order, because seat 4 copies what was drawn
 * for seat 2. The index orders differ: led suit before discarded suit under a trump, the reverse
 * without one.
 */
#include "duzo/schieber/verwerfkonventionen.h"

#include <cstring>

#include "duzo/engine/zufall.h"

namespace duzo::schieber {

namespace {

// Parts of the option keys, indexed by mode; only 4 to 7 are used. With another spelling the
// stored entries would no longer be found.
const char* const OusName[8] = {"", "", "", "", "obenabe", "untenrauf", "Slalom/o", "Slalom/u"};

void OusSetzen(TVerwerfenKonventionen& k, int sitz, int modus, int weg, int aus, char a, char b) {
    char* code = k.OusTabelle[sitz][modus][weg][aus];
    code[0] = a;
    code[1] = b;
    code[2] = 0;
}

void TrumpfSitzLeeren(TVerwerfenKonventionen& k, int sitz) {
    std::memset(k.Tabelle[sitz], 0, sizeof k.Tabelle[sitz]);
}

// Fills with the digit '0', not the letter 'O': a reader that needs 'O' or 'U' in second place
// then finds no convention.
void OusSitzLeeren(TVerwerfenKonventionen& k, int sitz) {
    for (int m = 0; m < 8; ++m)
        for (int weg = 0; weg < 4; ++weg)
            for (int aus = 0; aus < 4; ++aus) OusSetzen(k, sitz, m, weg, aus, '0', '0');
}

enum class Lesen { Nichts, Zufall, Name };

// Whose settings a seat reads (step 3 of the reading), by table.
Lesen SitzRegel(int sitz, int gegner, bool wirVerwerfen, bool ohneTrumpf, std::string& name,
                const std::string& gleichWie, const std::string& name1) {
    // Opponents: 0 gives none, 2 a random one. With 1 they take over the settings of `gleichWie`,
    // or of seat 1 when that is empty, if the own team discards by convention; otherwise they read
    // under their own name for suit trumps and have nothing without trump.
    if (sitz == 2 || sitz == 4) {
        if (gegner == 0) return Lesen::Nichts;
        if (gegner == 2) return Lesen::Zufall;
        if (gegner == 1) {
            if (wirVerwerfen)
                name = gleichWie.empty() ? name1 : gleichWie;
            else if (ohneTrumpf)
                return Lesen::Nichts;
        }
        return Lesen::Name;
    }
    return wirVerwerfen ? Lesen::Name : Lesen::Nichts;
}

}  // namespace

void TrumpfKonventionDekodieren(TVerwerfenKonventionen& k, int sitz, int trumpf, std::string_view wert) {
    if (sitz < 1 || sitz > 4 || trumpf < 0 || trumpf > 3 || wert.size() != 24) return;
    int nichtTrumpf[3], n = 0;
    for (int f = 0; f < 4; ++f)
        if (f != trumpf) nichtTrumpf[n++] = f;
    // The discarded suit runs over the three non-trump suits, the led suit over all four. With
    // trump 1 the suits are 0, 2, 3, so code 5 means suit 2 discarded on a lead of suit 1 and sits
    // in characters 10 and 11.
    for (int code = 0; code < 12; ++code) {
        const int weg = nichtTrumpf[code / 4], aus = code % 4;
        bool* eintrag = k.Tabelle[sitz][trumpf][aus][weg];
        for (int f = 0; f < 4; ++f) eintrag[f] = false;
        const char a = wert[2 * code], b = wert[2 * code + 1];
        // The entry is already cleared, so an unreadable code means no signal; the filler of 'l'
        // characters relies on this.
        if (b < '0' || b > '3') continue;
        const int d = b - '0';
        if (a == '1') {
            eintrag[d] = true;
        } else if (a == '0') {
            // A leading '0' excludes a suit: with trump 1 also led, "03" marks suits 0 and 2,
            // while "13" marks suit 3 alone.
            for (int f = 0; f < 4; ++f) eintrag[f] = f != d && f != trumpf && f != aus;
        }
    }
}

void VerwerfenZufallTrumpf(TVerwerfenKonventionen& k, int sitz) {
    if (sitz == 4) {
        std::memcpy(k.Tabelle[4], k.Tabelle[2], sizeof k.Tabelle[4]);
        return;
    }
    if (sitz < 1 || sitz > 4) return;
    TrumpfSitzLeeren(k, sitz);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const int w = Random(2) + 1;
            for (int weg = 0; weg < 4; ++weg) {
                if (weg == i || weg == j) continue;
                int markiert = -1;
                if (i == j) {
                    // Trump was led, so two suits remain to choose from, and w counts steps over
                    // the non-trump suits. With trump 0 and discard 3, w = 1 marks suit 1 and w =
                    // 2 suit 2; a third step would come back to the discard.
                    int f = weg;
                    for (int schritte = 0; schritte < w;) {
                        f = (f + 1) % 4;
                        if (f != i) ++schritte;
                    }
                    markiert = f;
                } else {
                    for (int f = 0; f < 4; ++f)
                        if (f != i && f != j && f != weg) markiert = f;
                }
                k.Tabelle[sitz][i][j][weg][markiert] = true;
            }
        }
}

void VerwerfenZufallOhneTrumpf(TVerwerfenKonventionen& k, int sitz) {
    if (sitz == 4) {
        std::memcpy(k.OusTabelle[4], k.OusTabelle[2], sizeof k.OusTabelle[4]);
        return;
    }
    if (sitz < 1 || sitz > 4) return;
    for (int m = 4; m <= 7; ++m)
        for (int aus = 0; aus < 4; ++aus) {
            // v runs on through the discards, so the three codes of one lead name three different
            // suits: lead 0 and v = 1 give 2, 3 and 1 for discards 1, 2 and 3.
            int v = Random(4);
            for (int weg = 0; weg < 4; ++weg) {
                if (weg == aus) {
                    OusSetzen(k, sitz, m, weg, aus, 'E', 'E');
                    continue;
                }
                do v = (v + 1) % 4;
                while (v == aus || v == weg);
                OusSetzen(k, sitz, m, weg, aus, static_cast<char>('0' + v), m == 4 || m == 7 ? 'O' : 'U');
            }
        }
}

void VerwerfenEinstellungenLesen(TVerwerfenKonventionen& k, const common::TIniDatei& ini, bool ohneTrumpf,
                                 TSchieberUmgebung& umg) {
    const std::string name1 = umg.Anzeige().SitzName(1);
    int gegner = ini.ReadInteger("Allgemein", "GegnerVerwerfen" + name1, 2);
    if (umg.Link().IstNetzSpiel() && umg.Online().IstOnlineVerbunden()) gegner = 2;
    const std::string gleichWie = ini.ReadString("Allgemein", "GleichWie" + name1, "");
    const std::string vorgabeName = ini.ReadString("Allgemein", "DefaultVerwerfenWie", "");
    const bool wirVerwerfen = ini.ReadBool("Allgemein", "wirverwerfen" + name1, false);

    for (int sitz = 1; sitz <= 4; ++sitz) {
        TrumpfSitzLeeren(k, sitz);
        OusSitzLeeren(k, sitz);
    }
    for (int tabelle = 0; tabelle < (ohneTrumpf ? 2 : 1); ++tabelle) {
        const bool ous = tabelle == 1;
        for (int sitz = 1; sitz <= 4; ++sitz) {
            std::string name = umg.Anzeige().SitzName(sitz);
            // Without a connected player at seat 3 the partner uses seat 1's settings.
            if (sitz == 3 && !umg.Link().IstPositionVerbunden(3)) name = name1;
            switch (SitzRegel(sitz, gegner, wirVerwerfen, ous, name, gleichWie, name1)) {
                case Lesen::Nichts:
                    continue;
                case Lesen::Zufall:
                    if (ous)
                        VerwerfenZufallOhneTrumpf(k, sitz);
                    else
                        VerwerfenZufallTrumpf(k, sitz);
                    continue;
                case Lesen::Name:
                    break;
            }
            if (!ous) {
                for (int q = 0; q < 4; ++q) {
                    const std::string schluessel = std::to_string(q);
                    std::string wert = ini.ReadString("Turnierschieber_Verwerfen" + name, schluessel, "");
                    if (wert.size() != 24)
                        wert = ini.ReadString("Turnierschieber_Verwerfen" + vorgabeName, schluessel, "");
                    if (wert.size() != 24) wert = std::string(24, 'l');
                    TrumpfKonventionDekodieren(k, sitz, q, wert);
                }
            } else {
                for (int m = 4; m <= 7; ++m) {
                    std::string wert = ini.ReadString("Schieber_ous", name + "_" + OusName[m], "");
                    if (wert.size() != 32)
                        wert = ini.ReadString("Schieber_ous", vorgabeName + "_" + OusName[m],
                                              std::string(32, '0'));
                    if (wert.size() != 32) wert = std::string(32, '0');
                    // Here all four suits can be the discard: code 6 is suit 1 discarded on suit
                    // 2, in characters 12 and 13.
                    for (int code = 0; code < 16; ++code)
                        OusSetzen(k, sitz, m, code / 4, code % 4, wert[2 * code], wert[2 * code + 1]);
                }
            }
        }
    }
}

TSchieberSpielerRegeln SpielerRegelnLesen(const common::TIniDatei& ini, TSchieberUmgebung& umg) {
    const std::string name = umg.Anzeige().SitzName(1);
    auto lies = [&](const char* schluessel, bool vorgabe) {
        return ini.ReadBool("Allgemein", schluessel + name, vorgabe);
    };
    TSchieberSpielerRegeln r;
    r.AsKing = lies("AsKing", true);
    r.gAsKing = lies("gAsKing", false);
    r.SechsSieben = lies("SechsSieben", true);
    r.gSechsSieben = lies("gSechsSieben", false);
    r.slAs6 = lies("slAs6", true);
    r.gslAs6 = lies("gslAs6", false);
    r.sl6As = lies("sl6As", true);
    r.gsl6As = lies("gsl6As", false);
    r.RiesenStich1 = lies("RiesenStich1", true);
    // Same key and default as in VerwerfenEinstellungenLesen, so both reads agree on whether the
    // team discards by convention.
    r.WirVerwerfen = lies("wirverwerfen", false);
    return r;
}

}  // namespace duzo::schieber
