// The online client's small shared routines: tables of cases for numbers, fields, times, sizes,
// the entry list, pseudonyms and the checks that keep opened addresses and downloaded pictures
// where they belong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "kvonline/peer/peernetz.h"
#include "kvonline/shell/kleinedienste.h"

using namespace kvonline::shell;

TEST(KleineDienste, NumbersAndFields) {
    EXPECT_EQ(ZahlMitNullen(7, 3), "007");
    // A number wider than the field is cut to its first digits, so 12345 in three places becomes
    // 123; the result never outgrows the width asked for.
    EXPECT_EQ(ZahlMitNullen(12345, 3), "123");
    EXPECT_EQ(ZahlMitNullen(0, 2), "00");

    // Two failures are told apart: -1 when there is no hyphen at all, -2 when nothing readable as
    // a number follows it. In "A-b-7" the last hyphen counts, and a C before the digits is
    // skipped.
    const struct {
        const char* nummer;
        int zahl;
    } spiele[] = {{"Anna-C12", 12}, {"Anna-12", 12}, {"Anna", -1},
                  {"Anna-x", -2},   {"A-b-7", 7},    {"Anna-", -2}};
    for (const auto& f : spiele) EXPECT_EQ(SpielNummerZahl(f.nummer), f.zahl) << f.nummer;

    // The ampersand ends a field, so "a&b&" holds two; the empty rest after the last one is not a
    // third.
    EXPECT_TRUE(HatMindestensFelder("a&b&", 2));
    EXPECT_FALSE(HatMindestensFelder("a&b&", 3));
    EXPECT_TRUE(HatMindestensFelder("", 0));

    // The neighbours 37 and 41 pin both ends of the range.
    for (int t : {38, 39, 40}) EXPECT_TRUE(kvonline::peer::IstZweierBrettspiel(t));
    for (int t : {37, 41, 11}) EXPECT_FALSE(kvonline::peer::IstZweierBrettspiel(t));

    EXPECT_EQ(TrennzeichenEntfernen("1.2.3"), "123");
    EXPECT_EQ(TrennzeichenEntfernen("12:3,4"), "1234");
    EXPECT_EQ(UrlDateiName("http://h/turnier/rang.htm"), "rang.htm");
    // Without a slash the whole text is the file name.
    EXPECT_EQ(UrlDateiName("rang.htm"), "rang.htm");
}

TEST(KleineDienste, EmailNeedsTextBeforeTheAtAndADottedDomain) {
    // Blanks around the address are forgiven. The dot in the domain must have text on both sides,
    // so "@.ch" and "@jass." both fail, while a dot before the at is allowed.
    const struct {
        const char* adresse;
        bool ok;
    } faelle[] = {
        {"anna@jass.ch", true}, {"  anna@jass.ch ", true}, {"anna@jass", false},     {"@jass.ch", false},
        {"anna@.ch", false},    {"anna@jass.", false},     {"anna.b@jass.ch", true}, {"", false}};
    for (const auto& f : faelle) EXPECT_EQ(EmailPruefen(f.adresse), f.ok) << f.adresse;
}

TEST(KleineDienste, TimeZoneOffsetInMinutes) {
    // The routine takes its offset as a fraction of a day: 5.5 hours go in as 5.5 / 24 and come
    // out as 330 minutes. Zero carries a plus sign too.
    const struct {
        double stunden;
        const char* text;
    } faelle[] = {{0, "+0"}, {1, "+60"}, {-5, "-300"}, {5.5, "+330"}, {-3.5, "-210"}};
    for (const auto& f : faelle) EXPECT_EQ(DeltaGMTText(f.stunden / 24.0), f.text) << f.stunden;
}

TEST(KleineDienste, ClockChecksAndBlockCodeSpacing) {
    // Times are counted in days, so .5 is noon, an hour is 1.0 / 24 and a minute 1.0 / 1440.
    const double jetzt = 46000.5;
    EXPECT_TRUE(PCUhrWeichtAb(jetzt + 25.0 / 24, jetzt));
    EXPECT_FALSE(PCUhrWeichtAb(jetzt + 23.0 / 24, jetzt));
    // Only the time of day since the last sending counts.
    const double minute = 1.0 / 1440;
    // 1450 minutes have passed, but the full day drops out and 10 remain, which is below the limit
    // of about 25.
    EXPECT_FALSE(BlockCodesFaellig(jetzt, jetzt + 24 * 60 * minute + 10 * minute));
    // The two values lie just beside 25 minutes, not on it, because sums of day fractions are not
    // exact.
    EXPECT_FALSE(BlockCodesFaellig(jetzt, jetzt + 24.9 * minute));
    EXPECT_TRUE(BlockCodesFaellig(jetzt, jetzt + 25.1 * minute));

    // Month, day and hour come with one digit and must be padded; a time that cannot be read
    // becomes midnight while the date is kept.
    EXPECT_EQ(ZeitStempelText(ServerDatumLesen("2026/3/7-4:05:09")), "20260307040509");
    EXPECT_EQ(ZeitStempelText(ServerDatumLesen("2026/3/7-x")), "20260307000000");
}

TEST(KleineDienste, SizesWindowsAndProgress) {
    EXPECT_EQ(SpeicherGroesseText(1023), "");
    EXPECT_EQ(SpeicherGroesseText(9999ull * 1024), "9999KB");
    // 10000 KB are 9.77 MB; the fraction is cut, not rounded. One KB less is still shown in KB.
    EXPECT_EQ(SpeicherGroesseText(10000ull * 1024), "9MB");

    // The window is 100 wider than the screen, so centring would give -50; the left edge is held
    // at 0.
    const TFensterPlatz breit = FensterZentriertPlatz("800x600", 900, 300);
    EXPECT_EQ(breit.links, 0);
    EXPECT_EQ(breit.oben, 138);  // trunc((576 - 300) / 2)
    const TFensterPlatz klein = FensterZentriertPlatz("1024x768", 200, 100);
    // (1024 - 200) / 2 = 412.
    EXPECT_EQ(klein.links, 412);
    EXPECT_EQ(FensterZentriertPlatz("kaputt", 200, 100).links, 0);

    EXPECT_EQ(DownloadProzent(2, 4), 50);
    // 66.7 is rounded up to 67, and in the next case 125 percent is capped at 100.
    EXPECT_EQ(DownloadProzent(2, 3), 67);
    EXPECT_EQ(DownloadProzent(5, 4), 100);
}

TEST(KleineDienste, FileTimesAndFolders) {
    std::random_device z;
    const auto ordner = std::filesystem::temp_directory_path() / ("kleinedienste_" + std::to_string(z()));
    // The hidden subfolder shows that a folder inside does not count as a file.
    std::filesystem::create_directories(ordner / ".versteckt");
    const std::string datei = (ordner / "a.txt").string();
    // A missing file has size 0, the same answer as an empty one.
    EXPECT_EQ(DateiGroesse(datei), 0);
    EXPECT_FALSE(OrdnerHatDateien(ordner.string(), false));
    // The unnamed stream closes at the end of this statement, so the five bytes are on disk before
    // the size is asked.
    std::ofstream(datei) << "12345";
    EXPECT_EQ(DateiGroesse(datei), 5);
    EXPECT_TRUE(OrdnerHatDateien(ordner.string(), true));
    // Nothing to set: the file stays as it is.
    EXPECT_FALSE(DateiZeitenSetzen(datei, 0, 0, 0));
    const double zeit = 45000.25;  // 2023-03-15 06:00 UTC
    EXPECT_TRUE(DateiZeitenSetzen(datei, 0, zeit, zeit));
    double e = 0, a = 0, g = 0;
    ASSERT_TRUE(DateiZeitenLesen(datei, e, a, g));
    // The tolerance of 1e-6 days is just under a tenth of a second.
    EXPECT_NEAR(g, zeit, 1e-6);
    EXPECT_NEAR(a, zeit, 1e-6);
    EXPECT_FALSE(DateiZeitenLesen(datei + "x", e, a, g));

    const std::string kopie = (ordner / "b.txt").string();
    EXPECT_FALSE(DateiKopierenWennAnders(datei + "x", kopie));
    EXPECT_TRUE(DateiKopierenWennAnders(datei, kopie));
    EXPECT_EQ(DateiGroesse(kopie), 5);
    std::filesystem::remove_all(ordner);
}

TEST(KleineDienste, APlayerWhoComesBackWithinThreeSecondsDoesNotSoundAgain) {
    // The list remembers who was there between calls, so the steps below build on each other and
    // their millisecond times must rise.
    TEintrittsListe liste;
    // A slot and a C entry of the same name count once.
    EXPECT_EQ(liste.Pruefen({"Anna", "Anna", "?I", ""}, 1000), (std::vector<std::string>{"Anna"}));
    EXPECT_EQ(liste.Pruefen({"Anna", "Beat"}, 1500), (std::vector<std::string>{"Beat"}));
    // Anna vanishes and comes back 2 seconds later: no sound.
    EXPECT_TRUE(liste.Pruefen({"Beat"}, 2000).empty());
    EXPECT_TRUE(liste.Pruefen({"Beat", "Anna"}, 4000).empty());
    // Gone for more than three seconds: she sounds again.
    liste.Pruefen({"Beat"}, 5000);
    liste.Pruefen({"Beat"}, 5500);
    liste.Pruefen({"Beat"}, 9000);
    // At 9000 Anna has been missing for more than 3000 ms, so her entry is gone and only Beat's is
    // left.
    EXPECT_EQ(liste.Anzahl(), 1u);
    EXPECT_EQ(liste.Pruefen({"Beat", "Anna"}, 9100), (std::vector<std::string>{"Anna"}));
}

TEST(KleineDienste, PseudonymsAreStablePerPlayerAndHideThePersonalData) {
    const std::string proto =
        "Zeile eins\r\n"
        "12:00:00  ADMIN geheim\r\n"
        "Programmordner : /home/anna/duzo\r\n"
        "Anwendungsdaten : /home/anna/.local/share/Zavudorude\r\n"
        "WM Verbindung : /run/user/1000/kv\r\n"
        "Wert LPN=123777\r\n"
        "PNum=98765\r\n"
        "Ende";
    const std::string a = Admin3Filter("Anna", proto, "kvP", "Tavolina!!");
    EXPECT_EQ(a, Admin3Filter("Anna", proto, "kvP", "Tavolina!!"));
    // The pseudonyms depend on the player's name: the same log gives another text for Beat.
    EXPECT_NE(a, Admin3Filter("Beat", proto, "kvP", "Tavolina!!"));
    for (const char* weg : {"/home/anna", "98765", "123777", "/run/user", "ADMIN", "Zeile eins"})
        EXPECT_EQ(a.find(weg), std::string::npos) << weg;
    EXPECT_NE(a.find("Programmordner : C:\\Programme\\Tavolina\\"), std::string::npos);
    EXPECT_NE(a.find("Anwendungsdaten : C:\\Dokumente und Einstellungen\\"), std::string::npos);
    // The two literals join to "WM VerbindOK1", so the socket path is replaced along with the end
    // of the label.
    EXPECT_NE(a.find("WM Verbind"
                     "OK1"),
              std::string::npos);
    // 456 stands nowhere in the input; it comes from the filter.
    EXPECT_NE(a.find("456\r\n"), std::string::npos);
    // Characters other than letters become their decimal codes: the blank 32, the dot 46.
    EXPECT_EQ(NameKodieren("Anna B."), "Anna32B46");
}

TEST(KleineDienste, PictureReferencesOfThePageStayBelowTheInfoFolder) {
    EXPECT_EQ(BildVerweise(R"(<img src="a/b.jpg"> und <img src="c.gif">)"),
              (std::vector<std::string>{"a/b.jpg", "c.gif"}));
    EXPECT_TRUE(BildVerweise(R"(<p>kein Bild.jpg</p>)").empty());
    // An empty target means refused. "x/../../a.jpg" starts harmlessly but climbs one folder above
    // the start, and an empty path part as in "a//b.jpg" is refused as well.
    const struct {
        const char* verweis;
        bool erlaubt;
    } faelle[] = {{"bilder/a.jpg", true},    {"a.gif", true},       {"../a.jpg", false},
                  {"x/../../a.jpg", false},  {"/etc/a.jpg", false}, {"C:\\a.jpg", false},
                  {"http://x/a.jpg", false}, {"a//b.jpg", false},   {"", false}};
    for (const auto& f : faelle)
        EXPECT_EQ(!InfowebZiel("/d/infoweb/", f.verweis).empty(), f.erlaubt) << f.verweis;
    EXPECT_EQ(InfowebZiel("/d/infoweb/", "bilder/a.jpg"), "/d/infoweb/bilder/a.jpg");

    const double block = 0.25;
    EXPECT_EQ(SechsStundenBloecke(46000 + 0.01, 46000 + block - 0.01), 0);
    // Only 0.02 days pass, about 29 minutes, yet the border at 0.25 is crossed: borders count, not
    // elapsed time.
    EXPECT_EQ(SechsStundenBloecke(46000 + block - 0.01, 46000 + block + 0.01), 1);
}

TEST(KleineDienste, TheShellOpensOnlyWebAndMailAddressesAndFilesOfTheDataFolder) {
    std::random_device z;
    const std::string daten =
        (std::filesystem::temp_directory_path() / ("shellziel_" + std::to_string(z()))).string() + "/";
    std::filesystem::create_directories(daten + "sub");
    // The targets are std::string because several are put together from the folder at run time.
    // "sub/../../x" begins with the data folder's path and still leaves it, so comparing the
    // beginning alone would not do.
    const struct {
        std::string ziel;
        bool erlaubt;
    } faelle[] = {{"http://www.jass.ch/a", true},
                  {"HTTPS://www.jass.ch", true},
                  {"mailto:info@jass.ch", true},
                  {daten + "verbproto.txt", true},
                  {daten + "sub", true},
                  {daten + "../x.txt", false},
                  {daten + "sub/../../x", false},
                  {"/etc/passwd", false},
                  {"file:///etc/passwd", false},
                  {"javascript:alert(1)", false},
                  {"--help", false},
                  {"verbproto.txt", false},
                  {"http://a b", false},
                  {"http://a\nb", false},
                  {"", false}};
    for (const auto& f : faelle) EXPECT_EQ(ShellZielErlaubt(f.ziel, daten), f.erlaubt) << f.ziel;
    std::filesystem::remove_all(daten);
}

TEST(KleineDienste, VersionChecks) {
    // The start value shows whether the routine touched the text: a refusal writes its message
    // there, a known variant leaves "vorher" standing. It must be set again after the refusal.
    std::string text = "vorher";
    EXPECT_FALSE(DuzoKenntVariante(2943, 45, text));
    EXPECT_NE(text.find("Diese Spielvariante ist neu."), std::string::npos);
    text = "vorher";
    EXPECT_TRUE(DuzoKenntVariante(2943, 11, text));
    EXPECT_TRUE(DuzoKenntVariante(2944, 45, text));
    EXPECT_EQ(text, "vorher");

    // The third call is the one that counts as too old. This one differs from it only in the last
    // number, so 0 is not taken for a very old version; the fourth differs only in the flag.
    EXPECT_FALSE(IstClientVersionZuAlt(true, 3000, 3000, 0));
    EXPECT_FALSE(IstClientVersionZuAlt(true, -1, 3000, 10));
    EXPECT_TRUE(IstClientVersionZuAlt(true, 3000, 3000, 2999));
    EXPECT_FALSE(IstClientVersionZuAlt(false, 3000, 3000, 2999));
    EXPECT_FALSE(IstClientVersionZuAlt(true, 3000, 2999, 2000));
}

TEST(KleineDienste, TableChatLinesAreDeletedWithTheirSender) {
    const std::vector<std::string> chat = {"Anna:", "hallo", "Beat:", "hallo",
                                           "hallo", "Anna:", "hallo", "tschau"};
    const struct {
        const char* sender;
        const char* text;
        std::vector<std::string> bleibt;
    } faelle[] = {
        // Only Anna's "hallo" goes, each with her name line; Beat's and the loose one stay.
        {"Anna", "hallo", {"Beat:", "hallo", "hallo", "tschau"}},
        // Without a sender every equal line goes, the name lines stay.
        {"", "hallo", {"Anna:", "Beat:", "Anna:", "tschau"}},
        // A sender who never wrote it: nothing changes.
        {"Cora", "hallo", chat},
        {"Anna", "fehlt", chat},
    };
    for (const auto& f : faelle) {
        // The routine deletes in place, so each case works on a fresh copy of the chat.
        std::vector<std::string> zeilen = chat;
        LokalChatZeilenLoeschen(zeilen, f.sender, f.text);
        EXPECT_EQ(zeilen, f.bleibt) << f.sender << " " << f.text;
    }
    // A deletion that brings a name line next to an equal text is found by the new scan.
    std::vector<std::string> zeilen = {"Anna:", "Anna:", "x", "x"};
    // The inner "Anna:" and the first "x" go first; that leaves "Anna:", "x", a new pair that must
    // go too.
    LokalChatZeilenLoeschen(zeilen, "Anna", "x");
    EXPECT_TRUE(zeilen.empty());
}
