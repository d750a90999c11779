/*
 * Checks the patcher's batch mode, in which the parameters name a package or a numbered series, a
 * target folder, for a series a registry counter, and optionally a program to start afterwards.
 * Each test builds real packages in temporary folders, calls RunBatchUpdate and looks at the files
 * written. Messages, logs, registry values and program starts go to recorders instead of the
 * system, so tests can compare them exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "patcher/cmdlineupdate.h"
#include "patcher/doupdate.h"
#include "tests/patcher/paketbau.h"
#include "tests/patcher/recorder.h"

using namespace patcher;

namespace fs = std::filesystem;

namespace {

// The part after the last backslash is the value's name, the rest the key.
const std::string ZAEHLER = "SOFTWARE\\Zavudorude\\Duzo\\UpdateNr";

// The patcher is declared last because it is built from the members above it: it gets both
// recorders and the package folder, which must exist first.
struct Batch {
    TempOrdner ziel;
    TempOrdner pakete;
    AnzeigeRecorder anzeige;
    SystemRecorder system;
    TPatcher patcher{anzeige, system, pakete.Str()};

    // Package n adds the file "n<n>.txt".
    void Paket(const std::string& name, const std::string& datei) {
        // The file's name is also its content, so one argument describes the whole package.
        DateiSchreiben(pakete.pfad / name, PaketBytes(Nutzlast({HinzuEintrag(datei, BytesVon(datei))})));
    }
    // The file only has to exist; starts are recorded and nothing is executed.
    std::string Programm() {
        DateiSchreiben(pakete.pfad / "duzo", BytesVon("#!"));
        return pakete.Str() + "duzo";
    }
    bool Laufen(std::vector<std::string> p) { return patcher.RunBatchUpdate(p); }
    bool Da(const std::string& name) { return fs::exists(ziel.pfad / name); }
};

}  // namespace

// False means that batch mode did not take the call; the parameters are not even examined, and
// BatchMode stays off.
TEST(BatchMode, FewerThanTwoParametersLeaveItToTheWindow) {
    Batch b;
    EXPECT_FALSE(b.Laufen({}));
    EXPECT_FALSE(b.Laufen({"a.upd"}));
    EXPECT_FALSE(b.patcher.BatchMode);
}

TEST(BatchMode, SinglePackageWritesItsLogAndStartsTheProgram) {
    Batch b;
    b.Paket("kv101.upd", "eins.txt");
    DateiSchreiben(b.pakete.pfad / "leer.UPD", PaketBytes({}));
    const std::string programm = b.Programm();
    // The target is given without a closing slash; the title and the log below show it with one.
    // The third parameter is the program together with its argument.
    ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv101.upd", b.ziel.pfad.string(), programm + " --nach-update"}));
    EXPECT_TRUE(b.Da("eins.txt"));
    // The log lies in the target folder under the package's name, with .log in place of .upd.
    EXPECT_EQ(DateiLesen(b.ziel.pfad / "kv101.log"),
              BytesVon("Added new file:\r\n   " + b.ziel.Str() + "eins.txt\r\n\r\n"));
    // After a success the log is only written, not shown.
    EXPECT_TRUE(b.anzeige.logs.empty());
    EXPECT_EQ(b.anzeige.fortschrittTitel, "Updating files in: " + b.ziel.Str());
    ASSERT_EQ(b.system.gestartet.size(), 1u);
    EXPECT_EQ(b.system.gestartet[0], (std::vector<std::string>{programm, "--nach-update"}));
    // The program starts in its own folder, which is recorded without a closing slash.
    EXPECT_EQ(b.system.arbeitsOrdner[0] + "/", b.pakete.Str());
    // An upper-case extension is just as good; an empty package logs that nothing happened.
    Batch c;
    DateiSchreiben(c.pakete.pfad / "leer.UPD", PaketBytes({}));
    ASSERT_TRUE(c.Laufen({c.pakete.Str() + "leer.UPD", c.ziel.Str()}));
    EXPECT_EQ(DateiLesen(c.ziel.pfad / "leer.log"), BytesVon("There are no messages to report.\r\n"));
    EXPECT_TRUE(c.anzeige.meldungen.empty());
}

TEST(BatchMode, ProgramInAFolderWithBlanksIsStartedAsItStands) {
    Batch b;
    b.Paket("kv101.upd", "eins.txt");
    const std::string programm = b.pakete.Str() + "Meine Spiele/duzo";
    DateiSchreiben(programm, BytesVon("#!"));
    // The path has a blank and no quotes. As the whole text names an existing file, it must not be
    // split into "Meine" and the rest.
    ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv101.upd", b.ziel.Str(), programm}));
    EXPECT_TRUE(b.anzeige.meldungen.empty());
    ASSERT_EQ(b.system.gestartet.size(), 1u);
    EXPECT_EQ(b.system.gestartet[0], std::vector<std::string>{programm});
}

// The log gets the extension .err instead of .log and is shown to the user. Unlike in a series,
// the program starts all the same.
TEST(BatchMode, FailedSinglePackageShowsItsErrorLogAndStillStartsTheProgram) {
    Batch b;
    DateiSchreiben(b.pakete.pfad / "kaputt.upd", BytesVon("Update-32  1.01 and more"));
    ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kaputt.upd", b.ziel.Str(), b.Programm()}));
    EXPECT_TRUE(fs::exists(b.ziel.pfad / "kaputt.err"));
    EXPECT_FALSE(fs::exists(b.ziel.pfad / "kaputt.log"));
    ASSERT_EQ(b.anzeige.logTitel, std::vector<std::string>{"Error in Update !"});
    EXPECT_EQ(b.anzeige.logs[0][0], "Updates not applied.");
    EXPECT_EQ(b.system.gestartet.size(), 1u);
}

// One message for each parameter, in their order: the check does not stop at the first error. The
// target appears with the slash added to it.
TEST(BatchMode, ParameterErrorsAreAllReportedAndNothingRuns) {
    Batch b;
    b.Paket("kv101.upd", "eins.txt");
    ASSERT_TRUE(
        b.Laufen({b.pakete.Str() + "kv101.zip", b.ziel.Str() + "fehlt", b.pakete.Str() + "kein-programm"}));
    EXPECT_EQ(b.anzeige.meldungen,
              (std::vector<std::string>{
                  "The first parameter:\n\r" + b.pakete.Str() + "kv101.zip\n\ris not an .Upd-file.",
                  "TargetDir:\n\r" + b.ziel.Str() + "fehlt/\n\rdoes not exist.",
                  "The EXE-file:\n\r" + b.pakete.Str() + "kein-programm\n\rdoesn't exist"}));
    EXPECT_TRUE(b.system.gestartet.empty());
    EXPECT_TRUE(b.anzeige.logs.empty());
}

TEST(BatchMode, EmptyOrRelativeTargetIsRefusedAndNothingIsWritten) {
    for (const std::string ziel : {"", "ziel", "./ziel/"}) {
        Batch b;
        b.Paket("kv101.upd", "eins.txt");
        const fs::path arbeitsOrdner = fs::current_path();
        // From inside the target's parent the relative "ziel" names an existing folder, so the
        // refusal can only come from the path being relative.
        fs::current_path(b.ziel.pfad);
        fs::create_directory("ziel");
        const bool lief = b.Laufen({b.pakete.Str() + "kv101.upd", ziel, b.Programm()});
        // Set back before the first ASSERT, which would leave the test at once; the working folder
        // belongs to the whole process, and the temporary one is about to be deleted.
        fs::current_path(arbeitsOrdner);
        ASSERT_TRUE(lief) << ziel;
        EXPECT_EQ(b.anzeige.meldungen,
                  std::vector<std::string>{"TargetDir:\n\r" + ziel + "\n\ris not a complete folder path."});
        EXPECT_TRUE(b.system.gestartet.empty());
        EXPECT_FALSE(fs::exists(b.ziel.pfad / "ziel" / "eins.txt")) << ziel;
        EXPECT_FALSE(fs::exists(b.ziel.pfad / "ziel" / "kv101.log")) << ziel;
        // An empty target with a slash added would be the root folder, so nothing may turn up
        // there.
        EXPECT_FALSE(fs::exists("/kv101.err"));
        EXPECT_FALSE(fs::exists("/eins.txt"));
    }
}

TEST(BatchMode, SeriesStopsAtAGapAndKeepsTheLastGoodNumber) {
    Batch b;
    b.Paket("kv004.upd", "vier.txt");
    b.Paket("kv005.upd", "fuenf.txt");
    b.Paket("KV006.UPD", "sechs.txt");
    b.Paket("kv008.upd", "acht.txt");
    // The counter holds the last number applied, so the series begins with 005 and leaves 004
    // alone.
    b.system.registry[ZAEHLER] = "004";
    ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv???.upd", b.ziel.Str(), ZAEHLER, b.Programm()}));
    EXPECT_FALSE(b.Da("vier.txt"));
    EXPECT_TRUE(b.Da("fuenf.txt"));
    EXPECT_TRUE(b.Da("sechs.txt"));
    EXPECT_FALSE(b.Da("acht.txt"));
    EXPECT_TRUE(b.Da("kv005.log"));
    // 005 and 006 were applied, the latter despite its upper-case name. 007 is missing while 008
    // exists, which makes it a gap and not the end: the counter stays at 006 and the program does
    // not start.
    EXPECT_EQ(b.system.registry[ZAEHLER], "006");
    EXPECT_EQ(
        b.anzeige.meldungen,
        std::vector<std::string>{
            "There is an missing file in the row of .Upd-files\n\rThe file:\n\rkv007.upd\n\rdoesn't exists"});
    EXPECT_TRUE(b.system.gestartet.empty());
}

TEST(BatchMode, SeriesRunsToItsEndAndStopsAtAFailedPackage) {
    {
        Batch b;
        b.Paket("kv001.upd", "eins.txt");
        b.Paket("kv002.upd", "zwei.txt");
        // No counter is set, so the series begins with 001. After 002 nothing follows, which is
        // the regular end, and the program starts.
        ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv???.upd", b.ziel.Str(), ZAEHLER, b.Programm()}));
        EXPECT_TRUE(b.Da("zwei.txt"));
        EXPECT_EQ(b.system.registry[ZAEHLER], "002");
        EXPECT_EQ(b.system.gestartet.size(), 1u);
    }
    {
        Batch b;
        b.Paket("kv001.upd", "eins.txt");
        DateiSchreiben(b.pakete.pfad / "kv002.upd", BytesVon("kaputt"));
        b.Paket("kv003.upd", "drei.txt");
        ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv???.upd", b.ziel.Str(), ZAEHLER, b.Programm()}));
        // The counter moves only after a success. The damaged 002 leaves it at 001, so the next
        // run would try 002 again, and 003 is not touched.
        EXPECT_EQ(b.system.registry[ZAEHLER], "001");
        EXPECT_TRUE(b.Da("kv002.err"));
        EXPECT_FALSE(b.Da("drei.txt"));
        EXPECT_TRUE(b.system.gestartet.empty());
    }
    {  // the first package is found in any case, as the listing of the series finds it
        Batch b;
        b.Paket("KV001.UPD", "eins.txt");
        ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv???.upd", b.ziel.Str(), ZAEHLER}));
        EXPECT_TRUE(b.anzeige.meldungen.empty());
        EXPECT_TRUE(b.Da("eins.txt"));
        EXPECT_EQ(b.system.registry[ZAEHLER], "001");
    }
}

TEST(BatchMode, SeriesCounterChecks) {
    struct Fall {
        const char* zaehler;  // nullptr: not set
        std::string meldung;  // with "@" for the package folder
    };
    // Only kv005 exists. "4" fails for its length; no counter and "abc" both lead to the missing
    // kv001; "007" is already beyond the newest package.
    const std::vector<Fall> faelle = {
        {"4", "RegKeyValue:\n\r4\n\rdoes not contain a three-digit number"},
        {nullptr, "The file:\n\r@kv001.upd\n\rdoesn't exist (anymore)"},
        {"abc", "The file:\n\r@kv001.upd\n\rdoesn't exist (anymore)"},
        {"007", "There is no newer .Upd-file than:\n\r@kv007.Upd"},
    };
    // A new Batch for each case, so no counter or message carries over to the next.
    for (const auto& f : faelle) {
        Batch b;
        b.Paket("kv005.upd", "fuenf.txt");
        if (f.zaehler) b.system.registry[ZAEHLER] = f.zaehler;
        ASSERT_TRUE(b.Laufen({b.pakete.Str() + "kv???.upd", b.ziel.Str(), ZAEHLER}));
        std::string erwartet = f.meldung;
        if (const auto at = erwartet.find('@'); at != std::string::npos)
            erwartet.replace(at, 1, b.pakete.Str());
        EXPECT_EQ(b.anzeige.meldungen, std::vector<std::string>{erwartet})
            << (f.zaehler ? f.zaehler : "none");
        EXPECT_FALSE(b.Da("fuenf.txt"));
    }
}

TEST(BatchMode, Helpers) {
    // Blanks around the number are removed before the zeros are added; a number longer than the
    // width is not cut.
    EXPECT_EQ(ZeroPad(" 7 ", 3), "007");
    EXPECT_EQ(ZeroPad("1234", 3), "1234");
    std::string k, w;
    SplitRegPath("SOFTWARE\\A\\B", k, w);
    EXPECT_EQ(k, "SOFTWARE\\A");
    EXPECT_EQ(w, "B");
    // Quotes keep a path with a blank together, two blanks in a row make no extra argument, and ""
    // gives an empty one.
    EXPECT_EQ(Befehlszeile("\"/opt/mein duzo/duzo\"  -a \"\" b"),
              (std::vector<std::string>{"/opt/mein duzo/duzo", "-a", "", "b"}));
}
