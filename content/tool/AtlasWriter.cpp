// AtlasWriter.cpp: shelf packing into the smallest power-of-two texture, then PNG and plist.
#include "AtlasWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

struct Slot {
    std::string name;
    const Canvas* pic;
    int x = 0, y = 0;
};

// Shelves left to right, top to bottom, tallest first. False when the frames overflow.
bool pack(std::vector<Slot>& slots, int width, int height) {
    int x = 0, y = 0, shelf = 0;
    const int pad = AtlasWriter::kPadding;
    for (auto& s : slots) {
        int w = s.pic->width() + pad * 2, h = s.pic->height() + pad * 2;
        if (w > width) return false;
        if (x + w > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + h > height) return false;
        s.x = x + pad;
        s.y = y + pad;
        x += w;
        shelf = std::max(shelf, h);
    }
    return true;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

bool AtlasWriter::write(const std::string& dir, const std::string& atlasName,
                        const std::vector<std::pair<std::string, const Canvas*>>& frames, std::string& error) {
    std::vector<Slot> slots;
    for (const auto& [name, pic] : frames) slots.push_back({name, pic});
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.pic->height() != b.pic->height()) return a.pic->height() > b.pic->height();
        if (a.pic->width() != b.pic->width()) return a.pic->width() > b.pic->width();
        return a.name < b.name;
    });
    // The smallest area that holds everything; among equal areas the squarer one.
    int bestW = 0, bestH = 0;
    for (int w = 64; w <= kMaxSide; w *= 2) {
        for (int h = 64; h <= kMaxSide; h *= 2) {
            if (bestW && (long)w * h > (long)bestW * bestH) continue;
            if (bestW && (long)w * h == (long)bestW * bestH && std::abs(w - h) >= std::abs(bestW - bestH)) continue;
            std::vector<Slot> trial = slots;
            if (pack(trial, w, h)) {
                bestW = w;
                bestH = h;
            }
        }
    }
    if (!bestW) {
        error = "atlas " + atlasName + " does not fit " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
        return false;
    }
    pack(slots, bestW, bestH);

    Canvas sheet(bestW, bestH);
    cairo_t* cr = sheet.cr();
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (const auto& s : slots) {
        cairo_set_source_surface(cr, s.pic->surface(), s.x, s.y);
        cairo_rectangle(cr, s.x, s.y, s.pic->width(), s.pic->height());
        cairo_fill(cr);
    }
    std::string png = dir + "/" + atlasName + ".png";
    if (!sheet.writePng(png)) {
        error = "cannot write " + png;
        return false;
    }

    std::vector<Slot> byName = slots;
    std::sort(byName.begin(), byName.end(), [](const Slot& a, const Slot& b) { return a.name < b.name; });
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const auto& s : byName) {
        x << "    <key>" << xmlEscape(s.name) << "</key>\n    <dict>\n"
          << "      <key>x</key><integer>" << s.x << "</integer>\n"
          << "      <key>y</key><integer>" << s.y << "</integer>\n"
          << "      <key>width</key><integer>" << s.pic->width() << "</integer>\n"
          << "      <key>height</key><integer>" << s.pic->height() << "</integer>\n"
          << "      <key>rotated</key><false/>\n"
          << "      <key>offsetX</key><real>0</real>\n"
          << "      <key>offsetY</key><real>0</real>\n"
          << "      <key>sourceWidth</key><integer>" << s.pic->width() << "</integer>\n"
          << "      <key>sourceHeight</key><integer>" << s.pic->height() << "</integer>\n"
          << "    </dict>\n";
    }
    x << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
      << "    <key>format</key><integer>1</integer>\n"
      << "    <key>texture</key><string>" << xmlEscape(atlasName) << ".png</string>\n"
      << "    <key>width</key><integer>" << bestW << "</integer>\n"
      << "    <key>height</key><integer>" << bestH << "</integer>\n"
      << "  </dict>\n</dict>\n</plist>\n";
    std::string plist = dir + "/" + atlasName + ".plist";
    std::ofstream out(plist, std::ios::binary | std::ios::trunc);
    out << x.str();
    if (!out) {
        error = "cannot write " + plist;
        return false;
    }
    return true;
}
