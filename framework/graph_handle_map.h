// Every image of the game, loaded once at start-up from "file/graph/" and its subfolders and keyed by the
// bare file name (extension included, case as found). The map is filled once and never changed; the images
// belong to the kit, which frees them all when the game ends.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct GraphInfo {
    int32_t handle = -1;  // -1 when the image failed to load
    int32_t width = 0;    // 0 when the image failed to load
    int32_t height = 0;
    int32_t reserved = 0;
};

class GraphHandleMap {
public:
    // Walks a folder pattern such as "file/graph/*" depth first and adds every ".png", ".jpg" and ".bmp"
    // file (case as written) under its bare name; the first file found under a name wins. A missing or
    // empty folder loads nothing.
    void LoadFolder(const std::string& pattern);
    // Loads the image at path under key, unless the key is taken already (then nothing happens).
    void Add(const std::string& key, const std::string& path);
    // The key's image handle (-1 for an image that failed to load). A key not in the map gives -1 and is
    // reported in the log, once per key for the whole run.
    int GetGraphHandleMap(const std::string& key) const;
    // 1 when the key is in the map, else 0.
    int HasKey(const std::string& key) const;

private:
    std::map<std::string, GraphInfo> graphs;
};
