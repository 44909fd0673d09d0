// Texture2D.cpp: PNG decoding into premultiplied RGBA8.
#include "engine/Texture2D.h"

#include <stb/stb_image.h>

#include <climits>

#include "engine/Log.h"
#include "engine/ResourceReporter.h"

namespace engine {

Texture2D* Texture2D::createWithImageData(const unsigned char* data, size_t size, const std::string& origin) {
    if (!data || size == 0) {
        logError("Texture2D: %s is empty or missing", origin.c_str());
        ResourceReporter::report(ResourceKind::Picture, origin);
        return nullptr;
    }
    // The decoder takes the length as an int, so a larger size would be cut to a wrong value by
    // the cast below.
    if (size > static_cast<size_t>(INT_MAX)) {
        logError("Texture2D: %s is too large", origin.c_str());
        ResourceReporter::report(ResourceKind::TextureSize, origin);
        return nullptr;
    }
    const int len = static_cast<int>(size);
    int w = 0, h = 0, comp = 0;
    // Check the header first: a forged size would otherwise make the decoder allocate it.
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
        logError("Texture2D: cannot decode %s: %s", origin.c_str(), stbi_failure_reason());
        ResourceReporter::report(ResourceKind::Picture, origin);
        return nullptr;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        logError("Texture2D: %s is %d x %d pixels, at most %d x %d are allowed", origin.c_str(), w, h, kMaxSide,
                 kMaxSide);
        // A side above kMaxSide is reported as a size problem. What remains, a zero or negative
        // side, counts as a bad picture.
        ResourceReporter::report(w > kMaxSide || h > kMaxSide ? ResourceKind::TextureSize : ResourceKind::Picture, origin);
        return nullptr;
    }
    // The final 4 makes the decoder deliver RGBA whatever channel count the file has, so the byte
    // count below uses 4 and not comp.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!pixels) {
        logError("Texture2D: cannot decode %s: %s", origin.c_str(), stbi_failure_reason());
        ResourceReporter::report(ResourceKind::Picture, origin);
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    std::vector<uint8_t> rgba(pixels, pixels + bytes);
    stbi_image_free(pixels);
    // Premultiplied alpha keeps filtered edges free of dark fringes and makes additive
    // blending fade with opacity.
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = rgba[i + 3];
        // For an opaque pixel the formula gives the colour back unchanged, so skipping it only
        // saves time.
        if (a == 255) continue;
        // Adding 127 rounds to the nearest value instead of down: colour 100 at alpha 129 gives
        // 13027 / 255 = 51, where plain division of 12900 would give 50.
        rgba[i] = static_cast<uint8_t>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
    return createWithPixels(std::move(rgba), w, h);
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int width, int height, float scale) {
    // Written as !(scale > 0) so that NaN is refused along with zero and negatives; getContentSize
    // divides by the scale.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4 || !(scale > 0.f)) {
        logError("Texture2D: %d x %d pixels do not match %zu bytes", width, height, rgba.size());
        return nullptr;
    }
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->scale_ = scale;
    t->pixels_ = std::move(rgba);
    // The caller gets an autoreleased texture and must retain it to keep it.
    t->autorelease();
    return t;
}

void Texture2D::setSmooth(bool smooth) {
    // An unchanged setting leaves the revision alone, which spares the backend a needless upload.
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    ++revision_;
}

}  // namespace engine
