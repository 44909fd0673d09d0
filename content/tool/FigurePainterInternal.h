// FigurePainterInternal.h: what the figure painter's files share: the drawing helpers (current
// user space, y down), the side-view part sizes, and every drawing and picture function, so
// the heads, the side-view parts and the front views can each live in a file of their own.
#pragma once

#include <cairo.h>

#include "Palette.h"
#include "PictureBook.h"

namespace figurepaint {

constexpr double kPi = 3.14159265358979323846;

// Clips to the current path, runs the decoration, and restores.
template <typename F>
void within(cairo_t* cr, F&& decorate) {
    cairo_save(cr);
    cairo_clip(cr);
    decorate();
    cairo_restore(cr);
}

// Side-view parts are drawn in the pixels of their own pictures (y down). Pivots are where the
// figure's part table puts each anchor.

struct PartSize {
    int w, h;
    double ax, ay;  // anchor, y measured from the bottom as the engine does
    double px() const { return ax * w; }
    double py() const { return (1 - ay) * h; }
};

inline const PartSize kHead{90, 80, 0.56, 0.34};
inline const PartSize kHat{70, 46, 0.5, 0.5};
inline const PartSize kTrunk{30, 34, 0.614, 0.906};
inline const PartSize kArmR{12, 28, 0.5, 0.914};
inline const PartSize kArmL{12, 28, 0.563, 0.89};
inline const PartSize kHandR{12, 14, 0.575, 0.82};
inline const PartSize kHandL{12, 14, 0.5176, 0.852};
inline const PartSize kButtock{30, 18, 0.483, 0.732};
inline const PartSize kLegL{13, 29, 0.489, 0.654};
inline const PartSize kLegR{13, 25, 0.525, 0.7225};
inline const PartSize kFootL{20, 10, 0.323, 0.91};
// The rear shoe is drawn turned (see footPicture): its toe rises 5 above the ankle, and the
// anchor leaves only 0.066 of the height above it, hence the tall, mostly clear picture.
inline const PartSize kFootR{26, 92, 0.454, 0.934};
inline const PartSize kRacket{54, 68, 0.29, 0.1};
// The back (left) limbs are a little darker, as the light comes from the upper left and they
// stand behind the body.
inline constexpr double kFar = 0.84;

// Drawing helpers (FigurePainter.cpp)
void paintStyled(cairo_t* cr, const Rgba& base, double y0, double y1, double lw, double darkness = 1.0);
void paintFlat(cairo_t* cr, const Rgba& c, double lw = 0);
void paintFlat(cairo_t* cr, const Rgba& c, double lw, const Rgba& lineColour);
void tubePath(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry, double turnRad = 0);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double w);
void gem(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
void decorate(cairo_t* cr, const ItemLook& l, double x0, double y0, double x1, double y1, bool vertical);

// Heads (FigurePainterHeads.cpp)
void drawHead(cairo_t* cr, const CharacterLook& c, double cx, double cy, double radius, double turn, bool neck);
Picture headPicture(int character);

// Side-view parts, rackets and hats (FigurePainterParts.cpp)
void drawSleeve(cairo_t* cr, const ItemLook& l, double sx, double sy, double wx, double wy, double far);
void drawGlove(cairo_t* cr, const ItemLook& l, double px, double py, double fx, double fy, double far);
Picture armPicture(int item, bool right);
Picture handPicture(int item, bool right);
Picture trunkPicture(int item);
Picture buttockPicture(int item);
Picture legPicture(int item, bool right);
void drawShoe(cairo_t* cr, const ItemLook& l, double x0, double y0, double w, double h, double far);
Picture footPicture(int item, bool right);
void drawRacket(cairo_t* cr, const ItemLook& l, double gx, double gy, double length, double angleDeg);
Picture racketPicture(int item);
void drawHat(cairo_t* cr, const ItemLook& l, double cx, double by, double r, double turn);
Picture hatPartPicture(int item);

// Front views and list pictures (FigurePainterFronts.cpp)
void previewSpace(cairo_t* cr, double ox, double oy);
void previewHead(cairo_t* cr, const CharacterLook& c);
void torsoPath(cairo_t* cr);
void legsPath(cairo_t* cr, double bottom);
void drawBody(cairo_t* cr, const CharacterLook& c);
void drawPreviewClothes(cairo_t* cr, const ItemLook& l);
void drawPreviewPants(cairo_t* cr, const ItemLook& l);
void drawPreviewShoes(cairo_t* cr, const ItemLook& l);
Picture bodyPicture(int character);
Picture previewClothesPicture(int item);
Picture previewPantsPicture(int item);
Picture previewShoesPicture(int item);
Picture previewHatPicture(int item);
Picture profilePicture(int character);
Picture listHatPicture(int item);
Picture listClothesPicture(int item);
Picture listPantsPicture(int item);
Picture listShoesPicture(int item);

}  // namespace figurepaint
