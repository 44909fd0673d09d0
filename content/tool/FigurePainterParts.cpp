// FigurePainterParts.cpp: the side-view parts of each item (sleeves, gloves, trunks, legs,
// shoes), rackets and hats.
#include "FigurePainterInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace figurepaint {

// Sleeve from the shoulder pivot to the wrist; short-sleeved items show a compression sleeve
// of their second colour below the elbow instead of skin, so every head fits every shirt.
void drawSleeve(cairo_t* cr, const ItemLook& l, double sx, double sy, double wx, double wy, double far) {
    const double lw = 2.0;
    double ex = (sx + wx) / 2, ey = (sy + wy) / 2;
    Rgba base = shade(l.base, far);
    tubePath(cr, sx, sy, 4.6, wx, wy, 3.6);
    paintStyled(cr, l.longForm ? base : shade(l.second, far * 0.92), sy, wy, lw);
    if (!l.longForm) {
        tubePath(cr, sx, sy, 4.6, ex, ey + 1, 4.2);
        paintStyled(cr, base, sy, ey, lw);
    }
    if (l.tier >= 2) {
        line(cr, sx + 1.8, sy + 2, (l.longForm ? wx : ex) + 1.6, (l.longForm ? wy : ey) - 1, shade(l.second, far), 1.6);
    }
    if (l.tier >= 3 && l.longForm) {
        tubePath(cr, wx, wy - 2.5, 3.8, wx, wy - 0.5, 3.8);
        paintFlat(cr, shade(l.trim, far));
    }
}

void drawGlove(cairo_t* cr, const ItemLook& l, double px, double py, double fx, double fy, double far) {
    Rgba glove = shade(l.tier == 0 ? hex(0xe9e2d0) : mix(l.trim, Rgba{1, 1, 1, 1}, 0.25), far);
    tubePath(cr, px, py, 3.4, fx, fy, 4.4);
    paintStyled(cr, glove, py - 3, fy + 5, 1.8);
    // thumb
    ellipsePath(cr, fx + 3.0, fy - 1.5, 2.0, 2.6, 0.4);
    paintStyled(cr, glove, fy - 4, fy + 1, 1.4);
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
    drawSleeve(pic->cr(), l, s.px(), s.py() + 1.5, wx + 0.5, wy - 1.5, right ? 1.0 : kFar);
    return pic;
}

Picture handPicture(int item, bool right) {
    const PartSize& s = right ? kHandR : kHandL;
    Picture pic(new Canvas(s.w, s.h));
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
    decorate(cr, l, 1, 1, 29, 17, true);
    cairo_new_path(cr);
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
    double ax = right ? 7 : 6, ay = s.h - (right ? 2 : 3);
    double tx = s.px(), ty = 3.5;
    double kx = (tx + ax) / 2 + 0.8, ky = (ty + ay) / 2 + 2;
    Rgba pants = shade(l.base, far);
    Rgba sock = shade(mix(l.trim, Rgba{1, 1, 1, 1}, 0.55), far);
    tubePath(cr, tx, ty, 5.2, ax, ay - 1, 4.0);
    paintStyled(cr, l.longForm ? pants : sock, 0, s.h, 2.0);
    if (!l.longForm) {
        tubePath(cr, tx, ty, 5.2, kx, ky, 4.8);
        paintStyled(cr, pants, 0, ky, 2.0);
    }
    if (l.tier >= 2) line(cr, tx - 3.2, ty + 2, (l.longForm ? ax : kx) - 2.6, (l.longForm ? ay - 2 : ky), shade(l.second, far), 1.6);
    if (l.tier >= 3 && !l.longForm) line(cr, kx - 4, ky + 0.5, kx + 4, ky + 0.5, shade(l.trim, far), 1.8);
    return pic;
}

// A sports shoe, toe to the right, sole along the bottom edge.
void drawShoe(cairo_t* cr, const ItemLook& l, double x0, double y0, double w, double h, double far) {
    Rgba upper = shade(l.base, far);
    Rgba sole = shade(l.tier >= 4 ? Palette::gold() : (l.tier == 0 ? hex(0x7d7466) : hex(0xf4f1ea)), far);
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
    cairo_move_to(cr, x0, y0 + h * 0.78);
    cairo_line_to(cr, x0 + w, y0 + h * 0.78);
    cairo_curve_to(cr, x0 + w, y0 + h, x0 + w * 0.95, y0 + h, x0 + w * 0.9, y0 + h);
    cairo_line_to(cr, x0 + w * 0.06, y0 + h);
    cairo_close_path(cr);
    paintFlat(cr, sole, lw * 0.8, Palette::rim(sole));
    // laces
    for (int i = 0; i < 2; ++i) {
        double lx = x0 + w * (0.5 + i * 0.1), ly = y0 + h * (0.38 + i * 0.06);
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
    if (!right) {
        Picture pic(new Canvas(kFootL.w, kFootL.h));
        drawShoe(pic->cr(), l, 0.8, 0.2, kFootL.w - 1.6, kFootL.h - 0.4, kFar);
        return pic;
    }
    // The shoe is laid out as in a level 20 x 10 picture with the same anchor, then turned.
    const PartSize level{20, 10, kFootR.ax, kFootR.ay};
    Picture pic(new Canvas(kFootR.w, kFootR.h));
    cairo_t* cr = pic->cr();
    cairo_translate(cr, kFootR.px(), kFootR.py());
    cairo_rotate(cr, -kRearShoeTurn * kPi / 180.0);
    cairo_translate(cr, -level.px(), -level.py());
    drawShoe(cr, l, 0.8, 0.2 - kRearShoeLift, level.w - 1.6, level.h - 0.4, 1.0);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Rackets: grip at the anchor, the head along 60 degrees up and to the right.

void drawRacket(cairo_t* cr, const ItemLook& l, double gx, double gy, double length, double angleDeg) {
    double a = angleDeg * kPi / 180.0;
    double ux = std::cos(a), uy = -std::sin(a);
    double sc = length / 62.0;
    Rgba frame = l.tier >= 4 ? Palette::gold() : l.base;
    Rgba wrap = l.number == 0 ? hex(0x8b6b4a) : l.second;
    auto at = [&](double d, double& x, double& y) {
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
    cairo_rotate(cr, -a + kPi / 2);
    // strings
    ellipsePath(cr, 0, 0, 9.5 * sc, 13 * sc);
    within(cr, [&] {
        source(cr, Rgba{1, 1, 1, 0.18});
        cairo_paint(cr);
        Rgba str = l.tier >= 2 ? mix(l.second, Rgba{1, 1, 1, 1}, 0.5) : hex(0xf2efe6);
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
    if (l.tier >= 4) {
        double tx, ty;
        at(31, tx, ty);
        gem(cr, tx, ty, 2.6 * sc, l.gem);
    }
}

Picture racketPicture(int item) {
    Picture pic(new Canvas(kRacket.w, kRacket.h));
    drawRacket(pic->cr(), Palette::item(4, item), kRacket.px(), kRacket.py() - 1, 62, 60);
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Hats: four shapes by number (cap, beanie, bucket hat, sports helmet), decorated by tier.
// Drawn around the centre of the head's crown: (cx, cy) is the middle of the brim line, `r`
// the head's radius, `turn` as for heads.

void drawHat(cairo_t* cr, const ItemLook& l, double cx, double by, double r, double turn) {
    int type = l.number % 4;
    double lw = std::max(1.6, r * 0.09);
    Rgba base = l.base;
    double dome = r * (type == 1 ? 1.2 : 0.95);
    auto domePath = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.08, by);
        cairo_curve_to(cr, cx - r * 1.1, by - dome * 1.2, cx + r * 1.1, by - dome * 1.2, cx + r * 1.08, by);
        cairo_close_path(cr);
    };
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
    Picture pic(new Canvas(kHat.w, kHat.h));
    // the head's centre lies at (36, 53) of this picture; the brim sits just over the brow
    drawHat(pic->cr(), Palette::item(0, item), 36, 42, 26, 0.45);
    return pic;
}


}  // namespace figurepaint
