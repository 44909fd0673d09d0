// FrameList.h: the frame-list file that describes an atlas ("N.plist" beside "N.png"), the
// one place in code that knows its keys. docs/frame-lists.md describes the format; the
// content tool writes it, the sprite-frame cache reads it through here.
//
// Reading is forgiving about a single bad frame (logged and skipped) and strict about the
// document (not a property list, no "frames" dictionary, a format other than 1: the whole
// list is refused).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/core/Value.h"

namespace engine {

class FrameList {
public:
    static constexpr int kFormat = 1;
    // Keys of the root, of "metadata" and of each frame dictionary.
    static constexpr const char* kFrames = "frames";
    static constexpr const char* kMetadata = "metadata";
    static constexpr const char* kMetaFormat = "format";
    static constexpr const char* kMetaTexture = "texture";
    static constexpr const char* kMetaWidth = "width";
    static constexpr const char* kMetaHeight = "height";
    // Optional: the centre of a block of opaque white pixels (at least 4 x 4), in pixels.
    static constexpr const char* kMetaSolidX = "solidX";
    static constexpr const char* kMetaSolidY = "solidY";
    static constexpr const char* kX = "x";
    static constexpr const char* kY = "y";
    static constexpr const char* kWidth = "width";
    static constexpr const char* kHeight = "height";
    static constexpr const char* kRotated = "rotated";
    static constexpr const char* kOffsetX = "offsetX";
    static constexpr const char* kOffsetY = "offsetY";
    static constexpr const char* kSourceWidth = "sourceWidth";
    static constexpr const char* kSourceHeight = "sourceHeight";
    // Frames beyond this size in pixels are refused (atlases are at most 2048 wide).
    static constexpr int kMaxPixels = 8192;

    struct Frame {
        std::string name;
        Rect rect;          // pixels, origin at the PNG's top-left; unturned size
        bool rotated = false;
        Vec2 offset;        // pixels, y up
        Size sourceSize;    // the untrimmed picture
    };

    // Parses a frame list from memory; `origin` names it in log lines.
    static bool parse(const char* data, size_t size, const std::string& origin, FrameList& out);
    // The same from a property list already read.
    static bool fromDictionary(const ValueMap& root, const std::string& origin, FrameList& out);
    // A texture name a frame list may name: relative, without ".." segments or backslashes.
    static bool isSafeRelativePath(const std::string& path);

    std::vector<Frame> frames;
    // The texture file named by the metadata, relative to the list's folder ("" when the
    // metadata names none or names an unsafe path).
    std::string texture;
    // The texture's size from the metadata, (0, 0) when not given.
    Size textureSize;
    // The white block's centre in pixels, when the metadata names one inside the texture.
    bool hasSolid = false;
    Vec2 solidPixel;
};

}  // namespace engine
