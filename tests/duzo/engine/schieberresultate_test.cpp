// The Schieber forms' results files, their ranking lists and the variant names.
#include <gtest/gtest.h>

#include <map>

#include "duzo/engine/schieberresultate.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {
// The names are in seat order, so Anna at seat 1 plays with Cla at seat 3 against Beat and Dora.
const TNamen Namen{{"Anna", "Beat", "Cla", "Dora"}};

// The results go in from slot 1 on and the other slots stay SchieberLeer. The list must not be
// longer than Ergebnis, because i is not checked against its size.
TSchieberSatz Satz(const std::string& name, bool echt, std::initializer_list<int> ergebnisse) {
    TSchieberSatz s;
    s.Name = name;
    s.Echt = echt;
    s.Ergebnis.fill(SchieberLeer);
    std::size_t i = 0;
    for (int e : ergebnisse) s.Ergebnis[i++] = static_cast<std::uint8_t>(e);
    return s;
}

void Schreiben(const std::filesystem::path& datei, const std::vector<TSchieberSatz>& saetze) {
    TBytes alles;
    for (const auto& s : saetze) {
        const auto b = SchieberSatzBytes(s);
        alles.insert(alles.end(), b.begin(), b.end());
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on with the
    // old file or none.
    ASSERT_TRUE(DateiErsetzen(datei, alles));
}
}  // namespace

TEST(SchieberResultate, ErgebnisseNachTeamUndLayout) {
    TTestOrdner ordner;
    const auto datei = SchieberResultatDatei(ordner.Pfad(), false);
    // Partners carry the same total, so seats 1 and 3 win with 1000 against 800, and each seat
    // gets a record of its own.
    ASSERT_TRUE(SchieberErgebnisseEintragen(datei, Namen, TWerte{{1000, 800, 1000, 800}}, 46100.5));
    const auto b = *DateiLesen(datei);
    ASSERT_EQ(b.size(), 4 * SchieberSatzGroesse);
    EXPECT_EQ(b[21], 1);                       // seat 1 is the real player
    EXPECT_EQ(b[22], SchieberGewonnen);        // slot 1
    EXPECT_EQ(b[23], SchieberLeer);            // slot 2
    // Slot n has its result at byte 21 + n and its date at 128 + 8 * (n - 1). The 100 dates
    // therefore end at byte 928, where the next slot is kept.
    EXPECT_EQ(DoubleLesen(&b[128]), 46100.5);  // date of slot 1
    EXPECT_EQ(b[928], 2);                      // next slot
    EXPECT_EQ(b[SchieberSatzGroesse + 22], SchieberVerloren);
    // The same four names must be found again: the count stays 4, and the draw lands in slot 2 of
    // the records already there.
    ASSERT_TRUE(SchieberErgebnisseEintragen(datei, Namen, TWerte{{900, 900, 900, 900}}, 46101.5));
    const auto saetze = *SchieberSaetzeLesen(datei);
    ASSERT_EQ(saetze.size(), 4u);
    EXPECT_EQ(saetze[1].Ergebnis[1], SchieberUnentschieden);
    EXPECT_EQ(saetze[1].Naechster, 3);
}

TEST(SchieberResultate, SpielbeginnLaufendAbgebrochenUndRing) {
    TTestOrdner ordner;
    const auto datei = SchieberResultatDatei(ordner.Pfad(), true);
    ASSERT_TRUE(R100SpielBeginnMarkieren(datei, "Anna", 1.0));
    // A start leaves Naechster on the running slot. A second start without a result in between
    // turns slot 1 into an aborted game and runs slot 2. Naechster counts from 1, the index of
    // Ergebnis from 0.
    ASSERT_TRUE(R100SpielBeginnMarkieren(datei, "Anna", 2.0));
    auto s = (*SchieberSaetzeLesen(datei))[0];
    EXPECT_EQ(s.Ergebnis[0], SchieberAbgebrochen);
    EXPECT_EQ(s.Ergebnis[1], SchieberLaeuft);
    EXPECT_EQ(s.Naechster, 2);
    // The finished game goes into the running slot; after slot 100 comes slot 1.
    s.Naechster = 100;
    // Slot 2 still carries its running mark too, so looking for the first running mark would miss
    // slot 100. Naechster has to decide where the result goes.
    s.Ergebnis[99] = SchieberLaeuft;
    Schreiben(datei, {s});
    ASSERT_TRUE(SchieberErgebnisseEintragen(datei, Namen, TWerte{{1, 2, 1, 2}}, 3.0));
    s = (*SchieberSaetzeLesen(datei))[0];
    EXPECT_EQ(s.Ergebnis[99], SchieberVerloren);
    EXPECT_EQ(s.Naechster, 1);
}

TEST(SchieberResultate, SeltsameWerteWerdenSicherGelesen) {
    TTestOrdner ordner;
    const auto datei = SchieberResultatDatei(ordner.Pfad(), false);
    TBytes b = SchieberSatzBytes(Satz("Anna", true, {2}));
    b[0] = 99;      // a length byte larger than its field
    b[928] = 0;     // a next slot outside 1..100
    b[930] = 0x7F;  // reserved bytes survive
    TBytes alles = b;
    alles.resize(alles.size() + 500, 0x11);  // a short last record
    ASSERT_TRUE(DateiErsetzen(datei, alles));
    const auto saetze = *SchieberSaetzeLesen(datei);
    ASSERT_EQ(saetze.size(), 1u);
    EXPECT_EQ(saetze[0].Naechster, 1);
    // Writing the record back gives the same bytes, with the 99, the 0 and the reserved byte
    // unchanged, although Naechster was read as 1.
    EXPECT_EQ(SchieberSatzBytes(saetze[0]), b);
}

TEST(SchieberResultate, SortSchluesselUndRangliste) {
    // Three wins and a draw in four games give 75 and 25 percent, the 075 and 025 at the front of
    // the key.
    EXPECT_EQ(SchieberSortSchluessel(Satz("X", true, {2, 2, 2, 1})), "075025000003100");
    EXPECT_EQ(SchieberSortSchluessel(Satz("X", true, {})), "000000000000");
    // Anna and Cla have equal counts in a different order, so they share rank 1 and Beat follows
    // as 3. His 0 and his 3 both count under V, and the star marks a record with Echt set.
    const std::vector<TSchieberSatz> saetze = {Satz("Beat", false, {0, 3, 2}),
                                               Satz("Anna", true, {2, 2, 2, 1}),
                                               Satz("Cla", false, {2, 1, 2, 2}), Satz("Dora", false, {})};
    EXPECT_EQ(SchieberRanglisteText(saetze, true, "14.12.2026"),
              "Coiffeur-Rangliste, erstellt am 14.12.2026\n" + std::string(48, '-') +
                  "\n\nRANG NAME               G   U   V\n"
                  "  1.            Anna *  3   1   0\n"
                  "  1.             Cla    3   1   0\n"
                  "  3.            Beat    1   0   2\n"
                  "  4.            Dora    0   0   0\n\n" +
                  std::string(48, '-') + "\nG = Gewonnen   U = Unentschieden   V = Verloren\n");
    const std::string schieber = SchieberRanglisteText({Satz("Anna", true, {2})}, false, "1.1.2027");
    EXPECT_NE(schieber.find("RANG NAME               G   V\n  1.            Anna *  1   0\n"),
              std::string::npos)
        << schieber;
}

TEST(SchieberResultate, BereinigenEntferntDoppelteUndComputerNamen) {
    TTestOrdner ordner;
    for (bool coiffeur : {false, true})
        Schreiben(SchieberResultatDatei(ordner.Pfad(), coiffeur),
                  {Satz("Anna", true, {2}), Satz("<Rechner>", false, {0}), Satz("Anna", false, {1}),
                   Satz("Anna", true, {0})});
    // A duplicate is the same name with the same Echt. The first record stays, so Anna keeps her
    // win, and the Anna who is not Echt is a player of her own.
    R100SchieberBereinigen(ordner.Pfad());
    for (bool coiffeur : {false, true}) {
        const auto saetze = *SchieberSaetzeLesen(SchieberResultatDatei(ordner.Pfad(), coiffeur));
        ASSERT_EQ(saetze.size(), 2u);
        EXPECT_EQ(saetze[0].Ergebnis[0], SchieberGewonnen);
        EXPECT_FALSE(saetze[1].Echt);
    }
    // Nothing is left beside the files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner.Pfad()), {}), 2);
    // This adds a text file to the folder, so it has to come after the count of two. The file has
    // CRLF line ends where SchieberRanglisteText gives plain line feeds.
    EXPECT_TRUE(SchieberRanglisteSchreiben(ordner.Pfad(), "heute"));
    EXPECT_NE(ordner.Text("R100_Schieber.txt").find("Schieber-Rangliste, erstellt am heute\r\n"),
              std::string::npos);
}

TEST(SchieberResultate, VariantenNamenUndCWert) {
    std::map<std::pair<std::string, std::string>, std::string> werte = {
        {{"Pers_Schieber1", "Ziel"}, "2500"},
        {{"Pers_Schieber1", "MBonus"}, "100"},
        {{"Pers_Schieber1", "3"}, "2"},
        {{"Pers_Schieber0", "Name"}, "Meiner"}};
    const TEinstellungLeser lesen = [&](const std::string& a,
                                        const std::string& k) -> std::optional<std::string> {
        const auto it = werte.find({a, k});
        if (it == werte.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(SchieberVarianteName(0, lesen), "EinfacherSchieber");
    EXPECT_EQ(SchieberVarianteName(1, lesen), "TavolinaSchieber");
    // Variant 3 takes its values from section Pers_Schieber1. Keys that are not set read as 0 (S0,
    // W0), and key "3" with value 2 fills the digit at index 3, counted from 0, giving 00020000.
    EXPECT_EQ(SchieberVarianteName(3, lesen), "PersSchieberZ2500-M100-S0-W0-V00020000");
    EXPECT_EQ(SchieberVarianteName(6, lesen), "TurnierSchieber");
    EXPECT_EQ(SchieberVarianteName(7, lesen), "ungueltig");
    EXPECT_EQ(PersSchieberNamen(lesen), (std::array<std::string, 3>{"Meiner", "Duzo 2", "Duzo 3"}));
    const std::int32_t m[8] = {1, 1, 2, 2, 0, 0, 0, 0};
    // The entries add up to 6 and four of them are not zero: 6 * 43 = 258, divided by 4 in
    // integers is 64. With nothing but zeros there is no value at all.
    EXPECT_EQ(CWertBerechnen(m), 6 * 43 / 4);
    const std::int32_t null[8] = {};
    EXPECT_FALSE(CWertBerechnen(null).has_value());
}
