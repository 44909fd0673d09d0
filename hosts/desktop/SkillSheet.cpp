// SkillSheet.cpp: halving, layout and writing of the skills' contact sheet.
#include "hosts/desktop/SkillSheet.h"

#include <stb/stb_image_write.h>

#include "engine/io/FileUtils.h"

// Collects window frames at half size and composes them into one grid image, which is written as a
// PNG. The first accepted frame fixes the tile size, and later frames must halve to the same size,
// since the layout computes every position from it. Composing leaves the tiles untouched, so more
// can be added afterwards.
bool SkillSheet::addTile(const std::vector<uint8_t>& rgba, int width, int height) {
    if (width < 2 || height < 2 || rgba.size() < static_cast<size_t>(width) * height * 4) return false;
    // Integer halving drops an odd last column or row: 1281 x 721 gives 640 x 360.
    const int w = width / 2;
    const int h = height / 2;
    if (!tiles_.empty() && (w != tileW_ || h != tileH_)) return false;
    std::vector<uint8_t> half(static_cast<size_t>(w) * h * 4);
    // A 2 x 2 box average per pixel: small text and outlines stay readable.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += rgba[(static_cast<size_t>(2 * y + dy) * width + (2 * x + dx)) * 4 + c];
                // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11. The largest
                // sum, 1020, still gives 255.
                half[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    tileW_ = w;
    tileH_ = h;
    tiles_.push_back(std::move(half));
    return true;
}

std::vector<uint8_t> SkillSheet::compose(int& width, int& height) const {
    width = height = 0;
    if (tiles_.empty()) return {};
    const int columns = tileCount() < kColumns ? tileCount() : kColumns;
    // Rounds up: 7 tiles make (7 + 4) / 5 = 2 rows.
    const int rows = (tileCount() + kColumns - 1) / kColumns;
    // One gap more than there are columns, for both borders: five 320-pixel tiles give 1600 + 48 =
    // 1648.
    width = columns * tileW_ + (columns + 1) * kGap;
    height = rows * tileH_ + (rows + 1) * kGap;
    std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < sheet.size(); i += 4) {
        sheet[i] = 24;
        sheet[i + 1] = 26;
        sheet[i + 2] = 32;
        sheet[i + 3] = 255;
    }
    for (int t = 0; t < tileCount(); ++t) {
        // With 320-pixel tiles, tile 6 falls in column 1 of row 1, so left is 8 + 328 = 336.
        const int left = kGap + (t % kColumns) * (tileW_ + kGap);
        const int top = kGap + (t / kColumns) * (tileH_ + kGap);
        for (int y = 0; y < tileH_; ++y) {
            const uint8_t* from = &tiles_[t][static_cast<size_t>(y) * tileW_ * 4];
            uint8_t* to = &sheet[(static_cast<size_t>(top + y) * width + left) * 4];
            for (int x = 0; x < tileW_ * 4; ++x) to[x] = from[x];
        }
    }
    return sheet;
}

bool SkillSheet::write(const std::string& path) const {
    int w = 0, h = 0;
    const std::vector<uint8_t> sheet = compose(w, h);
    if (sheet.empty()) return false;
    const size_t slash = path.find_last_of('/');
    // A bare file name or one directly under the root has no directory to create.
    if (slash != std::string::npos && slash > 0) engine::FileUtils::createDirectories(path.substr(0, slash));
    return stbi_write_png(path.c_str(), w, h, 4, sheet.data(), w * 4) != 0;
}
