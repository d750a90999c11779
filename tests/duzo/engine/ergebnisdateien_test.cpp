// r100.res and the rankings built from it, written and read back byte for byte.
#include <gtest/gtest.h>

#include "duzo/engine/r100datei.h"
#include "duzo/engine/ranglisten.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {
// A record as the original layout writes it, with ranks for the given kinds.
TBytes AlterSatz(const std::string& name, bool echt, std::initializer_list<std::pair<int, int>> artRang) {
    // Builds the record by fixed offsets: name with length byte at 0, real-player flag at 21, 100
    // rank bytes from 22, 100 kind bytes from 122, and 100 eight-byte times from 224 that end just
    // before 1024. artRang may therefore hold at most 100 pairs.
    TBytes b(R100SatzGroesse, 0);
    KurzTextSchreiben(&b[0], 21, name);
    b[21] = echt ? 1 : 0;
    // Kind 0 is a real kind, so zero-filled slots would not read as empty; they need the explicit
    // marker.
    for (std::size_t i = 0; i < 100; ++i) b[122 + i] = R100LeereArt;
    std::size_t slot = 0;
    for (auto [art, rang] : artRang) {
        b[22 + slot] = static_cast<std::uint8_t>(rang);
        b[122 + slot] = static_cast<std::uint8_t>(art);
        // Each slot is dated one day after the one before, so the slots run from oldest to newest.
        DoubleSchreiben(&b[224 + 8 * slot], 46000.5 + static_cast<double>(slot));
        ++slot;
    }
    b[1024] = 1;
    return b;
}
// Appends by rewriting the whole file; a file that does not exist yet counts as empty, so the
// first call creates it.
void Anhaengen(const std::filesystem::path& datei, const TBytes& satz) {
    auto alles = DateiLesen(datei).value_or(TBytes{});
    alles.insert(alles.end(), satz.begin(), satz.end());
    ASSERT_TRUE(DateiErsetzen(datei, alles));
}
}  // namespace

TEST(R100, NeuerSatzHatSeinLayout) {
    TTestOrdner ordner;
    const auto datei = ordner / "r100.res";
    const int slot = RangVierVormerken(datei, "Anna", Schellenjass, 46100.25);
    // Slots are numbered from 1 for the caller, while the bytes start at index 0: slot 1 has its
    // rank in b[22] and its kind in b[122].
    EXPECT_EQ(slot, 1);
    const auto b = *DateiLesen(datei);
    ASSERT_EQ(b.size(), R100SatzGroesse);
    EXPECT_EQ(b[0], 4);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 5), "Anna");
    EXPECT_EQ(b[21], 1);
    // The result is entered as rank 4 beforehand and stays so unless the match is booked later.
    EXPECT_EQ(b[22], 4);
    EXPECT_EQ(b[122], Schellenjass);
    EXPECT_EQ(b[123], R100LeereArt);
    EXPECT_EQ(DoubleLesen(&b[224]), 46100.25);
    // The time of the second slot is still untouched.
    EXPECT_EQ(DoubleLesen(&b[232]), 0.0);
    EXPECT_EQ(b[1024], 1);
}

TEST(R100, AbgebrochenesMatchBleibtRangVierUndVerbuchtUeberschreibt) {
    TTestOrdner ordner;
    const auto datei = ordner / "r100.res";
    const int slot = RangVierVormerken(datei, "Anna", Molotow, 46100.0);
    RangVierVormerken(datei, "Anna", Molotow, 46100.1);  // abandoned match: rank 4 stays in slot 2
    // Angle brackets mark the real player. Seat 1 therefore finds the record made above, while the
    // plain "Anna" in seat 3 does not match it.
    const TNamen namen{{"<Anna>", "Beat", "Anna", "Dora"}};
    // Passing slot 1 overwrites that reservation with rank 1 and leaves the second one as it was.
    R100Verbuchen(datei, namen, TWerte{{1, 2, 2, 4}}, Molotow, slot, 46100.2);
    const auto saetze = *R100Lesen(datei);
    ASSERT_EQ(saetze.size(), 4u);  // the computer's "Anna" is a record of its own
    EXPECT_EQ(saetze[0].Rang[0], 1);
    EXPECT_EQ(saetze[0].Rang[1], 4);
    EXPECT_EQ(saetze[2].Name, "Anna");
    EXPECT_FALSE(saetze[2].Echt);
    EXPECT_EQ(saetze[2].Rang[0], 2);
}

TEST(R100, ArtMitZehnPlaetzenErsetztNurIhrenAeltesten) {
    TR100Satz satz = R100NeuerSatz("Anna", true);
    // Fills slots 1 to 10 with the times 100 to 109, the full number of places for one kind.
    for (int i = 0; i < 10; ++i) R100PlatzBelegen(satz, Guggitaler, 2, 0, 100.0 + i);
    R100PlatzBelegen(satz, Sticheansagen, 3, 0, 50.0);  // older than every Guggitaler slot
    // The eleventh result takes the oldest slot of its own kind, slot 1 with time 100. That slot
    // now carries 200, so the next one replaces slot 2 with time 101. The entry with time 50 is
    // older but of another kind.
    EXPECT_EQ(R100PlatzBelegen(satz, Guggitaler, 1, 0, 200.0), 1);
    EXPECT_EQ(R100PlatzBelegen(satz, Guggitaler, 1, 0, 201.0), 2);
    EXPECT_EQ(satz.Art[10], Sticheansagen);
}

TEST(R100, AlteDateiMitSeltsamenWertenWirdSicherGelesenUndBleibtErhalten) {
    TTestOrdner ordner;
    const auto datei = ordner / "r100.res";
    TBytes satz = AlterSatz("Beat", true, {{Differenzler, 1}});
    satz[0] = 200;      // a length byte larger than its field
    satz[22 + 5] = 9;   // a rank that is no rank
    satz[1025] = 0xAB;  // reserved bytes survive
    Anhaengen(datei, satz);
    Anhaengen(datei, TBytes(100, 0x55));  // a short last record
    const auto saetze = *R100Lesen(datei);
    ASSERT_EQ(saetze.size(), 1u);
    // The length byte claims 200, but reading stops at the 20 characters that the field of 21
    // bytes can hold.
    EXPECT_EQ(KurzTextLesen(&satz[0], 21).size(), 20u);
    // Writing the record back yields the same bytes, odd length and rank included, so values that
    // cannot be interpreted are not lost.
    EXPECT_EQ(R100SatzBytes(saetze[0]), satz);
    const auto e = RanglistenEintrag(saetze[0], -1);
    EXPECT_EQ(e.Total, 1);
    // A new record after the sound one is appended at the whole-record count.
    const auto fund = R100SatzSuchen(datei, "Neu", true);
    EXPECT_TRUE(fund.Neu);
    // Record numbers start at 0. The 100 trailing bytes are no whole record, so the count is 1 and
    // the new record begins right after the first.
    EXPECT_EQ(fund.Nummer, 1);
}

TEST(Ranglisten, ProzentVorAnzahlGleicheSchluesselTeilenDenRang) {
    TTestOrdner ordner;
    const auto datei = ordner / "r100.res";
    // Nine first places out of ten are 90 percent. This player has the most wins but must rank
    // behind those with 100 percent.
    Anhaengen(datei,
              AlterSatz("Neunzig", true,
                        {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 2}}));
    Anhaengen(datei, AlterSatz("Hundert", true, {{0, 1}}));
    Anhaengen(datei, AlterSatz("Auch100", false, {{1, 1}, {1, 1}}));
    Anhaengen(datei, AlterSatz("Dora", false, {{1, 4}}));
    TRanglistenAuftrag a;
    a.Ordner = ordner.Pfad();
    a.Produkt = "Duzo";
    a.Jetzt = 46100.5;
    a.Namen = TNamen{{"<Hundert>", "Auch100", "Dora", "Niemand"}};
    a.Markieren = true;
    a.AktArt = 0;
    const auto g = GesamtwertungErstellen(a);
    EXPECT_EQ(g.Raenge[1], 1);
    // Two players share rank 1, so rank 2 is left out: Neunzig follows as 3 and Dora as 4. A name
    // without a record gets -1.
    EXPECT_EQ(g.Raenge[2], 1);  // shares rank 1 on the equal percent key
    EXPECT_EQ(g.Raenge[3], 4);
    EXPECT_EQ(g.Raenge[4], -1);
    const auto gesamt = RanglistenSaetzeLesen(ordner / "gesamt.res");
    ASSERT_EQ(gesamt.size(), 4u);
    EXPECT_EQ(gesamt[0].Name, "Auch100");  // more first places on the equal key
    EXPECT_EQ(gesamt[2].Name, "Neunzig");
    EXPECT_EQ(gesamt[2].Rang, 3);
    EXPECT_EQ(gesamt[2].Anzahl[0], 9);
    EXPECT_EQ(gesamt[0].Disziplin, 11);
    const auto medaill = RanglistenSaetzeLesen(ordner / "medaill.res");
    ASSERT_EQ(medaill.size(), 2u);  // real players only
    // The medal list goes by the number of first places, so nine wins stand before the single win
    // of Hundert, the reverse of the percentage ranking.
    EXPECT_EQ(medaill[0].Name, "Neunzig");

    const std::string text = ordner.Text("Gesamtwertung.txt");
    // The time is a day number with a fraction: .5 is noon, and 46100 is the date in the heading.
    EXPECT_EQ(text.rfind("Duzo - Gesamtwertung 19.03.2026, 12:00:00\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\n  1.  Auch100.................  2(100%)    0(  0%)    0(  0%)    0(  0%)"
                        "     [  2]\r\n"),
              std::string::npos)
        << text;
    // The star goes with real players: Neunzig and Hundert have it, the computer player Auch100
    // above does not.
    EXPECT_NE(text.find("\r\n  1.* Neunzig.................  9    1    0    0     [ 10]\r\n  2.* Hundert"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Neunzig hat 9 erste Ränge, 1 zweiten, 0 dritte und 0 vierte Ränge erzielt."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nENDE DER GESAMTRANGLISTE\r\n"), std::string::npos);

    const auto e = EinzelwertungErstellen(a);
    EXPECT_EQ(e.Raenge[1], 1);
    EXPECT_EQ(e.EigeneTotal, 1);
    EXPECT_EQ(e.Raenge[2], -1);  // no result in kind 0
    const std::string einzel = ordner.Text("Einzelwertung.txt");
    // A kind nobody has played still gets its heading, followed by a notice in place of a table.
    EXPECT_NE(einzel.find("Disziplin : Plusminus\r\n\r\n\r\nKeine Resultate in dieser Disziplin.\r\n"),
              std::string::npos)
        << einzel;
    EXPECT_NE(
        einzel.find(
            "\r\n  1.* Hundert.................  1(100 %)   0(  0 %)   0(  0 %)   0(  0 %)    [ 1]\r\n"),
        std::string::npos)
        << einzel;
    // Ten results fill the total's field without the blank.
    EXPECT_NE(einzel.find(".  9( 90 %)   1( 10 %)   0(  0 %)   0(  0 %)    [10]\r\n"), std::string::npos)
        << einzel;
    const auto einzelSaetze = RanglistenSaetzeLesen(ordner / "einzel.res");
    // The file holds one entry per player and kind played: two for kind 0 and two for kind 1, with
    // the lower kind first.
    ASSERT_EQ(einzelSaetze.size(), 4u);  // "Dora" has only rank 4: a key above 0, listed
    EXPECT_EQ(einzelSaetze[0].Disziplin, 0);
}

TEST(Ranglisten, NurDieErsten200SaetzeZaehlen) {
    TTestOrdner ordner;
    const auto datei = ordner / "r100.res";
    TBytes alles;
    for (int i = 0; i < 201; ++i) {
        // Only record 201 has a first place. If it were counted, it would hold rank 1 alone and
        // push all the others down.
        const auto b = AlterSatz("S" + std::to_string(i), false, {{2, i == 200 ? 1 : 4}});
        alles.insert(alles.end(), b.begin(), b.end());
    }
    ASSERT_TRUE(DateiErsetzen(datei, alles));
    TRanglistenAuftrag a;
    a.Ordner = ordner.Pfad();
    GesamtwertungErstellen(a);
    const auto gesamt = RanglistenSaetzeLesen(ordner / "gesamt.res");
    EXPECT_EQ(gesamt.size(), 200u);
    EXPECT_EQ(gesamt[0].Rang, 1);
    // The 200 counted players have equal results, so even the last one shares rank 1.
    EXPECT_EQ(gesamt[199].Rang, 1);
}

TEST(Ranglisten, OhneR100WirdNichtsGeschrieben) {
    TTestOrdner ordner;
    TRanglistenAuftrag a;
    a.Ordner = ordner.Pfad();
    // A missing r100.res is reported through Geschrieben, and no ranking file is left behind.
    EXPECT_FALSE(GesamtwertungErstellen(a).Geschrieben);
    EXPECT_FALSE(EinzelwertungErstellen(a).Geschrieben);
    EXPECT_FALSE(std::filesystem::exists(ordner / "gesamt.res"));
}
