/*
 * Checks the process-wide archive settings, the archive extension and the optional key string,
 * each written by a setter and read back by a getter. The fixture's TearDown passes null to both
 * setters, restoring the defaults so no test carries its settings into the next.
 */
#include "archive/archive_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ArchiveSettings : public testing::Test {
protected:
    void TearDown() override {
        SetArchiveExtension(nullptr);
        SetArchiveKeyString(nullptr);
    }
};

TEST_F(ArchiveSettings, ExtensionIsStoredWhenItFits) {
    EXPECT_EQ(ArchiveExtension(), "ARC");
    SetArchiveExtension("dat");
    EXPECT_EQ(ArchiveExtension(), "dat");  // case kept
    const std::string longest(63, 'x');
    SetArchiveExtension(longest.c_str());
    EXPECT_EQ(ArchiveExtension(), longest);
    const std::string tooLong(64, 'x');
    // A string of 64 characters or more, an empty string and null each bring back the default
    // "ARC", not the "dat" set just before.
    for (const char* refused : {tooLong.c_str(), "", static_cast<const char*>(nullptr)}) {
        SetArchiveExtension("dat");
        SetArchiveExtension(refused);
        EXPECT_EQ(ArchiveExtension(), "ARC");
    }
}

TEST_F(ArchiveSettings, KeyStringSwitchesKeyingAndKeepsTwelveCharacters) {
    std::string key = "unchanged";
    // With no key string set, the getter returns false.
    EXPECT_FALSE(ArchiveKeyString(&key));
    SetArchiveKeyString(kArchiveKeyString);
    EXPECT_TRUE(ArchiveKeyString(&key));
    EXPECT_EQ(key, kArchiveKeyString);
    // A longer string keeps only its first twelve characters, the length of an archive key.
    SetArchiveKeyString("0123456789abcdef");
    EXPECT_TRUE(ArchiveKeyString(&key));
    EXPECT_EQ(key, "0123456789ab");
    SetArchiveKeyString(nullptr);
    EXPECT_FALSE(ArchiveKeyString(&key));
}

}  // namespace
