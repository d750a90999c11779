// A sealed secret opens only with the key file of its installation, which only the user can read;
// an old plain value is read as it stands.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/dateiersetzen.h"
#include "common/geheimnis.h"
#include "tests/common/tempordner.h"

namespace fs = std::filesystem;

TEST(Geheimnis, ASealedValueHidesTheSecretAndOpensOnlyWithItsKey) {
    TempOrdner t;
    const fs::path schluessel = t.Pfad + "a.key";
    const std::string wert = GeheimnisVersiegeln(schluessel, "Jass4711");
    EXPECT_TRUE(IstVersiegelt(wert));
    EXPECT_EQ(wert.find("Jass4711"), std::string::npos);
    EXPECT_EQ(GeheimnisOeffnen(schluessel, wert), "Jass4711");
    // Each seal is new; both open.
    const std::string zweiter = GeheimnisVersiegeln(schluessel, "Jass4711");
    EXPECT_NE(zweiter, wert);
    EXPECT_EQ(GeheimnisOeffnen(schluessel, zweiter), "Jass4711");
    // The key file belongs to the user alone.
    const auto rechte = fs::status(schluessel).permissions();
    EXPECT_EQ(rechte & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // Another installation's key, a changed value, a cut value, a missing key: nothing.
    const fs::path anderer = t.Pfad + "b.key";
    GeheimnisVersiegeln(anderer, "x");
    EXPECT_EQ(GeheimnisOeffnen(anderer, wert), "");
    std::string geaendert = wert;
    geaendert.back() = geaendert.back() == '0' ? '1' : '0';
    EXPECT_EQ(GeheimnisOeffnen(schluessel, geaendert), "");
    EXPECT_EQ(GeheimnisOeffnen(schluessel, wert.substr(0, 20)), "");
    EXPECT_EQ(GeheimnisOeffnen(t.Pfad + "fehlt.key", wert), "");
    EXPECT_FALSE(fs::exists(t.Pfad + "fehlt.key"));
}

TEST(Geheimnis, AnOldPlainValueIsReadAsItStandsAndNothingSealsToNothing) {
    TempOrdner t;
    EXPECT_EQ(GeheimnisOeffnen(t.Pfad + "a.key", "altesPasswort"), "altesPasswort");
    EXPECT_EQ(GeheimnisVersiegeln(t.Pfad + "a.key", ""), "");
}

TEST(Geheimnis, ACheckValueKnowsItsSecretAgainButShowsNoPlainHashOfIt) {
    TempOrdner t;
    const fs::path schluessel = t.Pfad + "a.key";
    const std::string wert = GeheimnisPruefwert(schluessel, "Beat17-Jass");
    EXPECT_TRUE(GeheimnisPruefwertPasst(schluessel, wert, "Beat17-Jass"));
    EXPECT_FALSE(GeheimnisPruefwertPasst(schluessel, wert, "Beat17-jass"));
    // Salted: the same secret gives another value each time, both known again.
    const std::string zweiter = GeheimnisPruefwert(schluessel, "Beat17-Jass");
    EXPECT_NE(zweiter, wert);
    EXPECT_TRUE(GeheimnisPruefwertPasst(schluessel, zweiter, "Beat17-Jass"));
    // Keyed: another installation, a changed or cut value, an old plain MD5 never match.
    GeheimnisPruefwert(t.Pfad + "b.key", "x");
    EXPECT_FALSE(GeheimnisPruefwertPasst(t.Pfad + "b.key", wert, "Beat17-Jass"));
    std::string geaendert = wert;
    geaendert.back() = geaendert.back() == '0' ? '1' : '0';
    EXPECT_FALSE(GeheimnisPruefwertPasst(schluessel, geaendert, "Beat17-Jass"));
    EXPECT_FALSE(GeheimnisPruefwertPasst(schluessel, wert.substr(0, 40), "Beat17-Jass"));
    EXPECT_FALSE(GeheimnisPruefwertPasst(schluessel, "0123456789ABCDEF0123456789ABCDEF", "Beat17-Jass"));
}
