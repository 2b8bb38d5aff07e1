// Images and handles, parts, blank images, screen captures, soft images and loading through the file
// operations (rules 11-13).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics_fixture.h"
#include "kit/system/file_call_table.h"
#include "kit/system/load_budget.h"
#include "kit/system/log.h"
#include "tests/framework/work_folder.h"

namespace graphics_test {
namespace {

TEST_F(GraphicsTest, HandlesAreNeverZeroAndNeverOutliveTheirImage) {
    const int first = MakeSolidImage(2, 2, 0xFFFFFFFF);
    const int soft = kit::MakeSoftImage(2, 2);
    EXPECT_GT(first, 0);
    EXPECT_GT(soft, 0);
    EXPECT_NE(first, soft);
    ASSERT_EQ(kit::DeleteGraph(first), 0);
    // The freed handle stays dead even when its slot holds a new image.
    std::vector<int> later;
    for (int i = 0; i < 50; ++i) later.push_back(kit::MakeGraph(1, 1));
    for (int handle : later) EXPECT_NE(handle, first);
    int w = 7, h = 9;
    EXPECT_EQ(kit::GetGraphSize(first, &w, &h), -1);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(kit::DrawGraph(0, 0, first, 1), -1);
    EXPECT_EQ(kit::DeleteGraph(first), -1);
    // Handles of another kind, 0, -1 and made-up numbers are no images.
    for (int bad : {soft, 0, -1, 1, 0x7FFFFFFF, static_cast<int>(0x80000001u)}) {
        EXPECT_EQ(kit::DrawGraph(0, 0, bad, 1), -1) << bad;
        EXPECT_EQ(kit::DrawRotaGraph(0, 0, 1.0, 0.0, bad, 1, 0), -1) << bad;
        EXPECT_EQ(kit::DrawRectRotaGraph(0, 0, 0, 0, 1, 1, 1.0, 0.0, bad, 1, 0), -1) << bad;
        EXPECT_EQ(kit::DrawExtendGraph(0, 0, 5, 5, bad, 1), -1) << bad;
        EXPECT_EQ(kit::DrawModiGraphF(0, 0, 5, 0, 5, 5, 0, 5, bad, 1), -1) << bad;
        EXPECT_EQ(kit::DerivationGraph(0, 0, 1, 1, bad), -1) << bad;
        EXPECT_EQ(kit::GetDrawScreenGraph(0, 0, 1, 1, bad), -1) << bad;
        EXPECT_EQ(kit::CreateGraphFromSoftImage(later[0]), -1);
    }
    EXPECT_EQ(CountNotOf(kBlack), 0);
    // InitGraph frees every image but no soft image.
    EXPECT_EQ(kit::InitGraph(), 0);
    for (int handle : later) EXPECT_EQ(kit::GetGraphSize(handle, &w, &h), -1);
    EXPECT_NE(kit::GetImageAddressSoftImage(soft), nullptr);
}

TEST_F(GraphicsTest, PartsShareTheirParentsPixels) {
    // 6x4 image, pixel (x, y) = 0xFF0000yx.
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 6; ++x) pixels.push_back(0xFF000000u | y << 4 | x);
    }
    const int sheet = MakeImage(6, 4, pixels);
    const struct {
        int x, y, w, h;
        bool valid;
    } cases[] = {
        {0, 0, 6, 4, true},  {2, 1, 3, 2, true},   {5, 3, 1, 1, true},           {0, 0, 0, 1, false},
        {0, 0, 1, 0, false}, {-1, 0, 2, 2, false}, {0, -1, 2, 2, false},         {5, 0, 2, 1, false},
        {0, 3, 1, 2, false}, {6, 0, 1, 1, false},  {0, 0, 0x7FFFFFFF, 1, false}, {0x7FFFFFFF, 0, 1, 1, false},
    };
    for (const auto& c : cases) {
        const int part = kit::DerivationGraph(c.x, c.y, c.w, c.h, sheet);
        EXPECT_EQ(part != -1, c.valid) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    const int part = kit::DerivationGraph(2, 1, 3, 2, sheet);
    const int inner = kit::DerivationGraph(1, 1, 2, 1, part);  // (3, 2) of the sheet
    int w = 0, h = 0;
    ASSERT_EQ(kit::GetGraphSize(part, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(kit::DerivationGraph(1, 1, 3, 1, part), -1) << "a part's parts stay inside the part";
    // Deleting the parent first leaves the parts drawable.
    ASSERT_EQ(kit::DeleteGraph(sheet), 0);
    kit::DrawGraph(10, 10, part, 1);
    kit::DrawGraph(20, 20, inner, 1);
    EXPECT_EQ(ScreenAt(10, 10), 0xFF000012u);
    EXPECT_EQ(ScreenAt(12, 11), 0xFF000024u);
    EXPECT_EQ(ScreenAt(20, 20), 0xFF000023u);
    EXPECT_EQ(ScreenAt(21, 20), 0xFF000024u);
    EXPECT_EQ(CountNotOf(kBlack), 8);
}

TEST_F(GraphicsTest, BlankImagesAreTransparentBlack) {
    EXPECT_EQ(kit::MakeGraph(0, 10), -1);
    EXPECT_EQ(kit::MakeGraph(10, -1), -1);
    EXPECT_EQ(kit::MakeGraph(8193, 1), -1);
    const int blank = kit::MakeGraph(16, 16);
    FillScreen(0xFF808080);
    kit::DrawGraph(0, 0, blank, 1);
    EXPECT_EQ(CountNotOf(0xFF808080), 0);
    kit::DrawGraph(0, 0, blank, 0);
    EXPECT_EQ(CountNotOf(0xFF808080), 256);
    EXPECT_EQ(ScreenAt(15, 15), kBlack);
}

TEST_F(GraphicsTest, CaptureThenDrawGivesTheScreenBack) {
    std::vector<uint32_t> pattern(kWidth * kHeight);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    kit::DrawGraph(0, 0, MakeImage(kWidth, kHeight, pattern), 1);
    const std::vector<uint32_t> before = ScreenCopy();
    const int capture = kit::MakeGraph(kWidth, kHeight);
    ASSERT_EQ(kit::GetDrawScreenGraph(0, 0, kWidth, kHeight, capture, 1), 0);
    kit::ClearDrawScreen();
    kit::DrawGraph(0, 0, capture, 1);
    EXPECT_TRUE(ScreenCopy() == before);
}

TEST_F(GraphicsTest, CaptureOfAPartOfTheScreen) {
    FillScreen(0xFF112233);
    kit::DrawGraph(0, 0, MakeSolidImage(4, 4, 0xFFAABBCC), 1);
    // Screen pixel (x, y) goes to image pixel (x + 2, y + 2) for x 0..2 (the rectangle's right edge) and
    // y 0..5 (the image's bottom edge); the rest of the image stays (0,0,0,0).
    const int capture = kit::MakeGraph(8, 8);
    ASSERT_EQ(kit::GetDrawScreenGraph(-2, -2, 3, 100, capture), 0);
    FillScreen(0xFF808080);
    kit::DrawGraph(100, 100, capture, 0);
    const struct {
        int imageX, imageY;
        uint32_t expected;
    } cases[] = {
        {1, 1, kBlack},     {1, 5, kBlack},     {2, 2, 0xFFAABBCC}, {4, 5, 0xFFAABBCC},
        {2, 6, 0xFF112233}, {4, 7, 0xFF112233}, {5, 2, kBlack},     {7, 7, kBlack},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Argb{ScreenAt(100 + c.imageX, 100 + c.imageY)}, Argb{c.expected}) << c.imageX << "," << c.imageY;
    }
    // A capture into a part lands in the part's rectangle of its sheet.
    kit::ResetGraphics();
    FillScreen(0xFF0000FF);
    const int sheet = kit::MakeGraph(4, 1);
    const int part = kit::DerivationGraph(2, 0, 2, 1, sheet);
    ASSERT_EQ(kit::GetDrawScreenGraph(0, 0, 640, 480, part), 0);
    kit::ClearDrawScreen();
    kit::DrawGraph(0, 0, sheet, 0);
    EXPECT_EQ(ScreenAt(1, 0), kBlack);
    EXPECT_EQ(ScreenAt(2, 0), 0xFF0000FFu);
    EXPECT_EQ(ScreenAt(3, 0), 0xFF0000FFu);
}

// A blank image, and a part of it, turned: first wholly clear, they draw nothing; once the screen is
// captured into the sheet, both draw what was captured.
TEST_F(GraphicsTest, TurnedImagesShowWhatIsCapturedIntoThem) {
    const int sheet = kit::MakeGraph(16, 16);
    const int part = kit::DerivationGraph(4, 4, 8, 8, sheet);
    FillScreen(0xFF808080);
    kit::DrawRotaGraph(100, 100, 1.5, 0.4, sheet, 1, 0);
    kit::DrawRotaGraph(300, 100, 2.0, -0.7, part, 1, 1);
    EXPECT_EQ(CountNotOf(0xFF808080), 0);
    FillScreen(0xFF2040C0);
    ASSERT_EQ(kit::GetDrawScreenGraph(0, 0, kWidth, kHeight, sheet), 0);
    FillScreen(0xFF808080);
    kit::DrawRotaGraph(100, 100, 1.5, 0.4, sheet, 1, 0);
    EXPECT_EQ(Argb{ScreenAt(100, 100)}, Argb{0xFF2040C0});
    kit::DrawRotaGraph(300, 100, 2.0, -0.7, part, 1, 1);
    EXPECT_EQ(Argb{ScreenAt(300, 100)}, Argb{0xFF2040C0});
    // 16 x 16 at scale 1.5 covers about 576 pixels; 8 x 8 at scale 2 about 256.
    EXPECT_GT(CountNotOf(0xFF808080), 700);
}

TEST_F(GraphicsTest, SoftImageBytesAreBlueGreenRedAlpha) {
    EXPECT_EQ(kit::MakeSoftImage(0, 1), -1);
    EXPECT_EQ(kit::MakeSoftImage(1, 8193), -1);
    const int soft = kit::MakeSoftImage(3, 2);
    uint8_t* bytes = kit::GetImageAddressSoftImage(soft);
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(bytes[i], 0);
    // Pixel (2, 1) is the last: bytes 20..23, no padding between rows.
    bytes[20] = 0x11;
    bytes[21] = 0x22;
    bytes[22] = 0x33;
    bytes[23] = 0xFF;
    const int image = kit::CreateGraphFromSoftImage(soft);
    bytes[22] = 0x99;  // the image holds a copy
    kit::DrawGraph(0, 0, image, 1);
    EXPECT_EQ(ScreenAt(2, 1), 0xFF332211u);
    EXPECT_EQ(CountNotOf(kBlack), 1) << "the other pixels have alpha 0";
    EXPECT_EQ(kit::DeleteSoftImage(soft), 0);
    EXPECT_EQ(kit::DeleteSoftImage(soft), -1);
    EXPECT_EQ(kit::GetImageAddressSoftImage(soft), nullptr);
    EXPECT_EQ(kit::CreateGraphFromSoftImage(soft), -1);
}

// Loading goes through the process-wide file operations, opened as (path, 0, 1, 0).
struct OpenRecord {
    static inline std::vector<std::string> paths;
    static inline bool flagsAsExpected = true;
    static kit::FileHandle Open(const char* path, int cache, int block, int async) {
        paths.push_back(path);
        flagsAsExpected = flagsAsExpected && cache == 0 && block == 1 && async == 0;
        return kit::GetPlainFileCallTable()->open(path, cache, block, async);
    }
};

TEST_F(GraphicsTest, LoadGraphReadsThroughTheFileOperations) {
    TempFolder folder;
    const uint32_t pixels[6] = {0xFF010203, 0x80FFFFFF, 0x00000000, 0xFF0A0B0C, 0xFF000000, 0xFFFFFFFF};
    const std::string path = folder / "three by two.png";
    ASSERT_TRUE(kit::WritePngFile(path, pixels, 3, 2));
    kit::FileCallTable table = *kit::GetPlainFileCallTable();
    table.open = OpenRecord::Open;
    kit::SetFileCallTable(&table);
    OpenRecord::paths.clear();
    const int image = kit::LoadGraph(path.c_str(), 0);
    kit::SetFileCallTable(kit::GetPlainFileCallTable());
    EXPECT_EQ(OpenRecord::paths, std::vector<std::string>{path});
    EXPECT_TRUE(OpenRecord::flagsAsExpected);
    int w = 0, h = 0;
    ASSERT_EQ(kit::GetGraphSize(image, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    kit::DrawGraph(0, 0, image, 0);
    EXPECT_EQ(ScreenAt(0, 0), 0xFF010203u);
    EXPECT_EQ(ScreenAt(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(ScreenAt(0, 1), 0xFF0A0B0Cu);
}

// A 3x2 picture file, 24 bytes once decoded, in a fresh folder made the current one (the log goes there): what
// the load budget's tests load.
class BudgetPicture {
public:
    BudgetPicture() {
        const uint32_t pixels[6] = {};
        EXPECT_TRUE(kit::WritePngFile(path, pixels, 3, 2));
    }

    TempFolder folder;
    const std::string path = folder / "three by two.png";

private:
    InFolder inside_{folder.Path()};
};

TEST_F(GraphicsTest, TheLoadBudgetRefusesPicturesThatWouldPassIt) {
    const BudgetPicture picture;
    const std::string& path = picture.path;
    kit::LogOpen();
    {
        const kit::LoadBudget budget(2 * 24 + 23);
        EXPECT_GT(kit::LoadGraph(path.c_str()), 0);
        EXPECT_GT(kit::LoadGraph(path.c_str()), 0);
        EXPECT_EQ(kit::LoadGraph(path.c_str()), -1);
        EXPECT_EQ(kit::LoadBudgetLeft(), 23u);
    }
    EXPECT_GT(kit::LoadGraph(path.c_str()), 0) << "the budget's end lifts the bound";
    kit::LogClose();
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Image file not loaded: it would pass the memory budget for loading: " +
                                                 path + "\r\n"),
              1);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "could not be loaded"), 0) << "refused, not broken";
}

// Masks are charged what they are checked at, their decoded picture, and refused from the header when it
// would not fit; the scenes load them after the start-up's budget has ended, so they go on drawing on what
// it left until the masks are reset, and a deleted mask gives its bytes back.
TEST_F(GraphicsTest, MasksAreHeldToTheLoadBudgetAndWhatItLeft) {
    const BudgetPicture picture;
    const std::string& path = picture.path;
    kit::LogOpen();
    int first = -1;
    {
        const kit::LoadBudget budget(24 + 24 + 23);
        EXPECT_GT(kit::LoadGraph(path.c_str()), 0);
        first = kit::LoadMask(path.c_str());
        EXPECT_GT(first, 0);
        EXPECT_EQ(kit::LoadBudgetLeft(), 23u);
        EXPECT_EQ(kit::LoadMask(path.c_str()), -1) << "its 24 decoded bytes do not fit in 23";
    }
    EXPECT_GT(kit::LoadGraph(path.c_str()), 0) << "the budget's end lifts the bound on pictures";
    EXPECT_EQ(kit::LoadMask(path.c_str()), -1) << "but not on masks";
    ASSERT_EQ(kit::DeleteMask(first), 0);
    const int second = kit::LoadMask(path.c_str());
    EXPECT_GT(second, 0) << "a deleted mask gave its bytes back";
    EXPECT_EQ(kit::LoadMask(path.c_str()), -1);
    kit::ResetGraphics();
    EXPECT_EQ(kit::DeleteMask(second), -1) << "reset with the kit, the masks are gone";
    for (int i = 0; i < 5; ++i) EXPECT_GT(kit::LoadMask(path.c_str()), 0) << "reset with the kit, masks are unbound";
    {
        const int unbound = kit::LoadMask(path.c_str());
        const kit::LoadBudget budget(23);
        ASSERT_EQ(kit::DeleteMask(unbound), 0);
        EXPECT_EQ(kit::LoadBudgetLeft(), 23u) << "a mask loaded unbound gives nothing back";
    }
    kit::LogClose();
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Mask file not loaded: it would pass the memory budget for loading: " +
                                                 path + "\r\n"),
              3);
}

// A deleted mask gives back what the budget in force took for it, once: nothing for one loaded unbound or
// under an earlier budget, so that deletes never leave more than the budget's own loads did.
TEST_F(GraphicsTest, ADeletedMaskGivesBackOnlyWhatItWasCharged) {
    const BudgetPicture picture;
    const std::string& path = picture.path;
    const int unbound = kit::LoadMask(path.c_str());
    int earlier = -1;
    {
        const kit::LoadBudget budget(24);
        earlier = kit::LoadMask(path.c_str());
    }
    const kit::LoadBudget budget(24 + 24 + 23);
    ASSERT_GT(kit::LoadGraph(path.c_str()), 0);
    const int charged = kit::LoadMask(path.c_str());
    ASSERT_GT(unbound, 0);
    ASSERT_GT(earlier, 0);
    ASSERT_GT(charged, 0);
    const uint64_t left = kit::LoadBudgetLeft();
    const struct {
        const char* what;
        int mask;
        int result;
        uint64_t givenBack;  // in all, after this delete
    } deletes[] = {
        {"a mask loaded unbound", unbound, 0, 0},
        {"a mask charged by an earlier budget", earlier, 0, 0},
        {"a mask charged by this budget", charged, 0, 24},
        {"the same mask again", charged, -1, 24},
    };
    for (const auto& d : deletes) {
        EXPECT_EQ(kit::DeleteMask(d.mask), d.result) << d.what;
        EXPECT_EQ(kit::LoadBudgetLeft(), left + d.givenBack) << d.what;
    }
}

TEST_F(GraphicsTest, FailedLoadsAreLoggedAndGiveMinusOne) {
    TempFolder folder;
    folder.Write("garbage.png", std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    folder.Write("empty.bmp", std::vector<uint8_t>{});
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder / "");
    kit::LogOpen();
    EXPECT_EQ(kit::LoadGraph("missing.png"), -1);
    EXPECT_EQ(kit::LoadGraph("garbage.png"), -1);
    EXPECT_EQ(kit::LoadGraph("empty.bmp"), -1);
    EXPECT_EQ(kit::LoadGraph(nullptr), -1);
    kit::LogClose();
    std::ifstream in("Log.txt", std::ios::binary);
    std::stringstream log;
    log << in.rdbuf();
    std::filesystem::current_path(old);
    for (const char* name : {"missing.png", "garbage.png", "empty.bmp"}) {
        EXPECT_NE(log.str().find(name), std::string::npos) << name << " in\n" << log.str();
    }
}

}  // namespace
}  // namespace graphics_test
