// The rankings window: the menu's bands, the lists read from the files the game writes (a length
// byte beyond its field and a short last record on disk), the Schieber lists opened.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <filesystem>
#include <fstream>

#include "duzo/engine/schieberresultate.h"
#include "duzo/table/ranglistenfenster.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo;
using namespace duzo::table;
namespace fs = std::filesystem;

namespace {

// Goes through the program's own RanglistenSatzBytes, so a test starts from a well-formed record
// and can then damage single bytes of it. The place counts are the same in each record, because no
// check on a loaded list looks at them.
TBytes Satz(std::uint8_t disziplin, bool echt, std::int32_t rang, const std::string& name) {
    TRanglistenSatz s;
    s.Disziplin = disziplin;
    s.Echt = echt;
    s.Rang = rang;
    s.Name = name;
    s.Anzahl = {3, 2, 1, 0};
    return RanglistenSatzBytes(s);
}

// Writes the records back to back with nothing between them, so a reader has to find each one by
// the fixed record length. The rest parameter adds that many filler bytes, which stand for a last
// record that was cut off while being written.
void Schreiben(const fs::path& datei, const std::vector<TBytes>& saetze, std::size_t rest = 0) {
    std::ofstream f(datei, std::ios::binary);
    for (const TBytes& b : saetze)
        f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    for (std::size_t i = 0; i < rest; ++i) f.put('\x07');
}

TEST(Ranglistenmenu, TrefferDerBaender) {
    // Each pair is a y position and the entry expected there, with 0 for no entry. The values sit
    // on both sides of an edge: 4 misses and 5 hits entry 1, 22 is its last row and 23 belongs to
    // entry 2. Between 187 and 204 lies a gap that must not select anything.
    const std::pair<int, int> faelle[] = {{4, 0},   {5, 1},    {22, 1},   {23, 2},   {187, 10}, {188, 0},
                                          {203, 0}, {204, 11}, {243, 11}, {258, 12}, {297, 12}, {298, 0}};
    for (auto [y, eintrag] : faelle) EXPECT_EQ(RanglistenMenuTreffer(y), eintrag) << y;
    // The list a game opens with has its own numbering, the same one the menu hits return, so
    // Guggitaler leads to entry 4 and the Schieber to entry 11.
    EXPECT_EQ(RanglistenStartListe(Guggitaler), 4);
    EXPECT_EQ(RanglistenStartListe(AlveraSchieber), 11);
    EXPECT_EQ(RanglistenTitel(1), "Rangliste Differenzler");
    EXPECT_EQ(RanglistenTitel(11), "Gesamtrangliste");
    EXPECT_EQ(RanglistenTitel(12), "Medaillenspiegel");
}

TEST(Ranglisten, ListenAusDenDateienUndDasFensterDazu) {
    FensterAnwendung();
    tischtest::TTestOrdner ordner;
    const fs::path o = ordner.Pfad();
    std::vector<TBytes> einzel;
    // Seventy records are ten more than a list may show, and they stand before the Differenzler
    // ones. Loading list 1 therefore also proves that records are picked by discipline and that
    // the limit of 60 does not count records of another game.
    for (int i = 0; i < 70; ++i)
        einzel.push_back(Satz(Guggitaler, i == 0, i + 1, "Spieler" + std::to_string(i)));
    einzel.push_back(Satz(Differenzler, true, 1, "Beat"));
    // A length byte beyond its field: the name stops at the field's 20 characters.
    TBytes kaputt = Satz(Differenzler, false, 2, "Anna");
    // Byte 8 holds the name's length and bytes 9 to 28 its 20 characters. With all 20 set to x, a
    // reader that believed the 200 would run into the bytes after the name, and the result would
    // no longer be exactly twenty x.
    kaputt[8] = 200;
    for (std::size_t i = 9; i < 29; ++i) kaputt[i] = 'x';
    einzel.push_back(kaputt);
    Schreiben(o / "einzel.res", einzel, 20);  // a short last record is dropped

    const auto diff = RanglisteLaden(o.string(), 1);
    ASSERT_EQ(diff.size(), 2u);
    EXPECT_EQ(diff[0].Name, "Beat");
    EXPECT_EQ(diff[1].Name, std::string(20, 'x'));
    // At most 60 records of a list.
    EXPECT_EQ(RanglisteLaden(o.string(), 4).size(), 60u);
    // The overall ranking has no file in this folder; a missing file gives an empty list and no
    // error.
    EXPECT_TRUE(RanglisteLaden(o.string(), 11).empty());

    TRanglistenForm f(o.string(), Differenzler);
    EXPECT_EQ(f.Gewaehlt(), 1);
    EXPECT_EQ(f.windowTitle().toStdString(), "Rangliste Differenzler");
    ASSERT_EQ(f.Liste()->count(), 2);
    EXPECT_TRUE(f.Liste()->item(0)->text().contains("1. Beat"));
    // Hovering highlights, leaving over the list removes it, the selection stays.
    f.MenuBewegung(30);
    EXPECT_EQ(f.Hervorgehoben(), 2);
    f.MenuVerlassen();
    EXPECT_EQ(f.Hervorgehoben(), 0);
    EXPECT_EQ(f.Gewaehlt(), 1);
    // The overall ranking without its file: the empty list.
    f.MenuKlick(210);
    EXPECT_EQ(f.Gewaehlt(), 11);
    ASSERT_EQ(f.Liste()->count(), 1);
    EXPECT_EQ(f.Liste()->item(0)->text().toStdString(), "Noch keine Matchspiele");

    std::vector<std::string> geoeffnet;
    // Replaces the opening of a text file, so no outside program starts. Just the file name is
    // kept, since the folder differs from run to run.
    f.Oeffnen = [&](const std::string& p) {
        geoeffnet.push_back(fs::path(p).filename().string());
        return true;
    };
    // The stream is a temporary and closes at the end of this statement, so the file is on disk
    // before the window looks for it.
    std::ofstream(o / "Gesamtwertung.txt") << "x";
    f.TextRanglistenOeffnen();
    EXPECT_EQ(geoeffnet, std::vector<std::string>{"Gesamtwertung.txt"});
}

// The rows as the window draws them: rank right-aligned before x 45, a long name cut before the
// place counts, the counts right-aligned to their columns; the menu's highlight goes when the
// pointer leaves the menu or moves over the window.
TEST(Ranglisten, ZeilenUndHervorhebungWieGezeichnet) {
    // Font metrics and text drawing need a running Qt application, so this comes before the
    // painter.
    FensterAnwendung();
    TRanglistenSatz satz;
    satz.Rang = 7;
    satz.Name = "Ueberlangername Mitnachnamen Undnochmehr";
    satz.Anzahl = {1, 2, 3, 4};
    // Qt leaves the pixels of a new QImage uninitialised. The checks for empty gaps therefore rely
    // on the row filling its whole rectangle with a light background.
    QImage bild(361, 39, QImage::Format_RGB32);
    QPainter p(&bild);
    RanglistenZeileZeichnen(p, bild.rect(), &satz);
    p.end();
    // Looks for one dark pixel in the columns x0 to x1, both included, over the full height. Text
    // is found this way without comparing glyphs, which differ between machines.
    const auto dunkel = [&](int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            for (int y = 0; y < bild.height(); ++y)
                if (qGray(bild.pixel(x, y)) < 60) return true;
        return false;
    };
    EXPECT_TRUE(dunkel(20, 45)) << "the rank";
    EXPECT_FALSE(dunkel(46, 51)) << "the rank ends at x 45";
    EXPECT_TRUE(dunkel(52, 120)) << "the name";
    // The name is cut to the width minus "99" minus 172; the first count stands right of it.
    QFont f("Arial");
    // Size and weight have to match the font of the drawn row; otherwise platz and the shortened
    // name would be measured differently from what is on the image.
    f.setPixelSize(25);
    f.setBold(true);
    const QFontMetrics m(f);
    const int platz = 361 - m.horizontalAdvance("99") - 172;
    const std::string kurz = RanglistenNameKuerzen(satz.Name, platz, [&](const std::string& t) {
        return m.horizontalAdvance(QString::fromUtf8(t.c_str()));
    });
    EXPECT_LT(kurz.size(), satz.Name.size());
    EXPECT_LE(m.horizontalAdvance(QString::fromUtf8(kurz.c_str())), platz);
    // The first count ends at 361 - 150 + 35 = 246. The columns from just behind the name's space
    // up to 20 before that edge must stay empty, even with a name too long for its field.
    EXPECT_FALSE(dunkel(52 + platz + 2, 361 - 150 + 35 - 20)) << "the name runs into the counts";
    for (int i = 1; i <= 4; ++i) {
        // The right edges are 246, 281, 316 and 351, one column every 35 pixels.
        const int rechts = 361 - 150 + 35 * i;
        EXPECT_TRUE(dunkel(rechts - 16, rechts)) << "count " << i;
    }
    EXPECT_FALSE(dunkel(361 - 150 + 35 * 4 + 2, 360)) << "the last count ends at its column";
    // A UTF-8 name loses whole characters.
    EXPECT_EQ(
        RanglistenNameKuerzen("Jürg", 2, [](const std::string& t) { return static_cast<int>(t.size()); }),
        "J");

    tischtest::TTestOrdner ordner;
    TRanglistenForm form(ordner.Pfad().string(), Differenzler);
    QWidget* menu = form.findChild<QWidget*>("blank");
    ASSERT_NE(menu, nullptr);
    form.MenuBewegung(30);
    ASSERT_EQ(form.Hervorgehoben(), 2);
    QEvent weg(QEvent::Leave);
    // sendEvent delivers at once, without an event loop, so the highlight can be checked on the
    // next line.
    QCoreApplication::sendEvent(menu, &weg);
    EXPECT_EQ(form.Hervorgehoben(), 0);
    form.MenuBewegung(30);
    // This event goes to the form itself and not to the menu, as when the pointer has moved on
    // without the menu getting a Leave.
    QMouseEvent ueberDemFenster(QEvent::MouseMove, QPointF(480, 20), QPointF(480, 20), Qt::NoButton,
                                Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &ueberDemFenster);
    EXPECT_EQ(form.Hervorgehoben(), 0);
    EXPECT_EQ(form.Gewaehlt(), 1);
}

TEST(SchieberRanglisten, LeerMeldetSichSonstDerZuletztGespielteVorn) {
    tischtest::TTestOrdner ordner;
    const fs::path o = ordner.Pfad();
    std::vector<std::string> geoeffnet, meldungen;
    auto oeffnen = [&](const std::string& p) {
        geoeffnet.push_back(fs::path(p).filename().string());
        return true;
    };
    auto melden = [&](const std::string& t) { meldungen.push_back(t); };
    // Without result files nothing is opened; the message takes the place of the lists.
    EXPECT_TRUE(SchieberRanglistenZeigen(o.string(), "15.12.2026", false, oeffnen, melden).empty());
    EXPECT_EQ(meldungen, std::vector<std::string>{"Die Schieberranglisten sind noch leer."});
    TNamen namen{{"Beat", "Anna", "Urs", "Vreni"}};
    // The last argument of SchieberResultatDatei picks one of the two result files. Both are
    // filled, so that the next calls have an order to decide.
    ASSERT_TRUE(SchieberErgebnisseEintragen(SchieberResultatDatei(o, false), namen,
                                            TWerte{{1000, 800, 1000, 800}}, 46000));
    ASSERT_TRUE(SchieberErgebnisseEintragen(SchieberResultatDatei(o, true), namen,
                                            TWerte{{1000, 800, 1000, 800}}, 46000));
    SchieberRanglistenZeigen(o.string(), "15.12.2026", false, oeffnen, melden);
    // The file opened last ends up in front, so the wanted list comes second. With false that is
    // R100_Schieber.txt, with true the one ending in _C.
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"R100_Schieber_C.txt", "R100_Schieber.txt"}));
    geoeffnet.clear();
    SchieberRanglistenZeigen(o.string(), "15.12.2026", true, oeffnen, melden);
    EXPECT_EQ(geoeffnet.back(), "R100_Schieber_C.txt");
    // The one message is from the empty folder; the later calls added none.
    EXPECT_EQ(meldungen.size(), 1u);
}

}  // namespace
