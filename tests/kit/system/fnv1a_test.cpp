#include "kit/system/fnv1a.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

// The published 64-bit FNV-1a values, and a word taken lowest byte first is the same as its bytes as text.
TEST(Fnv1a64Test, GivesTheKnownValuesAndTakesAWordLowestByteFirst) {
    const std::pair<std::string_view, uint64_t> known[] = {
        {"", 0xCBF29CE484222325ull}, {"a", 0xAF63DC4C8601EC8Cull}, {"foobar", 0x85944171F73967E8ull}};
    for (const auto& [text, value] : known) {
        kit::Fnv1a64 hash;
        hash.AddText(text);
        EXPECT_EQ(hash.Value(), value) << '"' << text << '"';
    }
    kit::Fnv1a64 word;
    word.AddLittleEndian(0x7261626F6F66ull, 6);  // "foobar"
    EXPECT_EQ(word.Value(), 0x85944171F73967E8ull);
}

}  // namespace
