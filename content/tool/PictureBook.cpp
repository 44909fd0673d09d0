// PictureBook.cpp: the registry of painters.
#include "PictureBook.h"

#include "CourtPainter.h"
#include "EffectPainter.h"
#include "FigurePainter.h"
#include "InterfacePainter.h"

// Builds the shared book on first use and hands out the same const book afterwards. Painters are
// keyed by unexpanded pattern, and paint() goes through find().
const PictureBook& PictureBook::standard() {
    static const PictureBook book = [] {
        PictureBook b;
        FigurePainter::registerAll(b);
        InterfacePainter::registerAll(b);
        EffectPainter::registerAll(b);
        CourtPainter::registerAll(b);
        return b;
    }();
    return book;
}

// Adding a pattern again replaces its painter, so with duplicates the later registration wins.
void PictureBook::add(const std::string& pattern, Painter painter) { painters_[pattern] = std::move(painter); }

const Painter* PictureBook::find(const std::string& pattern) const {
    auto it = painters_.find(pattern);
    return it == painters_.end() ? nullptr : &it->second;
}

// Only the pattern selects the painter; request.name plays no part in the lookup.
Picture PictureBook::paint(const std::string& pattern, const PaintRequest& request) const {
    const Painter* p = find(pattern);
    return p ? (*p)(request) : nullptr;
}
