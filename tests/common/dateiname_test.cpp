/*
 * Checks that other characters become an underscore and their decimal code: the space in "Anna 2"
 * gives _32, then the 2 follows.
 */
#include <gtest/gtest.h>

#include "common/dateiname.h"

TEST(DateinameMaskieren, NurBuchstabenZiffernUndUnterstrich) {
    EXPECT_EQ(common::DateinameMaskieren("Anna 2"), "Anna_322");
    EXPECT_EQ(common::DateinameMaskieren("Jürg"), "J_252rg");
    EXPECT_EQ(common::DateinameMaskieren("../x_y"), "_46_46_47x_95y");
    EXPECT_EQ(common::DateinameMaskieren(""), "");
}
