/*
 * Builds the monthly evaluation as a text sheet together with its sums, and holds the list reader,
 * the check number and the line scrambler. The evaluation picks the own records that count, joins
 * each with the three records behind it into a game, and writes the games grouped by how many Top
 * 100 names sat at the table. Those tables fill maps of counts and sums per opponent name, and the
 * closing averages read them, so the tables have to be written first. Nothing is kept between
 * calls.
 */
#include "duzo/network/monatsbewertung.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace duzo::network {

namespace {

// A text of nothing but blanks has to leave early: substr with npos as its start would throw.
std::string Trimmen(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Pads on the left by bytes; a text already as wide as the column comes back uncut and pushes the
// rest of its line to the right.
std::string Rechts(const std::string& s, std::size_t breite) {
    return s.size() >= breite ? s : std::string(breite - s.size(), ' ') + s;
}
std::string Links(const std::string& s, std::size_t breite) {
    return s.size() >= breite ? s : s + std::string(breite - s.size(), ' ');
}
std::string Zahl2(double wert) {
    char b[48];
    std::snprintf(b, sizeof b, "%.2f", wert);
    return b;
}
// The detour over unsigned char is needed because toupper is undefined for negative values, which
// letters beyond ASCII can have as plain char.
std::string Gross(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string Datum(common::TDateTime t) {
    return common::DatumText(t);
}
std::string Zeit(common::TDateTime t) {
    return common::ZeitText(t);
}

// Times count in days here, so a minute is 1/1440 of the unit.
constexpr double kEineMinute = 1.0 / (24 * 60);

// One game at the table. The pointers lead into the input's records, so a TSpiel must not outlive
// them; Gruppe is the number of Top 100 names among the three opponents, 0 to 3.
struct TSpiel {
    const TTurnierSatz* Eigen;
    std::vector<const TTurnierSatz*> Gegner;
    int Gruppe = 0;
};

}  // namespace

std::vector<std::string> Top100Lesen(const std::string& text) {
    std::vector<std::string> namen;
    bool drin = false;
    std::size_t pos = 0;
    // pos moves past the line before the skip below, so lines ahead of the list cannot hold the
    // loop; a last line without a line end is still read.
    while (pos <= text.size()) {
        std::size_t ende = text.find('\n', pos);
        if (ende == std::string::npos) ende = text.size();
        std::string zeile = text.substr(pos, ende - pos);
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        pos = ende + 1;
        if (!drin) {
            if (zeile.rfind("  1.", 0) != 0) continue;
            drin = true;
        }
        // With "  1. Anna" the point is at index 3, the head is "1" and the name starts at index
        // 5. The minimum of five characters keeps that start valid; a bare "  7. " gives an empty
        // name.
        bool nummer = zeile.size() >= 5 && zeile[3] == '.';
        const std::string kopf = nummer ? Trimmen(zeile.substr(0, 3)) : std::string();
        nummer = nummer && !kopf.empty() &&
                 std::all_of(kopf.begin(), kopf.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The first line that is not numbered ends the list, so entries after a gap are not read.
        if (!nummer) break;
        namen.push_back(Trimmen(zeile.substr(5, 12)));
        if (ende == text.size()) break;
    }
    return namen;
}

// Each value is mixed into the result of the one before, so the order rank, count, points matters.
// Larger values enter with their low 32 bits, and the unsigned arithmetic wraps by definition.
std::uint32_t BewertungsPruefzahl(std::int64_t rang, int anzahl, std::int64_t punkte) {
    std::uint32_t x = 0x4B56A3D1u;
    for (std::uint32_t v : {static_cast<std::uint32_t>(rang), static_cast<std::uint32_t>(anzahl),
                            static_cast<std::uint32_t>(punkte)}) {
        x ^= v + 0x9E3779B9u + (x << 6) + (x >> 2);
        x *= 134775813u;
    }
    return x;
}

std::string SpielZeileVerwuerfeln(const std::string& text) {
    std::string s = text;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 32 || c > 126) continue;
        // The step runs from 1 to 13 and depends on the place alone, which is what makes it
        // reversible. At place 0 it is 4: "A" becomes "E", and "~" wraps round to "#". Skipped
        // bytes still use up their place.
        const int schritt = static_cast<int>((i * 7 + 3) % 13) + 1;
        s[i] = static_cast<char>(32 + (c - 32 + schritt) % 95);
    }
    return s;
}

TMonatsBewertung MonatsBewertung(const TMonatsBewertungEingabe& e) {
    TMonatsBewertung b;
    std::string& t = b.Blatt;
    auto z = [&t](const std::string& zeile) { t += zeile + "\r\n"; };

    // Which records count: this month's, not older than 30 days, not state 1, own rank 1..4.
    const std::string monat = e.SpielCode.size() >= 6 ? e.SpielCode.substr(0, 6) : std::string();
    // A game code shorter than six characters leaves the month empty, and then the time window
    // alone limits the records. The window reaches one day past the present.
    auto gewertet = [&](const TTurnierSatz& s) {
        return (monat.empty() || s.SpielCode.rfind(monat, 0) == 0) && s.Zustand != 1 &&
               s.Start >= e.Jetzt - 30 && s.Start <= e.Jetzt + 1 && s.EigenerRang >= 1 && s.EigenerRang <= 4;
    };
    const std::size_t anzahlTop = e.Top100.size();
    auto istTop = [&](const std::string& name) {
        return std::find(e.Top100.begin(), e.Top100.end(), name) != e.Top100.end();
    };

    // The games: an own record and the three records after it, started within a minute.
    std::vector<TSpiel> spiele;
    // This relies on the order of the file: the opponents' records must directly follow the own
    // one. The first record more than a minute away ends the search, and a game with fewer than
    // three opponents is dropped from the sheet entirely.
    for (std::size_t i = 0; i < e.Saetze.size(); ++i) {
        const TTurnierSatz& s = e.Saetze[i];
        if (s.Name != e.EigenerName || !gewertet(s)) continue;
        TSpiel sp{&s, {}, 0};
        for (std::size_t k = i + 1; k < e.Saetze.size() && sp.Gegner.size() < 3; ++k) {
            const TTurnierSatz& g = e.Saetze[k];
            if (g.Start < s.Start - kEineMinute || g.Start > s.Start + kEineMinute) break;
            sp.Gegner.push_back(&g);
        }
        if (sp.Gegner.size() != 3) continue;
        for (const auto* g : sp.Gegner) sp.Gruppe += istTop(g->Name) ? 1 : 0;
        spiele.push_back(sp);
    }

    // The opponent list: the Top 100 first, then the others met.
    std::vector<std::string> liste = e.Top100;
    for (const auto& sp : spiele)
        for (const auto* g : sp.Gegner)
            if (std::find(liste.begin(), liste.end(), g->Name) == liste.end()) liste.push_back(g->Name);
    // Keyed by opponent name and shared by the four tables below, so the limit of three games
    // holds across the whole sheet.
    std::map<std::string, int> anzahl;
    std::map<std::string, double> rangSumme, punkteSumme;

    const common::TDateTime jetzt = e.JetztLokal != 0 ? e.JetztLokal : e.Jetzt;
    z("<PLAINTEXT>");
    z("Bewertungsblatt");
    z("---------------");
    z("Erstellt: " + Datum(jetzt) + ", " + Zeit(jetzt));
    z("");
    z("TurnierSpielNummer  " + std::to_string(e.Typ));
    z(e.Typ == 22 || e.Typ == 32 ? std::string("Coiffeur") : e.SpielName);
    z("");
    z("Bewertungsblatt von " + e.OnlineName);
    z("");
    z("Liste der Top 100");
    if (!e.Top100Gefunden) {
        z("Top 100 Datei nicht gefunden.");
    } else {
        std::string zeile;
        for (std::size_t i = 0; i < anzahlTop; ++i) {
            zeile += Links(e.Top100[i], 14);
            // Five names fill a line; seven names give one line of five and, after the loop, one
            // of two.
            if (i % 5 == 4) {
                z(zeile);
                zeile.clear();
            }
        }
        if (!zeile.empty()) z(zeile);
    }
    z("");
    z("");
    z("Mit diesen Leuten habe ich in diesem Monat gespielt :");
    bool abgebrochen = false, max3 = false;
    // The order from 3 down to 0 decides which games count: those with the most Top 100 names at
    // the table use up an opponent's three places first.
    for (int gruppe = 3; gruppe >= 0; --gruppe) {
        z("");
        if (gruppe >= 2)
            z("Spiele mit " + std::to_string(gruppe) + " Top100 Mitspielerinnen/Mitspielern am Tisch:");
        else if (gruppe == 1)
            z("Spiele mit 1 Top100 Mitspielerin/Mitspieler am Tisch:");
        else
            z("Die folgenden Spiele werden nicht gewertet (keine Top100 Leute am Tisch):");
        z(Links("Datum", 12) + Links("", 12) + "  " + Links("Name", 14) + "  " + "MR " + Rechts("MP", 6) +
          "  " + "SR " + Rechts("SP", 6) + "   " + Rechts("SPNR", 5) + "TOP100?");
        bool welche = false;
        for (const auto& sp : spiele) {
            if (sp.Gruppe != gruppe) continue;
            welche = true;
            z("Spielnummer : " + sp.Eigen->SpielCode);
            bool gezaehlt = sp.Eigen->EigenerRang >= 1 && sp.Eigen->EigenerRang <= 4;
            // Decided for the whole game before a count is raised: one opponent with three counted
            // games bars the game for the other two as well, and that opponent need not be in the
            // Top 100.
            for (const auto* g : sp.Gegner) gezaehlt = gezaehlt && anzahl[g->Name] < 3;
            for (const auto* g : sp.Gegner) {
                const bool top = istTop(g->Name);
                std::string spalte;
                if (gezaehlt) {
                    ++anzahl[g->Name];
                    // The own rank and points are summed under the opponent's name, not the
                    // opponent's results. Points are needed for Top 100 names alone, since the
                    // averages list no others.
                    rangSumme[g->Name] += sp.Eigen->EigenerRang;
                    if (top) punkteSumme[g->Name] += sp.Eigen->EigenePunkte;
                    spalte = Rechts(std::to_string(anzahl[g->Name]), 5) + Links(top ? "TOP100" : "", 14);
                } else {
                    // Marks the opponent who caused the refusal; the others of that game show a
                    // plain KW.
                    const bool voll = anzahl[g->Name] >= 3;
                    max3 = max3 || voll;
                    spalte = std::string(6, ' ') + Links(std::string("KW ") + (voll ? "MAX3" : ""), 14);
                }
                std::string zeile = Links(Datum(g->Start), 12) + Links(Zeit(g->Start), 12) + "  " +
                                    Links(g->Name, 14) + "  " +
                                    Rechts(std::to_string(sp.Eigen->EigenerRang), 2) + " " +
                                    Rechts(std::to_string(sp.Eigen->EigenePunkte), 6) + "  " +
                                    Rechts(std::to_string(g->AndererRang), 2) + " " +
                                    Rechts(std::to_string(g->AnderePunkte), 6) + "   " + spalte;
                // An aborted record is marked in its row, but this has no effect on whether the
                // game counts.
                if (g->Zustand != 0) {
                    zeile += "  ABG";
                    abgebrochen = true;
                }
                z(zeile);
            }
        }
        if (!welche) z("Keine Spiele");
    }
    z("");
    z("Zeitangaben: UTC/GMT");
    if (abgebrochen) z("ABG = Abgebrochene Spiele");
    z("MR = Mein Rang");
    z("MP = Meine Punktzahl");
    z("SR = Rang der Mitspielerin oder des Mitspielers");
    z("SP = Punktzahl der Mitspielerin oder des Mitspielers");
    if (max3) {
        z("KW : Keine Wertung, mögliche Gründe:");
        z("    MAX3: Pro Gegner werden maximal 3 Spiele ausgewertet.");
    }
    z("(*) : Resultate gegen nicht Top100 Leute werden nicht gewertet.");
    z("Anzahl Begegnungen, Rang und Punktzahl:");

    // The Top 100 opponents by name, each with its averages; the sums of the averages.
    std::vector<std::string> top(liste.begin(), liste.begin() + static_cast<std::ptrdiff_t>(anzahlTop));
    // Compares in capitals so that upper and lower case do not part the names; names equal that
    // way keep their list order.
    std::stable_sort(top.begin(), top.end(),
                     [](const std::string& a, const std::string& c) { return Gross(a) < Gross(c); });
    for (const auto& name : top) {
        // Leaving out names without a counted game also keeps the division below from dividing by
        // zero.
        if (name == e.OnlineName || name == e.EigenerName || anzahl[name] < 1) continue;
        const double rang = rangSumme[name] / anzahl[name], punkte = punkteSumme[name] / anzahl[name];
        z(Links(name, 20) + Rechts(std::to_string(anzahl[name]), 10) + "  " + Rechts(Zahl2(rang), 4) +
          Rechts(Zahl2(punkte), 15));
        // Averages are added, not single games, so an opponent met once weighs as much as one met
        // three times. Ranks 1, 2 and 2 against one name add 1.67.
        b.Rangsumme += rang;
        b.Punktesumme += punkte;
        ++b.Anzahl;
    }
    if (b.Anzahl > 0) {
        z(std::string(51, '-'));
        z(Rechts(Zahl2(b.Rangsumme), 36) + Rechts(Zahl2(b.Punktesumme), 15));
        z("/" + std::to_string(b.Anzahl));
        z(Rechts(Zahl2(b.Rangsumme / b.Anzahl), 36) + Rechts(Zahl2(b.Punktesumme / b.Anzahl), 15));
        z(std::string(51, '='));
    }
    // Without a list, the current game's own rank and points stand in as a single entry. With a
    // list but no counted opponent, the sums stay zero and the evaluation is marked as not valid.
    if (b.Anzahl == 0) {
        if (e.Top100.empty()) {
            b.Rangsumme = e.EigenerRang;
            b.Punktesumme = e.EigenePunkte;
            b.Anzahl = 1;
        } else {
            b.Wertung = false;
        }
    }
    const double dr = b.Anzahl > 0 ? b.Rangsumme / b.Anzahl : 0,
                 dp = b.Anzahl > 0 ? b.Punktesumme / b.Anzahl : 0;
    z("");
    z("Gesamtabrechnung");
    z(e.OnlineName);
    z("Rangsumme " + Zahl2(b.Rangsumme));
    z("Punktesumme " + Zahl2(b.Punktesumme));
    z("Anzahl Gegner " + std::to_string(b.Anzahl));
    z("Durchschnitt Rang " + Zahl2(dr));
    z("Durschschnitt Punkte " + Zahl2(dp));
    z("Ende der Bewertung");
    // A low quota adds two lines to the sheet; the sums and Wertung in the result stay as they
    // are.
    if (e.Beendigungsquote < 980) {
        z("P=" + std::to_string(e.Beendigungsquote));
        z("Das Resultat wird nicht in der Rangliste eingetragen. Grund: P<980");
    }
    return b;
}

}  // namespace duzo::network
