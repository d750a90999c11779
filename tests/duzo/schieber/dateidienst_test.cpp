// The data folder's files of the Schieber player survive a kill of their writer.
#include "duzo/schieber/dateidienst.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/toetentest.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace duzo::schieber;

TEST(OrdnerDateien, AKilledWriteLeavesTheOldOrTheNewStatisticsRingAndScoreBank) {
    inferenztest::TTestDateien t;
    // A full statistics ring and a full score bank, each rewritten with other contents.
    const std::string ring[2] = {std::string(72004, '\1'), std::string(72004, '\2')};
    const std::string bank[2] = {std::string(3200, 'a'), std::string(3200, 'b')};
    const std::string ringName = "STAT_1_1_1_1_1_1_1_1_1000.TSS", bankName = "cbank2.res";
    ASSERT_TRUE(t.Dateien.Schreiben(ringName, ring[0]));
    ASSERT_TRUE(t.Dateien.Schreiben(bankName, bank[0]));
    toetentest::WaehrendDesSchreibensToeten(
        toetentest::Toetungen(8),
        [&](unsigned i) {
            t.Dateien.Schreiben(ringName, ring[(i + 1) % 2]);
            t.Dateien.Schreiben(bankName, bank[(i + 1) % 2]);
        },
        [&](int k) {
            const std::string r = t.Inhalt(ringName), b = t.Inhalt(bankName);
            EXPECT_TRUE(r == ring[0] || r == ring[1]) << "kill " << k << ": ring of " << r.size() << " bytes";
            EXPECT_TRUE(b == bank[0] || b == bank[1]) << "kill " << k << ": bank of " << b.size() << " bytes";
        });
}
