#include "archive/name_index.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/pack/archive_fixtures.h"

namespace {

using namespace fixtures;

// The rule the index keeps: walk the folder in table order and take the first entry of the kind asked for
// whose name entry holds the key's units, parity and upper-cased bytes.
std::optional<uint32_t> FirstMatchByWalk(const ArchiveReaderState& state, uint32_t folder, const ArchiveSearchKey& key,
                                         bool wantFolder) {
    const DirRecord record = ArchiveFolder(state, folder);
    for (uint32_t i = 0; i < record.count; ++i) {
        const FileEntry entry = ArchiveFolderEntry(state, record, i);
        const uint8_t* name = state.tableBlock.data() + entry.nameOffset;
        if (entry.IsFolder() == wantFolder && LoadU16(name) == key.units && LoadU16(name + 2) == key.parity &&
            std::memcmp(name + kNameEntryHeadSize, key.name.data(), size_t{key.units} * 4) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

const std::string kLongest(kMaxNameLength, 'l');

// "AD.png" and "BC.png" have one length and one byte sum; "same" is a file and "SAME" a folder; x.wav is
// in two folders; a.png to g.png, i.png, hhhh.png and jjjj are rewritten by HostileImage.
PackNode Tree() {
    std::vector<PackNode> root = {File("AD.png", Text("ad")), File("BC.png", Text("bc")), File("same", Text("file")),
                                  Folder("SAME", {File("x.wav", Text("x1")), Folder("deep", {File("x.wav", Text("x2"))})}),
                                  File(kLongest, Text("long"))};
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png", "g.png", "i.png", "hhhh.png", "jjjj"}) root.push_back(File(name, Text(name)));
    return Folder("", root);
}

// The places of the root's entries by written name, in the archive as packed.
std::map<std::string, uint32_t> RootPlaces(const Bytes& image) {
    MemoryArchive archive(image);
    EXPECT_TRUE(archive.opened());
    std::map<std::string, uint32_t> places;
    const DirRecord root = ArchiveFolder(*archive.state(), kRootFolder);
    for (uint32_t i = 0; i < root.count; ++i) {
        places[std::string(ArchiveWrittenName(*archive.state(), ArchiveFolderEntry(*archive.state(), root, i)))] = i;
    }
    return places;
}

// Tables no packer writes, as a made archive may hold them. In the root: b.png's and d.png's entries swap
// their name entries, so the earlier of them holds the later name entry; e.png's entry shares d.png's name
// entry (two entries "D.PNG", the earlier named by the later name entry); c.png's name entry becomes
// "B.PNG"/"b.PNG", a case twin with a name entry of its own placed after the one of its later twin; a.png's
// parity is one above, i.png's one below, and g.png's upper-cased name has a stray byte after its end, so
// none of them ever matches;
// hhhh.png's becomes "HHHH" in three units, one more than the name needs, and jjjj's "JJJJ" in one, one too
// few (no NUL ends it), which no look-up matches either.
Bytes HostileImage(const Bytes& image, const std::map<std::string, uint32_t>& places) {
    Plain plain(image);
    auto entry = [&](const char* name) { return plain.Entry(places.at(name) + 1); };  // the root's own is first
    const uint32_t bName = LoadU32(entry("b.png"));
    const uint32_t dName = LoadU32(entry("d.png"));
    StoreU32(entry("b.png"), dName);
    StoreU32(entry("d.png"), bName);
    StoreU32(entry("e.png"), dName);
    uint8_t* c = plain.Block() + LoadU32(entry("c.png"));
    std::memcpy(c + kNameEntryHeadSize, "B.PNG\0\0\0b.PNG", 13);
    StoreU16(c + 2, static_cast<uint16_t>(LoadU16(c + 2) - 'C' + 'B'));
    uint8_t* a = plain.Block() + LoadU32(entry("a.png"));
    StoreU16(a + 2, static_cast<uint16_t>(LoadU16(a + 2) + 1));
    uint8_t* i = plain.Block() + LoadU32(entry("i.png"));
    StoreU16(i + 2, static_cast<uint16_t>(LoadU16(i + 2) - 1));
    plain.Block()[LoadU32(entry("g.png")) + kNameEntryHeadSize + 7] = 'X';
    uint8_t* h = plain.Block() + LoadU32(entry("hhhh.png"));
    std::memcpy(h + kNameEntryHeadSize, "HHHH\0\0\0\0", 8);
    StoreU16(h + 2, 4 * 'H');
    uint8_t* j = plain.Block() + LoadU32(entry("jjjj"));
    StoreU16(j, 1);
    std::memcpy(j + kNameEntryHeadSize + 4, "jjjj", 4);
    return plain.Scrambled();
}

TEST(NameIndex, FindsWhatAWalkThroughTheFolderFinds) {
    const Bytes packed = Image(Tree());
    const std::map<std::string, uint32_t> places = RootPlaces(packed);
    MemoryArchive archive(HostileImage(packed, places));
    ASSERT_TRUE(archive.opened());
    const ArchiveReaderState& state = *archive.state();

    std::vector<uint32_t> folders = {kRootFolder};
    for (const char* path : {"SAME", "same/Deep"}) {
        uint32_t folder = kRootFolder;
        ASSERT_EQ(ChangeArchiveDir(state, path, &folder, nullptr), 0) << path;
        folders.push_back(folder);
    }
    const std::vector<std::string> names = {
        "AD.png", "ad.PNG", "BC.PNG", "CB.PNG", "AC.PNG", "same", "SAME", "Same", "x.wav", "X.WAV", "deep",
        "a.png", "A.PNG", "b.png", "B.PNG", "b.PNG", "c.png", "d.png", "D.PNG", "e.png", "g.png", "G.PNG",
        "f.png", "i.png", "hhhh", "HHHH.PNG", "jjjj", "JJJJ", "", "none", kLongest, kLongest.substr(1), kLongest + "l"};
    for (const uint32_t folder : folders) {
        for (const std::string& name : names) {
            ArchiveSearchKey key;
            size_t length = 0;
            if (!MakeNameKey(name.c_str(), kCharSetNone, &key, &length)) {
                EXPECT_GT(name.size(), kMaxNameLength) << name;
                continue;
            }
            for (const bool wantFolder : {false, true}) {
                EXPECT_EQ(FindIndexedEntry(state, folder, key, wantFolder),
                          FirstMatchByWalk(state, folder, key, wantFolder))
                    << "folder " << folder << " " << name << (wantFolder ? " as a folder" : " as a file");
            }
        }
    }

    // What the rule gives, so that the comparison above is not between two empty hands.
    struct Case {
        const char* name;
        bool wantFolder;
        std::optional<std::string> place;  // the entry found, by its written name as packed
    };
    const Case cases[] = {
        {"d.png", false, "b.png"},  // the first of two entries sharing one name entry
        {"B.png", false, "c.png"},  // the first twin, though its name entry lies after the other's
        {"bc.png", false, "BC.png"}, {"AD.PNG", false, "AD.png"},
        {"same", false, "same"},    {"same", true, "SAME"},
        {"a.png", false, std::nullopt}, {"g.png", false, std::nullopt}, {"e.png", false, std::nullopt},
        {"i.png", false, std::nullopt}, {"hhhh", false, std::nullopt}, {"jjjj", false, std::nullopt},
    };
    for (const Case& c : cases) {
        ArchiveSearchKey key;
        size_t length = 0;
        ASSERT_TRUE(MakeNameKey(c.name, kCharSetNone, &key, &length));
        const std::optional<uint32_t> expected = c.place ? std::optional(places.at(*c.place)) : std::nullopt;
        EXPECT_EQ(FindIndexedEntry(state, kRootFolder, key, c.wantFolder), expected) << c.name;
    }
}

// A made archive may place its folders' records in any order: each folder's entries are found all the same.
TEST(NameIndex, FoldersWhoseRecordsLieOutOfOrder) {
    Plain plain(Image(Folder("", {Folder("p", {File("x", Text("in p"))}), Folder("q", {File("y", Text("in q"))})})));
    // The root's entries p and q (after the root's own) trade records, so the later record is reached first.
    FileEntry p = LoadFileEntry(plain.Entry(1), plain.header.version);
    FileEntry q = LoadFileEntry(plain.Entry(2), plain.header.version);
    std::swap(p.dataOffset, q.dataOffset);
    StoreFileEntry(plain.Entry(1), p, plain.header.version);
    StoreFileEntry(plain.Entry(2), q, plain.header.version);
    MemoryArchive archive(plain.Scrambled());
    ASSERT_TRUE(archive.opened());
    EXPECT_EQ(ReadWhole(archive.state(), "p/y"), Text("in q"));
    EXPECT_EQ(ReadWhole(archive.state(), "q/x"), Text("in p"));
}

TEST(NameIndex, PathsThroughNestedFoldersAndLongNames) {
    const Bytes packed = Image(Tree());
    MemoryArchive archive(HostileImage(packed, RootPlaces(packed)));
    ASSERT_TRUE(archive.opened());
    const std::pair<std::string, std::optional<Bytes>> cases[] = {
        {"same", Text("file")},
        {"Same/X.wav", Text("x1")},
        {"SAME/DEEP/x.wav", Text("x2")},
        {"SAME/deep", std::nullopt},
        {"D.png", Text("b.png")},  // b.png's bytes, under d.png's name
        {"b.png", Text("c.png")},
        {kLongest, Text("long")},
        {"same/" + kLongest, std::nullopt},
        {kLongest + "l", std::nullopt},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(ReadWhole(archive.state(), path.c_str()), expected) << path;
}

}  // namespace
