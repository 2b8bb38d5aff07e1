// The pause menu, with a loop of its own: the picture of the frame in which button 2 was pressed dims over
// 16 frames, the menu offers to go on or to go back to the title, and going on brightens the picture over
// 16 frames before the play resumes. Nothing of the play moves meanwhile: no drawing of the play screen, no
// step, no update of the play input, no draw from the replay generator; the music stops and later goes on
// from where it stopped.
#include "framework/random.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/drawing.h"
#include "kit/graphics/images.h"
#include "kit/kit.h"
#include "play/drev.h"
#include "play/scene_exits.h"

namespace {

constexpr uint32_t kDown = 0x1;
constexpr uint32_t kUp = 0x8;
constexpr int kFadeStep = 10;
constexpr int kDimmed = 155;  // the dimming ends once d reaches it
constexpr int kMenuBright = 100;

void DrawCapture(int capture, int bright) {
    kit::SetDrawBright(bright, bright, bright);
    kit::DrawGraph(0, 0, capture, 1);
    kit::SetDrawBright(255, 255, 255);
}

}  // namespace

bool Drev::PauseMenu() {
    int angle = static_cast<int>(Random().Next(100));  // the cursor's turn in degrees
    const int capture = kit::MakeGraph(640, 480, 0);
    kit::GetDrawScreenGraph(0, 0, 640, 480, capture, 1);
    publicData->soundControl->StopBGM();

    enum class Phase { kDimming, kMenu, kBrightening } phase = Phase::kDimming;
    int d = 0;
    int bright = 255;
    int cursor = 0;
    for (;;) {
        menuInput->Update();
        switch (phase) {
            case Phase::kDimming:
                DrawCapture(capture, bright);
                d += kFadeStep;
                bright -= kFadeStep;
                if (d >= kDimmed) phase = Phase::kMenu;
                break;
            case Phase::kBrightening:
                DrawCapture(capture, bright);
                d -= kFadeStep;
                bright += kFadeStep;
                if (d <= 0) {
                    kit::DeleteGraph(capture);
                    publicData->soundControl->ResumeBGM();
                    return true;  // the scene loop shows this last frame
                }
                break;
            case Phase::kMenu:
                DrawCapture(capture, kMenuBright);
                drawControl->DrawGraphWithKey(ZUV::Position{320, 240, 0}, "pause_menu.png", 0, 1, 1.0, 0.0);
                drawControl->DrawGraphWithKey(ZUV::Position{330, 202.0 + 76 * cursor, 0}, "title_cursor.png", 0, 1, 1.0,
                                              angle);
                if (NewPress(*menuInput, kDown) || NewPress(*menuInput, kUp)) cursor = 1 - cursor;
                if (NewPress(*menuInput, kButton1)) {
                    if (cursor == 1) {
                        next = MakePlayExit(PlayExit::kTitle, publicData);
                        kit::DeleteGraph(capture);
                        return false;
                    }
                    phase = Phase::kBrightening;
                }
                // The window is pumped in the menu only.
                if (kit::ProcessMessage() == -1) {
                    next = MakePlayExit(PlayExit::kParting, publicData);
                    kit::DeleteGraph(capture);
                    return false;
                }
                break;
        }
        ++angle;
        kit::ScreenFlip();
    }
}
