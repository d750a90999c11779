#include "common/basisport.h"

#include <gtest/gtest.h>

#include "tests/common/tempordner.h"

using namespace common;

namespace {

// A port that is one is taken as it stands; anything else gives the default, and the port used
// is what the file holds afterwards.
TEST(BasisPort, APortOutOfRangeFallsBackToTheDefaultAndIsMendedInTheFile) {
    TempOrdner t;
    struct Fall {
        const char* gespeichert;
        int port;
    } faelle[] = {
        {nullptr, 7000}, {"7005", 7005}, {"0", 0},      {"65535", 65535}, {"65536", 7000},
        {"70000", 7000}, {"-1", 7000},   {"abc", 7000}, {"", 7000},       {"99999999999", 7000},
    };
    for (const Fall& f : faelle) {
        const std::string datei = t.Pfad + "werte.txt";
        {
            TMeinIniFile werte(datei);
            werte.EraseSection("VERBINDUNG");
            if (f.gespeichert) werte.WriteString("VERBINDUNG", "BASISPORT", f.gespeichert);
            werte.UpdateFile();
        }
        TMeinIniFile werte(datei);
        EXPECT_EQ(BasisPortLesen(werte), f.port) << (f.gespeichert ? f.gespeichert : "(keiner)");
        werte.UpdateFile();
        EXPECT_EQ(TMeinIniFile(datei).ReadString("VERBINDUNG", "BASISPORT", ""), std::to_string(f.port));
    }
}

}  // namespace
