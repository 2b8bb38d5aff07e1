// Archives that are broken or made to harm: opening or reading them fails cleanly, inside the buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_key.h"
#include "tests/tools/pack/archive_fixtures.h"
#include "tests/tools/pack/shared_name_archive.h"

namespace {

using namespace fixtures;

// Root: a.bin (packed), b.bin (stored), sub/ holding c.bin. Entries in the table: the root's own, a.bin,
// b.bin, sub, c.bin; directory records: the root's at 0, sub's at 16.
Bytes GoodImage() {
    // The 100 noise bytes follow i * 151 + 17, cut to a byte. The packer stores them instead of
    // packing them, while it packs the 3000 compressible bytes of a.bin. GoodImageOpens checks
    // both, so the entry cases below reach a packed stream and a stored one.
    Bytes noise(100);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 151 + 17);
    return Image(Folder("", {File("a.bin", Compressible(3000)), File("b.bin", noise),
                             Folder("sub", {File("c.bin", Text("c"))})}));
}

// These are places in the entry table, with the root's own entry at 0.
enum : size_t { kA = 1, kB = 2, kSub = 3 };

// One case of damage. It holds a name for the failure messages and an edit made to the plain image
// before scrambling. It also holds the refusal that opening must report, which is kUnreadable when
// left unset.
struct Damage {
    std::string name;
    std::function<void(Plain&)> apply;
    ArchiveRefusal refusal = ArchiveRefusal::kUnreadable;  // the reason opening gives
};

// Opens, lists and reads everything it can; under the sanitizers any stray access shows.
void Exercise(ArchiveReaderState* state) {
    // Every pattern and path is tried even when an earlier one fails. "sub" is read as if it were
    // a file, and "SUB/.." mixes case with a parent step.
    for (const char* pattern : {"*", "sub/*", "SUB/..", "*.bin"}) List(*state, pattern);
    for (const char* path : {"a.bin", "b.bin", "sub/c.bin", "sub"}) ReadWhole(state, path);
}

// Checks the fixture the damage tests rely on. The image opens and reads back, and the word at
// offset 40 of an entry tells the two kinds apart: a.bin's differs from kStoredUnpacked and
// b.bin's equals it.
TEST(DamagedArchive, GoodImageOpens) {
    MemoryArchive archive(GoodImage());
    ASSERT_TRUE(archive.opened());
    EXPECT_EQ(ReadWhole(archive.state(), "a.bin"), Compressible(3000));
    Plain plain(GoodImage());
    EXPECT_NE(LoadU32(plain.Entry(kA) + 40), kStoredUnpacked);  // the fixture does hold a packed entry
    EXPECT_EQ(LoadU32(plain.Entry(kB) + 40), kStoredUnpacked);
}

// Each case changes a field or two of a good image, and opening must refuse with the stated
// reason. The two cases at the bound pin it: kMaxTableBlockSize + 1 is refused as too large.
// Exactly kMaxTableBlockSize passes that check and fails only as unreadable, because the block
// then runs past the end of the file.
TEST(DamagedArchive, BrokenHeadersAndTablesDoNotOpen) {
    const std::vector<Damage> damages = {
        {"magic", [](Plain& p) { StoreU16(p.bytes.data(), 0x1234); }},
        {"version above 4", [](Plain& p) { StoreU16(p.bytes.data() + 2, 5); }},
        {"huge table block", [](Plain& p) { StoreU32(p.bytes.data() + 4, 0xFFFFFFF0); },
         ArchiveRefusal::kTableTooLarge},
        {"table block a byte over the bound",
         [](Plain& p) { StoreU32(p.bytes.data() + 4, static_cast<uint32_t>(kMaxTableBlockSize + 1)); },
         ArchiveRefusal::kTableTooLarge},
        {"table block of the bound, past the end",
         [](Plain& p) { StoreU32(p.bytes.data() + 4, static_cast<uint32_t>(kMaxTableBlockSize)); }},
        {"table block past the end", [](Plain& p) { StoreU32(p.bytes.data() + 12, p.Size()); }},
        {"entry table past the block", [](Plain& p) { StoreU32(p.bytes.data() + 16, p.header.tableBlockSize + 1); }},
        {"root record past the block", [](Plain& p) { StoreU32(p.bytes.data() + 20, p.header.tableBlockSize - 8); }},
        {"data start past the end", [](Plain& p) { StoreU32(p.bytes.data() + 8, p.Size() + 1); }},
        {"root with a parent", [](Plain& p) { StoreU32(p.Record(0) + 4, 16); }},
        {"entry count of 2^32 - 1", [](Plain& p) { StoreU32(p.Record(0) + 8, 0xFFFFFFFF); }},
        {"entries past the block", [](Plain& p) { StoreU32(p.Record(0) + 12, p.header.tableBlockSize); }},
        {"name entry past the block", [](Plain& p) { StoreU32(p.Entry(kA), p.header.tableBlockSize - 2); }},
        {"name longer than the block", [](Plain& p) { StoreU16(p.Name(kA), 0xFFFF); }},
        {"listed name \"..\"", [](Plain& p) { std::memcpy(p.Name(kB) + 4 + 8, "..\0\0\0\0\0\0", 8); }},
        {"listed name with a separator", [](Plain& p) { p.Name(kB)[4 + 8 + 1] = '/'; }},
        {"empty listed name", [](Plain& p) { p.Name(kB)[4 + 8] = 0; }},
        {"folder that is the root again", [](Plain& p) { StoreU32(p.Entry(kSub) + 32, 0); }},
        {"folder record past the block", [](Plain& p) { StoreU32(p.Entry(kSub) + 32, p.header.tableBlockSize); }},
        {"folder that is its own parent", [](Plain& p) { StoreU32(p.Record(16) + 4, 16); }},
        {"folder reached twice", [](Plain& p) {
             // b.bin becomes a second folder entry for sub's record.
             StoreU32(p.Entry(kB) + 4, kFolderAttribute);
             // Offset 32 of a folder entry gives its record's place, as the cases before it show.
             // 16 is sub's record, so two entries now reach it.
             StoreU32(p.Entry(kB) + 32, 16);
         }},
    };
    // A fresh image for every case keeps the edits from adding up. If a case opens anyway,
    // Exercise still walks it, so that the sanitizers see any stray read.
    for (const Damage& damage : damages) {
        Plain plain(GoodImage());
        damage.apply(plain);
        MemoryArchive archive(plain.Scrambled());
        EXPECT_FALSE(archive.opened()) << damage.name;
        EXPECT_EQ(archive.refusal(), damage.refusal) << damage.name;
        if (archive.opened()) Exercise(archive.state());
    }
}

TEST(DamagedArchive, FoldersSharingRunsOfEntriesDoNotOpen) {
    // Files a1..a3 then folders z1, z2 in the root; each folder's run made to cover the root's three files.
    // Shared runs would let a small table list the same entries again and again: the runs together may
    // hold no more entries than the table.
    const PackNode tree =
        Folder("", {File("a1", {}), File("a2", {}), File("a3", {}), Folder("z1", {}), Folder("z2", {})});
    Plain plain(Image(tree));
    {
        // The unedited image opens and z1 lists only "./" and "../". This shows that the refusal
        // below comes from the edit.
        MemoryArchive archive(plain.Scrambled());
        ASSERT_TRUE(archive.opened());
        EXPECT_EQ(List(*archive.state(), "z1/*"), (std::vector<std::string>{"./", "../"}));
    }
    // Word 12 of a directory record is the first entry of its run, and word 8 is the count.
    const uint32_t rootFirst = LoadU32(plain.Record(0) + 12);
    for (uint32_t record : {16u, 32u}) {
        // Records 16 and 32 are z1's and z2's. The runs then add up to 5 + 3 + 3 = 11 entries,
        // against a table of 6 (the root's own entry plus five).
        StoreU32(plain.Record(record) + 8, 3);
        StoreU32(plain.Record(record) + 12, rootFirst);
    }
    EXPECT_FALSE(MemoryArchive(plain.Scrambled()).opened());
}

TEST(DamagedArchive, EntriesSharingOneNameOpenUpToTheLongestNameALookUpMatches) {
    // Every entry pointing at one long name once made opening check that name again for each entry.
    struct Case {
        const char* what;
        uint32_t entries;
        uint16_t units;
        bool opens;
    };
    const Case cases[] = {
        {"1023 bytes, the longest name a look-up matches", 1000, kMaxNameUnits, true},
        {"a unit more", 1000, kMaxNameUnits + 1, false},
        {"2 MiB: 35,746 entries sharing a name of 65,535 units", 35746, 0xFFFF, false},
    };
    for (const Case& c : cases) {
        // Each entry is an empty file named by the one shared name entry.
        MemoryArchive archive(SharedNameArchive(c.entries, c.units));
        EXPECT_EQ(archive.opened(), c.opens) << c.what;
        if (!archive.opened()) continue;
        // This is the shared name, which each entry carries. The first entry matches it, and its
        // content is empty.
        const std::string name(kMaxNameLength, 'a');
        EXPECT_EQ(ReadWhole(archive.state(), name.c_str()), Bytes{}) << c.what;
        EXPECT_EQ(List(*archive.state(), "*").size(), 1 + c.entries) << c.what;  // "." and every entry
    }
}

// Entry data is checked when it is read, not at opening, so each archive here opens. Each case
// damages a.bin or b.bin, so the check only requires that one of the two fails to read.
TEST(DamagedArchive, BrokenEntriesDoNotOpenAsStreams) {
    const std::vector<Damage> damages = {
        {"packed size below the head", [](Plain& p) { StoreU32(p.Entry(kA) + 40, 5); }},
        {"packed data past the end", [](Plain& p) { StoreU32(p.Entry(kA) + 40, p.Size()); }},
        {"unpacked size beyond the cap", [](Plain& p) { StoreU32(p.Entry(kA) + 36, 0x7FFFFFFF); }},
        {"unpacked size beyond what the packed bytes give", [](Plain& p) { StoreU32(p.Entry(kA) + 36, 20000000); }},
        {"entry size differing from the head's", [](Plain& p) { StoreU32(p.Entry(kA) + 36, 2999); }},
        {"head packed size below 9",
         [](Plain& p) { StoreU32(p.bytes.data() + p.header.dataStart + LoadU32(p.Entry(kA) + 32) + 4, 3); }},
        {"stored data past the end", [](Plain& p) { StoreU32(p.Entry(kB) + 36, p.Size()); }},
        {"stored data offset past the end", [](Plain& p) { StoreU32(p.Entry(kB) + 32, 0xFFFFFFF0); }},
    };
    for (const Damage& damage : damages) {
        Plain plain(GoodImage());
        damage.apply(plain);
        MemoryArchive archive(plain.Scrambled());
        ASSERT_TRUE(archive.opened()) << damage.name;
        EXPECT_FALSE(ReadWhole(archive.state(), "a.bin").has_value() && ReadWhole(archive.state(), "b.bin").has_value())
            << damage.name;
        // An entry left undamaged still reads, so a bad entry spoils nothing beside it.
        EXPECT_EQ(ReadWhole(archive.state(), "sub/c.bin"), Text("c")) << damage.name;  // the rest still reads
        Exercise(archive.state());
    }
}

// Every proper prefix must be refused, from 0 bytes up to the image less its last byte. The full
// size is covered by GoodImageOpens.
TEST(DamagedArchive, EveryTruncationFailsToOpen) {
    const Bytes image = GoodImage();
    for (size_t size = 0; size < image.size(); ++size) {
        MemoryArchive archive(Bytes(image.begin(), image.begin() + static_cast<ptrdiff_t>(size)));
        EXPECT_FALSE(archive.opened()) << size;
    }
}

}  // namespace
