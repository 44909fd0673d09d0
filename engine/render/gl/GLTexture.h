// GLTexture.h: the GL texture kept beside a Texture2D. It belongs to one context: when that
// context is gone (the renderer marks its life flag false), the name is forgotten rather
// than deleted, and the picture is uploaded again into the new context on its next use.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/BackendResource.h"

namespace engine {

class Texture2D;

class GLTexture : public BackendResource {
public:
    // The texture's GL name in the context of `life`, uploading it (again) when it has none
    // there or its pixels changed (`uploaded` tells; an upload leaves the texture bound to
    // the active unit); 0 when the upload failed.
    static GLuint nameFor(const Texture2D& texture, const std::shared_ptr<bool>& life, GLint maxSize, bool& uploaded);
    ~GLTexture() override;

    GLuint name() const { return name_; }
    // The GL texture kept beside `texture`, null before its first upload.
    static GLTexture* of(const Texture2D& texture);
    // Samples the texture (which must be bound) with `filter` from now on; does nothing when
    // that is the filter already set. The renderer samples pictures drawn texel for pixel
    // with GL_NEAREST, which gives the pixels GL_LINEAR gives there, for less work.
    void useFilter(GLint filter);
    // Whether every texel of `texture` (the picture this was uploaded from) in columns x0..x1
    // and rows y0..y1 (inclusive, rows from the top) has alpha 0; worked out once per
    // rectangle and remembered.
    bool isClear(const Texture2D& texture, int x0, int y0, int x1, int y1);
    // The bounds (x0, y0, x1, y1, inclusive) of the texels with alpha above 0 in the same kind
    // of rectangle; false when it has none. Remembered like isClear.
    bool visibleBounds(const Texture2D& texture, int x0, int y0, int x1, int y1, int bounds[4]);
    // Bytes of pixels uploaded into the GL textures that are kept now, all together.
    static size_t bytesResident();

private:
    GLTexture(GLuint name, unsigned revision, std::shared_ptr<bool> life, size_t bytes = 0);
    GLuint name_ = 0;
    size_t bytes_ = 0;
    unsigned revision_ = 0;
    GLint filter_ = 0;  // the minifying and magnifying filter set now
    std::unordered_map<uint64_t, bool> clear_;  // isClear's answers by rectangle
    struct Bounds {
        bool any = false;
        int box[4] = {0, 0, 0, 0};
    };
    std::unordered_map<uint64_t, Bounds> bounds_;  // visibleBounds' answers by rectangle
    std::shared_ptr<bool> life_;
};

}  // namespace engine
