// WindowIcon.cpp: draws the icon: a red cork under a fan of white feathers on a round
// sky-blue badge, laid out on a 64 x 64 grid and sampled at any size.
#include "hosts/desktop/WindowIcon.h"

#include <SDL.h>

#include <cmath>

#include "hosts/desktop/SdlLibrary.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

// The colour at a point of the 64 x 64 layout (transparent outside the badge).
Rgba sample(float x, float y) {
    const float dx = x - 32.f, dy = y - 32.f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 31.5f) return {0, 0, 0, 0};
    if (r > 28.5f) return {20, 70, 140, 255};  // rim
    Rgba c{90, 170, 235, 255};                 // badge
    // Feathers: a fan opening upwards from the cork at (32, 46).
    const float fx = x - 32.f, fy = 46.f - y;
    if (fy > 4.f && fy < 34.f && std::fabs(fx) < 4.f + fy * 0.45f) {
        const bool vane = static_cast<int>(std::floor((fx + 40.f) / 5.f)) % 2 == 0;
        c = vane ? Rgba{255, 255, 255, 255} : Rgba{225, 230, 240, 255};
    }
    // Cork: a half disc below the feathers.
    const float cy = y - 44.f;
    if (cy >= 0.f && fx * fx + cy * cy < 81.f) c = {215, 45, 40, 255};
    return c;
}

}  // namespace

std::vector<uint8_t> WindowIcon::rgba(int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
    if (size <= 0) return out;
    constexpr int kSamples = 4;
    const float step = 64.f / size;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c = sample((px + (sx + 0.5f) / kSamples) * step, (py + (sy + 0.5f) / kSamples) * step);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* p = &out[(static_cast<size_t>(py) * size + px) * 4];
            if (a > 0) {
                p[0] = static_cast<uint8_t>(r / a + 0.5f);
                p[1] = static_cast<uint8_t>(g / a + 0.5f);
                p[2] = static_cast<uint8_t>(b / a + 0.5f);
            }
            p[3] = static_cast<uint8_t>(a / (kSamples * kSamples) + 0.5f);
        }
    return out;
}

void WindowIcon::apply(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<uint8_t> pixels = rgba(kSize);
    SDL_Surface* icon = sdl().SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!icon) return;
    sdl().SDL_SetWindowIcon(window, icon);
    sdl().SDL_FreeSurface(icon);
}
