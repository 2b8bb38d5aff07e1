/*
 * Checks the raw current-folder calls: setting returns 1 or 0 and keeps the current folder on
 * failure, getting returns the path length or 0, and a buffer too small for the path and its
 * terminator gets only an empty string.
 */
#include "kit/system/current_dir.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/kit/system/temp_folder.h"

namespace {

TEST(CurrentDir, SetAndGetAndEveryBufferThatIsTooSmallFailsSafely) {
    TempFolder folder;
    // Restores the starting folder when the test ends, after the test has moved into the deep one.
    InFolder back(std::filesystem::current_path().string());
    std::string deep = folder.Path();
    while (deep.size() < 400) deep += "/a_rather_long_folder_name";  // longer than 260 characters
    std::filesystem::create_directories(deep);

    EXPECT_EQ(kit::RawSetCurrentDir(deep.c_str()), 1);
    std::vector<char> buffer(4096, 'x');
    EXPECT_EQ(kit::RawGetCurrentDir(buffer.data(), buffer.size()), static_cast<int>(deep.size()));
    EXPECT_EQ(std::string(buffer.data()), deep);

    // Exactly enough room for the folder and its terminator, then one byte less, then 260.
    EXPECT_EQ(kit::RawGetCurrentDir(buffer.data(), deep.size() + 1), static_cast<int>(deep.size()));
    // deep.size() is one byte short of the terminator; each size must give 0 and an empty string,
    // and leave the byte at [size] untouched.
    for (size_t size : {deep.size(), size_t{260}, size_t{1}}) {
        std::fill(buffer.begin(), buffer.end(), 'x');
        EXPECT_EQ(kit::RawGetCurrentDir(buffer.data(), size), 0) << size;
        EXPECT_EQ(buffer[0], '\0') << size;
        EXPECT_EQ(buffer[size], 'x') << size;  // nothing written past the buffer
    }
    EXPECT_EQ(kit::RawGetCurrentDir(buffer.data(), 0), 0);
    EXPECT_EQ(kit::RawGetCurrentDir(nullptr, 100), 0);
}

TEST(CurrentDir, SettingAFolderThatIsNotThereFailsAndKeepsTheCurrentOne) {
    TempFolder folder;
    folder.Write("file", "x");
    folder.MakeFolder("sub/inner");
    InFolder inside(folder.Path());
    // A missing name, a plain file and an empty string must all fail.
    for (const char* path : {"missing", "file", ""}) EXPECT_EQ(kit::RawSetCurrentDir(path), 0) << path;
    EXPECT_EQ(kit::RawSetCurrentDir(nullptr), 0);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.Path()));

    EXPECT_EQ(kit::RawSetCurrentDir("sub\\inner"), 1);  // '\' separates too
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder / "sub/inner"));
}

}  // namespace
