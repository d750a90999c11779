// The card record of a round and the month's report file it goes into.

#include "duzo/shell/kartensatz.h"

#include <gtest/gtest.h>

#include "common/ansitext.h"

#include "tests/duzo/engine/regeltest_hilfe.h"
#include "tests/duzo/shell/dienste_testhilfe.h"

using namespace duzo;
using namespace duzo::shell;

namespace {

using regeltest::Karte;

// Every seat holds one suit's nine cards; trick 1 is over, trick 2 has two cards.
TSpielSituation Runde() {
    // Fields not set here keep the value that the empty braces give them. Seats and hand cards
    // count from 1, so index 0 stays unused.
    TSpielSituation s{};
    // Seat 1 gets suit 0, seat 2 suit 1 and so on. Suit 2 is Kreuz, so seat 3 holds all of trumps.
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int i = 1; i <= 9; ++i) s.Hand[sitz][i] = Karte(sitz - 1, i - 1);
    s.Trumpf = Kreuz;
    s.Geber = 4;
    s.TrumpfMacher = 1;
    s.Stiche[1].Ausspieler = 1;
    s.Stiche[1].Anzahl = 4;
    // Each seat played its value 8, the ace. Kreuz is trumps, so seat 3 takes the trick with
    // Karte(2, 8) and therefore leads trick 2 below.
    s.Stiche[1].Gewinner = 3;
    for (int sitz = 1; sitz <= 4; ++sitz) s.Stiche[1].Karten[sitz] = Karte(sitz - 1, 8);
    s.StichNr = 2;
    s.AktStich.Ausspieler = 3;
    // Cards of a trick are indexed by seat, not by order of play: with seat 3 leading, slots 3 and
    // 4 are filled and 1 and 2 stay empty. The hands still list these cards.
    s.AktStich.Anzahl = 2;
    s.AktStich.Karten[3] = Karte(Kreuz, Wert6);
    s.AktStich.Karten[3].Gespielt = 1;
    s.AktStich.Karten[4] = Karte(Schaufel, Wert6);
    s.AktStich.Karten[4].Gespielt = 1;
    // Four cards of trick 1 plus two of trick 2. This has to agree with the two tricks above,
    // because the record prints it after "Angeg=".
    s.KartenGespielt = 6;
    return s;
}

TEST(KartenSatz, LinesOfARoundUnderWay) {
    TKartenSatzKopf k;
    k.Modus = AlveraSchieber;
    k.Runde = 3;
    k.Datum = "14.12.2026";
    k.Zeit = "18:05:00";
    k.Verteilung = "V123";
    // Index 0 is a filler so that the names line up with seats 1 to 4. The long name is there to
    // be cut to 12 characters, "Ein sehr lan"; shorter ones are padded to the same width.
    k.Namen = {"", "Beat", "Ein sehr langer Name", "Vreni", "Hans"};
    const std::string erwartet =
        "BEGIN 1\r\n"
        "M=13 AlveraSchieber\r\n"
        "Tr=Kreuz G=4 WT=1\r\n"
        "I=0 C=0\r\n"
        "Runde 3 14.12.2026, 18:05:00\r\n"
        "V123\r\n"
        "Beat         : Herz As, Herz König, Herz Dame, Herz Bauer, Herz 10, Herz 9, Herz 8, Herz 7, Herz "
        "6\r\n"
        "Ein sehr lan : Ecken As, Ecken König, Ecken Dame, Ecken Bauer, Ecken 10, Ecken 9, Ecken 8, Ecken 7, "
        "Ecken 6\r\n"
        "Vreni        : Kreuz As, Kreuz König, Kreuz Dame, Kreuz Bauer, Kreuz 10, Kreuz 9, Kreuz 8, Kreuz 7, "
        "Kreuz 6\r\n"
        "Hans         : Schaufel As, Schaufel König, Schaufel Dame, Schaufel Bauer, Schaufel 10, Schaufel 9, "
        "Schaufel 8, Schaufel 7, Schaufel 6\r\n"
        "V: 4 1 1 " +
        std::to_string(KartenIndex(0, 8)) + " " + std::to_string(KartenIndex(1, 8)) + " " +
        std::to_string(KartenIndex(2, 8)) + " " + std::to_string(KartenIndex(3, 8)) + " 3 3 - - " +
        std::to_string(KartenIndex(2, 0)) + " " + std::to_string(KartenIndex(3, 0)) +
        " \r\n"
        "Angeg=6 Snr=2 Tisch.Aus=3\r\n"
        "END\r\n\r\n";
    // The text is compared whole, so blanks count too, such as the one before the line end of the
    // "V:" line. The two dashes there stand for seats 1 and 2, which have not yet played to trick
    // 2.
    EXPECT_EQ(KartenSatz(Runde(), k), erwartet);

    // A finished round has no "Angeg=" line.
    TSpielSituation fertig = Runde();
    // 36 is four hands of nine cards. The tricks stay those of a round under way, so the count
    // alone makes the line go.
    fertig.KartenGespielt = 36;
    EXPECT_EQ(KartenSatz(fertig, k).find("Angeg="), std::string::npos);
}

TEST(KartenSatz, ReportsGoToTheMonthsFileInWindows1252) {
    TTempOrdner ordner;
    // Year and month are joined with no separator and no leading zero: 2026 and 3 give 20263.
    EXPECT_EQ(MeldungsDateiName(2026, 3), "kmeldungen/meldungen20263.txt");
    ASSERT_TRUE(
        MeldungAnhaengen(ordner.Name(), 2026, 3, MeldungsEintrag("BEGIN 1\r\nEND\r\n\r\n", "Sie müssen")));
    // The second entry must land behind the first, which shows that the file is extended and not
    // rewritten.
    ASSERT_TRUE(MeldungAnhaengen(ordner.Name(), 2026, 3, MeldungsEintrag("X\r\n", "zwei")));
    EXPECT_EQ(DateiLesen(ordner.Name() + "kmeldungen/meldungen20263.txt"),
              "BEGIN 1\r\nEND\r\n\r\n\r\nMeldung=Sie m\xfc"
              "ssen\r\n\r\nX\r\n\r\nMeldung=zwei\r\n\r\n");
}

TEST(KartenSatz, CoiffeurRoundsNameTheirModeRowAndChoices) {
    // Cuts out the line that starts at the first "I=", without its CR LF. If a record had no such
    // line, substr would throw and the test would fail.
    const auto zeile4 = [](const TKartenSatzKopf& k) {
        const std::string t = KartenSatz(Runde(), k);
        const auto a = t.find("I=");
        return t.substr(a, t.find("\r\n", a) - a);
    };
    TKartenSatzKopf k;
    k.Modus = AlveraSchieber;
    // The form is written as C= even while Coiffeur is off; the flag set next adds T=, F= and P=.
    k.CoiffeurForm = 2;
    EXPECT_EQ(zeile4(k), "I=0 C=2");
    k.Coiffeur = true;
    k.CoiffeurModus = obenabe;
    k.CoiffeurReihe = 5;
    k.CoiffeurSchritt = 2;
    EXPECT_EQ(zeile4(k), "I=0 C=2 T=obenabe F=5 P=2");
    // A= and B= belong to this mode. Their fields stay set when the mode changes to DreiMalDrei
    // below, yet the line no longer shows them and has D1= to D3= instead.
    k.CoiffeurModus = Riesenslalom;
    k.RiesenslalomWechsel = 4;
    k.RiesenslalomModus = undenufe;
    EXPECT_EQ(zeile4(k), "I=0 C=2 T=Riesenslalom F=5 P=2 A=4 B=untenrauf");
    k.CoiffeurModus = DreiMalDrei;
    k.DreiMalDrei = {Herz, obenabe, leer};
    EXPECT_EQ(zeile4(k), "I=0 C=2 T=3x3 F=5 P=2 D1=Herz D2=obenabe D3=Leer");
}

TEST(KartenSatz, EachRoundGoesToTheDaysCardFileInWindows1252) {
    TTempOrdner ordner;
    // Here underscores part year, month and day, again without leading zeros.
    EXPECT_EQ(KartenDateiName(2026, 12, 4), "schieber/karten2026_12_4.txt");
    TKartenSatzKopf k;
    k.Modus = AlveraSchieber;
    k.Namen = {"", "Jürg", "B", "C", "D"};
    const std::string eins = KartenSatz(Runde(), k);
    // A different round number makes the two records differ, so the comparison below also checks
    // their order.
    k.Runde = 2;
    const std::string zwei = KartenSatz(Runde(), k);
    ASSERT_TRUE(KartenSatzAnhaengen(ordner.Name(), 2026, 12, 4, eins));
    ASSERT_TRUE(KartenSatzAnhaengen(ordner.Name(), 2026, 12, 4, zwei));
    const std::string datei = DateiLesen(ordner.Name() + "schieber/karten2026_12_4.txt");
    // Both records one after the other, in the system's code page.
    EXPECT_EQ(datei, common::Utf8ZuAnsi(eins + zwei));
    // Padding counts characters, not UTF-8 bytes: "Jürg" is four characters but five bytes, and
    // gets nine blanks before the colon just as "Beat" does.
    EXPECT_NE(datei.find("J\xfcrg         : Herz As, Herz K\xf6nig"), std::string::npos);
    EXPECT_EQ(common::AnsiZuUtf8(datei), eins + zwei);
    // Another day, another file.
    ASSERT_TRUE(KartenSatzAnhaengen(ordner.Name(), 2026, 12, 5, eins));
    EXPECT_EQ(DateiLesen(ordner.Name() + "schieber/karten2026_12_5.txt"), common::Utf8ZuAnsi(eins));
}

TEST(KartenSatz, CoiffeurReasoningGoesToTheDaysFileWithCrLfLines) {
    TTempOrdner ordner;
    EXPECT_EQ(CoiffeurDenkDateiName(2026, 12, 4), "schieber/codenk2026_12_4.txt");
    // Bare LF becomes CR LF. The text already ends with a line break and the entry adds its own,
    // hence the empty line before END.
    const std::string eins =
        CoiffeurDenkEintrag("14.12.2026", "18:05:00", "V123", "R=3 N=Jürg W=2\nP=0\nhviel=2\n");
    EXPECT_EQ(eins,
              "BEGIN\r\nT=14.12.2026, 18:05:00\r\nV123\r\nR=3 N=Jürg W=2\r\nP=0\r\nhviel=2\r\n\r\nEND\r\n");
    // Lines that end with CR LF already keep it single.
    const std::string zwei = CoiffeurDenkEintrag("14.12.2026", "18:09:00", "V9", "a\r\nb");
    // With no line break at its end, the text is followed directly by END.
    EXPECT_EQ(zwei, "BEGIN\r\nT=14.12.2026, 18:09:00\r\nV9\r\na\r\nb\r\nEND\r\n");
    ASSERT_TRUE(CoiffeurDenkAnhaengen(ordner.Name(), 2026, 12, 4, eins));
    ASSERT_TRUE(CoiffeurDenkAnhaengen(ordner.Name(), 2026, 12, 4, zwei));
    // The entries stay UTF-8 in memory; the conversion happens on the way into the file.
    EXPECT_EQ(DateiLesen(ordner.Name() + "schieber/codenk2026_12_4.txt"), common::Utf8ZuAnsi(eins + zwei));
}

}  // namespace
