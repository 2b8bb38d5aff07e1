// Each drawing operation is checked against the one kit call it stands for: both are drawn by the real
// renderer and their pictures compared, and a picture that a wrong call would give is shown to differ.
#include "framework/draw_control.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/graph_handle_map.h"
#include "framework/shared_object.h"
#include "kit/graphics/drawing.h"
#include "kit/graphics/images.h"
#include "kit/system/log.h"
#include "tests/framework/test_pictures.h"
#include "tests/framework/work_folder.h"

namespace {

// Writes a 6x4 picture into the work folder, loads the folder into a GraphHandleMap and gives each
// test a DrawControl bound to that map. The log is opened so missing-key warnings can be counted.
// The destructor closes the log before resetting graphics.
class DrawControlTest : public testing::Test {
protected:
    DrawControlTest() {
        kit::LogOpen();
        // Lopsided, with a see-through corner: mirroring, transparency, scale and turning all show.
        WritePicture("file/graph/arrow.png", 6, 4, [](int x, int y) -> uint32_t {
            // The transparent top-right pixel makes the transparency flag visible in the picture.
            if (x == 5 && y == 0) return 0x00000000u;
            // Red rises with x and green with y, so the picture looks different after any
            // mirroring or turn.
            return 0xFF000000u | static_cast<uint32_t>(x * 40) << 16 | static_cast<uint32_t>(y * 60) << 8 | 0x20;
        });
        map.LoadFolder("file/graph/*");
        // The handle is checked to be above 0 before the call test uses it.
        arrow = map.GetGraphHandleMap("arrow.png");
    }
    ~DrawControlTest() override {
        kit::LogClose();
        kit::InitGraph();
    }

    WorkFolder folder;
    GraphHandleMap map;
    int arrow = -1;
    // Declared after map, so the pointer it takes is to a map already constructed.
    ZUV::DrawControl context{&map};
};

// One row of the call test. ours draws through DrawControl, kitCall is the one kit call it must
// match pixel for pixel, and wrongCall is a near miss that must draw differently.
struct CallCase {
    const char* what;
    std::function<void(ZUV::DrawControl&)> ours;
    std::function<void(int handle)> kitCall;    // what it must be
    std::function<void(int handle)> wrongCall;  // what a plausible mistake would give
};

TEST_F(DrawControlTest, DrawingByKeyMakesTheKitCallItStandsFor) {
    ASSERT_GT(arrow, 0);
    // kDegreeToRadian turns the degrees DrawGraphWithKey takes into the radians the kit call
    // takes.
    const double k = ZUV::kDegreeToRadian;
    // The rows fix the argument mapping. DrawGraphWithKey's first flag becomes the kit call's last
    // argument and its second becomes the kit transparency flag. Coordinates are rounded to float
    // and then truncated toward zero: -0.5 gives 0, and 60.999999999 as a float is 61.
    const std::vector<CallCase> cases = {
        {"mirror before transparency",
         [](ZUV::DrawControl& c) { c.DrawGraphWithKey({100, 50, 0}, "arrow.png", 1, 0, 2.0, 0.0); },
         [](int h) { kit::DrawRotaGraph(100, 50, 2.0, 0.0, h, 0, 1); },
         [](int h) { kit::DrawRotaGraph(100, 50, 2.0, 0.0, h, 1, 0); }},
        {"transparency alone",
         [](ZUV::DrawControl& c) { c.DrawGraphWithKey({100, 50, 0}, "arrow.png", 0, 1, 2.0, 0.0); },
         [](int h) { kit::DrawRotaGraph(100, 50, 2.0, 0.0, h, 1, 0); },
         [](int h) { kit::DrawRotaGraph(100, 50, 2.0, 0.0, h, 0, 1); }},
        {"angle in degrees",
         [](ZUV::DrawControl& c) { c.DrawGraphWithKey({100, 50, 0}, "arrow.png", 0, 1, 3.0, 30.0); },
         [k](int h) { kit::DrawRotaGraph(100, 50, 3.0, 30.0 * k, h, 1, 0); },
         [](int h) { kit::DrawRotaGraph(100, 50, 3.0, 30.0, h, 1, 0); }},
        {"positions truncate toward zero",
         [](ZUV::DrawControl& c) { c.DrawGraphWithKey({-0.5, 20.9, 0}, "arrow.png", 0, 1, 4.0, 0.0); },
         [](int h) { kit::DrawRotaGraph(0, 20, 4.0, 0.0, h, 1, 0); },
         [](int h) { kit::DrawRotaGraph(-1, 20, 4.0, 0.0, h, 1, 0); }},
        {"positions are rounded to the play's single precision before truncating",
         [](ZUV::DrawControl& c) { c.DrawGraphWithKey({60.999999999, 20.99999999, 0}, "arrow.png", 0, 1, 4.0, 0.0); },
         [](int h) { kit::DrawRotaGraph(61, 21, 4.0, 0.0, h, 1, 0); },
         [](int h) { kit::DrawRotaGraph(60, 20, 4.0, 0.0, h, 1, 0); }},
        {"extra scale joins the scale",
         [](ZUV::DrawControl& c) {
             // extraScale 1.0 plus scale 1.0 gives the kit scale 2.0.
             c.extraScale = 1.0;
             c.DrawGraphWithKey({100, 50, 0}, "arrow.png", 0, 1, 1.0, 0.0);
         },
         [](int h) { kit::DrawRotaGraph(100, 50, 2.0, 0.0, h, 1, 0); },
         [](int h) { kit::DrawRotaGraph(100, 50, 1.0, 0.0, h, 1, 0); }},
        {"offsets move the picture",
         [](ZUV::DrawControl& c) {
             // Offsets are added to the position: 100 + 10 and 50 - 5 give 110, 45.
             c.offsetX = 10.0;
             c.offsetY = -5.0;
             c.DrawGraphWithKey({100, 50, 0}, "arrow.png", 0, 1, 1.0, 0.0);
         },
         [](int h) { kit::DrawRotaGraph(110, 45, 1.0, 0.0, h, 1, 0); },
         [](int h) { kit::DrawRotaGraph(100, 50, 1.0, 0.0, h, 1, 0); }},
        {"a rectangle leaves the extra scale out and does not turn",
         [](ZUV::DrawControl& c) {
             c.extraScale = 1.0;
             const int src[2] = {1, 1};
             const int size[2] = {5, 3};
             // The source rectangle starts at (1, 1) and is 5x3. The kit scale stays 3.0 although
             // extraScale is 1.0, and the angle is 0.
             c.DrawRectGraphWithKey({200, 100, 0}, "arrow.png", src, size, 1, 0, 3.0);
         },
         [](int h) { kit::DrawRectRotaGraph(200, 100, 1, 1, 5, 3, 3.0, 0.0, h, 0, 1); },
         [](int h) { kit::DrawRectRotaGraph(200, 100, 1, 1, 5, 3, 4.0, 0.0, h, 0, 1); }},
        {"stretched between two corners",
         [](ZUV::DrawControl& c) { c.DrawExtendGraphWithKey({10.7, 20.2, 0}, "arrow.png", {70.9, 45.5, 0}, 1); },
         [](int h) { kit::DrawExtendGraph(10, 20, 70, 45, h, 1); },
         [](int h) { kit::DrawExtendGraph(10, 20, 71, 46, h, 1); }},
    };
    for (const CallCase& c : cases) {
        // A fresh context per row, so the extraScale and offsets one row sets do not reach the
        // next.
        ZUV::DrawControl context(&map);
        const Screen ours = ScreenAfter([&] { c.ours(context); });
        const Screen expected = ScreenAfter([&] { c.kitCall(arrow); });
        const Screen wrong = ScreenAfter([&] { c.wrongCall(arrow); });
        // Whole screens are compared. The second check makes sure the wrong call really draws
        // differently; otherwise the first check could not catch that mistake.
        EXPECT_TRUE(ours == expected) << c.what;
        EXPECT_FALSE(wrong == expected) << c.what << ": the case cannot tell the mistake apart";
    }
}

// Two rounds of the three operations on a missing key, plus one draw from a second DrawControl on
// the same map, draw nothing. Each operation's warning still appears in Log.txt exactly once.
TEST_F(DrawControlTest, MissingKeyDrawsNothingAndIsReportedOncePerOperation) {
    const int src[2] = {0, 0};
    const int size[2] = {2, 2};
    const Screen blank = ScreenAfter([] {});
    const Screen drawn = ScreenAfter([&] {
        for (int round = 0; round < 2; ++round) {
            context.DrawGraphWithKey({50, 50, 0}, "dc-missing.png", 0, 1, 1.0, 0.0);
            context.DrawRectGraphWithKey({50, 50, 0}, "dc-missing.png", src, size, 0, 1, 1.0);
            context.DrawExtendGraphWithKey({50, 50, 0}, "dc-missing.png", {60, 60, 0}, 1);
        }
        ZUV::DrawControl another(&map);
        another.DrawGraphWithKey({50, 50, 0}, "dc-missing.png", 0, 1, 1.0, 0.0);
    });
    EXPECT_TRUE(drawn == blank);
    const std::string log = WorkFolder::Read("Log.txt");
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!! DrawGraphWithKeyに渡されたkey:dc-missing.pngは無効です\r\n"), 1)
        << log;
    EXPECT_EQ(
        WorkFolder::CountIn("Log.txt", "Caution!! DrawRectGraphWithKeyに渡されたkey:dc-missing.pngは無効です。\r\n"), 1)
        << log;
    EXPECT_EQ(
        WorkFolder::CountIn("Log.txt", "Caution!! DrawExtendGraphWithKeyに渡されたkey:dc-missing.pngは無効です\r\n"),
        1)
        << log;
    // The map's own message is not written for a draw.
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "GetGraphHandleMap"), 0) << log;
}

TEST_F(DrawControlTest, KeyOfAnImageThatFailedToLoadDrawsNothingSilently) {
    // A one-byte file cannot load as a picture. Drawing its key shows nothing and, unlike a
    // missing key, writes no "Caution!!" line.
    WorkFolder::Write("file/graph2/broken.png", {'x'});
    GraphHandleMap brokenMap;
    brokenMap.LoadFolder("file/graph2/*");
    ZUV::DrawControl brokenContext(&brokenMap);
    const Screen blank = ScreenAfter([] {});
    EXPECT_TRUE(ScreenAfter([&] { brokenContext.DrawGraphWithKey({50, 50, 0}, "broken.png", 0, 1, 1.0, 0.0); }) ==
                blank);
    EXPECT_EQ(WorkFolder::CountIn("Log.txt", "Caution!!"), 0);
}

TEST_F(DrawControlTest, DrawingByKeyWithoutAMapThrows) {
    // With a null map every by-key operation throws nullptr_exception instead of drawing.
    ZUV::DrawControl unmapped(nullptr);
    const int src[2] = {0, 0};
    const int size[2] = {2, 2};
    EXPECT_THROW(unmapped.DrawGraphWithKey({0, 0, 0}, "arrow.png", 0, 1, 1.0, 0.0), ZUV::detail::nullptr_exception);
    EXPECT_THROW(unmapped.DrawRectGraphWithKey({0, 0, 0}, "arrow.png", src, size, 0, 1, 1.0),
                 ZUV::detail::nullptr_exception);
    EXPECT_THROW(unmapped.DrawExtendGraphWithKey({0, 0, 0}, "arrow.png", {1, 1, 0}, 1),
                 ZUV::detail::nullptr_exception);
}

// Digit images of different widths and colours; every digit steps on by digit 0's width plus spacing.
class DrawNumberTest : public DrawControlTest {
protected:
    DrawNumberTest() {
        for (int d = 0; d < 10; ++d) {
            // Digit d is 3 + d % 4 pixels wide, so widths run from 3 to 6. Only a step based on
            // digit 0's width of 3 lines up with the expected picture.
            digits[d] = MakeImage(3 + (d % 4), 5, [d](int, int) { return 0xFF000000u | (0x101010u * (d + 1)); });
        }
    }
    // What the digits shown must look like: DrawGraph of each at x + (3 + spacing) * i.
    Screen Expected(int x, int y, const std::string& shown, double spacing) {
        return ScreenAfter([&] {
            for (size_t i = 0; i < shown.size(); ++i) {
                // Digit i goes at x + (3 + spacing) * i, truncated to int; with spacing 2.0 the
                // digits start 5 pixels apart.
                kit::DrawGraph(static_cast<int>((3 + spacing) * static_cast<double>(i) + x), y,
                               digits[shown[i] - '0'], 1);
            }
        });
    }
    int digits[10] = {};
};

TEST_F(DrawNumberTest, ShowsAFixedNumberOfDigitsWithLeadingZeros) {
    struct Case {
        int value;
        int count;
        const char* shown;
    };
    // Only the last count digits of the absolute value are shown, zero-padded, and a count of 0 or
    // less shows nothing. INT_MIN still shows its full magnitude, 2147483648.
    const std::vector<Case> cases = {
        {7, 3, "007"},
        {12345, 3, "345"},
        {12345, 0, ""},
        {12345, -2, ""},
        {-42, 3, "042"},
        {INT_MIN, 10, "2147483648"},
        {INT_MAX, 12, "002147483647"},
    };
    for (const Case& c : cases) {
        const Screen ours = ScreenAfter([&] { context.DrawNumber(20, 30, c.value, c.count, 2.0, digits); });
        EXPECT_TRUE(ours == Expected(20, 30, c.shown, 2.0)) << c.value << " in " << c.count << " digits";
    }
    // The step is digit 0's width plus the spacing, also with a fractional spacing.
    EXPECT_TRUE(ScreenAfter([&] { context.DrawNumber(20, 30, 918, 3, 1.5, digits); }) ==
                Expected(20, 30, "918", 1.5));
}

TEST_F(DrawNumberTest, SixtyFourBitNumbersShowTenDigits) {
    struct Case {
        int64_t value;
        const char* shown;
    };
    // DrawNumber64 always draws ten digits, the last ten of the absolute value. 98765432109876
    // shows 5432109876, and INT64_MIN shows the low ten digits of 9223372036854775808.
    const std::vector<Case> cases = {
        {0, "0000000000"},
        {1234567, "0001234567"},
        {98765432109876LL, "5432109876"},
        {-1234567890123LL, "4567890123"},
        {INT64_MIN, "6854775808"},
    };
    for (const Case& c : cases) {
        // Here the digit images come before the spacing, the reverse of DrawNumber's argument
        // order.
        const Screen ours = ScreenAfter([&] { context.DrawNumber64(222, 198, c.value, digits, 2.0); });
        EXPECT_TRUE(ours == Expected(222, 198, c.shown, 2.0)) << c.value;
    }
}

}  // namespace
