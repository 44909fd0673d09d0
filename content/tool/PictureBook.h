// PictureBook.h: which painter draws which name of the picture table. Painters register
// under the name exactly as the table writes it ("arm_L%04d.png"); the builder asks for each
// table line, so a table line nobody can draw is an error, not a silent gap.
#pragma once

#include "Canvas.h"

#include <functional>
#include <map>
#include <string>

// What a painter is asked for: the number n of the table range and the range itself (frame
// series use it to run from the first to the last look), and the language of a localised atlas.
struct PaintRequest {
    std::string name;
    int n = 0;
    int first = 0;
    int last = 0;
    std::string language;  // "EN", "CN" or empty
    bool chinese() const { return language == "CN"; }
    // 0 at the first frame of the range, 1 at the last.
    double progress() const { return last > first ? double(n - first) / double(last - first) : 0.0; }
};

using Painter = std::function<Picture(const PaintRequest&)>;

class PictureBook {
public:
    // A book with every painter of the tool registered.
    static const PictureBook& standard();

    void add(const std::string& pattern, Painter painter);
    const Painter* find(const std::string& pattern) const;
    // Draws one name; null when no painter knows the pattern.
    Picture paint(const std::string& pattern, const PaintRequest& request) const;

private:
    std::map<std::string, Painter> painters_;
};
