/*
 * Tests GraphHandleMap, which loads each picture found under a folder pattern and keys it by its
 * file name, keeping the first file found for each name. Lookups return the handle, or -1 for a
 * failed load or an unknown key. Unknown keys are written once each to Log.txt. The fixture opens
 * the log before each test, then closes it and re-initialises graphics afterwards.
 */
#include "framework/graph_handle_map.h"

#include <gtest/gtest.h>

#include "kit/graphics/images.h"
#include "kit/system/log.h"
#include "tests/framework/test_pictures.h"
#include "tests/framework/work_folder.h"

namespace {

class GraphHandleMapTest : public testing::Test {
protected:
    GraphHandleMapTest() { kit::LogOpen(); }
    ~GraphHandleMapTest() override {
        kit::LogClose();
        kit::InitGraph();
    }

    // A picture whose width tells which file it came from.
    static void WriteWide(const std::string& path, int width) {
        WritePicture(path, width, 1, [](int, int) { return 0xFF808080u; });
    }
    static int WidthOf(int handle) {
        int width = 0, height = 0;
        kit::GetGraphSize(handle, &width, &height);
        return width;
    }

    WorkFolder folder;
};

TEST_F(GraphHandleMapTest, WalkIsDepthFirstAndTheFirstFileFoundUnderANameWins) {
    // The folder search lists "a" before "x.png", and "b.png" before "c".
    WriteWide("file/graph/a/x.png", 2);
    WriteWide("file/graph/x.png", 3);
    WriteWide("file/graph/b.png", 4);
    WriteWide("file/graph/c/b.png", 5);
    WriteWide("file/graph/c/deep/only.png", 6);
    GraphHandleMap map;
    map.LoadFolder("file/graph/*");
    EXPECT_EQ(WidthOf(map.GetGraphHandleMap("x.png")), 2);
    EXPECT_EQ(WidthOf(map.GetGraphHandleMap("b.png")), 4);
    EXPECT_EQ(WidthOf(map.GetGraphHandleMap("only.png")), 6);
    // Adding a name again changes nothing.
    map.Add("x.png", "file/graph/x.png");
    EXPECT_EQ(WidthOf(map.GetGraphHandleMap("x.png")), 2);
}

TEST_F(GraphHandleMapTest, ExtensionsAreComparedExactly) {
    const std::vector<std::pair<std::string, int>> files = {
        {"plain.png", 1}, {"upper.PNG", 0}, {"mixed.Png", 0}, {"a.b.png", 1}, {"png", 0},
        {"photo.jpg", 1}, {"sheet.bmp", 1}, {"notes.txt", 0}, {"Case.png", 1}, {"case.png", 1},
    };
    // The loaded flag of each file is the HasKey result expected below.
    for (const auto& [name, loaded] : files) WriteWide("file/graph/" + name, 1);
    GraphHandleMap map;
    map.LoadFolder("file/graph/*");
    for (const auto& [name, loaded] : files) EXPECT_EQ(map.HasKey(name), loaded) << name;
}

TEST_F(GraphHandleMapTest, FailedLoadsAreKeptAsMinusOneWithoutAMessage) {
    WorkFolder::Write("file/graph/broken.bmp", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    GraphHandleMap map;
    map.LoadFolder("file/graph/*");
    // A folder that does not exist adds no keys and raises no error.
    map.LoadFolder("file/missing/*");
    EXPECT_EQ(map.HasKey("broken.bmp"), 1);
    EXPECT_EQ(map.GetGraphHandleMap("broken.bmp"), -1);
    // A key that exists but whose load failed yields -1 without the caution message.
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! GetGraphHandleMap"), 0);
}

TEST_F(GraphHandleMapTest, MissingKeyIsReportedOncePerKeyForTheWholeRun) {
    GraphHandleMap map;
    GraphHandleMap other;
    // The keys are unique to this test because the once-per-key record lasts for the whole run.
    EXPECT_EQ(map.GetGraphHandleMap("map-missing-1.png"), -1);
    EXPECT_EQ(map.GetGraphHandleMap("map-missing-1.png"), -1);
    EXPECT_EQ(other.GetGraphHandleMap("map-missing-1.png"), -1);  // not per map
    EXPECT_EQ(map.GetGraphHandleMap("map-missing-2%s.png"), -1);   // the key is text, not a format
    const std::string log = WorkFolder::Read("Log.txt");
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! GetGraphHandleMapに渡されたkey:map-missing-1.pngは無効です\r\n"), 1)
        << log;
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "key:map-missing-2%s.pngは無効です"), 1) << log;
}

}  // namespace
