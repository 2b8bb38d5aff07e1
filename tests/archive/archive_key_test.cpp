#include "archive/archive_key.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "archive/archive_settings.h"

namespace {

// Archives made with these keys exist: the values may never change.
TEST(ArchiveKey, DerivedKeysArePinned) {
    EXPECT_EQ(DeriveArchiveKey("abcde_fgh"),
              (ArchiveKey{0x9E, 0x13, 0xC6, 0x73, 0xF6, 0x36, 0x33, 0xC1, 0x26, 0xA7, 0x4F, 0xF1}));
    EXPECT_EQ(DeriveArchiveKey(nullptr),
              (ArchiveKey{0x94, 0x5B, 0xCE, 0x92, 0xEA, 0x02, 0xB5, 0xCD, 0x2A, 0x25, 0x46, 0x71}));
    // The game's own archives.
    EXPECT_EQ(DeriveArchiveKey(kArchiveKeyString),
              (ArchiveKey{0x89, 0x7B, 0xD7, 0x72, 0xFE, 0x36, 0xB7, 0xD5, 0x56, 0x62, 0x42, 0xE0}));
    ArchiveKey fallback;
    fallback.fill(0xC3);
    EXPECT_EQ(FallbackArchiveKey(), fallback);
}

TEST(ArchiveKey, StringIsRepeatedOrCutToTwelveBytes) {
    // Five characters give 1-5, 1-5, 1-2; the operations then act per position.
    EXPECT_EQ(DeriveArchiveKey("abcde"), DeriveArchiveKey("abcdeabcdeab"));
    EXPECT_EQ(DeriveArchiveKey("abcdefghijkl"), DeriveArchiveKey("abcdefghijklXYZ"));
    EXPECT_NE(DeriveArchiveKey("abcdefghijkl"), DeriveArchiveKey("abcdefghijkX"));
    // An empty string has nothing to repeat: it keys like no string at all.
    EXPECT_EQ(DeriveArchiveKey(""), DeriveArchiveKey(nullptr));
    // The derived default is not the fallback key: the fallback is used without the operations.
    EXPECT_NE(DeriveArchiveKey(nullptr), FallbackArchiveKey());
}

TEST(ArchiveKey, XorByOffsetFollowsTheFileOffset) {
    const ArchiveKey key = DeriveArchiveKey("abcde_fgh");
    uint8_t byte = 0;
    XorByOffset(1, &byte, 13, key);
    EXPECT_EQ(byte, key[1]);

    // Every start offset and length around the grouped fast path gives data[i] ^ key[(offset + i) % 12], and
    // a second pass restores the data.
    std::vector<uint8_t> plain(200);
    std::iota(plain.begin(), plain.end(), uint8_t{7});
    for (uint64_t offset : {0ull, 1ull, 11ull, 12ull, 13ull, 47ull, 0x100000005ull}) {
        for (size_t length : {0u, 1u, 11u, 12u, 47u, 48u, 49u, 107u, 200u}) {
            std::vector<uint8_t> data(plain.begin(), plain.begin() + length);
            XorByOffset(length, data.data(), offset, key);
            for (size_t i = 0; i < length; ++i) {
                ASSERT_EQ(data[i], plain[i] ^ key[(offset + i) % 12]) << offset << " " << length << " " << i;
            }
            XorByOffset(length, data.data(), offset, key);
            ASSERT_TRUE(std::equal(data.begin(), data.end(), plain.begin()));
        }
    }
}

}  // namespace
