// InterfacePainterScreens.cpp: the pictures of each screen: loading, main menu, selection,
// equipment, the match and the screens after it.
#include "InterfacePainterInternal.h"

#include "EffectPainter.h"

#include <algorithm>
#include <cmath>

namespace uipaint {

// ---------------------------------------------------------------------------------------------
// Pictures of the screens

Picture loadingMascot() {
    // 238 x 173: a hawk with a shuttlecock over the title band; the loading screens show it
    Picture pic(new Canvas(238, 173));
    // The bird is built from back to front: glow, wings, body, head, beak, shuttlecock, then the
    // band. Each shape covers part of the ones before it, so the order of the blocks matters.
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    cv.glow(119, 80, 95, Rgba{1.0, 0.85, 0.3, 0.55});
    // wings
    for (int sd = -1; sd <= 1; sd += 2) {
        // Both wings are one path mirrored about x = 119, the middle of the canvas. With sd = 1
        // the upper tip lands at x = 229, with sd = -1 at x = 9.
        cairo_new_path(cr);
        cairo_move_to(cr, 119, 70);
        cairo_curve_to(cr, 119 + sd * 40, 30, 119 + sd * 85, 20, 119 + sd * 110, 35);
        cairo_curve_to(cr, 119 + sd * 85, 45, 119 + sd * 95, 55, 119 + sd * 100, 62);
        cairo_curve_to(cr, 119 + sd * 75, 65, 119 + sd * 80, 75, 119 + sd * 85, 82);
        cairo_curve_to(cr, 119 + sd * 55, 85, 119 + sd * 40, 95, 119, 100);
        cairo_close_path(cr);
        // The trailing true keeps the path after the fill, so the stroke that follows can outline
        // the same shape. Without it the stroke would have nothing to draw.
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
    // Moving before turning makes the shuttlecock rotate about (150, 128), the point where the
    // feathers meet the cork. A positive angle turns clockwise here, so the feather end at (0,
    // -26) lands near (167, 108), up and to the right.
    cairo_translate(cr, 150, 128);
    cairo_rotate(cr, 0.7);
    cv.polygon({{-12, -26}, {12, -26}, {6, 0}, {-6, 0}});
    cv.fillVertical(kWhite, hex(0xd5dbe6), -26, 0, true);
    cv.stroke(hex(0x6a7488), 2);
    cv.circle(0, 4, 7);
    cv.fill(hex(0xe3262b), true);
    cv.stroke(hex(0x7a1010), 2);
    // Puts back the unturned coordinates; the band below would otherwise be shifted and tilted
    // with the shuttlecock.
    cairo_restore(cr);
    // title band
    cv.roundRect(34, 132, 170, 34, 17);
    // The band comes after the shuttlecock and covers the lower edge of the cork, which is centred
    // near (147, 131) with a radius of 7.
    cv.fillVertical(hex(0x3fa0ff), hex(0x1f4fc0), 132, 166, true);
    cv.stroke(hex(0x0b1f5a), 3);
    // no words: the loading picture is shown before the localised atlases are loaded
    for (int i = 0; i < 5; ++i) {
        // Five centres 24 apart, from 71 to 167, put the gold star (i = 2) at x = 119, under the
        // bird. y = 149 is the middle of the band.
        cv.star(71 + i * 24, 149, 10, 4.4, 5);
        cv.fill(i == 2 ? hex(0xffe066) : kWhite, true);
        cv.stroke(hex(0x0b1f5a), 1.6);
    }
    return pic;
}

// The corner radius of 15 is half the bar's height of 30, which rounds the ends fully.
Picture progressBg() {
    Picture pic(new Canvas(420, 34));
    pic->roundRect(2, 2, 416, 30, 15);
    pic->fillVertical(hex(0x1b2447), hex(0x39467a), 2, 32, true);
    pic->stroke(hex(0xffffff, 0.9), 3);
    return pic;
}

// This is the coloured filling of the bar, not a plain stencil. It is 12 smaller than progressBg
// in both directions, so centred on it it leaves a border of 6 all round.
Picture progressMask() {
    Picture pic(new Canvas(408, 22));
    cairo_t* cr = pic->cr();
    pic->roundRect(1, 1, 406, 20, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 408, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.3, 0.9, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 1.0, 0.85, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.45, 0.15);
    cairo_set_source(cr, p);
    // Keeps the rounded path, because the white sheen two lines below fills it again.
    cairo_fill_preserve(cr);
    // cairo_set_source took its own reference to the pattern, so this gives back the one from the
    // create call. Leaving it out would leak a pattern for each picture.
    cairo_pattern_destroy(p);
    pic->fillVertical(Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0.0}, 1, 12);
    // Slanted stripes, 6 wide, whose top edge lies 10 to the right of the bottom one. x runs from
    // 10 to 384, so the last stripe's top right corner is at 400, short of the bar's end at 407.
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
    // The ropes run from the peg to (45, 62) and (235, 62). The board starts at y = 60 and is
    // drawn later, so it hides their lower ends.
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
    // The inner rim and the caption both drop by 2 when pressed, so they stay together on the
    // board. The rim's middle is 72 + 94 / 2 = 119, the caption's y; change the offsets as a pair.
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
    // One curve runs out to the right tip and the next comes back above it to the starting point
    // (40, 150). The outline therefore closes by itself and can be filled and stroked.
    cairo_curve_to(cr, 160, 185, 360, 180, 490, 120);
    cairo_curve_to(cr, 360, 160, 170, 165, 40, 150);
    cv.fill(hex(0xffc629), true);
    cv.stroke(hex(0x8a5a00), 3);
    // shuttlecock flying across
    cairo_save(cr);
    cairo_translate(cr, 470, 62);
    // 2.3 radians is about 132 degrees, which turns the feathers down to the right, ending near
    // (492, 82), and leaves the cork leading up to the left.
    cairo_rotate(cr, 2.3);
    cv.polygon({{-14, -30}, {14, -30}, {7, 0}, {-7, 0}});
    cv.fillVertical(kWhite, hex(0xd5dbe6), -30, 0, true);
    cv.stroke(hex(0x4a5468), 2.5);
    cv.circle(0, 5, 8);
    cv.fill(hex(0xe3262b), true);
    cv.stroke(hex(0x7a1010), 2.5);
    cairo_restore(cr);
    if (chinese) {
        // Chinese fits the name in one caption; the English branch sets two words as separate
        // captions, the second one lower and further right, each with its own size, colour and
        // width limit.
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
namespace {

// The match's power button, `size` points across its button circle, centred at (cx, cy).
void powerButtonAt(Canvas& cv, double cx, double cy, double size) {
    // Taken from the effect painter rather than redrawn, so the help follows any change to that
    // button.
    const Picture button = EffectPainter::powerButtonAtRest();
    // The button's circle is 88 of its 116 pixels across.
    const double scale = size / 88.0;
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    // The offset is half the scaled size because the translation comes before the scale and is
    // still in canvas pixels. For size 60 the scale is about 0.68, so a picture 116 wide covers
    // about 79 and starts 39.5 left of cx.
    cairo_translate(cr, cx - button->width() * scale / 2.0, cy - button->height() * scale / 2.0);
    cairo_scale(cr, scale, scale);
    // The source is set after the scale, since cairo fixes a pattern to the coordinates in force
    // at that moment. Set earlier, the picture would be neither moved nor shrunk.
    cairo_set_source_surface(cr, button->surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

Picture helpPicture(bool chinese) {
    Picture pic(new Canvas(600, 480));
    Canvas& cv = *pic;
    creamPanel(cv, 4, 4, 592, 472, 28);
    caption(cv, chinese ? "玩法" : "HOW TO PLAY", chinese, 40, 300, 46, hex(0x9b3a12), 400);
    // The same icon in a and b marks a row with a single button. c colours the row's buttons,
    // apart from the second one of the last row.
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
        // The field is 72 high in a step of 80, which leaves gaps of 8. Its left edge at 160 is
        // just where the second button ends (132 + 28).
        cv.roundRect(160, y - 36, 428, 72, 16);
        cv.fill(Rgba{1, 1, 1, 0.55});
        // The fourth entry's icons and colour are not read, but the entry must stay in the table:
        // the row index sets each row's height on the page, and index 4 is the toggle.
        if (i == 3) {
            // The power row shows the match's own power button (its flame), not an icon.
            powerButtonAt(cv, 70, y, 60);
            continue;
        }
        roundButton(cv, 70, y, 28, rows[i].c, false);
        icon(cv, rows[i].a, 70, y, 30);
        // Rows 0 (left and right) and 4 (pad and robot) get a second button; rows 1 and 2 repeat
        // their icon and show one.
        if (rows[i].a != rows[i].b || i == 0) {
            // the toggle's second look is its automatic one, purple as in the match
            roundButton(cv, 132, y, 28, i == 4 ? hex(0x8a5adf) : rows[i].c, false);
            icon(cv, rows[i].b, 132, y, 30);
        }
    }
    return pic;
}

Picture tipBubble() {
    // first-match tip: a speech box pointing right, to the control-mode toggle beside it (24
    // points above the box's middle); deep blue, as the match writes its tip on it in white.
    // The icon row leaves room on its right for the toggle's key on a platform with keys.
    Picture pic(new Canvas(236, 130));
    Canvas& cv = *pic;
    // The outlined tail goes first, with its base at x = 208, inside the panel that ends at 220,
    // so the panel hides the base. The tip is at y = 41, which is 24 above the middle (65).
    cv.polygon({{208, 28}, {234, 41}, {208, 58}});
    cv.fill(hex(0x2f62c8), true);
    cv.stroke(hex(0x0b1840), 3);
    bluePanel(cv, 12, 6, 208, 118, 22);
    // A smaller triangle without an outline covers the panel's edge across the mouth of the tail,
    // so box and tail read as one shape. It has to come after the panel.
    cv.polygon({{212, 32}, {229, 41}, {212, 54}});
    cv.fill(mix(hex(0x2f62c8), hex(0x173173), 0.3));
    icon(cv, Icon::Robot, 46, 36, 30);
    icon(cv, Icon::Pad, 86, 36, 30);
    return pic;
}

Picture speechBubble() {
    Picture pic(new Canvas(240, 110));
    Canvas& cv = *pic;
    // Built like tipBubble: outlined tail, then the box over its base, then a patch that opens the
    // line between them.
    cv.polygon({{40, 70}, {22, 108}, {78, 74}});
    cv.fill(kWhite, true);
    cv.stroke(hex(0x3a4a6a), 3);
    cv.roundRect(4, 4, 232, 78, 30);
    cv.fillVertical(kWhite, hex(0xe6eefc), 4, 82, true);
    cv.stroke(hex(0x3a4a6a), 3);
    cv.polygon({{42, 72}, {28, 100}, {74, 76}});
    // Close to the colour at the bottom of the box's gradient, so the patch over the outline at y
    // = 82 does not stand out.
    cv.fill(hex(0xe9effc));
    return pic;
}

// Over-the-court result of a point: no words, a big symbol of a won or lost point.
Picture pointResult(bool won) {
    Picture pic(new Canvas(260, 200));
    Canvas& cv = *pic;
    // Both results share the canvas size, but differ in shape and symbol as well as in colour.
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
        // The wells are centred 58 either side of the middle: x 56 to 128 and 172 to 244. The
        // net's disc, 136 to 164, fits between them with 8 to spare on each side.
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
    // The two lamps stand 92 either side of the middle, at x = 58 and 242, red on the left and
    // blue on the right.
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
    // Offsets become canvas positions as x = 150 + dx and y = 50 - dy. The groove's (37, -17.5)
    // gives (187, 67.5), and half of 204 x 24 is then taken off to get the corner (85, 55.5).
    cv.roundRect(150 + 37 - 102, 50 + 17.5 - 12, 204, 24, 12);
    cv.fill(hex(0x0a0f24), true);
    cv.stroke(hex(0x6a80c0), 2);
    cv.roundRect(150 + 58 - 50, 50 - 25 - 17, 100, 34, 12);
    cv.fillVertical(hex(0x35508f), hex(0x1b2a5c), 8, 42, true);
    cv.stroke(hex(0xffc629), 2.5);
    // The socket is drawn last because its circle reaches x = 97 and overlaps both the base plate
    // and the first 12 pixels of the groove.
    cv.circle(150 - 93, 50 + 3, 40);
    cv.fillVertical(hex(0x4a6ab0), hex(0x141f45), 13, 93, true);
    cv.stroke(hex(0xffc629), 4);
    return pic;
}

Picture meterHalo() {
    Picture pic(new Canvas(320, 116));
    Canvas& cv = *pic;
    cairo_t* cr = cv.cr();
    // Traces the base plate and socket of meterFrame, moved by (10, 8) because this canvas is 20
    // wider and 16 higher. If those shapes move there, they must move here too.
    for (int i = 6; i >= 1; --i) {
        cv.roundRect(10 + 30 - i * 1.5, 8 + 42 - i * 1.5, 264 + i * 3, 50 + i * 3, 18 + i);
        // Opacity rises from 0.12 on the outermost ring (i = 6) to 0.37 on the innermost (i = 1),
        // so the glow fades outwards.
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
    // The inset of 1 leaves room for the outline, and half the inner height as radius makes round
    // ends. w has to be more than 8, or the gloss strip below has no width.
    pic->roundRect(1, 1, w - 2, h - 2, (h - 2) / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // The stops take red, green and blue alone, so any alpha in a or b is ignored and the bar is
    // opaque.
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
    // The arrow is drawn before the badge, which hides its base: the circle reaches down to y = 68
    // and the base lies at y = 58.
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
    // Points left, with its tip at (6, 48); there is no argument for the other direction.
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
    // Three layers on one outline: a grey star, gold over all or the left half of it, then the
    // brown edge.
    cv.star(14, 15, 12.5, 5.5, 5);
    cv.fill(hex(0x5a5a6a), true);
    cv.stroke(hex(0x2a2a34), 1.6);
    cv.star(14, 15, 12.5, 5.5, 5);
    cairo_save(cv.cr());
    // Clipping uses up the star path and limits drawing to its inside, so the plain rectangle
    // below comes out star shaped. Its width of 14 ends at the star's centre and leaves the right
    // half grey.
    cairo_clip(cv.cr());
    cairo_rectangle(cv.cr(), 0, 0, full ? 28 : 14, 28);
    cv.fillVertical(hex(0xfff07a), hex(0xffa51f), 2, 27);
    // Lifts the clip, which would cut away the outer half of the last outline. A restore does not
    // bring the path back, so the star is traced again.
    cairo_restore(cv.cr());
    cv.star(14, 15, 12.5, 5.5, 5);
    cv.stroke(hex(0x7a4d12), 1.6);
    return pic;
}

Picture padlock(int w, int h) {
    Picture pic(new Canvas(w, h));
    Canvas& cv = *pic;
    // The lock is sized by the tighter side, so it fits narrow and flat pictures alike. For 100 x
    // 100, s is 85 and the icon about 81.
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
    // The light fades out at radius 110, the ellipse's half width. Above and below, the ellipse
    // cuts it off at 26, which makes a flat pool on the floor.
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
    // The coin is 0.9 of the canvas height and the bar h - 8, so on low panels the coin stands out
    // over the bar: at h = 50 it is 45 against 42.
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
        // Panel positions with y up become canvas rows as 540 - y. The captions' 500 gives 40, and
        // the ribbon of height 40 runs from 20 to 60 around it.
        cv.roundRect(x - 110, 540 - 500 - 20, 220, 40, 20);
        cv.fillVertical(hex(0xff9a3a), hex(0xd8541a), 20, 60, true);
        cv.stroke(hex(0x8a2a00), 2.5);
    }
    // preview stage
    cv.ellipse(235, 540 - 288 + 150, 105, 18);
    // The stage's row is 540 - 288 = 252 for panel height 288, then 150 further down, at 402.
    cv.fill(Rgba{0.45, 0.25, 0.1, 0.25});
    // attribute area
    cv.roundRect(38, 540 - 140, 392, 104, 16);
    cv.fill(Rgba{1, 1, 1, 0.45}, true);
    cv.stroke(Rgba{0.6, 0.4, 0.2, 0.5}, 1.5);
    for (double y : {119.0, 87.5, 56.5}) {
        // Each value is the panel height of a bar's centre: 119 gives 421, so that bar covers 412
        // to 430. All three lie inside the attribute box, rows 400 to 504.
        cv.roundRect(164, 540 - y - 9, 206, 18, 9);
        cv.fill(hex(0x5a3a22, 0.35));
    }
    // grid area and page bar
    cv.roundRect(476, 540 - 400, 398, 292, 14);
    cv.fill(Rgba{1, 1, 1, 0.35});
    // Centred at panel (684, 74): 540 - 74 - 18 = 448 is the top of a bar 36 high.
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
        // This look is translucent throughout, so whatever lies beneath shows through, unlike the
        // plain box. The radius of 56 takes the gradient out to the corners, about 55 from the
        // centre.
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
    // Drawn before the opaque tile, so the glow shows just in the margin of 8 around it. The tile
    // keeps its size in both states.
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
    // h must be more than 12. At h = 72 the button is 60 high from y = 4, with the icon at y = 33
    // and 42 across.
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
    // Ribbon, outlines of the stars and ribbon edge are all shades of this one colour, so the two
    // results share the drawing code.
    Rgba rib = won ? hex(0xe3262b) : hex(0x5a6a8a);
    // ribbon
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 120);
    cairo_line_to(cr, 440, 120);
    cairo_line_to(cr, 420, 150);
    // The points at x = 420 and x = 40 lie 20 inside the corners and cut the notches into the
    // ribbon's ends.
    cairo_line_to(cr, 440, 180);
    cairo_line_to(cr, 20, 180);
    cairo_line_to(cr, 40, 150);
    cairo_close_path(cr);
    cv.fillVertical(shade(rib, 1.3), shade(rib, 0.8), 120, 180, true);
    cv.stroke(shade(rib, 0.45), 3);
    for (int i = 0; i < 5; ++i) {
        double x = 110 + i * 60;
        // The middle star would sit at x = 230, behind the trophy or shield, so it is left out.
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
        // The shield's two sides mirror each other about x = 230: control points 284 and 260 on
        // the right answer 176 and 200 on the left.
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
        // Sixteen rays start every 22.5 degrees and are 11.25 wide, so rays and gaps are equal.
        double a0 = i * kPi / 8, a1 = a0 + kPi / 16;
        cairo_new_path(cr);
        cairo_move_to(cr, 260, 160);
        cairo_line_to(cr, 260 + std::cos(a0) * 300, 160 + std::sin(a0) * 300);
        cairo_line_to(cr, 260 + std::cos(a1) * 300, 160 + std::sin(a1) * 300);
        cairo_close_path(cr);
        // The colour reaches zero at radius 260, before the rays end at 300, so their outer edges
        // are not seen.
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
        // The wells are centred at x = 105 and 355; the gradient's 102 to 198 is the circle's
        // height, 150 -+ 48.
        cv.circle(230 + sd * 125, 110 + 40, 48);
        cv.fillVertical(hex(0x0d1a44), hex(0x2a4a9a), 102, 198, true);
        cv.stroke(hex(0xffc629), 3);
    }
    // The score field shares the heads' centre line, y = 150, and starts at x = 160, which is 7
    // clear of the left circle.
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
        // The two layouts are mirror images on a width of 120: icon at 88 with stars at 30 and 52,
        // or icon at 32 with stars at 68 and 90.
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
    // The off look needs this veil besides the grey button, because the icons are drawn in the
    // same colours either way. It must come after them to dull them.
    if (!on) {
        cv.roundRect(6, 6, 208, 122, 30);
        cv.fill(Rgba{0.3, 0.3, 0.35, 0.35});
    }
    return pic;
}

Picture videoTitle(bool chinese) {
    Picture pic(new Canvas(520, 80));
    // The longer English line gets the smaller size. A width limit of 500 leaves 10 on each side.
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
    // A dark disc 4 wider than the button shows as a soft rim. It reaches 52 from the centre and
    // so stays within the canvas, whose half width is 56.
    cv.circle(cx, cy, r + 4);
    cv.fill(Rgba{0, 0, 0, 0.22});
    Rgba base = pressed ? shade(c, 1.15) : c;
    cv.circle(cx, cy, r);
    // Slightly see-through, so the match stays visible behind the button.
    cv.fillVertical(alpha(shade(base, 1.3), 0.88), alpha(shade(base, 0.8), 0.88), cy - r, cy + r, true);
    cv.stroke(shade(base, 0.5), 3);
    if (pressed) cv.glow(cx, cy, r, Rgba{1, 1, 1, 0.45});
    cv.ellipse(cx, cy - r * 0.45, r * 0.65, r * 0.35);
    // The gradient covers exactly the gloss ellipse: its centre is 0.45 r up with a half height of
    // 0.35 r, which gives 0.8 r and 0.1 r above the middle.
    cv.fillVertical(Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0}, cy - r * 0.8, cy - r * 0.1);
    icon(cv, ic, cx, cy + (pressed ? 2 : 0), pressed ? 50 : 54);
    return pic;
}

Picture controlToggle(bool automatic) {
    Picture pic(new Canvas(84, 84));
    Canvas& cv = *pic;
    // Purple for automatic and blue for manual are repeated in the last row of helpPicture; change
    // both together or the help no longer matches.
    roundButton(cv, 42, 41, 36, automatic ? hex(0x8a5adf) : hex(0x3f8cff), false);
    icon(cv, automatic ? Icon::Robot : Icon::Pad, 42, 41, 44);
    return pic;
}

}  // namespace uipaint
