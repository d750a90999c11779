/*
 * Checks that TKLVersionInfo gives the build version for the own program and a fixed fallback text
 * for another file. Each test calls ProgrammDateiSetzen before it builds the object.
 */
#include "common/klversioninfo.h"

#include "common/anwendungsdatendir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace common;

namespace {

TEST(KLVersionInfo, OwnProgramCarriesTheBuildVersion) {
    ProgrammDateiSetzen("");
    TKLVersionInfo info;
    const std::string version = BuildVersion();
    // A build without a version is allowed; then only the fallback can be checked.
    if (version.empty()) {
        EXPECT_FALSE(info.HaveVersionInfo);
        EXPECT_EQ(info.GetValue("Fileversion"), "No such VersionInfo");
        return;
    }
    EXPECT_TRUE(info.HaveVersionInfo);
    EXPECT_EQ(info.GetValue("Fileversion"), version);
    EXPECT_EQ(info.GetValue("FileVersion"), version);
    EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 3);
    EXPECT_EQ(info.Signature, 0xFEEF04BDu);
    EXPECT_EQ(info.GetValue("Unbekannt"), "No such VersionInfo");
}

TEST(KLVersionInfo, OtherFilesHaveNoVersionInformation) {
    ProgrammDateiSetzen("");
    TKLVersionInfo info;
    // With automatic reading off, GetFileInfo has to be called after SetFileName.
    info.SetAutoGetInfo(false);
    info.SetFileName("/bin/sh");
    info.GetFileInfo();
    EXPECT_FALSE(info.HaveVersionInfo);
    EXPECT_EQ(info.Language, 0);
    EXPECT_EQ(info.GetValue("Fileversion"), "No such VersionInfo");
    info.SetAutoGetInfo(true);  // back to the own program
    EXPECT_EQ(info.FileName(), ProgrammDatei());
    EXPECT_EQ(info.HaveVersionInfo, !BuildVersion().empty());
}

}  // namespace
