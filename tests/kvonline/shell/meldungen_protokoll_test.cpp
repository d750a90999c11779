// The message catalogue, the trace log's tails and the exception log's records, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "common/datumzeit.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "kvonline/shell/ausnahmelog.h"
#include "kvonline/shell/meldungen.h"
#include "kvonline/shell/protokoll.h"

using namespace kvonline::shell;

namespace {

// Fixed values for the catalogue texts, so that expected strings can be written out in full: with
// these, message 161 becomes "Tavolina!! Info" and message 209 is the bare server name. The
// function itself also serves as the Werte callback of TMeldungen further down.
TMeldungsWerte Werte() {
    TMeldungsWerte w;
    w.Produktname = "Tavolina!!";
    w.DatenOrdner = "/daten/";
    w.HauptServer = "www.h.example";
    return w;
}

// The random suffix keeps runs apart. The path ends in a slash because the tests append bare file
// names to it. The folder is not cleaned up here: each caller removes it at its end.
std::string TempOrdner() {
    std::random_device z;
    const auto p = std::filesystem::temp_directory_path() / ("kvmeld_" + std::to_string(z()));
    std::filesystem::create_directories(p);
    return p.string() + "/";
}

}  // namespace

TEST(Meldungen, CatalogueTextsUnknownAndEmptyNumbers) {
    // An empty text is not the same as an unknown number: 8 and 343 give "", while 0, 13, 113 and
    // 432 give the fallback sentence with the number filled in.
    struct {
        int nummer;
        std::string text;
    } faelle[] = {
        {1, "Sie müssen dieses Programm KVOnline updaten, bevor sie spielen können."},
        {22, "Kann keinen freien Port finden."},
        {67, "Wollen Sie den Spieltisch verlassen?"},
        {161, "Tavolina!! Info"},
        {209, "www.h.example"},
        {8, ""},
        {343, ""},
        {0, "Nicht definierte Meldungsnummer 0\nWenden Sie sich an den Hersteller. Danke!"},
        {13, "Nicht definierte Meldungsnummer 13\nWenden Sie sich an den Hersteller. Danke!"},
        {113, "Nicht definierte Meldungsnummer 113\nWenden Sie sich an den Hersteller. Danke!"},
        {432, "Nicht definierte Meldungsnummer 432\nWenden Sie sich an den Hersteller. Danke!"},
    };
    for (const auto& f : faelle) {
        bool gefunden = false;
        EXPECT_EQ(MeldungAusKatalog(f.nummer, Werte(), gefunden), f.text) << f.nummer;
    }
    bool gefunden = false;
    const std::string t106 = MeldungAusKatalog(106, Werte(), gefunden);
    std::size_t n = 0;
    // Resuming at p + 1 finds each further occurrence of the data folder, which message 106 has to
    // name three times.
    for (auto p = t106.find("/daten/"); p != std::string::npos; p = t106.find("/daten/", p + 1)) ++n;
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(MeldungAusKatalog(214, Werte(), gefunden), "VOVRanglisten.htm");
}

TEST(Meldungen, LookupsAreTracedAndRemembered) {
    TMeldungen m;
    std::vector<std::string> spur;
    m.Werte = Werte;
    m.Protokoll = [&](const std::string& t) { spur.push_back(t); };
    m.MeldungsText(48);
    m.MeldungsText(179);  // a web address
    // Neither 48 nor 179 leaves a trace line, yet both are remembered in MeldungsNummern, as the
    // list checked below shows.
    EXPECT_TRUE(spur.empty());
    // A message with an empty text is still traced, as the prefix with nothing after it.
    m.MeldungsText(8);
    ASSERT_EQ(spur.size(), 1u);
    EXPECT_EQ(spur[0], "Meldung wird angezeigt: ");
    m.MeldungsText(432);
    EXPECT_EQ(spur.back(),
              "Meldung wird angezeigt: Nicht definierte Meldungsnummer 432\nWenden Sie sich an den "
              "Hersteller. Danke!");
    m.MeldungsText(5);
    m.MeldungsText(7);
    m.MeldungsText(5);
    // A number asked for again moves to the end instead of appearing twice: after 5, 7, 5 the list
    // ends in "7&5&".
    EXPECT_EQ(m.MeldungsNummern, "&48&179&8&432&7&5&");
    // These 300 numbers would need 1200 characters at four each ("100&"), so the size check proves
    // that the list is shortened. It must lose old numbers, since the newest, 399, has to stay at
    // the end.
    for (int i = 100; i < 400; ++i) m.MeldungsText(i);
    EXPECT_LT(m.MeldungsNummern.size(), 260u);
    EXPECT_EQ(m.MeldungsNummern.substr(m.MeldungsNummern.size() - 4), "399&");
}

TEST(Meldungen, PlaceholdersAreFilledFromTheFields) {
    EXPECT_EQ(PlatzhalterFuellen("A&B", "### und ###"), "A und B");
    // A placeholder without a field becomes empty, and in the next case a surplus field is
    // dropped.
    EXPECT_EQ(PlatzhalterFuellen("A", "### und ###"), "A und ");
    EXPECT_EQ(PlatzhalterFuellen("A&B&C", "### und ###"), "A und B");
    // Filling works on the text as filled so far: the first field turns "[###]" into "[x###]", and
    // the second then fills the placeholder that came in with the first, giving "[xy]".
    EXPECT_EQ(PlatzhalterFuellen("x###&y", "[###]"), "[xy]");
}

TEST(Protokoll, EntryFormatAndTails) {
    common::TDateTime t = 0;
    // The time is 12:03:07 and 45 milliseconds. An entry shows only minutes, seconds and
    // three-digit milliseconds, hence "03:07,045" without hour or date.
    common::TryEncodeDateTime({2026, 12, 16, 12, 3, 7, 45}, t);
    EXPECT_EQ(ProtokollEintrag(0, t, "Start"), "0\r\n03:07,045 Start\r\n");
    TProtokoll p;
    std::vector<std::string> datei;
    // A standing clock makes the stored entry comparable byte for byte.
    p.Uhr = [t] { return t; };
    p.DateiZeile = [&](const std::string& z) { datei.push_back(z); };
    p.ProtokollZeile(0, "Start");
    EXPECT_EQ(p.ProtokollSpeicher, "0\r\n03:07,045 Start\r\n");
    EXPECT_EQ(p.ProtokollKurz, p.ProtokollSpeicher);
    // The line for the file has its own form, with number and text but no time.
    EXPECT_EQ(datei.back(), "VP 0 Start");
    // One long line: the short tail drops it whole, the long one keeps it.
    p.ProtokollZeile(250, std::string(3000, 'x'));
    EXPECT_EQ(p.ProtokollKurz, "");
    EXPECT_NE(p.ProtokollSpeicher.find(std::string(3000, 'x')), std::string::npos);
    for (int i = 0; i < 2000; ++i) p.ProtokollZeile(i, "Zeile " + std::to_string(i));
    EXPECT_LE(p.ProtokollSpeicher.size(), kProtokollSpeicherGrenze);
    EXPECT_LE(p.ProtokollKurz.size(), kProtokollKurzGrenze);
    // Whatever the limits drop, the newest entry has to survive even in the short tail.
    EXPECT_NE(p.ProtokollKurz.find("Zeile 1999\r\n"), std::string::npos);
}

TEST(Protokoll, SecretsAreMasked) {
    EXPECT_EQ(GeheimesMaskiert("LINKTOKEN&0123abcd"), "LINKTOKEN&***");
    // Masking ends at the next "&", so the fields before and after the password stay readable.
    EXPECT_EQ(GeheimesMaskiert("NAME=Beat&Passwort=geheim&x"), "NAME=Beat&Passwort=***&x");
    EXPECT_EQ(GeheimesMaskiert("Hello Tavolina!!"), "Hello Tavolina!!");
    TProtokoll p;
    std::vector<std::string> datei;
    p.DateiZeile = [&](const std::string& z) { datei.push_back(z); };
    // The secret must be gone from both the tail in memory and the line handed to the file.
    p.ProtokollZeile(249, "PW&Jass4711");
    EXPECT_EQ(p.ProtokollSpeicher.find("Jass4711"), std::string::npos);
    EXPECT_EQ(datei.back().find("Jass4711"), std::string::npos);
}

TEST(AusnahmeLog, RecordsAtMostNineteenAndOnlyInsideAHandler) {
    const std::string ordner = TempOrdner();
    TAusnahmeLog log;
    log.DatenOrdner = [&] { return ordner; };
    log.Kontext = [] {
        TAusnahmeKontext k;
        k.EigenerName = "Beat";
        k.Status = "Offline";
        return k;
    };
    // No exception is being handled here, so nothing is written, but the call still counts. That
    // is why the first record in the file carries A=2.
    log.ExceptionProtokollieren("ausserhalb");
    EXPECT_FALSE(std::filesystem::exists(ordner + "errors_kvo.txt"));
    EXPECT_EQ(log.ExceptionZaehler, 1);
    for (int i = 0; i < 25; ++i) {
        try {
            throw std::runtime_error("Fehler " + std::to_string(i));
        } catch (...) {
            log.ExceptionProtokollieren("anmelden&Passwort=Jass4711");
        }
    }
    // Binary mode keeps the "\r\n" line ends as they were written, which the searches below rely
    // on.
    std::ifstream ein(ordner + "errors_kvo.txt", std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(ein), {}};
    std::size_t saetze = 0;
    for (auto p = inhalt.find("BEGIN\r\n"); p != std::string::npos; p = inhalt.find("BEGIN\r\n", p + 1))
        ++saetze;
    EXPECT_EQ(saetze, 18u);  // records 2 to 19
    EXPECT_NE(inhalt.find("BEGIN\r\nA=2\r\nI/O=0\r\nKVON Name Beat\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("Wo : anmelden&Passwort=***\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("Status = Offline\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("END\r\n\r\n"), std::string::npos);
    // The counter value 19 is the last one recorded; the remaining calls of the loop add nothing.
    EXPECT_EQ(inhalt.find("A=20"), std::string::npos);
    EXPECT_EQ(inhalt.find("Jass4711"), std::string::npos);
    std::filesystem::remove_all(ordner);
}

TEST(AusnahmeLog, ALogAboveItsLimitIsMovedAside) {
    const std::string ordner = TempOrdner();
    { std::ofstream(ordner + "errors_kvo.txt") << std::string(64001, 'a'); }
    DateiGroesseBegrenzen(ordner + "errors_kvo.txt", kAusnahmeLogGrenze);
    EXPECT_FALSE(std::filesystem::exists(ordner + "errors_kvo.txt"));
    // The old log is kept whole under its name plus "_".
    EXPECT_EQ(std::filesystem::file_size(ordner + "errors_kvo.txt_"), 64001u);
    std::filesystem::remove_all(ordner);
}

TEST(AusnahmeLog, SilentReportOncePerWeekAndOnlyWhenChanged) {
    const std::string ordner = TempOrdner();
    const double heute = 46000;
    // One case each: six days after the last report is too early and the log stays; seven days is
    // due, so it is sent and deleted; a log whose MD5 equals the stored one, or one of mere white
    // space, is deleted without being sent.
    struct Fall {
        double letzte;
        std::string inhalt;
        std::string altesMd5;
        bool gesendet, geloescht;
    } faelle[] = {
        {heute - 6, "Fehler", "", false, false},
        {heute - 7, "Fehler", "", true, true},
        {0, "Fehler", common::MD5VonText("Fehler"), false, true},
        {0, "  \r\n ", "", false, true},
    };
    for (const Fall& f : faelle) {
        { std::ofstream(ordner + "errors_kvo.txt") << f.inhalt; }
        common::TMeinIniFile werte(ordner + "werte.txt");
        werte.WriteInteger("kvOnlineExceptions", "FeedBack", static_cast<int>(f.letzte));
        werte.WriteString("kvOnlineExceptions", "FeedBack5", f.altesMd5);
        // A new object for each case, because the once-per-run rule is kept in the object.
        TAusnahmeLog log;
        log.DatenOrdner = [&] { return ordner; };
        std::vector<std::string> gesendet;
        log.StilleExceptionsSenden(werte, heute, "", [&](const std::string& t) { gesendet.push_back(t); });
        EXPECT_EQ(gesendet.size(), f.gesendet ? 1u : 0u) << f.letzte;
        EXPECT_EQ(!std::filesystem::exists(ordner + "errors_kvo.txt"), f.geloescht) << f.letzte;
        if (f.gesendet) {
            EXPECT_EQ(gesendet[0], "\nkvOnline Stille Exceptions\nFehler");
            EXPECT_EQ(werte.ReadInteger("kvOnlineExceptions", "FeedBack", 0), static_cast<int>(heute));
        } else {
            // The date of the last report moves only when something was sent, not when the log was
            // merely deleted.
            EXPECT_EQ(werte.ReadInteger("kvOnlineExceptions", "FeedBack", 0), static_cast<int>(f.letzte));
        }
        // Only the first call of a run does the work.
        { std::ofstream(ordner + "errors_kvo.txt") << "neu"; }
        // Thirty days on and with new content a report would be due, so only the earlier call can
        // hold it back. That holds even for the first case, where the earlier call came too soon
        // to send.
        log.StilleExceptionsSenden(werte, heute + 30, "",
                                   [&](const std::string& t) { gesendet.push_back(t); });
        EXPECT_TRUE(std::filesystem::exists(ordner + "errors_kvo.txt"));
        std::filesystem::remove(ordner + "errors_kvo.txt");
    }
    std::filesystem::remove_all(ordner);
}
