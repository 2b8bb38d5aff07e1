// The ten digit images a scene draws its numbers with, cut from one row of ten cells and freed with the
// scene.
#pragma once

#include <string>

class GraphHandleMap;

class DigitImages {
public:
    // Cuts the mapped image under key into ten parts, 0 to 9 from the left (-1 each when the key is missing).
    DigitImages(const GraphHandleMap& map, const std::string& key);
    // Deletes the ten parts, first to last.
    ~DigitImages();
    DigitImages(const DigitImages&) = delete;
    DigitImages& operator=(const DigitImages&) = delete;

    const int* Handles() const { return handles; }

private:
    int handles[10];
};
