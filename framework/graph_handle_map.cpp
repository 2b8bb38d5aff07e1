/*
 * Fills the image map from a folder walk and answers lookups by bare file name, giving -1 for
 * unknown keys.
 */
#include "framework/graph_handle_map.h"

#include <set>

#include "framework/files/folder_walk.h"
#include "kit/graphics/images.h"
#include "kit/system/log.h"

void GraphHandleMap::LoadFolder(const std::string& pattern) {
    ZUV::WalkResourceFolder(pattern, {"png", "jpg", "bmp"},
                            [this](const std::string& name, const std::string& path) { Add(name, path); });
}

void GraphHandleMap::Add(const std::string& key, const std::string& path) {
    // A key that is already taken skips the load, so the first file the walk meets under a name
    // wins.
    if (graphs.count(key) != 0) return;
    GraphInfo info;
    info.handle = kit::LoadGraph(path.c_str(), 0);
    kit::GetGraphSize(info.handle, &info.width, &info.height);
    graphs.emplace(key, info);
}

int GraphHandleMap::GetGraphHandleMap(const std::string& key) const {
    const auto found = graphs.find(key);
    if (found != graphs.end()) return found->second.handle;
    // One set is shared by every map for the whole run, so each unknown key is logged only once.
    static std::set<std::string> reported;
    if (reported.insert(key).second) {
        kit::AppLogAdd("Caution!! GetGraphHandleMapに渡されたkey:%sは無効です\n", key.c_str());
    }
    return -1;
}

int GraphHandleMap::HasKey(const std::string& key) const { return graphs.count(key) != 0 ? 1 : 0; }
