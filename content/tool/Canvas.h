// Canvas.h: one picture being drawn (a cairo ARGB surface) and the few drawing idioms every
// painter shares: rounded shapes, the two-tone fill with a darker rim, soft glows and
// outlined lettering. Coordinates are pixels with y pointing down, as cairo has them.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A colour with straight alpha, components 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

Rgba hex(unsigned rgb, double a = 1.0);
// Hue in degrees, saturation and value 0..1.
Rgba hsv(double h, double s, double v, double a = 1.0);
Rgba mix(const Rgba& x, const Rgba& y, double t);
// factor < 1 darkens towards black, > 1 lightens towards white (2 = white).
Rgba shade(const Rgba& c, double factor);
Rgba alpha(const Rgba& c, double a);
// Makes the colour cairo's current source.
inline void source(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

enum class Face { Latin, Chinese };

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    // Flushes drawing and gives the surface (still owned by the canvas).
    cairo_surface_t* surface() const;
    // Encodes the picture as PNG and writes it atomically; false with `error` on failure.
    bool writePng(const std::string& path, std::string& error) const;

    // Paths (they start a new path).
    void roundRect(double x, double y, double w, double h, double r) const;
    void circle(double cx, double cy, double r) const;
    void ellipse(double cx, double cy, double rx, double ry) const;
    void star(double cx, double cy, double outer, double inner, int points, double turnDeg = 0) const;
    void polygon(const std::vector<std::pair<double, double>>& pts) const;

    // Fills and strokes of the current path; `keep` keeps the path for the next one.
    void fill(const Rgba& c, bool keep = false) const;
    void fillVertical(const Rgba& top, const Rgba& bottom, double y0, double y1, bool keep = false) const;
    void fillRadial(const Rgba& inner, const Rgba& outer, double cx, double cy, double r, bool keep = false) const;
    void stroke(const Rgba& c, double width, bool keep = false) const;
    // The house style: light-to-dark vertical gradient of `base` over [y0, y1] and a rim of a
    // darker shade of it.
    void styled(const Rgba& base, double y0, double y1, double rim = 3.0) const;

    // A soft round glow (additive-looking light on transparent black).
    void glow(double cx, double cy, double r, const Rgba& c) const;

    // Lettering centred on (cx, cy): outline of `outlineWidth` first, then the fill. The size
    // is shrunk so the text fits `maxWidth` when that is positive.
    void text(const std::string& utf8, Face face, double size, double cx, double cy, const Rgba& fill,
              const Rgba& outline, double outlineWidth, double maxWidth = 0) const;

    // Lettering in the game's banner style, for one line whose baseline starts at (x, baseline).
    struct Lettering {
        Rgba fillTop, fillBottom;         // the fill's vertical gradient ...
        double gradientTop = 0, gradientBottom = 0;  // ... from this y to this y
        Rgba outline;
        double outlineWidth = 0;          // how far the outline reaches outside the letters
        Rgba shadow;                      // the outlined shape again, under it all
        double shadowOffset = 0;          // down and to the right
    };
    void lettering(const std::string& utf8, Face face, double size, double x, double baseline,
                   const Lettering& style) const;
    // The face's extents and the text's at `size`, set up as text() and lettering() draw;
    // false when the face cannot be opened or lacks a glyph of the text.
    bool measure(const std::string& utf8, Face face, double size, cairo_font_extents_t& font,
                 cairo_text_extents_t& text) const;

private:
    // Sets the face and size on cr_ (no hinting, grey antialiasing); false without fonts.
    bool useFont(Face face, double size) const;

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

using Picture = std::unique_ptr<Canvas>;
