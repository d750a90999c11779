// The check bytes from a hex text: pairs read through the digit table, padding and cutting, and a
// character outside the table that empties the whole result.
#include "common/pruefcode.h"

#include <gtest/gtest.h>

#include <string>

#include "common/md5.h"

TEST(HexZuBytes, PairsThroughTheTableAndNothingForAForeignCharacter) {
    const struct {
        std::string hex;
        std::string bytes;
    } faelle[] = {
        {std::string(32, '0'), std::string(16, '\0')},
        {std::string(40, 'F'), std::string(16, '\xff')},
        // Of each pair the first digit is the low half; a short text is padded in front.
        {"1F", std::string(15, '\0') + "\xf1"},
        {std::string(30, '0') + "A5", std::string(15, '\0') + "\x5a"},
        {"G", ""},
        {std::string(31, '0') + "g", ""},
        {"0123456789ABCDEF0123456789abcdef", ""},
        {std::string(31, '0') + "-", ""},
        // Only the first 32 characters count.
        {std::string(32, '0') + "XYZ", std::string(16, '\0')},
    };
    for (const auto& f : faelle) EXPECT_EQ(common::HexZuBytes(f.hex), f.bytes) << f.hex;
    // An MD5 digest in upper-case hex always maps.
    EXPECT_EQ(common::PruefCode("abc"), common::HexZuBytes(common::MD5VonText("abc")));
    EXPECT_EQ(common::PruefCode("abc").size(), 16u);
}
