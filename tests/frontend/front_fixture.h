// The menu scenes tested one frame at a time over the headless backend: the input mask held in each frame
// is chosen by the test, and the images are a small test set whose colours tell what was drawn where.
//
// The test set: every image the menus draw is a small marker of its own colour (MarkerColour), except
//   - the digit sheets "name_figure_font.png" and "score_font.png": ten 4 x 4 digits of their own colours,
//     so a number drawn with spacing s reads back with a pitch of 4 + s (ReadNumber);
//   - the letter grid "name_font.png" (216 x 84): each 24 x 28 cell transparent but for a 4 x 4 patch at its
//     centre in a colour of its own, so a letter drawn centred on a point reads back there (ReadName);
//   - "name_cursor.png": 24 x 28 white, which the menus blend into grey (GreyBox);
//   - "ranking_arrow.png": 6 x 2, a tail half and a tip half pointing right, to tell its turn (ArrowAt);
//   - "title_eff.png": 4 x 4 pure blue, added to the screen (SweepBox).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "framework/public_data/public_data.h"
#include "framework/scene.h"
#include "framework/shared_object.h"
#include "kit/kit.h"
#include "tests/framework/work_folder.h"

namespace front_test {

constexpr uint32_t kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8, kButton1 = 0x10, kButton2 = 0x20;

// A bounding box of pixels: left, top, right, bottom (exclusive); empty when nothing matched.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left; }
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
    bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

// The area to look in.
struct Region {
    int left = 0, top = 0, right = 640, bottom = 480;
};

uint32_t ScreenAt(int x, int y);
Box BoxWhere(const std::function<bool(uint32_t)>& match, Region region = {});
// Where the marker of key stands (drawn unblended).
Box MarkerBox(const std::string& key, Region region = {});
uint32_t MarkerColour(const std::string& key);
// The blended white of "name_cursor.png".
Box GreyBox(Region region = {});
// The added blue of "title_eff.png".
Box SweepBox(Region region = {});
// The digits of a number drawn from (x, y) with the given pitch; '?' where no digit stands.
std::string ReadNumber(const std::string& font, int x, int y, int digits, int pitch);
// The letters of the name cells centred at (100 + 22 j, rowY + 12): A-Z, '#' for the END cell, '.' for none.
std::string ReadName(int rowY);
// "ranking_arrow.png" centred on (x, y): "up", "down", "right" or "none".
std::string ArrowAt(int x, int y);

// Writes the test images under "file/graph/" of the working folder.
void WriteTestPictures();

// A fresh working folder, the kit started headless with the input the test holds, and a shared state as
// the start-up leaves it, with the test images loaded and the built-in score table.
class FrontTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a scene over the shared state in a frame of its own and enters it, as a change to it does; its
    // menu input starts from the mask held now.
    template <class Scene>
    void Make() {
        kit::ScreenFlip();
        scene = ZUV::shared_object<ZUV::ZUV_Scene>(new Scene(publicData));
        scene->OnEnter();
    }
    // Runs updates frames holding mask: each frame flips, clears the back screen (the game's backdrops
    // cover it whole; the test images do not) and updates the scene. Stops at the first update that asks
    // for a change and gives false then.
    bool Step(uint32_t mask, int updates = 1);
    // The scene change the last Step asked for: the old scene's OnLeave and the new one's OnEnter, then the
    // old one goes. The new scene becomes the current one.
    void Change();
    // The current scene as a given type, or null.
    template <class Scene>
    Scene* SceneAs() const {
        return dynamic_cast<Scene*>(scene.get());
    }

    WorkFolder folder;
    ZUV::shared_object<PublicData> publicData;
    ZUV::shared_object<ZUV::ZUV_Scene> scene;
    uint32_t held = 0;
};

}  // namespace front_test
