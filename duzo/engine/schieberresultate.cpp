/*
 * Keeps one fixed-size record per player name and real flag, each with a ring of 100 game results,
 * and turns the records into ranking texts. A change reads the whole file, finds the record in
 * memory and writes back that one record at its position; a name not found is added at the end.
 * R100SpielBeginnMarkieren puts "running" into the next slot without moving on, so that
 * SchieberErgebnisseEintragen later replaces it in the same slot and then advances. The ranking
 * functions work from the same records, and the clean-up has to come before them if repeated names
 * are not to be listed twice.
 */
#include "duzo/engine/schieberresultate.h"

#include <algorithm>

#include "common/ansitext.h"
#include "common/texte.h"

namespace duzo {

namespace {
// Directly behind the 100 dates: 128 + 8 * 100 = 928.
constexpr std::size_t NaechsterOffset = 928;

// The result doubles as an index into per-seat totals, because seat 1 belongs to team 1 and seat 2
// to team 2.
int Team(int sitz) {
    return sitz % 2 == 1 ? 1 : 2;
}

// Positions count from 0, so the number of existing records is the position just behind the last
// one.
bool Anhaengen(const std::filesystem::path& datei, std::size_t anzahl, const TSchieberSatz& satz) {
    return SatzSchreiben(datei, anzahl, SchieberSatzBytes(satz));
}

// Naechster stays at 1, which suits a running game whose result must land in the same slot. A
// caller that passes a final result has to set it to 2.
TSchieberSatz NeuerSatz(const std::string& name, bool echt, std::uint8_t ergebnis, double jetzt) {
    TSchieberSatz satz;
    satz.Name = KurzTextForm(name, 21);
    satz.Echt = echt;
    // Zero means SchieberVerloren, so slots left at zero would count as 99 lost games.
    satz.Ergebnis.fill(SchieberLeer);
    satz.Ergebnis[0] = ergebnis;
    satz.Datum[0] = jetzt;
    return satz;
}
}  // namespace

// Needs a full record of SchieberSatzGroesse bytes. Results lie at 22..121 and dates at 128..927;
// the bytes between are not interpreted and survive through Roh.
TSchieberSatz SchieberSatzAusBytes(const TBytes& b) {
    TSchieberSatz satz;
    satz.Name = KurzTextLesen(&b[0], 21);
    satz.Echt = b[21] == 1;
    for (std::size_t i = 0; i < 100; ++i) {
        satz.Ergebnis[i] = b[22 + i];
        satz.Datum[i] = DoubleLesen(&b[128 + 8 * i]);
    }
    // The range check keeps Naechster - 1 a valid index 0..99 for the functions that write into
    // the ring.
    satz.Naechster = b[NaechsterOffset] >= 1 && b[NaechsterOffset] <= 100 ? b[NaechsterOffset] : 1;
    satz.Roh = b;
    return satz;
}

// Starts from the bytes as read, if there are any, and overwrites name, dates and next slot only
// where their decoded value has changed. What the decoding does not show, such as bytes behind a
// short name, is thereby kept.
TBytes SchieberSatzBytes(const TSchieberSatz& satz) {
    const bool alt = satz.Roh.size() == SchieberSatzGroesse;
    TBytes b = alt ? satz.Roh : TBytes(SchieberSatzGroesse, 0);
    if (!alt || KurzTextLesen(&b[0], 21) != satz.Name) KurzTextSchreiben(&b[0], 21, satz.Name);
    b[21] = satz.Echt ? 1 : 0;
    for (std::size_t i = 0; i < 100; ++i) {
        b[22 + i] = satz.Ergebnis[i];
        if (DoubleLesen(&b[128 + 8 * i]) != satz.Datum[i]) DoubleSchreiben(&b[128 + 8 * i], satz.Datum[i]);
    }
    // Compared in the corrected form: a stored 0 reads as 1, so it stays 0 while Naechster is
    // still 1 and is replaced once the ring has moved on.
    const int gelesen = b[NaechsterOffset] >= 1 && b[NaechsterOffset] <= 100 ? b[NaechsterOffset] : 1;
    if (!alt || gelesen != satz.Naechster) b[NaechsterOffset] = static_cast<std::uint8_t>(satz.Naechster);
    return b;
}

// None is passed on when the file gives no records; the ranking skips such a file, while the
// functions that enter games start from an empty list.
std::optional<std::vector<TSchieberSatz>> SchieberSaetzeLesen(const std::filesystem::path& datei) {
    const auto saetze = SaetzeLesen(datei, SchieberSatzGroesse);
    if (!saetze) return std::nullopt;
    std::vector<TSchieberSatz> ergebnis;
    for (const auto& b : *saetze) ergebnis.push_back(SchieberSatzAusBytes(b));
    return ergebnis;
}

std::filesystem::path SchieberResultatDatei(const std::filesystem::path& ordner, bool coiffeur) {
    return ordner / (coiffeur ? "R100_Schieber_C.res" : "R100_Schieber.res");
}

bool SchieberErgebnisseEintragen(const std::filesystem::path& datei, const TNamen& namen,
                                 const TWerte& summen, double jetzt) {
    for (int s = 1; s <= 4; ++s) {
        // Read again for each seat, because the pass before may have appended or changed a record.
        // Two seats with the same computer name thus add two games to one record. If a write
        // fails, the seats already entered stay entered.
        auto saetze = SchieberSaetzeLesen(datei).value_or(std::vector<TSchieberSatz>{});
        // Seat 1 alone counts as real, so the same name at another seat goes to a separate record.
        const bool echt = s == 1;
        // 3 - Team(s) is the other team: seat 4 is in team 2, so its own total is summen[2] and
        // the other summen[1].
        const std::int32_t eigen = summen[Team(s)], andere = summen[3 - Team(s)];
        const auto ergebnis = static_cast<std::uint8_t>(eigen > andere    ? SchieberGewonnen
                                                        : eigen == andere ? SchieberUnentschieden
                                                                          : SchieberVerloren);
        const std::string gesucht = KurzTextForm(namen[s], 21);
        auto it = std::find_if(saetze.begin(), saetze.end(), [&](const TSchieberSatz& x) {
            return std::string(common::Getrimmt(x.Name)) == gesucht && x.Echt == echt;
        });
        if (it == saetze.end()) {
            TSchieberSatz neu = NeuerSatz(namen[s], echt, ergebnis, jetzt);
            neu.Naechster = 2;
            if (!Anhaengen(datei, saetze.size(), neu)) return false;
            continue;
        }
        const auto i = static_cast<std::size_t>(it->Naechster - 1);
        it->Ergebnis[i] = ergebnis;
        it->Datum[i] = jetzt;
        // Wraps the ring: 99 becomes 100 and 100 becomes 1, where the oldest game is overwritten
        // next.
        it->Naechster = it->Naechster % 100 + 1;
        if (!SatzSchreiben(datei, static_cast<std::size_t>(it - saetze.begin()), SchieberSatzBytes(*it)))
            return false;
    }
    return true;
}

bool R100SpielBeginnMarkieren(const std::filesystem::path& datei, const std::string& name, double jetzt) {
    auto saetze = SchieberSaetzeLesen(datei).value_or(std::vector<TSchieberSatz>{});
    const std::string gesucht = KurzTextForm(name, 21);
    auto it = std::find_if(saetze.begin(), saetze.end(),
                           [&](const TSchieberSatz& x) { return x.Echt && x.Name == gesucht; });
    if (it == saetze.end())
        return Anhaengen(datei, saetze.size(), NeuerSatz(name, true, SchieberLaeuft, jetzt));
    // A slot still running here never got its result. With Naechster 7, slot 7 becomes aborted,
    // slot 8 becomes running and Naechster ends at 8.
    if (it->Ergebnis[static_cast<std::size_t>(it->Naechster - 1)] == SchieberLaeuft) {
        it->Ergebnis[static_cast<std::size_t>(it->Naechster - 1)] = SchieberAbgebrochen;
        it->Naechster = it->Naechster % 100 + 1;
    }
    it->Ergebnis[static_cast<std::size_t>(it->Naechster - 1)] = SchieberLaeuft;
    return SatzSchreiben(datei, static_cast<std::size_t>(it - saetze.begin()), SchieberSatzBytes(*it));
}

// The first record of a name and flag in file order stays; later ones are dropped and their games
// are not merged into it.
void R100SchieberBereinigen(const std::filesystem::path& ordner) {
    for (bool coiffeur : {true, false}) {
        const auto datei = SchieberResultatDatei(ordner, coiffeur);
        const auto saetze = SaetzeLesen(datei, SchieberSatzGroesse);
        if (!saetze) continue;
        TBytes neu;
        std::vector<std::pair<std::string, bool>> gesehen;
        for (const auto& b : *saetze) {
            const auto satz = SchieberSatzAusBytes(b);
            const std::pair<std::string, bool> schluessel{satz.Name, satz.Echt};
            if (satz.Name.starts_with("<")) continue;
            if (std::find(gesehen.begin(), gesehen.end(), schluessel) != gesehen.end()) continue;
            gesehen.push_back(schluessel);
            // The bytes are copied as read, so kept records do not change at all.
            neu.insert(neu.end(), b.begin(), b.end());
        }
        // The Coiffeur file comes first, so a failure there leaves the plain file untouched.
        if (!DateiErsetzen(datei, neu)) return;
    }
}

std::string DreiStelligNull(std::int64_t n) {
    return DreiStellig(n);
}

// Pads 7 to two spaces and the digit; a longer number such as 1000 is not cut.
std::string DreiStelligRechts(std::int64_t n) {
    std::string t = std::to_string(n);
    return t.size() >= 3 ? t : std::string(3 - t.size(), ' ') + t;
}

namespace {
struct TZaehlung {
    int G = 0, U = 0, V = 0;
};
// Aborted games count as lost; empty and running slots count nowhere.
TZaehlung Zaehlen(const TSchieberSatz& satz) {
    TZaehlung z;
    for (auto e : satz.Ergebnis) {
        if (e == SchieberGewonnen) ++z.G;
        if (e == SchieberUnentschieden) ++z.U;
        if (e == SchieberVerloren || e == SchieberAbgebrochen) ++z.V;
    }
    return z;
}
std::string Rechts(const std::string& t, std::size_t breite) {
    const std::size_t n = common::AnsiLaenge(t);
    return n >= breite ? t : std::string(breite - n, ' ') + t;
}
}  // namespace

// Three wins and one loss give 75%, 0%, 25%, 3 and 99, so "075000025003099". The counts cannot
// exceed 100, so the fixed width makes text order equal to number order.
std::string SchieberSortSchluessel(const TSchieberSatz& satz) {
    const auto z = Zaehlen(satz);
    const int n = z.G + z.U + z.V;
    // Sorts behind any record with a counted game, since one of its percentages is at least 33.
    if (n == 0) return "000000000000";
    auto prozent = [&](int k) { return static_cast<std::int64_t>(static_cast<double>(k) / n * 100); };
    return DreiStelligNull(prozent(z.G)) + DreiStelligNull(prozent(z.U)) + DreiStelligNull(prozent(z.V)) +
           DreiStelligNull(z.G) + DreiStelligNull(100 - z.V);
}

std::string SchieberRanglisteText(std::vector<TSchieberSatz> saetze, bool coiffeur,
                                  const std::string& datum) {
    std::vector<std::string> schluessel;
    for (const auto& s : saetze) schluessel.push_back(SchieberSortSchluessel(s));
    for (std::size_t i = 1; i < saetze.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const auto a = schluessel[i].substr(0, 9), b = schluessel[j].substr(0, 9);
            // Moves larger keys to the front, so the best record comes first. Records with equal
            // keys may change places.
            if (a > b || (a == b && schluessel[i] > schluessel[j])) {
                std::swap(saetze[i], saetze[j]);
                std::swap(schluessel[i], schluessel[j]);
            }
        }
    const std::string strich(48, '-');
    std::string t = std::string(coiffeur ? "Coiffeur-Rangliste" : "Schieber-Rangliste") + ", erstellt am " +
                    datum + "\n" + strich + "\n\n" +
                    (coiffeur ? "RANG NAME               G   U   V" : "RANG NAME               G   V") + "\n";
    int rang = 1;
    for (std::size_t i = 0; i < saetze.size(); ++i) {
        // Rank looks at the percentages alone: 6 wins with 2 losses stands above 3 with 1, but
        // both get rank 1 and the next player gets 3.
        if (i > 0 && schluessel[i].substr(0, 9) != schluessel[i - 1].substr(0, 9))
            rang = static_cast<int>(i + 1);
        const auto z = Zaehlen(saetze[i]);
        t += DreiStelligRechts(rang) + ". " + Rechts(saetze[i].Name, 15) + " " +
             (saetze[i].Echt ? "*" : " ") + DreiStelligRechts(z.G) +
             (coiffeur ? " " + DreiStelligRechts(z.U) : "") + " " + DreiStelligRechts(z.V) + "\n";
    }
    t += "\n" + strich + "\n" +
         (coiffeur ? "G = Gewonnen   U = Unentschieden   V = Verloren" : "G = Gewonnen   V = Verloren") +
         "\n";
    return t;
}

bool SchieberRanglisteSchreiben(const std::filesystem::path& ordner, const std::string& datum) {
    bool geschrieben = false;
    for (bool coiffeur : {false, true}) {
        const auto saetze = SchieberSaetzeLesen(SchieberResultatDatei(ordner, coiffeur));
        if (!saetze) continue;
        // The |= does not short-circuit, so the second list is written whether or not the first
        // one was.
        geschrieben |= TextDateiErsetzen(ordner / (coiffeur ? "R100_Schieber_C.txt" : "R100_Schieber.txt"),
                                         SchieberRanglisteText(*saetze, coiffeur, datum));
    }
    return geschrieben;
}

bool SchieberRanglistenErneuern(const std::filesystem::path& ordner, bool bereinigt,
                                const std::string& datum) {
    // Must precede the writing, so that the lists come from the cleaned files.
    if (!bereinigt) R100SchieberBereinigen(ordner);
    SchieberRanglisteSchreiben(ordner, datum);
    return !bereinigt;
}

// A personal variant's key is built from its rules, so changing a rule changes the key. With no
// setting stored it is "PersSchieberZ0-M0-S0-W0-V00000000".
std::string SchieberVarianteName(int index, const TEinstellungLeser& lesen) {
    switch (index) {
        case 0:
            return "EinfacherSchieber";
        case 1:
            return "TavolinaSchieber";
        case 5:
        case 6:
            return "TurnierSchieber";
        case 2:
        case 3:
        case 4: {
            const std::string abschnitt = "Pers_Schieber" + std::to_string(index - 2);
            auto wert = [&](const std::string& schluessel) {
                return lesen(abschnitt, schluessel).value_or("0");
            };
            std::string name = "PersSchieber" + std::string("Z") + wert("Ziel") + "-" + "M" + wert("MBonus") +
                               "-" + "S" + wert("Stoeck") + "-" + "W" + wert("Weisen") + "-" + "V";
            for (int k = 0; k <= 7; ++k) name += wert(std::to_string(k));
            return name;
        }
        default:
            return "ungueltig";
    }
}

std::string PersSchieberStandardName(int n) {
    return "Duzo " + std::to_string(n + 1);
}

std::array<std::string, 3> PersSchieberNamen(const TEinstellungLeser& lesen) {
    std::array<std::string, 3> namen;
    for (int n = 0; n < 3; ++n)
        namen[static_cast<std::size_t>(n)] =
            lesen("Pers_Schieber" + std::to_string(n), "Name").value_or(PersSchieberStandardName(n));
    return namen;
}

// Needs eight readable entries. Multiplying before dividing keeps precision: 1, 1, 2 and five
// zeros give 4 * 43 / 3 = 57, while dividing first would give 43.
std::optional<std::int32_t> CWertBerechnen(const std::int32_t* m) {
    std::int64_t summe = 0;
    int nichtNull = 0;
    for (int i = 0; i < 8; ++i) {
        summe += m[i];
        if (m[i] != 0) ++nichtNull;
    }
    if (nichtNull == 0) return std::nullopt;
    return static_cast<std::int32_t>(summe * 43 / nichtNull);
}

}  // namespace duzo
