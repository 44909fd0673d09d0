// Texture2D.cpp: PNG decoding into premultiplied RGBA8, at once or on demand.
#include "engine/render/Texture2D.h"

#include <stb/stb_image.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/ResourceReporter.h"

namespace engine {

namespace {

bool g_decodeOnDemand = false;
size_t g_decodedBytes = 0;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The CRC-32 every PNG chunk ends with (ISO 3309, as the PNG format defines it), over the
// chunk's type and data. Eight bytes a step through eight tables ("slicing by eight"): the
// same value as the byte-at-a-time form, several times faster, which matters because every
// picture a headless run loads is checked this way.
uint32_t chunkCrc(const unsigned char* p, size_t n) {
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 8> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (; n >= 8; p += 8, n -= 8) {
        // Little-endian assembly of the first four bytes, whatever the machine's order.
        const uint32_t lo = c ^ (uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        c = tables[7][lo & 0xFF] ^ tables[6][(lo >> 8) & 0xFF] ^ tables[5][(lo >> 16) & 0xFF] ^ tables[4][lo >> 24] ^
            tables[3][p[4]] ^ tables[2][p[5]] ^ tables[1][p[6]] ^ tables[0][p[7]];
    }
    for (; n > 0; ++p, --n) c = tables[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Walks a PNG's chunks from the signature to IEND without inflating anything: true when every
// chunk fits in the file and its CRC is right, there is image data, and the file ends with
// IEND. This is what a picture kept encoded is checked with, so a file cut short or damaged on
// the way is refused when it is loaded, as a decoded one would be; the CRCs cost a small part
// of what decoding would.
bool isPng(const unsigned char* data, size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= 8 && std::memcmp(data, kSignature, 8) == 0;
}

bool pngChunksSound(const unsigned char* data, size_t size) {
    if (!isPng(data, size)) return false;
    size_t at = 8;
    bool imageData = false;
    while (at + 12 <= size) {
        const uint32_t length = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        if (length > size - at - 12) return false;
        if (chunkCrc(type, 4 + static_cast<size_t>(length)) != bigEndian32(type + 4 + length)) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) imageData = imageData || length > 0;
        if (std::memcmp(type, "IEND", 4) == 0) return imageData;
        at += 12 + length;
    }
    return false;
}

}  // namespace

void Texture2D::setDecodeOnDemand(bool onDemand) { g_decodeOnDemand = onDemand; }
bool Texture2D::isDecodeOnDemand() { return g_decodeOnDemand; }
size_t Texture2D::decodedBytesAlive() { return g_decodedBytes; }

Texture2D::~Texture2D() { g_decodedBytes -= pixels_.size(); }

bool Texture2D::decodePng(const unsigned char* data, size_t size, const std::string& origin, std::vector<uint8_t>& rgba,
                          int& width, int& height) {
    std::string error;
    if (decodeImage(data, size, origin, rgba, width, height, error)) return true;
    logError("Texture2D: %s", error.c_str());
    ResourceReporter::report(ResourceKind::Picture, origin);
    return false;
}

// The checks every load starts with: data present, a header the decoder knows, a size within
// the limits. False, logged and reported, otherwise.
bool Texture2D::readHeader(const unsigned char* data, size_t size, const std::string& origin, int& w, int& h) {
    if (!data || size == 0) {
        logError("Texture2D: %s is empty or missing", origin.c_str());
        ResourceReporter::report(ResourceKind::Picture, origin);
        return false;
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        logError("Texture2D: %s is too large", origin.c_str());
        ResourceReporter::report(ResourceKind::TextureSize, origin);
        return false;
    }
    const int len = static_cast<int>(size);
    int comp = 0;
    // Check the header first: a forged size would otherwise make the decoder allocate it.
    if (!stbi_info_from_memory(data, len, &w, &h, &comp)) {
        logError("Texture2D: cannot decode %s: %s", origin.c_str(), stbi_failure_reason());
        ResourceReporter::report(ResourceKind::Picture, origin);
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        logError("Texture2D: %s is %d x %d pixels, at most %d x %d are allowed", origin.c_str(), w, h, kMaxSide,
                 kMaxSide);
        ResourceReporter::report(w > kMaxSide || h > kMaxSide ? ResourceKind::TextureSize : ResourceKind::Picture, origin);
        return false;
    }
    return true;
}

bool Texture2D::inspectImageData(const unsigned char* data, size_t size, const std::string& origin, int& width,
                                 int& height) {
    width = height = 0;
    int w = 0, h = 0;
    if (!readHeader(data, size, origin, w, h)) return false;
    if (!isPng(data, size)) {
        std::vector<uint8_t> rgba;
        if (!decodePng(data, size, origin, rgba, w, h)) return false;
    } else if (!pngChunksSound(data, size)) {
        logError("Texture2D: cannot decode %s: the file is cut short or damaged", origin.c_str());
        ResourceReporter::report(ResourceKind::Picture, origin);
        return false;
    }
    width = w;
    height = h;
    return true;
}

Texture2D* Texture2D::createWithImageData(const unsigned char* data, size_t size, const std::string& origin) {
    return create(data, size, nullptr, origin);
}

Texture2D* Texture2D::createWithImageData(std::vector<unsigned char>&& data, const std::string& origin) {
    return create(data.data(), data.size(), &data, origin);
}

Texture2D* Texture2D::create(const unsigned char* data, size_t size, std::vector<unsigned char>* owned,
                             const std::string& origin) {
    int w = 0, h = 0;
    if (!readHeader(data, size, origin, w, h)) return nullptr;
    if (g_decodeOnDemand && pngChunksSound(data, size)) {
        auto* t = new Texture2D();
        t->width_ = w;
        t->height_ = h;
        // Kept as read: a file's bytes handed over are not copied.
        if (owned)
            t->encoded_ = std::move(*owned);
        else
            t->encoded_.assign(data, data + size);
        t->encodedOrigin_ = origin;
        t->autorelease();
        return t;
    }
    std::vector<uint8_t> rgba;
    if (!decodePng(data, size, origin, rgba, w, h)) return nullptr;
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
    t->adoptPixels(std::move(rgba));
    t->autorelease();
    return t;
}

void Texture2D::adoptPixels(std::vector<uint8_t> rgba) const {
    opaque_ = -1;
    g_decodedBytes -= pixels_.size();
    pixels_ = std::move(rgba);
    g_decodedBytes += pixels_.size();
}

Texture2D* Texture2D::createArriving(int width, int height, std::unique_ptr<PixelSource> source,
                                     const std::string& origin) {
    if (!source || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    auto* t = new Texture2D();
    t->width_ = width;
    t->height_ = height;
    t->arriving_ = std::move(source);
    t->encodedOrigin_ = origin;
    t->autorelease();
    return t;
}

bool Texture2D::sizeFromHeader(const unsigned char* data, size_t size, int& width, int& height) {
    int comp = 0;
    return size > 0 && size < INT_MAX && stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &comp) != 0;
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (arriving_) {
        std::unique_ptr<PixelSource> source = std::move(arriving_);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (source->take(rgba, w, h) && w == width_ && h == height_ &&
            rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
            adoptPixels(std::move(rgba));
        } else {
            logError("Texture2D: cannot decode %s", encodedOrigin_.c_str());
            ResourceReporter::report(ResourceKind::Picture, encodedOrigin_);
            adoptPixels(std::vector<uint8_t>(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0));
        }
        encodedOrigin_.clear();
        return pixels_;
    }
    if (encoded_.empty()) return pixels_;
    std::vector<uint8_t> encoded;
    encoded.swap(encoded_);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    std::string origin;
    origin.swap(encodedOrigin_);
    if (decodePng(encoded.data(), encoded.size(), origin, rgba, w, h) && w == width_ && h == height_) {
        adoptPixels(std::move(rgba));
    } else {
        // Damaged inside its compressed data: drawn as transparent, as large as it said it was.
        adoptPixels(std::vector<uint8_t>(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0));
    }
    return pixels_;
}

bool Texture2D::isOpaque() const {
    if (!encoded_.empty() || arriving_ || pixels_.empty()) return false;
    if (opaque_ < 0) {
        opaque_ = 1;
        for (size_t i = 3; i < pixels_.size(); i += 4)
            if (pixels_[i] != 255) {
                opaque_ = 0;
                break;
            }
    }
    return opaque_ == 1;
}

void Texture2D::setSmooth(bool smooth) {
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    ++revision_;
}

// The decoding itself, silent: the texture cache also runs it on a worker thread and lets the
// ordinary load report what went wrong; decodePng is the reporting form.
bool Texture2D::decodeImage(const unsigned char* data, size_t size, const std::string& origin,
                            std::vector<uint8_t>& rgba, int& w, int& h, std::string& error) {
    char text[512];
    w = h = 0;
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        std::snprintf(text, sizeof text, "%s is empty, missing or too large", origin.c_str());
        error = text;
        return false;
    }
    int comp = 0;
    // The header first: a forged size would otherwise make the decoder allocate it.
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &comp) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide) {
        std::snprintf(text, sizeof text, "cannot decode %s", origin.c_str());
        error = text;
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &comp, 4);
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

}  // namespace engine
