// WindowIcon.cpp: draws the 64 x 64 icon: a red cork under a fan of white feathers on a
// round sky-blue badge.
#include "hosts/desktop/WindowIcon.h"

#include <SDL.h>

#include <cmath>
#include <vector>

void WindowIcon::apply(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<Uint32> pixels(kSize * kSize, 0);
    auto put = [&](int x, int y, Uint8 r, Uint8 g, Uint8 b) {
        pixels[y * kSize + x] = (0xffu << 24) | (static_cast<Uint32>(b) << 16) | (static_cast<Uint32>(g) << 8) | r;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 31.f) continue;
            if (r > 28.f) {
                put(x, y, 20, 70, 140);  // rim
                continue;
            }
            put(x, y, 90, 170, 235);  // badge
            // Feathers: a fan opening upwards from the cork at (32, 46).
            const float fx = x - 32.f, fy = 46.f - y;
            if (fy > 4.f && fy < 34.f && std::fabs(fx) < 4.f + fy * 0.45f) {
                const bool vane = static_cast<int>(std::floor((fx + 40.f) / 5.f)) % 2 == 0;
                put(x, y, vane ? 255 : 225, vane ? 255 : 230, vane ? 255 : 240);
            }
            // Cork: a half disc below the feathers.
            const float cy = y - 44.f;
            if (cy >= 0.f && fx * fx + cy * cy < 81.f) put(x, y, 215, 45, 40);
        }
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}
