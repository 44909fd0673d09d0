// FontSet.h: the two faces pictures are lettered with (a bold Latin face and a Chinese face),
// opened through FreeType for cairo. Each drawing thread has its own set because a FreeType
// face must not be used by two threads at once.
#pragma once

#include <cairo.h>

#include <string>

class FontSet {
public:
    // Set once before any thread draws.
    static void setFontFiles(const std::string& latin, const std::string& cjk);
    // The set of the calling thread, opened on first use; null when a face cannot be opened.
    static const FontSet* forThisThread();

    cairo_font_face_t* latin() const { return latin_; }
    cairo_font_face_t* cjk() const { return cjk_; }
    // The Latin face's family and style as the font names them ("DejaVu Sans Bold").
    const std::string& latinName() const { return latinName_; }

private:
    FontSet() = default;
    bool open();

    cairo_font_face_t* latin_ = nullptr;
    cairo_font_face_t* cjk_ = nullptr;
    std::string latinName_;
};
