// AtlasWriter.h: packs named pictures into one texture and writes the pair "N.png" +
// "N.plist" in the frame-list format the engine's sprite-frame cache reads (untrimmed,
// unrotated frames, so every offset is 0 and the source size is the frame size). Every atlas
// also holds a small block of opaque white, named in the metadata ("solidX", "solidY": its
// centre), through which the renderer draws colour layers in the atlas's own draw call.
#pragma once

#include "Canvas.h"

#include <string>
#include <utility>
#include <vector>

class AtlasWriter {
public:
    static constexpr int kMaxSide = 2048;
    // Two pixels of clear space around every frame keep filtered edges from bleeding.
    static constexpr int kPadding = 2;
    // Side of the white block in pixels: linear sampling at its centre sees white only.
    static constexpr int kSolidSide = 4;

    // Packs (RectPacker) and writes dir/N.png and dir/N.plist, each atomically. False with a
    // message when the frames do not fit kMaxSide x kMaxSide or a file cannot be written. The
    // packing depends only on the names and sizes, so the output is the same on every run.
    static bool write(const std::string& dir, const std::string& atlasName,
                      const std::vector<std::pair<std::string, const Canvas*>>& frames, std::string& error);
};
