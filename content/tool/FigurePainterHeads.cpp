// FigurePainterHeads.cpp: the heads of the ten characters, drawn in face units, and their
// pictures.
#include "FigurePainterInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace figurepaint {

// ---------------------------------------------------------------------------------------------
// Heads. Drawn in face units: the face circle has radius 1 around (0, 0), y down. `turn` 0 is
// a front view; larger values turn the face towards the right (the figure faces the net).

struct HeadPen {
    // The context is already scaled by the head radius, so a width in pixels has to be divided by
    // that same radius. At radius 25 a line of 2.4 pixels is 0.096 face units. The radius must be
    // above zero.
    cairo_t* cr;
    double unit;  // pixels per face unit, to keep line widths in pixels
    double lw(double px) const { return px / unit; }
};

void eye(const HeadPen& p, const CharacterLook& c, double x, double y, double w, double h, bool female) {
    cairo_t* cr = p.cr;
    // Stacks white, iris, pupil and highlight, each on top of the last. w and h are half axes.
    // Iris and pupil are shifted slightly right and down in both eyes, so the two look the same
    // way.
    ellipsePath(cr, x, y, w, h);
    paintFlat(cr, Rgba{1, 1, 1, 1}, p.lw(1.2), Palette::rim(c.skin));
    ellipsePath(cr, x + w * 0.15, y + h * 0.1, w * 0.62, h * 0.78);
    paintFlat(cr, c.eyes);
    ellipsePath(cr, x + w * 0.18, y + h * 0.15, w * 0.3, h * 0.4);
    paintFlat(cr, hex(0x141018));
    cairo_new_path(cr);
    // The highlight takes its radius from the larger half axis and is a true circle, so it stays
    // round and equally large when the far eye is narrowed. For a half size of 0.2 x 0.25 the
    // radius is 0.045.
    cairo_arc(cr, x - w * 0.05, y - h * 0.3, std::max(w, h) * 0.18, 0, 2 * kPi);
    source(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
    if (female) {
        // upper lid with lashes
        cairo_new_path(cr);
        // With y down, the angles between pi and 2 pi pass over the top of the eye, so this arc is
        // the upper lid.
        cairo_arc(cr, x, y + h * 0.15, w * 1.08, kPi * 1.12, kPi * 1.92);
        source(cr, hex(0x1d1416));
        cairo_set_line_width(cr, p.lw(1.6));
        cairo_stroke(cr);
        line(cr, x + w * 0.95, y - h * 0.45, x + w * 1.35, y - h * 0.8, hex(0x1d1416), p.lw(1.3));
    }
}

void brow(const HeadPen& p, double x, double y, double w, double tilt, const Rgba& c, double thick) {
    // With y down, a positive tilt lowers the left end and raises the right one. The thickness is
    // given in pixels and converted here, because the tube radii are in face units.
    tubePath(p.cr, x - w, y + tilt, p.lw(thick) , x + w, y - tilt, p.lw(thick * 0.8));
    paintFlat(p.cr, c);
}

void mouth(const HeadPen& p, const CharacterLook& c, double x, double y, double w, int kind) {
    cairo_t* cr = p.cr;
    Rgba dark = hex(0x5a1e22);
    // Every size is a share of w, so a mouth scales with that one value. Any kind other than 0, 1
    // or 2 ends in the flat line, which is why the caller must filter out heads without a mouth.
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
            // The two fangs sit at x - 0.35w and x + 0.35w, and are painted after the lip line so
            // that their roots cover it.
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

// The state every part of a head drawing shares: the pen in face units, the character's
// number and look, the face's centre line and turn, and where the eyes sit.
struct HeadDrawing {
    // drawHead fills this struct by position, so the order of the fields is part of its contract:
    // adding or moving one means changing the initialiser there. The look is held by reference and
    // must outlive the drawing.
    cairo_t* cr;
    const CharacterLook& c;
    HeadPen p;
    int n;
    // fx is how far the face's centre line moves right with the turn, and rim is the outline width
    // already converted to face units.
    double fx, rim, turn;
    Rgba skin;
    bool neck;
    double nearX = 0, farX = 0;  // set by the eyes

    // The head's parts, back to front.
    void behind() const;
    void ears() const;
    void face() const;
    // The one part that changes the state. It has to run before frontSecond, whose goggles,
    // fringe, scar and snowflake are placed by nearX and farX; without it those would still be 0.
    void eyes();
    void mouthAndNose() const;
    void hair() const;
    void frontFirst() const;
    void frontSecond() const;
};

// What lies behind the face: ponytails, fur, hoods, collars, long hair, the neck.
void HeadDrawing::behind() const {
    // --- behind the face
    if (n == 1) {  // ponytail
        // The ponytail hangs at the left because a turned face looks right. The turn terms shift
        // its two ends by different amounts.
        tubePath(cr, -0.7 + turn * 0.2, -0.35, 0.32, -1.35 + turn * 0.1, 0.55, 0.18);
        paintStyled(cr, c.hair, -0.5, 0.7, rim);
        ellipsePath(cr, -0.78 + turn * 0.2, -0.35, 0.16, 0.22);
        paintFlat(cr, c.accent, p.lw(1.2));
    } else if (n == 2) {  // fur ring
        // Larger than the 1.02 x 1.0 face painted later, so a ring of about 0.2 stays visible
        // around it.
        ellipsePath(cr, 0, 0.05, 1.22, 1.18);
        paintStyled(cr, c.hair, -1.2, 1.2, rim);
    } else if (n == 3) {  // hood and flying headband tails
        tubePath(cr, -0.8, -0.35, 0.12, -1.5, -0.1, 0.08);
        paintFlat(cr, c.accent, p.lw(1.2));
        tubePath(cr, -0.8, -0.3, 0.1, -1.45, 0.25, 0.07);
        paintFlat(cr, c.accent, p.lw(1.2));
    } else if (n == 5) {  // high cape collar: two stiff points behind the head
        // The factor sd is -1, then 1, and mirrors the same half of the collar to the other side.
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
            // Nine puffs run from 0.55 pi to 1.51 pi, which with y down goes from below the face
            // up its left side to the top. The turn rotates them and pushes them further back.
            double a = kPi * (0.55 + i * 0.12) + turn * 0.3;
            double x = std::cos(a) * 0.95 - turn * 0.25, y = std::sin(a) * 0.85 - 0.1;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 0.34, 0, 2 * kPi);
            paintStyled(cr, c.hair, y - 0.34, y + 0.34, rim);
        }
        for (int i = 0; i < 5; ++i) {
            double a = kPi * (-0.05 + i * 0.1);
            double x = std::cos(a) * 0.98, y = std::sin(a) * 0.8 - 0.1;
            // Keeps the side the face looks to free of hair in a turned view. At turn 0.45 four of
            // the five puffs are skipped and only the last, at x of about 0.44, remains.
            if (turn > 0.2 && x > 0.5) continue;
            cairo_new_path(cr);
            cairo_arc(cr, x, y, 0.3, 0, 2 * kPi);
            paintStyled(cr, c.hair, y - 0.3, y + 0.3, rim);
        }
    } else if (n == 7) {  // long braid
        for (int i = 0; i < 5; ++i) {
            // At turn 0 the links go from (-0.75, 0.1) to (-1.07, 1.38) while their half width
            // shrinks from 0.24 to 0.16. The tie below sits just past the last link, so a change
            // in count or step must move it too.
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
        // Only this corner follows the turn: from x 0.4 in a front view to 0.625 at turn 0.45.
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
        // The neck belongs to this first layer so that the chin covers its upper end. It moves by
        // only 0.3 of the face's shift, which keeps it closer to the body's axis than the face.
        tubePath(cr, fx * 0.3 + 0.12, 0.7, 0.28, fx * 0.3 + 0.18, 1.2, 0.25);
        paintStyled(cr, shade(skin, 0.9), 0.7, 1.2, rim);
    }

}

// The ears (the near one only when turned).
void HeadDrawing::ears() const {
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
            // The sign of x makes the tip point away from the face on either side: an ear at -0.98
            // has its tip at -1.43, one at 0.98 at 1.43.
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
    if (n != 3) {
        // The preview's turn of 0.12 and the profile's 0.1 stay under this limit and get both
        // ears.
        if (turn < 0.15) {
            ear(-0.98, pointy, monkeyEars);
            ear(0.98, pointy, monkeyEars);
        } else {
            ear(-0.95 + turn * 1.1, pointy, monkeyEars);
        }
    }

}

// The face itself, with muzzle or hood.
void HeadDrawing::face() const {
    // --- face
    ellipsePath(cr, 0, 0, 1.02, 1.0);
    paintStyled(cr, skin, -1, 1, rim);
    if (n == 2) {  // muzzle
        ellipsePath(cr, fx + 0.05, 0.48, 0.62, 0.45);
        paintFlat(cr, shade(skin, 1.12));
    }
    if (n == 3) {  // hood over everything but an eye band
        cairo_new_path(cr);
        // Under the even-odd rule the overlap of circle and rectangle counts as outside, which
        // leaves the eye band from y -0.2 to 0.35 open and the skin visible there.
        cairo_arc(cr, 0, 0, 1.06, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, -1.2, -0.2, 2.4, 0.55);
        // Has to be set before within, since clipping as well as filling goes by the current rule.
        // It is put back to winding afterwards for the parts that follow.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        within(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.06, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_rectangle(cr, -1.2, -0.2, 2.4, 0.55);
            paintStyled(cr, c.main, -1, 1, 0);
        });
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_new_path(cr);
        // The hood's rim is stroked as a plain circle of its own. Outlining the filled shape would
        // also draw lines along the eye band.
        cairo_arc(cr, 0, 0, 1.06, 0, 2 * kPi);
        source(cr, Palette::rim(c.main));
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
        // purple mask over the mouth
        cairo_new_path(cr);
        // Starts at y 0.35, exactly where the eye band ends, so no strip of skin is left between
        // hood and mask.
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
        // The far cheek is left out once the face is turned by 0.3 or more; the near one is always
        // painted here. Both are a tint of 0.35 opacity, so the skin shows through.
        if (turn < 0.3) {
            ellipsePath(cr, fx + 0.5, 0.42, 0.17, 0.1);
            source(cr, Rgba{1.0, 0.45, 0.45, 0.35});
            cairo_fill(cr);
        }
    }

}

// Eyes and brows; notes where the near and far eyes sit for what comes after.
void HeadDrawing::eyes() {
    // --- eyes and brows
    const bool female = !c.male;
    double ew = female ? 0.2 : 0.16, eh = female ? 0.25 : 0.2;
    double eyeY = 0.1;
    // Turning moves the eyes right and closer together. At turn 0 they are at -0.36 and 0.36. At
    // 0.45 fx is 0.2475 and the spacing 0.303, which gives about -0.056 and 0.551, with the far
    // eye narrowed to about 0.8.
    double nearX = fx - 0.36 * (1 - 0.35 * turn), farX = fx + 0.36 * (1 - 0.35 * turn);
    double farScale = 1 - 0.45 * turn;
    if (n == 6) {  // round glasses behind the eyes
        for (double x : {nearX, farX}) {
            // The exact comparison works because the loop runs over copies of these very values.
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
        // A faint shadow under the near eye, painted first so that the eye lies over it.
        ellipsePath(cr, nearX, eyeY + 0.12, 0.2, 0.12);
        source(cr, Rgba{0.5, 0.4, 0.6, 0.35});
        cairo_fill(cr);
    }
    eye(p, c, nearX, eyeY, ew, eh, female);
    // Only the width shrinks for the far eye; its height stays, as in a face seen at an angle.
    eye(p, c, farX, eyeY, ew * farScale, eh, female);
    if (n == 6) {
        // The lens tint went under the eyes, the frames go over them. The bridge then joins the
        // right edge of the near lens to the left edge of the far one, which is why the far scale
        // enters its end point.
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
    double bThick = n == 4 ? 3.2 : c.male ? 2.4 : 1.6;
    double tilt = (n == 0 || n == 3 || n == 8) ? 0.07 : (n == 5 ? 0.1 : -0.02);
    if (n != 3) {
        // The far brow gets the opposite tilt so that the pair is mirrored: a positive value
        // raises both inner ends.
        brow(p, nearX, eyeY - 0.33, 0.2, tilt, browC, bThick);
        brow(p, farX, eyeY - 0.33, 0.2 * farScale, -tilt, browC, bThick);
    }

    // The locals hide the fields of the same name, so this-> is needed to store the positions for
    // frontSecond.
    this->nearX = nearX;
    this->farX = farX;
}

// Nose and mouth.
void HeadDrawing::mouthAndNose() const {
    // --- nose and mouth
    if (n != 3 && n != 8) {
        cairo_new_path(cr);
        // The nose moves further than the centre line, as it stands out from the face: at turn
        // 0.45 it is at about 0.485 while fx is 0.2475.
        double nx = fx + 0.08 + turn * 0.35;
        cairo_move_to(cr, nx, 0.22);
        cairo_curve_to(cr, nx + 0.12, 0.32, nx + 0.1, 0.4, nx - 0.04, 0.42);
        source(cr, Palette::rim(skin));
        cairo_set_line_width(cr, p.lw(1.4));
        cairo_stroke(cr);
    }
    // Characters 0, 2 and 6 grin, 5 shows fangs, 7 has the flat line, and 1, 4 and 9 smile.
    // Characters 3 and 8 wear masks and get -1, which skips the mouth.
    int mouthKind = n == 0 ? 0 : n == 5 ? 2 : n == 3 || n == 8 ? -1 : n == 7 ? 3 : n == 2 || n == 6 ? 0 : 1;
    if (mouthKind >= 0) mouth(p, c, fx + turn * 0.1, 0.62, 0.22, mouthKind);
    if (!c.male && n != 8) {
        // a touch of lip colour
        ellipsePath(cr, fx + turn * 0.1, 0.66, 0.1, 0.04);
        source(cr, n == 9 ? Rgba{0.3, 0.6, 0.95, 0.8} : Rgba{0.9, 0.3, 0.4, 0.6});
        cairo_fill(cr);
    }

}

// Hair over the top of the head.
void HeadDrawing::hair() const {
    // --- hair over the top of the head (the hat covers it on the court, but the result screen,
    // the bodies and the profiles show it)
    auto hairCap = [&](double hairline, double wave, const Rgba& col) {
        // The clip holds the hair to the head circle, so the outline below may run straight out to
        // the corners at 1.2. It is lifted before the rim arc, which would otherwise lose part of
        // its width.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1.04, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -1.2, hairline + 0.25);
        for (int i = 0; i <= 8; ++i) {
            double x = -1.2 + i * 0.3;
            // Odd points add the wave, points near the centre line drop by 0.05, and the cubic
            // term pulls the sides down by up to 0.25. For character 0 in a front view the middle
            // lies at -0.45 and the outer ends at -0.25.
            double y = hairline + (i % 2 ? wave : 0) + (std::fabs(x - fx) < 0.35 ? 0.05 : 0) + 0.25 * std::pow(std::fabs(x) / 1.2, 3);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, 1.2, -1.2);
        cairo_line_to(cr, -1.2, -1.2);
        cairo_close_path(cr);
        paintStyled(cr, col, -1.1, hairline, 0);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1.0, kPi * 1.05, kPi * 1.95);
        source(cr, Palette::rim(col));
        cairo_set_line_width(cr, rim);
        cairo_stroke(cr);
    };
    // A more negative hairline bares more forehead. Character 3 is left out because the hood
    // covers the head, and 5 because frontSecond paints the widow's peak instead.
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

}

// In front of the face, characters 0 to 4: bands, freckles, circlets, beards.
void HeadDrawing::frontFirst() const {
    // --- in front of the face
    if (n == 0) {  // headband and a plaster on the cheek
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.52, 2.1, 0.2);
        // The band is limited twice, by the rectangle set before and by the face circle inside,
        // since clips in cairo only ever narrow. Clipping also clears the path, so the rectangle
        // has to be built again before painting.
        within(cr, [&] {
            cairo_new_path(cr);
            cairo_arc(cr, 0, 0, 1.03, 0, 2 * kPi);
            cairo_clip(cr);
            cairo_rectangle(cr, -1.05, -0.52, 2.1, 0.2);
            paintFlat(cr, c.main);
        });
        cairo_save(cr);
        // Moving the origin to the cheek lets both bars be drawn around (0, 0) and turned together
        // by 0.5 radians. The restore keeps that rotation from the parts that follow.
        cairo_translate(cr, fx + 0.55, 0.42);
        cairo_rotate(cr, 0.5);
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
            // The freckles are 0.09 apart with the middle one 0.05 lower, and follow the centre
            // line like the cheek they lie on.
            cairo_new_path(cr);
            cairo_arc(cr, fx - 0.55 + i * 0.09, 0.36 + (i % 2) * 0.05, 0.025, 0, 2 * kPi);
            source(cr, hex(0xb8734a));
            cairo_fill(cr);
        }
        // fringe
        cairo_new_path(cr);
        // Comes after the sweatband so that the hair falls over it.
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
        gem(cr, fx, -0.42, 0.13, hex(0xe3262b));
    } else if (n == 4) {  // beard, moustache and a star earring
        cairo_new_path(cr);
        // The first two curves run down the outside to y 1.95, far below the chin at 1.0. The last
        // two come back along the inside and pass at 0.78, which leaves the mouth at 0.62
        // uncovered.
        cairo_move_to(cr, -0.95, 0.15);
        cairo_curve_to(cr, -0.9, 1.2, -0.3, 1.85, fx + 0.1, 1.95);
        cairo_curve_to(cr, 0.5, 1.85, 0.95, 1.2, 0.95 + turn * 0.1, 0.15);
        cairo_curve_to(cr, 0.6, 0.5, 0.3, 0.75, fx, 0.78);
        cairo_curve_to(cr, -0.3, 0.75, -0.6, 0.5, -0.95, 0.15);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, 0.1, 1.9, rim);
        // Both halves of the moustache start from the same point beside the centre line; s mirrors
        // the outer end to the left and right.
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, fx + 0.02, 0.5);
            cairo_curve_to(cr, fx + s * 0.25, 0.4, fx + s * 0.45, 0.55, fx + s * 0.55, 0.7);
            cairo_curve_to(cr, fx + s * 0.35, 0.65, fx + s * 0.15, 0.62, fx + 0.02, 0.62);
            cairo_close_path(cr);
            paintStyled(cr, c.hair, 0.4, 0.7, p.lw(1.4));
        }
        // Uses the x of the near ear in ears(), so the earring follows the ear as the head turns.
        // The earrings of characters 7 and 9 do the same.
        starPath(cr, -0.95 + turn * 1.1, 0.5, 0.16, 0.07, 5);
        paintFlat(cr, c.accent, p.lw(1.0));
    }
}

// In front of the face, characters 5 to 9: marks, goggles, paint, masks, fringes.
void HeadDrawing::frontSecond() const {
    if (n == 5) {  // widow's peak
        // The same outline appears twice: here as the limit for within, and again inside, because
        // the clip to the face circle clears the path. Both copies have to stay equal, or the hair
        // is cut along the wrong edge.
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, -0.2);
        cairo_curve_to(cr, -0.8, -0.6, -0.4, -0.55, fx, -0.25);
        cairo_curve_to(cr, 0.4, -0.55, 0.8, -0.6, 1.0, -0.2);
        cairo_line_to(cr, 1.0, -1.05);
        cairo_line_to(cr, -1.0, -1.05);
        cairo_close_path(cr);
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
        // The lenses take the x of the eyes below, so they stay above them at any turn.
        for (double x : {nearX, farX}) {
            ellipsePath(cr, x, -0.5, 0.22, 0.16);
            paintStyled(cr, c.accent, -0.66, -0.34, p.lw(1.6));
        }
    } else if (n == 7) {  // leaf headband and face paint
        cairo_new_path(cr);
        cairo_rectangle(cr, -1.05, -0.52, 2.1, 0.16);
        paintFlat(cr, shade(c.accent, 0.8), p.lw(1.0));
        for (int i = 0; i < 3; ++i) {
            // Each leaf gets its own save and restore, so the moves do not add up. The bases are
            // at x -0.7, -0.52 and -0.34 with angles -0.9, -0.55 and -0.2, and the ellipse is
            // centred 0.2 above its base, which makes the leaves fan out.
            cairo_save(cr);
            cairo_translate(cr, -0.7 + i * 0.18, -0.55);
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
        // Painted after the face and before the fringe, so the mask hides the skin below y 0.3 and
        // the hair can still fall over its edge.
        cairo_move_to(cr, -1.0, 0.3);
        cairo_curve_to(cr, -0.4, 0.22, 0.4, 0.22, 1.0, 0.3);
        cairo_curve_to(cr, 0.9, 0.9, 0.4, 1.08, 0, 1.08);
        cairo_curve_to(cr, -0.4, 1.08, -0.9, 0.9, -1.0, 0.3);
        cairo_close_path(cr);
        paintStyled(cr, c.main, 0.25, 1.1, rim);
        line(cr, fx - 0.6, 0.6, fx + 0.6, 0.6, shade(c.main, 1.4), p.lw(1.0));
        cairo_new_path(cr);
        cairo_move_to(cr, -1.05, -0.25);
        // The lower edge of the fringe ends 0.2 to the right of the far eye's centre, so it
        // reaches past that eye at any turn.
        cairo_curve_to(cr, -0.7, -0.1, -0.2, 0.05, farX + 0.2, 0.02);
        cairo_curve_to(cr, farX, -0.3, 0.6, -0.6, 0.9, -0.85);
        cairo_line_to(cr, -0.9, -0.85);
        cairo_close_path(cr);
        paintStyled(cr, c.hair, -0.85, 0.05, rim);
        // The scar runs through the near eye from y -0.15 to 0.32, and comes after mask and fringe
        // so that neither covers it.
        line(cr, nearX - 0.12, -0.15, nearX + 0.08, 0.32, hex(0xc98b86), p.lw(1.2));
    } else if (n == 9) {  // fringe, snowflake mark and crystal earring
        cairo_new_path(cr);
        cairo_move_to(cr, -1.0, -0.2);
        cairo_curve_to(cr, -0.5, -0.15, 0.0, -0.3, 0.4, -0.5);
        cairo_curve_to(cr, 0.6, -0.35, 0.8, -0.3, 1.0, -0.25);
        cairo_line_to(cr, 1.0, -0.95);
        cairo_line_to(cr, -1.0, -0.95);
        cairo_close_path(cr);
        // As with the widow's peak, the outline is built again inside after the clip, and both
        // copies must match.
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
            // Three lines at 0, 60 and 120 degrees cross at (nearX - 0.12, 0.42) and give the six
            // arms of the flake.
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
}

void drawHead(cairo_t* cr, const CharacterLook& c, double cx, double cy, double radius, double turn, bool neck) {
    // From here on the face has radius 1 around (0, 0); the restore at the end hands the caller's
    // transform back. The caller's space must have y down.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, radius, radius);
    HeadPen p{cr, radius};
    const int n = c.number % 10;
    // At turn 0.45 the centre line moves to 0.2475, and in a front view it stays at 0.
    const double fx = 0.55 * turn;  // the face's centre line
    HeadDrawing h{cr, c, p, n, fx, p.lw(2.4), turn, c.skin, neck};
    // The order is the depth: each part paints over the ones before it. Hair has to follow the
    // face, and the bands, masks and fringes have to follow the hair.
    h.behind();
    h.ears();
    h.face();
    h.eyes();
    h.mouthAndNose();
    h.hair();
    // Only one of the two front parts runs: digits 0 to 4 are handled by the first, 5 to 9 by the
    // second.
    if (n <= 4) h.frontFirst();
    else h.frontSecond();
    cairo_restore(cr);
}

Picture headPicture(int character) {
    Picture pic(new Canvas(kHead.w, kHead.h));
    // The one call here that asks for a neck, and with 0.45 the strongest turn: beyond the limits
    // for the second ear, the far cheek and the hair cloud's front puffs.
    drawHead(pic->cr(), Palette::character(character), 46, 30, 25, 0.45, true);
    return pic;
}

}  // namespace figurepaint
