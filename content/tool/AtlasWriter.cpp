// AtlasWriter.cpp: the frames packed into the smallest power-of-two texture, then the PNG and
// the frame list, each written atomically.
#include "AtlasWriter.h"

#include "common/RectPacker.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PlistWriter.h"

#include <algorithm>

// Sorts the frames by name, packs one box per frame plus the white block, copies the pictures to
// the places the packer gave, and saves the sheet before the list that describes it. The sorted
// frames and the boxes run in parallel: index i means the same frame in the packing, the drawing
// and the list. A failure returns false with the message in error, and nothing is written when the
// packing fails.
bool AtlasWriter::write(const std::string& dir, const std::string& atlasName,
                        const std::vector<std::pair<std::string, const Canvas*>>& frames, std::string& error) {
    // By name, so the packing depends on nothing but the names and sizes.
    std::vector<std::pair<std::string, const Canvas*>> byName = frames;
    // std::sort may reorder equal names, so the names have to differ for a repeatable packing;
    // each one also becomes a dictionary key below.
    std::sort(byName.begin(), byName.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RectPacker::Box> boxes;
    for (const auto& frame : byName) boxes.push_back({frame.second->width(), frame.second->height()});
    // A block of opaque white, no frame of its own: colour layers drawn between the atlas's
    // pictures sample it and share their draw call.
    boxes.push_back({kSolidSide, kSolidSide});
    // The packer leaves each place in its box's x and y, and the texture size in width and height.
    int width = 0, height = 0;
    if (!RectPacker::packSmallest(boxes, kPadding, 64, kMaxSide, width, height)) {
        error = "atlas " + atlasName + " does not fit " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
        return false;
    }

    Canvas sheet(width, height);
    cairo_t* cr = sheet.cr();
    // SOURCE copies colour and alpha as they are instead of blending them over the sheet.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (size_t i = 0; i < byName.size(); ++i) {
        const Canvas* pic = byName[i].second;
        cairo_set_source_surface(cr, pic->surface(), boxes[i].x, boxes[i].y);
        cairo_rectangle(cr, boxes[i].x, boxes[i].y, pic->width(), pic->height());
        cairo_fill(cr);
    }
    const RectPacker::Box& solid = boxes.back();
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, solid.x, solid.y, kSolidSide, kSolidSide);
    cairo_fill(cr);
    if (!sheet.writePng(dir + "/" + atlasName + ".png", error)) return false;

    engine::PlistWriter plist;
    plist.beginDict();
    plist.key("frames");
    plist.beginDict();
    for (size_t i = 0; i < byName.size(); ++i) {
        const Canvas* pic = byName[i].second;
        plist.key(byName[i].first);
        plist.beginDict();
        plist.key("x");
        plist.integer(boxes[i].x);
        plist.key("y");
        plist.integer(boxes[i].y);
        plist.key("width");
        plist.integer(pic->width());
        plist.key("height");
        plist.integer(pic->height());
        plist.key("rotated");
        plist.boolean(false);
        plist.key("offsetX");
        plist.real(0);
        plist.key("offsetY");
        plist.real(0);
        plist.key("sourceWidth");
        plist.integer(pic->width());
        plist.key("sourceHeight");
        plist.integer(pic->height());
        plist.endDict();
    }
    plist.endDict();
    plist.key("metadata");
    plist.beginDict();
    plist.key("format");
    plist.integer(1);
    plist.key("texture");
    plist.string(atlasName + ".png");
    plist.key("width");
    plist.integer(width);
    plist.key("height");
    plist.integer(height);
    plist.key("solidX");
    // With the block at x = 10 this gives 12, the boundary between its second and third column, so
    // a linear sample there mixes white pixels alone.
    plist.integer(solid.x + kSolidSide / 2);
    plist.key("solidY");
    plist.integer(solid.y + kSolidSide / 2);
    plist.endDict();
    plist.endDict();
    return engine::AtomicFile::write(dir + "/" + atlasName + ".plist", plist.finish(), error);
}
