#include "kit/system/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/kit/system/temp_folder.h"

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Which files may be written over is told with the log's own cases; here, what the caller gets: a file
// that blocks as any file does (a stream left non-blocking could take part of a write), from its start,
// emptied only when asked.
TEST(OpenToWriteOverTest, GivesABlockingFileFromItsStartEmptiedOnlyAsAStream) {
    TempFolder folder;
    const std::string path = folder / "own.bin";
    folder.Write("own.bin", "old bytes");
    std::string reason;

    const int fd = kit::OpenToWriteOver(path.c_str(), &reason);
    ASSERT_GE(fd, 0) << reason;
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_EQ(Contents(path), "new bytes");

    std::FILE* stream = kit::OpenOwnFileToWrite(path.c_str(), &reason);
    ASSERT_NE(stream, nullptr) << reason;
    EXPECT_EQ(fcntl(fileno(stream), F_GETFL) & O_NONBLOCK, 0);
    std::fclose(stream);
    EXPECT_EQ(Contents(path), "");
}

}  // namespace
