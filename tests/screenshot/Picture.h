// Picture.h: a screenshot read back for the window tests: RGBA8 pixels, rows top to bottom.
#pragma once

#include <stb/stb_image.h>

#include <string>
#include <vector>

namespace screenshottest {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// False when the file is missing or not a picture.
inline bool loadPng(const std::string& path, Picture& out) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.w, &out.h, &n, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.w) * out.h * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace screenshottest
