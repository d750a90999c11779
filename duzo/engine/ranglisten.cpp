/*
 * Builds the ranking lists from r100.res, each as a readable text and as binary records. Every
 * player record is condensed into counts of first to fourth ranks, the entries are sorted, and one
 * pass over the sorted list writes the text line, the binary record and the rank of the seats at
 * the table. The overall ranking takes all kinds together and adds a medal table of the real
 * players; the single ranking repeats the pass for each kind. EinzelRaengeLesen later gets the
 * seats' ranks back from the single ranking's records without computing it again.
 */
#include "duzo/engine/ranglisten.h"

#include <cstdio>
#include <stdexcept>

#include "common/ansitext.h"
#include "common/datumzeit.h"

namespace duzo {

namespace {

// A number wider than breite is kept whole and shifts the rest of the line.
std::string Rechts(std::int64_t n, std::size_t breite) {
    std::string t = std::to_string(n);
    return t.size() >= breite ? t : std::string(breite - t.size(), ' ') + t;
}

// "   " + rank + "." cut to its last 4 characters.
std::string RangText(std::int32_t rang) {
    // Rank 7 gives two blanks and "7.", rank 123 gives "123."; three digits are the most that fit.
    const std::string t = "   " + std::to_string(rang) + ".";
    return t.substr(t.size() - 4);
}

// " " + name + dots, the line so far cut to 30 characters (counted as stored).
std::string NamenSpalte(const std::string& bisher, const std::string& name) {
    // The 30 added dots make the text longer than the column, so resize only ever cuts and never
    // pads with zero bytes.
    std::string ansi = common::Utf8ZuAnsi(bisher + " " + name + std::string(30, '.'));
    ansi.resize(30);
    return common::AnsiZuUtf8(ansi);
}

// An exchange sort that calls vor with the later entry first. It is not stable, and entries that
// compare equal end up in an order that depends on these very swaps, so another sort could list
// tied players differently.
void Sortieren(std::vector<TRanglistenEintrag>& e,
               const std::function<bool(const TRanglistenEintrag&, const TRanglistenEintrag&)>& vor) {
    for (std::size_t i = 0; i + 1 < e.size(); ++i)
        for (std::size_t j = i + 1; j < e.size(); ++j)
            if (vor(e[j], e[i])) std::swap(e[i], e[j]);
}

// A missing or unreadable file gives an empty list. Records past the limit are left out of the
// rankings but stay in the file.
std::vector<TR100Satz> SaetzeBis200(const std::filesystem::path& datei) {
    auto saetze = R100Lesen(datei);
    if (!saetze) return {};
    if (saetze->size() > RanglistenHoechstSaetze) saetze->resize(RanglistenHoechstSaetze);
    return std::move(*saetze);
}

void Schreiben(const std::filesystem::path& datei, const std::string& text) {
    if (!TextDateiErsetzen(datei, text)) throw std::runtime_error("Schreibfehler " + datei.string());
}
void Schreiben(const std::filesystem::path& datei, const std::vector<TRanglistenSatz>& saetze) {
    // All records are collected first, so the file is replaced in a single call.
    TBytes alles;
    for (const auto& s : saetze) {
        const TBytes b = RanglistenSatzBytes(s);
        alles.insert(alles.end(), b.begin(), b.end());
    }
    if (!DateiErsetzen(datei, alles)) throw std::runtime_error("Schreibfehler " + datei.string());
}

TRanglistenSatz Satz(int disziplin, const TRanglistenEintrag& e, std::int32_t rang) {
    TRanglistenSatz s;
    s.Disziplin = static_cast<std::uint8_t>(disziplin);
    s.Echt = e.Echt;
    s.Rang = rang;
    s.Name = e.Name;
    // The counts come from 100 slots, so none exceeds 100 and the low byte holds it whole.
    for (std::size_t k = 0; k < 4; ++k) s.Anzahl[k] = static_cast<std::uint8_t>(e.Anzahl[k] & 0xFF);
    return s;
}

// A seat's entry: seat 1 as the real player, seats 2..4 as computer entries.
bool IstSitzEintrag(const TNamen& namen, int s, bool echt, const std::string& name) {
    const bool sitzEcht = s == 1;
    // The entry's name was read from a 21-byte field, so the seat's name must be brought to the
    // same form or a long one would never match.
    return echt == sitzEcht && name == KurzTextForm(sitzEcht ? ErgebnisName(namen[s]) : namen[s], 21);
}

void Markieren(const TRanglistenAuftrag& a, const TRanglistenEintrag& e, std::int32_t rang, TWerte& raenge) {
    if (!a.Markieren) return;
    // A seat keeps the first rank it gets. Computer seats that share a name share the entry and
    // all receive its rank.
    for (int s = 1; s <= 4; ++s)
        if (IstSitzEintrag(a.Namen, s, e.Echt, e.Name) && raenge[s] == -1) raenge[s] = rang;
}

}  // namespace

std::string DatumZeitText(double wert) {
    const auto t = common::DecodeDateTime(wert);
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d, %02d:%02d:%02d", t.Tag, t.Monat, t.Jahr, t.Stunde,
                  t.Minute, t.Sekunde);
    return puffer;
}

// A negative art counts all kinds. Schluessel strings the four percentages together in steps of
// 100: counts of 5, 3, 1, 1 give 50, 30, 10, 10 and thus 50301010. It stays 0 without any result,
// which the single ranking uses to end its list.
TRanglistenEintrag RanglistenEintrag(const TR100Satz& satz, int art) {
    TRanglistenEintrag e;
    e.Name = satz.Name;
    e.Echt = satz.Echt;
    for (std::size_t i = 0; i < 100; ++i) {
        const int rang = satz.Rang[i];
        if (rang < 1 || rang > 4) continue;
        if (art >= 0 && satz.Art[i] != art) continue;
        ++e.Anzahl[static_cast<std::size_t>(rang - 1)];
    }
    for (auto n : e.Anzahl) e.Total += n;
    e.Schluessel = 0;
    for (std::size_t k = 0; k < 4; ++k) e.Schluessel = e.Schluessel * 100 + Prozent(e.Anzahl[k], e.Total);
    return e;
}

// The percentages decide from first to fourth rank, then the number of first ranks: 10 wins in 20
// matches go ahead of 5 in 10 if the other shares agree. Comparing as text is right only while
// DreiStellig gives every number the same width.
bool RangSchluesselVor(const TRanglistenEintrag& a, const TRanglistenEintrag& b) {
    auto text = [](const TRanglistenEintrag& e) {
        std::string t;
        for (std::size_t k = 0; k < 4; ++k) t += DreiStellig(Prozent(e.Anzahl[k], e.Total));
        return t + DreiStellig(e.Anzahl[0]);
    };
    return text(a) > text(b);
}

// RanglistenSatzAusBytes reads the same offsets, so both must change together. Bytes that are not
// set here stay 0.
TBytes RanglistenSatzBytes(const TRanglistenSatz& s) {
    TBytes b(RanglistenSatzGroesse, 0);
    b[0] = s.Disziplin;
    b[1] = s.Echt ? 1 : 0;
    Int32Schreiben(&b[4], s.Rang);
    KurzTextSchreiben(&b[8], 21, s.Name);
    for (std::size_t k = 0; k < 4; ++k) b[29 + k] = s.Anzahl[k];
    return b;
}

TRanglistenSatz RanglistenSatzAusBytes(const TBytes& b) {
    TRanglistenSatz s;
    s.Disziplin = b[0];
    s.Echt = b[1] == 1;
    s.Rang = Int32Lesen(&b[4]);
    s.Name = KurzTextLesen(&b[8], 21);
    for (std::size_t k = 0; k < 4; ++k) s.Anzahl[k] = b[29 + k];
    return s;
}

std::vector<TRanglistenSatz> RanglistenSaetzeLesen(const std::filesystem::path& datei) {
    std::vector<TRanglistenSatz> ergebnis;
    if (const auto saetze = SaetzeLesen(datei, RanglistenSatzGroesse))
        for (const auto& b : *saetze) ergebnis.push_back(RanglistenSatzAusBytes(b));
    return ergebnis;
}

TRanglistenErgebnis GesamtwertungErstellen(const TRanglistenAuftrag& a) {
    TRanglistenErgebnis ergebnis;
    std::error_code ec;
    if (!std::filesystem::exists(a.Ordner / "r100.res", ec)) return ergebnis;
    std::vector<TRanglistenEintrag> e;
    for (const auto& satz : SaetzeBis200(a.Ordner / "r100.res")) e.push_back(RanglistenEintrag(satz, -1));
    Sortieren(e, RangSchluesselVor);

    const std::string stempel = DatumZeitText(a.Jetzt);
    std::string t = a.Produkt + " - Gesamtwertung " + stempel + "\n\n" +
                    "Es werden bei jeder Spielerin aus jeder Diziplin die erzielten\n" +
                    "Ränge der letzten 10 Matchspiele berücksichtigt.\n\n" +
                    "In Klammern [ ] : Anzahl Spiele\n\n";
    std::vector<TRanglistenSatz> gesamt;
    std::int32_t rang = 0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        // Equal percentages share a rank and the next one skips ahead, as in 1, 2, 2, 4. The
        // number of first ranks orders such entries but does not separate their ranks.
        if (i == 0 || e[i].Schluessel != e[i - 1].Schluessel) rang = static_cast<std::int32_t>(i + 1);
        std::string zeile = NamenSpalte(RangText(rang) + (e[i].Echt ? "*" : " "), e[i].Name);
        for (std::size_t k = 0; k < 4; ++k)
            zeile +=
                Rechts(e[i].Anzahl[k], 3) + "(" + Rechts(Prozent(e[i].Anzahl[k], e[i].Total), 3) + "%)  ";
        zeile += "   [" + Rechts(e[i].Total, 3) + "]";
        t += zeile + "\n";
        gesamt.push_back(Satz(11, e[i], rang));
        Markieren(a, e[i], rang, ergebnis.Raenge);
    }

    t += "\n\n\n";
    // Here absolute counts matter instead of percentages: 5, 3, 1, 1 gives 5030101.
    auto medaillen = [](const TRanglistenEintrag& x) {
        return static_cast<std::int64_t>(x.Anzahl[0]) * 1000000 + x.Anzahl[1] * 10000 + x.Anzahl[2] * 100 +
               x.Anzahl[3];
    };
    Sortieren(e, [&](const TRanglistenEintrag& spaeter, const TRanglistenEintrag& frueher) {
        return medaillen(spaeter) > medaillen(frueher);
    });
    t += "Medaillenspiegel - Echte SpielerInnen " + stempel + "\n\n";
    std::vector<TRanglistenSatz> medaill;
    std::int32_t k = 0;
    rang = 0;
    // Both pointers point into e, which must not be sorted or resized from here on.
    const TRanglistenEintrag* vorher = nullptr;
    const TRanglistenEintrag* erster = nullptr;
    for (const auto& x : e) {
        if (!x.Echt) continue;
        // Counts the real players alone, so the computer entries passed over leave no gaps in the
        // ranks.
        ++k;
        if (!vorher || x.Schluessel != vorher->Schluessel) rang = k;
        vorher = &x;
        if (!erster) erster = &x;
        std::string zeile = NamenSpalte(RangText(rang) + "*", x.Name);
        for (std::size_t n = 0; n < 4; ++n) zeile += Rechts(x.Anzahl[n], 3) + "  ";
        zeile += "   [" + Rechts(x.Total, 3) + "]";
        t += zeile + "\n";
        medaill.push_back(Satz(11, x, rang));
    }
    std::string erklaerung;
    // Spells out the top line as a reading example; without a real player the text stays empty.
    // Counts of 1, 2, 0, 3 read "hat 1 ersten Rang, 2 zweite, 0 dritte und 3 vierte Ränge
    // erzielt."
    if (erster) {
        static const char* const ordnung[4] = {"erste", "zweite", "dritte", "vierte"};
        erklaerung = erster->Name + " hat ";
        for (std::size_t n = 0; n < 4; ++n) {
            const auto anzahl = erster->Anzahl[n];
            erklaerung += std::to_string(anzahl) + " " + ordnung[n] + (anzahl == 1 ? "n" : "");
            if (n == 0 || n == 3) erklaerung += anzahl == 1 ? " Rang" : " Ränge";
            erklaerung += n < 2 ? ", " : n == 2 ? " und " : " erzielt.";
        }
    }
    t += "\nWie ist diese Rangliste zu lesen?\n" + erklaerung + "\n\nENDE DER GESAMTRANGLISTE\n";

    // A failed write throws, so the files after it keep their old content and Geschrieben is set
    // only once all three are written.
    Schreiben(a.Ordner / "Gesamtwertung.txt", t);
    Schreiben(a.Ordner / "gesamt.res", gesamt);
    Schreiben(a.Ordner / "medaill.res", medaill);
    ergebnis.Geschrieben = true;
    return ergebnis;
}

TRanglistenErgebnis EinzelwertungErstellen(const TRanglistenAuftrag& a) {
    TRanglistenErgebnis ergebnis;
    std::error_code ec;
    if (!std::filesystem::exists(a.Ordner / "r100.res", ec)) return ergebnis;
    const auto saetze = SaetzeBis200(a.Ordner / "r100.res");
    const std::string strich(67, '-');
    std::string t = a.Produkt + " - Disziplinenwertung " + DatumZeitText(a.Jetzt) + "\n" + strich + "\n\n";
    std::vector<TRanglistenSatz> einzel;
    for (int art = 0; art <= 9; ++art) {
        std::vector<TRanglistenEintrag> e;
        for (const auto& satz : saetze) e.push_back(RanglistenEintrag(satz, art));
        Sortieren(e, RangSchluesselVor);
        t += strich + "\nDisziplin : " + SpielName[art] + "\n\n\n";
        // The list is sorted, so a first key of 0 means that nobody has a result in this kind. For
        // the same reason the loop below can stop at the first 0.
        if (e.empty() || e[0].Schluessel == 0) t += "Keine Resultate in dieser Disziplin.\n";
        std::int32_t rang = 0;
        for (std::size_t i = 0; i < e.size() && e[i].Schluessel != 0; ++i) {
            if (i == 0 || e[i].Schluessel != e[i - 1].Schluessel) rang = static_cast<std::int32_t>(i + 1);
            std::string zeile = NamenSpalte(RangText(rang) + (e[i].Echt ? "*" : " "), e[i].Name);
            for (std::size_t k = 0; k < 4; ++k)
                zeile +=
                    Rechts(e[i].Anzahl[k], 3) + "(" + Rechts(Prozent(e[i].Anzahl[k], e[i].Total), 3) + " %) ";
            zeile += "   [" + std::string(e[i].Total < 10 ? " " : "") + std::to_string(e[i].Total) + "]";
            t += zeile + "\n";
            einzel.push_back(Satz(art, e[i], rang));
            // The seats' ranks and the local player's total are taken from the kind being played,
            // not from the other nine.
            if (art == a.AktArt) {
                Markieren(a, e[i], rang, ergebnis.Raenge);
                if (e[i].Echt && e[i].Name == KurzTextForm(ErgebnisName(a.Namen[1]), 21))
                    ergebnis.EigeneTotal = e[i].Total;
            }
        }
        t += "\n\n";
    }
    t += "\n\nENDE DER DATEI\n";
    Schreiben(a.Ordner / "Einzelwertung.txt", t);
    Schreiben(a.Ordner / "einzel.res", einzel);
    ergebnis.Geschrieben = true;
    return ergebnis;
}

// A seat without a record in this kind keeps -1, and so do all four when the file is missing. The
// match uses the same name form and real flag as the ranking itself, and the first fitting record
// counts.
TWerte EinzelRaengeLesen(const std::filesystem::path& einzelRes, const TNamen& namen, int art) {
    TWerte raenge{{-1, -1, -1, -1}};
    for (const auto& satz : RanglistenSaetzeLesen(einzelRes))
        if (satz.Disziplin == art)
            for (int s = 1; s <= 4; ++s)
                if (raenge[s] == -1 && IstSitzEintrag(namen, s, satz.Echt, satz.Name)) raenge[s] = satz.Rang;
    return raenge;
}

}  // namespace duzo
