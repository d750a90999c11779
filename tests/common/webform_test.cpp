/*
 * Pins the form encoding: a space becomes '+', and "ä", two bytes in UTF-8, gives the single
 * Windows-1252 byte %E4.
 */
#include "common/webform.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlKodieren, KeepsLettersAndDigitsAndEncodesTheRestInWindows1252) {
    EXPECT_EQ(common::UrlKodieren("a b.c"), "a+b%2Ec");
    EXPECT_EQ(common::UrlKodieren("ä"), "%E4");
    EXPECT_EQ(common::UrlKodieren("Zz09&="), "Zz09%26%3D");
    EXPECT_EQ(common::UrlKodieren("-_.*"), "%2D%5F%2E%2A");
    EXPECT_EQ(common::UrlKodieren(""), "");
}

}  // namespace
