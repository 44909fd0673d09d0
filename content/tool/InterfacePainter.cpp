// InterfacePainter.cpp: buttons, icons, panels, captions and number strips.
//
// Sections: icons; buttons and panels; lettering; the screens' pictures by screen;
// registration.
#include "InterfacePainter.h"

#include "Palette.h"
#include "PictureBook.h"

#include <cmath>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk = hex(0x2a1c3a);


// ---------------------------------------------------------------------------------------------
// Icons: white glyphs with a dark outline, centred on (cx, cy), about `s` across.

enum class Icon {
    Star, Question, Note, NoteOff, Grid, Trophy, Back, Play, Pause, Home, Replay, Close, Chevron,
    Up, Racket, Left, Right, Robot, Pad, Lock, Coin, Check, Film, Exclaim, Sad
};

void glyphPaint(cairo_t* cr, double s, const Rgba& fill = kWhite) {
    source(cr, kInk);
    cairo_set_line_width(cr, std::max(2.0, s * 0.09));
    cairo_stroke_preserve(cr);
    source(cr, fill);
    cairo_fill(cr);
}

void thickStroke(cairo_t* cr, double s, double width) {
    // outline then white core of a stroked glyph
    source(cr, kInk);
    cairo_set_line_width(cr, width + std::max(2.0, s * 0.09) * 2);
    cairo_stroke_preserve(cr);
    source(cr, kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void icon(Canvas& cv, Icon which, double cx, double cy, double s) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double h = s / 2;
    switch (which) {
        case Icon::Star:
            cv.star(cx, cy + s * 0.04, h, h * 0.45, 5);
            glyphPaint(cr, s, hex(0xffe066));
            break;
        case Icon::Question:
            cv.text("?", Face::Latin, s * 0.95, cx, cy, kWhite, kInk, s * 0.14);
            break;
        case Icon::Exclaim:
            cv.text("!", Face::Latin, s * 0.9, cx, cy, kWhite, kInk, s * 0.14);
            break;
        case Icon::Note:
        case Icon::NoteOff: {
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
            if (which == Icon::NoteOff) {
                cairo_new_path(cr);
                cairo_move_to(cr, cx - h * 0.85, cy - h * 0.85);
                cairo_line_to(cr, cx + h * 0.85, cy + h * 0.85);
                source(cr, kInk);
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
                double x = cx + (i % 2 ? 0.08 : -0.88) * h, y = cy + (i / 2 ? 0.08 : -0.88) * h;
                cv.roundRect(x, y, h * 0.8, h * 0.8, h * 0.18);
                glyphPaint(cr, s, i == 0 ? hex(0xffe066) : kWhite);
            }
            break;
        case Icon::Trophy:
            cairo_new_path(cr);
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
                cairo_arc(cr, cx + sd * h * 0.62, cy - h * 0.45, h * 0.28, sd < 0 ? kPi * 0.5 : -kPi * 0.5,
                          sd < 0 ? kPi * 1.5 : kPi * 0.5);
                thickStroke(cr, s, s * 0.06);
            }
            break;
        case Icon::Back:
        case Icon::Left:
        case Icon::Right: {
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
            cv.roundRect(cx - h * 0.7, cy + h * 0.68, h * 1.4, h * 0.22, h * 0.1);
            glyphPaint(cr, s);
            break;
        case Icon::Play:
            cairo_new_path(cr);
            cairo_move_to(cr, cx - h * 0.5, cy - h * 0.75);
            cairo_line_to(cr, cx + h * 0.8, cy);
            cairo_line_to(cr, cx - h * 0.5, cy + h * 0.75);
            cairo_close_path(cr);
            glyphPaint(cr, s);
            break;
        case Icon::Pause:
            cv.roundRect(cx - h * 0.6, cy - h * 0.7, h * 0.42, h * 1.4, h * 0.12);
            glyphPaint(cr, s);
            cv.roundRect(cx + h * 0.18, cy - h * 0.7, h * 0.42, h * 1.4, h * 0.12);
            glyphPaint(cr, s);
            break;
        case Icon::Home:
            cairo_new_path(cr);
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
            cairo_arc(cr, cx, cy, h * 0.62, kPi * 0.15, kPi * 1.75);
            thickStroke(cr, s, s * 0.15);
            cairo_new_path(cr);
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
            cairo_move_to(cr, cx + h * 0.55, cy - h * 0.55);
            cairo_line_to(cr, cx - h * 0.55, cy + h * 0.55);
            thickStroke(cr, s, s * 0.18);
            break;
        case Icon::Chevron:
            cairo_new_path(cr);
            cairo_move_to(cr, cx + h * 0.35, cy - h * 0.75);
            cairo_line_to(cr, cx - h * 0.4, cy);
            cairo_line_to(cr, cx + h * 0.35, cy + h * 0.75);
            thickStroke(cr, s, s * 0.22);
            break;
        case Icon::Racket:
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, kPi / 4);
            cv.ellipse(0, -h * 0.35, h * 0.42, h * 0.52);
            thickStroke(cr, s, s * 0.1);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h * 0.18);
            cairo_line_to(cr, 0, h * 0.95);
            thickStroke(cr, s, s * 0.14);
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
            cv.circle(cx, cy - h * 0.9, h * 0.12);
            glyphPaint(cr, s, hex(0xff5a5a));
            break;
        case Icon::Pad:
            for (int i = 0; i < 4; ++i) {
                double a = i * kPi / 2;
                double x = cx + std::cos(a) * h * 0.52, y = cy + std::sin(a) * h * 0.52;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a);
                cairo_new_path(cr);
                cairo_move_to(cr, h * 0.38, 0);
                cairo_line_to(cr, -h * 0.12, -h * 0.32);
                cairo_line_to(cr, -h * 0.12, h * 0.32);
                cairo_close_path(cr);
                cairo_restore(cr);
                glyphPaint(cr, s);
            }
            cv.circle(cx, cy, h * 0.16);
            glyphPaint(cr, s, hex(0xffe066));
            break;
        case Icon::Lock:
            cairo_new_path(cr);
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
            source(cr, hex(0xd98c12));
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            cv.star(cx, cy, h * 0.42, h * 0.18, 5);
            source(cr, hex(0xfff1a8));
            cairo_fill(cr);
            break;
        case Icon::Check:
            cairo_new_path(cr);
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
            glyphPaint(cr, s * 0.5, hex(0x7fd3ff));
            break;
    }
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Buttons and panels

// A rounded button: gradient from a lighter top, a light top edge and a 2 px darker rim.
void buttonShape(Canvas& cv, double x, double y, double w, double h, double r, const Rgba& c, bool pressed) {
    Rgba base = pressed ? shade(c, 0.78) : c;
    // drop shadow
    cv.roundRect(x + 1, y + 3, w, h, r);
    cv.fill(Rgba{0, 0, 0, pressed ? 0.12 : 0.25});
    double dy = pressed ? 2 : 0;
    cv.roundRect(x, y + dy, w, h, r);
    cv.fillVertical(shade(base, 1.3), shade(base, 0.82), y + dy, y + dy + h, true);
    cv.stroke(shade(base, 0.5), 2.0);
    // light top edge
    cv.roundRect(x + 4, y + dy + 3, w - 8, h * 0.42, r * 0.8);
    cv.fillVertical(Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0.0}, y + dy + 3, y + dy + 3 + h * 0.42);
}

void roundButton(Canvas& cv, double cx, double cy, double r, const Rgba& c, bool pressed) {
    Rgba base = pressed ? shade(c, 0.78) : c;
    cv.circle(cx + 1, cy + 3, r);
    cv.fill(Rgba{0, 0, 0, pressed ? 0.12 : 0.25});
    double dy = pressed ? 2 : 0;
    cv.circle(cx, cy + dy, r);
    cv.fillVertical(shade(base, 1.3), shade(base, 0.8), cy + dy - r, cy + dy + r, true);
    cv.stroke(shade(base, 0.5), 2.0);
    cv.ellipse(cx, cy + dy - r * 0.45, r * 0.68, r * 0.38);
    cv.fillVertical(Rgba{1, 1, 1, 0.5}, Rgba{1, 1, 1, 0.0}, cy + dy - r * 0.85, cy + dy - r * 0.05);
}

Picture iconButton(int size, Icon ic, const Rgba& c, bool pressed = false, double iconScale = 0.55) {
    Picture pic(new Canvas(size, size));
    double r = size / 2.0 - 4;
    roundButton(*pic, size / 2.0, size / 2.0 - 1, r, c, pressed);
    icon(*pic, ic, size / 2.0, size / 2.0 - 1 + (pressed ? 2 : 0), size * iconScale);
    return pic;
}

// Warm cream panel with a darker rim and an inner line.
void creamPanel(Canvas& cv, double x, double y, double w, double h, double r) {
    cv.roundRect(x + 2, y + 5, w - 2, h - 4, r);
    cv.fill(Rgba{0, 0, 0, 0.3});
    cv.roundRect(x, y, w - 2, h - 5, r);
    cv.fillVertical(hex(0xfff6de), hex(0xf3d9a6), y, y + h, true);
    cv.stroke(hex(0x9b5e24), 3.0);
    cv.roundRect(x + 7, y + 7, w - 16, h - 19, r * 0.7);
    cv.stroke(Rgba{0.75, 0.5, 0.25, 0.45}, 1.5);
}

// Deep blue panel.
void bluePanel(Canvas& cv, double x, double y, double w, double h, double r) {
    cv.roundRect(x + 2, y + 5, w - 2, h - 4, r);
    cv.fill(Rgba{0, 0, 0, 0.35});
    cv.roundRect(x, y, w - 2, h - 5, r);
    cv.fillVertical(hex(0x2f62c8), hex(0x173173), y, y + h, true);
    cv.stroke(hex(0x0b1840), 3.0);
    cv.roundRect(x + 6, y + 6, w - 14, h - 17, r * 0.7);
    cv.stroke(Rgba{0.6, 0.8, 1.0, 0.5}, 1.6);
}

// A recessed well (for slots inside panels).
void well(Canvas& cv, double x, double y, double w, double h, double r, const Rgba& c) {
    cv.roundRect(x, y, w, h, r);
    cv.fillVertical(shade(c, 0.75), shade(c, 1.05), y, y + h, true);
    cv.stroke(shade(c, 0.5), 2.0);
}

// ---------------------------------------------------------------------------------------------
// Lettering

struct Words {
    const char* en;
    const char* cn;
};

Face faceFor(bool chinese) { return chinese ? Face::Chinese : Face::Latin; }

// Bold white lettering with a coloured outline and a soft drop shadow.
void caption(Canvas& cv, const std::string& t, bool chinese, double size, double cx, double cy, const Rgba& outline,
             double maxWidth, const Rgba& fill = kWhite) {
    cv.text(t, faceFor(chinese), size, cx + 1.5, cy + 2.5, Rgba{0, 0, 0, 0.35}, Rgba{0, 0, 0, 0.35}, size * 0.22, maxWidth);
    cv.text(t, faceFor(chinese), size, cx, cy, fill, outline, size * 0.22, maxWidth);
}

Picture wordPicture(const Words& w, bool chinese, int width, int height, double size, const Rgba& outline,
                    const Rgba& fill = kWhite) {
    Picture pic(new Canvas(width, height));
    caption(*pic, chinese ? w.cn : w.en, chinese, size, width / 2.0, height / 2.0, outline, width - 8, fill);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Skill icons: one round badge per character, in its theme, with a glyph of its skill.

void skillGlyph(Canvas& cv, int n, double cx, double cy, double s) {
    cairo_t* cr = cv.cr();
    CharacterLook c = Palette::character(n);
    double h = s / 2;
    switch (n % 10) {
        case 0:  // fist
            cv.roundRect(cx - h * 0.65, cy - h * 0.55, h * 1.2, h * 1.05, h * 0.35);
            glyphPaint(cr, s, hex(0xff4b4b));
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
            cairo_move_to(cr, cx - h * 0.8, cy - h * 0.3);
            cairo_curve_to(cr, cx - h * 0.5, cy + h * 0.8, cx + h * 0.6, cy + h * 0.8, cx + h * 0.85, cy - h * 0.55);
            cairo_curve_to(cr, cx + h * 0.5, cy + h * 0.3, cx - h * 0.4, cy + h * 0.35, cx - h * 0.8, cy - h * 0.3);
            cairo_close_path(cr);
            glyphPaint(cr, s, hex(0xffe14a));
            break;
        }
        case 3:  // smoke cloud
            for (int i = 0; i < 4; ++i) {
                double x = cx + (i - 1.5) * h * 0.42, y = cy + (i % 2 ? -h * 0.15 : h * 0.12);
                cv.circle(x, y, h * 0.42);
                glyphPaint(cr, s, hex(0xd8d2e8));
            }
            cv.roundRect(cx - h * 0.9, cy + h * 0.05, h * 1.8, h * 0.5, h * 0.25);
            glyphPaint(cr, s, hex(0xd8d2e8));
            break;
        case 4:  // magic star wand
            cairo_new_path(cr);
            cairo_move_to(cr, cx - h * 0.7, cy + h * 0.8);
            cairo_line_to(cr, cx + h * 0.1, cy - h * 0.05);
            thickStroke(cr, s, s * 0.1);
            cv.star(cx + h * 0.3, cy - h * 0.3, h * 0.62, h * 0.27, 5);
            glyphPaint(cr, s, hex(0xffe14d));
            break;
        case 5: {  // bat
            cairo_new_path(cr);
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
            cairo_rotate(cr, -0.6);
            cv.ellipse(0, 0, h * 0.45, h * 0.85);
            glyphPaint(cr, s, hex(0x63cf4a));
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -h * 0.7);
            cairo_line_to(cr, 0, h * 0.95);
            source(cr, hex(0x2e7a22));
            cairo_set_line_width(cr, s * 0.05);
            cairo_stroke(cr);
            cairo_restore(cr);
            break;
        case 8:  // crossed daggers
            for (int sd = -1; sd <= 1; sd += 2) {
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
                cv.roundRect(-h * 0.3, h * 0.3, h * 0.6, h * 0.12, h * 0.05);
                glyphPaint(cr, s, c.main);
                cv.roundRect(-h * 0.07, h * 0.42, h * 0.14, h * 0.45, h * 0.05);
                glyphPaint(cr, s, c.main);
                cairo_restore(cr);
            }
            break;
        default:  // snowflake
            for (int i = 0; i < 3; ++i) {
                double a = i * kPi / 3 + kPi / 2;
                cairo_new_path(cr);
                cairo_move_to(cr, cx + std::cos(a) * h * 0.9, cy + std::sin(a) * h * 0.9);
                cairo_line_to(cr, cx - std::cos(a) * h * 0.9, cy - std::sin(a) * h * 0.9);
                thickStroke(cr, s, s * 0.09);
            }
            for (int i = 0; i < 6; ++i) {
                double a = i * kPi / 3 + kPi / 2;
                double x = cx + std::cos(a) * h * 0.55, y = cy + std::sin(a) * h * 0.55;
                cairo_new_path(cr);
                cairo_move_to(cr, x + std::cos(a + 0.9) * h * 0.25, y + std::sin(a + 0.9) * h * 0.25);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x + std::cos(a - 0.9) * h * 0.25, y + std::sin(a - 0.9) * h * 0.25);
                thickStroke(cr, s, s * 0.06);
            }
            break;
    }
}

Picture skillIcon(int n) {
    Picture pic(new Canvas(72, 72));
    CharacterLook c = Palette::character(n);
    Rgba bg = n == 6 ? c.accent : n == 9 ? shade(c.main, 0.85) : c.main;
    if (n == 5) bg = hex(0x7b1526);
    pic->circle(36, 37, 32);
    pic->fill(Rgba{0, 0, 0, 0.25});
    pic->circle(36, 35, 32);
    pic->fillRadial(shade(bg, 1.4), shade(bg, 0.75), 28, 25, 38, true);
    pic->stroke(Palette::gold(), 4);
    pic->circle(36, 35, 29);
    pic->stroke(shade(bg, 0.45), 1.4);
    skillGlyph(*pic, n, 36, 35, 40);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Pictures of the screens

Picture loadingMascot() {
    // 238 x 173: a hawk with a shuttlecock over the title band; the loading screens show it
    Picture pic(new Canvas(238, 173));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    cv.glow(119, 80, 95, Rgba{1.0, 0.85, 0.3, 0.55});
    // wings
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 119, 70);
        cairo_curve_to(cr, 119 + sd * 40, 30, 119 + sd * 85, 20, 119 + sd * 110, 35);
        cairo_curve_to(cr, 119 + sd * 85, 45, 119 + sd * 95, 55, 119 + sd * 100, 62);
        cairo_curve_to(cr, 119 + sd * 75, 65, 119 + sd * 80, 75, 119 + sd * 85, 82);
        cairo_curve_to(cr, 119 + sd * 55, 85, 119 + sd * 40, 95, 119, 100);
        cairo_close_path(cr);
        cv.fillVertical(hex(0xb4702e), hex(0x6b3a12), 20, 100, true);
        cv.stroke(hex(0x3f2108), 3);
    }
    // body and head
    cv.ellipse(119, 92, 28, 34);
    cv.fillVertical(hex(0xc98a48), hex(0x7a4518), 58, 126, true);
    cv.stroke(hex(0x3f2108), 3);
    cv.ellipse(119, 100, 16, 22);
    cv.fill(hex(0xf6e6c8));
    cv.circle(119, 52, 22);
    cv.fillVertical(hex(0xffffff), hex(0xd9d4cc), 30, 74, true);
    cv.stroke(hex(0x5a4a3a), 3);
    // beak and eye
    cv.polygon({{128, 50}, {150, 56}, {130, 64}});
    cv.fill(hex(0xffc629), true);
    cv.stroke(hex(0x8a5a00), 2);
    cv.circle(124, 47, 5);
    cv.fill(hex(0x1a1a1a));
    cv.circle(122.5, 45.5, 1.8);
    cv.fill(kWhite);
    cairo_new_path(cr);
    cairo_move_to(cr, 113, 40);
    cairo_line_to(cr, 131, 42);
    cv.stroke(hex(0x5a4a3a), 3);
    // shuttlecock in the talons
    cairo_save(cr);
    cairo_translate(cr, 150, 128);
    cairo_rotate(cr, 0.7);
    cv.polygon({{-12, -26}, {12, -26}, {6, 0}, {-6, 0}});
    cv.fillVertical(kWhite, hex(0xd5dbe6), -26, 0, true);
    cv.stroke(hex(0x6a7488), 2);
    cv.circle(0, 4, 7);
    cv.fill(hex(0xe3262b), true);
    cv.stroke(hex(0x7a1010), 2);
    cairo_restore(cr);
    // title band
    cv.roundRect(34, 132, 170, 34, 17);
    cv.fillVertical(hex(0x3fa0ff), hex(0x1f4fc0), 132, 166, true);
    cv.stroke(hex(0x0b1f5a), 3);
    // no words: the loading picture is shown before the localised atlases are loaded
    for (int i = 0; i < 5; ++i) {
        cv.star(71 + i * 24, 149, 10, 4.4, 5);
        cv.fill(i == 2 ? hex(0xffe066) : kWhite, true);
        cv.stroke(hex(0x0b1f5a), 1.6);
    }
    return pic;
}

Picture progressBg() {
    Picture pic(new Canvas(420, 34));
    pic->roundRect(2, 2, 416, 30, 15);
    pic->fillVertical(hex(0x1b2447), hex(0x39467a), 2, 32, true);
    pic->stroke(hex(0xffffff, 0.9), 3);
    return pic;
}

Picture progressMask() {
    Picture pic(new Canvas(408, 22));
    cairo_t* cr = pic->cr();
    pic->roundRect(1, 1, 406, 20, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 408, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 1.0, 0.85, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.45, 0.15);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    pic->fillVertical(Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0.0}, 1, 12);
    for (int x = 10; x < 400; x += 22) {
        pic->polygon({{double(x), 21}, {x + 10.0, 1}, {x + 16.0, 1}, {x + 6.0, 21}});
        pic->fill(Rgba{1, 1, 1, 0.18});
    }
    return pic;
}

// Start sign: a board hanging from two ropes; the anchor of the menu item is near its top.
Picture startSign(bool chinese, bool pressed) {
    Picture pic(new Canvas(280, 190));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    for (int sd = -1; sd <= 1; sd += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 140, 6);
        cairo_line_to(cr, 140 + sd * 95, 62);
        cv.stroke(hex(0x6b4a2a), 5);
    }
    cv.circle(140, 7, 6);
    cv.fill(hex(0xffc629), true);
    cv.stroke(hex(0x7a4d12), 2);
    buttonShape(cv, 12, 60, 256, 118, 26, pressed ? hex(0xffb02e) : hex(0xff7a1f), pressed);
    cv.roundRect(24, 72 + (pressed ? 2 : 0), 232, 94, 18);
    cv.stroke(Rgba{1, 1, 1, 0.6}, 2.5);
    caption(cv, chinese ? "开始" : "START", chinese, chinese ? 60 : 54, 140, 119 + (pressed ? 2 : 0), hex(0x8a2a00), 220);
    return pic;
}

Picture logoPicture(bool chinese) {
    Picture pic(new Canvas(520, 190));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    cv.glow(260, 100, 95, Rgba{1.0, 0.9, 0.5, 0.35});
    // a swoosh under the words
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 150);
    cairo_curve_to(cr, 160, 185, 360, 180, 490, 120);
    cairo_curve_to(cr, 360, 160, 170, 165, 40, 150);
    cv.fill(hex(0xffc629), true);
    cv.stroke(hex(0x8a5a00), 3);
    // shuttlecock flying across
    cairo_save(cr);
    cairo_translate(cr, 470, 62);
    cairo_rotate(cr, 2.3);
    cv.polygon({{-14, -30}, {14, -30}, {7, 0}, {-7, 0}});
    cv.fillVertical(kWhite, hex(0xd5dbe6), -30, 0, true);
    cv.stroke(hex(0x4a5468), 2.5);
    cv.circle(0, 5, 8);
    cv.fill(hex(0xe3262b), true);
    cv.stroke(hex(0x7a1010), 2.5);
    cairo_restore(cr);
    if (chinese) {
        caption(cv, "羽球飞鹰", true, 104, 250, 92, hex(0x0b2a7a), 440, hex(0xfff2b0));
    } else {
        caption(cv, "RALLY", false, 70, 200, 55, hex(0x0b2a7a), 330, hex(0xfff2b0));
        caption(cv, "HAWK", false, 84, 275, 122, hex(0x8a1a00), 360, hex(0xffffff));
    }
    return pic;
}

// The help picture: a title and five rows of button pictures (walk, jump, hit, power, the
// automatic-moving toggle). The words beside each row come from the string table: the help
// overlay writes them, with the keys on a platform that has them, in the light field at
// the right of each row (x 168 to 584, rows centred at y 104 + 80 n).
Picture helpPicture(bool chinese) {
    Picture pic(new Canvas(600, 480));
    Canvas& cv = *pic;
    creamPanel(cv, 4, 4, 592, 472, 28);
    caption(cv, chinese ? "玩法" : "HOW TO PLAY", chinese, 40, 300, 46, hex(0x9b3a12), 400);
    struct Row {
        Icon a;
        Icon b;
        Rgba c;
    } rows[] = {
        {Icon::Left, Icon::Right, hex(0x3f8cff)}, {Icon::Up, Icon::Up, hex(0x35c35a)},
        {Icon::Racket, Icon::Racket, hex(0xff7a1f)}, {Icon::Star, Icon::Star, hex(0xd8382f)},
        {Icon::Pad, Icon::Robot, hex(0x3f8cff)},
    };
    for (int i = 0; i < 5; ++i) {
        const double y = 104 + i * 80;
        cv.roundRect(160, y - 36, 428, 72, 16);
        cv.fill(Rgba{1, 1, 1, 0.55});
        roundButton(cv, 70, y, 28, rows[i].c, false);
        icon(cv, rows[i].a, 70, y, 30);
        if (rows[i].a != rows[i].b || i == 0) {
            // the toggle's second look is its automatic one, purple as in the match
            roundButton(cv, 132, y, 28, i == 4 ? hex(0x8a5adf) : rows[i].c, false);
            icon(cv, rows[i].b, 132, y, 30);
        }
    }
    return pic;
}

Picture tipBubble() {
    // first-match tip: a speech box pointing up to the control-mode toggle; deep blue, as the
    // match writes its tip on it in white
    Picture pic(new Canvas(220, 150));
    Canvas& cv = *pic;
    cv.polygon({{150, 30}, {196, 2}, {178, 40}});
    cv.fill(hex(0x2f62c8), true);
    cv.stroke(hex(0x0b1840), 3);
    bluePanel(cv, 6, 26, 208, 122, 22);
    cv.polygon({{152, 34}, {192, 8}, {176, 40}});
    cv.fill(hex(0x2c5dc0));
    icon(cv, Icon::Robot, 40, 56, 30);
    icon(cv, Icon::Pad, 80, 56, 30);
    return pic;
}

Picture speechBubble() {
    Picture pic(new Canvas(240, 110));
    Canvas& cv = *pic;
    cv.polygon({{40, 70}, {22, 108}, {78, 74}});
    cv.fill(kWhite, true);
    cv.stroke(hex(0x3a4a6a), 3);
    cv.roundRect(4, 4, 232, 78, 30);
    cv.fillVertical(kWhite, hex(0xe6eefc), 4, 82, true);
    cv.stroke(hex(0x3a4a6a), 3);
    cv.polygon({{42, 72}, {28, 100}, {74, 76}});
    cv.fill(hex(0xe9effc));
    return pic;
}

// Over-the-court result of a point: no words, a big symbol of a won or lost point.
Picture pointResult(bool won) {
    Picture pic(new Canvas(260, 200));
    Canvas& cv = *pic;
    cv.glow(130, 100, 120, won ? Rgba{1, 0.85, 0.2, 0.8} : Rgba{0.4, 0.6, 1.0, 0.6});
    if (won) {
        cv.star(130, 104, 90, 40, 5);
        cv.fillVertical(hex(0xfff27a), hex(0xffa51f), 14, 190, true);
        cv.stroke(hex(0x9a4a00), 5);
        icon(cv, Icon::Check, 130, 110, 70);
    } else {
        cv.circle(130, 100, 78);
        cv.fillVertical(hex(0x8fb6ff), hex(0x3a5fd0), 22, 178, true);
        cv.stroke(hex(0x14286a), 5);
        icon(cv, Icon::Close, 130, 100, 80);
    }
    return pic;
}

Picture scoreboard() {
    Picture pic(new Canvas(300, 84));
    Canvas& cv = *pic;
    cv.roundRect(4, 4, 292, 74, 22);
    cv.fillVertical(hex(0x35508f), hex(0x141f45), 4, 78, true);
    cv.stroke(hex(0xffc629), 4);
    for (int sd = -1; sd <= 1; sd += 2) {
        well(cv, 150 + sd * 58 - 36, 16, 72, 52, 10, hex(0x0d1530));
    }
    // the net in the middle
    cv.circle(150, 42, 14);
    cv.fill(hex(0xffffff), true);
    cv.stroke(hex(0x14286a), 2.5);
    cairo_t* cr = cv.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 150, 30);
    cairo_line_to(cr, 150, 54);
    cv.stroke(hex(0x14286a), 2);
    cv.circle(112 - 54, 12, 4);
    cv.fill(hex(0xff5a5a));
    cv.circle(188 + 54, 12, 4);
    cv.fill(hex(0x49c6ff));
    return pic;
}

Picture meterFrame() {
    // 300 x 100, centre (150, 50); socket for the skill icon at (-93, -3), bar groove centred at
    // (37, -17.5), score plate at (58, 25): y points up in those offsets.
    Picture pic(new Canvas(300, 100));
    Canvas& cv = *pic;
    cv.roundRect(30, 42, 264, 50, 18);
    cv.fillVertical(hex(0x35508f), hex(0x141f45), 42, 92, true);
    cv.stroke(hex(0xffc629), 3);
    cv.roundRect(150 + 37 - 102, 50 + 17.5 - 12, 204, 24, 12);
    cv.fill(hex(0x0a0f24), true);
    cv.stroke(hex(0x6a80c0), 2);
    cv.roundRect(150 + 58 - 50, 50 - 25 - 17, 100, 34, 12);
    cv.fillVertical(hex(0x35508f), hex(0x1b2a5c), 8, 42, true);
    cv.stroke(hex(0xffc629), 2.5);
    cv.circle(150 - 93, 50 + 3, 40);
    cv.fillVertical(hex(0x4a6ab0), hex(0x141f45), 13, 93, true);
    cv.stroke(hex(0xffc629), 4);
    return pic;
}

Picture meterHalo() {
    Picture pic(new Canvas(320, 116));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    for (int i = 6; i >= 1; --i) {
        cv.roundRect(10 + 30 - i * 1.5, 8 + 42 - i * 1.5, 264 + i * 3, 50 + i * 3, 18 + i);
        cv.stroke(Rgba{1.0, 0.8, 0.2, 0.12 + 0.05 * (6 - i)}, 3);
        cv.circle(160 - 93, 58 + 3, 40 + i * 1.5);
        cv.stroke(Rgba{1.0, 0.8, 0.2, 0.12 + 0.05 * (6 - i)}, 3);
    }
    (void)cr;
    return pic;
}

Picture barFill(int w, int h, const Rgba& a, const Rgba& b) {
    Picture pic(new Canvas(w, h));
    cairo_t* cr = pic->cr();
    pic->roundRect(1, 1, w - 2, h - 2, (h - 2) / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    pic->stroke(shade(b, 0.6), 1.5);
    pic->roundRect(4, 2, w - 8, h * 0.4, h * 0.2);
    pic->fill(Rgba{1, 1, 1, 0.4});
    return pic;
}

Picture smallCaptionStars() {
    Picture pic(new Canvas(70, 22));
    for (int i = 0; i < 3; ++i) {
        pic->star(15 + i * 20, 11, 9, 4, 5);
        pic->fill(hex(0xffd23a), true);
        pic->stroke(hex(0x7a4d12), 1.5);
    }
    return pic;
}

Picture playerTip() {
    // a "you are here" marker: a badge with a big "1" and an arrow down
    Picture pic(new Canvas(80, 96));
    Canvas& cv = *pic;
    cv.polygon({{26, 58}, {54, 58}, {40, 92}});
    cv.fill(hex(0xff5a2a), true);
    cv.stroke(hex(0x7a1a00), 3);
    cv.circle(40, 36, 32);
    cv.fillVertical(hex(0xff9a4a), hex(0xe3401a), 4, 68, true);
    cv.stroke(hex(0x7a1a00), 3);
    cv.text("1", Face::Latin, 46, 40, 37, kWhite, hex(0x7a1a00), 6);
    return pic;
}

Picture faceEmote() {
    Picture pic(new Canvas(60, 60));
    icon(*pic, Icon::Sad, 30, 30, 56);
    return pic;
}

Picture arrowSide() {
    Picture pic(new Canvas(64, 96));
    Canvas& cv = *pic;
    cv.polygon({{58, 6}, {58, 90}, {6, 48}});
    cv.fillVertical(hex(0xffe066), hex(0xff9a1f), 6, 90, true);
    cv.stroke(hex(0x8a4a00), 3);
    cv.polygon({{50, 22}, {50, 40}, {24, 44}});
    cv.fill(Rgba{1, 1, 1, 0.5});
    return pic;
}

Picture starPic(bool full) {
    Picture pic(new Canvas(28, 28));
    Canvas& cv = *pic;
    cv.star(14, 15, 12.5, 5.5, 5);
    cv.fill(hex(0x5a5a6a), true);
    cv.stroke(hex(0x2a2a34), 1.6);
    cv.star(14, 15, 12.5, 5.5, 5);
    cairo_save(cv.cr());
    cairo_clip(cv.cr());
    cairo_rectangle(cv.cr(), 0, 0, full ? 28 : 14, 28);
    cv.fillVertical(hex(0xfff07a), hex(0xffa51f), 2, 27);
    cairo_restore(cv.cr());
    cv.star(14, 15, 12.5, 5.5, 5);
    cv.stroke(hex(0x7a4d12), 1.6);
    return pic;
}

Picture padlock(int w, int h) {
    Picture pic(new Canvas(w, h));
    Canvas& cv = *pic;
    double s = std::min(double(w), h * 0.85);
    cv.glow(w / 2.0, h / 2.0, s * 0.6, Rgba{0, 0, 0, 0.35});
    icon(cv, Icon::Lock, w / 2.0, h / 2.0 + h * 0.06, s * 0.95);
    return pic;
}

Picture chooseBg() {
    Picture pic(new Canvas(300, 440));
    Canvas& cv = *pic;
    bluePanel(cv, 2, 2, 296, 436, 26);
    // a spotlight floor for the character
    cv.ellipse(150, 340, 110, 26);
    cv.fillRadial(Rgba{1, 1, 1, 0.35}, Rgba{1, 1, 1, 0.0}, 150, 340, 110);
    cv.glow(150, 210, 140, Rgba{0.6, 0.8, 1.0, 0.25});
    return pic;
}

Picture goldPanel(int w, int h, double coinX) {
    Picture pic(new Canvas(w, h));
    Canvas& cv = *pic;
    cv.roundRect(2, 4, w - 4, h - 8, (h - 8) / 2.0);
    cv.fillVertical(hex(0x2a1c4a), hex(0x4a3a7a), 4, h - 4, true);
    cv.stroke(hex(0xffc629), 3);
    if (coinX > 0) icon(cv, Icon::Coin, coinX, h / 2.0, h * 0.9);
    return pic;
}

Picture dialogBox(int w, int h) {
    Picture pic(new Canvas(w, h));
    creamPanel(*pic, 4, 4, w - 8, h - 4, 26);
    return pic;
}

Picture equipPanel() {
    Picture pic(new Canvas(900, 540));
    Canvas& cv = *pic;
    creamPanel(cv, 4, 4, 892, 532, 30);
    // the two halves: outfit on the left, item list on the right (y down here: panel y up)
    well(cv, 22, 22, 428, 494, 22, hex(0xf7e3b8));
    well(cv, 462, 22, 418, 494, 22, hex(0xf7e3b8));
    // title ribbons behind the captions (captions at (240, 500) and (674, 500) panel y-up)
    for (double x : {240.0, 674.0}) {
        cv.roundRect(x - 110, 540 - 500 - 20, 220, 40, 20);
        cv.fillVertical(hex(0xff9a3a), hex(0xd8541a), 20, 60, true);
        cv.stroke(hex(0x8a2a00), 2.5);
    }
    // preview stage
    cv.ellipse(235, 540 - 288 + 150, 105, 18);
    cv.fill(Rgba{0.45, 0.25, 0.1, 0.25});
    // attribute area
    cv.roundRect(38, 540 - 140, 392, 104, 16);
    cv.fill(Rgba{1, 1, 1, 0.45}, true);
    cv.stroke(Rgba{0.6, 0.4, 0.2, 0.5}, 1.5);
    for (double y : {119.0, 87.5, 56.5}) {
        cv.roundRect(164, 540 - y - 9, 206, 18, 9);
        cv.fill(hex(0x5a3a22, 0.35));
    }
    // grid area and page bar
    cv.roundRect(476, 540 - 400, 398, 292, 14);
    cv.fill(Rgba{1, 1, 1, 0.35});
    cv.roundRect(640, 540 - 74 - 18, 88, 36, 18);
    cv.fill(Rgba{1, 1, 1, 0.6}, true);
    cv.stroke(hex(0x9b5e24), 2);
    return pic;
}

Picture propsBox(bool highlight) {
    Picture pic(new Canvas(84, 84));
    Canvas& cv = *pic;
    if (highlight) {
        cv.roundRect(3, 3, 78, 78, 14);
        cv.fillRadial(Rgba{1.0, 0.95, 0.5, 0.9}, Rgba{1.0, 0.7, 0.1, 0.35}, 42, 42, 56, true);
        cv.stroke(hex(0xff9a1f), 3);
    } else {
        cv.roundRect(2, 2, 80, 80, 14);
        cv.fillVertical(hex(0xffffff), hex(0xe8d6b4), 2, 82, true);
        cv.stroke(hex(0x9b5e24), 2.5);
        cv.roundRect(7, 7, 70, 70, 10);
        cv.stroke(Rgba{0.7, 0.5, 0.3, 0.35}, 1.2);
    }
    return pic;
}

Picture tabButton(bool selected) {
    Picture pic(new Canvas(104, 104));
    Canvas& cv = *pic;
    if (selected) cv.glow(52, 52, 52, Rgba{1.0, 0.85, 0.2, 0.9});
    cv.roundRect(8, 8, 88, 88, 20);
    cv.fillVertical(selected ? hex(0xfff3b0) : hex(0xffffff), selected ? hex(0xffb830) : hex(0xdcc59c), 8, 96, true);
    cv.stroke(selected ? hex(0xc25a00) : hex(0x9b5e24), 3);
    return pic;
}

Picture checkBadge() {
    Picture pic(new Canvas(32, 32));
    pic->circle(16, 16, 13);
    pic->fillVertical(hex(0x7be36a), hex(0x2e9a2a), 3, 29, true);
    pic->stroke(hex(0x145a12), 2);
    icon(*pic, Icon::Check, 16, 16, 20);
    return pic;
}

Picture itemDialog() {
    Picture pic(new Canvas(540, 340));
    Canvas& cv = *pic;
    bluePanel(cv, 4, 4, 532, 332, 26);
    cv.roundRect(236, 56, 284, 210, 16);
    cv.fill(Rgba{0, 0, 0, 0.25});
    return pic;
}

Picture wideButtonBg(bool pressed) {
    Picture pic(new Canvas(180, 66));
    buttonShape(*pic, 4, 4, 172, 56, 22, hex(0x35c35a), pressed);
    return pic;
}

Picture wideIconButton(Icon ic, const Rgba& c, int w, int h) {
    Picture pic(new Canvas(w, h));
    buttonShape(*pic, 4, 4, w - 8, h - 12, (h - 12) / 2.5, c, false);
    icon(*pic, ic, w / 2.0, h / 2.0 - 3, (h - 12) * 0.7);
    return pic;
}

Picture titleTrophy(bool won) {
    // the result title: a trophy on a ribbon (won) or a grey shield with a sad face (lost);
    // the top 26 px stay clear because the title is placed partly above the screen edge
    Picture pic(new Canvas(460, 200));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    Rgba rib = won ? hex(0xe3262b) : hex(0x5a6a8a);
    // ribbon
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 120);
    cairo_line_to(cr, 440, 120);
    cairo_line_to(cr, 420, 150);
    cairo_line_to(cr, 440, 180);
    cairo_line_to(cr, 20, 180);
    cairo_line_to(cr, 40, 150);
    cairo_close_path(cr);
    cv.fillVertical(shade(rib, 1.3), shade(rib, 0.8), 120, 180, true);
    cv.stroke(shade(rib, 0.45), 3);
    for (int i = 0; i < 5; ++i) {
        double x = 110 + i * 60;
        if (i == 2) continue;
        cv.star(x, 150, 14, 6, 5);
        cv.fill(won ? hex(0xffe066) : hex(0xaab4c8), true);
        cv.stroke(shade(rib, 0.45), 1.6);
    }
    if (won) {
        icon(cv, Icon::Trophy, 230, 100, 130);
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 180, 40);
        cairo_line_to(cr, 280, 40);
        cairo_curve_to(cr, 284, 110, 260, 150, 230, 170);
        cairo_curve_to(cr, 200, 150, 176, 110, 180, 40);
        cairo_close_path(cr);
        cv.fillVertical(hex(0xb8c2d6), hex(0x6a7690), 40, 170, true);
        cv.stroke(hex(0x2a3450), 4);
        icon(cv, Icon::Sad, 230, 98, 64);
    }
    return pic;
}

Picture titleHalo(bool won) {
    Picture pic(new Canvas(520, 320));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    Rgba c = won ? Rgba{1.0, 0.85, 0.25, 1} : Rgba{0.55, 0.65, 0.9, 1};
    for (int i = 0; i < 16; ++i) {
        double a0 = i * kPi / 8, a1 = a0 + kPi / 16;
        cairo_new_path(cr);
        cairo_move_to(cr, 260, 160);
        cairo_line_to(cr, 260 + std::cos(a0) * 300, 160 + std::sin(a0) * 300);
        cairo_line_to(cr, 260 + std::cos(a1) * 300, 160 + std::sin(a1) * 300);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(260, 160, 10, 260, 160, 260);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cv.glow(260, 160, 150, alpha(c, 0.6));
    return pic;
}

Picture overScoreBg() {
    Picture pic(new Canvas(460, 220));
    Canvas& cv = *pic;
    bluePanel(cv, 4, 4, 452, 212, 30);
    // head wells at (cx -+ 125, cy - 10) = 40 below the panel centre
    for (int sd = -1; sd <= 1; sd += 2) {
        cv.circle(230 + sd * 125, 110 + 40, 48);
        cv.fillVertical(hex(0x0d1a44), hex(0x2a4a9a), 102, 198, true);
        cv.stroke(hex(0xffc629), 3);
    }
    well(cv, 230 - 70, 150 - 38, 140, 76, 14, hex(0x0d1a44));
    return pic;
}

Picture labelIcon(Icon ic, bool right) {
    Picture pic(new Canvas(120, 56));
    Canvas& cv = *pic;
    cv.roundRect(4, 8, 112, 40, 20);
    cv.fillVertical(hex(0xffd23a), hex(0xe08a12), 8, 48, true);
    cv.stroke(hex(0x7a3a00), 3);
    icon(cv, ic, right ? 88 : 32, 28, 40);
    for (int i = 0; i < 2; ++i) {
        cv.star(right ? 30 + i * 22 : 68 + i * 22, 28, 8, 3.5, 5);
        cv.fill(kWhite);
    }
    return pic;
}

Picture videoButton(bool on) {
    Picture pic(new Canvas(220, 140));
    Canvas& cv = *pic;
    buttonShape(cv, 6, 6, 208, 122, 30, on ? hex(0xff7a1f) : hex(0x9aa0aa), false);
    icon(cv, Icon::Film, 82, 64, 70);
    icon(cv, Icon::Coin, 160, 64, 52);
    if (!on) {
        cv.roundRect(6, 6, 208, 122, 30);
        cv.fill(Rgba{0.3, 0.3, 0.35, 0.35});
    }
    return pic;
}

Picture videoTitle(bool chinese) {
    Picture pic(new Canvas(520, 80));
    caption(*pic, chinese ? "看视频，领金币！" : "Watch a video for more gold!", chinese, chinese ? 44 : 38, 260, 40,
            hex(0x8a2a00), 500, hex(0xffe066));
    return pic;
}

Picture pauseButton(Icon ic, const Rgba& c) { return iconButton(150, ic, c, false, 0.5); }

Picture gameButton(Icon ic, const Rgba& c, bool pressed) {
    // 112 x 112: the pairs meet edge to edge (left|right, jump|hit), so the circle is inset
    Picture pic(new Canvas(112, 112));
    Canvas& cv = *pic;
    double r = 48;
    double cx = 56, cy = 56;
    cv.circle(cx, cy, r + 4);
    cv.fill(Rgba{0, 0, 0, 0.22});
    Rgba base = pressed ? shade(c, 1.15) : c;
    cv.circle(cx, cy, r);
    cv.fillVertical(alpha(shade(base, 1.3), 0.88), alpha(shade(base, 0.8), 0.88), cy - r, cy + r, true);
    cv.stroke(shade(base, 0.5), 3);
    if (pressed) cv.glow(cx, cy, r, Rgba{1, 1, 1, 0.45});
    cv.ellipse(cx, cy - r * 0.45, r * 0.65, r * 0.35);
    cv.fillVertical(Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0}, cy - r * 0.8, cy - r * 0.1);
    icon(cv, ic, cx, cy + (pressed ? 2 : 0), pressed ? 50 : 54);
    return pic;
}

Picture controlToggle(bool automatic) {
    Picture pic(new Canvas(84, 84));
    Canvas& cv = *pic;
    roundButton(cv, 42, 41, 36, automatic ? hex(0x8a5adf) : hex(0x3f8cff), false);
    icon(cv, automatic ? Icon::Robot : Icon::Pad, 42, 41, 44);
    return pic;
}

// ---------------------------------------------------------------------------------------------

template <typename F>
void add(PictureBook& book, const std::string& name, F make) {
    book.add(name, [make](const PaintRequest&) { return make(); });
}

void addWords(PictureBook& book, const std::string& name, Words w, int width, int height, double size, Rgba outline,
              Rgba fill = kWhite) {
    book.add(name, [=](const PaintRequest& r) { return wordPicture(w, r.chinese(), width, height, size, outline, fill); });
}

}  // namespace

Picture InterfacePainter::glyphStrip(int gw, int gh, char first, const std::string& file) {
    int count = '9' - first + 1;
    Picture pic(new Canvas(gw * count, gh));
    Canvas& cv = *pic;
    // money and scores: gold digits on dark outline read on light and dark panels alike
    bool gold = file.find("money") != std::string::npos || file.find("over") != std::string::npos;
    Rgba fill = gold ? hex(0xffe066) : kWhite;
    Rgba outline = gold ? hex(0x6a2a00) : hex(0x14286a);
    for (int i = 0; i < count; ++i) {
        char ch = char(first + i);
        double cx = gw * i + gw / 2.0, cy = gh / 2.0;
        if (ch == '/' && file.find("over_num_score") != std::string::npos) {
            // the result screen writes the rounds as "2/0": a colon between the two counts
            cairo_t* cr = cv.cr();
            double r = gh / 11.0;
            cairo_new_path(cr);
            cairo_arc(cr, cx, gh * 0.36, r, 0, 2 * kPi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, gh * 0.68, r, 0, 2 * kPi);
            source(cr, outline);
            cairo_set_line_width(cr, std::max(2.0, gh * 0.1));
            cairo_stroke_preserve(cr);
            source(cr, fill);
            cairo_fill(cr);
            continue;
        }
        if (ch == '/') {
            // the thousands separator: a low comma
            cairo_t* cr = cv.cr();
            double s = gh / 10.0;
            cairo_new_path(cr);
            cairo_arc(cr, cx, gh * 0.74, s * 1.1, 0, 2 * kPi);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + s * 0.9, gh * 0.68);
            cairo_curve_to(cr, cx + s * 1.2, gh * 0.85, cx + s * 0.2, gh * 0.97, cx - s * 0.9, gh * 0.98);
            cairo_curve_to(cr, cx - s * 0.1, gh * 0.9, cx - s * 0.2, gh * 0.84, cx - s * 0.7, gh * 0.76);
            cairo_curve_to(cr, cx - s * 0.9, gh * 0.6, cx + s * 0.7, gh * 0.55, cx + s * 0.9, gh * 0.68);
            cairo_close_path(cr);
            source(cr, outline);
            cairo_set_line_width(cr, std::max(2.0, gh * 0.1));
            cairo_stroke_preserve(cr);
            source(cr, fill);
            cairo_fill(cr);
            continue;
        }
        std::string t(1, ch);
        cv.text(t, Face::Latin, gh * 0.86, cx, cy, fill, outline, std::max(2.0, gh * 0.14), gw - 1);
    }
    return pic;
}

void InterfacePainter::registerAll(PictureBook& book) {
    // loading screens
    add(book, "loading.png", loadingMascot);
    add(book, "loading_progress_bg.png", progressBg);
    add(book, "loading_progress_mask.png", progressMask);
    // main menu
    book.add("logo.png", [](const PaintRequest& r) { return logoPicture(r.chinese()); });
    book.add("tip.png", [](const PaintRequest& r) { return helpPicture(r.chinese()); });
    book.add("wStart.png", [](const PaintRequest& r) { return startSign(r.chinese(), false); });
    book.add("wStartSelect.png", [](const PaintRequest& r) { return startSign(r.chinese(), true); });
    add(book, "wRate.png", [] { return iconButton(96, Icon::Star, hex(0xff9a1f)); });
    add(book, "wHelp.png", [] { return iconButton(96, Icon::Question, hex(0x35c35a)); });
    add(book, "menu_btn_music_on.png", [] { return iconButton(96, Icon::Note, hex(0x3f8cff)); });
    add(book, "menu_btn_music_off.png", [] { return iconButton(96, Icon::NoteOff, hex(0x8a94a8)); });
    add(book, "moreBtn.png", [] {
        // hangs from its top-left corner area
        Picture pic(new Canvas(150, 130));
        Canvas& cv = *pic;
        cairo_new_path(cv.cr());
        cairo_move_to(cv.cr(), 58, 4);
        cairo_line_to(cv.cr(), 58, 30);
        cv.stroke(hex(0x6b4a2a), 5);
        buttonShape(cv, 8, 28, 134, 94, 24, hex(0x8a5adf), false);
        icon(cv, Icon::Grid, 75, 72, 56);
        return pic;
    });
    add(book, "topBtn.png", [] {
        Picture pic(new Canvas(140, 130));
        Canvas& cv = *pic;
        // podium standing on the anchor near the bottom
        cv.roundRect(10, 80, 40, 44, 6);
        cv.fillVertical(hex(0xc0c8d8), hex(0x7a849a), 80, 124, true);
        cv.stroke(hex(0x3a4256), 2.5);
        cv.roundRect(50, 60, 40, 64, 6);
        cv.fillVertical(hex(0xffe066), hex(0xd8a012), 60, 124, true);
        cv.stroke(hex(0x7a4d12), 2.5);
        cv.roundRect(90, 92, 40, 32, 6);
        cv.fillVertical(hex(0xe8a66a), hex(0xa8622a), 92, 124, true);
        cv.stroke(hex(0x5a2a10), 2.5);
        icon(cv, Icon::Trophy, 70, 32, 52);
        return pic;
    });
    add(book, "newGameBtn.png", [] {
        Picture pic(new Canvas(96, 96));
        Canvas& cv = *pic;
        buttonShape(cv, 6, 6, 84, 84, 22, hex(0x12b3a8), false);
        icon(cv, Icon::Star, 48, 46, 50);
        return pic;
    });
    add(book, "newGameRemind.png", [] {
        Picture pic(new Canvas(40, 40));
        pic->circle(20, 20, 17);
        pic->fillVertical(hex(0xff6a5a), hex(0xd8141a), 3, 37, true);
        pic->stroke(kWhite, 3);
        icon(*pic, Icon::Exclaim, 20, 21, 26);
        return pic;
    });
    // character selection
    addWords(book, "choseText.png", {"CHOOSE YOUR HERO", "选择你的英雄"}, 380, 64, 38, hex(0x8a2a00), hex(0xffe066));
    addWords(book, "you.png", {"YOU", "你"}, 140, 56, 40, hex(0x1a6a1a));
    addWords(book, "ai.png", {"CPU", "电脑"}, 140, 56, 40, hex(0x8a1a1a));
    book.add("vs.png", [](const PaintRequest& r) {
        Picture pic(new Canvas(200, 150));
        Canvas& cv = *pic;
        cv.polygon({{120, 4}, {60, 80}, {100, 80}, {70, 146}, {150, 56}, {108, 56}, {140, 4}});
        cv.fillVertical(hex(0xfff27a), hex(0xffa51f), 4, 146, true);
        cv.stroke(hex(0x8a3a00), 3);
        caption(cv, r.chinese() ? "对战" : "VS", r.chinese(), r.chinese() ? 66 : 80, 100, 76, hex(0x8a1a00), 190);
        return pic;
    });
    add(book, "chose_gold_bg.png", [] { return goldPanel(200, 53, 34); });
    add(book, "choose_bg.png", chooseBg);
    add(book, "choose_icon_bg.png", [] {
        Picture pic(new Canvas(90, 90));
        pic->circle(45, 46, 41);
        pic->fill(Rgba{0, 0, 0, 0.3});
        pic->circle(45, 44, 41);
        pic->fillVertical(hex(0xfff3b0), hex(0xe8a012), 3, 85, true);
        pic->stroke(hex(0x7a4d12), 3);
        pic->circle(45, 44, 34);
        pic->fill(hex(0x1b2a5c));
        return pic;
    });
    add(book, "character_lock.png", [] { return padlock(110, 130); });
    add(book, "choose_btn_arrow.png", arrowSide);
    add(book, "star0.png", [] { return starPic(false); });
    add(book, "star1.png", [] { return starPic(true); });
    add(book, "ls_btn_back.png", [] { return iconButton(110, Icon::Back, hex(0xd8382f)); });
    add(book, "ls_btn_play.png", [] { return iconButton(110, Icon::Play, hex(0x35c35a)); });
    book.add("skill_icon%02d.png", [](const PaintRequest& r) { return skillIcon(r.n); });
    // message dialog
    add(book, "DialogBG.png", [] { return dialogBox(460, 300); });
    add(book, "dialogBtn_BG.png", [] { return wideButtonBg(false); });
    add(book, "dialogBtn_BG_selected.png", [] { return wideButtonBg(true); });
    addWords(book, "backTTF.png", {"BACK", "返回"}, 150, 50, 32, hex(0x145a12));
    addWords(book, "backTTF_selected.png", {"BACK", "返回"}, 150, 50, 32, hex(0x145a12), hex(0xfff27a));
    addWords(book, "quitTTF.png", {"QUIT", "退出"}, 150, 50, 32, hex(0x8a1a1a));
    addWords(book, "quitTTF_selected.png", {"QUIT", "退出"}, 150, 50, 32, hex(0x8a1a1a), hex(0xfff27a));
    // the main menu's board of best scores: a cream panel the board writes on
    add(book, "bestScoresBg.png", [] {
        Picture pic(new Canvas(560, 540));
        creamPanel(*pic, 4, 4, 552, 532, 28);
        return pic;
    });
    // equipment screen
    add(book, "equip_bg.png", equipPanel);
    addWords(book, "appearance_text.png", {"OUTFIT", "外观"}, 200, 50, 32, hex(0x8a2a00));
    addWords(book, "equipList_text.png", {"EQUIPMENT", "装备列表"}, 200, 50, 30, hex(0x8a2a00));
    addWords(book, "power_text.png", {"POWER", "力量"}, 100, 32, 22, hex(0x8a1a1a));
    addWords(book, "speed_text.png", {"SPEED", "速度"}, 100, 32, 22, hex(0x1a5a8a));
    addWords(book, "handing_text.png", {"HANDLING", "操控"}, 100, 32, 20, hex(0x1a6a1a));
    add(book, "PlayerPropertyBG.png", [] {
        Picture pic(new Canvas(260, 330));
        pic->roundRect(2, 2, 256, 326, 20);
        pic->fill(Rgba{1, 1, 1, 0.3});
        return pic;
    });
    add(book, "gold_bg.png", [] { return goldPanel(200, 51, 0); });
    add(book, "moneyImage.png", [] {
        Picture pic(new Canvas(44, 44));
        icon(*pic, Icon::Coin, 22, 22, 42);
        return pic;
    });
    add(book, "equip_btn_close.png", [] { return iconButton(72, Icon::Close, hex(0xd8382f)); });
    add(book, "equip_btn_play.png", [] { return wideIconButton(Icon::Play, hex(0x35c35a), 150, 76); });
    add(book, "attr_mask.png", [] { return barFill(200, 16, hex(0x7be36a), hex(0xffc629)); });
    add(book, "btn_equip_n.png", [] { return tabButton(false); });
    add(book, "btn_equip_s.png", [] { return tabButton(true); });
    add(book, "btn_page.png", [] { return iconButton(56, Icon::Chevron, hex(0xff9a1f)); });
    add(book, "PropsBox.png", [] { return propsBox(false); });
    add(book, "propsIcon.png", [] { return propsBox(true); });
    add(book, "propsChecked.png", checkBadge);
    add(book, "lock.png", [] {
        Picture pic(new Canvas(30, 34));
        icon(*pic, Icon::Lock, 15, 18, 28);
        return pic;
    });
    // item details
    add(book, "propsIntroductionBox.png", itemDialog);
    add(book, "EquipmentShopBox.png", [] { return propsBox(false); });
    add(book, "propsIntroductionMoneyBox.png", [] { return goldPanel(120, 36, 0); });
    addWords(book, "buyTTF.png", {"BUY", "购买"}, 150, 50, 32, hex(0x145a12));
    addWords(book, "buyTTF_selected.png", {"BUY", "购买"}, 150, 50, 32, hex(0x145a12), hex(0xfff27a));
    addWords(book, "equipText.png", {"EQUIP", "装备"}, 150, 50, 32, hex(0x145a12));
    addWords(book, "equipText_selected.png", {"EQUIP", "装备"}, 150, 50, 32, hex(0x145a12), hex(0xfff27a));
    add(book, "closeBtn.png", [] { return iconButton(56, Icon::Close, hex(0xd8382f)); });
    // match
    add(book, "game_btn_pause.png", [] { return iconButton(64, Icon::Pause, hex(0x3f8cff)); });
    add(book, "controlbtn1.png", [] { return controlToggle(true); });
    add(book, "controlbtn2.png", [] { return controlToggle(false); });
    add(book, "scoreboardBg.png", scoreboard);
    add(book, "dialog1.png", speechBubble);
    add(book, "game_btn_left_n.png", [] { return gameButton(Icon::Left, hex(0x3f8cff), false); });
    add(book, "game_btn_left_s.png", [] { return gameButton(Icon::Left, hex(0x3f8cff), true); });
    add(book, "game_btn_right_n.png", [] { return gameButton(Icon::Right, hex(0x3f8cff), false); });
    add(book, "game_btn_right_s.png", [] { return gameButton(Icon::Right, hex(0x3f8cff), true); });
    add(book, "game_btn_jump_n.png", [] { return gameButton(Icon::Up, hex(0x35c35a), false); });
    add(book, "game_btn_jump_s.png", [] { return gameButton(Icon::Up, hex(0x35c35a), true); });
    add(book, "game_btn_hit_n.png", [] { return gameButton(Icon::Racket, hex(0xff7a1f), false); });
    add(book, "game_btn_hit_s.png", [] { return gameButton(Icon::Racket, hex(0xff7a1f), true); });
    add(book, "win.png", [] { return pointResult(true); });
    add(book, "lose.png", [] { return pointResult(false); });
    add(book, "face.png", faceEmote);
    add(book, "tipA.png", tipBubble);
    add(book, "game_left_progress.png", meterFrame);
    add(book, "game_score_label.png", smallCaptionStars);
    add(book, "game_progress_mask.png", [] { return barFill(200, 18, hex(0xffe14a), hex(0xff3a1a)); });
    add(book, "game_left_halo.png", meterHalo);
    add(book, "1player.png", playerTip);
    // result, unlock, pause, video offer
    add(book, "over_win.png", [] { return titleTrophy(true); });
    add(book, "over_lose.png", [] { return titleTrophy(false); });
    add(book, "over_win_halo.png", [] { return titleHalo(true); });
    add(book, "over_lose_halo.png", [] { return titleHalo(false); });
    add(book, "over_score_bg.png", overScoreBg);
    add(book, "over_label_score.png", [] { return labelIcon(Icon::Star, true); });
    add(book, "over_label_gold.png", [] { return labelIcon(Icon::Coin, false); });
    add(book, "over_lock.png", [] { return padlock(140, 160); });
    add(book, "pause_btn_home.png", [] { return pauseButton(Icon::Home, hex(0x3f8cff)); });
    add(book, "pause_btn_replay.png", [] { return pauseButton(Icon::Replay, hex(0xff9a1f)); });
    add(book, "pause_btn_resume.png", [] { return pauseButton(Icon::Play, hex(0x35c35a)); });
    add(book, "videoTimerBack.png", progressBg);
    add(book, "videoTimer.png", progressMask);
    add(book, "videoTitleC.png", [] { return videoTitle(true); });
    add(book, "videoTitleE.png", [] { return videoTitle(false); });
    add(book, "videoOn.png", [] { return videoButton(true); });
    add(book, "videoOff.png", [] { return videoButton(false); });
}
