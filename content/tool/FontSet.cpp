// FontSet.cpp: per-thread FreeType faces for cairo.
#include "FontSet.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace {

std::string g_latinFile;
std::string g_cjkFile;
// The sets live until the process ends: cairo keeps scaled fonts of a face in caches shared
// by all threads, so a face is never closed while the tool runs.
std::mutex g_setsMutex;
std::vector<std::unique_ptr<FontSet>> g_sets;

cairo_font_face_t* openFace(FT_Library lib, const std::string& file, std::string* name = nullptr) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "content tool: cannot open font %s\n", file.c_str());
        return nullptr;
    }
    if (name) {
        *name = face->family_name ? face->family_name : "";
        const std::string style = face->style_name ? face->style_name : "";
        if (!style.empty() && style != "Regular") *name += (name->empty() ? "" : " ") + style;
    }
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void FontSet::setFontFiles(const std::string& latin, const std::string& cjk) {
    g_latinFile = latin;
    g_cjkFile = cjk;
}

bool FontSet::open() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    latin_ = openFace(lib, g_latinFile, &latinName_);
    cjk_ = openFace(lib, g_cjkFile);
    return latin_ && cjk_;
}

const FontSet* FontSet::forThisThread() {
    thread_local const FontSet* mine = nullptr;
    thread_local bool tried = false;
    if (!tried) {
        tried = true;
        std::unique_ptr<FontSet> set(new FontSet());
        bool ok = set->open();
        std::lock_guard<std::mutex> lock(g_setsMutex);
        g_sets.push_back(std::move(set));
        if (ok) mine = g_sets.back().get();
    }
    return mine;
}
