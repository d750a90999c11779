/*
 * Checks how an edition gives the program its name, texts and pictures. The placeholder XYX is
 * replaced by the product name in single texts and through a whole menu tree. Loading reads an
 * optional edition file and then hands the pictures it finds to an interface, first those of the
 * program folder and then those of the data folder. Menu and pictures are doubles in memory, while
 * the folders are real temporary ones, so the search for files runs as it would in use.
 */
#include "duzo/shell/edition.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/duzo/shell/dienste_testhilfe.h"

using namespace common;
using namespace duzo;
using namespace duzo::shell;

namespace {

// A menu tree in memory that owns its entries. With Wirft set, reading the caption throws, which
// stands for a broken menu entry.
struct TTestMenu : TMenuEintrag {
    std::string FCaption, FName;
    bool FSichtbar = true;
    bool Wirft = false;
    std::vector<std::unique_ptr<TTestMenu>> Unter;

    TTestMenu(std::string caption, std::string name = {})
        : FCaption(std::move(caption)), FName(std::move(name)) {}
    TTestMenu& Neu(std::string caption, std::string name = {}) {
        // Each entry has its own allocation, so the references that the tests keep stay valid
        // while the vector grows.
        Unter.push_back(std::make_unique<TTestMenu>(std::move(caption), std::move(name)));
        return *Unter.back();
    }
    std::string Caption() const override {
        if (Wirft) throw std::runtime_error("kaputt");
        return FCaption;
    }
    void SetCaption(const std::string& c) override { FCaption = c; }
    std::string Name() const override { return FName; }
    bool Visible() const override { return FSichtbar; }
    void SetVisible(bool s) override { FSichtbar = s; }
    int Anzahl() const override { return static_cast<int>(Unter.size()); }
    TMenuEintrag& Eintrag(int i) override { return *Unter.at(static_cast<std::size_t>(i)); }
};

struct TTestBilder : TEditionsBilder {
    std::vector<std::pair<std::string, std::string>> Geladen;
    std::string Fehlerhaft;
    bool BildLaden(const std::string& bild, const std::string& datei) override {
        // A picture that fails is not recorded, so Geladen holds successful loads only.
        if (bild == Fehlerhaft) return false;
        Geladen.emplace_back(bild, datei);
        return true;
    }
};

TEST(EditionsText, EditionOneTexts) {
    EXPECT_EQ(EditionsText(1, 1), "Tavolina!!");
    EXPECT_EQ(EditionsText(1, 4), "kvOnline");
    EXPECT_EQ(EditionsText(1, 14), "kvOnline.exe");
    EXPECT_EQ(EditionsText(1, 6), EditionsText(1, 5));
    EXPECT_NE(EditionsText(1, 11).find("/cgi-bin/kvonline/turnier2.exe"), std::string::npos);
    // Numbers without a text give an empty string and no error, and so does an edition other than
    // 1.
    for (int art : {0, 8, 12, 13, 15, -1}) EXPECT_EQ(EditionsText(1, art), "") << art;
    EXPECT_EQ(EditionsText(2, 1), "");
}

TEST(TextErsetzen, ReplacesEveryOccurrenceOnce) {
    // The replacement contains the search text. It must not be searched again, or the text would
    // keep growing. In the same way "aaaa" has two matches of "aa" and ends as "aa", without a
    // second pass that would shorten it to "a".
    EXPECT_EQ(TextErsetzen("XYX", "aXYXb", "XYX und XYX"), "aXYXb und aXYXb");
    EXPECT_EQ(TextErsetzen("", "z", "abc"), "abc");
    EXPECT_EQ(TextErsetzen("aa", "a", "aaaa"), "aa");
    TTestLog log;
    TEdition edition(log);
    EXPECT_EQ(edition.ProduktnameEinsetzen("About XYX"), "About Tavolina!!");
    EXPECT_EQ(edition.ProduktnameEinsetzen("Spiel"), "Spiel");
    EXPECT_EQ(ProgrammDateiName("kvOnline.EXE"), "kvOnline");
    // The extension is removed whatever its case, but not when nothing would be left of the name.
    EXPECT_EQ(ProgrammDateiName(".exe"), ".exe");
}

TEST(Menu, CaptionsOfAllLevelsGetTheProductName) {
    TTestLog log;
    TEdition edition(log);
    TTestMenu haupt("");
    auto& datei = haupt.Neu("XYX");
    datei.Neu("Über XYX").Neu("XYX Turnier");
    haupt.Neu("Hilfe");
    edition.menuCaptionsAnpassen(haupt);
    EXPECT_EQ(datei.FCaption, "Tavolina!!");
    EXPECT_EQ(datei.Unter[0]->FCaption, "Über Tavolina!!");
    EXPECT_EQ(datei.Unter[0]->Unter[0]->FCaption, "Tavolina!! Turnier");
    EXPECT_EQ(haupt.Unter[1]->FCaption, "Hilfe");
    EXPECT_TRUE(log.Tags.empty());
}

// The error ends only the level it occurs on: "XYX c", which follows the broken entry, keeps its
// placeholder, while the parent before it and the parent's next sibling are still changed.
TEST(Menu, AFailingCaptionStopsItsLevelAndIsLoggedOnce) {
    TTestLog log;
    TEdition edition(log);
    TTestMenu haupt("");
    auto& datei = haupt.Neu("XYX a");
    datei.Neu("XYX b").Wirft = true;
    datei.Neu("XYX c");
    haupt.Neu("XYX d");
    edition.menuCaptionsAnpassen(haupt);
    EXPECT_EQ(log.Tags, std::vector<std::string>{"MenuItemAnpassen"});
    EXPECT_EQ(datei.FCaption, "Tavolina!! a");
    EXPECT_EQ(datei.Unter[1]->FCaption, "XYX c");
    EXPECT_EQ(haupt.Unter[1]->FCaption, "Tavolina!! d");
}

struct EditionLadenTest : ::testing::Test {
    TTempOrdner Programm, Daten;
    TTestLog Log;
    TEdition Edition{Log};
    TTestBilder Bilder;
    std::string AlveraName;
    // Creates the edition folder on demand. A test that does not call it runs without one, which
    // is the case the first test needs.
    std::string EditionsOrdner(const TTempOrdner& o) {
        const std::string ordner = o.Name() + "kvOnline/spec_edition/";
        std::filesystem::create_directories(ordner);
        return ordner;
    }
};

TEST_F(EditionLadenTest, WithoutEditionFoldersEditionOneShowsTheTable) {
    Edition.EditionLaden(Programm.Name(), Daten.Name(), Bilder, AlveraName);
    EXPECT_EQ(Edition.Edition, 1);
    EXPECT_TRUE(Edition.TischAnzeigen);
    EXPECT_EQ(AlveraName, "Tavolina!! Schieber");
    EXPECT_TRUE(Bilder.Geladen.empty());
}

TEST_F(EditionLadenTest, EditionFileIsReadButTheEditionStaysOne) {
    // JV=2 asks for another edition and has no effect, whereas the setting for the table is taken
    // from the same file.
    DateiAnlegen(EditionsOrdner(Programm) + "speced.txt", "[Version]\r\nJV=2\r\n[Tisch]\r\nanzeigen=0\r\n");
    Edition.EditionLaden(Programm.Name(), Daten.Name(), Bilder, AlveraName);
    EXPECT_EQ(Edition.Edition, 1);
    EXPECT_FALSE(Edition.TischAnzeigen);
}

// The order matters because both folders may hold the same picture: "dtkart" is loaded twice, and
// the version from the data folder comes last and so has the final say.
TEST_F(EditionLadenTest, PicturesOfTheDataFolderComeLast) {
    const std::string p = EditionsOrdner(Programm), d = EditionsOrdner(Daten);
    DateiAnlegen(p + "dtkarten.bmp", "x");
    DateiAnlegen(p + "ranglisten.bmp", "x");
    DateiAnlegen(d + "dtkarten.bmp", "y");
    Edition.EditionLaden(Programm.Name(), Daten.Name(), Bilder, AlveraName);
    ASSERT_EQ(Bilder.Geladen.size(), 3u);
    EXPECT_EQ(Bilder.Geladen[0], std::make_pair(std::string("dtkart"), p + "dtkarten.bmp"));
    EXPECT_EQ(Bilder.Geladen[1].first, "ranglisten");
    EXPECT_EQ(Bilder.Geladen[2], std::make_pair(std::string("dtkart"), d + "dtkarten.bmp"));
}

TEST_F(EditionLadenTest, APictureThatFailsStopsTheLoading) {
    const std::string p = EditionsOrdner(Programm), d = EditionsOrdner(Daten);
    DateiAnlegen(p + "namen_trumpf.bmp", "x");
    DateiAnlegen(p + "dtkarten.bmp", "x");
    DateiAnlegen(p + "frzkarten.bmp", "x");
    DateiAnlegen(d + "boxbitmap.bmp", "x");
    // The picture before it is loaded already and stays recorded. Everything after it is skipped,
    // including the data folder, and the failure is logged once.
    Bilder.Fehlerhaft = "dtkart";
    Edition.EditionLaden(Programm.Name(), Daten.Name(), Bilder, AlveraName);
    ASSERT_EQ(Bilder.Geladen.size(), 1u);
    EXPECT_EQ(Bilder.Geladen[0].first, "namentrumpf");
    EXPECT_EQ(Log.Tags, std::vector<std::string>{"ueberschreiben"});
}

}  // namespace
