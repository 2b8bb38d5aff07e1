// The renderer on a typical play frame, against SDL2's software renderer doing the same work: one 1280x480
// back image (half of it on the screen), four full-screen additive colour layers each cut to half the
// screen, 60 sprites of 64x64 turned and scaled with bilinear filtering (alpha and additive), 20 effects of
// 96x96 added unscaled, and a head-up display of 40 small pictures. The parts are timed on their own too.
// After the runs it prints how many times faster the kit's frame is than SDL's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/graphics/graphics.h"

namespace {

// The screen both renderers draw to: 640 by 480.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Used only to turn the sprites' angles from radians into the degrees SDL takes.
constexpr double kPi = 3.14159265358979323846;

// Row-major 0xAARRGGBB words: pixel (x, y) is argb[y * width + x].
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

Picture MakePicture(int width, int height, uint32_t (*pixel)(int x, int y, int w, int h)) {
    Picture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.argb.push_back(pixel(x, y, width, height));
    }
    return picture;
}

uint32_t Landscape(int x, int y, int, int) {
    return 0xFF000000u | ((x * 7 + y) & 0xFF) << 16 | ((y * 3) & 0xFF) << 8 | ((x ^ y) & 0xFF);
}
uint32_t Tint(int x, int y, int, int) { return 0xFF000000u | (x / 3 & 0xFF) << 16 | 0x20 << 8 | (y / 2 & 0xFF); }
// A disc with a soft edge: alpha falls off over the last pixels.
uint32_t Disc(int x, int y, int w, int h) {
    // d is the pixel centre's distance from the picture centre in half-widths; for 64x64, pixel
    // (0, 31) gives hypot(-31.5, -0.5) / 32 ≈ 0.984, so alpha ≈ (1 - 0.984) / 0.15 * 255 ≈ 26.
    const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / (w / 2.0);
    const int a = d >= 1 ? 0 : d > 0.85 ? static_cast<int>((1 - d) / 0.15 * 255) : 255;
    return static_cast<uint32_t>(a) << 24 | (0x80 + x) << 16 | (0x40 + y) << 8 | 0xC0;
}
uint32_t Glow(int x, int y, int w, int h) {
    const double d = std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / (w / 2.0);
    // Brightness falls with the square of d: d = 0.5 gives k = 63; the rim and corners are black,
    // which adds nothing when drawn additively.
    const int k = d >= 1 ? 0 : static_cast<int>((1 - d) * (1 - d) * 255);
    return 0xFF000000u | k << 16 | (k * 3 / 4) << 8 | k / 3;
}
// Pixels where x + y is a multiple of 5 are fully transparent, the rest opaque near-white.
uint32_t Digit(int x, int y, int, int) { return (x + y) % 5 ? 0xFFF0F0F0u : 0x00000000u; }

struct Scene {
    Picture back = MakePicture(1280, 480, Landscape);
    Picture layer = MakePicture(640, 480, Tint);
    Picture sprite = MakePicture(64, 64, Disc);
    Picture effect = MakePicture(96, 96, Glow);
    Picture digit = MakePicture(16, 20, Digit);
};

// Built on first use and shared, so both renderers load the same pixels, and the building happens
// in a benchmark's setup, outside its timed loop.
const Scene& TheScene() {
    static const Scene scene;
    return scene;
}

struct SpritePlace {
    int x, y;
    double scale, angle;
    bool additive;
};

std::vector<SpritePlace> SpritePlaces() {
    std::vector<SpritePlace> places;
    for (int i = 0; i < 60; ++i) {
        // Steps modulo the screen's inner size: i = 3 gives (331, 223), scale 1.25, angle 1.11 and
        // additive; scales cycle from 0.8 to 1.4, and odd i are additive, so there are 30 of each
        // kind.
        places.push_back({40 + (i * 97) % 560, 40 + (i * 61) % 400, 0.8 + (i % 5) * 0.15, i * 0.37, i % 2 == 1});
    }
    return places;
}

// ---- the kit ----

struct KitFrame {
    int back, layer, sprite, effect, digit;

    // Each benchmark's frame resets the kit's graphics before loading and again when it is
    // destroyed.
    KitFrame() {
        kit::ResetGraphics();
        const Scene& scene = TheScene();
        back = Load(scene.back);
        layer = Load(scene.layer);
        sprite = Load(scene.sprite);
        effect = Load(scene.effect);
        digit = Load(scene.digit);
    }
    ~KitFrame() { kit::ResetGraphics(); }

    // Splits each ARGB word into four bytes, lowest first (0xFF102030 becomes 30 20 10 FF),
    // treating the soft image as contiguous 4-byte pixels.
    static int Load(const Picture& picture) {
        const int soft = kit::MakeSoftImage(picture.width, picture.height);
        uint8_t* bytes = kit::GetImageAddressSoftImage(soft);
        for (size_t i = 0; i < picture.argb.size(); ++i) {
            for (int b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<uint8_t>(picture.argb[i] >> (8 * b));
        }
        const int image = kit::CreateGraphFromSoftImage(soft);
        kit::DeleteSoftImage(soft);
        return image;
    }

    void Back() const {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
        // With no blending and x = -320, columns 320 to 959 of the back cover the whole screen.
        kit::DrawGraph(-320, 0, back, 1);
    }
    void Layers() const {
        // Alpha 128 matches the SDL layer's alpha mod; even i clip to the left half and odd i to
        // the right, so each half gets two layers.
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 128);
        for (int i = 0; i < 4; ++i) {
            kit::SetDrawArea(i % 2 ? 320 : 0, 0, i % 2 ? 640 : 320, 480);
            kit::DrawGraph(0, 0, layer, 1);
        }
        // Restores the full screen so the parts drawn later are not clipped.
        kit::SetDrawArea(0, 0, kWidth, kHeight);
    }
    void Sprites(const std::vector<SpritePlace>& places) const {
        // Nearest is restored afterwards so the effects and the HUD draw unfiltered, like their
        // SDL textures.
        kit::SetDrawMode(kit::KIT_DRAWMODE_BILINEAR);
        for (const SpritePlace& p : places) {
            kit::SetDrawBlendMode(p.additive ? kit::KIT_BLENDMODE_ADD : kit::KIT_BLENDMODE_ALPHA, 255);
            kit::DrawRotaGraph(p.x, p.y, p.scale, p.angle, sprite, 1, 0);
        }
        kit::SetDrawMode(kit::KIT_DRAWMODE_NEAREST);
    }
    void Effects() const {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
        for (int i = 0; i < 20; ++i) kit::DrawRotaGraph(50 + i * 29, 100 + (i * 53) % 300, 1.0, 0.0, effect, 1, 0);
    }
    void Hud() const {
        kit::SetDrawBlendMode(kit::KIT_BLENDMODE_NOBLEND, 255);
        for (int i = 0; i < 40; ++i) kit::DrawGraph(10 + (i % 20) * 18, i < 20 ? 8 : 452, digit, 1);
    }
    // Reads one back-screen pixel (row 1, column 594) so each iteration's drawing has an
    // observable result.
    void Finish() const { benchmark::DoNotOptimize(kit::BackScreenPixels()[1234]); }
};

// ---- SDL2's software renderer, with the closest settings it has ----

struct SdlFrame {
    // A 640x480 ARGB surface that the software renderer draws into.
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture *back = nullptr, *layer = nullptr, *sprite = nullptr, *effect = nullptr, *digit = nullptr;

    SdlFrame() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        const Scene& scene = TheScene();
        back = Load(scene.back, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest);
        layer = Load(scene.layer, SDL_BLENDMODE_ADD, SDL_ScaleModeNearest);
        SDL_SetTextureAlphaMod(layer, 128);
        sprite = Load(scene.sprite, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear);
        effect = Load(scene.effect, SDL_BLENDMODE_ADD, SDL_ScaleModeNearest);
        digit = Load(scene.digit, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
    }
    ~SdlFrame() {
        for (SDL_Texture* texture : {back, layer, sprite, effect, digit}) SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    SDL_Texture* Load(const Picture& picture, SDL_BlendMode mode, SDL_ScaleMode scale) const {
        // The surface only wraps the picture's memory, with a pitch of width * 4, and is freed
        // once the texture has been made from it.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.argb.data()), picture.width,
                                               picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(texture, mode);
        SDL_SetTextureScaleMode(texture, scale);
        return texture;
    }

    void Back() const {
        const SDL_Rect dst{-320, 0, 1280, 480};
        SDL_RenderCopy(renderer, back, nullptr, &dst);
    }
    void Layers() const {
        for (int i = 0; i < 4; ++i) {
            // SDL's rect takes a width, so both halves are 320 wide, matching the kit's
            // corner-based areas.
            const SDL_Rect clip{i % 2 ? 320 : 0, 0, 320, 480};
            SDL_RenderSetClipRect(renderer, &clip);
            SDL_RenderCopy(renderer, layer, nullptr, nullptr);
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    void Sprites(const std::vector<SpritePlace>& places) const {
        for (const SpritePlace& p : places) {
            // SDL keeps the blend mode on the texture, so it is set again before each sprite.
            SDL_SetTextureBlendMode(sprite, p.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            // SDL takes a destination rectangle rather than a centre and a scale: scale 1.25 gives
            // 80 pixels, so the sprite at (331, 223) fills (291, 183, 80, 80) and turns about that
            // rect's centre.
            const double size = 64 * p.scale;
            const SDL_FRect dst{static_cast<float>(p.x - size / 2), static_cast<float>(p.y - size / 2),
                                static_cast<float>(size), static_cast<float>(size)};
            SDL_RenderCopyExF(renderer, sprite, nullptr, &dst, p.angle * 180 / kPi, nullptr, SDL_FLIP_NONE);
        }
    }
    void Effects() const {
        for (int i = 0; i < 20; ++i) {
            // The top-left is the centre less half the effect's 96 pixels: i = 0 gives (2, 52).
            const SDL_Rect dst{50 + i * 29 - 48, 100 + (i * 53) % 300 - 48, 96, 96};
            SDL_RenderCopy(renderer, effect, nullptr, &dst);
        }
    }
    void Hud() const {
        for (int i = 0; i < 40; ++i) {
            const SDL_Rect dst{10 + (i % 20) * 18, i < 20 ? 8 : 452, 16, 20};
            SDL_RenderCopy(renderer, digit, nullptr, &dst);
        }
    }
    void Finish() const {
        // Makes the renderer carry out any batched commands, so the pixels are drawn within the
        // timed iteration before one is read.
        SDL_RenderFlush(renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(target->pixels)[1234]);
    }
};

// The parts of the frame, each timed on its own, and the whole frame; every renderer draws the same.
template <class Frame>
using Part = void (*)(const Frame&, const std::vector<SpritePlace>&);

// Registers six benchmarks per renderer, named BM_ + renderer + part (for example
// BM_KitPlayFrame); the parts are captureless lambdas turned into Part function pointers.
template <class Frame>
void RegisterParts(const char* renderer) {
    const std::pair<const char*, Part<Frame>> parts[] = {
        {"PlayFrame",
         [](const Frame& f, const std::vector<SpritePlace>& places) {
             f.Back();
             f.Layers();
             f.Sprites(places);
             f.Effects();
             f.Hud();
         }},
        {"BackImage", [](const Frame& f, const std::vector<SpritePlace>&) { f.Back(); }},
        {"AdditiveLayers", [](const Frame& f, const std::vector<SpritePlace>&) { f.Layers(); }},
        {"Sprites", [](const Frame& f, const std::vector<SpritePlace>& places) { f.Sprites(places); }},
        {"Effects", [](const Frame& f, const std::vector<SpritePlace>&) { f.Effects(); }},
        {"Hud", [](const Frame& f, const std::vector<SpritePlace>&) { f.Hud(); }},
    };
    for (const auto& [name, draw] : parts) {
        benchmark::RegisterBenchmark((std::string("BM_") + renderer + name).c_str(),
                                     [draw = draw](benchmark::State& state) {
                                         // A fresh frame and sprite list for each benchmark, built
                                         // before the timed loop so that loading is not measured.
                                         const Frame frame;
                                         const std::vector<SpritePlace> places = SpritePlaces();
                                         for (auto _ : state) {
                                             draw(frame, places);
                                             frame.Finish();
                                         }
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
}

// Keeps each run's time per iteration so that the ratios can be printed at the end, for every part that
// both renderers ran, in the order the kit's ran.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keeps only plain iteration runs, not aggregates; kit part names are listed in run order, and
    // a repeated name's later time replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            if (name.starts_with(kKit)) kitParts_.push_back(name.substr(kKit.size()));
            times_[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        for (const std::string& part : kitParts_) {
            const auto kit = times_.find(std::string(kKit) + part);
            const auto sdl = times_.find(std::string(kSdl) + part);
            // Each listed part has a kit time; parts SDL did not run, and kit times of 0 or less,
            // are skipped. Kit 500 us and SDL 1500 us print 3.00.
            if (sdl == times_.end() || kit->second <= 0) continue;
            std::printf("%-15s kit %9.1f us   SDL software %9.1f us   SDL / kit = %.2f\n", part.c_str(), kit->second,
                        sdl->second, sdl->second / kit->second);
        }
    }

private:
    static constexpr std::string_view kKit = "BM_Kit", kSdl = "BM_Sdl";
    std::vector<std::string> kitParts_;
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    RegisterParts<KitFrame>("Kit");
    RegisterParts<SdlFrame>("Sdl");
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the program with 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratios print once every run has gone through the reporter.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
