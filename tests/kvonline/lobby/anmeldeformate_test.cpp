// The log-in's formats byte for byte: the bodies of the main script, the second server and the
// backups with their encoding, the room's name parts, the time zone, the password's form, and the
// replies with the bounds every reply must keep.
#include "kvonline/lobby/anmeldeformate.h"

#include <gtest/gtest.h>

using namespace kvonline::lobby;

namespace {

// The values are picked to make the encoding visible: umlauts, a leading star, hyphen, blank,
// dots, a negative number and an underscore. Each call returns a fresh form, so a test may change
// its copy. The time zone is a fraction of a day: 1/24 becomes 60 minutes.
THauptFormular Formular() {
    THauptFormular f;
    f.Name = "Jöri Bär";
    f.Passwort = "*17-ab cd";
    f.Build = 3001;
    f.LanIP = "192.168.1.20";
    f.Port = "7001";
    f.PNum = -1;
    f.Raum = "Plausch_Nr3";
    f.ZeitzoneTage = 1.0 / 24;
    return f;
}

// The whole body is compared, so a changed order or a renamed field fails. An umlaut becomes one
// byte (ö is %F6), a blank becomes "+", and hyphen, dot, underscore and star are escaped too.
// HauptRaum and NebenRaumNr are both derived from Raum.
TEST(AnmeldeFormate, TheMainFormCarriesEveryFieldInOrderEncodedInWindows1252AndServerLastAndBare) {
    THauptFormular f = Formular();
    EXPECT_EQ(
        HauptKoerper(f),
        "kvName=J%F6ri+B%E4r&kvPasswort=%2A17%2Dab+cd&kvBuild=3001&LocalIP=192%2E168%2E1%2E20&Port=7001"
        "&Status=ONL&PNum=%2D1&Raum=Plausch%5FNr3&HauptRaum=Plausch&NebenRaumNr=3&jt=1&TZ=%2B60&Server=0");
    // The caller's fields go before "Server", with one "&" in front.
    f.Zusatz = "x=1";
    f.Server = true;
    EXPECT_TRUE(HauptKoerper(f).ends_with("&TZ=%2B60&x=1&Server=1"));
    // An extra field that already brings its "&" must not end up with two, which is why both
    // spellings expect the same ending.
    f.Zusatz = "&x=1";
    EXPECT_TRUE(HauptKoerper(f).ends_with("&TZ=%2B60&x=1&Server=1"));
}

TEST(AnmeldeFormate, TheSecondServerGetsThePasswordWithoutOneLeadingStarAndTheBackupsTheAddressOnly) {
    EXPECT_EQ(ZweitKoerper(Formular()),
              "name=J%F6ri+B%E4r&passwort=17%2Dab+cd&raum=Plausch%5FNr3&LAN=192%2E168%2E1%2E20"
              "&port=7001&kvBuild=3001&jt=1&Server=0");
    THauptFormular zwei = Formular();
    // Just one star is taken off: "**9-x" leaves "*9-x", whose remaining star is sent as %2A.
    zwei.Passwort = "**9-x";
    EXPECT_NE(ZweitKoerper(zwei).find("&passwort=%2A9%2Dx&"), std::string::npos);
    EXPECT_EQ(BackupKoerper("10.0.0.2", "7001", -1, "Turnier 2", true),
              "LocalIP=10%2E0%2E0%2E2&Port=7001&EigeneNummer=%2D1&Raum=Turnier+2&Server=1");
}

TEST(AnmeldeFormate, TheLoggedBodyLeavesThePasswordsOut) {
    EXPECT_EQ(KoerperFuerProtokoll(HauptKoerper(Formular())).find("%2A17"), std::string::npos);
    // The key stays with an empty value, so the log still shows that the field was sent. The value
    // ends at the next "&"; both key spellings, kvPasswort and passwort, are covered.
    EXPECT_NE(KoerperFuerProtokoll(HauptKoerper(Formular())).find("&kvPasswort=&kvBuild=3001&"),
              std::string::npos);
    EXPECT_EQ(KoerperFuerProtokoll("name=a&passwort=geheim&raum=b"), "name=a&passwort=&raum=b");
}

TEST(AnmeldeFormate, RoomNamePartsAndTheTimeZone) {
    // The name is split at "_Nr" when a number follows. Without that mark the whole name is the
    // main room and the side room's number is 0, so the 2 in "Turnier 2" is part of the name.
    EXPECT_EQ(HauptRaumName("Plausch_Nr3"), "Plausch");
    EXPECT_EQ(NebenRaumNummer("Plausch_Nr3"), 3);
    EXPECT_EQ(HauptRaumName("Turnier 2"), "Turnier 2");
    EXPECT_EQ(NebenRaumNummer("Turnier 2"), 0);
    EXPECT_EQ(NebenRaumNummer("Plausch_Nrx"), 0);
    // Days times 1440, rounded to whole minutes and written with a sign: 59.96 minutes give "+60".
    // The sign follows the rounded value, so -0.02 minutes give "+0" and not "-0".
    const struct {
        double tage;
        const char* text;
    } faelle[] = {{0, "+0"},           {1.0 / 24, "+60"},     {2.0 / 24, "+120"},
                  {-5.0 / 24, "-300"}, {59.96 / 1440, "+60"}, {-0.02 / 1440, "+0"}};
    for (const auto& f : faelle) EXPECT_EQ(ZeitzonenText(f.tage), f.text) << f.tage;
}

TEST(AnmeldeFormate, ThePasswordFormOfTheService) {
    // The form is at most one star, then at least one digit, then a hyphen; what follows the
    // hyphen may be empty, as in "1-". Letters before the hyphen refuse it, as in "17abc-x".
    const struct {
        const char* passwort;
        bool ok;
    } faelle[] = {{"17-abc", true}, {"*17-abc", true}, {"1-", true},       {"abc", false}, {"-17", false},
                  {"a-17", false},  {"**17-a", false}, {"17abc-x", false}, {"", false},    {"*-17", false}};
    for (const auto& f : faelle) EXPECT_EQ(PasswortFormOK(f.passwort), f.ok) << f.passwort;
}

TEST(AnmeldeFormate, ThePersonalNumberTakesTheSettingThenTheMirrorAndBothStoresGetTheLarger) {
    // In the rows, e is the number from the settings, r its mirror in the registry as text, and -1
    // stands for no number. With 17 and "42" the log-in uses 17, but the larger 42 is written back
    // to the settings. Text that is no number, like "x", loses to the setting and is overwritten.
    // The anonymous 7 changes the result alone: the larger number stays 50 and neither store is
    // written.
    const struct {
        int e;
        const char* r;
        int anonym, ergebnis, groesser;
        bool schreibeE, schreibeR;
    } faelle[] = {{-1, "", -1, -1, -1, false, false},  {-1, "42", -1, 42, 42, true, false},
                  {17, "42", -1, 17, 42, true, false}, {50, "42", -1, 50, 50, false, true},
                  {50, "x", -1, 50, 50, false, true},  {50, "50", 7, 7, 50, false, false},
                  {50, "50", 37, 50, 50, false, false}};
    for (const auto& f : faelle) {
        const TPersNummer n = PersoenlicheNummer(f.e, f.r, f.anonym);
        EXPECT_EQ(n.Ergebnis, f.ergebnis) << f.e << " " << f.r;
        EXPECT_EQ(n.Groesser, f.groesser);
        EXPECT_EQ(n.EinstellungSchreiben, f.schreibeE);
        EXPECT_EQ(n.RegistrySchreiben, f.schreibeR);
    }
}

TEST(AnmeldeFormate, ABanRefusesOnlyWhenItEndsWithinADay) {
    // Times are counted in days, so 30.0 / 1440 is half an hour. A ban that ends two days ahead
    // does not refuse, nor does one already over; an end of 0 counts as over.
    const double jetzt = 46000.5;
    EXPECT_TRUE(IstGesperrt(jetzt + 30.0 / 1440, jetzt));
    EXPECT_FALSE(IstGesperrt(jetzt + 2, jetzt));
    EXPECT_FALSE(IstGesperrt(jetzt - 30.0 / 1440, jetzt));
    EXPECT_FALSE(IstGesperrt(0, jetzt));
    int n = 0;
    // A counter takes the place of the random source, which makes the output predictable: two
    // letters become six characters.
    EXPECT_EQ(CodeVerschleiern("ab", [&](int grenze) { return n++ % grenze; }), "AABBCD");
}

TEST(AnmeldeFormate, TheReplysLinesAndItsVerdict) {
    // CR LF and a bare LF both end a line, and the last line counts without any line end. The size
    // is asserted first because the checks below index up to 5.
    const auto zeilen =
        AntwortZeilen("OK\r\nNR=3\nIPLIST BEGIN\r\n3,1.2.3.4,10.0.0.1,7001\r\nIPLIST END\r\nTime=x");
    ASSERT_EQ(zeilen.size(), 6u);
    EXPECT_EQ(zeilen[1], "NR=3");
    EXPECT_EQ(zeilen[5], "Time=x");
    EXPECT_TRUE(AntwortIstOK(zeilen));
    EXPECT_FALSE(AntwortIstError(zeilen));
    EXPECT_FALSE(AntwortIstOK(AntwortZeilen("Hallo\r\n")));
    EXPECT_FALSE(AntwortIstOK({}));
    const auto fehler = AntwortZeilen("ERROR\r\nError 7\r\nDas Passwort ist falsch.\r\n");
    EXPECT_TRUE(AntwortIstError(fehler));
    // The leading "ERROR" line is dropped and the others are joined again with a bare LF after
    // each.
    EXPECT_EQ(FehlerText(fehler), "Error 7\nDas Passwort ist falsch.\n");
    EXPECT_EQ(FehlerNummer(fehler), 7);
    EXPECT_EQ(FehlerNummer(AntwortZeilen("ERROR\r\n  Error 5 \r\n")), 5);
    // -1 says that the line after "ERROR" holds no number; blanks around "Error 5" do no harm.
    EXPECT_EQ(FehlerNummer(AntwortZeilen("ERROR\r\nNein\r\n")), -1);
}

// A list of n members between the marks.
std::vector<std::string> Liste(std::size_t n) {
    std::vector<std::string> z = {"OK", "NR=0", "IPLIST BEGIN"};
    for (std::size_t i = 0; i < n; ++i) z.push_back(std::to_string(i) + ",10.0.0.1,10.0.0.1,7001");
    z.push_back("IPLIST END");
    return z;
}

TEST(AnmeldeFormate, EveryReplyKeepsItsBoundsOrIsRefusedWithAReason) {
    // An empty string means that the reply is within its bounds, and 100 members are the last
    // count to pass.
    EXPECT_EQ(AntwortGrenzenFehler(Liste(100)), "");
    EXPECT_NE(AntwortGrenzenFehler(Liste(101)).find("IP-Liste mit 101 Mitgliedern"), std::string::npos);
    EXPECT_NE(AntwortGrenzenFehler(Liste(5000)), "");
    std::vector<std::string> lang = Liste(3);
    lang.push_back("X=" + std::string(kAntwortZeilenLaenge, 'a'));
    EXPECT_NE(AntwortGrenzenFehler(lang).find("Zeichen"), std::string::npos);
    std::vector<std::string> viele = Liste(3);
    // The padding lines are short and well formed and the list has just 3 members, so the line
    // count, one above its limit, is what gets refused.
    viele.resize(kAntwortZeilenHoechstens + 1, "x=1");
    EXPECT_NE(AntwortGrenzenFehler(viele).find("Zeilen"), std::string::npos);
}

TEST(AnmeldeFormate, OnlySafeKeysAndRoomNamesAfterTheListAreTaken) {
    // Four of the twelve added lines are kept, in their order, and the other eight land in
    // verworfen. Dropped are keys with a blank or brackets, a line without "=", a control
    // character in a value, and room names that are empty, too long or contain path characters.
    std::vector<std::string> z = Liste(1);
    for (const char* zeile :
         {"Time=2024/01/02-10:11:12", "Raum=Plausch_Nr2", "USER=x", "a b=1", "[Admin]=1", "Raum=../../etc",
          "Raum=Weg\\Da", "Raum=", "ohneGleich", "CH=45000", "Steuer=\x01"})
        z.push_back(zeile);
    z.push_back("Raum=" + std::string(kRaumNameHoechstens + 1, 'r'));
    std::vector<std::string> verworfen;
    const auto genommen = AntwortBereinigt(z, verworfen);
    const std::vector<std::string> erwartet = {"OK",
                                               "NR=0",
                                               "IPLIST BEGIN",
                                               "0,10.0.0.1,10.0.0.1,7001",
                                               "IPLIST END",
                                               "Time=2024/01/02-10:11:12",
                                               "Raum=Plausch_Nr2",
                                               "USER=x",
                                               "CH=45000"};
    EXPECT_EQ(genommen, erwartet);
    EXPECT_EQ(verworfen.size(), 8u);
    EXPECT_TRUE(IstRaumName("Turnier 2"));
    EXPECT_TRUE(IstRaumName("Bärenhöhle"));
    // "=" and "&" separate keys, values and fields in the replies and form bodies, so a room name
    // may not contain them, while blanks and umlauts are fine.
    EXPECT_FALSE(IstRaumName("a=b"));
    EXPECT_FALSE(IstRaumName("a&b"));
}

TEST(AnmeldeFormate, ADownloadNamesItsFileByTheUrlsLastPart) {
    EXPECT_EQ(DateiNameAusURL("http://h/a/voraussetzung.txt"), "voraussetzung.txt");
    // Without a slash the whole text is the file name.
    EXPECT_EQ(DateiNameAusURL("ohne"), "ohne");
}

}  // namespace
