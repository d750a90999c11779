/*
 * Checks the error log, its memory and problem reports, the mailing of log files and the start log
 * by comparing the exact bytes they leave in a temporary folder. The fixture gives the log a
 * hand-set clock and fakes for program state, mail and status sheet, then starts it before each
 * test body. Each test logs through an exception or a direct text call and reads the files back,
 * or looks at what the fakes recorded. Expected texts are Windows-1252 with CRLF, so tests either
 * convert to UTF-8 first or compare raw bytes. The log's entry counter starts anew with Starten,
 * which some tests call a second time.
 */
#include "duzo/shell/fehlerlog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <thread>

#include "common/ansitext.h"
#include "duzo/shell/edition.h"
#include "tests/duzo/shell/dienste_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

using namespace common;
using namespace duzo;
using namespace duzo::shell;

namespace {

namespace fs = std::filesystem;

// Plays the program around the log: it hands out a state the test has set and records posted
// commands, boxes and questions instead of showing them. Questions get the answer no unless a test
// sets Antwort.
struct TTestUmgebung : shellrollen::TFehlerLogUmgebungDouble {
    TFehlerLogZustand Z;
    // Atomic because the thread test logs from four threads at once and each written entry posts
    // command 40. Befehl14 can stay a plain int, since screenshots are saved from the test's own
    // thread only.
    std::atomic<int> Befehl40{0};
    std::vector<std::string> Boxen, Fragen;
    bool Antwort = false;
    TFehlerLogZustand Zustand() override { return Z; }
    bool BefehlPosten(int code, std::int64_t) override {
        if (code == 40) ++Befehl40;
        if (code == 14) ++Befehl14;
        return true;
    }
    void FehlerMeldung(const std::string& text) override { Boxen.push_back(text); }
    bool JaNeinFrage(const std::string& text) override {
        Fragen.push_back(text);
        return Antwort;
    }
    int FreierSpeicherProzent() override { return 42; }
    std::vector<unsigned char> Bild;
    int Fall = 0, Befehl14 = 0;
    std::vector<unsigned char> AbbruchBild() override { return Bild; }
    int FallNummerErhoehen() override { return ++Fall; }
};

// Da and Gelingt are separate so that a missing mail program and a failed sending can be told
// apart. A message is recorded before the result is returned, so failed attempts count in Gesendet
// too.
struct TTestMail : shellrollen::TMailDouble {
    bool Da = false, Gelingt = false;
    std::vector<TMailNachricht> Gesendet;
    bool Verfuegbar() override { return Da; }
    bool Senden(const TMailNachricht& m) override {
        Gesendet.push_back(m);
        return Gelingt;
    }
};

struct TTestStatusblatt : shellrollen::TStatusblattDouble {
    std::string StatusblattErstellen() override { return "STATUSBLATT"; }
};

// Log is declared last because it takes the folder name and references to the other members. They
// must be constructed before it and outlive it.
struct FehlerLogTest : ::testing::Test {
    TTempOrdner Ordner;
    TTestUhr Uhr;
    TTestUmgebung Umgebung;
    TTestMail Mail;
    TTestStatusblatt Blatt;
    TFehlerLog Log{Ordner.Name(), Uhr, Umgebung, Mail, Blatt};

    // The clock and version must be set before the log is used: Starten takes the tick 1000 that
    // later appears as "Start=1000". The kvOnline folder is where the tests look for the second
    // copy of the log.
    FehlerLogTest() {
        fs::create_directories(Ordner.Name() + "kvOnline");
        Uhr.Ms = 1000;
        // The whole part is the day and .5 is noon; 3 * 3600 + 4 * 60 + 5 = 11045 seconds on top
        // of noon give 15:04:05.
        Uhr.Lokal = 46005.5 + (3.0 * 3600 + 4 * 60 + 5) / 86400;  // 14.12.2025 15:04:05
        Log.ProgrammVersion = "1.2.3.4";
        Log.Starten();
    }
    std::string Kva() { return DateiLesen(Ordner.Name() + "errors_kva.txt"); }
    static int Anzahl(const std::string& text, const std::string& teil) {
        int n = 0;
        for (auto pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1)) ++n;
        return n;
    }
    // FehlerLoggen takes its message from the exception being handled, not from a parameter, so
    // the call has to stand inside the catch block.
    void Werfen(const std::string& tag, const std::string& meldung, bool zeigen = false) {
        try {
            throw std::runtime_error(meldung);
        } catch (...) {
            Log.FehlerLoggen(tag, zeigen);
        }
    }
};

// Pins the whole block, line by line. The state's 13 and 1 come out as the names AlveraSchieber
// and Coiff1, and the flags true and false as the digits in "Internet=10".
TEST_F(FehlerLogTest, BlockIsWrittenAsSpecifiedInWindows1252) {
    Umgebung.Z = {13, 1, "Im_Spiel", 57, true, false, 4, 2, 0, "Info-Zeile"};
    Uhr.Ms = 1000 + 2500;
    // The block reports errno as IOResult, so a value left over from earlier file calls would
    // change the expected text.
    errno = 0;
    Werfen("timer1 s=12", "Zugriffsverletzung bei Adresse 0");
    const std::string erwartet =
        "BEGIN\r\n"
        "KVOFF Tavolina!! Ver 1.2.3.4\r\n"
        "WindowsShutdown 2\r\n"
        "  14.12.2025    15:04:05 > timer1 s=12 <\r\n"
        "                         > Zugriffsverletzung bei Adresse 0 <\r\n"
        "Modus=AlveraSchieber\r\n"
        "istCoiff=Coiff1\r\n"
        "Status=Im_Spiel g=57\r\n"
        "Internet=10\r\n"
        "Runde=4\r\n"
        "Start=1000\r\n"
        "Jetzt=3500\r\n"
        "Delta=2500\r\n"
        "IOResult=0\r\n"
        "Freier Speicher in % 42\r\n"
        "Info=Info-Zeile\r\n"
        "END\r\n"
        "\r\n";
    EXPECT_EQ(Kva(), erwartet);
    EXPECT_EQ(DateiLesen(Ordner.Name() + "kvOnline/errors_kva.txt"), erwartet);
    EXPECT_EQ(Umgebung.Befehl40, 1);
    EXPECT_EQ(Log.LetzteFehlermeldung(), "Zugriffsverletzung bei Adresse 0");
}

// ENOENT is 2 on Linux, hence "IOResult=2". Logging resets errno, so the second entry reports 0
// and the file holds exactly one such line.
TEST_F(FehlerLogTest, PendingIoResultIsReportedAndCleared) {
    errno = ENOENT;
    Werfen("datei", "nicht da");
    EXPECT_NE(Kva().find("IOResult=2\r\n"), std::string::npos);
    EXPECT_EQ(errno, 0);
    Werfen("datei", "wieder");
    EXPECT_EQ(Anzahl(Kva(), "IOResult=0\r\n"), 1);
}

// The start tick is 0xFFFFFF00 = 4294967040. Adding 0x200 passes 2^32 and leaves 256 in the low 32
// bits; 256 - 4294967040 modulo 2^32 is 512, the true distance.
TEST_F(FehlerLogTest, TickDeltaWrapsLikeTheThirtyTwoBitTick) {
    Uhr.Ms = 0xFFFF'FF00ull;
    Log.Starten();
    Uhr.Ms += 0x200;
    Log.FehlerLoggenText("x", "y");
    EXPECT_NE(Kva().find("Start=4294967040\r\nJetzt=256\r\nDelta=512\r\n"), std::string::npos);
}

// The tag has no such limit: all 500 letters are expected in the file.
TEST_F(FehlerLogTest, LongTagIsWholeAndMessageIsCutAt399Characters) {
    const std::string tag(500, 't');
    // 398 letters and then umlauts: the cut counts Windows-1252 characters, not bytes.
    std::string meldung = std::string(398, 'm') + "äöü";
    // 398 letters plus "ä" make 399 characters. In UTF-8 the "ä" takes two bytes, so a cut at 399
    // bytes would split it; in the file it is the single byte E4.
    Werfen(tag, meldung);
    const std::string kva = AnsiZuUtf8(Kva());
    EXPECT_NE(kva.find(" > " + tag + " <\r\n"), std::string::npos);
    EXPECT_NE(kva.find(" > " + std::string(398, 'm') + "ä <\r\n"), std::string::npos);
    EXPECT_NE(Kva().find(std::string(398, 'm') + "\xE4 <"), std::string::npos);
}

// Short and full entries share one counter, so the short one after twenty blocks is dropped. The
// limit also suppresses the box, although the last call asks for one.
TEST_F(FehlerLogTest, TwentyEntriesARunThenNothingNotEvenABox) {
    for (int i = 0; i < 20; ++i) Log.FehlerLoggenText("tag" + std::to_string(i), "m");
    Log.FehlerKurzLoggen("kurz");  // the 21st call
    Werfen("zu viel", "m", true);
    EXPECT_EQ(Anzahl(Kva(), "BEGIN\r\n"), 20);
    EXPECT_EQ(Kva().find("kurz"), std::string::npos);
    EXPECT_TRUE(Umgebung.Boxen.empty());
    EXPECT_EQ(Umgebung.Befehl40, 20);
    // Starting again clears the counter but keeps the file. The short entry is appended as a
    // version line and its text, without BEGIN and END.
    Log.Starten();
    Log.FehlerKurzLoggen("nach dem Neustart");
    EXPECT_TRUE(Kva().ends_with("KVOFF Tavolina!! Ver 1.2.3.4\r\nnach dem Neustart\r\n"));
}

// The counter counts calls, not written entries: with no exception in flight there is no message
// to log, yet the call uses up one of the twenty.
TEST_F(FehlerLogTest, OutsideAHandlerNothingIsWrittenButTheCallCounts) {
    Log.FehlerLoggen("ohne Ausnahme");
    EXPECT_FALSE(fs::exists(Ordner.Name() + "errors_kva.txt"));
    EXPECT_EQ(Log.FehlerLogZaehler(), 1);
}

// The entry from the second thread is written like the first, but its box is left out. Joining
// before the checks keeps Boxen and the file free of concurrent access.
TEST_F(FehlerLogTest, BoxShowsTagAndMessageOnTheMainThreadOnly) {
    Werfen("laden", "weg", true);
    EXPECT_EQ(Umgebung.Boxen, std::vector<std::string>{"laden\nweg"});
    std::thread([this] { Werfen("faden", "weg", true); }).join();
    EXPECT_EQ(Umgebung.Boxen.size(), 1u);
    EXPECT_NE(Kva().find("> faden <"), std::string::npos);
}

// 4 threads with 10 calls each give a counter of 40 but only 20 blocks. Which calls get through
// depends on scheduling, so the test checks counts and block structure, not tags.
TEST_F(FehlerLogTest, ThreadsKeepTheLimitAndWriteWholeBlocks) {
    std::vector<std::thread> faeden;
    for (int t = 0; t < 4; ++t)
        faeden.emplace_back([this, t] {
            for (int i = 0; i < 10; ++i)
                Log.FehlerLoggenText("faden" + std::to_string(t), std::string(300, 'x'));
        });
    for (auto& f : faeden) f.join();
    const std::string kva = Kva();
    EXPECT_EQ(Log.FehlerLogZaehler(), 40);
    EXPECT_EQ(Anzahl(kva, "BEGIN\r\n"), 20);
    EXPECT_EQ(Anzahl(kva, "END\r\n\r\n"), 20);
    // Blocks never interleave: each BEGIN is followed by its own END before the next BEGIN.
    std::size_t pos = 0;
    for (int i = 0; i < 20; ++i) {
        const auto begin = kva.find("BEGIN\r\n", pos), ende = kva.find("END\r\n", begin);
        ASSERT_NE(ende, std::string::npos);
        // The last block has no further BEGIN, so a failed search also counts as correct.
        EXPECT_EQ(
            kva.find("BEGIN\r\n", begin + 1) == std::string::npos || kva.find("BEGIN\r\n", begin + 1) > ende,
            true);
        pos = ende;
    }
    EXPECT_EQ(Umgebung.Befehl40, 20);
}

// The text is always 8 characters wide here and divisions round down. 10,239,999 / 1024 gives 9999
// KB; from 10,000 KB on the unit is MB, and 10,240,000 / 1,048,576 gives 9. Below 1 KB the field
// is blank.
TEST(SpeicherBericht, SizeTexts) {
    EXPECT_EQ(GroessenText(10'239'999), "  9999KB");
    EXPECT_EQ(GroessenText(10'240'000), "     9MB");
    EXPECT_EQ(GroessenText(1023), std::string(8, ' '));
    EXPECT_EQ(GroessenText(1024), "     1KB");
}

// HeapBelegt feeds two lines, with the size text on the first only. Fifteen line feeds and no
// break at the end mean sixteen lines. The real machine's figures vary, so only their bounds are
// checked.
TEST(SpeicherBericht, LinesOfLabelNumberAndSize) {
    TSpeicherZahlen z;
    z.HeapBelegt = 2048;
    z.Auslastung = 37;
    const std::string bericht = SpeicherBericht(z);
    EXPECT_TRUE(bericht.starts_with("HeapStatus\r\nAlle Speicherblöcke (Bytes)            2048     2KB\r\n"));
    EXPECT_NE(bericht.find("\r\nAllocMemSize                           2048\r\n\r\nGlobalMemoryStatus\r\n"
                           "percent of memory in use                 37\r\n"),
              std::string::npos);
    EXPECT_FALSE(bericht.ends_with("\r\n"));
    EXPECT_EQ(std::count(bericht.begin(), bericht.end(), '\n'), 15);
    const TSpeicherZahlen echt = SpeicherZahlenLesen();
    EXPECT_GT(echt.PhysGesamt, 0u);
    EXPECT_LE(echt.Auslastung, 100u);
}

TEST_F(FehlerLogTest, MemoryReportFileIsWrittenOnRequest) {
    const std::string text = Log.SpeicherStatus(false);
    EXPECT_FALSE(fs::exists(Ordner.Name() + "memory.txt"));
    Log.SpeicherStatus(true);
    // The literal is split after \xF6 because the following "c" is a hex digit and would be read
    // as part of the escape.
    EXPECT_TRUE(DateiLesen(Ordner.Name() + "memory.txt")
                    .starts_with("HeapStatus\r\nAlle Speicherbl\xF6"
                                 "cke"));
    EXPECT_FALSE(text.empty());
}

// The second report is appended to the same file: the request to send it stays single, while an
// empty second argument drops the "Ablauf" line. Each report asks its own question.
TEST_F(FehlerLogTest, ReportGetsItsHeaderOnceAndEndsWithTheStatusSheet) {
    Log.FehlerberichtSchreiben("Fehler eins", "T12");
    Log.FehlerberichtSchreiben("Fehler zwei", "");
    const std::string text = AnsiZuUtf8(DateiLesen(Ordner.Name() + "errors.txt"));
    EXPECT_TRUE(text.starts_with(
        "Senden Sie diese Datei bitte an " + EditionsText(1, 6) +
        "\r\nSie helfen mir damit, Duzo zu verbessern.\r\nDANKE!\r\n" + std::string(57, '=') +
        "\r\nDATUM: 14.12.2025,15:04:05\r\nTavolina!! Version 1.2.3.4\r\nOS Version "));
    EXPECT_NE(text.find("\r\nFrMem%     42\r\nAufgetretener Fehler:\r\nFehler eins\r\nAblauf = "
                        "T12\r\n\r\nHeapStatus\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("Aufgetretener Fehler:\r\nFehler zwei\r\n\r\nHeapStatus"), std::string::npos);
    EXPECT_EQ(Anzahl(text, "DANKE!"), 1);
    EXPECT_TRUE(text.ends_with("\r\n\r\nSTATUSBLATT\r\n" + std::string(44, '-') + "\r\n"));
    EXPECT_EQ(Umgebung.Fragen, std::vector<std::string>(2, "Problembericht an Tavolina!! senden?"));
}

// Each file holds its own name as content, so a test can see from errors_old.txt whether it is
// still the old file or the renamed errors.txt. The base constructor has already made kvOnline.
struct MailenTest : FehlerLogTest {
    MailenTest() {
        for (const char* name : {"errors.txt", "errors_kva.txt", "kvOnline/errors_kva.txt",
                                 "kvOnline/errors_kvo.txt", "errors_old.txt"})
            DateiAnlegen(Ordner.Name() + name, name);
    }
    bool Da(const char* name) { return fs::exists(Ordner.Name() + name); }
};

// Without a mail program the message still goes to the mail service, which keeps it in a file for
// the user; the logs are not handed over, so they stay.
TEST_F(MailenTest, WithoutMailProgramTheMessageGoesToTheServiceAndNothingIsDeleted) {
    Log.FehlerdateienMailen();
    ASSERT_EQ(Mail.Gesendet.size(), 1u);
    // Four current logs exist but three are attached: the kvOnline copy of errors_kva.txt is left
    // out, as the attachment list in the next test shows.
    EXPECT_EQ(Mail.Gesendet[0].Anhaenge.size(), 3u);
    EXPECT_TRUE(Umgebung.Boxen.empty());
    EXPECT_TRUE(Da("errors_kva.txt") && Da("kvOnline/errors_kva.txt") && Da("errors.txt") &&
                Da("kvOnline/errors_kvo.txt"));
    EXPECT_EQ(DateiLesen(Ordner.Name() + "errors_old.txt"), "errors_old.txt");
}

// With errors_kvo.txt removed, the mail goes out with the two remaining attachments. Afterwards
// errors.txt takes the place of errors_old.txt, and both copies of errors_kva.txt are deleted,
// including the one not attached.
TEST_F(MailenTest, SentMailDeletesAndRotatesTheLogs) {
    Mail.Da = Mail.Gelingt = true;
    fs::remove(Ordner.Name() + "kvOnline/errors_kvo.txt");
    Log.FehlerdateienMailen();
    ASSERT_EQ(Mail.Gesendet.size(), 1u);
    const TMailNachricht& m = Mail.Gesendet[0];
    EXPECT_EQ(m.Betreff, "Tavolina!! Fehlermeldung");
    EXPECT_EQ(m.Empfaenger, EditionsText(1, 6));
    EXPECT_EQ(m.Text, "Tavolina!! Fehlermeldung von Tavolina!! Version 1.2.3.4");
    EXPECT_EQ(m.Anhaenge,
              (std::vector<std::string>{Ordner.Name() + "errors.txt", Ordner.Name() + "errors_kva.txt"}));
    EXPECT_FALSE(Da("errors_kva.txt") || Da("kvOnline/errors_kva.txt") || Da("errors.txt"));
    EXPECT_EQ(DateiLesen(Ordner.Name() + "errors_old.txt"), "errors.txt");
}

// A mail program is present but the sending reports failure. Deleting or rotating here would lose
// logs that never left the machine.
TEST_F(MailenTest, FailedMailKeepsTheLogs) {
    Mail.Da = true;
    Log.FehlerdateienMailen();
    EXPECT_EQ(Mail.Gesendet.size(), 1u);
    EXPECT_TRUE(Da("errors_kva.txt") && Da("kvOnline/errors_kva.txt") && Da("kvOnline/errors_kvo.txt"));
    EXPECT_EQ(DateiLesen(Ordner.Name() + "errors_old.txt"), "errors_old.txt");
}

TEST_F(MailenTest, MenuItemAsksUnlessTheUpdateOfferWasTaken) {
    Umgebung.Antwort = true;
    Mail.Da = Mail.Gelingt = true;
    Log.FehlermeldungenSendenKlick();
    EXPECT_EQ(Umgebung.Fragen.size(), 1u);
    EXPECT_EQ(Mail.Gesendet.size(), 1u);
}

// The number 7 and the name "alt" are stale values: without a picture the name must be emptied
// while the number stays.
TEST_F(FehlerLogTest, ScreenshotIsSavedUnderTheNextCaseNumber) {
    int fall = 7;
    std::string datei = "alt";
    // No picture (hidden window, no window system): no file, no case number used.
    EXPECT_FALSE(Log.AbbruchBildSpeichern(fall, datei));
    EXPECT_EQ(datei, "");
    EXPECT_EQ(fall, 7);
    EXPECT_EQ(Umgebung.Befehl14, 0);

    fs::create_directories(Ordner.Name() + "kvOnline/tempFiles/abbruch");
    Umgebung.Bild = {0xFF, 0xD8, 0x01, 0xFF, 0xD9};
    // The environment raises its 4 to 5, and that number replaces the caller's 7 and names the
    // file pic5.jpg. The picture's bytes are written unchanged, and command 14 is posted once.
    Umgebung.Fall = 4;
    ASSERT_TRUE(Log.AbbruchBildSpeichern(fall, datei));
    EXPECT_EQ(fall, 5);
    EXPECT_EQ(datei, Ordner.Name() + "kvOnline/tempFiles/abbruch/pic5.jpg");
    EXPECT_EQ(DateiLesen(datei), std::string("\xFF\xD8\x01\xFF\xD9"));
    EXPECT_EQ(Umgebung.Befehl14, 1);

    // The folder is gone: logged, no name.
    fs::remove_all(Ordner.Name() + "kvOnline/tempFiles");
    EXPECT_FALSE(Log.AbbruchBildSpeichern(fall, datei));
    EXPECT_EQ(datei, "");
    EXPECT_NE(Kva().find("> AbbruchBildSpeichern <"), std::string::npos);
}

// While switched off, a call does not even create the file. Deleting works with the log still
// switched on.
TEST_F(FehlerLogTest, ExpertsLogOnlyWhileSwitchedOn) {
    Log.ExpertenLogSchreiben("Sektion", "Key", "1");
    EXPECT_FALSE(fs::exists(Ordner.Name() + "experten_log.txt"));
    Log.ExpertenLogAn = true;
    Log.ExpertenLogSchreiben("Sektion", "Key", "1");
    EXPECT_TRUE(DateiLesen(Ordner.Name() + "experten_log.txt").starts_with("[Sektion]\r\nKey=1\r\n"));
    Log.ExpertenLogLoeschen();
    EXPECT_FALSE(fs::exists(Ordner.Name() + "experten_log.txt"));
}

TEST(StartLog, LinesCarryTheUtcSecondAndMillisecond) {
    TTempOrdner ordner;
    TTestUhr uhr;
    uhr.Lokal = 46005.5;
    TStartLog log(uhr);
    log.StartLogZeile("vor dem Öffnen");
    log.Oeffnen(ordner.Name());
    uhr.Utc = 46005.0 + (7.0 * 60 + 5.042) / 86400;  // second 5, millisecond 42
    log.StartLogZeile("File optionen öffnen");
    uhr.Utc = 46005.0 + 59.999 / 86400;
    log.StartLogZeile("OK");
    log.Schliessen();
    log.StartLogZeile("nach dem Schliessen");
    EXPECT_EQ(DateiLesen(ordner.Name() + "kvLog.txt"),
              "Log 14.12.2025 12:00:00\r\n5:42 File optionen \xF6"
              "ffnen\r\n59:999 OK\r\n");
}

}  // namespace
