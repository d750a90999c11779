// The room server's texts byte for byte: frames in every split and their bounds, the jobs, the
// room data and the server files' lines, the info channel's frames, and the IP-list duty's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kvonline/lobby/raumserverformat.h"
#include "kvonline/lobby/syncuhrpflicht.h"

using namespace kvonline::lobby;

namespace {

// The frames a reader takes from the bytes when they come in the given pieces.
std::vector<std::string> Rahmen(const std::vector<std::string>& stuecke, std::size_t hoechst = 99999) {
    // One reader keeps its state across the pieces and is drained after each one, since a single
    // piece can complete several frames or none. A refused frame is noted as "!" and the length
    // the reader reported. The inner loop ends only at Unvollstaendig, so a refusal that left its
    // bytes in the buffer would repeat forever.
    TRaumServerLeser leser(hoechst);
    std::vector<std::string> aus;
    for (const std::string& s : stuecke) {
        leser.Anhaengen(s);
        std::string text;
        long long l = 0;
        for (TRaumServerLeser::TErgebnis e;
             (e = leser.Naechster(text, l)) != TRaumServerLeser::TErgebnis::Unvollstaendig;)
            aus.push_back(e == TRaumServerLeser::TErgebnis::Rahmen ? text : "!" + std::to_string(l));
    }
    return aus;
}

}  // namespace

TEST(RaumServerFormat, FramesComeOutWholeInEverySplitOfTheStream) {
    // Four frames with zero-padded and blank-padded lengths: 5, 25, 0 and 15 characters. The empty
    // frame must come out as an empty text, not be mistaken for missing data.
    const std::string strom =
        "00005HELLO   25JOB=RAUMDATEN&JOBID=4&x=1" + std::string("00000") + "00015JOB=BYE&JOBID=4";
    const std::vector<std::string> soll = {"HELLO", "JOB=RAUMDATEN&JOBID=4&x=1", "", "JOB=BYE&JOBID=4"};
    ASSERT_EQ(Rahmen({strom}), soll);
    // Both cuts run up to and including the end, so pieces may be empty and a cut may fall inside
    // a length field as well as inside a text.
    for (std::size_t a = 0; a <= strom.size(); ++a)
        for (std::size_t b = a; b <= strom.size(); ++b)
            ASSERT_EQ(Rahmen({strom.substr(0, a), strom.substr(a, b - a), strom.substr(b)}), soll)
                << a << " " << b;
    // Byte by byte, a length field is spread over five receptions, which two cuts cannot produce.
    std::vector<std::string> einzeln;
    for (const char c : strom) einzeln.emplace_back(1, c);
    EXPECT_EQ(Rahmen(einzeln), soll);
}

TEST(RaumServerFormat, TheLengthFieldIsDigitsWithBlanksAround) {
    // -1 stands for "not a number". Blanks may surround the digits but not part them, signs and
    // hex are refused, and a field of blanks alone is not 0.
    const std::vector<std::pair<std::string, long long>> faelle = {
        {"00012", 12}, {"   12", 12}, {"12   ", 12}, {" 12  ", 12}, {"99999", 99999}, {"00000", 0},
        {"1 2  ", -1}, {"-0012", -1}, {"+0012", -1}, {"abcde", -1}, {"     ", -1},    {"0x1F ", -1}};
    for (const auto& [feld, wert] : faelle) EXPECT_EQ(LaengenFeldWert(feld), wert) << "'" << feld << "'";
}

TEST(RaumServerFormat, ABadOrTooLongLengthClearsTheBufferAndNamesTheValue) {
    // Not a number: the reader gives up on everything it holds.
    EXPECT_EQ(Rahmen({"xy5  HELLO00005HELLO"}), (std::vector<std::string>{"!-1"}));
    // Above what the job can need: refused before a byte of the text is kept.
    TRaumServerLeser leser(kKurzeAntwortLaenge);
    // Only 7 of the claimed 99999 characters are there: the refusal has to come from the length
    // field alone, without waiting for the rest.
    leser.Anhaengen("99999JOB=BYE");
    std::string text;
    long long l = 0;
    EXPECT_EQ(leser.Naechster(text, l), TRaumServerLeser::TErgebnis::ZuLang);
    EXPECT_EQ(l, 99999);
    // Nothing of it stays: the next frame is read from its own first byte.
    leser.Anhaengen("00005HELLO");
    // Had "JOB=BYE" stayed in the buffer, its first five bytes "JOB=B" would now be read as the
    // length field.
    EXPECT_EQ(leser.Naechster(text, l), TRaumServerLeser::TErgebnis::Rahmen);
    EXPECT_EQ(text, "HELLO");
    // At the bound itself the frame is taken.
    EXPECT_EQ(Rahmen({"00003abc"}, 3), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(Rahmen({"00004abcd"}, 3), (std::vector<std::string>{"!4"}));
}

TEST(RaumServerFormat, ItemsAreKeyValuePairsSplitAtAmpersands) {
    // The empty piece between the two ampersands counts as an item, which makes six.
    const TItems items = ItemsLesen("JOB=BYE&JOBID=12&&LEER=&OHNE&A=b=c");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(ItemWert(items, "JOB"), "BYE");
    EXPECT_EQ(ItemWert(items, "JOBID"), "12");
    // Only the first "=" parts key and value.
    EXPECT_EQ(ItemWert(items, "A"), "b=c");
    // A key without "=" and a missing key both give an empty text, so a caller cannot tell them
    // apart by the value.
    EXPECT_EQ(ItemWert(items, "OHNE"), "");
    EXPECT_EQ(ItemWert(items, "FEHLT"), "");
}

TEST(RaumServerFormat, TheJobsAreWrittenAsTheServerReadsThem) {
    TLogonDaten d;
    d.Name = "Anna";
    d.Raum = "Jassraum";
    d.WanIP = "203.0.113.7";
    d.LanIP = "10.0.0.7";
    d.Port = "7001";
    d.Server = true;
    d.StartRaum = "Jassraum";
    d.TimeCode = "2024-5-3-17-9-30-0-250";
    // The job number is appended last, by MitJobNummer. REG repeats the name, and JASSTYP=1
    // appears without being set here.
    EXPECT_EQ(MitJobNummer(LogonJob(d), 3),
              "JOB=LOGON&NAME=Anna&RAUM=Jassraum&REG=Anna&JASSTYP=1&IP=203.0.113.7&LANIP=10.0.0.7&PORT=7001"
              "&SERVER=1&STARTRAUM=Jassraum&TIMECODE=2024-5-3-17-9-30-0-250&JOBID=3");
    // Without a time code the key is still written, with nothing after "=".
    d.Server = false;
    d.TimeCode.clear();
    EXPECT_NE(LogonJob(d).find("&SERVER=0&STARTRAUM=Jassraum&TIMECODE="), std::string::npos);
    EXPECT_EQ(MitJobNummer(LogoffJob("Anna"), 4), "JOB=LOGOFF&NAME=Anna&JOBID=4");
    EXPECT_EQ(MitJobNummer(RaumDatenJob("Jassraum"), 5), "JOB=GETRAUMDATEN&STARTRAUM=Jassraum&JOBID=5");
    // No member: the count 0, and the job number after a second "&".
    EXPECT_EQ(MitJobNummer(ServerListeJob("Jassraum", "Jassraum_2", {}), 7),
              "JOB=SERVERLISTE&STARTRAUM=Jassraum&RAUM=Jassraum_2&ANZ=0&&JOBID=7");
    // Members are numbered from 1 and each one ends with "&", as does the count; this is where the
    // second "&" before a job number comes from. An empty LANIP keeps its key.
    EXPECT_EQ(
        ServerListeJob("S", "R", {{"Beat", "1.2.3.4", "10.0.0.2", "7001"}, {"Cla", "5.6.7.8", "", "7002"}}),
        "JOB=SERVERLISTE&STARTRAUM=S&RAUM=R&ANZ=2&NAM1=Beat&IP1=1.2.3.4&LANIP1=10.0.0.2&PORT1=7001&"
        "NAM2=Cla&IP2=5.6.7.8&LANIP2=&PORT2=7002&");
}

TEST(RaumServerFormat, RoomDataBecomeServerFileLinesInFixedColumns) {
    EXPECT_EQ(LinksAuffuellen("12", 4), "  12");
    // A text wider than its column is returned uncut, so whoever builds a line must check the
    // widths beforehand.
    EXPECT_EQ(LinksAuffuellen("123456", 4), "123456");
    // Columns of 4, 20, 20 and 10 characters, right-aligned: 54, and 56 with the line end.
    EXPECT_EQ(ServerDateiZeile(1, "203.0.113.7", "10.0.0.7", "7001"),
              "   1         203.0.113.7            10.0.0.7      7001\r\n");
    std::vector<std::string> fehler;
    const auto bloecke = RaumDatenLesen(
        "JOB=RAUMDATEN&JOBID=9&_RAUM_&RAUM=Jassraum&ANZ=2&IP1=1.1.1.1&LANIP1=10.1.1.1&PORT1=7001&IP2=2.2.2.2&"
        "LANIP2=10.2.2.2&PORT2=7002&_RAUM_&RAUM=Leer&ANZ=0&_RAUM_&RAUM=Ohne&_RAUM_&RAUM=Spiel "
        "Raum&ANZ=1&IP1=3.3.3.3&"
        "LANIP1=&PORT1=7003",
        fehler);
    // A room without ANZ is no error: it is kept with the count -1, distinct from the 0 of an
    // empty room.
    EXPECT_TRUE(fehler.empty());
    ASSERT_EQ(bloecke.size(), 4u);
    EXPECT_EQ(bloecke[0].Name, "Jassraum");
    EXPECT_EQ(bloecke[0].Anzahl, 2);
    EXPECT_EQ(bloecke[0].Text, ServerDateiZeile(1, "1.1.1.1", "10.1.1.1", "7001") +
                                   ServerDateiZeile(2, "2.2.2.2", "10.2.2.2", "7002"));
    EXPECT_EQ(bloecke[1].Name, "Leer");
    EXPECT_EQ(bloecke[1].Anzahl, 0);
    EXPECT_EQ(bloecke[1].Text, "");
    EXPECT_EQ(bloecke[2].Anzahl, -1);
    EXPECT_EQ(bloecke[3].Name, "Spiel Raum");
    EXPECT_EQ(bloecke[3].Text, ServerDateiZeile(1, "3.3.3.3", "", "7003"));
    EXPECT_TRUE(IstServerDateiText(bloecke[0].Text));
}

TEST(RaumServerFormat, RoomDataBeyondTheirBoundsAreLeftOutAndNamed) {
    std::vector<std::string> fehler;
    // A count of two thousand million members is never looped over.
    auto bloecke = RaumDatenLesen(
        "JOB=RAUMDATEN&JOBID=1&_RAUM_&RAUM=Gross&ANZ=2000000000&_RAUM_&RAUM=Gut&ANZ=1&"
        "IP1=1.1.1.1&LANIP1=1.1.1.1&PORT1=1",
        fehler);
    // Only the offending room is dropped; the one after it is still read.
    ASSERT_EQ(bloecke.size(), 1u);
    EXPECT_EQ(bloecke[0].Name, "Gut");
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_NE(fehler[0].find("Gross"), std::string::npos);
    // A field longer than its column would shift the file's columns.
    fehler.clear();
    // 21 characters against a column of 20: the whole room goes, not just the member.
    bloecke = RaumDatenLesen(
        "JOB=RAUMDATEN&JOBID=1&_RAUM_&RAUM=X&ANZ=1&IP1=" + std::string(21, '1') + "&PORT1=1", fehler);
    EXPECT_TRUE(bloecke.empty());
    EXPECT_EQ(fehler.size(), 1u);
    // More rooms than the list holds.
    std::string viele = "JOB=RAUMDATEN&JOBID=1&";
    for (std::size_t i = 0; i < kHoechstRaeume + 5; ++i)
        viele += "_RAUM_&RAUM=R" + std::to_string(i) + "&ANZ=0&";
    fehler.clear();
    EXPECT_EQ(RaumDatenLesen(viele, fehler).size(), kHoechstRaeume);
    // The five surplus rooms give one message together, not one each.
    EXPECT_EQ(fehler.size(), 1u);
}

TEST(RaumServerFormat, AServerFileTextFromAPeerIsWholeLinesOnly) {
    const std::string zeile = ServerDateiZeile(3, "1.1.1.1", "10.0.0.1", "7001");
    // The running number is not checked for order: two lines numbered 3 pass.
    EXPECT_TRUE(IstServerDateiText(zeile + zeile));
    EXPECT_FALSE(IstServerDateiText(""));
    EXPECT_FALSE(IstServerDateiText(zeile.substr(1)));
    // 16 characters and 38 blanks make the 54 of a genuine line, so the length alone would let it
    // through; the columns' content must refuse it.
    EXPECT_FALSE(IstServerDateiText("../../etc/passwd" + std::string(38, ' ') + "\r\n"));
    std::string viele;
    // The loop runs one past the bound, giving exactly one line too many.
    for (int i = 0; i <= kHoechstMitglieder; ++i) viele += zeile;
    EXPECT_FALSE(IstServerDateiText(viele));
}

TEST(RaumServerFormat, InfoFramesInEverySplitAndTheirBounds) {
    // The header is 9 characters: 3 for the word's length, 6 for the data's, both left-aligned,
    // unlike the server files' columns.
    EXPECT_EQ(InfoRahmen("READY", "TEST"), "5  4     READYTEST");
    EXPECT_EQ(InfoRahmen("READY", "TEST"), kInfoBereit);
    EXPECT_EQ(InfoRahmen("BYE BYE", ""), "7  0     BYE BYE");
    const std::string strom = InfoRahmen("READY", "TEST") + InfoRahmen("LISTEDERLEUTE", "Jassraum&Anna&&&&");
    for (std::size_t a = 0; a <= strom.size(); ++a) {
        TInfoLeser leser;
        std::vector<std::string> aus;
        for (const std::string& s : {strom.substr(0, a), strom.substr(a)}) {
            leser.Anhaengen(s);
            std::string w, d;
            while (leser.Naechster(w, d) == TInfoLeser::TErgebnis::Rahmen) aus.push_back(w + "|" + d);
        }
        EXPECT_EQ(aus, (std::vector<std::string>{"READY|TEST", "LISTEDERLEUTE|Jassraum&Anna&&&&"})) << a;
    }
    TInfoLeser leser;
    std::string w, d;
    leser.Anhaengen("abc4     READYTEST");
    EXPECT_EQ(leser.Naechster(w, d), TInfoLeser::TErgebnis::Kaputt);
    EXPECT_TRUE(leser.Leer());
    // The same reader goes on after the broken frame. 999999 fills the six columns and is a valid
    // number, yet it is refused at once instead of being waited for.
    leser.Anhaengen("5  999999READY");
    EXPECT_EQ(leser.Naechster(w, d), TInfoLeser::TErgebnis::Kaputt);
}

TEST(IPListenPflicht, TheClientWithTheBestPingIsDueFirstAndOthersTwoSecondsLaterPerMillisecond) {
    struct TFall {
        std::int64_t warte;
        std::int32_t eigener, bester;
        int leute;
        bool faellig;
    };
    // Due once the wait exceeds 900000 ms plus 2000 ms per millisecond of ping above the best: 50
    // against 40 gives 920000, which itself is still too early. In the last case the difference is
    // negative and would make the client due, so a missing best ping needs its own check.
    const std::vector<TFall> faelle = {
        {900000, 40, 40, 5, false},  // 15 minutes are not enough
        {900001, 40, 40, 5, true},   // the best is due at once after them
        {900001, 40, 40, 1, false},  // alone in the room
        {920000, 50, 40, 5, false},  // 10 ms more ping: 20 s later
        {920001, 50, 40, 5, true},        {2000000, 1073741, 40, 5, false},  // no mean ping of its own
        {2000000, 40, 1073741, 5, false},
    };
    for (const TFall& f : faelle)
        EXPECT_EQ(IPListeFaellig(f.warte, f.eigener, f.bester, f.leute), f.faellig)
            << f.warte << " " << f.eigener << " " << f.bester << " " << f.leute;
}

TEST(IPListenPflicht, AnAnnouncementReplacesThePosterByPingThenByName) {
    // With no poster yet, any announcement is taken.
    EXPECT_TRUE(IPListenPosterErsetzen("", 0, false, "Beat", 80));
    EXPECT_TRUE(IPListenPosterErsetzen("Anna", 50, true, "Beat", 80));  // the poster's time ran out
    EXPECT_TRUE(IPListenPosterErsetzen("Beat", 80, false, "Cla", 70));  // a better ping
    EXPECT_FALSE(IPListenPosterErsetzen("Beat", 80, false, "Cla", 90));
    EXPECT_TRUE(IPListenPosterErsetzen("Beat", 80, false, "Anna", 80));  // equal: the first name
    // The mirror image of the case before: at equal ping Anna ends up as the poster whichever of
    // the two announces first.
    EXPECT_FALSE(IPListenPosterErsetzen("Anna", 80, false, "Beat", 80));
}
