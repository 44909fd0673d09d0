// Texture2D.h: a picture in memory: its size and its RGBA8 pixels, rows top to bottom,
// colour premultiplied by alpha. The pixels stay in memory so a backend can upload them
// lazily and again after its context was lost; what the backend keeps (the GL texture)
// hangs beside the picture and goes with it.
//
// Sizes: a texture's content size is in design points, its pixel size divided by its
// scale (pixels per point; 1 for every picture file, higher for labels drawn sharper on
// large screens).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BackendResource.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Pictures above this size in either direction are refused (atlases are at most 2048).
    static constexpr int kMaxSide = 8192;

    // Decodes a PNG (or another format the image decoder knows) from memory; `origin` names
    // the source in the log line a failure writes. Null on failure.
    static Texture2D* createWithImageData(const unsigned char* data, size_t size, const std::string& origin);
    // The decoding alone: premultiplied RGBA8 pixels and their size, or false with the reason
    // in `error`. It touches nothing shared (no log, no cache, no reference counts), so it may
    // run on a worker thread.
    static bool decodeImage(const unsigned char* data, size_t size, const std::string& origin,
                            std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
    // Takes premultiplied RGBA8 pixels, rows top to bottom; null when the size does not match.
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int width, int height, float scale = 1.f);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    float getScale() const { return scale_; }
    Size getContentSize() const { return Size(width_ / scale_, height_ / scale_); }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    bool hasPremultipliedAlpha() const { return true; }

    // The name the texture cache knows it by ("" for textures outside the cache).
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // Linear filtering (the default) or nearest-pixel sampling.
    void setSmooth(bool smooth);
    bool isSmooth() const { return smooth_; }
    // Raised whenever the pixels or the sampling change, so the backend uploads again.
    unsigned getRevision() const { return revision_; }

    BackendResource* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<BackendResource> data) const { backend_ = std::move(data); }

private:
    Texture2D() = default;
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.f;
    bool smooth_ = true;
    unsigned revision_ = 0;
    std::vector<uint8_t> pixels_;
    std::string key_;
    mutable std::unique_ptr<BackendResource> backend_;
};

}  // namespace engine
