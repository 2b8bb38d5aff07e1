/*
 * Keeps every Image in one HandleTable of the Image kind and forwards adding, finding and freeing
 * to it. AsTextureWithReach caches each image's alpha reach and calls FindAlphaReach again only
 * when the buffer's write count has moved.
 */
#include "kit/graphics/image_store.h"

#include "kit/graphics/handle_table.h"

namespace kit {

namespace {

HandleTable<Image>& Images() {
    // Built on the first call, so it exists before any handle is made.
    static HandleTable<Image> table(HandleKind::Image);
    return table;
}

}  // namespace

Texture Image::AsTextureWithReach() const {
    Texture texture = AsTexture();
    // reachWrites starts at its highest value, so the first call always finds the reach.
    if (reachWrites != buffer->writes) {
        reach = FindAlphaReach(texture);
        reachWrites = buffer->writes;
    }
    texture.reach = &reach;
    return texture;
}

int AddImage(std::shared_ptr<PixelBuffer> buffer, int left, int top, int width, int height) {
    return Images().Add(Image{std::move(buffer), left, top, width, height});
}

const Image* FindImage(int handle) { return Images().Find(handle); }

bool RemoveImage(int handle) { return Images().Remove(handle); }

void RemoveAllImages() { Images().Clear(); }

}  // namespace kit
