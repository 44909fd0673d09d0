// Texture2D.h: a picture in memory: its size and its RGBA8 pixels, rows top to bottom,
// colour premultiplied by alpha. The pixels stay in memory so a backend can upload them
// lazily and again after its context was lost; what the backend keeps (the GL texture)
// hangs beside the picture and goes with it.
//
// Decoding on demand: a run whose renderer draws nothing (headless) needs a picture's size,
// not its pixels. With `setDecodeOnDemand(true)` a PNG is checked when it is created (header,
// size limit, the chunk structure through to its end and every chunk's CRC, so a cut or
// damaged file is still refused at once) and its pixels are decoded only when somebody asks
// for them. `inspectImageData` is that same check on its own, for checks at start that need
// to know a picture would load but not its pixels.
//
// Arriving pixels: a picture decoded on a worker (the texture cache's prefetch) can be made a
// texture before the worker is done, from its size alone; its pixels are taken from the
// worker when first asked for (waiting for it then), so a loading step that only needs the
// picture's frames does not wait for the decoder.
//
// Sizes: a texture's content size is in design points, its pixel size divided by its
// scale (pixels per point; 1 for every picture file, higher for labels drawn sharper on
// large screens).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BackendResource.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Pictures above this size in either direction are refused (atlases are at most 2048).
    static constexpr int kMaxSide = 8192;

    // Decodes a PNG (or another format the image decoder knows) from memory; `origin` names
    // the source in the log line a failure writes. Null on failure.
    static Texture2D* createWithImageData(const unsigned char* data, size_t size, const std::string& origin);
    // The same, taking over the bytes (kept without a copy while decoding waits).
    static Texture2D* createWithImageData(std::vector<unsigned char>&& data, const std::string& origin);
    // The decoding alone: premultiplied RGBA8 pixels and their size, or false with the reason
    // in `error`. It touches nothing shared (no log, no cache, no reference counts), so it may
    // run on a worker thread.
    static bool decodeImage(const unsigned char* data, size_t size, const std::string& origin,
                            std::vector<uint8_t>& rgba, int& width, int& height, std::string& error);
    // Whether picture data would load, without decoding its pixels: the header and its size
    // within the limits and, for a PNG, the chunks through to the end with every CRC right (the
    // check a picture kept encoded gets). Other formats are decoded to tell. On failure logs and
    // reports as a load would. For checks at start that must not pay for a whole decode.
    static bool inspectImageData(const unsigned char* data, size_t size, const std::string& origin, int& width,
                                 int& height);
    // Takes premultiplied RGBA8 pixels, rows top to bottom; null when the size does not match.
    static Texture2D* createWithPixels(std::vector<uint8_t> rgba, int width, int height, float scale = 1.f);
    // Where arriving pixels come from (see above).
    class PixelSource {
    public:
        virtual ~PixelSource() = default;
        // True once take() would not wait.
        virtual bool isReady() const = 0;
        // The pixels (waiting for them); false when they could not be had.
        virtual bool take(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    };
    // A texture of the given size whose pixels come from `source` when first asked for;
    // pixels that do not come, or not of that size, are reported under `origin` and drawn
    // as transparent. Null for a size out of range.
    static Texture2D* createArriving(int width, int height, std::unique_ptr<PixelSource> source,
                                     const std::string& origin);
    // The size in a picture file's header (the first few dozen bytes suffice); false when the
    // bytes are no picture header the decoder knows.
    static bool sizeFromHeader(const unsigned char* data, size_t size, int& width, int& height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    float getScale() const { return scale_; }
    Size getContentSize() const { return Size(width_ / scale_, height_ / scale_); }
    // The pixels; a picture kept encoded is decoded now (empty, with a log line, when its
    // compressed data turns out to be damaged).
    const std::vector<uint8_t>& getPixels() const;
    // True while the pixels have not been decoded yet.
    bool isEncoded() const { return !encoded_.empty(); }
    // True while arriving pixels are still on their way (asking for them now would wait).
    bool arePixelsArriving() const { return arriving_ && !arriving_->isReady(); }
    bool hasPremultipliedAlpha() const { return true; }
    // Whether every pixel is fully opaque (worked out once, on first asking; false while the
    // picture is kept encoded), so a draw of it hides whatever was behind.
    bool isOpaque() const;

    // The name the texture cache knows it by ("" for textures outside the cache).
    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // A spot of opaque white in the picture (texture coordinates of its centre), which lets the
    // renderer draw a solid colour through this texture: white times the vertex colour is the
    // colour. Atlases name one in their frame list so colour layers between their pictures
    // join the pictures' draw call. None by default.
    void setSolidTexel(const Vec2& texCoord) {
        solidTexel_ = texCoord;
        hasSolidTexel_ = true;
    }
    bool hasSolidTexel() const { return hasSolidTexel_; }
    const Vec2& getSolidTexel() const { return solidTexel_; }

    // Linear filtering (the default) or nearest-pixel sampling.
    void setSmooth(bool smooth);
    bool isSmooth() const { return smooth_; }
    // Raised whenever the pixels or the sampling change, so the backend uploads again.
    unsigned getRevision() const { return revision_; }

    // Whether pictures created from image data from now on keep their pixels encoded until
    // asked for (off by default: a drawing backend needs every pixel anyway).
    static void setDecodeOnDemand(bool onDemand);
    static bool isDecodeOnDemand();
    // Bytes of decoded pixels held by all pictures alive now.
    static size_t decodedBytesAlive();

    BackendResource* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<BackendResource> data) const { backend_ = std::move(data); }

    ~Texture2D() override;

private:
    Texture2D() = default;
    static Texture2D* create(const unsigned char* data, size_t size, std::vector<unsigned char>* owned,
                             const std::string& origin);
    static bool readHeader(const unsigned char* data, size_t size, const std::string& origin, int& width, int& height);
    static bool decodePng(const unsigned char* data, size_t size, const std::string& origin, std::vector<uint8_t>& rgba,
                          int& width, int& height);
    void adoptPixels(std::vector<uint8_t> rgba) const;
    int width_ = 0;
    int height_ = 0;
    float scale_ = 1.f;
    bool smooth_ = true;
    bool hasSolidTexel_ = false;
    Vec2 solidTexel_;
    unsigned revision_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable int opaque_ = -1;  // unknown until asked; then 0 or 1
    mutable std::vector<uint8_t> encoded_;  // the file's bytes while decoding waits
    mutable std::string encodedOrigin_;     // and where they came from, for the log
    mutable std::unique_ptr<PixelSource> arriving_;  // pixels still to be taken from a worker
    std::string key_;
    mutable std::unique_ptr<BackendResource> backend_;
};

}  // namespace engine
