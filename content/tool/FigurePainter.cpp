// FigurePainter.cpp: the drawing helpers every figure picture uses, and the registration of
// all figure pictures. The pictures themselves: heads in FigurePainterHeads.cpp, side-view
// parts, rackets and hats in FigurePainterParts.cpp, front views and list pictures in
// FigurePainterFronts.cpp.
#include "FigurePainter.h"
#include "FigurePainterInternal.h"

#include "Palette.h"
#include "PictureBook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace figurepaint {

// ---------------------------------------------------------------------------------------------
// Drawing helpers (current user space, y down)


// Fills the current path with the house two-tone gradient over [y0, y1] and strokes the rim.
void paintStyled(cairo_t* cr, const Rgba& base, double y0, double y1, double lw, double darkness) {
    // The stops and the rim are all derived from this one shaded colour, so darkness shifts the
    // whole shape together.
    Rgba b = shade(base, darkness);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgba top = shade(b, 1.25), bottom = shade(b, 0.80);
    // The stops sit at y0 and y1 in user space. Parts of the path beyond that range take the
    // nearest end colour, as cairo pads gradients by default.
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped while it is still
    // the current source.
    cairo_pattern_destroy(p);
    if (lw > 0) {
        source(cr, Palette::rim(b));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else {
        // Without a rim the preserved path would survive, and the next shape would be added to it.
        cairo_new_path(cr);
    }
}

// The rim colour is derived from the fill. Both branches use up the path, so callers must build a
// new one for the next shape.
void paintFlat(cairo_t* cr, const Rgba& c, double lw) {
    source(cr, c);
    if (lw > 0) {
        cairo_fill_preserve(cr);
        source(cr, Palette::rim(c));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// For rims that must not follow the fill colour. Unlike the other overload, this one has no branch
// for a missing rim and goes through the stroke for any lw.
void paintFlat(cairo_t* cr, const Rgba& c, double lw, const Rgba& lineColour) {
    source(cr, c);
    cairo_fill_preserve(cr);
    source(cr, lineColour);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// A tube between two points with a radius at each end, closed by round caps.
void tubePath(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Coinciding centres give no direction for the sides, so the larger end alone stands for the
    // tube.
    if (len < 1e-6) {
        cairo_new_path(cr);
        cairo_arc(cr, x0, y0, std::max(r0, r1), 0, 2 * kPi);
        return;
    }
    double a = std::atan2(dy, dx);
    cairo_new_path(cr);
    // Each cap is a half circle facing away from the other end, and cairo joins the two arcs with
    // a straight side. For a tube straight down, a is 90 degrees: the lower cap runs from 0 to 180
    // degrees, the upper from 180 to 360.
    cairo_arc(cr, x1, y1, r1, a - kPi / 2, a + kPi / 2);
    cairo_arc(cr, x0, y0, r0, a + kPi / 2, a + 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turnRad) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turnRad);
    // Neither radius may be zero, since cairo puts the context into an error state on a scale that
    // cannot be inverted.
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring keeps the path but drops the scale, so a later stroke has an even width all round.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        // Starts at the top, as y points down, and alternates tips and notches. Five points give
        // ten corners 36 degrees apart.
        double a = -kPi / 2 + turn + i * kPi / points;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Draws at once and discards whatever path the caller had begun.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    source(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// A small faceted gem with a sparkle: the mark of the richest items.
void gem(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    cairo_new_path(cr);
    // The side corners lie 0.2 r above the centre, which makes the lower point longer than the
    // upper.
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.85, cy - r * 0.2);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.85, cy - r * 0.2);
    cairo_close_path(cr);
    paintStyled(cr, c, cy - r, cy + r, r * 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, cx - r * 0.25, cy - r * 0.35, r * 0.22, 0, 2 * kPi);
    source(cr, Rgba{1, 1, 1, 0.9});
    cairo_fill(cr);
}


// Decoration of a clothing surface inside its outline (the path must be set): stripes by
// pattern, a gloss for the shining tier. The box is the area to cover.
void decorate(cairo_t* cr, const ItemLook& l, double x0, double y0, double x1, double y1, bool vertical) {
    // Low tiers stay plain, and the caller's path is left untouched here.
    if (l.tier < 2) return;
    within(cr, [&] {
        double w = x1 - x0, h = y1 - y0;
        if (l.pattern == 0) {
            // two bands across
            double t = (vertical ? w : h) * 0.14;
            for (int i = 0; i < 2; ++i) {
                // Centres at 0.38 and 0.62 with thickness 0.14: over a height of 100 the bands
                // cover 31 to 45 and 55 to 69.
                double c = 0.38 + i * 0.24;
                if (vertical) cairo_rectangle(cr, x0 + w * c - t / 2, y0, t, h);
                else cairo_rectangle(cr, x0, y0 + h * c - t / 2, w, t);
                source(cr, l.second);
                cairo_fill(cr);
            }
        } else if (l.pattern == 1) {
            // a wide diagonal sash
            cairo_new_path(cr);
            // The corners lie beyond the box so that the sash runs across the surface from corner
            // to corner.
            cairo_move_to(cr, x0 - w * 0.2, y0 + h * 0.15);
            cairo_line_to(cr, x0 + w * 0.15, y0 - h * 0.1);
            cairo_line_to(cr, x1 + w * 0.2, y1 - h * 0.2);
            cairo_line_to(cr, x1 - w * 0.15, y1 + h * 0.1);
            cairo_close_path(cr);
            source(cr, alpha(l.second, 0.95));
            cairo_fill(cr);
        } else {
            // dots / diamonds
            double s = std::max(4.0, std::min(w, h) * 0.28);
            // The minimum spacing of 4 keeps both loops advancing even when one side of the box is
            // zero. A 40 by 100 box gives a spacing of 11.2.
            for (double y = y0 + s * 0.5; y < y1; y += s) {
                // Odd rows shift by half a spacing. Rows sit at 0.5, 1.5, 2.5 spacings, so the
                // cast gives 0, 1, 2 and small rounding errors in y cannot change the row number.
                for (double x = x0 + s * 0.5 + (int((y - y0) / s) % 2) * s * 0.5; x < x1; x += s) {
                    cairo_new_path(cr);
                    cairo_move_to(cr, x, y - s * 0.22);
                    cairo_line_to(cr, x + s * 0.22, y);
                    cairo_line_to(cr, x, y + s * 0.22);
                    cairo_line_to(cr, x - s * 0.22, y);
                    cairo_close_path(cr);
                    source(cr, l.second);
                    cairo_fill(cr);
                }
            }
        }
        // Comes after the pattern so that the gloss lies over it, whichever pattern was drawn.
        if (l.tier >= 4) {
            // a sheen from the upper left
            cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
            cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.0);
            cairo_pattern_add_color_stop_rgba(p, 0.30, 1, 1, 1, 0.35);
            cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.0);
            cairo_set_source(cr, p);
            // Paint ignores paths and covers the whole clip, so only the clip keeps the sheen
            // inside the outline.
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        }
    });
}

}  // namespace figurepaint

namespace {

using namespace figurepaint;

template <typename F>
void addNumbered(PictureBook& book, const std::string& pattern, F make) {
    // The lambda keeps its own copy of make, so the temporary lambdas passed in below may end with
    // their statement. Only the number of the request reaches the painter.
    book.add(pattern, [make](const PaintRequest& r) { return make(r.n); });
}

}  // namespace

void FigurePainter::registerAll(PictureBook& book) {
    addNumbered(book, "head%04d.png", headPicture);
    addNumbered(book, "g_h%04d.png", hatPartPicture);
    addNumbered(book, "trunk%04d.png", trunkPicture);
    // Left and right share one painter for arms, hands, legs and feet; the flag is true for the
    // right side.
    addNumbered(book, "arm_L%04d.png", [](int n) { return armPicture(n, false); });
    addNumbered(book, "arm_R%04d.png", [](int n) { return armPicture(n, true); });
    addNumbered(book, "hand_L%04d.png", [](int n) { return handPicture(n, false); });
    addNumbered(book, "hand_R%04d.png", [](int n) { return handPicture(n, true); });
    addNumbered(book, "buttock%04d.png", buttockPicture);
    addNumbered(book, "leg_L%04d.png", [](int n) { return legPicture(n, false); });
    addNumbered(book, "leg_R%04d.png", [](int n) { return legPicture(n, true); });
    addNumbered(book, "foot_L%04d.png", [](int n) { return footPicture(n, false); });
    addNumbered(book, "foot_R%04d.png", [](int n) { return footPicture(n, true); });
    addNumbered(book, "racket%04d.png", racketPicture);
    addNumbered(book, "body%04d.png", bodyPicture);
    // Up to 99 both body patterns spell the same name, 7 giving body0007.png either way, so they
    // must lead to the same painter.
    addNumbered(book, "body00%02d.png", bodyPicture);
    addNumbered(book, "profile%04d.png", profilePicture);
    // The four item kinds are registered twice: single letters lead to the preview painters, whole
    // words to the list painters.
    addNumbered(book, "h%04d.png", previewHatPicture);
    addNumbered(book, "c%04d.png", previewClothesPicture);
    addNumbered(book, "p%04d.png", previewPantsPicture);
    addNumbered(book, "s%04d.png", previewShoesPicture);
    addNumbered(book, "hat%04d.png", listHatPicture);
    addNumbered(book, "clothes%04d.png", listClothesPicture);
    addNumbered(book, "pants%04d.png", listPantsPicture);
    addNumbered(book, "shoes%04d.png", listShoesPicture);
}
