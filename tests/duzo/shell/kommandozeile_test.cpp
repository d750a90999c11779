/*
 * Checks how the start parameters are split into a start by the online client, with a window
 * handle or a port and address, and a user name. VonOnlineGestartet() is called before the fields
 * are read, since the parse fills them and its result is then kept. User names that could form a
 * path outside the data folder are left out of Benutzer and kept apart in AbgelehnterBenutzer.
 */
#include "duzo/shell/kommandozeile.h"

#include <gtest/gtest.h>

using namespace duzo;
using namespace duzo::shell;

TEST(Kommandozeile, StartsByTheOnlineClientAndPerUserStarts) {
    struct Fall {
        std::vector<std::string> parameter;
        bool vonOnline;
        std::int64_t handle;
        std::string port, adresse, benutzer;
    };
    // A bad number spoils the whole parameter: with "12x45" or "47a1" the user name stays empty as
    // well. An empty name after a valid port and address still counts as an online start.
    const Fall faelle[] = {
        {{}, false, 0, "", "", ""},
        {{"/WMC:12345/USER:anna"}, true, 12345, "", "", "anna"},
        {{"/WMC:12x45/USER:anna"}, false, 0, "", "", ""},
        {{"/PORT:4711/ADDR:127.0.0.1/USER:Beat Muster"}, true, 0, "4711", "127.0.0.1", "Beat Muster"},
        {{"/PORT:47a1/ADDR:127.0.0.1/USER:beat"}, false, 0, "", "", ""},
        {{"/PORT:4711/ADDR:127.0.0.1/USER:"}, true, 0, "4711", "127.0.0.1", ""},
        {{"USERclaudia"}, false, 0, "", "", "claudia"},
        {{"/USER:dora"}, false, 0, "", "", "dora"},
        // Two parameters are never a start by the online client.
        {{"/WMC:1/USER:a", "x"}, false, 0, "", "", ""},
    };
    for (const auto& f : faelle) {
        TKommandozeile k(f.parameter);
        EXPECT_EQ(k.VonOnlineGestartet(), f.vonOnline) << testing::PrintToString(f.parameter);
        EXPECT_EQ(k.OnlineFensterHandle, f.handle);
        EXPECT_EQ(k.OnlinePort, f.port);
        EXPECT_EQ(k.OnlineAdresse, f.adresse);
        EXPECT_EQ(k.Benutzer, f.benutzer);
    }
}

TEST(Kommandozeile, UserNamesThatCouldLeaveTheDataFolderAreRefused) {
    // Two dots in a row are refused even inside a name, while the single dot of "a.b" passes
    // below.
    const std::vector<std::string> namen = {"../x", "a/b", "a\\b", "..", "a..b", "a\nb", "a\tb", "a\x7f"};
    for (const auto& name : namen) {
        // The same names go through each form of parameter that carries a user, so no form can
        // skip the check.
        for (const std::string kopf : {"USER", "/USER:", "/WMC:5/USER:", "/PORT:1/ADDR:h/USER:"}) {
            TKommandozeile k({kopf + name});
            k.VonOnlineGestartet();
            EXPECT_EQ(k.Benutzer, "") << kopf << name;
            EXPECT_EQ(k.AbgelehnterBenutzer, name);
        }
    }
    EXPECT_TRUE(BenutzerNameZulaessig("Hans-Peter Müller"));
    EXPECT_TRUE(BenutzerNameZulaessig("a.b"));
    EXPECT_FALSE(BenutzerNameZulaessig(""));
}

TEST(Kommandozeile, ParsedOnceAndKept) {
    TKommandozeile k({"/WMC:7/USER:x"});
    EXPECT_TRUE(k.VonOnlineGestartet());
    // With the parameters gone, a second parse would answer false; true shows that the first
    // result was kept.
    k.Parameter = {};
    EXPECT_TRUE(k.VonOnlineGestartet());
    EXPECT_EQ(TKommandozeile({"a b", "c"}).ParameterVerbunden(), "a b c");
}
