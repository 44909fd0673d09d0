// EffectPainter.cpp: additive-looking effects (bright on transparent black) and skill effects.
#include "EffectPainter.h"

#include "common/Rng.h"
#include "Palette.h"
#include "PictureBook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Paints the effect pictures, mostly numbered frames of short animations, and registers a function
// for each name or pattern with PictureBook. A painter receives a PaintRequest, turns its number
// or progress() into a phase, paints one frame on a new transparent Canvas and returns it. Nothing
// is carried from frame to frame: motion comes from formulas in the phase, and a scattered detail
// stays put or jumps depending on whether its random seed is fixed or includes the frame number.
// Shared helpers supply the fade, sparkles, flames and bats. Layers go on from back to front,
// often as a wide coloured stroke with a thin bright one on the same path.
constexpr double kPi = 3.14159265358979323846;

// Second argument of every Rng in this painter. Seeds 7, 11, 33, 44 and 91 are fixed; the aura,
// the beams and the coil machine add the request's number to theirs.
constexpr uint32_t kEffectSalt = 12345u;  // this painter's noise sequence


// Fade of a series: full until the last third, then out to zero at the last frame.
double fadeOut(double t) { return t < 0.65 ? 1.0 : std::max(0.0, 1.0 - (t - 0.65) / 0.35); }

// A soft glow with a white cross on top. The colour c tints the glow alone; the cross takes just
// its alpha, so a sparkle fades as a whole when the caller lowers c.a.
void sparkle(Canvas& cv, double x, double y, double r, const Rgba& c) {
    cairo_t* cr = cv.cr();
    cv.glow(x, y, r * 1.6, alpha(c, c.a * 0.7));
    cairo_new_path(cr);
    cairo_move_to(cr, x - r, y);
    cairo_line_to(cr, x + r, y);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x, y + r);
    source(cr, Rgba{1, 1, 1, c.a});
    // Keeps the cross at least one unit thick, so that small sparkles stay visible: r = 4 would
    // otherwise give 0.88, while r = 14 gives about 3.
    cairo_set_line_width(cr, std::max(1.0, r * 0.22));
    cairo_stroke(cr);
}

// The gradients are circular with the ellipses' larger radius, so the narrow ellipses cut them
// into upright slivers: a wide orange one, a thin white one, and a sparkle at the centre.
Picture hitFlash() {
    Picture pic(new Canvas(48, 72));
    Canvas& cv = *pic;
    cv.ellipse(24, 36, 22, 34);
    cv.fillRadial(Rgba{1, 1, 0.85, 0.95}, Rgba{1, 0.6, 0.1, 0.0}, 24, 36, 34);
    cv.ellipse(24, 36, 6, 26);
    cv.fillRadial(Rgba{1, 1, 1, 1}, Rgba{1, 1, 0.7, 0.0}, 24, 36, 26);
    sparkle(cv, 24, 36, 14, Rgba{1, 1, 0.8, 1});
    return pic;
}

Picture bigSpark(const PaintRequest& r) {
    Picture pic(new Canvas(100, 100));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress();
    double a = fadeOut(t);
    // The seed does not depend on the frame, so a ray keeps its angle and basic length through the
    // series and just grows with t. Adding a draw inside the loop would rearrange the rays that
    // follow.
    Rng rnd(7, kEffectSalt);
    // rays bursting upward from the bottom centre (the picture's anchor)
    for (int i = 0; i < 11; ++i) {
        // With y growing downwards, angles from 1.1 pi to 1.9 pi point up. Ray 5 of 0 to 10 is at
        // 1.5 pi, straight up, apart from the small random offset.
        double ang = kPi * (1.1 + 0.8 * i / 10.0) + rnd.range(-0.08, 0.08);
        double len = (30 + rnd.range(0, 40)) * (0.45 + 0.65 * t);
        // The inner end leaves the anchor as t grows, so the burst detaches from its origin: at t
        // = 0 the rays start at the bottom centre, at t = 1 at 35 percent of their length.
        double x0 = 50 + std::cos(ang) * len * 0.35 * t, y0 = 98 + std::sin(ang) * len * 0.35 * t;
        double x1 = 50 + std::cos(ang) * len, y1 = 98 + std::sin(ang) * len;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        source(cr, Rgba{1, 0.8, 0.2, 0.8 * a});
        cairo_set_line_width(cr, 5 * (1 - t * 0.6));
        // Keeps the path, so the thin pale core drawn next follows the same line. A plain
        // cairo_stroke would clear it and the core would vanish.
        cairo_stroke_preserve(cr);
        source(cr, Rgba{1, 1, 0.9, a});
        cairo_set_line_width(cr, 2 * (1 - t * 0.5));
        cairo_stroke(cr);
        if (i % 3 == 0) sparkle(cv, x1, y1, 5 * (1 - t * 0.5), Rgba{1, 0.9, 0.5, a});
    }
    cv.glow(50, 96, 30 * (1 - t * 0.6), Rgba{1, 0.9, 0.5, a});
    return pic;
}

Picture tutorialHand(const PaintRequest& r) {
    Picture pic(new Canvas(84, 100));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    // Odd frames show the finger pressed, 8 lower and with two rings, and even frames show it
    // raised, so playing the numbers in order makes it tap. The rings are painted first and stay
    // behind the hand.
    bool press = r.n % 2 == 1;
    double dy = press ? 8 : 0;
    if (press) {
        cv.circle(30, 14, 14);
        cv.stroke(Rgba{1, 1, 1, 0.9}, 3);
        cv.circle(30, 14, 22);
        cv.stroke(Rgba{1, 1, 1, 0.45}, 2.5);
    }
    // pointing finger at the top-left (the touched point), hand below
    Rgba skin = hex(0xffe0c4), rim = hex(0x8a4a2a);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 14 + dy);
    cairo_curve_to(cr, 24, 6 + dy, 36, 6 + dy, 36, 14 + dy);
    cairo_line_to(cr, 36, 46 + dy);
    cairo_curve_to(cr, 44, 40 + dy, 50, 42 + dy, 52, 48 + dy);
    cairo_curve_to(cr, 58, 44 + dy, 64, 46 + dy, 65, 52 + dy);
    cairo_curve_to(cr, 71, 49 + dy, 77, 52 + dy, 77, 60 + dy);
    cairo_curve_to(cr, 78, 76 + dy, 72, 92 + dy, 56, 96 + dy);
    cairo_line_to(cr, 38, 96 + dy);
    cairo_curve_to(cr, 26, 90 + dy, 18, 80 + dy, 12, 64 + dy);
    cairo_curve_to(cr, 10, 58 + dy, 18, 54 + dy, 24, 62 + dy);
    cairo_close_path(cr);
    cv.fillVertical(skin, hex(0xf2b98e), 8, 96, true);
    cv.stroke(rim, 3);
    cv.roundRect(36, 86 + dy, 36, 14, 4);
    cv.fill(hex(0x3f8cff), true);
    cv.stroke(hex(0x14286a), 2.5);
    return pic;
}

// One flame with its base at by, its tip h above and its lower edge bulging slightly under the
// base. sway bends it progressively, the tip moving 1.6 times as far sideways as the value given,
// so callers must leave room for that. The gradient runs from clear at the tip through outer at 35
// percent of the height to inner at the base.
void flame(Canvas& cv, double cx, double by, double w, double h, double sway, const Rgba& outer, const Rgba& inner) {
    cairo_t* cr = cv.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, by);
    cairo_curve_to(cr, cx - w * 0.6, by - h * 0.45, cx - w * 0.1 + sway, by - h * 0.6, cx + sway * 1.6, by - h);
    cairo_curve_to(cr, cx + w * 0.25 + sway, by - h * 0.6, cx + w * 0.65, by - h * 0.4, cx + w / 2, by);
    cairo_curve_to(cr, cx + w * 0.2, by + h * 0.08, cx - w * 0.2, by + h * 0.08, cx - w / 2, by);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, by - h, 0, by);
    cairo_pattern_add_color_stop_rgba(p, 0, outer.r, outer.g, outer.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, outer.r, outer.g, outer.b, outer.a);
    cairo_pattern_add_color_stop_rgba(p, 1, inner.r, inner.g, inner.b, inner.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source takes its own reference to the pattern; this releases the one from the
    // create call. Leaving it out would leak a pattern per flame.
    cairo_pattern_destroy(p);
}

Picture fireFrame(const PaintRequest& r) {
    Picture pic(new Canvas(80, 96));
    Canvas& cv = *pic;
    // Six frames make one full turn of the phase, so the flame heights repeat after frame 6.
    double ph = r.n * kPi / 3;
    cv.glow(40, 64, 38, Rgba{1, 0.45, 0.1, 0.5});
    for (int i = 0; i < 5; ++i) {
        // The phase shift of 1.3 per flame keeps neighbours from rising together. Heights range
        // from 35 to 57, with 24 more for the middle flame; at most 81 above the base at 86 puts
        // its tip at y 5, still inside the picture.
        double x = 16 + i * 12, h = 46 + 22 * std::sin(ph + i * 1.3) * 0.5 + (i == 2 ? 24 : 0);
        flame(cv, x, 86, 22, h, 5 * std::sin(ph * 1.3 + i), Rgba{1, 0.35, 0.05, 0.9}, Rgba{1, 0.85, 0.2, 1});
    }
    flame(cv, 40, 86, 26, 44 + 6 * std::sin(ph), 3 * std::cos(ph), Rgba{1, 0.9, 0.3, 0.9}, Rgba{1, 1, 0.85, 1});
    return pic;
}

// Halo A: the full-power aura, a ring of golden flames that turns frame by frame.
Picture powerHalo(const PaintRequest& r) {
    Picture pic(new Canvas(160, 180));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress();
    cv.ellipse(80, 90, 70, 84);
    cv.fillRadial(Rgba{1, 0.85, 0.3, 0.0}, Rgba{1, 0.7, 0.1, 0.0}, 80, 90, 84);
    // The light forms a ring that leaves the figure in the middle clear: nothing up to radius 30,
    // strongest at 30 + 0.75 * 56 = 72, and gone again at 86.
    cairo_pattern_t* p = cairo_pattern_create_radial(80, 90, 30, 80, 90, 86);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.4, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 1, 0.8, 0.2, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.1, 0.0);
    cv.ellipse(80, 90, 74, 88);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 10; ++i) {
        // Ten flames stand a tenth of a turn apart and the series turns them by exactly that
        // tenth, so at t = 1 each flame has reached the place its neighbour held at t = 0.
        // Changing the number of flames means changing the 0.1 as well.
        double a = (i / 10.0 + t * 0.1) * 2 * kPi;
        double x = 80 + std::cos(a) * 56, y = 96 + std::sin(a) * 70;
        double h = 26 + 12 * std::sin(a * 3 + t * 6);
        flame(cv, x, y, 16, h, 3, Rgba{1, 0.55, 0.1, 0.7}, Rgba{1, 0.95, 0.5, 0.9});
    }
    // The frame number is part of the seed, so the sparkles jump to new places from frame to frame
    // and seem to twinkle.
    Rng rnd(r.n + 3, kEffectSalt);
    for (int i = 0; i < 6; ++i) sparkle(cv, rnd.range(20, 140), rnd.range(10, 170), rnd.range(3, 6), Rgba{1, 0.95, 0.6, 0.9});
    return pic;
}

// Halo B: the charge of a super hit, a bright swirl that gathers towards the centre.
Picture chargeHalo(const PaintRequest& r) {
    Picture pic(new Canvas(180, 180));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress();
    // This outer glow shrinks from 80 to 60 while the white core painted at the end grows from 26
    // to 36, which makes the energy appear to gather inwards.
    cv.glow(90, 90, 80 - 20 * t, Rgba{0.6, 0.85, 1.0, 0.7});
    for (int arm = 0; arm < 4; ++arm) {
        cairo_new_path(cr);
        for (int k = 0; k <= 30; ++k) {
            double u = k / 30.0;
            double a = arm * kPi / 2 + u * 3.2 + t * 2.5;
            // An arm runs from the rim at u = 0 to a radius of 8 at u = 1. Its outer end draws in
            // with t, from 94 at the start to about 68 at t = 1, while the inner end stays where
            // it is.
            double rr = 86 * (1 - u) * (1 - 0.3 * t) + 8;
            double x = 90 + std::cos(a) * rr, y = 90 + std::sin(a) * rr;
            k ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        }
        source(cr, Rgba{0.5, 0.8, 1.0, 0.6});
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        source(cr, Rgba{1, 1, 1, 0.9});
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    cv.glow(90, 90, 26 + 10 * t, Rgba{1, 1, 1, 0.95});
    return pic;
}

Picture dizzyStars(const PaintRequest& r) {
    Picture pic(new Canvas(80, 40));
    Canvas& cv = *pic;
    // The stars move on by a sixth of a turn per frame, so a star is back at its starting place
    // after six frames.
    double t = r.n / 6.0;
    cv.ellipse(40, 20, 32, 10);
    cv.stroke(Rgba{1, 1, 1, 0.5}, 1.5);
    for (int i = 0; i < 3; ++i) {
        double a = (t + i / 3.0) * 2 * kPi;
        double x = 40 + std::cos(a) * 30, y = 20 + std::sin(a) * 9;
        // The size follows the position on the orbit for depth: 9.5 at the lowest point, which
        // reads as the near side, and 4.5 at the highest, the far side.
        double s = 7 + 2.5 * std::sin(a);
        cv.star(x, y, s, s * 0.45, 5, a * 30);
        cv.fillVertical(hex(0xfff27a), hex(0xffa51f), y - s, y + s, true);
        cv.stroke(hex(0x8a4a00), 1.5);
    }
    return pic;
}

Picture powerButton(const PaintRequest& r) {
    Picture pic(new Canvas(116, 116));
    Canvas& cv = *pic;
    // Frame 1 is the full pulse, frame 2 half of it, and any other number the button at rest;
    // powerButtonAtRest relies on that last case. At full pulse the glow's radius is 58, exactly
    // half the picture's width.
    double pulse = r.n == 1 ? 1.0 : r.n == 2 ? 0.5 : 0.0;
    cv.glow(58, 58, 52 + pulse * 6, Rgba{1, 0.6, 0.1, 0.6 + 0.3 * pulse});
    cv.circle(58, 58, 44);
    cv.fillVertical(hex(0xff6a3a), hex(0xc0140a), 14, 102, true);
    cv.stroke(hex(0xffe066), 4);
    flame(cv, 58, 86, 40, 58 + pulse * 6, 2, Rgba{1, 0.8, 0.2, 1}, Rgba{1, 1, 0.8, 1});
    cv.ellipse(58, 38, 28, 14);
    cv.fill(Rgba{1, 1, 1, 0.25});
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Super-hit beams: the head at the right end (the sprite's anchor), the tail fading left.

Picture beam(int n) {
    CharacterLook c = Palette::character(n);
    // Numbers in this chain get a fixed colour, except 6, which takes the character's accent; a
    // number not listed, such as 4, falls through to the character's main colour.
    // Palette::character is asked in every case.
    Rgba col = n == 5 ? hex(0xff2a4a) : n == 6 ? c.accent : n == 8 ? hex(0x8fa6ff) : n == 3 ? hex(0xb57aff) :
               n == 9 ? hex(0x9fe4ff) : n == 7 ? hex(0x7be36a) : n == 2 ? hex(0xffc629) : c.main;
    Picture pic(new Canvas(380, 80));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    // The gradient covers the full width of 380 although the shape ends at x 350. The full tint is
    // reached at x 304, and at the shape's end the colour is about 60 percent of the way to white.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 380, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, col.r, col.g, col.b, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 40);
    // The body starts as a point at the left, at half height, and widens to 52 at the head, from y
    // 14 to 66.
    cairo_curve_to(cr, 200, 22, 300, 14, 350, 14);
    cairo_line_to(cr, 350, 66);
    cairo_curve_to(cr, 300, 66, 200, 58, 0, 40);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_pattern_t* q = cairo_pattern_create_linear(0, 0, 380, 0);
    // Cairo extends the first stop to everything before it, so the core is clear up to x 76 and
    // brightens towards the head.
    cairo_pattern_add_color_stop_rgba(q, 0.2, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(q, 1, 1, 1, 1, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 60, 40);
    cairo_curve_to(cr, 220, 33, 300, 30, 350, 30);
    cairo_line_to(cr, 350, 50);
    cairo_curve_to(cr, 300, 50, 220, 47, 60, 40);
    cairo_close_path(cr);
    cairo_set_source(cr, q);
    cairo_fill(cr);
    cairo_pattern_destroy(q);
    // The halo ends exactly at the right edge of the picture: 346 + 34 = 380. A larger radius or a
    // centre further right would be cut off.
    cv.glow(346, 40, 34, alpha(col, 1.0));
    cv.glow(350, 40, 16, Rgba{1, 1, 1, 1});
    Rng rnd(n + 40, kEffectSalt);
    for (int i = 0; i < 9; ++i) {
        // Scaling the offset by x / 340 keeps the sparkles within the widening beam: up to 22 from
        // the axis at the head, but under 8 at x 120.
        double x = rnd.range(120, 340), y = 40 + rnd.range(-22, 22) * (x / 340);
        sparkle(cv, x, y, rnd.range(3, 7), Rgba{1, 1, 1, 0.85});
    }
    return pic;
}

// ---------------------------------------------------------------------------------------------
// Skill effects

Picture fistWave(const PaintRequest& r) {
    // knock-back: a giant red glove strikes and a shockwave spreads along the floor
    Picture pic(new Canvas(180, 170));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress(), a = fadeOut(t);
    for (int i = 0; i < 3; ++i) {
        // The rings follow one another 22 apart. The later ones start with a negative radius and
        // are skipped until they reach 8: the third one has -24 at t = 0 and appears once t is
        // about 0.27.
        double rr = 20 + t * 120 - i * 22;
        if (rr < 8) continue;
        cv.ellipse(90, 160, rr, rr * 0.22);
        cv.stroke(Rgba{1, 0.8, 0.3, a * (0.8 - i * 0.2)}, 6 - i * 1.5);
    }
    // The glove drops from y 20 to 110 within the first 40 percent of the series and then stays
    // there. Over the same stretch its scale swells from 1 to 1.25 and back, so it lands at its
    // normal size.
    double gy = 20 + std::min(1.0, t * 2.5) * 90;
    double s = 1.0 + 0.25 * std::sin(std::min(1.0, t * 2.5) * kPi);
    // The glove is drawn round its own origin, so position and swelling apply to all its parts at
    // once. The restore further down is needed because the streaks after it use picture
    // coordinates again.
    cairo_save(cr);
    cairo_translate(cr, 90, gy);
    cairo_scale(cr, s, s);
    cv.glow(0, 10, 60, Rgba{1, 0.5, 0.2, 0.5 * a});
    cv.roundRect(-34, -30, 68, 56, 24);
    cv.fillVertical(alpha(hex(0xff5a4a), a), alpha(hex(0xb0100a), a), -30, 26, true);
    cv.stroke(alpha(hex(0x5a0a05), a), 3);
    cv.roundRect(-22, 22, 44, 22, 6);
    cv.fillVertical(alpha(hex(0xffffff), a), alpha(hex(0xd8d8d8), a), 22, 44, true);
    cv.stroke(alpha(hex(0x5a0a05), a), 3);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_move_to(cr, -16 + i * 16, -30);
        cairo_line_to(cr, -16 + i * 16, -8);
        source(cr, Rgba{0.35, 0.03, 0.02, a});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
        double ang = kPi * (1.05 + i * 0.18);
        double len = 30 + 60 * t;
        cairo_new_path(cr);
        cairo_move_to(cr, 90 + std::cos(ang) * len * 0.5, 160 + std::sin(ang) * len * 0.5);
        cairo_line_to(cr, 90 + std::cos(ang) * len, 160 + std::sin(ang) * len);
        source(cr, Rgba{1, 0.95, 0.6, a});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return pic;
}

Picture speedLines(const PaintRequest& r) {
    // accelerate: yellow and teal wind streaks around the legs with a burst of sparkles
    Picture pic(new Canvas(140, 130));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress(), a = fadeOut(t);
    // A fixed seed gives a streak the same height, length and starting point in every frame, so
    // what changes between frames is the shift by t and the fade.
    Rng rnd(11, kEffectSalt);
    for (int i = 0; i < 9; ++i) {
        double y = 20 + i * 12 + rnd.range(-3, 3);
        double len = 40 + rnd.range(0, 50);
        // Moves the streak's head to the right and wraps it, with x between -40 and 160. A draw of
        // 100 gives 125 at t = 0.25; at t = 0.5 the sum of 230 wraps to 30 and the head is at -10,
        // entering again from the left.
        double x = std::fmod(rnd.range(0, 140) + t * 260, 200) - 40;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - len, y);
        source(cr, i % 2 ? Rgba{1, 0.85, 0.2, 0.85 * a} : Rgba{0.1, 0.75, 0.7, 0.85 * a});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        // The two ribbons are half a turn apart and go round once over the series. Each rises from
        // about y 120 to 20 and narrows by 30 percent on the way.
        double ph = t * 2 * kPi + k * kPi;
        for (int j = 0; j <= 40; ++j) {
            double u = j / 40.0;
            double x = 70 + std::cos(ph + u * 6) * 50 * (1 - u * 0.3);
            double y = 120 - u * 100 + std::sin(ph + u * 6) * 8;
            j ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
        }
        source(cr, Rgba{1, 1, 1, 0.6 * a});
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) sparkle(cv, rnd.range(10, 130), rnd.range(10, 120), rnd.range(3, 6), Rgba{1, 1, 0.7, a});
    return pic;
}

Picture banana() {
    Picture pic(new Canvas(44, 30));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 8);
    cairo_curve_to(cr, 8, 30, 34, 30, 41, 6);
    // Comes back along a shallower curve than the belly, which leaves a crescent about 7 thick in
    // the middle.
    cairo_curve_to(cr, 33, 20, 14, 20, 4, 8);
    cairo_close_path(cr);
    cv.fillVertical(hex(0xfff07a), hex(0xe8b212), 6, 26, true);
    cv.stroke(hex(0x7a5a00), 2.5);
    cv.roundRect(1, 4, 6, 6, 2);
    cv.fill(hex(0x6a4a1a));
    cv.roundRect(38, 2, 5, 6, 2);
    cv.fill(hex(0x6a4a1a));
    return pic;
}

Picture fogCloud() {
    // fog: a wide, soft cloud of grey-purple smoke that covers half the court
    Picture pic(new Canvas(520, 320));
    Canvas& cv = *pic;
    Rng rnd(33, kEffectSalt);
    for (int i = 0; i < 46; ++i) {
        double x = rnd.range(60, 460), y = rnd.range(70, 260), rr = rnd.range(40, 90);
        // Distance from the cloud's centre, scaled so that 1 is about the picture's edge. Alpha
        // falls from 0.5 in the middle to about 0.16 for a puff in the corner of the range at (60,
        // 70), so the fog thins outwards rather than ending in a hard rim.
        double d = std::hypot((x - 260) / 260, (y - 165) / 165);
        double a = std::max(0.0, 0.5 - d * 0.35);
        Rgba c = mix(hex(0xcfc6e0), hex(0x8a7aa8), rnd.uniform());
        cv.glow(x, y, rr, alpha(c, a));
    }
    for (int i = 0; i < 8; ++i) {
        double x = rnd.range(120, 400), y = rnd.range(110, 220);
        cv.circle(x, y, rnd.range(20, 34));
        cv.fill(Rgba{0.85, 0.82, 0.93, 0.22});
    }
    return pic;
}

Picture magicCircle(const PaintRequest& r) {
    // magic: a glowing circle of runes opens on the ground and stars rise from it
    Picture pic(new Canvas(170, 130));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress(), a = fadeOut(t);
    // Grows to 1 at a t of about 0.45 and stays there. The rings, the runes' orbit and the final
    // glow are multiplied by it, so they open together.
    double open = std::min(1.0, t * 2.2);
    double cy = 116;
    cv.ellipse(85, cy, 78 * open, 16 * open);
    cv.fillRadial(Rgba{0.5, 0.7, 1.0, 0.5 * a}, Rgba{0.2, 0.3, 1.0, 0.0}, 85, cy, 78);
    for (int ring = 0; ring < 2; ++ring) {
        cv.ellipse(85, cy, (78 - ring * 16) * open, (16 - ring * 3.5) * open);
        cv.stroke(Rgba{0.7, 0.85, 1.0, 0.95 * a}, 2.5 - ring);
    }
    for (int i = 0; i < 6; ++i) {
        double ang = i * kPi / 3 + t * 2;
        double x = 85 + std::cos(ang) * 70 * open, y = cy + std::sin(ang) * 14 * open;
        cv.star(x, y, 5, 2, 5);
        source(cr, Rgba{1, 0.95, 0.5, a});
        cairo_fill(cr);
    }
    Rng rnd(44, kEffectSalt);
    for (int i = 0; i < 7; ++i) {
        // fmod sends a star back to the ground when it reaches the top, so stars keep rising
        // through the series. A start of 0.5 at t = 0.5 gives 1.2, which wraps to 0.2 and a height
        // of y = 95. Stars shrink from 9 to 5 and fade to 40 percent on the way up.
        double x = rnd.range(25, 145), rise = std::fmod(rnd.range(0, 1) + t * 1.4, 1.0);
        double y = cy - rise * 105;
        double s = 5 + 4 * (1 - rise);
        cv.star(x, y, s, s * 0.45, 5, rise * 90);
        cv.fill(Rgba{1, 0.92, 0.4, a * (1 - rise * 0.6)}, true);
        cv.stroke(Rgba{0.4, 0.3, 0.8, a * (1 - rise * 0.6)}, 1.2);
    }
    cv.glow(85, cy - 50, 60 * open, Rgba{0.5, 0.6, 1.0, 0.25 * a});
    return pic;
}

// Draws the bat round its own origin, 36 wide before scaling. flap lifts or lowers the wing tips
// by ten times its value, from y -14 at 1 to y 6 at -1. The right half of the outline mirrors the
// left, so a change to one wing must be repeated in the other with x negated.
void bat(Canvas& cv, double x, double y, double s, double flap, double a) {
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    double up = flap;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -2);
    cairo_curve_to(cr, -4, -8 - up * 6, -12, -10 - up * 8, -18, -4 - up * 10);
    cairo_curve_to(cr, -14, -2, -12, 2, -12, 4);
    cairo_curve_to(cr, -8, 1, -5, 3, -4, 6);
    cairo_curve_to(cr, -2, 3, 0, 4, 0, 7);
    cairo_curve_to(cr, 0, 4, 2, 3, 4, 6);
    cairo_curve_to(cr, 5, 3, 8, 1, 12, 4);
    cairo_curve_to(cr, 12, 2, 14, -2, 18, -4 - up * 10);
    cairo_curve_to(cr, 12, -10 - up * 8, 4, -8 - up * 6, 0, -2);
    cairo_close_path(cr);
    source(cr, Rgba{0.16, 0.1, 0.2, a});
    cairo_fill_preserve(cr);
    source(cr, Rgba{0.6, 0.1, 0.2, a});
    // Dividing by the scale cancels it, so the outline is one unit thick whatever the size of the
    // bat.
    cairo_set_line_width(cr, 1.0 / s);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -1.5, 0, 0.8, 0, 2 * kPi);
    cairo_arc(cr, 1.5, 0, 0.8, 0, 2 * kPi);
    source(cr, Rgba{1, 0.2, 0.3, a});
    cairo_fill(cr);
    cairo_restore(cr);
}

Picture batSwarm(const PaintRequest& r) {
    // vampire: a swirl of bats around the head
    Picture pic(new Canvas(150, 120));
    Canvas& cv = *pic;
    double t = r.progress(), a = fadeOut(t);
    cv.glow(75, 60, 60, Rgba{0.7, 0.05, 0.15, 0.35 * a});
    for (int i = 0; i < 7; ++i) {
        double ang = i * 2 * kPi / 7 + t * 3.5;
        // Spreads the bats over three orbits with radii 30, 41 and 52, which are then widened
        // sideways and flattened. Adding i to the flapping phase in the call below keeps the wings
        // from beating in step.
        double rr = 30 + 22 * (i % 3) / 2.0;
        bat(cv, 75 + std::cos(ang) * rr * 1.4, 60 + std::sin(ang) * rr * 0.7, 1.2 + 0.3 * (i % 2),
            std::sin(t * 12 + i), a);
    }
    return pic;
}

Picture questionMark() {
    Picture pic(new Canvas(44, 60));
    pic->text("?", Face::Latin, 56, 22, 30, hex(0xff4a6a), hex(0x4a0a1a), 7);
    return pic;
}

Picture labMachine(const PaintRequest& r) {
    // scientist: a lab coil machine drops in and crackles, blocking the way
    Picture pic(new Canvas(110, 170));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress();
    double drop = std::min(1.0, t * 3.0);
    // The machine slides down from 110 above its place and stands still once t reaches a third.
    // The translation covers the body alone: the sparks are painted after the restore and must add
    // y0 themselves.
    double y0 = -110 + drop * 110;
    cairo_save(cr);
    cairo_translate(cr, 0, y0);
    cv.roundRect(18, 130, 74, 38, 8);
    cv.fillVertical(hex(0x9aa6b4), hex(0x4a5664), 130, 168, true);
    cv.stroke(hex(0x1e262e), 3);
    cv.roundRect(30, 138, 20, 10, 3);
    cv.fill(hex(0x3fcf4f));
    cv.circle(70, 146, 6);
    cv.fill(t > 0.4 ? hex(0xff4a4a) : hex(0x7a2a2a));
    cv.roundRect(44, 60, 22, 72, 6);
    cv.fillVertical(hex(0xc8d0da), hex(0x6a7684), 60, 132, true);
    cv.stroke(hex(0x1e262e), 3);
    for (int i = 0; i < 5; ++i) {
        cv.ellipse(55, 70 + i * 13, 18, 5);
        cv.fill(hex(0xd9a04a), true);
        cv.stroke(hex(0x6a4a1a), 1.5);
    }
    cv.circle(55, 44, 18);
    cv.fillRadial(hex(0xe9fff0), hex(0x3fcf4f), 50, 38, 20, true);
    cv.stroke(hex(0x1e5a22), 3);
    cairo_restore(cr);
    if (t > 0.3) {
        // The frame number in the seed gives every frame new bolts, which makes the coil crackle.
        Rng rnd(r.n * 17 + 5, kEffectSalt);
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            double x = 55, y = 44 + y0;
            cairo_move_to(cr, x, y);
            double ang = rnd.range(0, 2 * kPi);
            for (int j = 0; j < 5; ++j) {
                // A bolt keeps one direction for its five steps of 9, and the random offset of up
                // to 5 on each axis turns the straight line into a jagged one.
                x += std::cos(ang) * 9 + rnd.range(-5, 5);
                y += std::sin(ang) * 9 + rnd.range(-5, 5);
                cairo_line_to(cr, x, y);
            }
            source(cr, Rgba{0.5, 1, 0.6, 0.9});
            cairo_set_line_width(cr, 2.5);
            cairo_stroke_preserve(cr);
            source(cr, Rgba{1, 1, 1, 1});
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        cv.glow(55, 44 + y0, 36, Rgba{0.4, 1, 0.5, 0.5});
    }
    return pic;
}

Picture vineSnare(const PaintRequest& r) {
    // amazon: vines grow from the ground and wind around the legs
    Picture pic(new Canvas(130, 150));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress(), a = fadeOut(t);
    // The vines reach full length at t = 0.625, just before fadeOut starts to dim them at 0.65.
    double grow = std::min(1.0, t * 1.6);
    for (int v = 0; v < 3; ++v) {
        cairo_new_path(cr);
        int steps = 40;
        double lastX = 0, lastY = 0;
        // Draws just the part that has grown: at grow = 0.5 the line stops at j = 20, u = 0.5,
        // which is y 88. lastX and lastY are left holding the tip, where the blossom goes.
        for (int j = 0; j <= steps * grow; ++j) {
            double u = j / double(steps);
            double x = 65 + std::sin(u * 9 + v * 2.1) * (30 - u * 10) + (v - 1) * 8;
            double y = 148 - u * 120;
            j ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
            lastX = x;
            lastY = y;
        }
        source(cr, Rgba{0.18, 0.45, 0.12, a});
        cairo_set_line_width(cr, 7);
        cairo_stroke_preserve(cr);
        source(cr, Rgba{0.4, 0.75, 0.25, a});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        for (int k = 1; k <= 4; ++k) {
            // Leaves sit at fifths of the grown length, so they travel upwards with the vine and
            // never float beyond its tip.
            double u = k / 5.0 * grow;
            // The same curve as in the stem loop above; the two must be changed together or the
            // leaves come off the stem.
            double x = 65 + std::sin(u * 9 + v * 2.1) * (30 - u * 10) + (v - 1) * 8;
            double y = 148 - u * 120;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, (k % 2 ? 0.8 : -0.8));
            cv.ellipse(7, 0, 8, 4);
            cv.fill(Rgba{0.35, 0.75, 0.22, a}, true);
            cv.stroke(Rgba{0.12, 0.35, 0.08, a}, 1.2);
            cairo_restore(cr);
        }
        if (grow > 0.2) {
            cv.circle(lastX, lastY, 4);
            cv.fill(Rgba{1, 0.5, 0.7, a});
        }
    }
    cv.ellipse(65, 146, 50, 6);
    cv.fill(Rgba{0.3, 0.2, 0.1, 0.4 * a});
    return pic;
}

Picture shadowBlades(const PaintRequest& r) {
    // assassin: dark crescent slashes cross the figure
    Picture pic(new Canvas(150, 150));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress(), a = fadeOut(t);
    for (int k = 0; k < 3; ++k) {
        // Starts the slashes one after another: the first grows from t = 0 to 0.4, the second from
        // 0.14 to 0.54, the third from 0.28 to 0.68. One that has not started yet is skipped.
        double sweep = std::min(1.0, t * 2.5 - k * 0.35);
        if (sweep <= 0) continue;
        cairo_save(cr);
        cairo_translate(cr, 75, 75);
        cairo_rotate(cr, -0.8 + k * 0.8);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 20, 60, kPi * 1.1, kPi * (1.1 + 0.8 * sweep));
        // Returns along a second circle, larger and lower, in the opposite direction, so that the
        // two arcs enclose a thin curved blade, 8 thick at its top.
        cairo_arc_negative(cr, 0, 34, 66, kPi * (1.1 + 0.8 * sweep), kPi * 1.1);
        cairo_close_path(cr);
        // Defined inside the rotated frame, so the blade runs from clear at one end to white at
        // the other in its own direction, whatever its angle.
        cairo_pattern_t* p = cairo_pattern_create_linear(-60, 0, 60, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.35, 0.8, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 0.6, 0.6, 0.7, 1.0, 0.8 * a);
        cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 1.0, 1.0, a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
    cv.glow(75, 75, 46, Rgba{0.25, 0.2, 0.55, 0.55 * a});
    sparkle(cv, 75 + 30 * t, 60, 8, Rgba{0.9, 0.95, 1.0, a});
    return pic;
}

Picture iceBlock(const PaintRequest& r) {
    // ice: crystals shoot up from the ground and close into a block around the figure
    Picture pic(new Canvas(140, 170));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    double t = r.progress();
    double a = fadeOut(t);
    double grow = std::min(1.0, t * 2.0);
    // With a fixed seed a crystal keeps its place, width and final height in all frames, and grow
    // alone raises it. The tallest can reach 150, up to y 18.
    Rng rnd(91, kEffectSalt);
    for (int i = 0; i < 9; ++i) {
        double x = 14 + i * 14 + rnd.range(-3, 3);
        double h = (50 + rnd.range(0, 100)) * grow;
        double w = 10 + rnd.range(0, 8);
        cv.polygon({{x - w / 2, 168}, {x - w / 3, 168 - h * 0.85}, {x, 168 - h}, {x + w / 3, 168 - h * 0.85}, {x + w / 2, 168}});
        cv.fillVertical(Rgba{0.9, 0.98, 1.0, 0.85 * a}, Rgba{0.45, 0.75, 0.95, 0.7 * a}, 168 - h, 168, true);
        cv.stroke(Rgba{0.2, 0.5, 0.8, a}, 1.5);
    }
    // The block closes at t = 0.5, when the crystals are fully grown, and stands at full strength
    // until the fade sets in at 0.65. std::min yields exactly 1.0 here, so the comparison is
    // reliable.
    if (grow >= 1.0) {
        cv.roundRect(12, 20, 116, 148, 10);
        cv.fillVertical(Rgba{0.85, 0.96, 1.0, 0.45 * a}, Rgba{0.5, 0.8, 1.0, 0.35 * a}, 20, 168, true);
        cv.stroke(Rgba{0.95, 1, 1, 0.9 * a}, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 40);
        cairo_line_to(cr, 50, 30);
        cairo_move_to(cr, 22, 60);
        cairo_line_to(cr, 40, 52);
        source(cr, Rgba{1, 1, 1, 0.8 * a});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; ++i) sparkle(cv, rnd.range(15, 125), rnd.range(20, 160), rnd.range(3, 6), Rgba{1, 1, 1, a});
    return pic;
}

Picture streakTexture() {
    Picture pic(new Canvas(32, 32));
    pic->glow(16, 16, 16, Rgba{1, 1, 1, 1});
    return pic;
}

// Registers a painter that needs the request, for patterns whose number selects the frame or
// variant. Like single below, it stores a copy of the function in the callback.
template <typename F>
void series(PictureBook& book, const std::string& pattern, F make) {
    book.add(pattern, [make](const PaintRequest& r) { return make(r); });
}

template <typename F>
void single(PictureBook& book, const std::string& name, F make) {
    book.add(name, [make](const PaintRequest&) { return make(); });
}

}  // namespace

// Paints the button without going through the book. powerButton reads nothing but the request's
// number, which is left at its default here; the resting look depends on that default being
// neither 1 nor 2.
Picture EffectPainter::powerButtonAtRest() {
    PaintRequest request;
    request.name = "power00%02d.png";
    return powerButton(request);
}

// Ties names to painters. Some patterns differ just in the digits before the frame number, so
// halo0001.png is the first frame of powerHalo and halo0101.png the first of chargeHalo; mixing up
// these prefixes swaps whole animations.
void EffectPainter::registerAll(PictureBook& book) {
    single(book, "hiteff.png", hitFlash);
    series(book, "BigSpark_mc00%02d.png", bigSpark);
    series(book, "touch00%02d.png", tutorialHand);
    series(book, "fire00%02d.png", fireFrame);
    series(book, "halo00%02d.png", powerHalo);
    series(book, "halo01%02d.png", chargeHalo);
    series(book, "DizzinessStar00%02d.png", dizzyStars);
    series(book, "power00%02d.png", powerButton);
    // Here the number is not a frame but the character whose beam is drawn, so the files are
    // separate still pictures.
    series(book, "effect_light%02d.png", [](const PaintRequest& r) { return beam(r.n); });
    series(book, "effect00%02d.png", fistWave);
    series(book, "effect01%02d.png", speedLines);
    single(book, "props_bananas1.png", banana);
    single(book, "fog.png", fogCloud);
    series(book, "effect04%02d.png", magicCircle);
    series(book, "effect05%02d.png", batSwarm);
    single(book, "question.png", questionMark);
    series(book, "effect06%02d.png", labMachine);
    series(book, "effect07%02d.png", vineSnare);
    series(book, "effect08%02d.png", shadowBlades);
    series(book, "effect09%02d.png", iceBlock);
    single(book, "shuttlecockeff.png", streakTexture);
}
