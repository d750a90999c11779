#include "common/linkschutz.h"

#include "common/onlinerahmen.h"

#include <gtest/gtest.h>

#include <string>

using namespace common;

namespace {

// The comparison of the link's token: equal only when every character is, wherever they differ.
TEST(LinkToken, EqualOnlyWhenEveryCharacterIs) {
    const std::string token = "0123456789abcdef0123456789abcdef";
    const auto geaendert = [&](std::size_t stelle) {
        std::string t = token;
        t[stelle] = t[stelle] == 'x' ? 'y' : 'x';
        return t;
    };
    struct Fall {
        std::string gezeigt;
        bool gleich;
    } faelle[] = {
        {token, true},          {geaendert(0), false},    {geaendert(1), false}, {geaendert(16), false},
        {geaendert(31), false}, {token.substr(1), false}, {token + "0", false},  {"", false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(GleichesLinkToken(f.gezeigt, token), f.gleich) << f.gezeigt;
        EXPECT_EQ(GleichesLinkToken(token, f.gezeigt), f.gleich) << f.gezeigt;
    }
    EXPECT_FALSE(GleichesLinkToken("", ""));
}

// The first frame of a new connection decides: the token in its word is the partner, anything
// else a stranger, a frame still arriving nothing yet.
TEST(LinkToken, TheFirstFrameDecides) {
    const std::string token(32, 'a');
    std::string b(32, 'a');
    b[0] = 'b';
    struct Fall {
        std::string puffer;
        TLinkTokenUrteil urteil;
    } faelle[] = {
        {OnlineRahmen(250, "LINKTOKEN&" + token), TLinkTokenUrteil::Partner},
        {OnlineRahmen(250, "LINKTOKEN&" + b), TLinkTokenUrteil::Fremd},
        {OnlineRahmen(249, "LINKTOKEN&" + token), TLinkTokenUrteil::Fremd},
        {OnlineRahmen(250, "LINKTOKEN&" + token).substr(0, 30), TLinkTokenUrteil::Offen},
        {OnlineRahmen(250, "KVPONG&1"), TLinkTokenUrteil::Fremd},
    };
    for (const Fall& f : faelle) {
        std::string puffer = f.puffer;
        EXPECT_EQ(LinkTokenPruefen(puffer, 250, token), f.urteil) << f.puffer;
    }
}

}  // namespace
