#ifdef PATCHER_PROGRAMM
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "tests/patcher/paketbau.h"

using namespace patcher;

namespace {

struct Lauf {
    std::string fehlerAusgabe;
    int status = -1;
};

// Runs the installer with no display, its own HOME and data folder.
Lauf Starten(const TempOrdner& heim, const std::string& argumente) {
    const std::string befehl = "cd '" + heim.Str() + "' && env -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                               heim.Str() + "' XDG_DATA_HOME='" + heim.Str() +
                               "daten' QT_QPA_PLATFORM= '" PATCHER_PROGRAMM "' " + argumente +
                               " 2>&1 </dev/null";
    Lauf l;
    std::FILE* p = ::popen(befehl.c_str(), "r");
    std::array<char, 512> puffer;
    while (std::size_t n = std::fread(puffer.data(), 1, puffer.size(), p))
        l.fehlerAusgabe.append(puffer.data(), n);
    const int s = ::pclose(p);
    l.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return l;
}

}  // namespace

TEST(PatcherProgram, BatchWithoutDisplayReportsOnStandardErrorAndFails) {
    TempOrdner heim;
    const Lauf l = Starten(heim, "paket.zip '" + heim.Str() + "fehlt'");
    EXPECT_NE(l.status, 0);
    EXPECT_NE(l.fehlerAusgabe.find("is not an .Upd-file."), std::string::npos) << l.fehlerAusgabe;
    EXPECT_NE(l.fehlerAusgabe.find("does not exist."), std::string::npos) << l.fehlerAusgabe;
}

TEST(PatcherProgram, BatchSeriesAppliesAndKeepsItsCounter) {
    TempOrdner heim;
    std::filesystem::create_directories(heim.pfad / "ziel");
    DateiSchreiben(heim.pfad / "kv001.upd", PaketBytes(Nutzlast({HinzuEintrag("a.txt", BytesVon("a"))})));
    DateiSchreiben(heim.pfad / "kv002.upd", PaketBytes(Nutzlast({HinzuEintrag("b.txt", BytesVon("b"))})));
    const std::string zaehler = "'SOFTWARE\\Zavudorude\\UpdateNr'";
    // The target is named by its complete path: a relative one is refused.
    const std::string ziel = " '" + heim.Str() + "ziel' ";
    Lauf l = Starten(heim, "'kv???.upd'" + ziel + zaehler);
    EXPECT_EQ(l.status, 0) << l.fehlerAusgabe;
    EXPECT_EQ(DateiLesen(heim.pfad / "ziel" / "b.txt"), BytesVon("b"));
    EXPECT_TRUE(std::filesystem::exists(heim.pfad / "ziel" / "kv002.log"));
    // A second run finds nothing newer than the counter's 002.
    l = Starten(heim, "'kv???.upd'" + ziel + zaehler);
    EXPECT_NE(l.status, 0);
    EXPECT_NE(l.fehlerAusgabe.find("There is no newer .Upd-file than:"), std::string::npos)
        << l.fehlerAusgabe;
    EXPECT_NE(l.fehlerAusgabe.find("kv002.Upd"), std::string::npos) << l.fehlerAusgabe;
    // A failed package shows its log on standard error and fails the run.
    DateiSchreiben(heim.pfad / "kaputt.upd", BytesVon("nothing"));
    l = Starten(heim, "kaputt.upd" + ziel);
    EXPECT_NE(l.status, 0);
    EXPECT_NE(l.fehlerAusgabe.find("Error in Update !"), std::string::npos) << l.fehlerAusgabe;
}
#endif
