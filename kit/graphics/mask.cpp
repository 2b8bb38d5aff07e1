/*
 * Holds one shared mask state for the program: an optional screen-sized byte buffer, a use flag,
 * and a handle table of loaded mask images. LoadMask reduces a decoded picture to its low byte per
 * pixel and charges the load budget, and DeleteMask returns that charge. DrawMask combines a mask
 * image into the buffer, and ActiveMaskScreen hands the buffer to the renderer only while the flag
 * is set. FillMaskScreen and DrawMask fail until CreateMaskScreen has made the buffer, and
 * ResetMasks drops everything and lifts the budget.
 */
#include "kit/graphics/mask.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "kit/backend/backend.h"
#include "kit/graphics/handle_table.h"
#include "kit/graphics/image_decoder.h"
#include "kit/system/load_budget.h"

namespace kit {

namespace {

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
    MaskCharge charge;  // what the load budget took for it
};

struct MaskState {
    std::unique_ptr<uint8_t[]> screen;  // kScreenWidth x kScreenHeight bytes, or none
    bool inUse = false;
    HandleTable<Mask> masks{HandleKind::Mask};
};

// A function-local static, built on first use and shared by every function here.
MaskState& State() {
    static MaskState state;
    return state;
}

constexpr int kMaskAnd = 0;
constexpr int kMaskOr = 1;
constexpr int kMaskCopy = 2;

}  // namespace

int CreateMaskScreen() {
    MaskState& state = State();
    // Replaces any existing screen, so earlier mask contents are lost.
    state.screen = std::make_unique<uint8_t[]>(kScreenWidth * kScreenHeight);  // zeroed
    state.inUse = true;
    return 0;
}

int DeleteMaskScreen() {
    State().screen.reset();
    return 0;
}

int SetUseMaskScreenFlag(int flag) {
    // Only sets the flag; after DeleteMaskScreen, ActiveMaskScreen still gives null whatever the
    // flag says.
    State().inUse = flag != 0;
    return 0;
}

int FillMaskScreen(int flag) {
    MaskState& state = State();
    if (!state.screen) return -1;
    std::fill_n(state.screen.get(), kScreenWidth * kScreenHeight, static_cast<uint8_t>(flag == 0 ? 0 : 0xFF));
    return 0;
}

int LoadMask(const char* path) {
    DecodedImage decoded;
    // The budget is checked and charged for the decoded picture, four bytes a pixel.
    if (!LoadImageFile(path, &decoded, MaskBudgetLeft() / sizeof(uint32_t))) {
        // Passes on whether the decoder stopped because of the pixel limit rather than some other
        // failure.
        LogRefusedLoad("Mask", path, decoded.tooManyPixels);
        return -1;
    }
    Mask mask{decoded.width, decoded.height, std::vector<uint8_t>(decoded.argb.size()), {}};
    std::transform(decoded.argb.begin(), decoded.argb.end(), mask.bytes.begin(),
                   [](uint32_t argb) { return static_cast<uint8_t>(argb & 0xFFu); });
    const int handle = State().masks.Add(std::move(mask));
    // Only a mask that entered the table is charged; on -1 nothing is taken. The charge is the
    // decoded size, so a 100x50 mask takes 20000 bytes though it keeps 5000.
    if (handle != -1) State().masks.Find(handle)->charge = ChargeMaskBudget(decoded.argb.size() * sizeof(uint32_t));
    return handle;
}

int DeleteMask(int maskHandle) {
    MaskState& state = State();
    Mask* mask = state.masks.Find(maskHandle);
    if (mask == nullptr) return -1;
    // The charge is read and returned while the mask is still in the table.
    ReturnMaskBudget(mask->charge);
    state.masks.Remove(maskHandle);
    return 0;
}

int DrawMask(int x, int y, int maskHandle, int mode) {
    MaskState& state = State();
    const Mask* mask = state.masks.Find(maskHandle);
    if (mask == nullptr || !state.screen || mode < kMaskAnd || mode > kMaskCopy) return -1;
    // Wide integers keep x + width from overflowing int. With x = -10 and width 30, columns 0..19
    // are drawn from mask columns 10..29.
    const long long left = std::max(x, 0), top = std::max(y, 0);
    const long long right = std::min(static_cast<long long>(kScreenWidth), static_cast<long long>(x) + mask->width);
    const long long bottom = std::min(static_cast<long long>(kScreenHeight), static_cast<long long>(y) + mask->height);
    for (long long sy = top; sy < bottom; ++sy) {
        uint8_t* dst = state.screen.get() + sy * kScreenWidth;
        // sy is never above y here, so the mask row index is never negative.
        const uint8_t* src = mask->bytes.data() + (sy - y) * mask->width;
        for (long long sx = left; sx < right; ++sx) {
            const uint8_t byte = src[sx - x];
            switch (mode) {
                case kMaskAnd: dst[sx] &= byte; break;
                case kMaskOr: dst[sx] |= byte; break;
                // Mode was checked to be 0..2, so this is the copy mode.
                default: dst[sx] = byte; break;
            }
        }
    }
    return 0;
}

const uint8_t* ActiveMaskScreen() {
    const MaskState& state = State();
    return state.inUse ? state.screen.get() : nullptr;
}

void ResetMasks() {
    MaskState& state = State();
    state.screen.reset();
    state.inUse = false;
    state.masks.Clear();
    LiftMaskBudget();
}

}  // namespace kit
