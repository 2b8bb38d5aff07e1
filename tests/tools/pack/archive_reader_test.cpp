#include "archive/archive_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/pack/archive_fixtures.h"

namespace {

using namespace fixtures;

// A small tree: nested folders, a file and a folder of one name, an empty file, packed and stored files.
PackNode Tree() {
    return Folder("", {
        File("readme.txt", Text("root file")),
        File("B.TXT", Text("b in the root")),
        File("data", Text("a file named like the folder")),
        Folder("Data", {File("empty.bin", {}), File("notes.txt", Compressible(5000))}),
        Folder("A", {
            File("MISSING", Text("a file, not a folder")),
            File("Pic.Png", Compressible(20000, 3)),
            Folder("deep", {Folder("deeper", {File("x.wav", Compressible(70000, 2))})}),
        }),
    });
}

TEST(ArchiveReader, EveryVersionReadsBackEveryFile) {
    struct Layout {
        uint16_t version;
        bool storeOnly;
    };
    for (const Layout layout : {Layout{0, true}, Layout{1, true}, Layout{2, false}, Layout{2, true}, Layout{3, false},
                                Layout{4, false}, Layout{4, true}}) {
        PackOptions options;
        options.version = layout.version;
        options.storeOnly = layout.storeOnly;
        MemoryArchive archive(Image(Tree(), options));
        ASSERT_TRUE(archive.opened()) << layout.version;
        EXPECT_EQ(archive.state()->header.version, layout.version);
        EXPECT_EQ(ReadWhole(archive.state(), "readme.txt"), Text("root file"));
        EXPECT_EQ(ReadWhole(archive.state(), "data"), Text("a file named like the folder"));
        EXPECT_EQ(ReadWhole(archive.state(), "data/notes.txt"), Compressible(5000));
        EXPECT_EQ(ReadWhole(archive.state(), "data/empty.bin"), Bytes{});
        EXPECT_EQ(ReadWhole(archive.state(), "A/Pic.Png"), Compressible(20000, 3));
        EXPECT_EQ(ReadWhole(archive.state(), "a\\deep/DEEPER\\x.wav"), Compressible(70000, 2));
    }
}

TEST(ArchiveReader, PackingPaysOnlyFromVersionTwo) {
    PackOptions v1;
    v1.version = 1;
    PackOptions v2;
    v2.version = 2;
    EXPECT_LT(Image(Tree(), v2).size() * 2, Image(Tree(), v1).size());
}

TEST(ArchiveReader, LooksUpPathsFromTheRoot) {
    MemoryArchive archive(Image(Tree()));
    ASSERT_TRUE(archive.opened());
    ArchiveReaderState* state = archive.state();
    struct Case {
        const char* path;
        std::optional<Bytes> expected;
    };
    const Case cases[] = {
        {"B.TXT", Text("b in the root")},
        {"b.txt", Text("b in the root")},
        {"a/pic.png", Compressible(20000, 3)},
        {"A/PIC.PNG", Compressible(20000, 3)},
        {"a/PiC.pNg", Compressible(20000, 3)},
        {"A", std::nullopt},                 // a folder is not a file
        {"A/deep", std::nullopt},
        {"A/MISSING/X.PNG", std::nullopt},   // MISSING is a file, not a folder
        {"A/MISSING", Text("a file, not a folder")},
        {"A//B.TXT", Text("b in the root")},  // two separators go back to the root
        {"/B.TXT", Text("b in the root")},
        {"nothing.txt", std::nullopt},
        {"nowhere/B.TXT", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadWhole(state, c.path), c.expected) << c.path;

    // A component longer than any name can be fails; it never overflows the key.
    const std::string longName(5000, 'A');
    EXPECT_EQ(ReadWhole(state, longName.c_str()), std::nullopt);
    EXPECT_EQ(ReadWhole(state, ("A/" + longName + "/x").c_str()), std::nullopt);
}

TEST(ArchiveReader, ChangesFolderStepByStep) {
    MemoryArchive archive(Image(Tree()));
    ASSERT_TRUE(archive.opened());
    const ArchiveReaderState& state = *archive.state();
    uint32_t folder = kRootFolder;
    EXPECT_EQ(ChangeArchiveDir(state, "..", &folder, nullptr), -1);  // no parent at the root
    ASSERT_EQ(ChangeArchiveDir(state, "a/deep/", &folder, nullptr), 0);
    const uint32_t deep = folder;
    EXPECT_EQ(ChangeArchiveDir(state, ".", &folder, nullptr), 0);
    EXPECT_EQ(folder, deep);
    ASSERT_EQ(ChangeArchiveDir(state, "..", &folder, nullptr), 0);
    EXPECT_EQ(ChangeArchiveDir(state, "deep", &folder, nullptr), 0);
    EXPECT_EQ(folder, deep);
    EXPECT_EQ(ChangeArchiveDir(state, "/", &folder, nullptr), 0);
    EXPECT_EQ(folder, kRootFolder);
    // A failed walk stops at the deepest folder reached and names the failing component.
    ArchiveSearchKey key;
    bool failedAtLast = true;
    EXPECT_EQ(ChangeArchiveDir(state, "A/none/deep", &folder, &key, &failedAtLast), -1);
    EXPECT_FALSE(failedAtLast);
    EXPECT_STREQ(key.name.data(), "NONE");
    EXPECT_NE(folder, kRootFolder);
}

TEST(ArchiveReader, ListsFoldersInTableOrder) {
    MemoryArchive archive(Image(Tree()));
    ASSERT_TRUE(archive.opened());
    const ArchiveReaderState& state = *archive.state();
    // Entries are in listing order (upper-cased bytes, then bytes); the root has no "..".
    EXPECT_EQ(List(state, "*"),
              (std::vector<std::string>{"./", "A/", "B.TXT", "Data/", "data", "readme.txt"}));
    EXPECT_EQ(List(state, "a/*"), (std::vector<std::string>{"./", "../", "deep/", "MISSING", "Pic.Png"}));
    EXPECT_EQ(List(state, "data/*.txt"), (std::vector<std::string>{"notes.txt"}));
    EXPECT_EQ(List(state, "A/DEEP/DEEPER/?.WAV"), (std::vector<std::string>{"x.wav"}));
    EXPECT_EQ(List(state, "A/*.jpg"), std::vector<std::string>{});
    EXPECT_EQ(List(state, "nowhere/*"), std::vector<std::string>{});

    kit::FileInfo info;
    std::unique_ptr<ArchiveFindRecord> find = ArchiveFindFirst(state, "A/pic.png", &info);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(info.directoryFlag, 0);
    EXPECT_EQ(info.Size(), 20000u);
    EXPECT_EQ(ArchiveFindNext(find.get(), nullptr), -1);
    // A null record still moves the search on.
    find = ArchiveFindFirst(state, "A/*", nullptr);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(ArchiveFindNext(find.get(), nullptr), 0);
    EXPECT_EQ(ArchiveFindNext(find.get(), &info), 0);
    EXPECT_STREQ(info.name, "deep");
}

TEST(ArchiveReader, KeysAndTheFallbackKey) {
    PackOptions other;
    other.keyString = "other_key";
    EXPECT_FALSE(MemoryArchive(Image(Tree(), other)).opened());
    EXPECT_TRUE(MemoryArchive(Image(Tree(), other), "other_key").opened());
    // Twelve characters and more key alike.
    EXPECT_TRUE(MemoryArchive(Image(Tree(), other), "other_keyXYZ-and-more").opened() ==
                MemoryArchive(Image(Tree(), other), "other_keyXYZ").opened());

    PackOptions fallback;
    fallback.fallbackKey = true;
    MemoryArchive anyKey(Image(Tree(), fallback), "whatever");
    ASSERT_TRUE(anyKey.opened());
    EXPECT_EQ(ReadWhole(anyKey.state(), "A/pic.png"), Compressible(20000, 3));

    PackOptions none;
    none.keyString.reset();
    EXPECT_TRUE(MemoryArchive(Image(Tree(), none), nullptr).opened());
    EXPECT_TRUE(MemoryArchive(Image(Tree(), none), "").opened());
}

TEST(ArchiveReader, StreamsStopAtTheEnd) {
    for (bool storeOnly : {false, true}) {
        PackOptions options;
        options.storeOnly = storeOnly;
        MemoryArchive archive(Image(Folder("", {File("ten.bin", Compressible(10)), File("zero.bin", {})}), options));
        ASSERT_TRUE(archive.opened());
        ArchiveStream stream;
        ASSERT_EQ(StreamOpen(&stream, archive.state(), "ten.bin"), 0);
        uint8_t buffer[32] = {};
        EXPECT_EQ(StreamRead(&stream, buffer, 4), 4u);
        EXPECT_EQ(StreamRead(&stream, buffer, 32), 6u);  // what is left
        EXPECT_EQ(StreamEof(&stream), 0);              // reading exactly to the end is not yet the end
        EXPECT_EQ(StreamRead(&stream, buffer, 32), 0u);
        EXPECT_EQ(StreamEof(&stream), -1);
        EXPECT_EQ(StreamRead(&stream, buffer, 32), 0u);

        struct Seek {
            int64_t offset;
            int origin;
            int64_t position;
        };
        for (const Seek& seek : {Seek{3, 0, 3}, Seek{2, 1, 5}, Seek{-1, 2, 9}, Seek{100, 1, 10}, Seek{-100, 1, 0},
                                 Seek{-20, 2, 0}, Seek{7, 9, 7}}) {
            EXPECT_EQ(StreamSeek(&stream, seek.offset, seek.origin), 0);
            EXPECT_EQ(StreamTell(&stream), seek.position);
            EXPECT_EQ(StreamEof(&stream), 0);
        }
        EXPECT_EQ(StreamRead(&stream, buffer, 32), 3u);
        EXPECT_EQ(buffer[0], Compressible(10)[7]);
        StreamSeek(&stream, 0, 2);
        EXPECT_EQ(StreamRead(&stream, buffer, 1), 0u);
        EXPECT_EQ(StreamEof(&stream), -1);
        StreamClose(&stream);

        ASSERT_EQ(StreamOpen(&stream, archive.state(), "zero.bin"), 0);
        EXPECT_EQ(StreamRead(&stream, buffer, 1), 0u);
        EXPECT_EQ(StreamEof(&stream), -1);
        StreamClose(&stream);
    }
}

TEST(ArchiveReader, NamesFollowTheArchiveCodePage) {
    // A lead byte and the byte after it are one character: that byte is never upper-cased. In Shift-JIS
    // (932) 0x82 leads and 0xB0 does not; in code page 949 every byte from 0x80 leads; in UTF-8 none does.
    const PackNode tree = Folder("", {File("\x82" "a", Text("82")), File("\xB0" "b", Text("B0"))});
    struct Case {
        uint32_t codePage;
        const char* path;
        bool found;
    };
    const Case cases[] = {
        {932, "\x82" "a", true},   {932, "\x82" "A", false}, {932, "\xB0" "B", true},  {932, "\xB0" "b", true},
        {949, "\x82" "a", true},   {949, "\x82" "A", false}, {949, "\xB0" "b", true},  {949, "\xB0" "B", false},
        {65001, "\x82" "A", true}, {65001, "\xB0" "B", true}, {1252, "\x82" "A", false},
    };
    for (const Case& c : cases) {
        PackOptions options;
        options.codePage = c.codePage;
        MemoryArchive archive(Image(tree, options));
        ASSERT_TRUE(archive.opened()) << c.codePage;
        EXPECT_EQ(ReadWhole(archive.state(), c.path).has_value(), c.found) << c.codePage << " " << c.path;
    }
    // Versions before 4 have no code page: the Shift-JIS rule holds.
    PackOptions v2;
    v2.version = 2;
    MemoryArchive archive(Image(tree, v2));
    ASSERT_TRUE(archive.opened());
    EXPECT_FALSE(ReadWhole(archive.state(), "\x82" "A").has_value());

    // The name listed is the one written.
    MemoryArchive utf8(Image(Folder("", {File("\xE9t\xE9.png", Text("utf8"))})));
    ASSERT_TRUE(utf8.opened());
    EXPECT_EQ(ReadWhole(utf8.state(), "\xE9T\xE9.PNG"), Text("utf8"));
    EXPECT_EQ(List(*utf8.state(), "*.PNG"), std::vector<std::string>{"\xE9t\xE9.png"});
}

TEST(ArchiveWriter, RefusesNamesTheReaderCannotServe) {
    const std::string tooLong(1024, 'a');
    const std::vector<std::vector<PackNode>> refused = {
        {File("", {})},
        {File(".", {})},
        {Folder("..", {})},
        {File("a/b", {})},
        {File("a\\b", {})},
        {File(std::string("a\0b", 3), {})},
        {File(tooLong, {})},
        {File("a.png", {}), File("A.PNG", {})},
        {Folder("gfx", {}), Folder("GFX", {})},
        {Folder("x", {File("ok", {}), Folder("y", {File("Same", {}), File("same", {})})})},
    };
    for (const std::vector<PackNode>& children : refused) {
        std::string error;
        EXPECT_FALSE(BuildArchiveImage(Folder("", children), PackOptions{}, &error).has_value()) << children[0].name;
        EXPECT_FALSE(error.empty());
    }
    // A name ending in a lead byte would pair with what follows it: refused in Shift-JIS, fine in UTF-8.
    PackOptions sjis;
    sjis.codePage = 932;
    EXPECT_FALSE(BuildArchiveImage(Folder("", {File("a\x82", {})}), sjis, nullptr).has_value());
    // A separator byte is refused even as the second byte of a double-byte character.
    EXPECT_FALSE(BuildArchiveImage(Folder("", {File("\x95\x5C.txt", {})}), sjis, nullptr).has_value());
    EXPECT_TRUE(BuildArchiveImage(Folder("", {File("a\x82", {})}), PackOptions{}, nullptr).has_value());
    // The longest name, and a file beside a folder of the same name.
    const std::string longest(1023, 'a');
    MemoryArchive archive(Image(Folder("", {File(longest, Text("long")), File("same", {}), Folder("SAME", {})})));
    ASSERT_TRUE(archive.opened());
    EXPECT_EQ(ReadWhole(archive.state(), longest.c_str()), Text("long"));
}

}  // namespace
