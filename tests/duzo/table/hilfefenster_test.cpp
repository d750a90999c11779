// The About and rules windows: the text block, the folders reported even when they cannot be
// shown, addresses handed on only as one http(s) or mailto address, and a missing rules file.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTextEdit>

#include <fstream>

#include "duzo/table/hilfefenster.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo::table;

namespace {

// Drives the About and rules windows without a real desktop. Each test builds a form, replaces its
// callbacks (Oeffnen, InfoKanal, Info, Fehler) with lambdas that record what they are given, calls
// the methods behind the buttons and compares the records. The callbacks must be in place before
// the first such call. FensterAnwendung() comes first in every test because Qt widgets need an
// application object. Daten() keeps product, version and folders fixed, so the About tests differ
// only in homepage and mail address.
TAboutDaten Daten(const std::string& homepage, const std::string& mail) {
    TAboutDaten d;
    d.Produkt = "Tavolina!!";
    d.Version = "1.2.3.4";
    d.Datum = "15.12.2026";
    d.Homepage = homepage;
    d.Rechte = "(c) Zavudorude";
    d.Mail = mail;
    d.DatenOrdner = "/daten/";
    d.ProgrammOrdner = "/prog/";
    return d;
}

TEST(About, TextUndOrdner) {
    FensterAnwendung();
    TAboutForm f(Daten("https://duzo.example", "info@duzo.example"));
    const std::string text = f.TextLabel()->text().toStdString();
    // rfind with position 0 can only match at the start, so this is a prefix check; whatever
    // follows the rights line is left open.
    EXPECT_EQ(
        text.rfind("\"Tavolina!!\" Version 1.2.3.4.\n\"Tavolina!!\" vom 15.12.2026.\n\n(c) Zavudorude\n", 0),
        0u)
        << text;
    EXPECT_EQ(f.windowTitle().toStdString(), "About Tavolina!!");
    std::vector<std::string> geoeffnet, info, fehler;
    f.Oeffnen = [&](const std::string& p) {
        geoeffnet.push_back(p);
        return false;  // the desktop refuses
    };
    f.InfoKanal = [&](const std::string& t) { info.push_back(t); };
    f.Fehler = [&](const std::string& t) { fehler.push_back(t); };
    f.DatenordnerOeffnen();
    f.ProgrammordnerOeffnen();
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"/daten/", "/prog/"}));
    EXPECT_EQ(info, (std::vector<std::string>{"OPEN DATA DIR /daten/", "OPEN PRG DIR /prog/"}));
    // ASSERT rather than EXPECT, because reading fehler[0] from an empty vector would be
    // undefined.
    ASSERT_EQ(fehler.size(), 2u);
    EXPECT_EQ(fehler[0], "Windows kann die Datei \n/daten/\nnicht anzeigen.");
}

TEST(About, AdressenNurAlsWebOderMailadresse) {
    FensterAnwendung();
    struct Fall {
        const char* Homepage;
        const char* Mail;
        bool HomepageGeht, MailGeht;
    };
    const Fall faelle[] = {
        {"https://duzo.example", "info@duzo.example", true, true},
        {"http://duzo.example/x?a=1", "a@b", true, true},
        {"file:///etc/passwd", "x@y", false, true},
        {"/usr/bin/xterm", "", false, false},
        {"--help", "info@duzo.example\n--x", false, false},
        {"https://", "", false, false},
    };
    for (const Fall& fall : faelle) {
        TAboutForm f(Daten(fall.Homepage, fall.Mail));
        std::vector<std::string> geoeffnet;
        f.Oeffnen = [&](const std::string& p) {
            geoeffnet.push_back(p);
            return true;
        };
        EXPECT_EQ(f.HomepageOeffnen(), fall.HomepageGeht) << fall.Homepage;
        EXPECT_EQ(f.MailOeffnen(), fall.MailGeht) << fall.Mail;
        const std::size_t erwartet = (fall.HomepageGeht ? 1u : 0u) + (fall.MailGeht ? 1u : 0u);
        ASSERT_EQ(geoeffnet.size(), erwartet);
        if (fall.MailGeht) {
            // The mail address is opened after the homepage, so an accepted one is the last entry.
            EXPECT_EQ(geoeffnet.back(), std::string("mailto:") + fall.Mail);
        }
    }
}

TEST(Spielregeln, FehlendeDateiMeldetSichUndLaesstDasFeldLeer) {
    FensterAnwendung();
    tischtest::TTestOrdner prog, daten;
    const std::string p = prog.Pfad().string() + "/", d = daten.Pfad().string() + "/";
    TSpielregelnForm f(p, d);
    std::vector<std::string> info, geoeffnet;
    f.Info = [&](const std::string& t) { info.push_back(t); };
    f.Oeffnen = [&](const std::string& pfad) {
        geoeffnet.push_back(pfad);
        return true;
    };
    f.Laden();
    EXPECT_EQ(info, std::vector<std::string>{"Datei\n" + p + "guggitaler.rtf\nnicht gefunden."});
    EXPECT_TRUE(f.Text()->toPlainText().isEmpty());

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Laden() reads it. In the RTF text \par becomes a line break and \'fc the letter ü.
    std::ofstream(prog / "guggitaler.rtf")
        << "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Guggitaler\\par Die Regeln f\\'fcr alle.}";
    f.Laden();
    EXPECT_EQ(f.Text()->toPlainText().toStdString(), "Guggitaler\nDie Regeln für alle.");
    // A missing document yields an empty string and no call of Oeffnen; the single entry checked
    // at the end proves the latter.
    EXPECT_EQ(f.DokumentOeffnen("sidi.pdf"), "");
    std::ofstream(daten / "sidi.pdf") << "%PDF";
    EXPECT_EQ(f.DokumentOeffnen("sidi.pdf"), d + "sidi.pdf");
    EXPECT_EQ(geoeffnet, std::vector<std::string>{d + "sidi.pdf"});
}

}  // namespace
