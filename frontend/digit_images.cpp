/*
 * Cuts one mapped image into ten digit handles on construction and deletes each of them on
 * destruction.
 */
#include "frontend/digit_images.h"

#include "framework/divide_graph.h"
#include "framework/graph_handle_map.h"
#include "kit/graphics/images.h"

DigitImages::DigitImages(const GraphHandleMap& map, const std::string& key) {
    // Ten columns by one row.
    DivideGraph(map.GetGraphHandleMap(key), 10, 1, handles);
}

DigitImages::~DigitImages() {
    for (int handle : handles) kit::DeleteGraph(handle, 0);
}
