/*
 * Draws through the kit for the ZUV drawing context. Key-based operations look the key up in the
 * context's GraphHandleMap and place the image at ScreenCoordinate(offset, position) on each axis.
 * Each of those operations keeps its own static set of keys already logged, shared by every
 * context. DrawNumber and DrawNumber64 both go through DrawDigits, which picks each digit by
 * repeated division by 10.
 */
#include "framework/draw_control.h"

#include <cfloat>
#include <set>

#include "framework/graph_handle_map.h"
#include "framework/shared_object.h"
#include "framework/trunc_to_int.h"
#include "kit/graphics/drawing.h"
#include "kit/graphics/images.h"
#include "kit/system/log.h"

namespace ZUV {
namespace {

// The key's handle when the map holds it; otherwise reports the key once in the operation's own set and
// gives false.
bool FindForDrawing(const GraphHandleMap* map, const std::string& key, std::set<std::string>& reported,
                    const char* message, int* handle) {
    // A null map throws before the key is looked at, even for a key already reported.
    if (map == nullptr) detail::throw_nullptr_exception();
    if (!map->HasKey(key)) {
        // insert(...).second is true only the first time a key enters this set, so the log line is
        // written once.
        if (reported.insert(key).second) kit::AppLogAdd(message, key.c_str());
        return false;
    }
    *handle = map->GetGraphHandleMap(key);
    return true;
}

}  // namespace

int ScreenCoordinate(double offset, double value) {
    double sum = offset + value;
    // The cast to float happens only inside float's range, since converting an out-of-range double
    // to float is undefined. Truncation toward zero follows: 0 + 100.7 gives 100, and -2.5 gives
    // -2.
    if (sum >= -FLT_MAX && sum <= FLT_MAX) sum = static_cast<float>(sum);
    return TruncToInt(sum);
}

DrawControl::DrawControl(GraphHandleMap* map) : graphHandleMap(map) {}

void DrawControl::DrawGraphWithKey(const Position& pos, const std::string& key, int flipFlag, int transFlag,
                                   double exRate, double angleDeg) {
    static std::set<std::string> reported;
    int handle;
    if (!FindForDrawing(graphHandleMap, key, reported, "Caution!! DrawGraphWithKeyに渡されたkey:%sは無効です\n",
                        &handle)) {
        return;
    }
    kit::DrawRotaGraph(ScreenCoordinate(offsetX, pos.x), ScreenCoordinate(offsetY, pos.y), extraScale + exRate,
                       angleDeg * kDegreeToRadian, handle, transFlag, flipFlag);
}

void DrawControl::DrawRectGraphWithKey(const Position& pos, const std::string& key, const int src[2],
                                       const int srcSize[2], int flipFlag, int transFlag, double exRate) {
    static std::set<std::string> reported;
    int handle;
    if (!FindForDrawing(graphHandleMap, key, reported,
                        "Caution!! DrawRectGraphWithKeyに渡されたkey:%sは無効です。\n", &handle)) {
        return;
    }
    kit::DrawRectRotaGraph(ScreenCoordinate(offsetX, pos.x), ScreenCoordinate(offsetY, pos.y), src[0], src[1],
                           srcSize[0], srcSize[1], exRate, 0.0, handle, transFlag, flipFlag);
}

void DrawControl::DrawExtendGraphWithKey(const Position& pos, const std::string& key, const Position& pos2,
                                         int transFlag) {
    static std::set<std::string> reported;
    int handle;
    if (!FindForDrawing(graphHandleMap, key, reported,
                        "Caution!! DrawExtendGraphWithKeyに渡されたkey:%sは無効です\n", &handle)) {
        return;
    }
    kit::DrawExtendGraph(ScreenCoordinate(offsetX, pos.x), ScreenCoordinate(offsetY, pos.y),
                         ScreenCoordinate(offsetX, pos2.x), ScreenCoordinate(offsetY, pos2.y), handle, transFlag);
}

template <typename Integer>
void DrawControl::DrawDigits(int x, int y, Integer value, int digits, double spacing, const int digitHandles[10]) {
    int width = 0;
    int height = 0;
    kit::GetGraphSize(digitHandles[0], &width, &height);
    for (int i = 0; i < digits; ++i) {
        Integer v = value;
        // Drops digits - 1 - i decimal places, stopping early at 0: 4096 with 5 digits gives 0, 4,
        // 0, 9, 6 from the left.
        for (int k = digits - 1 - i; k > 0 && v != 0; --k) v /= 10;
        int digit = static_cast<int>(v % 10);
        if (digit < 0) digit = -digit;  // a negative value shows its magnitude's digits
        // Each step uses digit 0's width plus spacing for every digit, and the offsets are added
        // before truncating.
        kit::DrawGraph(TruncToInt(((width + spacing) * i + x) + offsetX), TruncToInt(offsetY + y),
                       digitHandles[digit], 1);
    }
}

void DrawControl::DrawNumber(int x, int y, int value, int digits, double spacing, const int digitHandles[10]) {
    DrawDigits<int32_t>(x, y, value, digits, spacing, digitHandles);
}

void DrawControl::DrawNumber64(int x, int y, int64_t value, const int digitHandles[10], double spacing) {
    DrawDigits<int64_t>(x, y, value, 10, spacing, digitHandles);
}

}  // namespace ZUV
