// FrameList.cpp: reading and checking frame lists.
#include "engine/render/FrameList.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns a property list into a FrameList: parse reads the text, fromDictionary checks the document
// and its metadata, and readFrame checks one frame at a time. The metadata is read before the
// frames because the texture size found there bounds their rectangles. readInt and readReal do the
// number checks and report failure by returning false, leaving the log line to the caller.
bool readInt(const ValueMap& d, const char* key, int& out) {
    const Value& v = valueForKey(d, key);
    if (v.getType() != Value::Type::Integer && v.getType() != Value::Type::Real &&
        v.getType() != Value::Type::String)
        return false;
    const double x = v.asDouble();
    if (!std::isfinite(x) || x < -FrameList::kMaxPixels || x > FrameList::kMaxPixels) return false;
    // The range check above keeps the result well inside an int; a real 12.6 becomes 13. Negative
    // numbers down to -kMaxPixels pass, so callers that need a positive value test for it
    // themselves.
    out = static_cast<int>(std::lround(x));
    return true;
}

bool readReal(const ValueMap& d, const char* key, float& out) {
    const Value& v = valueForKey(d, key);
    // A null value reads as 0 and succeeds, whereas readInt refuses it: an offset is optional, a
    // rectangle is not.
    if (v.isNull()) {
        out = 0.f;
        return true;
    }
    const double x = v.asDouble();
    if (!std::isfinite(x) || std::fabs(x) > FrameList::kMaxPixels) return false;
    out = static_cast<float>(x);
    return true;
}

// One frame dictionary; false (with a log line) when it cannot be used.
bool readFrame(const std::string& origin, const std::string& name, const Value& value, const Size& texSize,
               FrameList::Frame& f) {
    if (value.getType() != Value::Type::Dictionary) {
        log("FrameList: %s: frame \"%s\" is not a dictionary", origin.c_str(), name.c_str());
        return false;
    }
    const ValueMap& d = value.asValueMap();
    int x = 0, y = 0, w = 0, h = 0;
    if (!readInt(d, FrameList::kX, x) || !readInt(d, FrameList::kY, y) || !readInt(d, FrameList::kWidth, w) ||
        !readInt(d, FrameList::kHeight, h) || x < 0 || y < 0 || w <= 0 || h <= 0) {
        log("FrameList: %s: frame \"%s\" has no usable rectangle", origin.c_str(), name.c_str());
        return false;
    }
    f.name = name;
    f.rotated = valueForKey(d, FrameList::kRotated).asBool();
    // A turned frame occupies its height across and its width down in the atlas.
    const int stored_w = f.rotated ? h : w;
    // A turned picture of 30 x 50 at (100, 0) is checked as 50 across and 30 down, so it needs a
    // texture at least 150 wide and 30 high.
    const int stored_h = f.rotated ? w : h;
    // Without a known texture size this test is skipped. The coordinates are at most kMaxPixels
    // each, so the sums cannot overflow.
    if (texSize.width > 0 && texSize.height > 0 &&
        (x + stored_w > texSize.width || y + stored_h > texSize.height)) {
        log("FrameList: %s: frame \"%s\" lies outside the %g x %g texture", origin.c_str(), name.c_str(),
            texSize.width, texSize.height);
        return false;
    }
    f.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
    if (!readReal(d, FrameList::kOffsetX, f.offset.x) || !readReal(d, FrameList::kOffsetY, f.offset.y)) {
        log("FrameList: %s: frame \"%s\" has a bad offset", origin.c_str(), name.c_str());
        return false;
    }
    // With neither source key present the picture counts as untrimmed and its source size is its
    // own size.
    int sw = w, sh = h;
    const bool hasSource = !valueForKey(d, FrameList::kSourceWidth).isNull() ||
                           !valueForKey(d, FrameList::kSourceHeight).isNull();
    // Giving only one of the two keys refuses the frame, since readInt fails on the null one. So
    // does a source smaller than the picture cut from it.
    if (hasSource && (!readInt(d, FrameList::kSourceWidth, sw) || !readInt(d, FrameList::kSourceHeight, sh) ||
                      sw < w || sh < h)) {
        log("FrameList: %s: frame \"%s\" has a bad source size", origin.c_str(), name.c_str());
        return false;
    }
    f.sourceSize = Size(static_cast<float>(sw), static_cast<float>(sh));
    return true;
}

}  // namespace

// Walks the path one '/'-separated segment at a time and compares whole segments, so "a/../b" is
// refused while "a..b/c" passes.
bool FrameList::isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        // The last segment runs to the end of the path; start then becomes size + 1, which ends
        // the loop.
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

bool FrameList::parse(const char* data, size_t size, const std::string& origin, FrameList& out) {
    ValueMap root;
    if (!parseDictionary(data, size, origin, root)) {
        log("FrameList: %s is not a property list", origin.c_str());
        return false;
    }
    return fromDictionary(root, origin, out);
}

bool FrameList::fromDictionary(const ValueMap& root, const std::string& origin, FrameList& out) {
    // Cleared first, so a refused document leaves an empty list here. When parse fails before this
    // call, `out` keeps what it held.
    out = FrameList();
    const Value& frames = valueForKey(root, kFrames);
    if (frames.getType() != Value::Type::Dictionary) {
        log("FrameList: %s has no \"frames\" dictionary", origin.c_str());
        return false;
    }
    const Value& meta = valueForKey(root, kMetadata);
    // Metadata is optional: without it the list still loads, with no texture name and no size to
    // check frames against.
    if (meta.getType() == Value::Type::Dictionary) {
        const ValueMap& m = meta.asValueMap();
        const Value& format = valueForKey(m, kMetaFormat);
        // A missing format is accepted; only a different number refuses the list.
        if (!format.isNull() && format.asInt() != kFormat) {
            log("FrameList: %s has format %d, only %d is known", origin.c_str(), format.asInt(), kFormat);
            return false;
        }
        const std::string texture = valueForKey(m, kMetaTexture).asString();
        if (!texture.empty()) {
            // A refused texture name is logged and left empty, and the frames are still read.
            if (isSafeRelativePath(texture))
                out.texture = texture;
            else
                log("FrameList: %s names the texture \"%s\", which is not a relative path inside its folder",
                    origin.c_str(), texture.c_str());
        }
        int w = 0, h = 0;
        // Both sides must be usable, otherwise the size stays (0, 0) and the bounds checks below
        // are off.
        if (readInt(m, kMetaWidth, w) && readInt(m, kMetaHeight, h) && w > 0 && h > 0)
            out.textureSize = Size(static_cast<float>(w), static_cast<float>(h));
        int sx = 0, sy = 0;
        if (readInt(m, kMetaSolidX, sx) && readInt(m, kMetaSolidY, sy)) {
            // Two pixels of white on every side of the centre, inside the texture.
            if (sx >= 2 && sy >= 2 && (out.textureSize.width <= 0.f || (sx + 2 <= out.textureSize.width &&
                                                                        sy + 2 <= out.textureSize.height))) {
                out.hasSolid = true;
                out.solidPixel = Vec2(static_cast<float>(sx), static_cast<float>(sy));
            } else {
                log("FrameList: %s names a white block at (%d, %d), outside its texture", origin.c_str(), sx, sy);
            }
        }
    }
    for (const auto& [name, value] : frames.asValueMap()) {
        if (name.empty()) {
            log("FrameList: %s has a frame without a name", origin.c_str());
            continue;
        }
        Frame f;
        // A frame that fails halfway is dropped with its partly filled fields, and the loop goes
        // on to the next.
        if (readFrame(origin, name, value, out.textureSize, f)) out.frames.push_back(std::move(f));
    }
    return true;
}

}  // namespace engine
