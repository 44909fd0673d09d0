// FigurePainter.cpp: figure parts, heads, hats, rackets, previews, bodies and item pictures.
//
// Sections: drawing helpers; heads; side-view parts; rackets; hats; front views (bodies,
// preview pieces); list pictures; registration.
#include "FigurePainter.h"

#include "Palette.h"
#include "PictureBook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Paints the characters, their equipment and the small pictures of both, chosen by the number in
// the file name. The picture functions fetch colours and tier from Palette, create a Canvas and
// call shared drawing functions, so one hat, shoe or trousers drawing serves several views.
// Painting uses up a cairo path, which is why outlines are small functions that are called again
// before each step. Later paint covers earlier paint, so the order of the calls is the depth
// order. Court parts have y down, while most of the preview figure is laid out with y up.
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Drawing helpers (current user space, y down)


// Fills the current path with the house two-tone gradient over [y0, y1] and strokes the rim.
void paintStyled(cairo_t* cr, const Rgba& base, double y0, double y1, double lw, double darkness = 1.0) {
    Rgba b = shade(base, darkness);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    // The y0 end gets the lighter shade and the y1 end the darker one. Both derive from the base
    // after the darkness factor, so a far limb keeps the same contrast as a near one.
    Rgba top = shade(b, 1.25), bottom = shade(b, 0.80);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    if (lw > 0) {
        source(cr, Palette::rim(b));
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else {
        // The fill kept the path for a possible rim, so without a rim it has to be dropped here.
        // Either way the path is gone afterwards, and a caller that wants to decorate must build
        // its outline again.
        cairo_new_path(cr);
    }
}

// Plain fill with an optional rim in the matching rim colour. Both branches leave an empty path.
void paintFlat(cairo_t* cr, const Rgba& c, double lw = 0) {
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

// Variant for a line colour that does not follow from the fill, such as the skin rim around the
// white of an eye. It always strokes, so it expects a positive width.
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
    // With both ends in one place there is no direction to work with, so the tube becomes a circle
    // with the larger radius.
    if (len < 1e-6) {
        cairo_new_path(cr);
        cairo_arc(cr, x0, y0, std::max(r0, r1), 0, 2 * kPi);
        return;
    }
    double a = std::atan2(dy, dx);
    cairo_new_path(cr);
    // The cap at the far end runs through the tube's direction, the next one through the opposite
    // direction, and cairo joins them with the straight sides. For a tube pointing straight down,
    // a is 90 degrees and the first arc goes from 0 over 90 to 180.
    cairo_arc(cr, x1, y1, r1, a - kPi / 2, a + kPi / 2);
    cairo_arc(cr, x0, y0, r0, a + kPi / 2, a + 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turnRad = 0) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turnRad);
    // The scale is active only while the path is built. Paths survive the restore, so a later
    // stroke has an even width instead of one squeezed with the ellipse. Neither radius may be
    // zero, as cairo refuses such a scale and the context stays in an error state.
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        // Outer and inner corners alternate, half a step apart: five points give ten corners 36
        // degrees apart. The first tip points to negative y, which is up in y-down space.
        double a = -kPi / 2 + turn + i * kPi / points;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Starts a new path, so it must not be called while another outline is still being built.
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
    // The widest place lies 0.2 r above the middle, which makes the lower facet longer. The white
    // dot at the upper left marks the light.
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

// Clips to the current path, runs the decoration, and restores.
template <typename F>
void within(cairo_t* cr, F&& decorate) {
    cairo_save(cr);
    // Clipping uses up the path, so the decoration starts with an empty one and may paint past the
    // outline. The restore then lifts the clip along with changes of colour, width or transform.
    cairo_clip(cr);
    decorate();
    cairo_restore(cr);
}

// Decoration of a clothing surface inside its outline (the path must be set): stripes by
// pattern, a gloss for the shining tier. The box is the area to cover.
void decorate(cairo_t* cr, const ItemLook& l, double x0, double y0, double x1, double y1, bool vertical) {
    // Tiers 0 and 1 stay plain. In this case the outline remains set, so callers begin a new path
    // afterwards instead of relying on either state.
    if (l.tier < 2) return;
    within(cr, [&] {
        double w = x1 - x0, h = y1 - y0;
        if (l.pattern == 0) {
            // two bands across
            double t = (vertical ? w : h) * 0.14;
            for (int i = 0; i < 2; ++i) {
                // Band centres at 38 and 62 percent, each band 14 percent thick. On the trunk,
                // with y from 1 to 33, the bands are 4.48 high around 13.16 and 20.84.
                double c = 0.38 + i * 0.24;
                if (vertical) cairo_rectangle(cr, x0 + w * c - t / 2, y0, t, h);
                else cairo_rectangle(cr, x0, y0 + h * c - t / 2, w, t);
                source(cr, l.second);
                cairo_fill(cr);
            }
        } else if (l.pattern == 1) {
            // a wide diagonal sash
            cairo_new_path(cr);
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
            for (double y = y0 + s * 0.5; y < y1; y += s) {
                // Odd rows shift by half a step to form a lattice. As y always sits half a step
                // inside its row, the division gives 0.5, 1.5 and so on, so rounding errors cannot
                // push the cut-off value into another row.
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
        if (l.tier >= 4) {
            // a sheen from the upper left
            cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
            cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.0);
            cairo_pattern_add_color_stop_rgba(p, 0.30, 1, 1, 1, 0.35);
            cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.0);
            cairo_set_source(cr, p);
            // Paints the whole clip region, that is, just the garment. The gleam peaks at 30
            // percent of the diagonal and is gone at 45.
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        }
    });
}

// ---------------------------------------------------------------------------------------------
// Heads. Drawn in face units: the face circle has radius 1 around (0, 0), y down. `turn` 0 is
// a front view; larger values turn the face towards the right (the figure faces the net).

struct HeadPen {
    cairo_t* cr;
    double unit;  // pixels per face unit, to keep line widths in pixels
    // Line widths follow the scale of the head, so pixels are divided by it: 2.4 pixels on a head
    // of radius 25 become 0.096 face units.
    double lw(double px) const { return px / unit; }
};

// Builds the eye in layers: white, iris, pupil and highlight. Iris and pupil sit slightly right of
// and below the centre, so the gaze follows the way the head turns. The sizes are fractions of w
// and h, which lets the caller narrow the far eye by w alone.
void eye(const HeadPen& p, const CharacterLook& c, double x, double y, double w, double h, bool female) {
    cairo_t* cr = p.cr;
    ellipsePath(cr, x, y, w, h);
    paintFlat(cr, Rgba{1, 1, 1, 1}, p.lw(1.2), Palette::rim(c.skin));
    ellipsePath(cr, x + w * 0.15, y + h * 0.1, w * 0.62, h * 0.78);
    paintFlat(cr, c.eyes);
    ellipsePath(cr, x + w * 0.18, y + h * 0.15, w * 0.3, h * 0.4);
    paintFlat(cr, hex(0x141018));
    cairo_new_path(cr);
    cairo_arc(cr, x - w * 0.05, y - h * 0.3, std::max(w, h) * 0.18, 0, 2 * kPi);
    source(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
    if (female) {
        // upper lid with lashes
        cairo_new_path(cr);
        // The lid spans about 202 to 346 degrees, which is the upper side with y down. The short
        // line after it adds a lash on the right.
        cairo_arc(cr, x, y + h * 0.15, w * 1.08, kPi * 1.12, kPi * 1.92);
        source(cr, hex(0x1d1416));
        cairo_set_line_width(cr, p.lw(1.6));
        cairo_stroke(cr);
        line(cr, x + w * 0.95, y - h * 0.45, x + w * 1.35, y - h * 0.8, hex(0x1d1416), p.lw(1.3));
    }
}

void brow(const HeadPen& p, double x, double y, double w, double tilt, const Rgba& c, double thick) {
    // A positive tilt lowers the left end and raises the right one. drawHead passes opposite signs
    // for the two brows, so they mirror each other.
    tubePath(p.cr, x - w, y + tilt, p.lw(thick) , x + w, y - tilt, p.lw(thick * 0.8));
    paintFlat(p.cr, c);
}

// Draws one of four shapes by kind: 0 the grin, 1 the smile, 2 the smirk, and others the flat
// line. Callers leave the call out for covered mouths, since a negative kind would end in the flat
// line too.
void mouth(const HeadPen& p, const CharacterLook& c, double x, double y, double w, int kind) {
    cairo_t* cr = p.cr;
    Rgba dark = hex(0x5a1e22);
    if (kind == 0) {  // open grin with teeth
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, y - w * 0.15);
        cairo_curve_to(cr, x - w * 0.6, y + w * 0.9, x + w * 0.6, y + w * 0.9, x + w, y - w * 0.15);
        cairo_close_path(cr);
        paintFlat(cr, dark, p.lw(1.0), dark);
        cairo_new_path(cr);
        cairo_rectangle(cr, x - w * 0.75, y - w * 0.1, w * 1.5, w * 0.28);
        source(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
    } else if (kind == 1) {  // smile
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, y - w * 0.2);
        cairo_curve_to(cr, x - w * 0.4, y + w * 0.5, x + w * 0.4, y + w * 0.5, x + w, y - w * 0.2);
        source(cr, dark);
        cairo_set_line_width(cr, p.lw(1.6));
        cairo_stroke(cr);
    } else if (kind == 2) {  // smirk with fangs
        cairo_new_path(cr);
        cairo_move_to(cr, x - w, y);
        cairo_curve_to(cr, x - w * 0.3, y + w * 0.35, x + w * 0.4, y + w * 0.2, x + w, y - w * 0.35);
        source(cr, dark);
        cairo_set_line_width(cr, p.lw(1.6));
        cairo_stroke(cr);
        for (int i = 0; i < 2; ++i) {
            // Two fangs, 0.35 w to each side of the middle, drawn over the lip line so that they
            // hang from it.
            double fx = x - w * 0.35 + i * w * 0.7;
            cairo_new_path(cr);
            cairo_move_to(cr, fx - w * 0.14, y + w * 0.12);
            cairo_line_to(cr, fx + w * 0.14, y + w * 0.1);
            cairo_line_to(cr, fx, y + w * 0.55);
            cairo_close_path(cr);
            paintFlat(cr, Rgba{1, 1, 1, 1}, p.lw(0.7), dark);
        }
    } else {  // determined flat line
        line(cr, x - w, y, x + w, y - w * 0.1, dark, p.lw(1.8));
    }
    (void)c;
}

void drawHead(cairo_t* cr, const CharacterLook& c, double cx, double cy, double radius, double turn, bool neck) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // From here on lengths are in face units, and so are the positions of the hair, the mask and
    // the jewels. The same numbers serve a head of radius 25 on the court and one of 34 in the
    // preview.
    cairo_scale(cr, radius, radius);
    HeadPen p{cr, radius};
    // The last digit selects the features, while the colours come from the look itself. An n of 0
    // to 9 decides each branch below.
    const int n = c.number % 10;
    // Eyes, nose and mouth are placed from this line, which moves right with the turn. For the
    // court's turn of 0.45 it lies at 0.2475.
    const double fx = 0.55 * turn;  // the face's centre line
    Rgba skin = c.skin;
    const double rim = p.lw(2.4);

    // --- behind the face
    if (n == 1) {  // ponytail
        // Whatever belongs behind the head is painted before the face disc, which then hides the
        // inner parts. Moving one of these branches below the face would put the hair over the
        // features.
        tubePath(cr, -0.7 + turn * 0.2, -0.35, 0.32, -1.35 + turn * 0.1, 0.55, 0.18);
        paintStyled(cr, c.hair, -0.5, 0.7, rim);
        ellipsePath(cr, -0.78 + turn * 0.2, -0.35, 0.16, 0.22);
        paintFlat(cr, c.accent, p.lw(1.2));
    } else if (n == 2) {  // fur ring
        ellipsePath(cr, 0, 0.05, 1.22, 1.18);
        paintStyled(cr, c.hair, -1.2, 1.2, rim);
    } else if (n == 3) {  // hood and flying headband tails
        tubePath(cr, -0.8, -0.35, 0.12, -1.5, -0.1, 0.08);
        paintFlat(cr, c.accent, p.lw(1.2));
        tubePath(cr, -0.8, -0.3, 0.1, -1.45, 0.25, 0.07);
        paintFlat(cr, c.accent, p.lw(1.2));
    } else if (n == 5) {  // high cape collar: two stiff points behind the head
        // The factor sd is -1 and then 1, so one set of points gives both collar tips as mirror
        // images. A loop step of 2 skips zero.
        for (int sd = -1; sd <= 1; sd += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, sd * 0.2, 1.05);
            cairo_curve_to(cr, sd * 0.9, 0.95, sd * 1.25, 0.6, sd * 1.45, -0.25);
            cairo_curve_to(cr, sd * 1.2, 0.05, sd * 1.0, 0.2, sd * 0.75, 0.35);
            cairo_close_path(cr);
            paintStyled(cr, c.accent, -0.25, 1.05, rim);
            cairo_new_path(cr);
            cairo_move_to(cr, sd * 0.35, 1.0);
            cairo_curve_to(cr, sd * 0.95, 0.85, sd * 1.15, 0.55, sd * 1.3, -0.05);
            source(cr, hex(0x141218));
            cairo_set_line_width(cr, p.lw(2.5));
            cairo_stroke(cr);
        }
    } else if (n == 6) {  // wild hair cloud
        for (int i = 0; i < 9; ++i) {
            // Nine puffs from 99 to about 272 degrees cover the left side and the top; the second
            // loop adds five on the right, from -9 to 63 degrees.
            double a = kPi * (0.55 + i * 0.12) + turn * 0.3;
            double x = std::cos(a) * 0.95 - turn * 0.25, y = std::sin(a) * 0.85 - 0.1;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 0.34, 0, 2 * kPi);
            paintStyled(cr, c.hair, y - 0.34, y + 0.34, rim);
        }
        for (int i = 0; i < 5; ++i) {
            double a = kPi * (-0.05 + i * 0.1);
            double x = std::cos(a) * 0.98, y = std::sin(a) * 0.8 - 0.1;
            // On a turned head the face side must stay free of hair. At the court's turn of 0.45
            // only the last puff, at x = 0.44, remains.
            if (turn > 0.2 && x > 0.5) continue;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 0.3, 0, 2 * kPi);
            paintStyled(cr, c.hair, y - 0.3, y + 0.3, rim);
        }
    } else if (n == 7) {  // long braid
        for (int i = 0; i < 5; ++i) {
            // Five beads, each 0.32 lower and a little farther left than the one before, with a
            // shrinking width. The accent tie ends the braid below the last one.
            double x = -0.75 + turn * 0.15 - i * 0.08, y = 0.1 + i * 0.32;
            ellipsePath(cr, x, y, 0.24 - i * 0.02, 0.2);
            paintStyled(cr, c.hair, y - 0.2, y + 0.2, rim);
        }
        ellipsePath(cr, -1.12 + turn * 0.15, 1.65, 0.12, 0.1);
        paintFlat(cr, c.accent, p.lw(1.0));
    } else if (n == 8) {  // bob
        cairo_new_path(cr);
        cairo_move_to(cr, -1.15, -0.2);
        cairo_curve_to(cr, -1.3, 0.5, -1.0, 0.95, -0.55, 0.95);
        cairo_line_to(cr, 0.4 + turn * 0.5, 0.6);
        cairo_line_to(cr, 1.1, -0.2);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, -0.2, 1.0, rim);
    } else if (n == 9) {  // long flowing hair
        cairo_new_path(cr);
        cairo_move_to(cr, -1.1, -0.4);
        cairo_curve_to(cr, -1.45, 0.6, -1.5, 1.3, -1.05, 1.75);
        cairo_curve_to(cr, -0.6, 1.5, -0.2, 1.2, 0.2, 0.9);
        cairo_line_to(cr, 1.0, -0.2);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, -0.4, 1.7, rim);
    } else if (n == 0 || n == 4) {
        // short hair at the back of the head
        ellipsePath(cr, -0.35 + turn * 0.1, -0.1, 0.78, 0.85);
        paintStyled(cr, c.hair, -1, 0.8, rim);
    }

    if (neck) {
        // Painted before the face, so the chin covers its upper end. It leans with the face's
        // centre line, and on the court head it reaches down to the anchor.
        tubePath(cr, fx * 0.3 + 0.12, 0.7, 0.28, fx * 0.3 + 0.18, 1.2, 0.25);
        paintStyled(cr, shade(skin, 0.9), 0.7, 1.2, rim);
    }

    // --- ears (the near one only when turned)
    auto ear = [&](double x, bool pointy, bool monkey) {
        if (monkey) {
            cairo_new_path(cr);
            cairo_arc(cr, x, 0.0, 0.36, 0, 2 * kPi);
            paintStyled(cr, c.hair, -0.36, 0.36, rim);
            cairo_new_path(cr);
            cairo_arc(cr, x, 0.0, 0.2, 0, 2 * kPi);
            paintFlat(cr, shade(skin, 1.05));
        } else if (pointy) {
            cairo_new_path(cr);
            // Mirrors the pointed ear by the side it stands on, so the tip points away from the
            // face on both sides.
            double s = x < 0 ? -1 : 1;
            cairo_move_to(cr, x - s * 0.05, -0.2);
            cairo_line_to(cr, x + s * 0.45, -0.55);
            cairo_line_to(cr, x + s * 0.1, 0.3);
            cairo_close_path(cr);
            paintStyled(cr, skin, -0.55, 0.3, rim);
        } else {
            ellipsePath(cr, x, 0.1, 0.2, 0.27);
            paintStyled(cr, skin, -0.2, 0.4, rim);
        }
    };
    bool monkeyEars = n == 2, pointy = n == 5;
    // Ears are painted before the face disc, so only the part outside it shows: a round ear at
    // 0.98 with half-width 0.2 sticks out to 1.18. Character 3 gets none because of the hood.
    if (n != 3) {
        if (turn < 0.15) {
            ear(-0.98, pointy, monkeyEars);
            ear(0.98, pointy, monkeyEars);
        } else {
            ear(-0.95 + turn * 1.1, pointy, monkeyEars);
        }
    }

    // --- face
    ellipsePath(cr, 0, 0, 1.02, 1.0);
    paintStyled(cr, skin, -1, 1, rim);
    if (n == 2) {  // muzzle
        ellipsePath(cr, fx + 0.05, 0.48, 0.62, 0.45);
        paintFlat(cr, shade(skin, 1.12));
    }
    if (n == 3) {  // hood over everything but an eye band
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1.06, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, -1.2, -0.2, 2.4, 0.55);
        // With this rule the overlap of circle and band counts as outside. The clip then leaves
        // the strip from y = -0.2 to 0.35 open, where the skin painted before stays visible.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        within(cr, [&] {
            // The clip used up the path, so the same outline is built again for the fill. It is
            // filled without a rim, because a rim would also run along the eye opening.
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.06, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, -1.2, -0.2, 2.4, 0.55);
            paintStyled(cr, c.main, -1, 1, 0);
        });
        // The fill rule belongs to the context, and the restore inside the helper only returns to
        // the even-odd state set before it. Without this line later shapes of this head would be
        // filled by that rule.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1.06, 0, 2 * kPi);
        source(cr, Palette::rim(c.main));
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
        // purple mask over the mouth
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, 0.35);
        cairo_line_to(cr, 1.0, 0.35);
        cairo_curve_to(cr, 0.9, 0.9, 0.4, 1.08, 0, 1.08);
        cairo_curve_to(cr, -0.4, 1.08, -0.9, 0.9, -1.0, 0.35);
        cairo_close_path(cr);
        paintStyled(cr, c.accent, 0.35, 1.1, rim);
        // headband knot
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.42, 2.1, 0.2);
        paintFlat(cr, c.accent, p.lw(1.2));
    }
    // cheeks
    if (!c.male || n == 2 || n == 0) {
        ellipsePath(cr, fx - 0.5 + turn * 0.1, 0.42, 0.17, 0.1);
        source(cr, Rgba{1.0, 0.45, 0.45, 0.35});
        cairo_fill(cr);
        // On a head turned by 0.3 or more the far cheek is left out.
        if (turn < 0.3) {
            ellipsePath(cr, fx + 0.5, 0.42, 0.17, 0.1);
            source(cr, Rgba{1.0, 0.45, 0.45, 0.35});
            cairo_fill(cr);
        }
    }

    // --- eyes and brows
    const bool female = !c.male;
    double ew = female ? 0.2 : 0.16, eh = female ? 0.25 : 0.2;
    double eyeY = 0.1;
    // The eyes move closer together as the head turns. For 0.45 the half distance is 0.303, which
    // puts the near eye at x = -0.056 and the far one at 0.551.
    double nearX = fx - 0.36 * (1 - 0.35 * turn), farX = fx + 0.36 * (1 - 0.35 * turn);
    // Foreshortens the far eye, its lens and its brow in width only: 0.7975 at a turn of 0.45.
    double farScale = 1 - 0.45 * turn;
    if (n == 6) {  // round glasses behind the eyes
        // The tinted lenses go under the eyes and the frames over them in the second loop further
        // down, so the eyes are not dulled by the glass.
        for (double x : {nearX, farX}) {
            // Comparing doubles for equality works here because the loop copies these very values,
            // and near and far differ for the turns in use.
            double s = x == farX ? farScale : 1.0;
            ellipsePath(cr, x, eyeY, 0.28 * s, 0.28);
            source(cr, Rgba{0.85, 1.0, 0.9, 0.45});
            cairo_fill(cr);
        }
    }
    if (n == 8) {
        // narrow, sharp eyes
        eh *= 0.7;
    }
    if (n == 5) {
        // A violet shade under the near eye, painted first so that the eye covers its upper part.
        ellipsePath(cr, nearX, eyeY + 0.12, 0.2, 0.12);
        source(cr, Rgba{0.5, 0.4, 0.6, 0.35});
        cairo_fill(cr);
    }
    eye(p, c, nearX, eyeY, ew, eh, female);
    eye(p, c, farX, eyeY, ew * farScale, eh, female);
    if (n == 6) {
        for (double x : {nearX, farX}) {
            double s = x == farX ? farScale : 1.0;
            ellipsePath(cr, x, eyeY, 0.28 * s, 0.28);
            source(cr, hex(0x2d3a2d));
            cairo_set_line_width(cr, p.lw(2.0));
            cairo_stroke(cr);
        }
        line(cr, nearX + 0.28, eyeY, farX - 0.28 * farScale, eyeY, hex(0x2d3a2d), p.lw(2.0));
    }
    Rgba browC = shade(n == 4 || n == 6 || n == 9 ? c.hair : c.hair, n == 4 || n == 6 ? 0.85 : 0.9);
    // Brow thickness in pixels: heaviest for character 4, medium for other male characters and
    // thin for female ones.
    double bThick = n == 4 ? 3.2 : c.male ? 2.4 : 1.6;
    double tilt = (n == 0 || n == 3 || n == 8) ? 0.07 : (n == 5 ? 0.1 : -0.02);
    if (n != 3) {
        brow(p, nearX, eyeY - 0.33, 0.2, tilt, browC, bThick);
        brow(p, farX, eyeY - 0.33, 0.2 * farScale, -tilt, browC, bThick);
    }

    // --- nose and mouth
    if (n != 3 && n != 8) {
        cairo_new_path(cr);
        // The nose moves further with the turn than the eyes do, by 0.35 on top of the centre
        // line, which suggests a profile.
        double nx = fx + 0.08 + turn * 0.35;
        cairo_move_to(cr, nx, 0.22);
        cairo_curve_to(cr, nx + 0.12, 0.32, nx + 0.1, 0.4, nx - 0.04, 0.42);
        source(cr, Palette::rim(skin));
        cairo_set_line_width(cr, p.lw(1.4));
        cairo_stroke(cr);
    }
    // Characters 0, 2 and 6 grin, 5 smirks, 7 has the flat line, and 1, 4 and 9 smile. The value
    // -1 for 3 and 8 means no mouth, as their masks cover that place.
    int mouthKind = n == 0 ? 0 : n == 5 ? 2 : n == 3 || n == 8 ? -1 : n == 7 ? 3 : n == 2 || n == 6 ? 0 : 1;
    if (mouthKind >= 0) mouth(p, c, fx + turn * 0.1, 0.62, 0.22, mouthKind);
    if (!c.male && n != 8) {
        // a touch of lip colour
        ellipsePath(cr, fx + turn * 0.1, 0.66, 0.1, 0.04);
        source(cr, n == 9 ? Rgba{0.3, 0.6, 0.95, 0.8} : Rgba{0.9, 0.3, 0.4, 0.6});
        cairo_fill(cr);
    }

    // --- hair over the top of the head (the hat covers it on the court, but the result screen,
    // the bodies and the profiles show it)
    auto hairCap = [&](double hairline, double wave, const Rgba& col) {
        cairo_save(cr);
        cairo_new_path(cr);
        // Limits the hair to a disc slightly larger than the face, so the outline below may run
        // far outside without showing.
        cairo_arc(cr, 0, 0, 1.04, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -1.2, hairline + 0.25);
        for (int i = 0; i <= 8; ++i) {
            double x = -1.2 + i * 0.3;
            // The hairline is a zigzag of nine points 0.3 apart, with odd points lowered by the
            // wave. It drops toward the temples with the cube of the distance: at x = -1.2 it is
            // 0.25 lower, exactly where the path began. Near the face's centre line it dips by
            // another 0.05.
            double y = hairline + (i % 2 ? wave : 0) + (std::fabs(x - fx) < 0.35 ? 0.05 : 0) + 0.25 * std::pow(std::fabs(x) / 1.2, 3);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, 1.2, -1.2);
        cairo_line_to(cr, -1.2, -1.2);
        cairo_close_path(cr);
        paintStyled(cr, col, -1.1, hairline, 0);
        // The clip has to be lifted before the outline is stroked, otherwise the outer half of the
        // line would be trimmed.
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1.0, kPi * 1.05, kPi * 1.95);
        source(cr, Palette::rim(col));
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
    };
    // Characters 3 and 5 have no case: the hood covers one head, and the other gets a hairline
    // with a peak further down.
    switch (n) {
        case 0: hairCap(-0.5, 0.04, c.hair); break;
        case 1: hairCap(-0.42, 0.06, c.hair); break;
        case 2: hairCap(-0.55, 0.08, c.hair); break;
        case 4: hairCap(-0.62, 0.1, c.hair); break;
        case 6: hairCap(-0.58, 0.12, c.hair); break;
        case 7: hairCap(-0.45, 0.05, c.hair); break;
        case 8: hairCap(-0.4, 0.04, c.hair); break;
        case 9: hairCap(-0.45, 0.06, c.hair); break;
        default: break;
    }

    // --- in front of the face
    if (n == 0) {  // headband and a plaster on the cheek
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.52, 2.1, 0.2);
        // Two clips are combined, the band's rectangle and a disc of radius 1.03. The band thus
        // ends at the round edge of the head instead of jutting out as a bar.
        within(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.03, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_rectangle(cr, -1.05, -0.52, 2.1, 0.2);
            paintFlat(cr, c.main);
        });
        cairo_save(cr);
        cairo_translate(cr, fx + 0.55, 0.42);
        cairo_rotate(cr, 0.5);
        // Two crossed strips, drawn in a space that is moved to the cheek and turned by half a
        // radian.
        cairo_rectangle(cr, -0.17, -0.06, 0.34, 0.12);
        paintFlat(cr, hex(0xf3e1c8), p.lw(1.0));
        cairo_rectangle(cr, -0.06, -0.17, 0.12, 0.34);
        paintFlat(cr, hex(0xf3e1c8), p.lw(1.0));
        cairo_restore(cr);
    } else if (n == 1) {  // sweatband and freckles
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.5, 2.1, 0.18);
        within(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.03, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_rectangle(cr, -1.05, -0.5, 2.1, 0.18);
            paintFlat(cr, c.main);
        });
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, fx - 0.55 + i * 0.09, 0.36 + (i % 2) * 0.05, 0.025, 0, 2 * kPi);
            source(cr, hex(0xb8734a));
            cairo_fill(cr);
        }
        // fringe
        cairo_new_path(cr);
        cairo_move_to(cr, -0.95, -0.3);
        cairo_curve_to(cr, -0.6, -0.15, -0.2, -0.2, 0.1, -0.32);
        cairo_line_to(cr, 0.3, -0.9);
        cairo_line_to(cr, -0.9, -0.8);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, -0.9, -0.2, rim);
    } else if (n == 2) {  // golden circlet with a ruby
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.1, -0.5, 2.2, 0.17);
        paintStyled(cr, c.accent, -0.5, -0.33, rim);
        // The stone sits on the face's centre line, so it moves along when the head turns.
        gem(cr, fx, -0.42, 0.13, hex(0xe3262b));
    } else if (n == 4) {  // beard, moustache and a star earring
        cairo_new_path(cr);
        cairo_move_to(cr, -0.95, 0.15);
        // The beard reaches 1.95 below the face centre. On the court head that is 30 + 1.95 * 25 =
        // 78.75 in a picture 80 high, so there is no room left for a longer one.
        cairo_curve_to(cr, -0.9, 1.2, -0.3, 1.85, fx + 0.1, 1.95);
        cairo_curve_to(cr, 0.5, 1.85, 0.95, 1.2, 0.95 + turn * 0.1, 0.15);
        cairo_curve_to(cr, 0.6, 0.5, 0.3, 0.75, fx, 0.78);
        cairo_curve_to(cr, -0.3, 0.75, -0.6, 0.5, -0.95, 0.15);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, 0.1, 1.9, rim);
        // One half of the moustache for each sign, mirrored at the face's centre line.
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, fx + 0.02, 0.5);
            cairo_curve_to(cr, fx + s * 0.25, 0.4, fx + s * 0.45, 0.55, fx + s * 0.55, 0.7);
            cairo_curve_to(cr, fx + s * 0.35, 0.65, fx + s * 0.15, 0.62, fx + 0.02, 0.62);
            cairo_close_path(cr);
            paintStyled(cr, c.hair, 0.4, 0.7, p.lw(1.4));
        }
        // Uses the same x as the near ear of a turned head, and is painted after the beard so that
        // it hangs in front of it.
        starPath(cr, -0.95 + turn * 1.1, 0.5, 0.16, 0.07, 5);
        paintFlat(cr, c.accent, p.lw(1.0));
    } else if (n == 5) {  // widow's peak
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, -0.2);
        cairo_curve_to(cr, -0.8, -0.6, -0.4, -0.55, fx, -0.25);
        cairo_curve_to(cr, 0.4, -0.55, 0.8, -0.6, 1.0, -0.2);
        cairo_line_to(cr, 1.0, -1.05);
        cairo_line_to(cr, -1.0, -1.05);
        cairo_close_path(cr);
        // The first path only serves as the clip and is used up by it. The shape is then built
        // once more and filled inside both itself and the head's disc, which trims the upper
        // corners.
        within(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.03, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -1.0, -0.2);
            cairo_curve_to(cr, -0.8, -0.6, -0.4, -0.55, fx, -0.25);
            cairo_curve_to(cr, 0.4, -0.55, 0.8, -0.6, 1.0, -0.2);
            cairo_line_to(cr, 1.0, -1.05);
            cairo_line_to(cr, -1.0, -1.05);
            cairo_close_path(cr);
            paintStyled(cr, c.hair, -1, -0.2, 0);
        });
    } else if (n == 6) {  // goggles pushed up
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.55, 2.1, 0.12);
        paintFlat(cr, hex(0x3a3a3a));
        // The goggles take their positions from the eyes and so follow the turn without a
        // calculation of their own.
        for (double x : {nearX, farX}) {
            ellipsePath(cr, x, -0.5, 0.22, 0.16);
            paintStyled(cr, c.accent, -0.66, -0.34, p.lw(1.6));
        }
    } else if (n == 7) {  // leaf headband and face paint
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.52, 2.1, 0.16);
        paintFlat(cr, shade(c.accent, 0.8), p.lw(1.0));
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_translate(cr, -0.7 + i * 0.18, -0.55);
            // Fans the three leaves out: each is turned 0.35 radians further and stands 0.18 to
            // the right of the one before.
            cairo_rotate(cr, -0.9 + i * 0.35);
            ellipsePath(cr, 0, -0.2, 0.1, 0.24);
            paintStyled(cr, c.accent, -0.45, 0.05, p.lw(1.0));
            cairo_restore(cr);
        }
        for (int i = 0; i < 2; ++i) {
            line(cr, fx - 0.7, 0.3 + i * 0.13, fx - 0.42, 0.27 + i * 0.13, c.accent, p.lw(2.2));
        }
        cairo_new_path(cr);
        cairo_arc(cr, -0.9 + turn * 1.1, 0.45, 0.12, 0, 2 * kPi);
        source(cr, Palette::gold());
        cairo_set_line_width(cr, p.lw(1.6));
        cairo_stroke(cr);
    } else if (n == 8) {  // face mask and a fringe over one eye
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, 0.3);
        cairo_curve_to(cr, -0.4, 0.22, 0.4, 0.22, 1.0, 0.3);
        cairo_curve_to(cr, 0.9, 0.9, 0.4, 1.08, 0, 1.08);
        cairo_curve_to(cr, -0.4, 1.08, -0.9, 0.9, -1.0, 0.3);
        cairo_close_path(cr);
        paintStyled(cr, c.main, 0.25, 1.1, rim);
        line(cr, fx - 0.6, 0.6, fx + 0.6, 0.6, shade(c.main, 1.4), p.lw(1.0));
        cairo_new_path(cr);
        cairo_move_to(cr, -1.05, -0.25);
        // The lower edge ends 0.2 past the far eye, so the fringe keeps hanging over that eye at
        // other turns as well.
        cairo_curve_to(cr, -0.7, -0.1, -0.2, 0.05, farX + 0.2, 0.02);
        cairo_curve_to(cr, farX, -0.3, 0.6, -0.6, 0.9, -0.85);
        cairo_line_to(cr, -0.9, -0.85);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, -0.85, 0.05, rim);
        // The scar is painted after the eye and the fringe and runs across the near eye from above
        // to below.
        line(cr, nearX - 0.12, -0.15, nearX + 0.08, 0.32, hex(0xc98b86), p.lw(1.2));
    } else if (n == 9) {  // fringe, snowflake mark and crystal earring
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, -0.2);
        cairo_curve_to(cr, -0.5, -0.15, 0.0, -0.3, 0.4, -0.5);
        cairo_curve_to(cr, 0.6, -0.35, 0.8, -0.3, 1.0, -0.25);
        cairo_line_to(cr, 1.0, -0.95);
        cairo_line_to(cr, -1.0, -0.95);
        cairo_close_path(cr);
        // Same double path as for the peaked hairline: once as the clip, then again for the fill
        // inside the head's disc.
        within(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.03, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_new_path(cr);
            cairo_move_to(cr, -1.0, -0.2);
            cairo_curve_to(cr, -0.5, -0.15, 0.0, -0.3, 0.4, -0.5);
            cairo_curve_to(cr, 0.6, -0.35, 0.8, -0.3, 1.0, -0.25);
            cairo_line_to(cr, 1.0, -0.95);
            cairo_line_to(cr, -1.0, -0.95);
            cairo_close_path(cr);
            paintStyled(cr, c.hair, -1, -0.2, 0);
        });
        for (int i = 0; i < 3; ++i) {
            // Three strokes through one centre, 60 degrees apart, make the six arms of the flake.
            double a = i * kPi / 3;
            line(cr, nearX - 0.12 * std::cos(a) - 0.12, 0.42 - 0.12 * std::sin(a),
                 nearX + 0.12 * std::cos(a) - 0.12, 0.42 + 0.12 * std::sin(a), hex(0x5fb8ef), p.lw(1.2));
        }
        cairo_new_path(cr);
        double ex = -0.95 + turn * 1.1;
        cairo_move_to(cr, ex, 0.35);
        cairo_line_to(cr, ex + 0.09, 0.55);
        cairo_line_to(cr, ex, 0.8);
        cairo_line_to(cr, ex - 0.09, 0.55);
        cairo_close_path(cr);
        paintFlat(cr, c.main, p.lw(1.0));
    }
    // Undoes the move and the scale, so the caller can go on drawing in its own units.
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Side-view parts, in the pixels of their own pictures (y down). Pivots are where the figure's
// part table puts each anchor; see the sizes in the registration below.

struct PartSize {
    int w, h;
    double ax, ay;  // anchor, y measured from the bottom as the engine does
    // The anchor in canvas pixels from the left. For the head it is 0.56 * 90 = 50.4.
    double px() const { return ax * w; }
    // Turns the anchor's height from the bottom into canvas y from the top: for the head (1 -
    // 0.34) * 80 = 52.8. Drawing code must use this and not ay itself.
    double py() const { return (1 - ay) * h; }
};

// Size and anchor belong together: both fractions refer to the full picture, so a changed size
// moves the joint. The head's anchor at (50.4, 52.8) lies inside the neck, which spans y = 47.5 to
// 60.
const PartSize kHead{90, 80, 0.56, 0.34};
const PartSize kHat{70, 46, 0.5, 0.5};
const PartSize kTrunk{30, 34, 0.614, 0.906};
const PartSize kArmR{12, 28, 0.5, 0.914};
const PartSize kArmL{12, 28, 0.563, 0.89};
const PartSize kHandR{12, 14, 0.575, 0.82};
const PartSize kHandL{12, 14, 0.5176, 0.852};
const PartSize kButtock{30, 18, 0.483, 0.732};
const PartSize kLegL{13, 29, 0.489, 0.654};
const PartSize kLegR{13, 25, 0.525, 0.7225};
const PartSize kFootL{20, 10, 0.323, 0.91};
// The rear shoe is drawn turned (see footPicture): its toe rises 5 above the ankle, and the
// anchor leaves only 0.066 of the height above it, hence the tall, mostly clear picture.
const PartSize kFootR{26, 92, 0.454, 0.934};
const PartSize kRacket{54, 68, 0.29, 0.1};

// The back (left) limbs are a little darker, as the light comes from the upper left and they
// stand behind the body.
constexpr double kFar = 0.84;

Picture headPicture(int character) {
    Picture pic(new Canvas(kHead.w, kHead.h));
    // Leaves the head off centre: the disc of radius 25 sits at (46, 30), which gives room below
    // for the neck and the beard and at the left for the hair. hatPartPicture relies on the same
    // turn of 0.45.
    drawHead(pic->cr(), Palette::character(character), 46, 30, 25, 0.45, true);
    return pic;
}

// Sleeve from the shoulder pivot to the wrist; short-sleeved items show a compression sleeve
// of their second colour below the elbow instead of skin, so every head fits every shirt.
void drawSleeve(cairo_t* cr, const ItemLook& l, double sx, double sy, double wx, double wy, double far) {
    const double lw = 2.0;
    // The elbow is simply the middle between shoulder and wrist; the arm itself is drawn straight.
    double ex = (sx + wx) / 2, ey = (sy + wy) / 2;
    Rgba base = shade(l.base, far);
    tubePath(cr, sx, sy, 4.6, wx, wy, 3.6);
    // The whole arm gets its lower colour first. For short sleeves a slightly different tube down
    // to the elbow is then laid over it, so no separate lower arm is needed.
    paintStyled(cr, l.longForm ? base : shade(l.second, far * 0.92), sy, wy, lw);
    if (!l.longForm) {
        tubePath(cr, sx, sy, 4.6, ex, ey + 1, 4.2);
        paintStyled(cr, base, sy, ey, lw);
    }
    if (l.tier >= 2) {
        // The stripe ends where the garment ends: at the wrist for long sleeves, near the elbow
        // for short ones.
        line(cr, sx + 1.8, sy + 2, (l.longForm ? wx : ex) + 1.6, (l.longForm ? wy : ey) - 1, shade(l.second, far), 1.6);
    }
    if (l.tier >= 3 && l.longForm) {
        tubePath(cr, wx, wy - 2.5, 3.8, wx, wy - 0.5, 3.8);
        paintFlat(cr, shade(l.trim, far));
    }
}

void drawGlove(cairo_t* cr, const ItemLook& l, double px, double py, double fx, double fy, double far) {
    // Tier 0 gets plain off-white gloves; from tier 1 on they take the trim colour lightened with
    // white. drawPreviewClothes uses the same rule, so both views agree.
    Rgba glove = shade(l.tier == 0 ? hex(0xe9e2d0) : mix(l.trim, Rgba{1, 1, 1, 1}, 0.25), far);
    tubePath(cr, px, py, 3.4, fx, fy, 4.4);
    paintStyled(cr, glove, py - 3, fy + 5, 1.8);
    // thumb
    ellipsePath(cr, fx + 3.0, fy - 1.5, 2.0, 2.6, 0.4);
    paintStyled(cr, glove, fy - 4, fy + 1, 1.4);
    // From tier 3 a band lies across the wrist, in the garment's base colour and in gold from tier
    // 4.
    if (l.tier >= 3) {
        tubePath(cr, px - 2.8, py + 0.5, 1.2, px + 2.8, py + 0.5, 1.2);
        paintFlat(cr, shade(l.tier >= 4 ? Palette::gold() : l.base, far));
    }
}

Picture armPicture(int item, bool right) {
    const PartSize& s = right ? kArmR : kArmL;
    Picture pic(new Canvas(s.w, s.h));
    ItemLook l = Palette::item(1, item);
    double wx = right ? 5 : 4, wy = s.h - 3;
    // Starts 1.5 below the shoulder anchor, so part of the round cap lies above the joint. On the
    // right arm the sleeve then runs from about (6, 3.9) to (5.5, 23.5).
    drawSleeve(pic->cr(), l, s.px(), s.py() + 1.5, wx + 0.5, wy - 1.5, right ? 1.0 : kFar);
    return pic;
}

Picture handPicture(int item, bool right) {
    const PartSize& s = right ? kHandR : kHandL;
    Picture pic(new Canvas(s.w, s.h));
    // The gloves take their look from the clothes category, like the arms, so hand and sleeve of
    // one number match.
    ItemLook l = Palette::item(1, item);
    drawGlove(pic->cr(), l, s.px(), s.py() + 0.5, 6.2, 9.0, right ? 1.0 : kFar);
    return pic;
}

Picture trunkPicture(int item) {
    Picture pic(new Canvas(kTrunk.w, kTrunk.h));
    cairo_t* cr = pic->cr();
    ItemLook l = Palette::item(1, item);
    // torso facing right: the chest bulges forward, the back is straighter
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 12, 2);
        cairo_curve_to(cr, 18, 0.8, 24, 1.5, 26, 5);
        cairo_curve_to(cr, 29, 11, 28.5, 20, 26.5, 25);
        cairo_curve_to(cr, 26, 29, 25, 32, 23, 32.5);
        cairo_line_to(cr, 6, 32.5);
        cairo_curve_to(cr, 3.5, 29, 2.0, 20, 2.5, 12);
        cairo_curve_to(cr, 3, 6, 6, 2.8, 12, 2);
        cairo_close_path(cr);
    };
    outline();
    // The surface is filled without a rim. Decoration follows, and the rim comes at the very end
    // so that its line stays unbroken over stripes, collar and belt.
    paintStyled(cr, l.base, 1, 33, 0);
    outline();
    decorate(cr, l, 2, 1, 29, 33, false);
    if (l.tier >= 3) {
        // collar and an emblem on the chest
        cairo_new_path(cr);
        cairo_move_to(cr, 13, 2.2);
        cairo_curve_to(cr, 17, 7, 21, 7, 24.5, 3.5);
        source(cr, l.trim);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        // The emblem is a star from tier 3. At tier 4 it turns gold and a gem is set on the same
        // point, (21.5, 13.5).
        starPath(cr, 21.5, 13.5, 4.0, 1.8, 5);
        paintFlat(cr, l.tier >= 4 ? Palette::gold() : l.second, 1.0);
    }
    if (l.tier >= 4) {
        cairo_new_path(cr);
        cairo_move_to(cr, 6.5, 30.5);
        cairo_line_to(cr, 23.5, 30.5);
        source(cr, Palette::gold());
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        gem(cr, 21.5, 13.5, 2.2, l.gem);
    }
    outline();
    source(cr, Palette::rim(l.base));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return pic;
}

Picture buttockPicture(int item) {
    Picture pic(new Canvas(kButtock.w, kButtock.h));
    cairo_t* cr = pic->cr();
    ItemLook l = Palette::item(2, item);
    auto outline = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 4, 2);
        cairo_line_to(cr, 26, 2);
        cairo_curve_to(cr, 28.5, 6, 28.5, 13, 26, 16.5);
        cairo_line_to(cr, 4.5, 16.5);
        cairo_curve_to(cr, 1.0, 13, 1.2, 6, 4, 2);
        cairo_close_path(cr);
    };
    outline();
    paintStyled(cr, l.base, 1, 17, 0);
    outline();
    // Asks for upright bands, unlike the trunk, as the trousers' stripes run down the body.
    decorate(cr, l, 1, 1, 29, 17, true);
    cairo_new_path(cr);
    // The waistband covers the upper ends of the stripes, and the rim drawn afterwards closes it
    // at the sides.
    cairo_rectangle(cr, 3.5, 2, 23, 3.5);
    paintFlat(cr, l.tier >= 4 ? Palette::gold() : l.trim);
    if (l.tier >= 4) gem(cr, 15, 4, 2.2, l.gem);
    outline();
    source(cr, Palette::rim(l.base));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return pic;
}

// Thigh from above the hip pivot to the ankle; shorts show long socks of the trim colour
// below the knee.
Picture legPicture(int item, bool right) {
    const PartSize& s = right ? kLegR : kLegL;
    Picture pic(new Canvas(s.w, s.h));
    cairo_t* cr = pic->cr();
    ItemLook l = Palette::item(2, item);
    double far = right ? 1.0 : kFar;
    // The ankle's place. The two pictures differ in height, 29 and 25, so it is measured from the
    // bottom edge.
    double ax = right ? 7 : 6, ay = s.h - (right ? 2 : 3);
    double tx = s.px(), ty = 3.5;
    // The knee lies 0.8 forward of and 2 below the middle between hip and ankle. For the left leg,
    // with the ankle at (6, 26), that is about (7.0, 16.75).
    double kx = (tx + ax) / 2 + 0.8, ky = (ty + ay) / 2 + 2;
    Rgba pants = shade(l.base, far);
    Rgba sock = shade(mix(l.trim, Rgba{1, 1, 1, 1}, 0.55), far);
    tubePath(cr, tx, ty, 5.2, ax, ay - 1, 4.0);
    // As with the sleeves, the full leg is painted first in the colour of the lower part, and
    // shorts are then laid over the thigh. The sock shows wherever the second tube does not reach.
    paintStyled(cr, l.longForm ? pants : sock, 0, s.h, 2.0);
    if (!l.longForm) {
        tubePath(cr, tx, ty, 5.2, kx, ky, 4.8);
        paintStyled(cr, pants, 0, ky, 2.0);
    }
    if (l.tier >= 2) line(cr, tx - 3.2, ty + 2, (l.longForm ? ax : kx) - 2.6, (l.longForm ? ay - 2 : ky), shade(l.second, far), 1.6);
    // A hem across the knee, only for shorts from tier 3.
    if (l.tier >= 3 && !l.longForm) line(cr, kx - 4, ky + 0.5, kx + 4, ky + 0.5, shade(l.trim, far), 1.8);
    return pic;
}

// A sports shoe, toe to the right, sole along the bottom edge.
void drawShoe(cairo_t* cr, const ItemLook& l, double x0, double y0, double w, double h, double far) {
    // Everything in the shoe is a fraction of the box passed in, because the same drawing is used
    // from about 18 x 10 on the court up to 58 x 28 in the list.
    Rgba upper = shade(l.base, far);
    Rgba sole = shade(l.tier >= 4 ? Palette::gold() : (l.tier == 0 ? hex(0x7d7466) : hex(0xf4f1ea)), far);
    // The rim grows with the shoe but never drops below 1.4: a height of 9.6 gives 1.73, a height
    // of 28 gives 5.04.
    double lw = std::max(1.4, h * 0.18);
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0 + w * 0.05, y0 + h * 0.2);
        cairo_curve_to(cr, x0 + w * 0.3, y0 + h * 0.05, x0 + w * 0.45, y0 + h * 0.1, x0 + w * 0.55, y0 + h * 0.35);
        cairo_curve_to(cr, x0 + w * 0.8, y0 + h * 0.38, x0 + w * 1.0, y0 + h * 0.55, x0 + w * 0.98, y0 + h * 0.8);
        cairo_line_to(cr, x0 + w * 0.02, y0 + h * 0.8);
        cairo_close_path(cr);
    };
    shape();
    paintStyled(cr, upper, y0, y0 + h, 0);
    shape();
    // Swoosh and toe cap run past the upper on purpose and are cut by the clip. The rim is stroked
    // afterwards over their ends.
    within(cr, [&] {
        if (l.tier >= 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, x0 + w * 0.15, y0 + h * 0.72);
            cairo_curve_to(cr, x0 + w * 0.4, y0 + h * 0.45, x0 + w * 0.6, y0 + h * 0.65, x0 + w * 0.85, y0 + h * 0.45);
            source(cr, shade(l.second, far));
            cairo_set_line_width(cr, h * 0.16);
            cairo_stroke(cr);
        }
        if (l.tier >= 3) {
            ellipsePath(cr, x0 + w * 0.95, y0 + h * 0.72, w * 0.18, h * 0.3);
            source(cr, shade(l.trim, far));
            cairo_fill(cr);
        }
    });
    shape();
    source(cr, Palette::rim(upper));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // sole
    cairo_new_path(cr);
    // The sole starts at 78 percent of the height while the upper ends at 80, so it covers the
    // lower rim and no gap can appear.
    cairo_move_to(cr, x0, y0 + h * 0.78);
    cairo_line_to(cr, x0 + w, y0 + h * 0.78);
    cairo_curve_to(cr, x0 + w, y0 + h, x0 + w * 0.95, y0 + h, x0 + w * 0.9, y0 + h);
    cairo_line_to(cr, x0 + w * 0.06, y0 + h);
    cairo_close_path(cr);
    paintFlat(cr, sole, lw * 0.8, Palette::rim(sole));
    // laces
    for (int i = 0; i < 2; ++i) {
        double lx = x0 + w * (0.5 + i * 0.1), ly = y0 + h * (0.38 + i * 0.06);
        // Tier 0 has white laces, other tiers use the second colour. The width is at least 0.9 so
        // that they do not vanish on the small court shoe.
        line(cr, lx - w * 0.04, ly - h * 0.08, lx + w * 0.04, ly + h * 0.08, shade(l.tier ? l.second : Rgba{1, 1, 1, 1}, far), std::max(0.9, h * 0.09));
    }
    if (l.tier >= 4) gem(cr, x0 + w * 0.3, y0 + h * 0.45, h * 0.16, l.gem);
}

// The front (left) foot stands about level in the stand pose, so its shoe is drawn level. The
// stand pose turns the rear (right) foot 45 degrees clockwise (leg 15, foot 30), so its shoe is
// drawn turned as much the other way around the ankle, in a picture tall enough for the toe
// that rises above the ankle: standing, its sole lies flat on the floor like the front one.
constexpr double kRearShoeTurn = 45;
// The breath lowers the rear ankle by 2 and turns the foot 10 degrees further; with the shoe a
// point closer to the ankle than the front one, the sole swings about the floor line instead of
// only below it.
constexpr double kRearShoeLift = 1.0;

Picture footPicture(int item, bool right) {
    ItemLook l = Palette::item(3, item);
    // The front shoe fills its small picture with a margin of 0.8 at the sides and 0.2 above and
    // below, and needs no transform.
    if (!right) {
        Picture pic(new Canvas(kFootL.w, kFootL.h));
        drawShoe(pic->cr(), l, 0.8, 0.2, kFootL.w - 1.6, kFootL.h - 0.4, kFar);
        return pic;
    }
    // The shoe is laid out as in a level 20 x 10 picture with the same anchor, then turned.
    const PartSize level{20, 10, kFootR.ax, kFootR.ay};
    Picture pic(new Canvas(kFootR.w, kFootR.h));
    cairo_t* cr = pic->cr();
    // Read the three transforms from the last to the first: the level layout is moved so that its
    // ankle lies on the origin, turned there, and then put on the anchor of the tall picture. In
    // another order the shoe would swing around a different point.
    cairo_translate(cr, kFootR.px(), kFootR.py());
    cairo_rotate(cr, -kRearShoeTurn * kPi / 180.0);
    cairo_translate(cr, -level.px(), -level.py());
    // The lift moves the shoe against the level layout's y, before the turn is applied, so it
    // brings the sole closer to the ankle along the leg and not straight up in the picture.
    drawShoe(cr, l, 0.8, 0.2 - kRearShoeLift, level.w - 1.6, level.h - 0.4, 1.0);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Rackets: grip at the anchor, the head along 60 degrees up and to the right.

void drawRacket(cairo_t* cr, const ItemLook& l, double gx, double gy, double length, double angleDeg) {
    double a = angleDeg * kPi / 180.0;
    // The y part is negated because angles count upward while y runs down. At 60 degrees the
    // direction is (0.5, -0.866).
    double ux = std::cos(a), uy = -std::sin(a);
    // The design below is 62 units long. At a length of 62 the factor is 1; other lengths scale
    // distances and line widths alike.
    double sc = length / 62.0;
    Rgba frame = l.tier >= 4 ? Palette::gold() : l.base;
    Rgba wrap = l.number == 0 ? hex(0x8b6b4a) : l.second;
    auto at = [&](double d, double& x, double& y) {
        // Gives the point d units along the racket from the grip. The grip covers -4 to 14, the
        // shaft 14 to 32, and the head is centred at 46.
        x = gx + ux * d * sc;
        y = gy + uy * d * sc;
    };
    double x0, y0, x1, y1;
    // grip
    at(-4, x0, y0);
    at(14, x1, y1);
    tubePath(cr, x0, y0, 2.6 * sc, x1, y1, 2.4 * sc);
    paintStyled(cr, wrap, y1, y0, 1.6 * sc);
    for (int i = 0; i < 4; ++i) {
        double xa, ya;
        at(-1 + i * 4, xa, ya);
        // The pair (-uy, ux) is at right angles to the shaft, so each wrap line crosses the grip,
        // with a slant of 1.5 units along it.
        line(cr, xa - uy * 2.2 * sc, ya + ux * 2.2 * sc, xa + uy * 2.2 * sc + ux * 1.5 * sc, ya - ux * 2.2 * sc + uy * 1.5 * sc,
             shade(wrap, 0.7), 0.8 * sc);
    }
    if (l.tier >= 3) {
        at(-4.5, x0, y0);
        cairo_new_path(cr);
        cairo_arc(cr, x0, y0, 2.4 * sc, 0, 2 * kPi);
        paintFlat(cr, l.trim, 1.0 * sc);
    }
    // shaft
    at(14, x0, y0);
    at(32, x1, y1);
    tubePath(cr, x0, y0, 1.3 * sc, x1, y1, 1.1 * sc);
    paintFlat(cr, shade(frame, 0.8), 1.0 * sc);
    // head
    double hx, hy;
    at(46, hx, hy);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    // Turns the long axis of the head onto the shaft. For 60 degrees this is a 30 degree turn,
    // after which positive y points back to the grip.
    cairo_rotate(cr, -a + kPi / 2);
    // strings
    ellipsePath(cr, 0, 0, 9.5 * sc, 13 * sc);
    within(cr, [&] {
        source(cr, Rgba{1, 1, 1, 0.18});
        cairo_paint(cr);
        Rgba str = l.tier >= 2 ? mix(l.second, Rgba{1, 1, 1, 1}, 0.5) : hex(0xf2efe6);
        // Nine strings in each direction, 3 units apart. They run past the head and are cut by the
        // clip, and the ring painted next hides their ends, as the clip is slightly wider than the
        // ring's opening.
        for (double d = -12; d <= 12; d += 3.0) {
            line(cr, d * sc, -14 * sc, d * sc, 14 * sc, str, 0.7 * sc);
            line(cr, -12 * sc, d * sc, 12 * sc, d * sc, str, 0.7 * sc);
        }
    });
    // frame ring
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 11.0 * sc, 14.5 * sc);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    cairo_scale(cr, 9.3 * sc, 12.8 * sc);
    // The inner ellipse runs the other way round, so under the winding rule it cuts a hole and
    // only a ring about 1.7 units wide is filled.
    cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
    cairo_restore(cr);
    paintStyled(cr, frame, -14 * sc, 14 * sc, 1.5 * sc);
    if (l.tier >= 2) {
        // a two-tone arc on the frame
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_scale(cr, 10.2 * sc, 13.7 * sc);
        cairo_arc(cr, 0, 0, 1, kPi * 0.7, kPi * 1.3);
        cairo_restore(cr);
        source(cr, l.tier >= 4 ? l.gem : l.trim);
        cairo_set_line_width(cr, 1.6 * sc);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Drawn after the restore, in picture space again, because the gem marks the joint of shaft
    // and head.
    if (l.tier >= 4) {
        double tx, ty;
        at(31, tx, ty);
        gem(cr, tx, ty, 2.6 * sc, l.gem);
    }
}

Picture racketPicture(int item) {
    Picture pic(new Canvas(kRacket.w, kRacket.h));
    // With the grip at about (15.7, 60.2) the head's centre comes to about (38.7, 20.4), and the
    // far tip stays inside the 54 x 68 picture.
    drawRacket(pic->cr(), Palette::item(4, item), kRacket.px(), kRacket.py() - 1, 62, 60);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Hats: four shapes by number (cap, beanie, bucket hat, sports helmet), decorated by tier.
// Drawn around the centre of the head's crown: (cx, cy) is the middle of the brim line, `r`
// the head's radius, `turn` as for heads.

void drawHat(cairo_t* cr, const ItemLook& l, double cx, double by, double r, double turn) {
    // The number picks the shape in turn, so 0, 4 and 8 are caps and 3 and 7 helmets. Colour and
    // tier come from the look and combine freely with it.
    int type = l.number % 4;
    double lw = std::max(1.6, r * 0.09);
    Rgba base = l.base;
    double dome = r * (type == 1 ? 1.2 : 0.95);
    auto domePath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.08, by);
        // The control points lie 1.2 domes high, so the curve peaks at 0.9 of the dome. A cap of
        // radius 26 has a dome of 24.7 and rises about 22.2 above the brim line.
        cairo_curve_to(cr, cx - r * 1.1, by - dome * 1.2, cx + r * 1.1, by - dome * 1.2, cx + r * 1.08, by);
        cairo_close_path(cr);
    };
    // The brim goes first so that the crown covers its middle and only the outer parts remain, in
    // front view as well as turned.
    if (type == 2) {  // bucket brim behind
        ellipsePath(cr, cx, by - r * 0.05, r * 1.5, r * 0.28);
        paintStyled(cr, shade(base, 0.9), by - r * 0.3, by + r * 0.25, lw);
    }
    domePath();
    paintStyled(cr, base, by - dome, by, 0);
    domePath();
    decorate(cr, l, cx - r * 1.1, by - dome, cx + r * 1.1, by, true);
    if (type == 3) {
        // helmet vents
        domePath();
        within(cr, [&] {
            for (int i = -1; i <= 1; ++i) {
                // The vents shift with the turn and are clipped to the dome, so an outer one can
                // be cut at the edge.
                ellipsePath(cr, cx + i * r * 0.45 + turn * r * 0.2, by - dome * 0.55, r * 0.12, r * 0.3);
                source(cr, shade(base, 0.55));
                cairo_fill(cr);
            }
        });
    }
    domePath();
    source(cr, Palette::rim(base));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    if (type == 0) {  // cap button and visor
        cairo_new_path(cr);
        cairo_arc(cr, cx - turn * r * 0.2, by - dome * 0.92, r * 0.1, 0, 2 * kPi);
        paintFlat(cr, l.trim, lw * 0.6);
        // Seen from the front the visor is a flat ellipse below the crown; from a turn above 0.1
        // on it points to the right. Both branches only leave a path, which the shared call after
        // them paints.
        if (turn > 0.1) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + r * 0.6, by - r * 0.15);
            cairo_curve_to(cr, cx + r * 1.3, by - r * 0.2, cx + r * 1.55, by - r * 0.05, cx + r * 1.6, by + r * 0.1);
            cairo_line_to(cr, cx + r * 0.7, by + r * 0.12);
            cairo_close_path(cr);
        } else {
            ellipsePath(cr, cx, by + r * 0.02, r * 0.85, r * 0.22);
        }
        paintStyled(cr, l.tier >= 1 ? l.trim : shade(base, 0.85), by - r * 0.2, by + r * 0.2, lw);
    } else if (type == 1) {  // beanie fold and pompom
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - r * 1.1, by - r * 0.32, r * 2.2, r * 0.36);
        paintStyled(cr, l.trim, by - r * 0.32, by + r * 0.04, lw);
        cairo_new_path(cr);
        // The pompom moves back against the turn. It is painted after the fold and the dome, so it
        // covers the crown's rim.
        cairo_arc(cr, cx - turn * r * 0.3, by - dome * 0.95, r * 0.26, 0, 2 * kPi);
        paintStyled(cr, l.tier >= 2 ? l.second : shade(base, 1.3), by - dome - r * 0.3, by - dome * 0.7, lw);
    } else if (type == 2) {  // band
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - r * 1.05, by - r * 0.3, r * 2.1, r * 0.22);
        paintFlat(cr, l.trim);
    } else {  // helmet rim
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - r * 1.1, by - r * 0.18, r * 2.2, r * 0.2);
        paintFlat(cr, l.trim, lw * 0.6);
    }
    // Star and gem move forward with the turn and lie over the shape's own trim. The gold line at
    // tier 4 follows the brim for all four shapes.
    if (l.tier >= 3) {
        starPath(cr, cx + turn * r * 0.5, by - dome * 0.5, r * 0.24, r * 0.1, 5);
        paintFlat(cr, l.tier >= 4 ? Palette::gold() : l.second, lw * 0.5);
    }
    if (l.tier >= 4) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.05, by - r * 0.02);
        cairo_line_to(cr, cx + r * 1.05, by - r * 0.02);
        source(cr, Palette::gold());
        cairo_set_line_width(cr, lw * 1.1);
        cairo_stroke(cr);
        gem(cr, cx + turn * r * 0.5, by - dome * 0.5, r * 0.12, l.gem);
    }
}

Picture hatPartPicture(int item) {
    // The turn passed here must equal the one in headPicture, and the radius of 26 is one more
    // than the head's, so the hat encloses the crown.
    Picture pic(new Canvas(kHat.w, kHat.h));
    // the head's centre lies at (36, 53) of this picture; the brim sits just over the brow
    drawHat(pic->cr(), Palette::item(0, item), 36, 42, 26, 0.45);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Front views for the equipment preview. Everything is drawn in preview coordinates: origin
// at the preview's reference point, y up, matching the part offsets of the preview (body at
// +30, clothes at (+4, -15), hat at (+11, +73), trousers at (-3, -32), shoes at (-2, -70),
// racket grip at (-52, -10)). Each picture sets the transform of its own place.

void previewSpace(cairo_t* cr, double ox, double oy) {
    // Puts the preview origin on the pixel (ox, oy) and flips y. In the body picture with origin
    // (65, 145) the head centre (8, 52) lands on pixel (73, 93).
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, 1, -1);
}

// Head of the preview figure: centre (8, 52), radius 34 (y up); drawn with a y-down head.
void previewHead(cairo_t* cr, const CharacterLook& c) {
    cairo_save(cr);
    cairo_translate(cr, 8, 52);
    // Flips back to y down, since drawHead builds its face that way; without it the face would
    // stand on its head.
    cairo_scale(cr, 1, -1);
    // A turn of 0.12 stays below the limit of 0.15 in drawHead, so both ears are drawn.
    drawHead(cr, c, 0, 0, 34, 0.12, false);
    cairo_restore(cr);
}

// Arms of the preview: the racket arm bent up at the viewer's left, the other hanging.
struct ArmLine {
    // Shoulder, elbow and hand in preview coordinates. Body and clothes read the same two arms, so
    // sleeves and gloves fit over the skin.
    double sx, sy, ex, ey, hx, hy;
};
const ArmLine kLeftArm{-20, 8, -37, -12, -30, -27};
const ArmLine kRightArm{28, 8, 38, -16, 38, -42};

void previewArm(cairo_t* cr, const ArmLine& a, const Rgba& sleeve, const Rgba& lower, double lw) {
    tubePath(cr, a.sx, a.sy, 7.5, a.ex, a.ey, 6.5);
    paintStyled(cr, sleeve, a.ey, a.sy, lw);
    tubePath(cr, a.ex, a.ey, 6.2, a.hx, a.hy, 5.2);
    // The gradient needs its smaller y first. Sorting elbow and hand lets a forearm point up or
    // down, while the upper arm is expected to hang from the shoulder.
    paintStyled(cr, lower, std::min(a.ey, a.hy), std::max(a.ey, a.hy), lw);
}

void previewFist(cairo_t* cr, const ArmLine& a, const Rgba& c, double lw) {
    cairo_new_path(cr);
    cairo_arc(cr, a.hx, a.hy, 7.5, 0, 2 * kPi);
    paintStyled(cr, c, a.hy - 7, a.hy + 7, lw);
}

void torsoPath(cairo_t* cr) {
    // Shared by the character's own outfit and by the preview clothes, so a shirt covers the drawn
    // torso exactly. A change here affects both.
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 20);
    cairo_curve_to(cr, -26, 16, -27, 4, -25, -10);
    cairo_curve_to(cr, -24, -26, -22, -36, -20, -40);
    cairo_line_to(cr, 26, -40);
    cairo_curve_to(cr, 29, -30, 31, -14, 31, 0);
    cairo_curve_to(cr, 31, 12, 28, 17, 20, 20);
    cairo_close_path(cr);
}

// One outline for short and long trousers; only the lower edge varies. It has to stay below -46,
// where the legs part, or the outline would fold over itself.
void legsPath(cairo_t* cr, double bottom) {
    cairo_new_path(cr);
    cairo_move_to(cr, -21, -34);
    cairo_line_to(cr, 25, -34);
    cairo_curve_to(cr, 27, -45, 26, -55, 24, bottom);
    cairo_line_to(cr, 5, bottom);
    cairo_line_to(cr, 3, -46);
    cairo_line_to(cr, 0, bottom);
    cairo_line_to(cr, -19, bottom);
    cairo_curve_to(cr, -22, -52, -22, -44, -21, -34);
    cairo_close_path(cr);
}

// The character in its own themed outfit (body%04d / body00%02d).
void drawBody(cairo_t* cr, const CharacterLook& c) {
    const int n = c.number % 10;
    // The figure is built from the back: cape or tail, legs, garment and shoes, arms, torso,
    // hands, and the head last. Each step hides the joints of the one before.
    const double lw = 2.6;
    Rgba skin = c.skin;
    // behind the body: capes, tails, robes
    if (n == 5 || n == 9) {
        cairo_new_path(cr);
        cairo_move_to(cr, -26, 18);
        cairo_curve_to(cr, -48, -20, -52, -60, -44, -78);
        cairo_line_to(cr, 50, -78);
        cairo_curve_to(cr, 58, -60, 54, -20, 32, 18);
        cairo_close_path(cr);
        paintStyled(cr, n == 5 ? c.accent : c.accent, -78, 18, lw, n == 5 ? 0.9 : 0.95);
    }
    if (n == 2) {  // monkey tail
        cairo_new_path(cr);
        cairo_move_to(cr, 20, -40);
        cairo_curve_to(cr, 60, -50, 62, -10, 46, 0);
        cairo_curve_to(cr, 40, 4, 44, 12, 52, 10);
        source(cr, c.hair);
        cairo_set_line_width(cr, 7);
        // The tail is an open line stroked twice, 7 wide in the hair colour and 3.5 wide in a
        // lighter one, so it needs no outline.
        cairo_stroke_preserve(cr);
        source(cr, shade(c.hair, 1.2));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    }
    // legs and feet
    Rgba legC = (n == 3 || n == 8 || n == 5 || n == 4) ? shade(c.main, 0.9) : skin;
    tubePath(cr, -10, -36, 8, -10, -74, 6.5);
    paintStyled(cr, legC, -74, -36, lw);
    tubePath(cr, 14, -36, 8, 14, -74, 6.5);
    paintStyled(cr, legC, -74, -36, lw);
    // shorts / skirt / robe
    if (n == 4) {
        cairo_new_path(cr);
        cairo_move_to(cr, -24, -30);
        cairo_line_to(cr, 28, -30);
        cairo_line_to(cr, 34, -70);
        cairo_line_to(cr, -30, -70);
        cairo_close_path(cr);
        paintStyled(cr, c.main, -70, -30, lw);
        // Four stars 15 apart, at heights -50 and -60 by turns.
        for (int i = 0; i < 4; ++i) {
            starPath(cr, -18 + i * 15, -50 - (i % 2) * 10, 4, 1.8, 5);
            paintFlat(cr, c.accent);
        }
    } else if (n == 7 || n == 9) {
        cairo_new_path(cr);
        cairo_move_to(cr, -23, -32);
        cairo_line_to(cr, 27, -32);
        cairo_line_to(cr, 33, -56);
        // A ragged hem: six points 11 apart from x = 27.5 to -27.5, with even ones at y = -62 and
        // odd ones at -56.
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 33 - (i + 0.5) * 11, -56 - (i % 2 ? 0 : 6));
        cairo_line_to(cr, -29, -56);
        cairo_close_path(cr);
        paintStyled(cr, n == 7 ? c.accent : c.main, -60, -32, lw);
    } else {
        legsPath(cr, -52);
        Rgba shorts = n == 0 ? c.accent : n == 1 ? c.accent : n == 2 ? c.accent : n == 6 ? hex(0x4d5a63) : shade(c.main, 0.8);
        paintStyled(cr, shorts, -52, -34, lw);
    }
    // The centres of the two legs; each shoe sits 2 further right and covers the leg's end.
    for (double x : {-10.0, 14.0}) {
        ellipsePath(cr, x + 2, -78, 10, 5.5);
        Rgba shoe = n == 0 ? c.main : n == 1 ? c.accent : n == 5 ? hex(0x141218) : shade(c.main, 0.75);
        paintStyled(cr, shoe, -83, -72, lw);
    }
    // arms behind the torso
    bool sleeves = n == 3 || n == 8 || n == 4 || n == 5 || n == 6;
    Rgba armC = sleeves ? shade(c.main, n == 6 ? 0.95 : 1.05) : skin;
    previewArm(cr, kLeftArm, armC, armC, lw);
    previewArm(cr, kRightArm, armC, armC, lw);
    // torso
    torsoPath(cr);
    Rgba top = n == 6 ? c.main : c.main;
    paintStyled(cr, top, -40, 20, 0);
    torsoPath(cr);
    // The clip is the torso, so bars from x = -30 to 34 may be wider than the body. The rim
    // follows after the decoration.
    within(cr, [&] {
        if (n == 0) {  // white side stripes
            cairo_rectangle(cr, -26, -40, 8, 60);
            cairo_rectangle(cr, 22, -40, 8, 60);
            source(cr, c.accent);
            cairo_fill(cr);
        } else if (n == 1) {  // crop top band
            cairo_rectangle(cr, -30, -12, 64, 8);
            source(cr, c.accent);
            cairo_fill(cr);
        } else if (n == 2) {  // golden armour plates
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // Three plates 14 apart and 9 high, which leaves strips of 5 of the torso's colour
                // between them.
                cairo_rectangle(cr, -22, 4 - i * 14, 48, 9);
                paintStyled(cr, c.accent, 4 - i * 14, 13 - i * 14, 1.2);
            }
        } else if (n == 3) {  // purple sash
            cairo_rectangle(cr, -30, -30, 64, 8);
            source(cr, c.accent);
            cairo_fill(cr);
        } else if (n == 4) {
            for (int i = 0; i < 5; ++i) {
                // The remainder scatters the stars without random numbers: i = 0 to 4 gives x =
                // -16, -3, 10, 23 and -8, each 10 lower than the one before.
                starPath(cr, -16 + (i * 13) % 44, 10 - i * 10, 3.5, 1.5, 5);
                source(cr, c.accent);
                cairo_fill(cr);
            }
        } else if (n == 5) {  // waistcoat
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 20);
            cairo_line_to(cr, 10, 20);
            cairo_line_to(cr, 5, -40);
            cairo_close_path(cr);
            source(cr, hex(0xeeeeee));
            cairo_fill(cr);
            cairo_rectangle(cr, -30, -40, 64, 10);
            source(cr, c.accent);
            cairo_fill(cr);
        } else if (n == 6) {  // green shirt under the open coat
            cairo_new_path(cr);
            cairo_move_to(cr, -6, 20);
            cairo_line_to(cr, 14, 20);
            cairo_line_to(cr, 10, -40);
            cairo_line_to(cr, -2, -40);
            cairo_close_path(cr);
            source(cr, c.accent);
            cairo_fill(cr);
        } else if (n == 7) {  // bronze breastplate
            ellipsePath(cr, -6, 4, 11, 9);
            paintStyled(cr, shade(c.main, 1.1), -5, 13, 1.2);
            ellipsePath(cr, 16, 4, 11, 9);
            paintStyled(cr, shade(c.main, 1.1), -5, 13, 1.2);
        } else if (n == 8) {  // steel belt and scarf
            cairo_rectangle(cr, -30, -30, 64, 6);
            source(cr, c.accent);
            cairo_fill(cr);
            cairo_rectangle(cr, -30, 12, 64, 8);
            source(cr, hex(0x8a2332));
            cairo_fill(cr);
        } else {  // ice crystals
            for (int i = 0; i < 4; ++i) {
                starPath(cr, -14 + i * 12, -10 + (i % 2) * 14, 5, 1.5, 6);
                source(cr, Rgba{1, 1, 1, 0.85});
                cairo_fill(cr);
            }
        }
    });
    torsoPath(cr);
    source(cr, Palette::rim(top));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // hands: boxing gloves for the boxer, otherwise skin or gloves of the theme
    Rgba handC = n == 0 ? c.main : (n == 3 || n == 8) ? shade(c.main, 0.8) : skin;
    // Character 0 has fists of radius 10.1 instead of 7.5. They are painted after the torso and
    // therefore lie in front of it.
    double fist = n == 0 ? 1.35 : 1.0;
    for (const ArmLine* a : {&kLeftArm, &kRightArm}) {
        cairo_new_path(cr);
        cairo_arc(cr, a->hx, a->hy, 7.5 * fist, 0, 2 * kPi);
        paintStyled(cr, handC, a->hy - 8, a->hy + 8, lw);
    }
    // head on top (y-down head inside the y-up space)
    previewHead(cr, c);
}

// The clothes of the preview: torso, both arms and gloves (c%04d).
void drawPreviewClothes(cairo_t* cr, const ItemLook& l) {
    const double lw = 2.6;
    // Same idea as on the court: short-sleeved items fill the forearm with their second colour.
    Rgba lower = l.longForm ? l.base : l.second;
    previewArm(cr, kLeftArm, l.base, lower, lw);
    previewArm(cr, kRightArm, l.base, lower, lw);
    if (!l.longForm) {
        for (const ArmLine* a : {&kLeftArm, &kRightArm}) {
            // Short sleeves are a wider tube, 8.5 against 7.5, laid over the first half of the
            // upper arm, so they stand off like cloth.
            tubePath(cr, a->sx, a->sy, 8.5, (a->sx + a->ex) / 2, (a->sy + a->ey) / 2, 8);
            paintStyled(cr, l.base, a->ey, a->sy, lw);
        }
    }
    torsoPath(cr);
    paintStyled(cr, l.base, -40, 20, 0);
    torsoPath(cr);
    // The flag only matters for pattern 0, where it is false and the bands run across the chest.
    // The sash and the diamonds ignore it.
    decorate(cr, l, -27, -40, 31, 20, l.pattern != 0);
    if (l.tier >= 3) {
        cairo_new_path(cr);
        cairo_move_to(cr, -10, 19);
        cairo_line_to(cr, 4, 6);
        cairo_line_to(cr, 17, 19);
        source(cr, l.trim);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        starPath(cr, 15, -6, 7, 3, 5);
        paintFlat(cr, l.tier >= 4 ? Palette::gold() : l.second, 1.2);
    }
    if (l.tier >= 4) {
        line(cr, -20, -37, 26, -37, Palette::gold(), 3);
        gem(cr, 15, -6, 3.5, l.gem);
    }
    torsoPath(cr);
    source(cr, Palette::rim(l.base));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    Rgba glove = l.tier == 0 ? hex(0xe9e2d0) : mix(l.trim, Rgba{1, 1, 1, 1}, 0.25);
    // The fists come last, so they cover the ends of the sleeves and also lie before the torso.
    previewFist(cr, kLeftArm, glove, lw);
    previewFist(cr, kRightArm, glove, lw);
}

void drawPreviewPants(cairo_t* cr, const ItemLook& l) {
    const double lw = 2.6;
    // Long trousers end at -72, just above the end of the drawn legs at -74; shorts end at -52,
    // like the shorts of the characters' own outfits.
    double bottom = l.longForm ? -72 : -52;
    legsPath(cr, bottom);
    paintStyled(cr, l.base, bottom, -34, 0);
    legsPath(cr, bottom);
    decorate(cr, l, -23, bottom, 27, -34, true);
    cairo_new_path(cr);
    cairo_rectangle(cr, -21, -38, 46, 5);
    paintFlat(cr, l.tier >= 4 ? Palette::gold() : l.trim);
    if (l.tier >= 4) gem(cr, 2, -36, 3, l.gem);
    legsPath(cr, bottom);
    source(cr, Palette::rim(l.base));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    if (!l.longForm) {
        // long socks of the trim colour
        Rgba sock = mix(l.trim, Rgba{1, 1, 1, 1}, 0.55);
        // Must match the leg centres in drawBody, or the socks would stand beside the legs.
        for (double x : {-10.0, 14.0}) {
            tubePath(cr, x, -54, 7.2, x, -72, 6.5);
            paintStyled(cr, sock, -72, -54, lw);
        }
    }
}

void drawPreviewShoes(cairo_t* cr, const ItemLook& l) {
    // front-ish view of two shoes: the side-view shoe squashed, toes outward
    for (int i = 0; i < 2; ++i) {
        double x = i == 0 ? -24 : 4;
        cairo_save(cr);
        // The first shoe is mirrored, so its box starts at the right end: -24 + 26 = 2, and it
        // runs left to -24. The second runs from 4 to 30, so both toes point outward.
        cairo_translate(cr, x + (i == 0 ? 26 : 0), -62);
        // The y scale is always negative, as drawShoe counts y downward while this space counts it
        // upward.
        cairo_scale(cr, i == 0 ? -1 : 1, -1);
        drawShoe(cr, l, 0, 0, 26, 16, i == 0 ? kFar + 0.08 : 1.0);
        cairo_restore(cr);
    }
}

Picture bodyPicture(int character) {
    Picture pic(new Canvas(130, 230));
    cairo_t* cr = pic->cr();
    // Puts the picture's centre at preview (0, 30), which is the offset of the body. Moving the
    // origin or changing the size needs a matching change there.
    previewSpace(cr, 65, 145);
    drawBody(cr, Palette::character(character));
    return pic;
}

Picture previewClothesPicture(int item) {
    Picture pic(new Canvas(130, 84));
    // The middle of the 130 x 84 picture falls on preview (65 - 61, 27 - 42) = (4, -15), the
    // offset of the clothes.
    previewSpace(pic->cr(), 61, 27);
    drawPreviewClothes(pic->cr(), Palette::item(1, item));
    return pic;
}

Picture previewPantsPicture(int item) {
    Picture pic(new Canvas(70, 60));
    // The centre (35, 30) of this picture is preview (-3, -32), the offset of the trousers.
    previewSpace(pic->cr(), 38, -2);
    drawPreviewPants(pic->cr(), Palette::item(2, item));
    return pic;
}

Picture previewShoesPicture(int item) {
    Picture pic(new Canvas(72, 22));
    // The centre (36, 11) becomes preview (-2, -70), the offset of the shoes.
    previewSpace(pic->cr(), 38, -59);
    drawPreviewShoes(pic->cr(), Palette::item(3, item));
    return pic;
}

Picture previewHatPicture(int item) {
    Picture pic(new Canvas(92, 50));
    // The hat is drawn straight in pixels with y down, without the preview transform. Its radius
    // of 35 is one more than that of the preview head, and its turn of 0 gives the front view.
    cairo_t* cr = pic->cr();
    // hat picture centre = preview (11, 73); the head centre (8, 52) is at (43, 46) here
    drawHat(cr, Palette::item(0, item), 43, 46 - 34 * 0.26, 35, 0.0);
    return pic;
}

Picture profilePicture(int character) {
    Picture pic(new Canvas(96, 96));
    cairo_t* cr = pic->cr();
    CharacterLook c = Palette::character(character);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
    // The inner circle is shifted to the upper left, so the disc is lit from there like a ball.
    cairo_pattern_t* p = cairo_pattern_create_radial(40, 36, 4, 48, 48, 46);
    Rgba a = shade(c.main, 1.35), b = shade(c.main, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 1);
    cairo_set_source(cr, p);
    // Keeps the circle, because it also becomes the clip that trims shoulders and hair to the
    // medallion.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    // shoulders
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 100);
    cairo_curve_to(cr, 12, 78, 30, 72, 48, 72);
    cairo_curve_to(cr, 66, 72, 84, 78, 86, 100);
    cairo_close_path(cr);
    paintStyled(cr, c.number == 6 ? c.accent : shade(c.main, 0.9), 72, 100, 2.4);
    drawHead(cr, c, 48, 46, 27, 0.1, false);
    // Ends the clip before the frame is drawn. The gold ring is 5 wide around radius 44 and
    // reaches 46.5, which still fits the half size of 48.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
    source(cr, Palette::gold());
    cairo_set_line_width(cr, 5);
    // The kept path gets a thin brown line along the middle of the gold ring.
    cairo_stroke_preserve(cr);
    source(cr, hex(0x7a4d12));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// List pictures of the item grid and the details dialog (about 76 x 76, shown in an 84 box).

Picture listHatPicture(int item) {
    Picture pic(new Canvas(76, 64));
    drawHat(pic->cr(), Palette::item(0, item), 38, 52, 31, 0.0);
    return pic;
}

Picture listClothesPicture(int item) {
    Picture pic(new Canvas(76, 76));
    cairo_t* cr = pic->cr();
    ItemLook l = Palette::item(1, item);
    // a jersey laid flat
    auto shirt = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 27, 8);
        cairo_curve_to(cr, 32, 14, 44, 14, 49, 8);
        cairo_line_to(cr, 64, 14);
        // Only the four sleeve-end points depend on the length: 50 and 53 for long sleeves, 32 and
        // 35 for short ones. The body of the jersey is the same for both.
        cairo_line_to(cr, 72, l.longForm ? 50 : 32);
        cairo_line_to(cr, 62, l.longForm ? 53 : 35);
        cairo_line_to(cr, 58, 30);
        cairo_line_to(cr, 58, 70);
        cairo_line_to(cr, 18, 70);
        cairo_line_to(cr, 18, 30);
        cairo_line_to(cr, 14, l.longForm ? 53 : 35);
        cairo_line_to(cr, 4, l.longForm ? 50 : 32);
        cairo_line_to(cr, 12, 14);
        cairo_close_path(cr);
    };
    shirt();
    paintStyled(cr, l.base, 8, 70, 0);
    shirt();
    decorate(cr, l, 4, 8, 72, 70, l.pattern != 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 27, 8);
    // Repeats the neck curve of the outline, so the collar in trim colour follows the opening
    // exactly.
    cairo_curve_to(cr, 32, 14, 44, 14, 49, 8);
    source(cr, l.trim);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    if (l.tier >= 3) {
        starPath(cr, 38, 38, 9, 4, 5);
        paintFlat(cr, l.tier >= 4 ? Palette::gold() : l.second, 1.4);
    }
    if (l.tier >= 4) {
        line(cr, 19, 67, 57, 67, Palette::gold(), 3);
        gem(cr, 38, 38, 4, l.gem);
    }
    shirt();
    source(cr, Palette::rim(l.base));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    return pic;
}

Picture listPantsPicture(int item) {
    Picture pic(new Canvas(76, 76));
    cairo_t* cr = pic->cr();
    // the preview trousers, enlarged to the box
    // preview x -23..27 and y -34..-72 onto the 76 x 76 box
    cairo_translate(cr, 35, -41);
    // Enlarges by 1.5 and flips y: preview x from -23 to 27 becomes 0.5 to 75.5, and y from -34 to
    // -72 becomes 10 to 67. Line widths grow as well, from 2.6 to 3.9.
    cairo_scale(cr, 1.5, -1.5);
    drawPreviewPants(cr, Palette::item(2, item));
    return pic;
}

Picture listShoesPicture(int item) {
    Picture pic(new Canvas(76, 60));
    ItemLook l = Palette::item(3, item);
    // The rear shoe is smaller and darker and is painted first, so the front one overlaps it.
    drawShoe(pic->cr(), l, 4, 8, 56, 26, kFar + 0.06);
    drawShoe(pic->cr(), l, 14, 26, 58, 28, 1.0);
    return pic;
}

// Registers a painter that depends only on the number in the name, which is an item or a character
// here. The painter is copied into the stored lambda, so nothing refers back to this call.
template <typename F>
void addNumbered(PictureBook& book, const std::string& pattern, F make) {
    book.add(pattern, [make](const PaintRequest& r) { return make(r.n); });
}

}  // namespace

// The same item number appears under several patterns, one for each view: court part, preview
// piece and list picture. An arm, hand, leg or foot shares one function for both sides, and the
// wrappers fix the side.
void FigurePainter::registerAll(PictureBook& book) {
    addNumbered(book, "head%04d.png", headPicture);
    addNumbered(book, "g_h%04d.png", hatPartPicture);
    addNumbered(book, "trunk%04d.png", trunkPicture);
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
    // A name such as body0003.png fits this pattern and the one above, with the number 3 in both
    // cases. As both lead to the same painter, the picture does not depend on which one is taken.
    addNumbered(book, "body00%02d.png", bodyPicture);
    addNumbered(book, "profile%04d.png", profilePicture);
    addNumbered(book, "h%04d.png", previewHatPicture);
    addNumbered(book, "c%04d.png", previewClothesPicture);
    addNumbered(book, "p%04d.png", previewPantsPicture);
    addNumbered(book, "s%04d.png", previewShoesPicture);
    addNumbered(book, "hat%04d.png", listHatPicture);
    addNumbered(book, "clothes%04d.png", listClothesPicture);
    addNumbered(book, "pants%04d.png", listPantsPicture);
    addNumbered(book, "shoes%04d.png", listShoesPicture);
}
