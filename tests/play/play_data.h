// The images and effect sheets of a play as the start-up makes them, for tests and benchmarks.
#pragma once

#include <string>
#include <vector>

#include "framework/animation.h"
#include "framework/divide_graph.h"
#include "framework/public_data/public_data.h"

namespace play_test {

// Loads the images of a folder pattern such as ".../file/graph/*" (none for an empty pattern), then cuts
// the three effect sheets into PublicData's effect animations (parts of -1 for sheets not loaded).
inline void LoadImages(PublicData& data, const std::string& graphPattern) {
    if (!graphPattern.empty()) data.graphHandleMap.LoadFolder(graphPattern);
    struct Sheet {
        const char* name;
        int columns, rows;
    };
    for (const Sheet& sheet : {Sheet{"break_eff.bmp", 8, 2}, Sheet{"active_attack_eff.bmp", 8, 1},
                               Sheet{"laser_effect.bmp", 8, 2}}) {
        std::vector<int> parts(static_cast<size_t>(sheet.columns * sheet.rows));
        DivideGraph(data.graphHandleMap.GetGraphHandleMap(sheet.name), sheet.columns, sheet.rows, parts.data());
        Animation animation;
        animation.frames.assign(parts.begin(), parts.end());
        data.effectAnims.push_back(animation);
    }
}

}  // namespace play_test
