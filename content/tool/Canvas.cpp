// Canvas.cpp: the shared drawing idioms.
#include "Canvas.h"

#include "FontSet.h"
#include "engine/io/AtomicFile.h"

#include <algorithm>
#include <cmath>

// Turns colours and shapes into pixels through one cairo context per canvas. The path methods
// replace the context's current path, and the fill and stroke methods consume it unless told to
// keep it, so a shape is built first and then painted, often twice. The lettering methods build
// their own path and wrap their work in a cairo save and restore, which brings back font, source
// and line width but not the path.
Rgba hex(unsigned rgb, double a) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Rgba hsv(double h, double s, double v, double a) {
    // The double fmod brings negative hues into range: -30 becomes 330, then 5.5 on the six-sector
    // wheel. That is sector 5 with f = 0.5, which for s = v = 1 gives {1, 0, 0.5}.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    int i = static_cast<int>(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

Rgba mix(const Rgba& x, const Rgba& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// A factor of 1.28 moves each component 28% of the way to 1, so 0.5 becomes 0.64; 0.82 multiplies
// it down to 0.41. Alpha is kept, and factors above 2 stop at white.
Rgba shade(const Rgba& c, double factor) {
    if (factor <= 1.0) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    return mix(c, Rgba{1, 1, 1, c.a}, std::min(1.0, factor - 1.0));
}

Rgba alpha(const Rgba& c, double a) { return {c.r, c.g, c.b, a}; }

// cr_ is created from surface_, so surface_ has to stay declared before it in the class. Round
// joins keep star tips and letter outlines from growing miter spikes.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

cairo_surface_t* Canvas::surface() const {
    cairo_surface_flush(surface_);
    return surface_;
}

bool Canvas::writePng(const std::string& path, std::string& error) const {
    std::string png;
    // cairo hands over the PNG in chunks through a C callback, so the lambda captures nothing and
    // gets the string through closure. The file is not touched until the whole picture is encoded.
    const auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface(), append, &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot encode " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return engine::AtomicFile::write(path, png, error);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) const {
    // Half the shorter side is the largest radius that fits: 100 x 40 with r = 30 is drawn with 20
    // and becomes a pill. cairo_arc joins each arc to the previous point with a line, which makes
    // the straight edges.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    cairo_new_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double r) const {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

// The scale holds only while the path is built; restoring it before a stroke keeps the rim evenly
// wide. Neither radius may be 0, since cairo rejects a scale that cannot be inverted.
void Canvas::ellipse(double cx, double cy, double rx, double ry) const {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

// Corners alternate between the outer and inner radius, starting straight up: five points give ten
// corners 36 degrees apart. A positive turnDeg turns the star clockwise.
void Canvas::star(double cx, double cy, double outer, double inner, int points, double turnDeg) const {
    cairo_new_path(cr_);
    double turn = turnDeg * M_PI / 180.0;
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2 == 0) ? outer : inner;
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr_, x, y);
        else cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& pts) const {
    cairo_new_path(cr_);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr_, pts[i].first, pts[i].second);
        else cairo_line_to(cr_, pts[i].first, pts[i].second);
    }
    cairo_close_path(cr_);
}

void Canvas::fill(const Rgba& c, bool keep) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

// y0 and y1 are canvas positions, not relative to the shape; beyond them cairo extends the end
// colours. The context holds its own reference to the pattern, so it can be released here.
void Canvas::fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1, bool keep) const {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(const Rgba& inner, const Rgba& outer, double cx, double cy, double r, bool keep) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::stroke(const Rgba& c, double width, bool keep) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr_, width);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

// The fill keeps the path for the rim, whose stroke lies half inside and half outside the edge.
// Without a rim the path is dropped by hand, so both ways end with an empty path.
void Canvas::styled(const Rgba& base, double y0, double y1, double rim) const {
    fillVertical(shade(base, 1.28), shade(base, 0.82), y0, y1, true);
    if (rim > 0) stroke(shade(base, 0.5), rim);
    else cairo_new_path(cr_);
}

// The middle stop bends the falloff: at 45% of the radius a full-alpha glow is down to 0.45, where
// a straight ramp would still have 0.55.
void Canvas::glow(double cx, double cy, double r, const Rgba& c) const {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr_, p);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

// Changes the context's font state without undoing it, so callers wrap it in save and restore.
// With hinting off, widths grow in proportion to the size, which the shrinking in text() relies
// on.
bool Canvas::useFont(Face face, double size) const {
    const FontSet* fonts = FontSet::forThisThread();
    if (!fonts) return false;
    cairo_set_font_face(cr_, face == Face::Chinese ? fonts->cjk() : fonts->latin());
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, opts);
    cairo_font_options_destroy(opts);
    cairo_set_font_size(cr_, size);
    return true;
}

void Canvas::text(const std::string& utf8, Face face, double size, double cx, double cy, const Rgba& fill,
                  const Rgba& outline, double outlineWidth, double maxWidth) const {
    if (utf8.empty()) return;
    cairo_save(cr_);
    if (!useFont(face, size)) {
        cairo_restore(cr_);
        return;
    }
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, utf8.c_str(), &ext);
    if (maxWidth > 0 && ext.width + outlineWidth > maxWidth) {
        // Text 180 wide with an outline of 20 and a limit of 100 is set at half the size. The
        // extents are then taken again, since the centring below uses them.
        size *= maxWidth / (ext.width + outlineWidth);
        cairo_set_font_size(cr_, size);
        cairo_text_extents(cr_, utf8.c_str(), &ext);
    }
    // The bearings lead from the pen position to the ink box, so it is the ink that is centred:
    // with height 20, y_bearing -20 and cy 100 the baseline lands at 110.
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, y);
    cairo_text_path(cr_, utf8.c_str());
    if (outlineWidth > 0) {
        cairo_set_source_rgba(cr_, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cr_, outlineWidth);
        cairo_stroke_preserve(cr_);
    }
    cairo_set_source_rgba(cr_, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::lettering(const std::string& utf8, Face face, double size, double x, double baseline,
                       const Lettering& style) const {
    if (utf8.empty()) return;
    cairo_save(cr_);
    if (!useFont(face, size)) {
        cairo_restore(cr_);
        return;
    }
    const double stroke = 2 * style.outlineWidth;  // a stroke reaches half its width outside
    const auto letters = [&](double dx, double dy) {
        cairo_new_path(cr_);
        cairo_move_to(cr_, x + dx, baseline + dy);
        cairo_text_path(cr_, utf8.c_str());
    };
    // The shadow is drawn opaque into a group and laid down at its alpha once, so where the
    // outline overlaps the fill it does not come out darker.
    if (style.shadow.a > 0) {
        // Rgba defaults to alpha 1, so a style without a shadow has to set shadow.a to 0 to skip
        // this block.
        cairo_push_group(cr_);
        letters(style.shadowOffset, style.shadowOffset);
        source(cr_, alpha(style.shadow, 1.0));
        if (stroke > 0) {
            cairo_set_line_width(cr_, stroke);
            cairo_stroke_preserve(cr_);
        }
        cairo_fill(cr_);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, style.shadow.a);
    }
    letters(0, 0);
    if (stroke > 0) {
        source(cr_, style.outline);
        cairo_set_line_width(cr_, stroke);
        cairo_stroke_preserve(cr_);
    }
    // The gradient's ends are canvas positions, so they have to move along with the baseline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, style.gradientTop, 0, style.gradientBottom);
    cairo_pattern_add_color_stop_rgba(p, 0, style.fillTop.r, style.fillTop.g, style.fillTop.b, style.fillTop.a);
    cairo_pattern_add_color_stop_rgba(p, 1, style.fillBottom.r, style.fillBottom.g, style.fillBottom.b,
                                      style.fillBottom.a);
    cairo_set_source(cr_, p);
    cairo_fill(cr_);
    cairo_pattern_destroy(p);
    cairo_restore(cr_);
}

// When the face cannot be opened neither output is written; when a glyph is missing both are
// filled in although the result is false.
bool Canvas::measure(const std::string& utf8, Face face, double size, cairo_font_extents_t& font,
                     cairo_text_extents_t& text) const {
    cairo_save(cr_);
    bool ok = useFont(face, size);
    if (ok) {
        cairo_font_extents(cr_, &font);
        cairo_text_extents(cr_, utf8.c_str(), &text);
        // Glyph 0 is the face's "missing" box.
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        ok = cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr_), 0, 0, utf8.c_str(), -1, &glyphs, &count,
                                              nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS;
        for (int i = 0; ok && i < count; ++i) ok = glyphs[i].index != 0;
        cairo_glyph_free(glyphs);
    }
    cairo_restore(cr_);
    return ok;
}
