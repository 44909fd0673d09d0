// FigurePainterFronts.cpp: the front views: bodies, the preview pieces of the equipment screen,
// profiles and the list pictures of the item grid.
#include "FigurePainterInternal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace figurepaint {

// ---------------------------------------------------------------------------------------------
// Front views for the equipment preview. Everything is drawn in preview coordinates: origin
// at the preview's reference point, y up, matching the part offsets of the preview (body at
// +30, clothes at (+4, -15), hat at (+11, +73), trousers at (-3, -32), shoes at (-2, -70),
// racket grip at (-52, -10)). Each picture sets the transform of its own place.

void previewSpace(cairo_t* cr, double ox, double oy) {
    // Maps preview point (x, y) to canvas (ox + x, oy - y). With the body's origin (65, 145) the
    // head centre (8, 52) lands at (73, 93). The translation has to come before the flip, or oy
    // would be negated too. Nothing is saved here, so the transform stays on the context for
    // everything drawn after it.
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, 1, -1);
}

// Head of the preview figure: centre (8, 52), radius 34 (y up); drawn with a y-down head.
void previewHead(cairo_t* cr, const CharacterLook& c) {
    // The second flip cancels the one from previewSpace, because drawHead works with y down. The
    // turn of 0.12 is under the 0.15 limit in HeadDrawing::ears, so both ears are drawn.
    cairo_save(cr);
    cairo_translate(cr, 8, 52);
    cairo_scale(cr, 1, -1);
    drawHead(cr, c, 0, 0, 34, 0.12, false);
    cairo_restore(cr);
}

// Arms of the preview: the racket arm bent up at the viewer's left, the other hanging.
struct ArmLine {
    // Shoulder, elbow and hand of one arm, in preview coordinates. The bare arms of drawBody and
    // the sleeves of drawPreviewClothes both follow these points, so moving one here keeps the two
    // pictures in line.
    double sx, sy, ex, ey, hx, hy;
};
const ArmLine kLeftArm{-20, 8, -37, -12, -30, -27};
const ArmLine kRightArm{28, 8, 38, -16, 38, -42};

void previewArm(cairo_t* cr, const ArmLine& a, const Rgba& sleeve, const Rgba& lower, double lw) {
    // The upper arm goes first, so the forearm covers its outline at the elbow. Its span can be
    // given as elbow to shoulder because the elbow is the lower point in both arm lines; the
    // forearm sorts its two ends instead.
    tubePath(cr, a.sx, a.sy, 7.5, a.ex, a.ey, 6.5);
    paintStyled(cr, sleeve, a.ey, a.sy, lw);
    tubePath(cr, a.ex, a.ey, 6.2, a.hx, a.hy, 5.2);
    paintStyled(cr, lower, std::min(a.ey, a.hy), std::max(a.ey, a.hy), lw);
}

void previewFist(cairo_t* cr, const ArmLine& a, const Rgba& c, double lw) {
    cairo_new_path(cr);
    cairo_arc(cr, a.hx, a.hy, 7.5, 0, 2 * kPi);
    paintStyled(cr, c, a.hy - 7, a.hy + 7, lw);
}

// Only sets the path, so callers set it again before each fill, decoration or stroke. Its points
// span x -27..31 and y -40..20, the same box that drawPreviewClothes hands to decorate; change
// them together.
void torsoPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 20);
    cairo_curve_to(cr, -26, 16, -27, 4, -25, -10);
    cairo_curve_to(cr, -24, -26, -22, -36, -20, -40);
    cairo_line_to(cr, 26, -40);
    cairo_curve_to(cr, 29, -30, 31, -14, 31, 0);
    cairo_curve_to(cr, 31, 12, 28, 17, 20, 20);
    cairo_close_path(cr);
}

// The crotch is fixed at (3, -46), so bottom has to lie below that for two separate legs to
// appear. Callers pass -52 for shorts and -72 for long trousers.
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
    // The last digit picks the outfit, so a look numbered 13 would wear outfit 3 in its own
    // colours. Depth comes only from the order of painting: cape and tail, legs, shorts or robe,
    // shoes, arms, torso, hands, head.
    const int n = c.number % 10;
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
        // The tail is one path stroked twice: 7 wide in the hair colour, then 3.5 wide in a
        // lighter shade, which leaves a darker edge of 1.75 on either side. The first stroke must
        // preserve the path for the second.
        source(cr, c.hair);
        cairo_set_line_width(cr, 7);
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
        for (int i = 0; i < 4; ++i) {
            // The stars zigzag along the robe: x is -18, -3, 12, 27 while y alternates between -50
            // and -60.
            starPath(cr, -18 + i * 15, -50 - (i % 2) * 10, 4, 1.8, 5);
            paintFlat(cr, c.accent);
        }
    } else if (n == 7 || n == 9) {
        cairo_new_path(cr);
        cairo_move_to(cr, -23, -32);
        cairo_line_to(cr, 27, -32);
        cairo_line_to(cr, 33, -56);
        // Cuts the ragged hem from right to left. Even steps drop to y -62 and odd ones return to
        // -56, so the points run (27.5, -62), (16.5, -56) and so on to (-27.5, -56).
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 33 - (i + 0.5) * 11, -56 - (i % 2 ? 0 : 6));
        cairo_line_to(cr, -29, -56);
        cairo_close_path(cr);
        paintStyled(cr, n == 7 ? c.accent : c.main, -60, -32, lw);
    } else {
        legsPath(cr, -52);
        Rgba shorts = n == 0 ? c.accent : n == 1 ? c.accent : n == 2 ? c.accent : n == 6 ? hex(0x4d5a63) : shade(c.main, 0.8);
        paintStyled(cr, shorts, -52, -34, lw);
    }
    for (double x : {-10.0, 14.0}) {
        // The feet use the same x values, -10 and 14, as the leg tubes above, and are painted
        // after them to cover the leg ends at y -74. Move legs and feet together.
        ellipsePath(cr, x + 2, -78, 10, 5.5);
        Rgba shoe = n == 0 ? c.main : n == 1 ? c.accent : n == 5 ? hex(0x141218) : shade(c.main, 0.75);
        paintStyled(cr, shoe, -83, -72, lw);
    }
    // arms behind the torso
    bool sleeves = n == 3 || n == 8 || n == 4 || n == 5 || n == 6;
    Rgba armC = sleeves ? shade(c.main, n == 6 ? 0.95 : 1.05) : skin;
    // Sleeve and lower arm get the same colour, so an arm is either fully covered or bare.
    // Painting the arms before the torso hides their shoulder ends.
    previewArm(cr, kLeftArm, armC, armC, lw);
    previewArm(cr, kRightArm, armC, armC, lw);
    // torso
    torsoPath(cr);
    Rgba top = n == 6 ? c.main : c.main;
    // Width 0 leaves the rim out for now. It is stroked after the trims further down, otherwise
    // the bands and plates would paint over the inner half of the line.
    paintStyled(cr, top, -40, 20, 0);
    torsoPath(cr);
    // The torso path set just before is the limit for all trims. Bands such as the one from -30 to
    // 34 are wider than the torso and count on being cut at its edge.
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
            // The three plates start at y 4, -10 and -24 and are 9 high, so 5 units of the shirt
            // show between them.
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                cairo_rectangle(cr, -22, 4 - i * 14, 48, 9);
                paintStyled(cr, c.accent, 4 - i * 14, 13 - i * 14, 1.2);
            }
        } else if (n == 3) {  // purple sash
            cairo_rectangle(cr, -30, -30, 64, 8);
            source(cr, c.accent);
            cairo_fill(cr);
        } else if (n == 4) {
            for (int i = 0; i < 5; ++i) {
                // The remainder wraps the last star back to the left: x is -16, -3, 10, 23, then
                // -8, while y falls from 10 to -30 in steps of 10.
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
            // The belt comes after the shirt wedge and covers its tip at (5, -40).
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
    // The factor makes the boxer's gloves about 10.1 in radius instead of 7.5. The hands follow
    // the torso, so they are never hidden by it.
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
    // Long sleeves keep the base colour down to the hand. Short ones show the second colour on the
    // forearm.
    Rgba lower = l.longForm ? l.base : l.second;
    previewArm(cr, kLeftArm, l.base, lower, lw);
    previewArm(cr, kRightArm, l.base, lower, lw);
    if (!l.longForm) {
        for (const ArmLine* a : {&kLeftArm, &kRightArm}) {
            // The short sleeve runs from the shoulder to the middle of the upper arm, (-28.5, -2)
            // on the left. Its radius of 8.5 to 8 is larger than the arm's 7.5 to 6.5, so it
            // stands out around the arm.
            tubePath(cr, a->sx, a->sy, 8.5, (a->sx + a->ex) / 2, (a->sy + a->ey) / 2, 8);
            paintStyled(cr, l.base, a->ey, a->sy, lw);
        }
    }
    torsoPath(cr);
    paintStyled(cr, l.base, -40, 20, 0);
    torsoPath(cr);
    decorate(cr, l, -27, -40, 31, 20, l.pattern != 0);
    // Tiers add up: from 3 on there is a collar and a star, and from 4 on the star turns gold and
    // the block below adds a gold hem and a gem. The gem shares the star's centre (15, -6), so it
    // has to be painted later.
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
    // The rim comes after pattern, star and hem so that it closes the outline over all of them.
    // The gloves follow last and cover the sleeve ends.
    source(cr, Palette::rim(l.base));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    Rgba glove = l.tier == 0 ? hex(0xe9e2d0) : mix(l.trim, Rgba{1, 1, 1, 1}, 0.25);
    previewFist(cr, kLeftArm, glove, lw);
    previewFist(cr, kRightArm, glove, lw);
}

void drawPreviewPants(cairo_t* cr, const ItemLook& l) {
    const double lw = 2.6;
    // This length drives the path, the shading span and the decoration box alike. The drawing
    // serves both the preview piece and the enlarged list picture, and expects a context with y
    // up.
    double bottom = l.longForm ? -72 : -52;
    legsPath(cr, bottom);
    paintStyled(cr, l.base, bottom, -34, 0);
    legsPath(cr, bottom);
    decorate(cr, l, -23, bottom, 27, -34, true);
    cairo_new_path(cr);
    // The waistband spans x -21..25 and y -38..-33, one unit above the top of the legs. The gem at
    // x 2 sits in its middle.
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
        for (double x : {-10.0, 14.0}) {
            tubePath(cr, x, -54, 7.2, x, -72, 6.5);
            paintStyled(cr, sock, -72, -54, lw);
        }
    }
}

void drawPreviewShoes(cairo_t* cr, const ItemLook& l) {
    // front-ish view of two shoes: the side-view shoe squashed, toes outward
    for (int i = 0; i < 2; ++i) {
        // The left shoe is mirrored, so its origin moves to its right edge: -24 + 26 = 2, and the
        // local width 0..26 runs from 2 back to -24. The right shoe covers 4..30. The negative y
        // scale gives drawShoe its y-down space, from -62 to -78.
        double x = i == 0 ? -24 : 4;
        cairo_save(cr);
        cairo_translate(cr, x + (i == 0 ? 26 : 0), -62);
        cairo_scale(cr, i == 0 ? -1 : 1, -1);
        drawShoe(cr, l, 0, 0, 26, 16, i == 0 ? kFar + 0.08 : 1.0);
        cairo_restore(cr);
    }
}

Picture bodyPicture(int character) {
    Picture pic(new Canvas(130, 230));
    cairo_t* cr = pic->cr();
    // The 130 x 230 canvas shows x -65..65 and y 145 down to -85, just enough for the shoes, which
    // end at -83.5.
    previewSpace(cr, 65, 145);
    drawBody(cr, Palette::character(character));
    return pic;
}

Picture previewClothesPicture(int item) {
    Picture pic(new Canvas(130, 84));
    // The origin is set so that the canvas centre (65, 42) is preview point (4, -15), the place of
    // the clothes. A new canvas size needs a new origin, or the piece slips on the body.
    previewSpace(pic->cr(), 61, 27);
    drawPreviewClothes(pic->cr(), Palette::item(1, item));
    return pic;
}

Picture previewPantsPicture(int item) {
    Picture pic(new Canvas(70, 60));
    // Same rule as for the clothes: canvas centre (35, 30) is preview point (-3, -32).
    previewSpace(pic->cr(), 38, -2);
    drawPreviewPants(pic->cr(), Palette::item(2, item));
    return pic;
}

Picture previewShoesPicture(int item) {
    Picture pic(new Canvas(72, 22));
    // Canvas centre (36, 11) is preview point (-2, -70), the place of the shoes.
    previewSpace(pic->cr(), 38, -59);
    drawPreviewShoes(pic->cr(), Palette::item(3, item));
    return pic;
}

Picture previewHatPicture(int item) {
    Picture pic(new Canvas(92, 50));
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
    cairo_pattern_t* p = cairo_pattern_create_radial(40, 36, 4, 48, 48, 46);
    Rgba a = shade(c.main, 1.35), b = shade(c.main, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 1);
    cairo_set_source(cr, p);
    // The path is preserved because the clip below reuses the disc. The pattern can be destroyed
    // straight away, since the context holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_clip(cr);
    // shoulders
    cairo_new_path(cr);
    // The shoulders run down to y 100, past the 96 high canvas, and the disc clip trims them to a
    // round lower edge.
    cairo_move_to(cr, 10, 100);
    cairo_curve_to(cr, 12, 78, 30, 72, 48, 72);
    cairo_curve_to(cr, 66, 72, 84, 78, 86, 100);
    cairo_close_path(cr);
    paintStyled(cr, c.number == 6 ? c.accent : shade(c.main, 0.9), 72, 100, 2.4);
    drawHead(cr, c, 48, 46, 27, 0.1, false);
    // Dropping the clip before the ring matters: the gold line is 5 wide around radius 44, and the
    // clip would cut off its outer half.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 48, 48, 44, 0, 2 * kPi);
    source(cr, Palette::gold());
    cairo_set_line_width(cr, 5);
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
        // Sets the outline only and is called again for the fill, the decoration and the rim. The
        // sleeve tips reach y 50 and 53 in the long form, 32 and 35 in the short one.
        cairo_new_path(cr);
        cairo_move_to(cr, 27, 8);
        cairo_curve_to(cr, 32, 14, 44, 14, 49, 8);
        cairo_line_to(cr, 64, 14);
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
    // Repeats the neckline curve at the start of the shirt path, so both have to change together.
    cairo_move_to(cr, 27, 8);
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
    // Canvas x is 35 + 1.5x and y is -41 - 1.5y: trouser x -23..27 becomes 0.5..75.5, and y
    // -34..-72 becomes 10..67. Line widths grow by 1.5 as well.
    cairo_scale(cr, 1.5, -1.5);
    drawPreviewPants(cr, Palette::item(2, item));
    return pic;
}

Picture listShoesPicture(int item) {
    Picture pic(new Canvas(76, 60));
    ItemLook l = Palette::item(3, item);
    // The far shoe, with its own shade factor, goes first so that the near one overlaps it. The
    // near shoe ends at (72, 54), inside the 76 x 60 canvas.
    drawShoe(pic->cr(), l, 4, 8, 56, 26, kFar + 0.06);
    drawShoe(pic->cr(), l, 14, 26, 58, 28, 1.0);
    return pic;
}


}  // namespace figurepaint
