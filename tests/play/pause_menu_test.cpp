// The pause menu: the picture dimming and brightening, the menu's choices, the window's close, and a play
// that stands still meanwhile.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/graphics/back_screen.h"
#include "kit/graphics/images.h"
#include "kit/sound/sound.h"
#include "tests/play/drev_fixture.h"

namespace {

using play_test::kDown;
using play_test::kUp;
using play_test::kX;
using play_test::kZ;

// The pause opens in the update at device frame 1; its frame i reads the devices at frame 1 + i. Its 16
// dimming frames are i = 0 to 15, the menu starts at i = 16.
constexpr int64_t kMenu = 17;

class PauseMenuTest : public play_test::DrevTest {
protected:
    // Holds script[frame] at a device frame (nothing where it has no entry).
    void Script(std::map<int64_t, uint32_t> script) {
        pad = [script](int64_t flips) {
            const auto found = script.find(flips);
            return found == script.end() ? 0u : found->second;
        };
    }

    // A live play with its music playing, a white picture, then the update that opens the pause.
    bool PauseOnce() {
        data->soundControl->AddBGM("main.ogg", std::string(VORLA_RUN_DIR) + "/file/sound/BGM/main.ogg");
        MakePlay();
        EXPECT_TRUE(Frame());
        uint32_t* screen = kit::MutableBackScreenPixels();
        for (int i = 0; i < 640 * 480; ++i) screen[i] = 0xFFFFFFFF;
        // What the pausing update's own input, drawing and step leave, and what the pause must not move.
        frame = drev->frame + 1;
        inputFrame = drev->playInput->frame + 1;
        drawings = drev->backManage->frameCount + 1;
        SetReplayRandomTrace([this](int) { ++draws; });
        kit::SetFlipHook([this](int64_t, const uint32_t* pixels) {
            if (look) look(static_cast<int>(shown.size()), pixels);
            shown.push_back(pixels[0] & 0xFF);
            drawsAtFlips.push_back(draws);
            EXPECT_EQ(drev->frame, frame);
            EXPECT_EQ(drev->playInput->frame, inputFrame);
            EXPECT_EQ(drev->backManage->frameCount, drawings);
        });
        const bool stays = drev->Update();
        SetReplayRandomTrace({});
        kit::SetFlipHook({});
        return stays;
    }

    bool MusicPlays() const { return kit::CheckSoundMem(data->soundControl->bgmHandles.at("main.ogg")) == 1; }

    std::function<void(int i, const uint32_t* pixels)> look;  // shown each frame i of the pause, if set
    int frame = 0;
    uint32_t inputFrame = 0;
    int drawings = 0;
    int draws = 0;
    std::vector<int> drawsAtFlips;  // the replay generator's draws so far, at every frame the pause shows
    std::vector<uint32_t> shown;  // the brightness of every frame the pause shows
};

TEST_F(PauseMenuTest, ThePictureDimsTheMenuWaitsAndTheResumeBrightensItWithNothingOfThePlayMoving) {
    Script({{1, kX}, {kMenu + 4, kZ}});
    EXPECT_TRUE(PauseOnce());
    std::vector<uint32_t> expected;
    for (int b = 255; b >= 105; b -= 10) expected.push_back(b);
    for (int i = 0; i < 5; ++i) expected.push_back(100);
    for (int b = 95; b <= 235; b += 10) expected.push_back(b);  // the 16th, 245, is shown by the scene loop
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(std::vector<int>(drawsAtFlips.size(), drawsAtFlips[0]), drawsAtFlips) << "no draw during the pause";
    EXPECT_TRUE(MusicPlays()) << "resumed";
}

// Down, else up, toggles the cursor; both at once move it once. Button 1 resumes on the first item and
// goes to the title with the music stopped on the second.
TEST_F(PauseMenuTest, TheCursorTogglesAndButton1Chooses) {
    struct Case {
        const char* what;
        std::map<int64_t, uint32_t> script;
        bool stays;
    };
    const Case cases[] = {
        {"button 1 on the first item", {{1, kX}, {kMenu, kZ}}, true},
        {"down, then button 1", {{1, kX}, {kMenu, kDown}, {kMenu + 2, kZ}}, false},
        {"up, then button 1", {{1, kX}, {kMenu, kUp}, {kMenu + 2, kZ}}, false},
        {"down and up at once, then button 1", {{1, kX}, {kMenu, kDown | kUp}, {kMenu + 2, kZ}}, false},
        {"down, up, then button 1", {{1, kX}, {kMenu, kDown}, {kMenu + 2, kUp}, {kMenu + 4, kZ}}, true},
        {"down held over two frames toggles once", {{1, kX}, {kMenu, kDown}, {kMenu + 1, kDown}, {kMenu + 3, kZ}},
         false},
    };
    for (const Case& c : cases) {
        RestartKit();
        exits.clear();
        Script(c.script);
        EXPECT_EQ(PauseOnce(), c.stays) << c.what;
        if (!c.stays) {
            ASSERT_EQ(exits.size(), 1u) << c.what;
            EXPECT_EQ(exits[0].exit, PlayExit::kTitle) << c.what;
        }
        EXPECT_EQ(MusicPlays(), c.stays) << c.what;
        drev.reset();
    }
}

// The cursor turns one degree a frame; on the second item it is the first item's cursor 76 pixels lower, as
// two frames 360 apart show it at the same turn.
TEST_F(PauseMenuTest, TheCursorOnTheSecondItemIs76PixelsBelowTheFirst) {
    data->graphHandleMap.Add("title_cursor.png", std::string(VORLA_RUN_DIR) + "/file/graph/title_cursor.png");
    constexpr int kFirst = 18, kSecond = kFirst + 360;  // frames of the pause; down at the first
    Script({{1, kX}, {1 + kFirst, kDown}, {2 + kSecond, kZ}});
    std::vector<uint32_t> first, second;
    look = [&](int i, const uint32_t* pixels) {
        if (i == kFirst) first.assign(pixels, pixels + 640 * 480);
        if (i == kSecond) second.assign(pixels, pixels + 640 * 480);
    };
    EXPECT_FALSE(PauseOnce()) << "button 1 on the second item";
    ASSERT_EQ(first.size(), 640u * 480u);
    ASSERT_EQ(second.size(), 640u * 480u);
    ASSERT_NE(first, std::vector<uint32_t>(640 * 480, first[0])) << "a cursor is drawn";
    for (int y = 0; y + 76 < 480; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(second[(y + 76) * 640 + x], first[y * 640 + x]) << x << "," << y;
    }
}

// The window is looked at in the menu only: a close during the dimming is seen there, and goes to the exit
// scene.
TEST_F(PauseMenuTest, AClosedWindowGoesToTheExitScene) {
    RestartKit(5);
    Script({{1, kX}});
    EXPECT_FALSE(PauseOnce());
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].exit, PlayExit::kParting);
}

// Every way out of the pause frees the picture it took: with one image left to make in the kit, the pause
// takes it and gives it back.
TEST_F(PauseMenuTest, EveryWayOutFreesTheTakenPicture) {
    struct Case {
        const char* what;
        std::map<int64_t, uint32_t> script;
        int64_t closeAfter;
        bool stays;
    };
    const Case cases[] = {
        {"resumed", {{1, kX}, {kMenu, kZ}}, -1, true},
        {"to the title", {{1, kX}, {kMenu, kDown}, {kMenu + 2, kZ}}, -1, false},
        {"the window closed", {{1, kX}}, 5, false},
    };
    for (const Case& c : cases) {
        RestartKit(c.closeAfter);
        Script(c.script);
        std::vector<int> images;
        for (int image; (image = kit::MakeGraph(1, 1)) != -1;) images.push_back(image);
        kit::DeleteGraph(images.back());
        images.pop_back();
        EXPECT_EQ(PauseOnce(), c.stays) << c.what;
        const int after = kit::MakeGraph(1, 1);
        EXPECT_NE(after, -1) << c.what;
        kit::DeleteGraph(after);
        for (int image : images) kit::DeleteGraph(image);
        drev.reset();
    }
}

}  // namespace
