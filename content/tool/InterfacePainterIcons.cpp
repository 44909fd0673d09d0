// InterfacePainterIcons.cpp: the white outlined icons of buttons and labels, and the
// characters' skill badges.
#include "InterfacePainterInternal.h"

#include <algorithm>
#include <cmath>

namespace uipaint {

// ---------------------------------------------------------------------------------------------
// Icons: white glyphs with a dark outline, centred on (cx, cy), about `s` across.



// The sign icons: star, question and exclamation marks, notes, grid, trophy.
bool iconSign(Canvas& cv, Icon which, double cx, double cy, double s, cairo_t* cr, double h) {
    // Returns true once it has drawn the icon and false, with nothing drawn, when the icon belongs
    // to another group; icon relies on that to try the next one. The argument h is half of s, so
    // offsets of up to h stay within the icon's box.
    switch (which) {
        case Icon::Star:
            cv.star(cx, cy + s * 0.04, h, h * 0.45, 5);
            glyphPaint(cr, s, hex(0xffe066));
            break;
        case Icon::Question:
            // The two marks are lettering, so Canvas::text draws their outline instead of
            // glyphPaint.
            cv.text("?", Face::Latin, s * 0.95, cx, cy, kWhite, kInk, s * 0.14);
            break;
        case Icon::Exclaim:
            cv.text("!", Face::Latin, s * 0.9, cx, cy, kWhite, kInk, s * 0.14);
            break;
        case Icon::Note:
        case Icon::NoteOff: {
            // Both stems and the slanted beam form one open path, from the foot of the left stem
            // to the foot of the right one. It is stroked before the heads, so the heads cover the
            // stems' feet.
            cairo_new_path(cr);
            cairo_move_to(cr, cx - h * 0.25, cy + h * 0.55);
            cairo_line_to(cr, cx - h * 0.25, cy - h * 0.7);
            cairo_line_to(cr, cx + h * 0.6, cy - h * 0.9);
            cairo_line_to(cr, cx + h * 0.6, cy + h * 0.35);
            thickStroke(cr, s, s * 0.1);
            cv.ellipse(cx - h * 0.45, cy + h * 0.6, h * 0.3, h * 0.22);
            glyphPaint(cr, s);
            cv.ellipse(cx + h * 0.4, cy + h * 0.4, h * 0.3, h * 0.22);
            glyphPaint(cr, s);
            // NoteOff is the plain note with a slash over it, so a change to the note reaches both
            // icons. The slash is stroked by hand because thickStroke would make its core white.
            if (which == Icon::NoteOff) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - h * 0.85, cy - h * 0.85);
                cairo_line_to(cr, cx + h * 0.85, cy + h * 0.85);
                source(cr, kInk);
                // The ink is 0.2 s wide and the red 0.11 s, which leaves 0.045 s on each side, the
                // same as glyphPaint shows around a filled shape.
                cairo_set_line_width(cr, s * 0.2);
                cairo_stroke_preserve(cr);
                source(cr, hex(0xff4a4a));
                cairo_set_line_width(cr, s * 0.11);
                cairo_stroke(cr);
            }
            break;
        }
        case Icon::Grid:
            for (int i = 0; i < 4; ++i) {
                // i % 2 selects the column and i / 2 the row, so i = 2 is the lower left tile.
                // Tiles of 0.8 h starting at -0.88 h and 0.08 h leave a gap of 0.16 h, centred on
                // the icon.
                double x = cx + (i % 2 ? 0.08 : -0.88) * h, y = cy + (i / 2 ? 0.08 : -0.88) * h;
                cv.roundRect(x, y, h * 0.8, h * 0.8, h * 0.18);
                glyphPaint(cr, s, i == 0 ? hex(0xffe066) : kWhite);
            }
            break;
        case Icon::Trophy:
            cairo_new_path(cr);
            // The cup, stem and foot are one closed outline, running clockwise from the upper
            // left. The left side mirrors the right, so a changed point needs its twin changed
            // too.
            cairo_move_to(cr, cx - h * 0.6, cy - h * 0.8);
            cairo_line_to(cr, cx + h * 0.6, cy - h * 0.8);
            cairo_curve_to(cr, cx + h * 0.6, cy + h * 0.1, cx + h * 0.2, cy + h * 0.2, cx + h * 0.12, cy + h * 0.35);
            cairo_line_to(cr, cx + h * 0.12, cy + h * 0.55);
            cairo_line_to(cr, cx + h * 0.45, cy + h * 0.6);
            cairo_line_to(cr, cx + h * 0.45, cy + h * 0.85);
            cairo_line_to(cr, cx - h * 0.45, cy + h * 0.85);
            cairo_line_to(cr, cx - h * 0.45, cy + h * 0.6);
            cairo_line_to(cr, cx - h * 0.12, cy + h * 0.55);
            cairo_line_to(cr, cx - h * 0.12, cy + h * 0.35);
            cairo_curve_to(cr, cx - h * 0.2, cy + h * 0.2, cx - h * 0.6, cy + h * 0.1, cx - h * 0.6, cy - h * 0.8);
            cairo_close_path(cr);
            glyphPaint(cr, s, hex(0xffd23a));
            for (int sd = -1; sd <= 1; sd += 2) {
                cairo_new_path(cr);
                // With cairo's y axis pointing down, the left arc runs from the bottom through the
                // left to the top and the right arc from the top through the right to the bottom,
                // so both handles bulge away from the cup.
                cairo_arc(cr, cx + sd * h * 0.62, cy - h * 0.45, h * 0.28, sd < 0 ? kPi * 0.5 : -kPi * 0.5,
                          sd < 0 ? kPi * 1.5 : kPi * 0.5);
                thickStroke(cr, s, s * 0.06);
            }
            break;
        default: return false;
    }
    return true;
}

// The arrow icons: back, left, right, up, play, pause, home, replay, close, chevron.
bool iconArrow(Canvas& cv, Icon which, double cx, double cy, double s, cairo_t* cr, double h) {
    // Follows the same contract as iconSign: true when drawn, false to hand the icon on.
    switch (which) {
        case Icon::Back:
        case Icon::Left:
        case Icon::Right: {
            // The points are laid out for an arrow to the left, and d = -1 mirrors them: the tip
            // at cx - d * 0.85 h moves from the left end to the right. Back and Left therefore
            // give the same glyph.
            double d = which == Icon::Right ? -1 : 1;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - d * h * 0.85, cy);
            cairo_line_to(cr, cx + d * h * 0.05, cy - h * 0.75);
            cairo_line_to(cr, cx + d * h * 0.05, cy - h * 0.3);
            cairo_line_to(cr, cx + d * h * 0.8, cy - h * 0.3);
            cairo_line_to(cr, cx + d * h * 0.8, cy + h * 0.3);
            cairo_line_to(cr, cx + d * h * 0.05, cy + h * 0.3);
            cairo_line_to(cr, cx + d * h * 0.05, cy + h * 0.75);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            break;
        }
        case Icon::Up:
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - h * 0.9);
            cairo_line_to(cr, cx + h * 0.8, cy - h * 0.05);
            cairo_line_to(cr, cx + h * 0.32, cy - h * 0.05);
            cairo_line_to(cr, cx + h * 0.32, cy + h * 0.55);
            cairo_line_to(cr, cx - h * 0.32, cy + h * 0.55);
            cairo_line_to(cr, cx - h * 0.32, cy - h * 0.05);
            cairo_line_to(cr, cx - h * 0.8, cy - h * 0.05);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            // The bar under the arrow is a shape of its own. The gap of 0.13 h is narrower than
            // the two outlines, at least 0.09 h each, so it closes into a line of ink.
            cv.roundRect(cx - h * 0.7, cy + h * 0.68, h * 1.4, h * 0.22, h * 0.1);
            glyphPaint(cr, s);
            break;
        case Icon::Play:
            cairo_new_path(cr);
            // The triangle reaches further right than left (0.8 h against 0.5 h) because its mass
            // lies at the base; this way its centre of area falls close to cx.
            cairo_move_to(cr, cx - h * 0.5, cy - h * 0.75);
            cairo_line_to(cr, cx + h * 0.8, cy);
            cairo_line_to(cr, cx - h * 0.5, cy + h * 0.75);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            break;
        case Icon::Pause:
            // The bars cover -0.6 h to -0.18 h and 0.18 h to 0.6 h, so they stay symmetric about
            // cx.
            cv.roundRect(cx - h * 0.6, cy - h * 0.7, h * 0.42, h * 1.4, h * 0.12);
            glyphPaint(cr, s);
            cv.roundRect(cx + h * 0.18, cy - h * 0.7, h * 0.42, h * 1.4, h * 0.12);
            glyphPaint(cr, s);
            break;
        case Icon::Home:
            cairo_new_path(cr);
            // Roof, walls and doorway are a single outline. The doorway is a notch from the base
            // up to 0.3 h, not a painted patch, so the button's colour shows through it.
            cairo_move_to(cr, cx, cy - h * 0.85);
            cairo_line_to(cr, cx + h * 0.9, cy - h * 0.05);
            cairo_line_to(cr, cx + h * 0.62, cy - h * 0.05);
            cairo_line_to(cr, cx + h * 0.62, cy + h * 0.8);
            cairo_line_to(cr, cx + h * 0.18, cy + h * 0.8);
            cairo_line_to(cr, cx + h * 0.18, cy + h * 0.3);
            cairo_line_to(cr, cx - h * 0.18, cy + h * 0.3);
            cairo_line_to(cr, cx - h * 0.18, cy + h * 0.8);
            cairo_line_to(cr, cx - h * 0.62, cy + h * 0.8);
            cairo_line_to(cr, cx - h * 0.62, cy - h * 0.05);
            cairo_line_to(cr, cx - h * 0.9, cy - h * 0.05);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            break;
        case Icon::Replay:
            cairo_new_path(cr);
            // The arc runs clockwise on the screen from 27 to 315 degrees, which leaves the
            // opening on the right. It ends at about (0.44 h, -0.44 h), up and to the right of the
            // centre.
            cairo_arc(cr, cx, cy, h * 0.62, kPi * 0.15, kPi * 1.75);
            thickStroke(cr, s, s * 0.15);
            cairo_new_path(cr);
            // The arrowhead is painted after the arc so that it lies over the arc's end.
            cairo_move_to(cr, cx + h * 0.95, cy - h * 0.75);
            cairo_line_to(cr, cx + h * 0.9, cy - h * 0.05);
            cairo_line_to(cr, cx + h * 0.2, cy - h * 0.25);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            break;
        case Icon::Close:
            cairo_new_path(cr);
            cairo_move_to(cr, cx - h * 0.55, cy - h * 0.55);
            cairo_line_to(cr, cx + h * 0.55, cy + h * 0.55);
            // Both strokes of the cross share one path, so all the ink goes down before any white.
            // Two separate thickStroke calls would let the second line's ink cut across the first
            // line's core.
            cairo_move_to(cr, cx + h * 0.55, cy - h * 0.55);
            cairo_line_to(cr, cx - h * 0.55, cy + h * 0.55);
            thickStroke(cr, s, s * 0.18);
            break;
        case Icon::Chevron:
            cairo_new_path(cr);
            // An open path with its corner at the left, so this chevron points left.
            cairo_move_to(cr, cx + h * 0.35, cy - h * 0.75);
            cairo_line_to(cr, cx - h * 0.4, cy);
            cairo_line_to(cr, cx + h * 0.35, cy + h * 0.75);
            thickStroke(cr, s, s * 0.22);
            break;
        default: return false;
    }
    return true;
}

// The thing icons: racket, robot, pad, lock, coin, check, film, sad face.
bool iconThing(Canvas& cv, Icon which, double cx, double cy, double s, cairo_t* cr, double h) {
    // The last group that icon tries. A false from here means that nothing has been drawn at all.
    switch (which) {
        case Icon::Racket:
            cairo_save(cr);
            // The racket is laid out upright around the origin and then turned by 45 degrees,
            // which brings its head to the upper right. The save and restore keep the turn from
            // reaching later drawing.
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, kPi / 4);
            cv.ellipse(0, -h * 0.35, h * 0.42, h * 0.52);
            thickStroke(cr, s, s * 0.1);
            cairo_new_path(cr);
            // The handle starts at 0.18 h, just below the head's lower edge at 0.17 h (-0.35 h +
            // 0.52 h).
            cairo_move_to(cr, 0, h * 0.18);
            cairo_line_to(cr, 0, h * 0.95);
            thickStroke(cr, s, s * 0.14);
            // The strings are thin white lines without ink and stay inside the oval: at 0.2 h from
            // its axis the frame's centre line runs from about -0.81 h to 0.11 h, and they cover
            // -0.78 h to 0.08 h.
            for (int i = -1; i <= 1; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, i * h * 0.2, -h * 0.78);
                cairo_line_to(cr, i * h * 0.2, h * 0.08);
                source(cr, kWhite);
                cairo_set_line_width(cr, s * 0.03);
                cairo_stroke(cr);
            }
            cairo_restore(cr);
            break;
        case Icon::Robot:
            cv.roundRect(cx - h * 0.7, cy - h * 0.5, h * 1.4, h * 1.15, h * 0.3);
            glyphPaint(cr, s);
            cv.circle(cx - h * 0.3, cy + h * 0.02, h * 0.16);
            glyphPaint(cr, s, hex(0x49c6ff));
            cv.circle(cx + h * 0.3, cy + h * 0.02, h * 0.16);
            glyphPaint(cr, s, hex(0x49c6ff));
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - h * 0.5);
            cairo_line_to(cr, cx, cy - h * 0.85);
            thickStroke(cr, s, s * 0.06);
            // The ball is painted after the antenna, so it covers the antenna's upper end.
            cv.circle(cx, cy - h * 0.9, h * 0.12);
            glyphPaint(cr, s, hex(0xff5a5a));
            break;
        case Icon::Pad:
            for (int i = 0; i < 4; ++i) {
                double a = i * kPi / 2;
                // The four arrowheads stand at 0, 90, 180 and 270 degrees, which is right, bottom,
                // left and top with y pointing down. Turning each by the same angle makes it point
                // away from the centre.
                double x = cx + std::cos(a) * h * 0.52, y = cy + std::sin(a) * h * 0.52;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a);
                cairo_new_path(cr);
                cairo_move_to(cr, h * 0.38, 0);
                cairo_line_to(cr, -h * 0.12, -h * 0.32);
                cairo_line_to(cr, -h * 0.12, h * 0.32);
                cairo_close_path(cr);
                // The path keeps its place after the restore because cairo transforms points as
                // they are added. Stroking afterwards means that the outline is drawn in the
                // unturned coordinates.
                cairo_restore(cr);
                glyphPaint(cr, s);
            }
            cv.circle(cx, cy, h * 0.16);
            glyphPaint(cr, s, hex(0xffe066));
            break;
        case Icon::Lock:
            cairo_new_path(cr);
            // The shackle is an upper half circle with a leg on either side; the move to the left
            // leg keeps a line from being drawn across the opening. It is stroked by hand because
            // its core is grey, not white.
            cairo_arc(cr, cx, cy - h * 0.2, h * 0.42, kPi, 2 * kPi);
            cairo_line_to(cr, cx + h * 0.42, cy);
            cairo_move_to(cr, cx - h * 0.42, cy);
            cairo_line_to(cr, cx - h * 0.42, cy - h * 0.2);
            source(cr, kInk);
            cairo_set_line_width(cr, s * 0.2);
            cairo_stroke_preserve(cr);
            source(cr, hex(0xd6dbe3));
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke(cr);
            // The body comes after the shackle and starts at -0.1 h, above the legs' ends at cy,
            // so it hides them.
            cv.roundRect(cx - h * 0.7, cy - h * 0.1, h * 1.4, h * 1.0, h * 0.18);
            glyphPaint(cr, s, hex(0xffc629));
            cv.circle(cx, cy + h * 0.3, h * 0.14);
            source(cr, kInk);
            cairo_fill(cr);
            break;
        case Icon::Coin:
            cv.circle(cx, cy, h * 0.9);
            glyphPaint(cr, s, hex(0xffc629));
            cv.circle(cx, cy, h * 0.62);
            // The inner ring and the star are painted without ink, so they read as relief on the
            // coin and not as separate shapes.
            source(cr, hex(0xd98c12));
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            cv.star(cx, cy, h * 0.42, h * 0.18, 5);
            source(cr, hex(0xfff1a8));
            cairo_fill(cr);
            break;
        case Icon::Check:
            cairo_new_path(cr);
            // The tick is an open line with its corner at (-0.15 h, 0.45 h), so thickStroke suits
            // it and there is no fill.
            cairo_move_to(cr, cx - h * 0.6, cy);
            cairo_line_to(cr, cx - h * 0.15, cy + h * 0.45);
            cairo_line_to(cr, cx + h * 0.7, cy - h * 0.5);
            thickStroke(cr, s, s * 0.2);
            break;
        case Icon::Film:
            cv.roundRect(cx - h * 0.85, cy - h * 0.55, h * 1.25, h * 1.1, h * 0.18);
            glyphPaint(cr, s);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + h * 0.45, cy - h * 0.15);
            cairo_line_to(cr, cx + h * 0.9, cy - h * 0.5);
            cairo_line_to(cr, cx + h * 0.9, cy + h * 0.5);
            cairo_line_to(cr, cx + h * 0.45, cy + h * 0.15);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            cairo_new_path(cr);
            // The red triangle is centred on the camera's body, not on the icon: the body spans
            // -0.85 h to 0.4 h with its middle at -0.225 h, and the triangle's centre of area is
            // at about -0.22 h.
            cairo_move_to(cr, cx - h * 0.4, cy - h * 0.3);
            cairo_line_to(cr, cx + h * 0.15, cy);
            cairo_line_to(cr, cx - h * 0.4, cy + h * 0.3);
            cairo_close_path(cr);
            source(cr, hex(0xff5a5a));
            cairo_fill(cr);
            break;
        case Icon::Sad:
            cv.circle(cx, cy, h * 0.9);
            glyphPaint(cr, s, hex(0xffd23a));
            cv.ellipse(cx - h * 0.3, cy - h * 0.2, h * 0.1, h * 0.16);
            source(cr, kInk);
            cairo_fill(cr);
            cv.ellipse(cx + h * 0.3, cy - h * 0.2, h * 0.1, h * 0.16);
            source(cr, kInk);
            cairo_fill(cr);
            cairo_new_path(cr);
            // The arc takes the upper part of a circle, from 216 to 324 degrees. Its middle is at
            // 0.2 h and its ends drop to about 0.34 h, which turns the mouth down.
            cairo_arc(cr, cx, cy + h * 0.55, h * 0.35, kPi * 1.2, kPi * 1.8);
            source(cr, kInk);
            cairo_set_line_width(cr, s * 0.07);
            cairo_stroke(cr);
            // a drop of sweat
            cairo_new_path(cr);
            cairo_move_to(cr, cx + h * 0.75, cy - h * 0.75);
            cairo_curve_to(cr, cx + h * 0.95, cy - h * 0.35, cx + h * 0.95, cy - h * 0.2, cx + h * 0.75, cy - h * 0.2);
            cairo_curve_to(cr, cx + h * 0.55, cy - h * 0.2, cx + h * 0.55, cy - h * 0.35, cx + h * 0.75, cy - h * 0.75);
            cairo_close_path(cr);
            // Halving s thins the outline of this small shape: for an icon of 40 the line is 2.0,
            // the floor, instead of 3.6.
            glyphPaint(cr, s * 0.5, hex(0x7fd3ff));
            break;
        default: return false;
    }
    return true;
}

// Draws one icon over whatever is on the canvas. The save and restore confine the round caps and
// joins, the colours and the line widths to the icon.
void icon(Canvas& cv, Icon which, double cx, double cy, double s) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double h = s / 2;
    // The || chain stops at the first group that returns true, so an icon handled in two groups
    // would show the earlier one. A new icon needs a case in one of the three, otherwise nothing
    // appears and no error is raised.
    iconSign(cv, which, cx, cy, s, cr, h) || iconArrow(cv, which, cx, cy, s, cr, h) || iconThing(cv, which, cx, cy, s, cr, h);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Skill icons: one round badge per character, in its theme, with a glyph of its skill.

// Skill glyphs of characters 0 to 4: fist, winged shoe, banana, smoke cloud, star wand.
bool skillGlyphFirst(Canvas& cv, int n, double cx, double cy, double s, cairo_t* cr, const CharacterLook& c, double h) {
    // The last digit selects the glyph, so 13 gives the same one as 3. Other digits return false,
    // and skillGlyph then turns to skillGlyphSecond.
    switch (n % 10) {
        case 0:  // fist
            cv.roundRect(cx - h * 0.65, cy - h * 0.55, h * 1.2, h * 1.05, h * 0.35);
            glyphPaint(cr, s, hex(0xff4b4b));
            // Three ink lines at -0.6 h, -0.22 h and 0.16 h divide the upper part of the fist into
            // fingers. They are painted after the hand because its fill would hide them.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - h * 0.6 + i * h * 0.38, cy - h * 0.55);
                cairo_line_to(cr, cx - h * 0.6 + i * h * 0.38, cy - h * 0.1);
                source(cr, kInk);
                cairo_set_line_width(cr, s * 0.04);
                cairo_stroke(cr);
            }
            cv.roundRect(cx - h * 0.2, cy + h * 0.4, h * 0.75, h * 0.45, h * 0.15);
            glyphPaint(cr, s, kWhite);
            // The strokes start 0.45 h apart and end 0.5 h apart, so they fan out a little to the
            // right of the fist.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx + h * 0.7, cy - h * 0.5 + i * h * 0.45);
                cairo_line_to(cr, cx + h * 0.95, cy - h * 0.6 + i * h * 0.5);
                thickStroke(cr, s, s * 0.05);
            }
            break;
        case 1:  // winged shoe / speed lines
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - h * 0.95, cy - h * 0.4 + i * h * 0.35);
                cairo_line_to(cr, cx - h * 0.35, cy - h * 0.4 + i * h * 0.35);
                thickStroke(cr, s, s * 0.07);
            }
            cairo_new_path(cr);
            // A zigzag of seven points, filled with the character's main colour; the three lines
            // drawn before it trail off to its left.
            cairo_move_to(cr, cx - h * 0.2, cy - h * 0.6);
            cairo_line_to(cr, cx + h * 0.5, cy - h * 0.7);
            cairo_line_to(cr, cx + h * 0.1, cy - h * 0.05);
            cairo_line_to(cr, cx + h * 0.6, cy - h * 0.05);
            cairo_line_to(cr, cx - h * 0.25, cy + h * 0.85);
            cairo_line_to(cr, cx + h * 0.0, cy + h * 0.15);
            cairo_line_to(cr, cx - h * 0.45, cy + h * 0.15);
            cairo_close_path(cr);
            glyphPaint(cr, s, c.main);
            break;
        case 2: {  // banana
            cairo_new_path(cr);
            // Two curves share both end points. The outer one sags lower than the inner one on the
            // way back, and the space between them is the crescent.
            cairo_move_to(cr, cx - h * 0.8, cy - h * 0.3);
            cairo_curve_to(cr, cx - h * 0.5, cy + h * 0.8, cx + h * 0.6, cy + h * 0.8, cx + h * 0.85, cy - h * 0.55);
            cairo_curve_to(cr, cx + h * 0.5, cy + h * 0.3, cx - h * 0.4, cy + h * 0.35, cx - h * 0.8, cy - h * 0.3);
            cairo_close_path(cr);
            glyphPaint(cr, s, hex(0xffe14a));
            break;
        }
        case 3:  // smoke cloud
            for (int i = 0; i < 4; ++i) {
                // The puffs are centred at -0.63 h, -0.21 h, 0.21 h and 0.63 h, alternately low
                // and high, and overlap because each has a radius of 0.42 h.
                double x = cx + (i - 1.5) * h * 0.42, y = cy + (i % 2 ? -h * 0.15 : h * 0.12);
                cv.circle(x, y, h * 0.42);
                glyphPaint(cr, s, hex(0xd8d2e8));
            }
            // The bar comes last to cover the puffs' outlines in its area and give the cloud a
            // flat base.
            cv.roundRect(cx - h * 0.9, cy + h * 0.05, h * 1.8, h * 0.5, h * 0.25);
            glyphPaint(cr, s, hex(0xd8d2e8));
            break;
        case 4:  // magic star wand
            cairo_new_path(cr);
            // The stick is drawn before the star so that the star lies over its upper end.
            cairo_move_to(cr, cx - h * 0.7, cy + h * 0.8);
            cairo_line_to(cr, cx + h * 0.1, cy - h * 0.05);
            thickStroke(cr, s, s * 0.1);
            cv.star(cx + h * 0.3, cy - h * 0.3, h * 0.62, h * 0.27, 5);
            glyphPaint(cr, s, hex(0xffe14d));
            break;
        default: return false;
    }
    return true;
}

// Skill glyphs of characters 5 to 9: bat, flask, leaf and vine, daggers, snowflake.
bool skillGlyphSecond(Canvas& cv, int n, double cx, double cy, double s, cairo_t* cr, const CharacterLook& c, double h) {
    // Reached when the last digit is not 0 to 4. The default case draws instead of returning
    // false, so this function returns true for whatever number it is given.
    switch (n % 10) {
        case 5: {  // bat
            cairo_new_path(cr);
            // The outline goes from the head along the left wing to the tail at 0.5 h and back
            // along the right wing. The right half repeats the left one's points mirrored and in
            // reverse order, so edit them in pairs.
            cairo_move_to(cr, cx, cy - h * 0.2);
            cairo_curve_to(cr, cx - h * 0.3, cy - h * 0.7, cx - h * 0.8, cy - h * 0.6, cx - h * 0.95, cy - h * 0.3);
            cairo_curve_to(cr, cx - h * 0.75, cy - h * 0.2, cx - h * 0.7, cy + h * 0.1, cx - h * 0.7, cy + h * 0.2);
            cairo_curve_to(cr, cx - h * 0.45, cy, cx - h * 0.3, cy + h * 0.2, cx - h * 0.25, cy + h * 0.35);
            cairo_curve_to(cr, cx - h * 0.1, cy + h * 0.2, cx, cy + h * 0.3, cx, cy + h * 0.5);
            cairo_curve_to(cr, cx, cy + h * 0.3, cx + h * 0.1, cy + h * 0.2, cx + h * 0.25, cy + h * 0.35);
            cairo_curve_to(cr, cx + h * 0.3, cy + h * 0.2, cx + h * 0.45, cy, cx + h * 0.7, cy + h * 0.2);
            cairo_curve_to(cr, cx + h * 0.7, cy + h * 0.1, cx + h * 0.75, cy - h * 0.2, cx + h * 0.95, cy - h * 0.3);
            cairo_curve_to(cr, cx + h * 0.8, cy - h * 0.6, cx + h * 0.3, cy - h * 0.7, cx, cy - h * 0.2);
            cairo_close_path(cr);
            glyphPaint(cr, s, hex(0x3a2a44));
            // The eyes are filled without an outline. At s = 40 their radius is 1.2, and
            // glyphPaint would put 1.8 of ink around it.
            cv.circle(cx - h * 0.12, cy - h * 0.05, h * 0.06);
            source(cr, hex(0xff3344));
            cairo_fill(cr);
            cv.circle(cx + h * 0.12, cy - h * 0.05, h * 0.06);
            source(cr, hex(0xff3344));
            cairo_fill(cr);
            break;
        }
        case 6:  // flask
            cairo_new_path(cr);
            cairo_move_to(cr, cx - h * 0.2, cy - h * 0.85);
            cairo_line_to(cr, cx + h * 0.2, cy - h * 0.85);
            cairo_line_to(cr, cx + h * 0.2, cy - h * 0.3);
            cairo_line_to(cr, cx + h * 0.75, cy + h * 0.7);
            cairo_line_to(cr, cx - h * 0.75, cy + h * 0.7);
            cairo_line_to(cr, cx - h * 0.2, cy - h * 0.3);
            cairo_close_path(cr);
            glyphPaint(cr, s, kWhite);
            cairo_new_path(cr);
            // The liquid follows the glass: at 0.2 h the wall is about 0.475 h from the axis and
            // the liquid's edge 0.48 h, and at 0.62 h they are 0.71 h and 0.68 h. A change to the
            // flask's slope needs new numbers here.
            cairo_move_to(cr, cx - h * 0.48, cy + h * 0.2);
            cairo_line_to(cr, cx + h * 0.48, cy + h * 0.2);
            cairo_line_to(cr, cx + h * 0.68, cy + h * 0.62);
            cairo_line_to(cr, cx - h * 0.68, cy + h * 0.62);
            cairo_close_path(cr);
            source(cr, c.accent);
            cairo_fill(cr);
            cv.circle(cx + h * 0.1, cy - h * 0.05, h * 0.1);
            source(cr, c.accent);
            cairo_fill(cr);
            break;
        case 7:  // leaf and vine
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // The leaf is laid out upright and turned by -0.6 radians, about 34 degrees
            // anticlockwise on the screen, so its tip leans left.
            cairo_rotate(cr, -0.6);
            cv.ellipse(0, 0, h * 0.45, h * 0.85);
            glyphPaint(cr, s, hex(0x63cf4a));
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -h * 0.7);
            // The vein runs on to 0.95 h while the leaf ends at 0.85 h, and the part that sticks
            // out forms the stalk.
            cairo_line_to(cr, 0, h * 0.95);
            source(cr, hex(0x2e7a22));
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        case 8:  // crossed daggers
            for (int sd = -1; sd <= 1; sd += 2) {
                // Each dagger has its own save and restore. Without them the turns would add up,
                // and the second would stand upright at -0.75 + 0.75 = 0.
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, sd * 0.75);
                cairo_new_path(cr);
                cairo_move_to(cr, 0, -h * 0.95);
                cairo_line_to(cr, h * 0.14, -h * 0.2);
                cairo_line_to(cr, h * 0.1, h * 0.3);
                cairo_line_to(cr, -h * 0.1, h * 0.3);
                cairo_line_to(cr, -h * 0.14, -h * 0.2);
                cairo_close_path(cr);
                glyphPaint(cr, s, hex(0xdfe6ee));
                // Guard and grip follow on from the blade: the blade ends at 0.3 h, the guard at
                // 0.42 h and the grip at 0.87 h. The whole dagger is painted in one pass, so the
                // second lies over the first.
                cv.roundRect(-h * 0.3, h * 0.3, h * 0.6, h * 0.12, h * 0.05);
                glyphPaint(cr, s, c.main);
                cv.roundRect(-h * 0.07, h * 0.42, h * 0.14, h * 0.45, h * 0.05);
                glyphPaint(cr, s, c.main);
                cairo_restore(cr);
            }
            break;
        default:  // snowflake
            for (int i = 0; i < 3; ++i) {
                // Three lines through the centre, at 90, 150 and 210 degrees, make the six arms.
                double a = i * kPi / 3 + kPi / 2;
                cairo_new_path(cr);
                cairo_move_to(cr, cx + std::cos(a) * h * 0.9, cy + std::sin(a) * h * 0.9);
                cairo_line_to(cr, cx - std::cos(a) * h * 0.9, cy - std::sin(a) * h * 0.9);
                thickStroke(cr, s, s * 0.09);
            }
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3 + kPi / 2;
                // Each arm gets a small V with its corner at 0.55 h from the centre. The two sides
                // open outwards at 0.9 radians, about 52 degrees, on either side of the arm.
                double x = cx + std::cos(a) * h * 0.55, y = cy + std::sin(a) * h * 0.55;
                cairo_new_path(cr);
                cairo_move_to(cr, x + std::cos(a + 0.9) * h * 0.25, y + std::sin(a + 0.9) * h * 0.25);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x + std::cos(a - 0.9) * h * 0.25, y + std::sin(a - 0.9) * h * 0.25);
                thickStroke(cr, s, s * 0.06);
            }
            break;
    }
    return true;
}

// Draws the glyph in the character's colours. Unlike icon, it neither saves the cairo state nor
// sets caps and joins, so line ends follow the canvas's current settings, and the last colour and
// line width stay set.
void skillGlyph(Canvas& cv, int n, double cx, double cy, double s) {
    cairo_t* cr = cv.cr();
    CharacterLook c = Palette::character(n);
    double h = s / 2;
    // The full n goes to the palette, while the glyph functions use its last digit. The second
    // function accepts any number, so something is drawn in every case.
    skillGlyphFirst(cv, n, cx, cy, s, cr, c, h) || skillGlyphSecond(cv, n, cx, cy, s, cr, c, h);
}

// Builds the badge from the back to the front: shadow, coloured disc, gold rim, dark inner line,
// glyph. The disc and its rim span 1 to 69 in each direction that matters for height, within the
// 72 of the picture.
Picture skillIcon(int n) {
    Picture pic(new Canvas(72, 72));
    CharacterLook c = Palette::character(n);
    // These tests compare the whole number, not its last digit: 16 would get the flask glyph on
    // its plain main colour.
    Rgba bg = n == 6 ? c.accent : n == 9 ? shade(c.main, 0.85) : c.main;
    // For character 5 this replaces the colour chosen above with a fixed one, so it has to come
    // after that line.
    if (n == 5) bg = hex(0x7b1526);
    pic->circle(36, 37, 32);
    pic->fill(Rgba{0, 0, 0, 0.25});
    pic->circle(36, 35, 32);
    // The gradient is centred on (28, 25), up and to the left of the disc's centre (36, 35), so
    // the badge looks lit from that side.
    pic->fillRadial(shade(bg, 1.4), shade(bg, 0.75), 28, 25, 38, true);
    pic->stroke(Palette::gold(), 4);
    // The gold rim covers radii 30 to 34, and this line, 1.4 wide at 29, sits just inside it.
    pic->circle(36, 35, 29);
    pic->stroke(shade(bg, 0.45), 1.4);
    // With a size of 40 the glyph's box reaches 20 from the centre and its corners about 28.3,
    // which still fits within the inner line.
    skillGlyph(*pic, n, 36, 35, 40);
    return pic;
}

}  // namespace uipaint
