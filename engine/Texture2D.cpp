// Texture2D.cpp: PNG decoding into premultiplied RGBA8.
#include "engine/Texture2D.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstdio>

#include "engine/Log.h"

namespace engine {

bool Texture2D::decodeImage(const unsigned char* data, size_t size, const std::string& origin,
                            std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
    char text[512];
    if (!data || size == 0) {
        std::snprintf(text, sizeof text, "%s is empty or missing", origin.c_str());
        error = text;
        return false;
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        std::snprintf(text, sizeof text, "%s is too large", origin.c_str());
        error = text;
        return false;
    }
    const int len = static_cast<int>(size);
    int comp = 0;
    w = h = 0;
    // Check the header first: a forged size would otherwise make the decoder allocate it.
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
        std::snprintf(text, sizeof text, "cannot decode %s: %s", origin.c_str(), stbi_failure_reason());
        error = text;
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        std::snprintf(text, sizeof text, "%s is %d x %d pixels, at most %d x %d are allowed", origin.c_str(), w, h,
                      kMaxSide, kMaxSide);
        error = text;
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &comp, 4);
    if (!pixels) {
        std::snprintf(text, sizeof text, "cannot decode %s: %s", origin.c_str(), stbi_failure_reason());
        error = text;
        return false;
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    rgba.assign(pixels, pixels + bytes);
    stbi_image_free(pixels);
    // Premultiplied alpha keeps filtered edges free of dark fringes and makes additive
    // blending fade with opacity.
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = rgba[i + 3];
        if (a == 255) continue;
        rgba[i] = static_cast<uint8_t>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<uint8_t>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<uint8_t>((rgba[i + 2] * a + 127) / 255);
    }
    return true;
}

Texture2D* Texture2D::createWithImageData(const unsigned char* data, size_t size, const std::string& origin) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!decodeImage(data, size, origin, rgba, w, h, error)) {
        logError("Texture2D: %s", error.c_str());
        return nullptr;
    }
    return createWithPixels(std::move(rgba), w, h);
}

Texture2D* Texture2D::createWithPixels(std::vector<uint8_t> rgba, int width, int height, float scale) {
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
    t->autorelease();
    return t;
}

void Texture2D::setSmooth(bool smooth) {
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    ++revision_;
}

}  // namespace engine
