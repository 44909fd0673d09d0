// ContactSheet.cpp: assembling figures and laying out the sheet.
#include "ContactSheet.h"

#include "Canvas.h"
#include "InterfacePainter.h"
#include "PictureBook.h"
#include "actors/PoseTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

// The conversions from degrees to radians in nodeToParent and drawPreview use this constant; the
// poses and preview pieces give their turns in degrees.
constexpr double kPi = 3.14159265358979323846;

// The items a sheet figure wears: one number per kind 0..4 and the character.
struct Outfit {
    // Indexed by kind: 0 hat, 1 clothes, 2 pants, 3 shoes, 4 racket. write() lists its item
    // pictures in the same order, and drawPreview picks its pieces by these indices.
    int item[5];
    int character;
};

// Where a part's anchor lies, in pixels with y up from the lower left corner of the parent's
// picture (from the feet for the base's children), and its clockwise turn in degrees.
struct PartState {
    double x = 0, y = 0, rot = 0;
};

// Painted pictures, kept for the sheet's lifetime.
class PictureCache {
public:
    // Paints a picture on its first request and hands out the same one afterwards. The cache keeps
    // ownership, so the pointer holds only as long as the cache lives. A null result would be
    // stored too, and callers then get null again without a second paint.
    const Canvas* get(const std::string& pattern, int n) {
        auto key = std::make_pair(pattern, n);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second.get();
        PaintRequest r;
        r.n = n;
        r.first = 0;
        r.last = lastOf(pattern);
        r.language = "EN";
        Picture p = PictureBook::standard().paint(pattern, r);
        // The raw pointer has to be taken before the move, which leaves p empty. The canvas itself
        // stays where it is on the heap, so later insertions into the map do not disturb it.
        const Canvas* raw = p.get();
        cache_[key] = std::move(p);
        return raw;
    }

private:
    static int lastOf(const std::string& pattern) {
        // The last frame number of each animated series, passed on in the paint request. The
        // numbers agree with the `last` column of the series table in write(), so a series that
        // grows must change in both places. A pattern not listed counts as a single picture, with
        // last frame 0.
        static const std::map<std::string, int> lasts = {
            {"BigSpark_mc00%02d.png", 6}, {"fire00%02d.png", 5}, {"halo00%02d.png", 7}, {"halo01%02d.png", 6},
            {"DizzinessStar00%02d.png", 5}, {"power00%02d.png", 2}, {"touch00%02d.png", 1}, {"effect00%02d.png", 7},
            {"effect01%02d.png", 11}, {"effect04%02d.png", 7}, {"effect05%02d.png", 4}, {"effect06%02d.png", 8},
            {"effect07%02d.png", 9}, {"effect08%02d.png", 4}, {"effect09%02d.png", 13}, {"BallNet%04d.png", 6}};
        auto it = lasts.find(pattern);
        return it == lasts.end() ? 0 : it->second;
    }
    std::map<std::pair<std::string, int>, Picture> cache_;
};

// cairo_matrix_multiply applies its first operand first, so the arguments read in the order the
// point passes through them. Swapping them would turn parts about the wrong origin.
cairo_matrix_t compose(const cairo_matrix_t& first, const cairo_matrix_t& then) {
    cairo_matrix_t r;
    cairo_matrix_multiply(&r, &first, &then);
    return r;
}

// Node-to-parent transform in y-up space: p' = pos + Rcw(rot) * S * (p - anchorPx).
cairo_matrix_t nodeToParent(double x, double y, double rotDeg, double sx, double ax, double ay) {
    // The anchor moves to the origin before scaling and turning, so both pivot on it, and the last
    // step carries it to (x, y).
    cairo_matrix_t toAnchor, rot, scale, place;
    cairo_matrix_init_translate(&toAnchor, -ax, -ay);
    cairo_matrix_init_scale(&scale, sx, 1);
    double a = rotDeg * kPi / 180.0;
    // With y up, these signs turn clockwise: at 90 degrees the point (1, 0) goes to (0, -1), so
    // what pointed right points down.
    cairo_matrix_init(&rot, std::cos(a), -std::sin(a), std::sin(a), std::cos(a), 0, 0);
    cairo_matrix_init_translate(&place, x, y);
    return compose(compose(compose(toAnchor, scale), rot), place);
}

void drawImage(cairo_t* cr, const Canvas* pic, const cairo_matrix_t& localYupToSheet) {
    cairo_matrix_t flip;
    // Cairo's picture rows run downwards while the part's space has y up. For a picture 100 high,
    // the top row y = 0 maps to 100 and the bottom edge y = 100 to 0, which puts the origin at the
    // lower left corner.
    cairo_matrix_init(&flip, 1, 0, 0, -1, 0, pic->height());
    cairo_matrix_t m = compose(flip, localYupToSheet);
    cairo_save(cr);
    // This replaces the whole current matrix instead of adding to it, so the matrix passed in must
    // lead all the way to sheet pixels. The source is set afterwards because cairo fixes a
    // source's placement by the matrix in force at that moment.
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, pic->surface(), 0, 0);
    cairo_rectangle(cr, 0, 0, pic->width(), pic->height());
    cairo_fill(cr);
    cairo_restore(cr);
}

// Assembles one figure with its feet (the base sprite's origin) at (fx, fy) on the sheet.
void drawFigure(Canvas& sheet, PictureCache& pics, const Outfit& o, Pose pose, double actionFraction, double fx,
                double fy, bool mirrored) {
    // A part's state is built in layers: the table's own placement, then the standing pose, then
    // the requested pose, then the action's offset. Later layers override earlier ones, except the
    // action, which adds.
    const auto& parts = PoseTable::parts();
    std::map<int, PartState> state;
    for (const auto& p : parts) {
        PartState s;
        if (p.hasPos) { s.x = p.x; s.y = p.y; }
        if (p.hasRot) s.rot = p.rot;
        state[p.tag] = s;
    }
    auto apply = [&](Pose ps) {
        for (const auto& p : parts) {
            // Position and turn are overridden separately, so a pose that gives only a turn leaves
            // the part where the layer before put it.
            PartPose v = PoseTable::pose(ps, p.tag);
            if (v.hasPos) { state[p.tag].x = v.x; state[p.tag].y = v.y; }
            if (v.hasRot) state[p.tag].rot = v.rot;
        }
    };
    // Standing goes first so that another pose need only name what differs from it.
    apply(Pose::Stand);
    if (pose != Pose::Stand) apply(pose);
    for (const auto& p : parts) {
        PartAction a = PoseTable::action(pose, p.tag);
        // The fraction runs from 0 at the start of the action to 1 at its end: a drot of 40 at 0.5
        // adds 20 degrees.
        state[p.tag].x += a.dx * actionFraction;
        state[p.tag].y += a.dy * actionFraction;
        state[p.tag].rot += a.drot * actionFraction;
    }
    cairo_matrix_t toSheet;
    // Turns y-up figure space into sheet pixels about the feet: with fy = 234, a point 30 above
    // the ground lands at y = 204. Mirroring here, at the root, flips the assembled figure as a
    // whole, turns included, so no part needs its own mirrored case.
    cairo_matrix_init(&toSheet, mirrored ? -1 : 1, 0, 0, -1, fx, fy);

    // Children with negative z are drawn behind their parent, the others in front, each
    // group in z order and then in order of creation, as the engine draws a node tree.
    std::function<void(int, const cairo_matrix_t&)> drawChildren;
    // Draws one part and, through drawChildren, everything attached to it. The two lambdas call
    // each other, which is why drawChildren is declared as a std::function before it is assigned.
    auto drawNode = [&](const FigurePart& k, const cairo_matrix_t& parentM) {
        // Kind 5 follows the character; any other kind indexes the item array directly and so must
        // be 0 to 4.
        int number = k.kind == 5 ? o.character : o.item[k.kind];
        const Canvas* pic = pics.get(k.pattern, number);
        // Without a picture there is no size to turn the anchor into pixels, so the part is left
        // out together with its children.
        if (!pic) return;
        const PartState& s = state[k.tag];
        // Anchors are fractions of the picture's size: 0.5 on a picture 80 wide is 40 pixels.
        // Composing with the parent's matrix makes the children follow every turn above them.
        cairo_matrix_t m = compose(nodeToParent(s.x, s.y, s.rot, 1, k.ax * pic->width(), k.ay * pic->height()), parentM);
        std::vector<const FigurePart*> kids;
        for (const auto& p : parts)
            if (p.parent == k.tag) kids.push_back(&p);
        // The sort must be stable: parts of equal z keep their order in the table, which stands
        // for the order of creation.
        std::stable_sort(kids.begin(), kids.end(), [](const FigurePart* a, const FigurePart* b) { return a->z < b->z; });
        for (const FigurePart* c : kids)
            if (c->z < 0) drawChildren(-100 - c->tag, m);
        drawImage(sheet.cr(), pic, m);
        for (const FigurePart* c : kids)
            if (c->z >= 0) drawChildren(-100 - c->tag, m);
    };
    // drawChildren(-1, m) draws the base's children; drawChildren(-100 - tag, m) draws one part.
    drawChildren = [&](int which, const cairo_matrix_t& parentM) {
        if (which <= -100) {
            // Undoes the encoding: tag 7 is passed as -107 and comes back as 7. Tags must not be
            // negative, or the value would rise above -100 and be taken for a parent's tag.
            int tag = -100 - which;
            for (const auto& p : parts)
                if (p.tag == tag) drawNode(p, parentM);
            return;
        }
        // The base has no picture drawn here, so its children need no split into behind and in
        // front; one pass in z order is enough.
        std::vector<const FigurePart*> kids;
        for (const auto& p : parts)
            if (p.parent == which) kids.push_back(&p);
        std::stable_sort(kids.begin(), kids.end(), [](const FigurePart* a, const FigurePart* b) { return a->z < b->z; });
        for (const FigurePart* c : kids) drawNode(*c, parentM);
    };
    drawChildren(-1, toSheet);
}

void label(Canvas& sheet, const std::string& t, double x, double y, double size = 14, bool left = false) {
    // A rough width of 0.62 of the size per byte, not a measurement: 10 characters at size 20
    // count as 124 pixels. It matters only for left alignment, since text() centres on the x it is
    // given.
    double w = t.size() * size * 0.62;
    sheet.text(t, Face::Latin, size, left ? x + w / 2 : x, y, hex(0x1a1a2a), Rgba{1, 1, 1, 0.9}, 3);
}

void heading(Canvas& sheet, const std::string& t, double y) {
    sheet.roundRect(20, y - 20, sheet.width() - 40, 40, 12);
    sheet.fillVertical(hex(0x3f6ad8), hex(0x1f3a8a), y - 20, y + 20);
    sheet.text(t, Face::Latin, 22, sheet.width() / 2.0, y, Rgba{1, 1, 1, 1}, hex(0x0b1840), 4);
}

// Places a picture centred at (cx, cy), scaled down to fit maxW x maxH.
void put(Canvas& sheet, const Canvas* pic, double cx, double cy, double maxW = 1e9, double maxH = 1e9, double sx = 1) {
    if (!pic) return;
    // The smaller ratio keeps the proportions and the cap of 1 prevents enlarging: 200 x 100 into
    // 80 x 80 gives 0.4, so 80 x 40. The default limits leave ordinary pictures at full size.
    double s = std::min(1.0, std::min(maxW / pic->width(), maxH / pic->height()));
    cairo_t* cr = sheet.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s * sx, s);
    cairo_set_source_surface(cr, pic->surface(), -pic->width() / 2.0, -pic->height() / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The equipment screen's preview, assembled from the body and the preview pieces.
void drawPreview(Canvas& sheet, PictureCache& pics, const Outfit& o, double cx, double cy) {
    struct Piece {
        std::string pattern;
        int n;
        double dx, dy;
        int z;
        double sx, rot;
    };
    // Offsets are from the preview's centre with dy upwards. The racket's sx of -1 mirrors it.
    std::vector<Piece> pieces = {
        {"body%04d.png", o.character, 0, 30, 0, 1, 0}, {"c%04d.png", o.item[1], 4, -15, 0, 1, 0},
        {"h%04d.png", o.item[0], 11, 73, 6, 1, 0},     {"p%04d.png", o.item[2], -3, -32, 0, 1, 0},
        {"racket%04d.png", o.item[4], -52, -10, 5, -1, -30}, {"s%04d.png", o.item[3], -2, -70, 0, 1, 0},
    };
    // Drawing order becomes body, clothes, pants, shoes, racket, hat: the first four share z 0 and
    // keep their order in the list.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.z < b.z; });
    cairo_t* cr = sheet.cr();
    for (const auto& p : pieces) {
        const Canvas* pic = pics.get(p.pattern, p.n);
        cairo_save(cr);
        cairo_translate(cr, cx + p.dx, cy - p.dy);
        // Cairo applies the latest transform to the picture first, so the racket is mirrored and
        // then turned 30 degrees anticlockwise.
        cairo_rotate(cr, p.rot * kPi / 180.0);
        cairo_scale(cr, p.sx, 1);
        cairo_set_source_surface(cr, pic->surface(), -pic->width() / 2.0, -pic->height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

}  // namespace

bool ContactSheet::write(const std::string& path) {
    const int W = 1800;
    // A generous working height, cut down at the end. The present sections end at about 6106, so
    // new ones must stay within 7000 or this must grow.
    const int H = 7000;
    Canvas sheet(W, H);
    cairo_t* cr = sheet.cr();
    sheet.roundRect(0, 0, W, H, 0);
    sheet.fillVertical(hex(0xf4efe2), hex(0xe2ecf6), 0, H);
    PictureCache pics;
    double y = 40;
    heading(sheet, "Rally Hawk content - figures in every pose (parts assembled by the pose table)", y);
    y += 40;

    struct Shot {
        Pose pose;
        double f;
        const char* text;
    };
    const Shot shots[] = {
        {Pose::Stand, 0, "stand"},          {Pose::Stand, 1, "stand (breath)"}, {Pose::Run, 0, "run"},
        {Pose::Run, 1, "run (swing)"},      {Pose::SwingLow, 0, "low: start"},  {Pose::SwingLow, 0.5, "low: mid"},
        {Pose::SwingLow, 1, "low: end"},    {Pose::SwingHigh, 0, "high: start"}, {Pose::SwingHigh, 0.5, "high: mid"},
        {Pose::SwingHigh, 1, "high: end"},  {Pose::SuperCharge, 0, "super charge"},
    };
    const double cellW = 140, rowH = 190;
    // The multipliers spread the items out and the remainders keep them within 0-23, or 0-11 for
    // rackets. Character 3 wears 15, 0, 10, 11 and racket 3.
    for (int c = 0; c < 10; ++c) {
        // each character wears a different set so items show as well
        Outfit o{{(c * 5) % 24, (c * 7 + 3) % 24, (c * 3 + 1) % 24, (c * 11 + 2) % 24, c % 12}, c};
        double rowTop = y + c * rowH;
        sheet.roundRect(20, rowTop + 6, W - 40, rowH - 12, 14);
        sheet.fill(c % 2 ? Rgba{1, 1, 1, 0.55} : Rgba{0.85, 0.9, 1, 0.45});
        label(sheet, "#" + std::to_string(c), 52, rowTop + 30, 20);
        double ground = rowTop + rowH - 36;
        // The bound is the number of entries in shots and must change with it; the player 2 column
        // also starts from 11.
        for (int i = 0; i < 11; ++i) {
            double fx = 110 + i * cellW;
            // the floor line and the shadow where the match puts them
            cairo_new_path(cr);
            cairo_move_to(cr, fx - 55, ground);
            cairo_line_to(cr, fx + 65, ground);
            sheet.stroke(hex(0x7a8a9a), 1);
            put(sheet, pics.get("projection.png", 0), fx + 5, ground + 4);
            drawFigure(sheet, pics, o, shots[i].pose, shots[i].f, fx, ground, false);
            if (c == 0) label(sheet, shots[i].text, fx + 5, rowTop - 4 + 2, 12);
        }
        // player 2: mirrored, as the match shows the computer's figure
        double fx = 110 + 11 * cellW + 20;
        // The shadow's offset changes sign with the mirrored figure.
        put(sheet, pics.get("projection.png", 0), fx - 5, ground + 4);
        drawFigure(sheet, pics, o, Pose::Stand, 0, fx, ground, true);
        if (c == 0) label(sheet, "player 2", fx - 5, rowTop - 2, 12);
    }
    y += 10 * rowH + 40;

    heading(sheet, "Heads, bodies (selection and unlock screens), profiles, skill icons and beams", y);
    y += 50;
    for (int c = 0; c < 10; ++c) {
        double cx = 110 + c * 168;
        put(sheet, pics.get("head%04d.png", c), cx, y + 50);
        put(sheet, pics.get("body%04d.png", c), cx, y + 230);
        put(sheet, pics.get("profile%04d.png", c), cx - 36, y + 400, 80, 80);
        put(sheet, pics.get("skill_icon%02d.png", c), cx + 40, y + 400, 64, 64);
        put(sheet, pics.get("effect_light%02d.png", c), cx, y + 470, 160, 40);
    }
    y += 520;

    heading(sheet, "Items: list pictures 0-23 (rackets 0-11), with the equipment screen's dressed preview", y);
    y += 40;
    const char* kinds[] = {"hat%04d.png", "clothes%04d.png", "pants%04d.png", "shoes%04d.png", "racket%04d.png"};
    for (int k = 0; k < 5; ++k) {
        int count = k == 4 ? 12 : 24;
        for (int n = 0; n < count; ++n) {
            double cx = 70 + n * 72, cy = y + 50;
            sheet.roundRect(cx - 34, cy - 34, 68, 68, 10);
            sheet.fill(Rgba{1, 1, 1, 0.7});
            put(sheet, pics.get(kinds[k], n), cx, cy, 64, 64);
            if (k == 0) label(sheet, std::to_string(n), cx, y + 6, 11);
        }
        y += 84;
    }
    y += 10;
    for (int i = 0; i < 8; ++i) {
        // The jump of 2 after the fourth preview spreads the starting numbers over the whole
        // range: 0, 3, 6, 9, 14, 17, 20, 23. The last one wraps round to items 23, 0, 1, 2.
        int n = i * 3 + (i > 3 ? 2 : 0);
        Outfit o{{n % 24, (n + 1) % 24, (n + 2) % 24, (n + 3) % 24, (i * 3 / 2) % 12}, (i * 3) % 10};
        double cx = 120 + i * 210;
        sheet.roundRect(cx - 95, y, 190, 250, 16);
        sheet.fill(Rgba{1, 1, 1, 0.6});
        drawPreview(sheet, pics, o, cx, y + 135);
        label(sheet, "items ~" + std::to_string(n), cx, y + 240, 12);
    }
    y += 270;

    heading(sheet, "Effects and frame series", y);
    y += 30;
    struct Series {
        const char* pattern;
        int first, last;
        double maxSize;
    };
    const Series series[] = {
        {"effect00%02d.png", 0, 7, 120},  {"effect01%02d.png", 0, 11, 110}, {"effect04%02d.png", 0, 7, 120},
        {"effect05%02d.png", 0, 4, 120},  {"effect06%02d.png", 0, 8, 120},  {"effect07%02d.png", 0, 9, 120},
        {"effect08%02d.png", 0, 4, 120},  {"effect09%02d.png", 0, 13, 110}, {"halo00%02d.png", 0, 7, 120},
        {"halo01%02d.png", 0, 6, 120},    {"fire00%02d.png", 0, 5, 90},     {"BigSpark_mc00%02d.png", 1, 6, 90},
        {"DizzinessStar00%02d.png", 0, 5, 80}, {"power00%02d.png", 0, 2, 90}, {"touch00%02d.png", 0, 1, 90},
        {"BallNet%04d.png", 1, 6, 124},
    };
    // dark backdrop so the additive effects read as they do over the court
    for (const auto& s : series) {
        double rowH2 = s.maxSize + 16;
        sheet.roundRect(20, y, W - 40, rowH2, 10);
        sheet.fill(hex(0x1b2447));
        label(sheet, s.pattern, 120, y + 14, 12);
        for (int n = s.first; n <= s.last; ++n) {
            // Counting from the series' first frame starts those that begin at 1 in the same
            // column as the rest.
            double cx = 300 + (n - s.first) * (s.maxSize + 6);
            put(sheet, pics.get(s.pattern, n), cx, y + rowH2 / 2, s.maxSize, s.maxSize);
        }
        y += rowH2 + 6;
    }
    // singles of the skills and the court
    sheet.roundRect(20, y, W - 40, 200, 10);
    sheet.fill(hex(0x1b2447));
    const char* singles[] = {"fog.png", "props_bananas1.png", "question.png", "hiteff.png", "shuttlecock2.png",
                             "shuttlecock3.png", "face.png", "1player.png", "win.png", "lose.png"};
    for (int i = 0; i < 10; ++i) put(sheet, pics.get(singles[i], 0), 130 + i * 170, y + 100, 160, 180);
    y += 220;

    heading(sheet, "Courts (gameBg0-3) and number strips", y);
    y += 40;
    for (int i = 0; i < 4; ++i) put(sheet, pics.get("gameBg%d.png", i), 230 + i * 445, y + 130, 430, 300);
    y += 280;
    // These strips are painted directly rather than through the cache, so this array owns them
    // until the function returns.
    Picture strips[4] = {InterfacePainter::glyphStrip(10, 18, '/', "NumAtlas/moneyNumAtlas.png"),
                         InterfacePainter::glyphStrip(36, 60, '/', "NumAtlas/over_num_score.png"),
                         InterfacePainter::glyphStrip(30, 45, '0', "num_score.png"),
                         InterfacePainter::glyphStrip(16, 22, '0', "game_num_score.png")};
    sheet.roundRect(20, y, W - 40, 90, 10);
    sheet.fill(hex(0x1b2447));
    double x = 40;
    for (auto& s : strips) {
        put(sheet, s.get(), x + s->width() / 2.0, y + 45);
        x += s->width() + 40;
    }
    // keep only the part of the sheet that was used
    Canvas used(W, int(y) + 110);
    // The final height is y plus 110: the 90 pixels of the strip panel, which y has not yet
    // passed, and a margin of 20.
    cairo_set_source_surface(used.cr(), sheet.surface(), 0, 0);
    cairo_paint(used.cr());
    std::string error;
    if (!used.writePng(path, error)) {
        std::fprintf(stderr, "content tool: %s\n", error.c_str());
        return false;
    }
    return true;
}
