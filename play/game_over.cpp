// The game-over sequence: 300 frames with a loop of their own after the player's death. The field goes on
// moving and being drawn (it can still score); the death burst plays where the player died; from frame 60
// the music fades out under a rising noise and the picture fades to noise and "game over", with full-
// strength flashes at frames 70, 110 and 150.
//
// The noise is part of the replay: its numbers come from the replay generator, 307200 for the first picture
// and 307200 more for each picture after it, every frame from 60 on, between the frame's drawing and the
// field's update. They are drawn even when no picture can be made.
#include <cstdint>

#include "framework/animation.h"
#include "framework/divide_graph.h"
#include "framework/object_registry.h"
#include "framework/trunc_to_int.h"
#include "kit/graphics/back_screen.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/drawing.h"
#include "kit/graphics/images.h"
#include "kit/graphics/soft_image.h"
#include "kit/kit.h"
#include "kit/sound/sound.h"
#include "play/drev.h"
#include "play/enemy_manage.h"
#include "play/effect_manage.h"
#include "play/replay_random.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPixels = kWidth * kHeight;
constexpr int kFadeStep = 255;  // the fade count c rises by this every frame
constexpr int kFadeEnd = 76500;  // 300 frames
constexpr int kNoiseFrom = 60;
constexpr int kBurstUntil = 40;
constexpr int kDeathParts = 16;
constexpr char kMusic[] = "main.ogg";
constexpr char kNoiseSound[] = "meka_ge_tele_suna01.mp3";

// Each pixel a grey level v (opaque; bytes blue, green, red, alpha) from one draw of the replay generator.
// Without pixel memory the draws are still made.
template <typename Level>
void FillNoise(uint8_t* pixels, int max, Level level) {
    for (int i = 0; i < kPixels; ++i) {
        const uint8_t v = level(ReplayRandom(max));
        if (!pixels) continue;
        uint8_t* pixel = pixels + 4 * i;
        pixel[0] = pixel[1] = pixel[2] = v;
        pixel[3] = 255;
    }
}

}  // namespace

void Drev::GameOverSequence() {
    PublicData& data = *publicData;
    ZUV::SoundControl& sound = *data.soundControl;

    const int softImage = kit::MakeSoftImage(kWidth, kHeight);
    uint8_t* const pixels = kit::GetImageAddressSoftImage(softImage);
    FillNoise(pixels, 1000, [](int r) { return static_cast<uint8_t>(r % 2 == 1 ? 255 : 0); });
    int noise = pixels ? kit::CreateGraphFromSoftImage(softImage) : -1;

    int deathParts[kDeathParts];
    DivideGraph(data.graphHandleMap.GetGraphHandleMap("death_eff.bmp"), 8, 2, deathParts);
    Animation death;
    death.frames.assign(deathParts, deathParts + kDeathParts);

    // The sounds are looked up by subscript: a missing name is added with the handle 0, which the kit
    // refuses, so the effect then plays nothing and is not reported missing.
    const int noiseSoundHandle = sound.seHandles[kNoiseSound];
    kit::ChangeVolumeSoundMem(0, noiseSoundHandle);
    sound.PlaySE(kNoiseSound);

    const ZUV::DrawControl& draw = *drawControl;
    for (int f = 0, c = 0; c < kFadeEnd; ++f, c += kFadeStep) {
        kit::ClearDrawScreen();
        Draw();
        if (f >= kNoiseFrom) {
            const PlayReal t = PlayReal(c - 15300) / 120;  // 2.125 (f - 60)
            kit::ChangeVolumeSoundMem(ZUV::TruncToInt((255 - t).Raw()), sound.bgmHandles[kMusic]);
            kit::ChangeVolumeSoundMem(ZUV::TruncToInt(t.Raw()), noiseSoundHandle);
            kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ALPHA, f % 40 == 30 ? c / 18 : c / 180);
            kit::DrawRotaGraph(ZUV::ScreenCoordinate(draw.offsetX, 320), ZUV::ScreenCoordinate(draw.offsetY, 240),
                               (PlayReal(draw.extraScale) + 1.0).Raw(), 0.0, noise, 1, 0);
            kit::DeleteGraph(noise);
            FillNoise(pixels, 255, [](int r) { return static_cast<uint8_t>(r); });
            noise = pixels ? kit::CreateGraphFromSoftImage(softImage) : -1;
            drawControl->DrawGraphWithKey(ZUV::Position{320, 240, 0}, "game_over.png", 0, 1, 1.0, 0.0);
            kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
        } else if (f < kBurstUntil) {
            // Played once: 16 pictures two frames each, the last one held until frame 39.
            kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
            death.Draw(FrameRange{}, DrawPosition(player->pos), 0, 2.0, 0.0, 1.0);
            kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
        }
        sound.PlayBGM();
        ObjectRegistry::Instance().Update();
        data.enemyManage->Update();
        data.effectManage->Update();
        kit::ScreenFlip();
        ++frame;
        if (kit::ProcessMessage() == -1) break;
    }

    kit::DeleteSoftImage(softImage);
    kit::DeleteGraph(noise);
    for (int part : deathParts) kit::DeleteGraph(part);
    sound.StopBGM();
    kit::ChangeVolumeSoundMem(255, sound.bgmHandles[kMusic]);
    kit::StopSoundMem(noiseSoundHandle);
}
