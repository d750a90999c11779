// The peer frame byte for byte with its check, the reader over every split of a stream, and each
// of its error codes.
#include "kvonline/peer/peerrahmen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/md5.h"
#include "common/pruefcode.h"

using namespace kvonline::peer;

namespace {

// The check the other way round: the MD5 written in hex, read back through the digit table.
std::string UeberHex(const std::string& gerahmt) {
    // The hex route gives the same 16 raw bytes that a frame carries as its check, so the expected
    // value does not come from the frame builder itself.
    return common::HexZuBytes(common::MD5VonText(gerahmt));
}

struct TGelesen {
    bool ok = false;
    int befehl = -1, code = -1;
    std::string text, fehler;
    std::vector<std::string> felder;
};

// Takes the buffer by reference because a successful read removes the frame from its front. The
// default slot 5 stands for a peer link, whose frames carry check bytes.
TGelesen Lesen(std::string& puffer, int slot = 5) {
    TGelesen g;
    g.ok = FrameLesen(slot, puffer, g.befehl, g.fehler, g.code, g.text, g.felder);
    return g;
}

}  // namespace

// The header is three digits of command, three of length and a colon. 999 bytes is the longest
// text that fits it; at 1000 the header becomes 058000: and the real command and length follow as
// "18&1000&". Command 58 marks that long form, so a frame for 58 itself takes it even with four
// bytes of text.
TEST(PeerRahmen, FramesByteForByteWithTheirChecks) {
    const struct {
        int befehl;
        std::string text, kopf;
    } faelle[] = {
        {1, "", "001000:"},
        {24, "abc&", "024004:"},
        {255, "x", "255001:"},
        {18, std::string(999, 'a'), "018999:"},
        {18, std::string(1000, 'b'), "058000:18&1000&"},
        {58, "kurz", "058000:58&4&"},
    };
    for (const auto& f : faelle) {
        const std::string gerahmt = f.kopf + f.text;
        const std::string rahmen = PeerRahmen(f.befehl, f.text);
        EXPECT_EQ(rahmen.substr(0, gerahmt.size()), gerahmt) << f.befehl;
        // Must stop the test here: on a shorter frame the substr below would throw.
        ASSERT_EQ(rahmen.size(), gerahmt.size() + 16);
        EXPECT_EQ(rahmen.substr(gerahmt.size()), UeberHex(gerahmt)) << f.befehl;
    }
    // Of each hex pair the first digit is the low half.
    EXPECT_EQ(static_cast<unsigned char>(common::HexZuBytes("1F")[15]), 0xF1);
}

TEST(PeerRahmen, EverySplitOfAStreamGivesTheSameFrames) {
    // The explicit length 4 keeps the zero byte and what follows it in the last text.
    const std::string strom = PeerRahmen(1, "") + PeerRahmen(33, "a&&b") +
                              PeerRahmen(98, std::string(1200, 'z')) +
                              PeerRahmen(25, std::string("\x00\xff&:", 4));
    // Cuts 0 to 60 go byte by byte, through the two short frames (23 and 27 bytes) and into the
    // long one's header; after that the step is 97. At cut 0 the first part is empty, which must
    // read as incomplete too.
    for (std::size_t schnitt = 0; schnitt <= strom.size(); schnitt += (schnitt < 60 ? 1 : 97)) {
        std::string puffer;
        std::vector<TGelesen> gelesen;
        for (const std::string& teil : {strom.substr(0, schnitt), strom.substr(schnitt)}) {
            puffer += teil;
            // One part can complete several frames, so the buffer is drained until the reader asks
            // for more.
            for (;;) {
                TGelesen g = Lesen(puffer);
                if (!g.ok) {
                    ASSERT_EQ(g.code, FrameUnvollstaendig) << schnitt;
                    break;
                }
                gelesen.push_back(g);
            }
        }
        ASSERT_EQ(gelesen.size(), 4u) << schnitt;
        EXPECT_TRUE(puffer.empty());
        EXPECT_EQ(gelesen[0].befehl, 1);
        // An empty text gives no fields at all, while an empty stretch between two separators, as
        // in "a&&b", counts as a field.
        EXPECT_TRUE(gelesen[0].felder.empty());
        EXPECT_EQ(gelesen[1].felder, (std::vector<std::string>{"a", "", "b"}));
        EXPECT_EQ(gelesen[2].befehl, 98);
        EXPECT_EQ(gelesen[2].text.size(), 1200u);
        EXPECT_EQ(gelesen[3].text, std::string("\x00\xff&:", 4));
    }
}

TEST(PeerRahmen, EachErrorCodeLeavesTheBufferAndSaysWhy) {
    std::string falschePruefung = PeerRahmen(1, "Anna&");
    // Index 9 lies behind the seven header bytes, in the text, so the length still fits and only
    // the MD5 can fail.
    falschePruefung[9] = 'X';
    std::string falscherCode = PeerRahmen(1, "Anna&");
    falscherCode.back() ^= 1;
    // A long header with its second & still to come is incomplete, but a hundred digits without
    // any & are refused instead of waited on.
    const struct {
        std::string puffer;
        int code;
        std::string fehler;
    } faelle[] = {
        {"0010", FrameUnvollstaendig, ""},
        {"0010001x", FrameKopfFalsch, "Header: 0010001"},
        {"001-12:abc", FrameKurzLaengeFalsch, "Len: -12"},
        {"058000:1a&5&hallo", FrameLangKeineZahl, "BefLen: 1a&5"},
        {"058000:1&12", FrameUnvollstaendig, "Bef: 1 Len: 12"},
        {"058000:" + std::string(100, '7'), FrameLangKeineZahl, ""},
        {"058000:1&999999999&", FrameLangZahlFehlt, "Bef: 1 Len: 999999999"},
        {"058000:&5&hallo", FrameLangZahlFehlt, "Bef: -1 Len: 5"},
        {"058001:1&5&hallo" + std::string(16, 'c'), FrameLangKopfNichtNull, "Bef: 1 Len: 5 Check: 001"},
        {falschePruefung, FramePruefFehler, "MD5"},
        {falscherCode, FramePruefFehler, "MD5"},
    };
    for (const auto& f : faelle) {
        std::string puffer = f.puffer;
        const TGelesen g = Lesen(puffer);
        EXPECT_FALSE(g.ok) << f.puffer;
        EXPECT_EQ(g.code, f.code) << f.puffer;
        // An empty message in the table means that the text is not compared for that row.
        if (!f.fehler.empty()) {
            EXPECT_EQ(g.fehler, f.fehler) << f.puffer;
        }
        EXPECT_TRUE(g.felder.empty());
        EXPECT_EQ(puffer, f.puffer);
    }
}

TEST(PeerRahmen, FieldsAreBoundedAndTheLocalLinkCarriesNoCheck) {
    std::string text;
    // 150 numbers make 490 bytes, still a short frame; the field list stops at 101 while the text
    // stays whole.
    for (int i = 0; i < 150; ++i) text += std::to_string(i) + "&";
    std::string puffer = PeerRahmen(46, text);
    TGelesen g = Lesen(puffer);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.felder.size(), 101u);
    EXPECT_EQ(g.text, text);
    // Slot -1 is the game program: the same frame without check bytes.
    puffer = "024003:abc" + PeerRahmen(1, "");
    g = Lesen(puffer, -1);
    ASSERT_TRUE(g.ok);
    EXPECT_EQ(g.text, "abc");
    // Exactly the ten bytes of the first frame are gone; a reader expecting a check would have
    // eaten 16 bytes of the next one.
    EXPECT_EQ(puffer, PeerRahmen(1, ""));
}

TEST(PeerRahmen, TickBytesAndTheScramblerGoBothWays) {
    for (std::uint32_t t : {0u, 1u, 268435455u, 4294967295u, 0x80FF0102u})
        EXPECT_EQ(EchoZeitLesen(TickBytes(t)), t);
    // Input that is no tick gives the largest signed 32-bit value.
    EXPECT_EQ(EchoZeitLesen("abc"), 2147483647u);
    const std::string text = "Grüezi & 123:";
    // Without this, a scrambler that changes nothing would pass the round trip below, where
    // applying it twice restores the text.
    EXPECT_NE(TextVerschleiern(text), text);
    EXPECT_EQ(TextVerschleiern(TextVerschleiern(text)), text);
    EXPECT_EQ(FrameTeil("024003:abc", 0), "024");
    EXPECT_EQ(FrameTeil("024003:abc", 1), "003");
    EXPECT_EQ(FrameTeil("024003:abc", 2), "abc");
}
