// CourtPainter.cpp: backgrounds, net, shuttlecocks.
//
// Backgrounds are 1136 x 768 so that they cover every design resolution (up to 1136 wide and
// 768 high) when anchored at the bottom centre; the floor's top line is 175 points above the
// bottom edge, where the floor body's top is.
#include "CourtPainter.h"

#include "common/Rng.h"
#include "Palette.h"
#include "PictureBook.h"

#include <cmath>
#include <cstdint>

namespace {

// Paints the court's pictures with cairo and hands PictureBook a drawing function for each file
// name or numbered pattern. A drawing function creates its own Canvas, paints from back to front
// and returns it as a Picture, so a later shape hides what lies under it and the order of calls is
// part of the result. The match backgrounds share one full-size coordinate space with y growing
// downwards, in which scenery and floor meet at kFloorTop. Helpers such as cloud, stands,
// courtFloor and shuttle paint onto a canvas they are given and keep no state between calls.
// Scattered details come from an Rng built on the spot from a fixed seed.
constexpr double kPi = 3.14159265358979323846;
constexpr int kBgW = 1136;
constexpr int kBgH = 768;
// Works out to 593. The match scenes derive their heights from it, but welcomeBackground also uses
// plain numbers (560, 735) that were worked out from 593 and do not follow a change here.
constexpr double kFloorTop = kBgH - 175;  // y of the floor's top line in the picture

// Second argument of every Rng in this painter. The first one tells the drawings apart: 5 for the
// sand, 3, 9 and 21 for the stands, 8 for the night stars and 4 for the shop.
constexpr uint32_t kCourtSalt = 99u;  // this painter's noise sequence


// Colours of one scene, filled by position in the brace lists below, so reordering the fields
// would silently swap colours. courtFloor reads just floorTop, floorBottom and lines; the sky and
// band colours matter to the scene code itself.
struct CourtStyle {
    Rgba skyTop, skyBottom;
    Rgba band, bandDark;      // stand or scenery
    Rgba floorTop, floorBottom;
    Rgba lines;
};

// Builds a cloud from five circles 26 * s apart, the odd ones raised by 14 * s and the middle one
// largest, then lays a rounded bar over them to flatten the underside. With s = 1 the circles sit
// at x - 52 to x + 52 and the bar runs from x - 70 to x + 70. The shapes are filled one after
// another, so a translucent colour comes out denser where they overlap.
void cloud(Canvas& cv, double x, double y, double s, const Rgba& c) {
    for (int i = 0; i < 5; ++i) {
        double dx = (i - 2) * 26 * s, dy = (i % 2 ? -14 : 0) * s;
        cv.circle(x + dx, y + dy, (i == 2 ? 34 : 24) * s);
        cv.fill(c);
    }
    cv.roundRect(x - 70 * s, y - 4 * s, 140 * s, 26 * s, 13 * s);
    cv.fill(c);
}

// The court floor with its lines, in perspective from the top line down to the bottom edge.
void courtFloor(Canvas& cv, const CourtStyle& st, bool sand) {
    cairo_t* cr = cv.cr();
    cv.polygon({{0, kFloorTop}, {double(kBgW), kFloorTop}, {double(kBgW), double(kBgH)}, {0, double(kBgH)}});
    cv.fillVertical(st.floorTop, st.floorBottom, kFloorTop, kBgH);
    if (sand) {
        // The generator is made anew with the same seed on every call, so the sand does not depend
        // on what was painted before. A grain takes three draws: x, y and radius.
        Rng rnd(5, kCourtSalt);
        for (int i = 0; i < 700; ++i) {
            double x = rnd.range(0, kBgW), y = rnd.range(kFloorTop, kBgH);
            cv.circle(x, y, rnd.range(0.6, 1.6));
            cv.fill(Rgba{0.55, 0.4, 0.2, 0.25});
        }
    } else {
        // floor boards
        for (int i = 1; i < 9; ++i) {
            // The power of 1.4 bunches the boards towards the far edge to suggest depth. The first
            // joint lies about 8 below the floor's top line and the last about 27 above the bottom
            // edge. The loop leaves out 0 and 9, which would fall on the edges of the floor.
            double y = kFloorTop + (kBgH - kFloorTop) * std::pow(i / 9.0, 1.4);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, kBgW, y);
            source(cr, alpha(shade(st.floorBottom, 0.8), 0.35));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    // court: far line just under the top line, near line lower; side lines between the walls
    double farY = kFloorTop + 10, nearY = kBgH - 40;
    // The court is a trapezoid: the far edge runs from 150 to 986 at y 603, the near edge from 60
    // to 1076 at y 728. The lines below interpolate between these corners, so the court can be
    // reshaped here.
    double farL = 150, farR = kBgW - 150, nearL = 60, nearR = kBgW - 60;
    cv.polygon({{farL, farY}, {farR, farY}, {nearR, nearY}, {nearL, nearY}});
    source(cr, alpha(shade(st.floorTop, 1.08), 0.55));
    cairo_fill(cr);
    // The outline has to be built a second time because cairo_fill clears the path it has filled.
    cv.polygon({{farL, farY}, {farR, farY}, {nearR, nearY}, {nearL, nearY}});
    cv.stroke(st.lines, 5);
    double mid = kBgW / 2.0;
    // Using the same fraction on the far and the near edge keeps these lines in perspective with
    // the side lines. For 0.18 the line runs from x of about 300 at the far edge to about 243 at
    // the near edge.
    for (double f : {0.18, 0.82}) {
        cairo_new_path(cr);
        cairo_move_to(cr, farL + (farR - farL) * f, farY);
        cairo_line_to(cr, nearL + (nearR - nearL) * f, nearY);
        cv.stroke(st.lines, 3.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, farL + 12, (farY + nearY) / 2 - 4);
    cairo_line_to(cr, farR - 12, (farY + nearY) / 2 - 4);
    cv.stroke(alpha(st.lines, 0.6), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, mid, farY);
    cairo_line_to(cr, mid, nearY);
    cv.stroke(alpha(st.lines, 0.8), 4);
    // the net's foot shadow
    cv.ellipse(mid, kFloorTop + 3, 30, 6);
    // Painted after the lines so that the shadow darkens them as well as the floor.
    cv.fill(Rgba{0, 0, 0, 0.3});
}

// Paints a seating block between top and bottom: a gradient, six rows of spectators, then eight
// boards across the foot. With lights set, people and boards get darker colours to suit a night
// scene. The seed steers both the crowd and the hues of the boards. The boards come last and cover
// most of the lowest row: for a stand from 393 to 593 they start at y 555, while that row's heads
// are near 565.
void stands(Canvas& cv, double top, double bottom, const Rgba& seat, uint32_t seed, bool lights) {
    cairo_t* cr = cv.cr();
    cv.polygon({{0, top}, {double(kBgW), top}, {double(kBgW), bottom}, {0, bottom}});
    cv.fillVertical(shade(seat, 0.7), shade(seat, 1.0), top, bottom);
    Rng rnd(seed, kCourtSalt);
    int rows = 6;
    for (int r = 0; r < rows; ++r) {
        double y = top + (bottom - top) * (r + 0.5) / rows;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y + 8);
        cairo_line_to(cr, kBgW, y + 8);
        source(cr, alpha(shade(seat, 0.55), 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Odd rows start 12 further right, half the seat spacing of 24, so heads in one row sit
        // between those of the next.
        for (double x = 10 + (r % 2) * 12; x < kBgW; x += 24) {
            // Leaves some seats empty. A skipped seat uses one random draw and a taken seat two,
            // so changing this threshold alters the whole crowd after the first affected seat, not
            // just the number of people.
            if (rnd.uniform() < 0.25) continue;
            Rgba fan = hsv(rnd.range(0, 360), 0.6, lights ? 0.55 : 0.9);
            cv.circle(x, y - 2, 6);
            cv.fill(alpha(fan, 0.85));
            cv.circle(x, y - 11, 4.2);
            cv.fill(alpha(hsv(30, 0.4, lights ? 0.5 : 0.85), 0.9));
        }
    }
    // advertising boards along the floor
    double by = bottom - 4;
    for (int i = 0; i < 8; ++i) {
        double x = i * kBgW / 8.0;
        cv.roundRect(x + 4, by - 34, kBgW / 8.0 - 8, 34, 4);
        // Steps the hue by 47 from board to board so that neighbours differ clearly. The sum can
        // pass 360: board 7 with seed 21 gives 329 + 273 = 602, so hsv is handed hues beyond one
        // full turn.
        Rgba c = hsv(i * 47 + seed * 13, 0.7, lights ? 0.8 : 0.95);
        cv.fillVertical(shade(c, 1.2), shade(c, 0.8), by - 34, by, true);
        cv.stroke(shade(c, 0.5), 2);
        cv.star(x + kBgW / 16.0, by - 17, 9, 4, 5);
        cv.fill(Rgba{1, 1, 1, 0.8});
    }
}

// Paints one scene in full-size coordinates, whatever the size of the canvas; the caller sets the
// scale first. The index is taken modulo 4, so 4 shows the hall again like 0, and the night arena
// takes whatever is not 0, 1 or 2. In every scene the floor goes on after the scenery, which ends
// at its top line.
void drawBackground(Canvas& cv, int index) {
    cairo_t* cr = cv.cr();
    const double band = kFloorTop - 200;  // stand or scenery band from here to the floor
    switch (index % 4) {
        case 0: {  // indoor hall: warm wall, windows, a stand
            CourtStyle st{hex(0xf5e2bd), hex(0xe8c48e), hex(0x5a78c8), hex(0x2a3a78), hex(0x4fae62), hex(0x2f7a3e),
                          Rgba{1, 1, 1, 0.95}};
            cv.polygon({{0, 0}, {double(kBgW), 0}, {double(kBgW), kFloorTop}, {0, kFloorTop}});
            cv.fillVertical(st.skyTop, st.skyBottom, 0, kFloorTop);
            for (int i = 0; i < 6; ++i) {
                double x = 70 + i * 180;
                cv.roundRect(x, 60, 120, 180, 12);
                cv.fillVertical(hex(0xbfe8ff), hex(0x7cc6f2), 60, 240, true);
                cv.stroke(hex(0x8a6a3a), 6);
                cairo_new_path(cr);
                cairo_move_to(cr, x + 60, 60);
                cairo_line_to(cr, x + 60, 240);
                cairo_move_to(cr, x, 150);
                cairo_line_to(cr, x + 120, 150);
                cv.stroke(hex(0x8a6a3a), 4);
                cv.polygon({{x + 10, 70}, {x + 40, 70}, {x + 10, 130}});
                cv.fill(Rgba{1, 1, 1, 0.35});
            }
            // roof trusses
            for (int i = 0; i < 12; ++i) {
                // Twelve trusses of 100 cover 1200, a little more than the width of 1136, so the
                // last one runs off the right edge instead of leaving a gap.
                cairo_new_path(cr);
                cairo_move_to(cr, i * 100, 0);
                cairo_line_to(cr, i * 100 + 50, 40);
                cairo_line_to(cr, i * 100 + 100, 0);
                cv.stroke(hex(0xb08a5a), 4);
            }
            stands(cv, band, kFloorTop, st.band, 3, false);
            courtFloor(cv, st, false);
            break;
        }
        case 1: {  // beach at noon: sky, sea, palms, sand court
            CourtStyle st{hex(0x3fa8ff), hex(0xbfe8ff), hex(0x2fb5c8), hex(0x1a6a8a), hex(0xf7dc9c), hex(0xe0b46a),
                          Rgba{0.2, 0.45, 0.9, 0.9}};
            cv.polygon({{0, 0}, {double(kBgW), 0}, {double(kBgW), kFloorTop}, {0, kFloorTop}});
            // The gradient ends at band + 60, which is 453, exactly where the sea begins, so the
            // palest sky colour lies on the horizon.
            cv.fillVertical(st.skyTop, st.skyBottom, 0, band + 60);
            cv.glow(930, 110, 150, Rgba{1, 1, 0.8, 0.9});
            cv.circle(930, 110, 56);
            cv.fill(hex(0xfff7b0));
            cloud(cv, 200, 120, 1.0, Rgba{1, 1, 1, 0.95});
            cloud(cv, 600, 80, 0.7, Rgba{1, 1, 1, 0.9});
            // sea
            cv.polygon({{0, band + 60}, {double(kBgW), band + 60}, {double(kBgW), kFloorTop - 40}, {0, kFloorTop - 40}});
            cv.fillVertical(hex(0x1a8ad8), hex(0x38d0d8), band + 60, kFloorTop - 40);
            for (int i = 0; i < 14; ++i) {
                // Spreads the waves without random numbers. The rows run from y 473 to 545, inside
                // the sea that ends at 553, and x wraps round the picture: wave 7 gives 1211 %
                // 1136 = 75.
                double y = band + 80 + (i % 5) * 18, x = (i * 173) % kBgW;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 15, y - 6, x + 30, y - 6, x + 45, y);
                cv.stroke(Rgba{1, 1, 1, 0.7}, 3);
            }
            cv.polygon({{0, kFloorTop - 40}, {double(kBgW), kFloorTop - 40}, {double(kBgW), kFloorTop}, {0, kFloorTop}});
            cv.fillVertical(hex(0xfbe7b5), hex(0xf1cf8a), kFloorTop - 40, kFloorTop);
            // palms
            for (double px : {80.0, 1050.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, px, kFloorTop);
                cairo_curve_to(cr, px + 10, kFloorTop - 150, px + 40, kFloorTop - 260, px + 30, kFloorTop - 330);
                cv.stroke(hex(0x7a4a1a), 16);
                for (int k = 0; k < 6; ++k) {
                    // Fans six leaves evenly about straight up, which is -pi/2 because y grows
                    // downwards. The extra 50 in ey makes them droop: the outermost tips end about
                    // 38 below the crown, the innermost about 8 above it.
                    double a = -kPi / 2 + (k - 2.5) * 0.55;
                    double ex = px + 30 + std::cos(a) * 120, ey = kFloorTop - 330 + std::sin(a) * 60 + 50;
                    cairo_new_path(cr);
                    cairo_move_to(cr, px + 30, kFloorTop - 330);
                    cairo_curve_to(cr, px + 30 + std::cos(a) * 60, kFloorTop - 370, ex, ey - 40, ex, ey);
                    cv.stroke(hex(0x2e9a3a), 12);
                }
            }
            courtFloor(cv, st, true);
            break;
        }
        case 2: {  // park at sunset: orange sky, hills, trees, grass court
            CourtStyle st{hex(0xff7a4a), hex(0xffd27a), hex(0x3a7a3a), hex(0x1f4a22), hex(0x6fbf4a), hex(0x3f8a2e),
                          Rgba{1, 1, 0.95, 0.95}};
            cv.polygon({{0, 0}, {double(kBgW), 0}, {double(kBgW), kFloorTop}, {0, kFloorTop}});
            cv.fillVertical(hex(0x7a4ab8), st.skyBottom, 0, kFloorTop - 80);
            cv.glow(260, band + 60, 220, Rgba{1, 0.8, 0.4, 0.9});
            cv.circle(260, band + 60, 70);
            cv.fill(hex(0xffe08a));
            cloud(cv, 700, 130, 0.9, Rgba{1, 0.75, 0.7, 0.8});
            cloud(cv, 980, 220, 0.6, Rgba{1, 0.7, 0.6, 0.7});
            cairo_new_path(cr);
            // The hills are painted after the sun and hide its lower part: near x 276 the ridge is
            // at a y of about 448, while the sun's disc spans 383 to 523.
            cairo_move_to(cr, 0, kFloorTop - 60);
            cairo_curve_to(cr, 300, band - 20, 600, band + 80, 1136, band + 20);
            cairo_line_to(cr, kBgW, kFloorTop);
            cairo_line_to(cr, 0, kFloorTop);
            cairo_close_path(cr);
            cv.fillVertical(hex(0x5a8a4a), hex(0x2f5a2a), band, kFloorTop);
            for (int i = 0; i < 9; ++i) {
                double x = 40 + i * 135, y = kFloorTop - 40;
                cairo_new_path(cr);
                cairo_move_to(cr, x, kFloorTop);
                cairo_line_to(cr, x, y - 20);
                cv.stroke(hex(0x5a3a1a), 10);
                // The crown goes over the trunk's upper end, which reaches y - 20 while the
                // crown's lower edge is at y - 12. The gradient limits y - 108 and y - 12 are the
                // circle's own top and bottom, so a change of radius or centre must be carried
                // over to them.
                cv.circle(x, y - 60, 48);
                cv.fillVertical(hex(0x4a9a3a), hex(0x1f5a22), y - 108, y - 12, true);
                cv.stroke(hex(0x143a16), 3);
            }
            // lamp posts and a bench
            for (double x : {300.0, 836.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, kFloorTop);
                cairo_line_to(cr, x, kFloorTop - 170);
                cv.stroke(hex(0x2a2a34), 6);
                cv.glow(x, kFloorTop - 176, 30, Rgba{1, 0.9, 0.5, 0.9});
            }
            courtFloor(cv, st, false);
            break;
        }
        default: {  // night arena: dark sky, floodlights, big stand
            CourtStyle st{hex(0x0a1030), hex(0x1f2a6a), hex(0x2a2a4a), hex(0x14142a), hex(0x2f6ad8), hex(0x1a3a8a),
                          Rgba{1, 1, 1, 0.95}};
            cv.polygon({{0, 0}, {double(kBgW), 0}, {double(kBgW), kFloorTop}, {0, kFloorTop}});
            cv.fillVertical(st.skyTop, st.skyBottom, 0, band);
            Rng rnd(8, kCourtSalt);
            for (int i = 0; i < 60; ++i) {
                cv.circle(rnd.range(0, kBgW), rnd.range(0, band - 40), rnd.range(0.8, 2.2));
                cv.fill(Rgba{1, 1, 1, rnd.range(0.4, 1.0)});
            }
            for (double x : {140.0, 996.0}) {
                cairo_new_path(cr);
                cairo_move_to(cr, x, band);
                cairo_line_to(cr, x, 90);
                cv.stroke(hex(0x5a5a6a), 10);
                cv.roundRect(x - 60, 50, 120, 50, 8);
                cv.fill(hex(0x3a3a4a), true);
                cv.stroke(hex(0x1a1a24), 3);
                for (int k = 0; k < 6; ++k) {
                    cv.circle(x - 45 + k * 18, 75, 7);
                    cv.fill(hex(0xfffbe0));
                }
                cv.glow(x, 75, 140, Rgba{1, 1, 0.85, 0.55});
                cairo_new_path(cr);
                cairo_move_to(cr, x - 50, 90);
                // Aims the light inwards: the left mast at 140 lights the stretch from 440 to 680,
                // the right one at 996 the stretch from 456 to 696. The stand is painted
                // afterwards from y 393 down, so the beams show against the sky above it.
                cairo_line_to(cr, x + (x < 568 ? 420 : -420) - 120, kFloorTop);
                cairo_line_to(cr, x + (x < 568 ? 420 : -420) + 120, kFloorTop);
                cairo_line_to(cr, x + 50, 90);
                cairo_close_path(cr);
                source(cr, Rgba{1, 1, 0.85, 0.07});
                cairo_fill(cr);
            }
            stands(cv, band, kFloorTop, hex(0x3a3a6a), 9, true);
            courtFloor(cv, st, false);
            cv.glow(568, kFloorTop + 80, 420, Rgba{0.6, 0.8, 1.0, 0.12});
            break;
        }
    }
}

// Lets one drawing routine serve both sizes: the canvas gets the scaled pixel size and the cairo
// context the same scale, set before anything is drawn. A scale of 0.5 gives 568 x 384; int()
// drops any fraction for other scales.
Picture background(int index, double scale) {
    Picture pic(new Canvas(int(kBgW * scale), int(kBgH * scale)));
    cairo_scale(pic->cr(), scale, scale);
    drawBackground(*pic, index);
    return pic;
}

Picture welcomeBackground() {
    // the title screen: a sunny stadium, a court with its net and shuttlecocks in the air
    Picture pic(new Canvas(kBgW, kBgH));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    cv.polygon({{0, 0}, {double(kBgW), 0}, {double(kBgW), double(kBgH)}, {0, double(kBgH)}});
    cv.fillVertical(hex(0x2a8aff), hex(0xaee2ff), 0, 520);
    cairo_save(cr);
    for (int i = 0; i < 18; ++i) {
        // The wedges are pi/18 wide and start pi/9 apart, so lit and unlit sectors alternate round
        // the full circle. Their length of 900 reaches past the corners, the farthest of which is
        // about 717 from the centre at (568, 330).
        double a0 = i * kPi / 9, a1 = a0 + kPi / 18;
        cairo_new_path(cr);
        cairo_move_to(cr, 568, 330);
        cairo_line_to(cr, 568 + std::cos(a0) * 900, 330 + std::sin(a0) * 900);
        cairo_line_to(cr, 568 + std::cos(a1) * 900, 330 + std::sin(a1) * 900);
        cairo_close_path(cr);
        source(cr, Rgba{1, 1, 1, 0.08});
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cloud(cv, 160, 110, 1.1, Rgba{1, 1, 1, 0.95});
    cloud(cv, 880, 160, 0.9, Rgba{1, 1, 1, 0.9});
    cloud(cv, 560, 60, 0.6, Rgba{1, 1, 1, 0.85});
    stands(cv, 380, 560, hex(0x5a78c8), 21, false);
    CourtStyle st{hex(0xf5e2bd), hex(0xe8c48e), hex(0x5a78c8), hex(0x2a3a78), hex(0x4fae62), hex(0x2f7a3e),
                  Rgba{1, 1, 1, 0.95}};
    cairo_save(cr);
    // Lifts the floor by 33 so that its top line moves from 593 to 560, the lower edge of the
    // stand above and the foot of the net below. The floor then ends at 735, and the strip painted
    // after the restore fills the rest in the floor's bottom colour.
    cairo_translate(cr, 0, -33);
    courtFloor(cv, st, false);
    cairo_restore(cr);
    cv.polygon({{0, 735}, {double(kBgW), 735}, {double(kBgW), double(kBgH)}, {0, double(kBgH)}});
    cv.fill(hex(0x2f7a3e));
    // net in the middle
    double nx = 568, ny = 560;
    cv.roundRect(nx - 5, ny - 130, 10, 140, 4);
    cv.fill(hex(0xd8d8e0), true);
    cv.stroke(hex(0x3a3a4a), 2.5);
    cv.roundRect(nx - 90, ny - 130, 180, 70, 3);
    cv.fill(Rgba{1, 1, 1, 0.25}, true);
    cv.stroke(Rgba{1, 1, 1, 0.9}, 2);
    for (int i = 0; i < 18; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, nx - 90 + i * 10, ny - 130);
        cairo_line_to(cr, nx - 90 + i * 10, ny - 60);
        cv.stroke(Rgba{1, 1, 1, 0.5}, 1);
    }
    cv.roundRect(nx - 92, ny - 136, 184, 10, 3);
    cv.fill(hex(0xffffff), true);
    cv.stroke(hex(0x3a3a4a), 2);
    return pic;
}

Picture shopBackground() {
    Picture pic(new Canvas(960, 640));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    cv.polygon({{0, 0}, {960, 0}, {960, 640}, {0, 640}});
    cv.fillVertical(hex(0xffd27a), hex(0xff8a4a), 0, 640);
    // The stripes are 30 wide, start 60 apart and lean 640 to the right over the height of 640.
    // That is why the count begins below zero: stripe -10 starts at x -600 at the top but reaches
    // 40 at the bottom, so such stripes fill the lower left.
    for (int i = -10; i < 30; ++i) {
        cv.polygon({{i * 60.0, 0}, {i * 60.0 + 30, 0}, {i * 60.0 + 30 + 640, 640}, {i * 60.0 + 640, 640}});
        cv.fill(Rgba{1, 1, 1, 0.08});
    }
    Rng rnd(4, kCourtSalt);
    for (int i = 0; i < 24; ++i) {
        double x = rnd.range(0, 960), y = rnd.range(0, 640);
        cv.star(x, y, rnd.range(6, 14), 3, 5);
        cv.fill(Rgba{1, 1, 1, 0.2});
    }
    (void)cr;
    return pic;
}

// The net from the side: a post, the white tape at the top and the mesh below it. `bend` 0 is
// the resting net; the shake frames bend the mesh more for higher frame numbers.
Picture netPicture(int frame) {
    Picture pic(new Canvas(44, 124));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    // Frame 1 gives 0, the net at rest. After that the swing grows by 1.8 per frame and changes
    // sides: -1.8 for frame 2, 3.6 for frame 3, up to -9 for frame 6.
    double bend = (frame - 1) / 5.0 * 9.0 * (frame % 2 ? 1 : -1);
    // post, standing on the floor at the bottom edge
    cv.roundRect(19, 4, 6, 119, 3);
    cv.fillVertical(hex(0xe8e8f0), hex(0x8a8a9a), 4, 123, true);
    cv.stroke(hex(0x2a2a3a), 2);
    cv.roundRect(14, 116, 16, 8, 3);
    cv.fill(hex(0x3a3a4a));
    // mesh: a panel from the tape down to about half the height, bulging with the shake
    auto meshX = [&](double y, double side) {
        // u runs from 0 at the tape (y 8) to 1 at the mesh's lower edge (y 68), and the sine keeps
        // both ends fixed while the middle takes the full bend. side goes from -1 for the left
        // edge to 1 for the right. With a bend of -9 the left edge at y 38 is at 22 - 11 - 9 = 2,
        // still inside the 44 wide picture; a bend beyond 11 would be cut off.
        double u = (y - 8) / 60.0;
        return 22 + side * 11 + bend * std::sin(u * kPi);
    };
    cairo_new_path(cr);
    for (int i = 0; i <= 20; ++i) {
        double y = 8 + i * 3;
        i ? cairo_line_to(cr, meshX(y, -1), y) : cairo_move_to(cr, meshX(y, -1), y);
    }
    // Goes back up the right side, so that the outline forms one closed shape that does not cross
    // itself.
    for (int i = 20; i >= 0; --i) {
        double y = 8 + i * 3;
        cairo_line_to(cr, meshX(y, 1), y);
    }
    cairo_close_path(cr);
    source(cr, Rgba{1, 1, 1, 0.22});
    cairo_fill_preserve(cr);
    source(cr, Rgba{0.2, 0.2, 0.3, 0.9});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 1; i < 10; ++i) {
        double y = 8 + i * 6;
        cairo_new_path(cr);
        cairo_move_to(cr, meshX(y, -1), y);
        cairo_line_to(cr, meshX(y, 1), y);
        source(cr, Rgba{0.15, 0.15, 0.2, 0.7});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        for (int i = 0; i <= 20; ++i) {
            double y = 8 + i * 3;
            double x = meshX(y, k * 0.5);
            i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        }
        source(cr, Rgba{0.15, 0.15, 0.2, 0.6});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // tape at the top
    cv.roundRect(8, 3, 28, 7, 3);
    cv.fill(hex(0xffffff), true);
    cv.stroke(hex(0x2a2a3a), 1.8);
    cv.circle(22, 4, 3.5);
    cv.fill(hex(0xffc629), true);
    cv.stroke(hex(0x6a4a00), 1.2);
    return pic;
}

// Shuttlecock: cork at the bottom (the body's origin), feathers pointing up.
void shuttle(Canvas& cv, double cx, double corkY, double length, double width) {
    cairo_t* cr = cv.cr();
    // The drawing spans from length above the cork's centre to width * 0.3 below it, which the
    // caller's canvas must hold. For the 24 x 40 picture, 31 long and 20 wide, the feathers start
    // at y 2 and the cork ends at y 39.
    double top = corkY - length;
    cv.polygon({{cx - width / 2, top}, {cx + width / 2, top}, {cx + width * 0.18, corkY - length * 0.12},
                {cx - width * 0.18, corkY - length * 0.12}});
    cv.fillVertical(hex(0xffffff), hex(0xd5dbe6), top, corkY, true);
    cv.stroke(hex(0x4a5468), 1.6);
    // The ribs converge towards the cork: for a width of 20 they are 4 apart at the top and 1.2 at
    // the lower end. The cork is painted last and covers the narrow end of the skirt.
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + i * width * 0.2, top + 1);
        cairo_line_to(cr, cx + i * width * 0.06, corkY - length * 0.14);
        source(cr, Rgba{0.35, 0.4, 0.5, 0.6});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - width * 0.38, top + length * 0.35);
    cairo_line_to(cr, cx + width * 0.38, top + length * 0.35);
    source(cr, hex(0x3f8cff));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cv.circle(cx, corkY, width * 0.3);
    cv.fillVertical(hex(0xff6a5a), hex(0xc0140a), corkY - width * 0.3, corkY + width * 0.3, true);
    cv.stroke(hex(0x5a0a05), 1.6);
    cv.circle(cx - width * 0.1, corkY - width * 0.1, width * 0.08);
    cv.fill(Rgba{1, 1, 1, 0.8});
}

// Adapts a painter without arguments to the book's callback, which receives a PaintRequest. The
// function is captured by copy, so the stored callback does not depend on the parameter after this
// call returns.
template <typename F>
void single(PictureBook& book, const std::string& name, F make) {
    book.add(name, [make](const PaintRequest&) { return make(); });
}

}  // namespace

// Registers functions rather than finished pictures. The full and half size backgrounds pass the
// same number to the same routine, so a given number shows the same scene in both. A new picture
// needs an entry here to be known to the book.
void CourtPainter::registerAll(PictureBook& book) {
    book.add("gameBg%d.png", [](const PaintRequest& r) { return background(r.n, 1.0); });
    book.add("s_gameBg%d.png", [](const PaintRequest& r) { return background(r.n, 0.5); });
    single(book, "welcomebg.png", welcomeBackground);
    single(book, "shop_bg.png", shopBackground);
    book.add("BallNet%04d.png", [](const PaintRequest& r) { return netPicture(r.n); });
    single(book, "shuttlecock2.png", [] {
        // 24 x 40; the cork's centre at (12, 33) is the body's origin: anchor (0.5, 0.175)
        Picture pic(new Canvas(24, 40));
        shuttle(*pic, 12, 33, 31, 20);
        return pic;
    });
    // The cork's centre is again 7 above the bottom edge, but the picture is 36 high instead of
    // 40, so the same point lies at 7/36, about 0.194 of the height, and not at 0.175.
    single(book, "shuttlecock3.png", [] {
        Picture pic(new Canvas(24, 36));
        shuttle(*pic, 12, 29, 27, 20);
        return pic;
    });
    single(book, "roundWon.png", [] {
        // A round won: a gold medal with a white star, so the markers under the score read as
        // won rounds and not as shuttlecocks lying about (it also flies in from the centre).
        Picture pic(new Canvas(34, 34));
        Canvas& cv = *pic;
        cv.circle(17, 17, 15.5);
        cv.fillVertical(hex(0xfff08a), hex(0xe89a12), 2, 32, true);
        cv.stroke(hex(0x6a3a00), 2.2);
        cv.circle(17, 17, 11.5);
        cv.stroke(Rgba{1, 1, 1, 0.55}, 1.2);
        cv.star(17, 17.5, 9.5, 4.2, 5);
        cv.fill(Rgba{1, 1, 1, 1}, true);
        cv.stroke(hex(0x8a4a00), 1.4);
        return pic;
    });
    single(book, "projection.png", [] {
        Picture pic(new Canvas(76, 18));
        // The gradient is a circle of radius 36 clipped by a flat ellipse, so the shadow fades out
        // towards its left and right tips.
        pic->ellipse(38, 9, 36, 8);
        pic->fillRadial(Rgba{0, 0, 0, 0.45}, Rgba{0, 0, 0, 0.0}, 38, 9, 36);
        return pic;
    });
    // The physics bodies' own sprites: the figure and its racket are drawn by the jointed
    // parts, so the bodies' sprites are clear pictures of their size.
    single(book, "player1.png", [] { return Picture(new Canvas(64, 112)); });
    single(book, "racket.png", [] { return Picture(new Canvas(20, 70)); });
}
