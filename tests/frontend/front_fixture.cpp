/*
 * Provides a headless fixture for front-end scene tests. It writes tiny PNG files whose colours
 * encode what they are: a marker per image key, digit colours per font, and letter colours per
 * name-font cell. Tests can then read back from the back screen which picture, digit, letter or
 * arrow was drawn where. SetUp installs a headless backend whose input reports the held mask,
 * writes the pictures, and builds PublicData as start-up would. Step sets the mask and runs scene
 * updates. Change replaces the scene with what its Transition returns. TearDown drops both handles
 * before shutting the kit down.
 */
#include "tests/frontend/front_fixture.h"

#include <map>
#include <ostream>
#include <vector>

#include "frontend/records/score_file.h"
#include "kit/backend/headless/headless_backend.h"
#include "kit/graphics/back_screen.h"
#include "kit/graphics/mask.h"
#include "kit/graphics/png_writer.h"
#include "kit/input/pad_key_table.h"
#include "kit/kit.h"

namespace front_test {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kArrowTail = 0xFF208020u;
constexpr uint32_t kArrowTip = 0xFF20E020u;
constexpr uint32_t kSweepBlue = 0xFF0000FFu;
// This is only the red channel value; LetterColour shifts it into place.
constexpr uint32_t kLetterRed = 0x20;

// A key's index in this list sets its marker's red channel to 0xC0 plus the index, so the 21 keys
// get 0xC0 through 0xD4.
const std::vector<std::string>& MarkerKeys() {
    static const std::vector<std::string> keys = {
        "適当な画像.png", "title_logo.png",    "title_cursor.png",      "title_menu.png",
        "hiscore.png",    "name_dot.png",      "title_ver.png",         "name_back.png",
        "name_preset.png", "rep_preset.png",   "name_logo.png",         "ranking_logo.png",
        "replay_logo.png", "end.png",          "no_rank.png",           "name_replay_frame.png",
        "name_replay_menu.png", "replay_info.png", "name_slash.png",    "name_colon.png",
        "nodata.png",
    };
    return keys;
}

// Digit d gets red 0x60+d, green 0x50 in score_font.png and 0x30 in any other font, and blue 0x90.
// For example, 7 in score_font.png gives 0xFF675090.
uint32_t DigitColour(const std::string& font, int digit) {
    const uint32_t green = font == "score_font.png" ? 0x50 : 0x30;
    return kOpaque | (0x60u + digit) << 16 | green << 8 | 0x90u;
}

// For example, column 2, row 1 gives 0xFF204241.
uint32_t LetterColour(int column, int row) {
    return kOpaque | kLetterRed << 16 | (0x40u + column) << 8 | (0x40u + row);
}

void WritePicture(const std::string& key, int width, int height, const std::function<uint32_t(int, int)>& pixel) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
    }
    // ASSERT_TRUE here returns only from this helper when the file cannot be written.
    ASSERT_TRUE(kit::WritePngFile("file/graph/" + key, pixels.data(), width, height)) << key;
}

// Shift 16 gives red, 8 gives green and 0 gives blue.
int Channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

}  // namespace

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.left << "," << box.top << " - " << box.right << "," << box.bottom << ")";
}

uint32_t ScreenAt(int x, int y) { return kit::BackScreenPixels()[y * kit::kScreenWidth + x]; }

Box BoxWhere(const std::function<bool(uint32_t)>& match, Region region) {
    // The box starts inverted, so the first matching pixel sets all four edges. Right and bottom
    // are exclusive through x+1 and y+1. With no match the box stays empty and Box{} is returned
    // instead.
    Box box{region.right, region.bottom, region.left, region.top};
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            if (!match(ScreenAt(x, y))) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.Empty() ? Box{} : box;
}

uint32_t MarkerColour(const std::string& key) {
    const std::vector<std::string>& keys = MarkerKeys();
    const auto at = std::find(keys.begin(), keys.end(), key);
    // An unknown key is reported, and its index equals keys.size(), which gives a colour no
    // written picture uses.
    EXPECT_NE(at, keys.end()) << key;
    return kOpaque | (0xC0u + static_cast<uint32_t>(at - keys.begin())) << 16 | 0x10u << 8 | 0x30u;
}

Box MarkerBox(const std::string& key, Region region) {
    const uint32_t colour = MarkerColour(key);
    return BoxWhere([colour](uint32_t p) { return p == colour; }, region);
}

Box GreyBox(Region region) {
    return BoxWhere(
        [](uint32_t p) {
            // Grey means equal channels between 40 and 200, so a black background and the white
            // name cursor are not counted.
            const int r = Channel(p, 16);
            return r == Channel(p, 8) && r == Channel(p, 0) && r >= 40 && r <= 200;
        },
        region);
}

Box SweepBox(Region region) {
    // Matches pure blue of any strength, so the sweep picture still matches when drawn faded.
    return BoxWhere([](uint32_t p) { return Channel(p, 16) == 0 && Channel(p, 8) == 0 && Channel(p, 0) > 0; },
                    region);
}

std::string ReadNumber(const std::string& font, int x, int y, int digits, int pitch) {
    std::string text;
    for (int i = 0; i < digits; ++i) {
        // Samples one pixel right of and below each digit's top-left corner, with pitch pixels
        // between digits. A pixel matching no digit colour reads as '?'.
        const uint32_t pixel = ScreenAt(x + pitch * i + 1, y + 1);
        char digit = '?';
        for (int d = 0; d < 10; ++d) {
            if (pixel == DigitColour(font, d)) digit = static_cast<char>('0' + d);
        }
        text += digit;
    }
    return text;
}

std::string ReadName(int rowY) {
    std::string text;
    for (int j = 0; j < 5; ++j) {
        const uint32_t pixel = ScreenAt(100 + 22 * j, rowY + 12);
        const int column = Channel(pixel, 8) - 0x40;
        const int row = Channel(pixel, 0) - 0x40;
        // A name-font cell decodes to the letter 'A'+9*row+column, for example column 2, row 1
        // gives 'L'. The last cell, column 8 row 2, reads as '#', and anything else reads as '.'.
        if (Channel(pixel, 16) != static_cast<int>(kLetterRed) || column < 0 || column > 8 || row < 0 || row > 2) {
            text += '.';
        } else if (column == 8 && row == 2) {
            text += '#';
        } else {
            text += static_cast<char>('A' + 9 * row + column);
        }
    }
    return text;
}

std::string ArrowAt(int x, int y) {
    auto is = [](int px, int py, uint32_t colour) { return ScreenAt(px, py) == colour; };
    // The arrow picture is a 3-pixel tail followed by a 3-pixel tip. Which neighbours of (x, y)
    // hold tip and tail tells the direction it was drawn in.
    if (is(x + 1, y, kArrowTip) && is(x - 2, y, kArrowTail)) return "right";
    if (is(x, y - 2, kArrowTip) && is(x, y + 1, kArrowTail)) return "up";
    if (is(x, y + 1, kArrowTip) && is(x, y - 2, kArrowTail)) return "down";
    return "none";
}

void WriteTestPictures() {
    std::filesystem::create_directories("file/graph");
    for (const std::string& key : MarkerKeys()) {
        const uint32_t colour = MarkerColour(key);
        WritePicture(key, 4, 4, [colour](int, int) { return colour; });
    }
    // Each font is 40x4: ten solid 4-pixel cells, where x/4 gives the digit.
    for (const std::string font : {"name_figure_font.png", "score_font.png"}) {
        WritePicture(font, 40, 4, [&font](int x, int) { return DigitColour(font, x / 4); });
    }
    // The name font is 216x84, which is 9 columns by 3 rows of 24x28 cells. Each cell has a 4x4
    // square at x 10–13, y 12–15 in its own colour and is transparent elsewhere.
    WritePicture("name_font.png", 216, 84, [](int x, int y) {
        const int cx = x % 24;
        const int cy = y % 28;
        return cx >= 10 && cx < 14 && cy >= 12 && cy < 16 ? LetterColour(x / 24, y / 28) : 0u;
    });
    WritePicture("name_cursor.png", 24, 28, [](int, int) { return 0xFFFFFFFFu; });
    WritePicture("ranking_arrow.png", 6, 2, [](int x, int) { return x < 3 ? kArrowTail : kArrowTip; });
    WritePicture("title_eff.png", 4, 4, [](int, int) { return kSweepBlue; });
}

void FrontTest::SetUp() {
    kit::HeadlessOptions options;
    // The backend polls this each time, so the mask Step stores in held reaches the scene as
    // input.
    options.devices = [this](int64_t, kit::DeviceState& out) {
        out = kit::DeviceState{};
        kit::HoldForMask(held, out);
    };
    kit::SetBackend(kit::MakeHeadlessBackend(std::move(options)));
    ASSERT_EQ(kit::KitInit(), 0);
    kit::CreateMaskScreen();
    // The pictures must exist before graphHandleMap.LoadFolder reads the folder below.
    WriteTestPictures();

    // The shared state as the start-up leaves it, over the test images and without sounds.
    publicData = ZUV::shared_object<PublicData>(new PublicData);
    publicData->soundControl = ZUV::shared_object<ZUV::SoundControl>(new ZUV::SoundControl);
    publicData->graphHandleMap.LoadFolder("file/graph/*");
    publicData->effectAnims.resize(3);
    publicData->enemyManage = ZUV::shared_object<EnemyManage>(new EnemyManage);
    publicData->effectManage = ZUV::shared_object<EffectManage>(new EffectManage);
    // ResetForPlay throws unless both managers are set, which the two lines above do.
    publicData->ResetForPlay();
    publicData->version = 1020;
    publicData->lastName.resize(5);
    MakeDefaultScoreTable(publicData->scoreTable);
    publicData->hiScore = publicData->scoreTable[0].score;
}

void FrontTest::TearDown() {
    // Both handles are dropped before KitEnd, so the objects they own are destroyed while the kit
    // is still initialised.
    scene = ZUV::shared_object<ZUV::ZUV_Scene>();
    publicData = ZUV::shared_object<PublicData>();
    kit::KitEnd();
    kit::SetBackend(nullptr);
}

bool FrontTest::Step(uint32_t mask, int updates) {
    // Clearing before each Update leaves on the back screen exactly what the last update drew. The
    // loop stops at the first update that returns false, skipping any remaining ones.
    for (int i = 0; i < updates; ++i) {
        held = mask;
        kit::ScreenFlip();
        kit::ClearDrawScreen();
        if (!scene->Update()) return false;
    }
    return true;
}

void FrontTest::Change() {
    // The new handle takes the pointer Transition returns, and assigning it releases the old
    // scene.
    ZUV::ZUV_Scene* following = scene->Transition();
    scene = ZUV::shared_object<ZUV::ZUV_Scene>(following);
}

}  // namespace front_test
