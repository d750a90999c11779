#include "common/onlinerahmen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace common;

namespace {

struct Gelesen {
    bool ok;
    int befehl, ergebnis;
    std::vector<std::string> felder;
    std::string text;
};

Gelesen Lesen(std::string& puffer) {
    Gelesen g{};
    g.ok = OnlineRahmenLesen(puffer, g.befehl, g.felder, g.ergebnis, g.text);
    return g;
}

TEST(OnlineRahmen, FramesByteForByte) {
    const std::string t999(999, 'a'), t1000(1000, 'b');
    struct Fall {
        int befehl;
        std::string text, rahmen;
    } faelle[] = {
        {254, "", "254000:"},
        {224, "Hallo&", "224006:Hallo&"},
        {7, "x", "007001:x"},
        {250, t999, "250999:" + t999},
        {250, t1000, "058000:250&1000&" + t1000},
        {0, t1000, "058000:0&1000&" + t1000},
        // A short "058" header would read as a long one.
        {58, "ab", "058000:58&2&ab"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(OnlineRahmen(f.befehl, f.text), f.rahmen) << f.befehl << " " << f.text.size();
        std::string puffer = f.rahmen + "rest";
        const Gelesen g = Lesen(puffer);
        ASSERT_TRUE(g.ok) << f.rahmen.substr(0, 20);
        EXPECT_EQ(g.befehl, f.befehl);
        EXPECT_EQ(g.text, f.text);
        EXPECT_EQ(puffer, "rest");
    }
    EXPECT_EQ(ZahlMitNullen3(5, 3), "005");
    EXPECT_EQ(ZahlMitNullen3(1234, 3), "123");  // cut to its first digits
    EXPECT_EQ(ZahlMitNullen3(255, 3), "255");
}

TEST(OnlineRahmen, FieldsAreCutAtEachAndAndListedUpTo101) {
    std::string puffer = OnlineRahmen(249, "");
    Gelesen g = Lesen(puffer);
    ASSERT_TRUE(g.ok);
    EXPECT_TRUE(g.felder.empty());  // an empty payload: a command with no fields

    puffer = OnlineRahmen(249, "KVPING&123&");
    g = Lesen(puffer);
    EXPECT_EQ(g.felder, (std::vector<std::string>{"KVPING", "123"}));
    puffer = OnlineRahmen(249, "a&&b");
    EXPECT_EQ(Lesen(puffer).felder, (std::vector<std::string>{"a", "", "b"}));

    std::string viele;
    for (int i = 0; i < 150; ++i) viele += std::to_string(i) + "&";
    puffer = OnlineRahmen(250, viele);
    g = Lesen(puffer);
    ASSERT_EQ(g.felder.size(), 101u);
    EXPECT_EQ(g.felder.back(), "100");
    EXPECT_EQ(g.text, viele);  // the raw payload holds all
}

// Every result code, and what the buffer keeps: only an incomplete frame waits, and then the
// buffer is unchanged; any other failure leaves the buffer for the caller to clear.
TEST(OnlineRahmen, ResultCodes) {
    const std::string lang(120, '9');
    struct Fall {
        std::string puffer;
        int ergebnis;
    } faelle[] = {
        {"", RahmenUnvollstaendig},
        {"25000", RahmenUnvollstaendig},   // five bytes of a split header: not read as whole
        {"250005", RahmenUnvollstaendig},  // six
        {"250005:abc", RahmenUnvollstaendig},
        {"250005;abcde", RahmenKopfFalsch},
        {"Hallo Welt", RahmenKopfFalsch},
        {"2x0005:abcde", RahmenKopfFalsch},  // a short header with a command that is no number
        {"250a05:abcde", RahmenKopfFalsch},  // and one with a length that is no number
        {"-01005:abcde", RahmenKopfFalsch},
        {"058001:250&3&abc", RahmenLangKopfNichtNull},
        {"058000:250&&abc", RahmenLangZahlFehlt},
        {"058000:&3&abc", RahmenLangZahlFehlt},
        {"058000:2a0&3&abc", RahmenLangKeineZahl},
        {"058000:250&-3&abc", RahmenLangKeineZahl},
        {"058000:250&3", RahmenUnvollstaendig},  // the header's second "&" not yet there
        {"058000:250", RahmenUnvollstaendig},
        {"058000:250&3&ab", RahmenUnvollstaendig},
        // A long header that never completes within its first hundred characters.
        {"058000:" + lang, RahmenZuGross},
        {"058000:250&" + lang, RahmenZuGross},
        {"058000:250&4000001&x", RahmenZuGross},
        {"058000:250&12345678901&x", RahmenZuGross},
    };
    for (const auto& f : faelle) {
        std::string puffer = f.puffer;
        const Gelesen g = Lesen(puffer);
        EXPECT_FALSE(g.ok) << f.puffer;
        EXPECT_EQ(g.ergebnis, f.ergebnis) << f.puffer;
        EXPECT_EQ(puffer, f.puffer);
        EXPECT_EQ(g.befehl, -1) << f.puffer;
    }
    std::string genau = "058000:250&4000000&";
    EXPECT_EQ(Lesen(genau).ergebnis, RahmenUnvollstaendig);  // the limit itself is waited for
    // A long header still unfinished: waited for up to 99 bytes, given up at exactly 100.
    for (const std::string kopf : {"058000:", "058000:250&"}) {
        std::string vorher = kopf + std::string(kLangKopfGrenze - 1 - kopf.size(), '1');
        std::string hundert = kopf + std::string(kLangKopfGrenze - kopf.size(), '1');
        EXPECT_EQ(Lesen(vorher).ergebnis, RahmenUnvollstaendig) << vorher.size();
        EXPECT_EQ(Lesen(hundert).ergebnis, RahmenZuGross) << hundert.size();
    }
}

// A stream of frames cut at every place into two reads, and byte by byte: each frame is read
// only when its last byte is there, and the frames come out whole and in order.
TEST(OnlineRahmen, ReaderFedEverySplitOfAStream) {
    const std::vector<std::pair<int, std::string>> rahmen = {{224, "Hello kvOnline!!, hier ist Duzo 1.0&"},
                                                             {254, ""},
                                                             {250, std::string(1000, 'z')},
                                                             {249, "KVPING&4711"},
                                                             {58, "x"},
                                                             {250, std::string(1234, 'q') + "&ende"}};
    std::string strom;
    for (const auto& [b, t] : rahmen) strom += OnlineRahmen(b, t);

    const auto pruefen = [&](const std::vector<std::size_t>& schnitte) {
        std::string puffer;
        std::size_t gelesen = 0, pos = 0;
        for (std::size_t i = 0; i <= schnitte.size(); ++i) {
            const std::size_t ende = i < schnitte.size() ? schnitte[i] : strom.size();
            puffer.append(strom, pos, ende - pos);
            pos = ende;
            for (;;) {
                const Gelesen g = Lesen(puffer);
                if (!g.ok) {
                    ASSERT_EQ(g.ergebnis, RahmenUnvollstaendig);
                    break;
                }
                ASSERT_LT(gelesen, rahmen.size());
                EXPECT_EQ(g.befehl, rahmen[gelesen].first);
                EXPECT_EQ(g.text, rahmen[gelesen].second);
                ++gelesen;
            }
        }
        EXPECT_EQ(gelesen, rahmen.size());
        EXPECT_TRUE(puffer.empty());
    };
    for (std::size_t s = 0; s <= strom.size(); ++s) pruefen({s});
    std::vector<std::size_t> jedesByte;
    for (std::size_t s = 1; s < strom.size(); ++s) jedesByte.push_back(s);
    pruefen(jedesByte);
}

TEST(OnlineRahmen, NumberPairTestLooksUpToTheSecondAnd) {
    EXPECT_FALSE(IstKeinZahlenPaar("12&34&abc"));
    EXPECT_TRUE(IstKeinZahlenPaar("1a2&34&"));
    EXPECT_FALSE(IstKeinZahlenPaar("12&34"));
    EXPECT_FALSE(IstKeinZahlenPaar(""));
    EXPECT_TRUE(IstKeinZahlenPaar("12& 34&"));
}

}  // namespace
