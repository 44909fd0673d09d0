// GLTexture.cpp: uploading pictures to GL ES 2 textures.
#include "engine/render/gl/GLTexture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Running total for every GLTexture object: the constructor adds its bytes_ and the destructor
// takes the same amount off, so bytes_ must not change in between.
size_t g_bytesResident = 0;
}  // namespace

size_t GLTexture::bytesResident() { return g_bytesResident; }

GLTexture::GLTexture(GLuint name, unsigned revision, std::shared_ptr<bool> life, size_t bytes)
    : name_(name), bytes_(bytes), revision_(revision), life_(std::move(life)) {
    g_bytesResident += bytes_;
}

// The stored object serves as a cache entry, valid while both its life flag (compared by pointer,
// so a recreated context with a new flag does not match) and its revision agree. Otherwise the
// picture is uploaded and a new GLTexture replaces the entry, which also drops the remembered
// isClear and visibleBounds answers of the old pixels.
GLuint GLTexture::nameFor(const Texture2D& texture, const std::shared_ptr<bool>& life, GLint maxSize,
                          bool& uploaded) {
    uploaded = false;
    auto* current = dynamic_cast<GLTexture*>(texture.getBackendData());
    if (current && current->life_ == life && current->revision_ == texture.getRevision()) return current->name_;
    if (texture.getPixelsWide() > maxSize || texture.getPixelsHigh() > maxSize) {
        logError("GLTexture: %s is %d x %d pixels, this GL takes at most %d", texture.getKey().c_str(),
                 texture.getPixelsWide(), texture.getPixelsHigh(), maxSize);
        // Storing an entry with name 0 and the current revision makes later calls return 0 from
        // the check above, so the error is logged once per revision and not on each draw.
        texture.setBackendData(std::unique_ptr<BackendResource>(new GLTexture(0, texture.getRevision(), life)));
        return 0;
    }
    // Same context, new pixels: the name is reused.
    GLuint name = 0;
    if (current && current->life_ == life && current->name_) {
        name = current->name_;
        // Ownership of the name moves to the object made below. Without this zero, destroying the
        // old object would delete the texture that was just filled again.
        current->name_ = 0;
    } else {
        glGenTextures(1, &name);
    }
    glBindTexture(GL_TEXTURE_2D, name);
    uploaded = true;
    const GLint filter = texture.isSmooth() ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Pictures of any size: ES 2 allows them only without repeat and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.getPixelsWide(), texture.getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.getPixels().data());
    // Four bytes per texel, widened before multiplying so the product is not computed in int: 256
    // x 128 gives 131072.
    const size_t bytes = static_cast<size_t>(texture.getPixelsWide()) * static_cast<size_t>(texture.getPixelsHigh()) * 4;
    auto* uploadedTexture = new GLTexture(name, texture.getRevision(), life, bytes);
    uploadedTexture->filter_ = filter;
    texture.setBackendData(std::unique_ptr<BackendResource>(uploadedTexture));
    return name;
}

GLTexture* GLTexture::of(const Texture2D& texture) { return dynamic_cast<GLTexture*>(texture.getBackendData()); }

namespace {
// Packs four coordinates into 16 bits each, x0 highest: (1, 2, 3, 4) becomes 0x0001000200030004.
// Both caches use this key.
uint64_t rectKey(int x0, int y0, int x1, int y1) {
    return (static_cast<uint64_t>(x0 & 0xFFFF) << 48) | (static_cast<uint64_t>(y0 & 0xFFFF) << 32) |
           (static_cast<uint64_t>(x1 & 0xFFFF) << 16) | static_cast<uint64_t>(y1 & 0xFFFF);
}
}  // namespace

bool GLTexture::visibleBounds(const Texture2D& texture, int x0, int y0, int x1, int y1, int bounds[4]) {
    const uint64_t key = rectKey(x0, y0, x1, y1);
    auto found = bounds_.find(key);
    if (found == bounds_.end()) {
        Bounds b;
        const std::vector<uint8_t>& pixels = texture.getPixels();
        const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
        // A rectangle reaching outside the picture is not scanned, which keeps the reads inside
        // the pixel array; it is remembered as having nothing visible, with a zero box.
        if (x0 >= 0 && y0 >= 0 && x1 < w && y1 < h && pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            // The box starts inside out, so the first visible texel sets all four sides. If none
            // is found, maxX stays below minX and the result is false.
            int minX = x1 + 1, minY = y1 + 1, maxX = x0 - 1, maxY = y0 - 1;
            for (int y = y0; y <= y1; ++y) {
                // Start of the row at column x0. With w = 10, y = 2 and x0 = 3 the offset is (2 *
                // 10 + 3) * 4 = 92, and row[3] is that texel's alpha.
                const uint8_t* row = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4;
                for (int x = x0; x <= x1; ++x, row += 4)
                    if (row[3]) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
            }
            b.any = maxX >= minX;
            b.box[0] = minX, b.box[1] = minY, b.box[2] = maxX, b.box[3] = maxY;
        }
        found = bounds_.emplace(key, b).first;
    }
    std::copy(found->second.box, found->second.box + 4, bounds);
    return found->second.any;
}

bool GLTexture::isClear(const Texture2D& texture, int x0, int y0, int x1, int y1) {
    const uint64_t key = rectKey(x0, y0, x1, y1);
    auto found = clear_.find(key);
    if (found != clear_.end()) return found->second;
    const std::vector<uint8_t>& pixels = texture.getPixels();
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    // Starts as the answer for an invalid rectangle: false, so nothing is taken for clear without
    // being looked at. The loop then runs only for rectangles inside the picture and ends at the
    // first texel with alpha.
    bool clear = x0 >= 0 && y0 >= 0 && x1 < w && y1 < h && x0 <= x1 && y0 <= y1 &&
                 pixels.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    for (int y = y0; clear && y <= y1; ++y) {
        const uint8_t* row = pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4;
        for (int x = x0; x <= x1; ++x, row += 4)
            if (row[3]) {
                clear = false;
                break;
            }
    }
    clear_.emplace(key, clear);
    return clear;
}

// The filter is state of the GL texture itself and lasts beyond the current draw, so a caller that
// needs the other filter later must ask for it again. filter_ mirrors that state to skip repeated
// calls.
void GLTexture::useFilter(GLint filter) {
    if (filter == filter_ || !name_) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    filter_ = filter;
}

// The name is deleted only while its context lives; afterwards the same number could belong to a
// texture of the new context. The byte count drops in either case.
GLTexture::~GLTexture() {
    g_bytesResident -= bytes_;
    if (name_ && life_ && *life_) glDeleteTextures(1, &name_);
}

}  // namespace engine
