/*
 * Checks how playing-strength settings are read from and turned back into key/value texts, and
 * when the hint about a slow PC appears. Loading pulls each setting through a lookup callback, so
 * a plain map stands in for the ini file. Saving returns its result as data: the pairs to write,
 * an error flag, messages and the marks for faulty input fields. The tests need no dialog or file
 * for this.
 */
#include "duzo/players/spielstaerke.h"

#include <gtest/gtest.h>

#include <map>

namespace duzo::players {
namespace {

// The map drops the order and collapses repeated keys, so a size check counts distinct keys; order
// has to be checked on Schluessel itself.
std::map<std::string, std::string> Geschrieben(const TSpielstaerkeSpeichern& e) {
    return {e.Schluessel.begin(), e.Schluessel.end()};
}

TEST(Spielstaerke, LadenNimmtDieVorgabenFuerFehlendeSchluessel) {
    const std::map<std::string, std::string> ini = {{"PCSpielLevel", "240"}, {"TrumpfenThread", "0"}};
    const TSpielstaerkeWerte w = SpielstaerkeLaden([&](const std::string& k) -> std::optional<std::string> {
        const auto it = ini.find(k);
        if (it == ini.end()) return std::nullopt;
        return it->second;
    });
    EXPECT_EQ(w.PCSpielLevel, 240);
    EXPECT_FALSE(w.TrumpfenThread);
    // This key and the two below are missing from the map, so the lookup's nullopt must yield the
    // defaults.
    EXPECT_EQ(w.Trainingsstaerke, 3);
    EXPECT_EQ(w.Schieber_TRZeit, "2000");
    EXPECT_TRUE(w.Sch_MAZ_verwenden);
}

TEST(Spielstaerke, GueltigeWerteWerdenAlleGeschrieben) {
    TSpielstaerkeWerte w;
    w.Trainingsstaerke = 1;
    w.Schieber_TRZeit = "3000";
    w.TrumpfMaxZeit = "12";
    const TSpielstaerkeSpeichern e = SpielstaerkeSpeichern(w);
    EXPECT_FALSE(e.Fehler);
    EXPECT_TRUE(e.Meldungen.empty());
    const auto k = Geschrieben(e);
    EXPECT_EQ(k.size(), 9u);
    EXPECT_EQ(k.at("Trainingsstaerke"), "1");
    EXPECT_EQ(k.at("Schieber_TRZeit"), "3000");
    EXPECT_EQ(k.at("TrumpfMaxZeit"), "12");
    EXPECT_EQ(e.Schluessel.front().first, "Trainingsstaerke");
}

TEST(Spielstaerke, ZuKurzeUeberlegzeitBlockiertDieZeitenUndLaesstDenDialogOffen) {
    TSpielstaerkeWerte w;
    // 150 lies under the 200 ms limit, while 3000 is valid; its key is still withheld along with
    // the faulty one.
    w.Schieber_TRZeit = "150";
    w.Schieber_MAZeit = "3000";
    const TSpielstaerkeSpeichern e = SpielstaerkeSpeichern(w);
    EXPECT_TRUE(e.Fehler);
    EXPECT_TRUE(e.Edit1Gelb);
    EXPECT_FALSE(e.Edit2Gelb);
    ASSERT_EQ(e.Meldungen.size(), 1u);
    EXPECT_EQ(e.Meldungen[0], "Die maximale Überlegzeit muss im Intervall 200ms-10sec liegen.");
    const auto k = Geschrieben(e);
    for (const char* nicht : {"Schieber_TRZeit", "Schieber_MAZeit", "TrumpfMaxZeit"})
        EXPECT_EQ(k.count(nicht), 0u) << nicht;
    for (const char* doch : {"Trainingsstaerke", "Sch_TRZ_verwenden", "Sch_MAZ_verwenden", "PCTrumpfenLevel",
                             "PCSpielLevel", "TrumpfenThread"})
        EXPECT_EQ(k.count(doch), 1u) << doch;
}

TEST(Spielstaerke, TrumpfzeitAusserhalbUndKeineZahl) {
    // 4 and 21 miss the range 5 to 20 by one; text that is no number gets the same message.
    for (const char* zeit : {"4", "21", "acht"}) {
        TSpielstaerkeWerte w;
        w.TrumpfMaxZeit = zeit;
        const TSpielstaerkeSpeichern e = SpielstaerkeSpeichern(w);
        EXPECT_TRUE(e.Fehler) << zeit;
        EXPECT_TRUE(e.TrumpfZeitGelb);
        ASSERT_EQ(e.Meldungen.size(), 1u);
        EXPECT_EQ(e.Meldungen[0], "Die maximale Trumpfmach-Überlegzeit muss im Intervall 5s-20sec liegen.");
        // An error doesn't mean an empty result: pairs accepted earlier remain in the list.
        EXPECT_EQ(Geschrieben(e).count("Schieber_TRZeit"), 1u) << "written before the error";
    }
}

TEST(Spielstaerke, PCPowerHinweisNurZwischenNullUndHundert) {
    // Both ends are exclusive, so 0 and 100 give no hint, nor does a negative value.
    EXPECT_FALSE(PCPowerHinweis(0, "Duzo"));
    EXPECT_FALSE(PCPowerHinweis(100, "Duzo"));
    EXPECT_FALSE(PCPowerHinweis(-1, "Duzo"));
    const auto h = PCPowerHinweis(64, "Duzo");
    ASSERT_TRUE(h);
    EXPECT_EQ(*h,
              "Dein PC erreicht beim Trumpfen 64% der von dir eingestellten Leistung.\n\nWenn du einen "
              "schnelleren PCs "
              "kaufst, dann wird Duzo tiefer denken...");
}

}  // namespace
}  // namespace duzo::players
