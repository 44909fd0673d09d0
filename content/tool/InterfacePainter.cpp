// InterfacePainter.cpp: the interface's drawing helpers (glyph paint, buttons, panels,
// lettering), the number strips, and the registration of every interface picture. The icons
// and skill badges are in InterfacePainterIcons.cpp, the screens' pictures in
// InterfacePainterScreens.cpp.
#include "InterfacePainter.h"
#include "InterfacePainterInternal.h"

#include "Palette.h"
#include "PictureBook.h"

#include <cmath>
#include <functional>

namespace uipaint {

// Paints the path already current in cr and uses it up. The ink stroke goes first and the fill
// covers its inner half, so with an opaque fill half the line width shows: at s = 96 the line is
// 8.64 wide and 4.32 remains outside the shape.
void glyphPaint(cairo_t* cr, double s, const Rgba& fill) {
    source(cr, kInk);
    // The floor of 2.0 keeps small glyphs outlined: at s = 20 the factor would give 1.8.
    cairo_set_line_width(cr, std::max(2.0, s * 0.09));
    // Preserving the path matters here, since a plain cairo_stroke would clear it and leave
    // cairo_fill with nothing to paint.
    cairo_stroke_preserve(cr);
    source(cr, fill);
    cairo_fill(cr);
}

// Draws the current path twice, wide in ink and then narrower in white. The width argument is that
// of the white core, and max(2.0, s * 0.09) of ink shows on each side: with s = 40 and width = 4
// the ink line is 11.2 wide and leaves 3.6 on either side.
void thickStroke(cairo_t* cr, double s, double width) {
    // outline then white core of a stroked glyph
    source(cr, kInk);
    // The border is doubled because cairo centres a line on its path, so half of any extra width
    // falls on each side.
    cairo_set_line_width(cr, width + std::max(2.0, s * 0.09) * 2);
    cairo_stroke_preserve(cr);
    source(cr, kWhite);
    cairo_set_line_width(cr, width);
    // The second stroke clears the path, so the next shape starts from an empty one.
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------------------
// Buttons and panels

// A rounded button: gradient from a lighter top, a light top edge and a 2 px darker rim.
void buttonShape(Canvas& cv, double x, double y, double w, double h, double r, const Rgba& c, bool pressed) {
    // The pressed look comes from three changes: a darker base, a fainter shadow and a body moved
    // down by 2. The size stays the same, so both states fit the same picture.
    Rgba base = pressed ? shade(c, 0.78) : c;
    // drop shadow
    cv.roundRect(x + 1, y + 3, w, h, r);
    // The shadow stays in place when pressed. The body moves towards it, so the vertical offset
    // between them shrinks from 3 to 1 and the button seems pushed in.
    cv.fill(Rgba{0, 0, 0, pressed ? 0.12 : 0.25});
    // Whatever the caller draws on top has to add the same 2 itself, as iconButton does.
    double dy = pressed ? 2 : 0;
    cv.roundRect(x, y + dy, w, h, r);
    // In this file the closing true is passed where a stroke of the same shape follows; the
    // highlight below leaves it out because it gets no rim.
    cv.fillVertical(shade(base, 1.3), shade(base, 0.82), y + dy, y + dy + h, true);
    cv.stroke(shade(base, 0.5), 2.0);
    // light top edge
    cv.roundRect(x + 4, y + dy + 3, w - 8, h * 0.42, r * 0.8);
    // The white fades to nothing exactly at the lower edge of the highlight, so no edge shows
    // there.
    cv.fillVertical(Rgba{1, 1, 1, 0.45}, Rgba{1, 1, 1, 0.0}, y + dy + 3, y + dy + 3 + h * 0.42);
}

// The round counterpart of buttonShape, with the same shadow, pressed shift and rim. Here (cx, cy)
// is the centre of the unpressed face, and the shadow reaches down to cy + 3 + r.
void roundButton(Canvas& cv, double cx, double cy, double r, const Rgba& c, bool pressed) {
    Rgba base = pressed ? shade(c, 0.78) : c;
    cv.circle(cx + 1, cy + 3, r);
    cv.fill(Rgba{0, 0, 0, pressed ? 0.12 : 0.25});
    double dy = pressed ? 2 : 0;
    cv.circle(cx, cy + dy, r);
    cv.fillVertical(shade(base, 1.3), shade(base, 0.8), cy + dy - r, cy + dy + r, true);
    cv.stroke(shade(base, 0.5), 2.0);
    // The highlight spans from 0.83 r to 0.07 r above the face's centre, and its gradient runs
    // slightly past both ends.
    cv.ellipse(cx, cy + dy - r * 0.45, r * 0.68, r * 0.38);
    cv.fillVertical(Rgba{1, 1, 1, 0.5}, Rgba{1, 1, 1, 0.0}, cy + dy - r * 0.85, cy + dy - r * 0.05);
}

Picture iconButton(int size, Icon ic, const Rgba& c, bool pressed, double iconScale) {
    Picture pic(new Canvas(size, size));
    // The margin of 4 and the centre raised by 1 make room for the shadow. At size 96 the radius
    // is 44 and the centre is at y = 47, so the shadow ends at 94, and so does the pressed face
    // with its rim.
    double r = size / 2.0 - 4;
    roundButton(*pic, size / 2.0, size / 2.0 - 1, r, c, pressed);
    // The icon moves by the same 2 as the face in roundButton; without it a pressed button would
    // sink under a still icon.
    icon(*pic, ic, size / 2.0, size / 2.0 - 1 + (pressed ? 2 : 0), size * iconScale);
    return pic;
}

// Warm cream panel with a darker rim and an inner line.
void creamPanel(Canvas& cv, double x, double y, double w, double h, double r) {
    // The w and h given take in the shadow: the face is w - 2 by h - 5, while the shadow ends at x
    // + w and y + h + 1. Callers have to leave that one extra row below.
    cv.roundRect(x + 2, y + 5, w - 2, h - 4, r);
    cv.fill(Rgba{0, 0, 0, 0.3});
    cv.roundRect(x, y, w - 2, h - 5, r);
    // The gradient is laid over the full h although the face stops 5 earlier, so the lower edge
    // comes close to the second colour without quite reaching it.
    cv.fillVertical(hex(0xfff6de), hex(0xf3d9a6), y, y + h, true);
    cv.stroke(hex(0x9b5e24), 3.0);
    // The odd-looking subtractions give an even inset of 7 from the face: on the right x + w - 9
    // against x + w - 2, at the bottom y + h - 12 against y + h - 5.
    cv.roundRect(x + 7, y + 7, w - 16, h - 19, r * 0.7);
    cv.stroke(Rgba{0.75, 0.5, 0.25, 0.45}, 1.5);
}

// Deep blue panel.
void bluePanel(Canvas& cv, double x, double y, double w, double h, double r) {
    // Shadow and face use the same offsets as creamPanel, so the two panels can be swapped at
    // equal arguments without moving the layout.
    cv.roundRect(x + 2, y + 5, w - 2, h - 4, r);
    cv.fill(Rgba{0, 0, 0, 0.35});
    cv.roundRect(x, y, w - 2, h - 5, r);
    cv.fillVertical(hex(0x2f62c8), hex(0x173173), y, y + h, true);
    cv.stroke(hex(0x0b1840), 3.0);
    // Here the inner line is 6 inside the face on all four sides, so w - 14 and h - 17 must change
    // together with the 6.
    cv.roundRect(x + 6, y + 6, w - 14, h - 17, r * 0.7);
    cv.stroke(Rgba{0.6, 0.8, 1.0, 0.5}, 1.6);
}

// A recessed well (for slots inside panels).
void well(Canvas& cv, double x, double y, double w, double h, double r, const Rgba& c) {
    cv.roundRect(x, y, w, h, r);
    // The darker shade is at the top, the reverse of buttonShape, and that is what makes the area
    // look sunk in instead of raised.
    cv.fillVertical(shade(c, 0.75), shade(c, 1.05), y, y + h, true);
    cv.stroke(shade(c, 0.5), 2.0);
}

// ---------------------------------------------------------------------------------------------
// Lettering


Face faceFor(bool chinese) { return chinese ? Face::Chinese : Face::Latin; }

// Bold white lettering with a coloured outline and a soft drop shadow.
void caption(Canvas& cv, const std::string& t, bool chinese, double size, double cx, double cy, const Rgba& outline, double maxWidth, const Rgba& fill) {
    // The shadow is the same text with the same size, outline width and maxWidth, moved right by
    // 1.5 and down by 2.5. Keep these arguments equal in both calls, or the shadow will no longer
    // match the letters.
    cv.text(t, faceFor(chinese), size, cx + 1.5, cy + 2.5, Rgba{0, 0, 0, 0.35}, Rgba{0, 0, 0, 0.35}, size * 0.22, maxWidth);
    cv.text(t, faceFor(chinese), size, cx, cy, fill, outline, size * 0.22, maxWidth);
}

// One flag picks both the string and the face, so a Chinese string cannot end up with the Latin
// face. The lettering is centred and given a maxWidth 8 less than the picture's width.
Picture wordPicture(const Words& w, bool chinese, int width, int height, double size, const Rgba& outline, const Rgba& fill) {
    Picture pic(new Canvas(width, height));
    caption(*pic, chinese ? w.cn : w.en, chinese, size, width / 2.0, height / 2.0, outline, width - 8, fill);
    return pic;
}

}  // namespace uipaint

using namespace uipaint;

namespace {

// ---------------------------------------------------------------------------------------------

template <typename F>
void add(PictureBook& book, const std::string& name, F make) {
    // Wraps a painter that needs nothing from the request, so every request for this name gets the
    // same picture. The painter is captured by value because the parameter is gone once add
    // returns.
    book.add(name, [make](const PaintRequest&) { return make(); });
}

// Words are written English first, then Chinese. The choice between them waits until a request
// arrives, so one registration serves both languages.
void addWords(PictureBook& book, const std::string& name, Words w, int width, int height, double size, Rgba outline,
              Rgba fill = kWhite) {
    // Capturing by copy keeps the words, sizes and colours alive inside the registered painter
    // after this call has ended.
    book.add(name, [=](const PaintRequest& r) { return wordPicture(w, r.chinese(), width, height, size, outline, fill); });
}

}  // namespace

// Draws the characters from first to '9' side by side, one per cell of gw x gh, so that cell i
// holds the character first + i. The file name is not opened here; it selects the colours and the
// form of the '/' cell.
Picture InterfacePainter::glyphStrip(int gw, int gh, char first, const std::string& file) {
    // With '0' this gives 10 cells, and with '/', which stands just before '0' in ASCII, 11. The
    // first character must not lie beyond '9', or the count drops to zero or below.
    int count = '9' - first + 1;
    Picture pic(new Canvas(gw * count, gh));
    Canvas& cv = *pic;
    // money and scores: gold digits on dark outline read on light and dark panels alike
    bool gold = file.find("money") != std::string::npos || file.find("over") != std::string::npos;
    Rgba fill = gold ? hex(0xffe066) : kWhite;
    Rgba outline = gold ? hex(0x6a2a00) : hex(0x14286a);
    for (int i = 0; i < count; ++i) {
        char ch = char(first + i);
        // The centre of the cell: with gw = 20, cell 2 covers 40 to 60 and its glyph is centred on
        // 50.
        double cx = gw * i + gw / 2.0, cy = gh / 2.0;
        // This test has to come before the general '/' case below, which would otherwise draw a
        // comma here too.
        if (ch == '/' && file.find("over_num_score") != std::string::npos) {
            // the result screen writes the rounds as "2/0": a colon between the two counts
            cairo_t* cr = cv.cr();
            double r = gh / 11.0;
            cairo_new_path(cr);
            cairo_arc(cr, cx, gh * 0.36, r, 0, 2 * kPi);
            // Without a new sub-path cairo_arc would join the first dot to the second with a line,
            // and the stroke would show it.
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
            // The outline starts at the right of the comma's head, sweeps down to the tail's tip
            // left of centre at 0.98 gh, and comes back up the inner side to close over the head.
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
        // Digits take 86% of the cell's height, and their maxWidth of gw - 1 is there to hold a
        // wide digit to its own cell. The outline has a floor of 2.0, which applies when gh is
        // below about 14.
        cv.text(t, Face::Latin, gh * 0.86, cx, cy, fill, outline, std::max(2.0, gh * 0.14), gw - 1);
    }
    return pic;
}

namespace {

// The start-up screens, the main menu, the character selection and the dialogs.
void registerMenus(PictureBook& book) {
    // loading screens
    add(book, "loading.png", loadingMascot);
    // The painters progressBg and progressMask also serve videoTimerBack.png and videoTimer.png,
    // so a change to either shows in both places.
    add(book, "loading_progress_bg.png", progressBg);
    add(book, "loading_progress_mask.png", progressMask);
    // main menu
    book.add("logo.png", [](const PaintRequest& r) { return logoPicture(r.chinese()); });
    // Painters that depend on the language go to book.add directly, because the add helper drops
    // the request.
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
        // The cord is drawn first and runs to y = 30, while the button starts at 28, so the button
        // covers its lower end.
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
        // The trophy is centred on x = 70, the middle of the tallest block, and its foot ends near
        // y = 54, above the block's top at 60.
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
        // The gradient runs from 3 to 37, the circle's top and bottom (20 - 17 and 20 + 17).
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
        // Narrow and tall: it stands between the two inner arrows of the selection screen
        // (their tips 100 points apart), clear of both at its scale of 0.8.
        Picture pic(new Canvas(92, 184));
        Canvas& cv = *pic;
        // The bolt's corners lie within 8 to 86 across and 4 to 180 down, which leaves room for
        // the rim in the 92 x 184 picture.
        cv.polygon({{62, 4}, {8, 96}, {44, 96}, {18, 180}, {86, 70}, {50, 70}, {80, 4}});
        cv.fillVertical(hex(0xfff27a), hex(0xffa51f), 4, 180, true);
        cv.stroke(hex(0x8a3a00), 3);
        // The Chinese characters are centred at 62 and 124, 93 on average, so they sit around the
        // same height as the VS at 94.
        if (r.chinese()) {
            // the two characters one above the other
            caption(cv, "对", true, 50, 46, 62, hex(0x8a1a00), 84);
            caption(cv, "战", true, 50, 46, 124, hex(0x8a1a00), 84);
        } else {
            caption(cv, "VS", false, 56, 46, 94, hex(0x8a1a00), 84);
        }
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
        // The dark disc of radius 34 over the gold one of 41 leaves a ring 7 wide.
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
    // One registration under a numbered name pattern covers the badges; the character's number
    // comes from the request's n.
    book.add("skill_icon%02d.png", [](const PaintRequest& r) { return skillIcon(r.n); });
    // message dialog
    add(book, "DialogBG.png", [] { return dialogBox(460, 300); });
    add(book, "dialogBtn_BG.png", [] { return wideButtonBg(false); });
    add(book, "dialogBtn_BG_selected.png", [] { return wideButtonBg(true); });
    addWords(book, "backTTF.png", {"BACK", "返回"}, 150, 50, 32, hex(0x145a12));
    // Each selected caption keeps the size and outline of its plain twin and changes the fill
    // alone, so the lettering does not jump when they are swapped.
    addWords(book, "backTTF_selected.png", {"BACK", "返回"}, 150, 50, 32, hex(0x145a12), hex(0xfff27a));
    addWords(book, "quitTTF.png", {"QUIT", "退出"}, 150, 50, 32, hex(0x8a1a1a));
    addWords(book, "quitTTF_selected.png", {"QUIT", "退出"}, 150, 50, 32, hex(0x8a1a1a), hex(0xfff27a));
    // the main menu's board of best scores: a cream panel the board writes on
    add(book, "bestScoresBg.png", [] {
        Picture pic(new Canvas(560, 540));
        // The panel starts at 4, and its shadow ends at 556 and 537, inside the 560 x 540 picture.
        creamPanel(*pic, 4, 4, 552, 532, 28);
        return pic;
    });
}

// The equipment screen and item details, the match, and the screens after it.
void registerMatchAndAfter(PictureBook& book) {
    // equipment screen
    add(book, "equip_bg.png", equipPanel);
    addWords(book, "appearance_text.png", {"OUTFIT", "外观"}, 200, 50, 32, hex(0x8a2a00));
    addWords(book, "equipList_text.png", {"EQUIPMENT", "装备列表"}, 200, 50, 30, hex(0x8a2a00));
    addWords(book, "power_text.png", {"POWER", "力量"}, 100, 32, 22, hex(0x8a1a1a));
    addWords(book, "speed_text.png", {"SPEED", "速度"}, 100, 32, 22, hex(0x1a5a8a));
    // Both languages share the one size given, so the 20 chosen here instead of 22 applies to the
    // Chinese caption too.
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
    // This is the same call as for PropsBox.png, so the two pictures are alike.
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
    // In these pairs the last argument is the sole difference: false for the _n name and true for
    // the _s name.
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
    // These two names each fix their own variant, so the language of the request plays no part.
    add(book, "videoTitleC.png", [] { return videoTitle(true); });
    add(book, "videoTitleE.png", [] { return videoTitle(false); });
    add(book, "videoOn.png", [] { return videoButton(true); });
    add(book, "videoOff.png", [] { return videoButton(false); });
}

}  // namespace

// Fills the book with both groups, which have no name in common. The number strips are not
// registered here: glyphStrip needs a cell size and a first character, so it is a separate entry
// point.
void InterfacePainter::registerAll(PictureBook& book) {
    registerMenus(book);
    registerMatchAndAfter(book);
}
