// InterfacePainterInternal.h: what the interface painter's files share: the house colours, the
// icon kinds, bilingual words, the drawing helpers (glyph paint, buttons, panels, lettering),
// the icons and every screen picture, so each topic can live in a file of its own.
#pragma once

#include <cairo.h>

#include <string>

#include "Palette.h"
#include "PictureBook.h"

namespace uipaint {

inline constexpr double kPi = 3.14159265358979323846;
// Channels run from 0 to 1 in the order red, green, blue, alpha. This is also the default fill of
// glyphPaint, caption and wordPicture, so a change here reaches every call that leaves the fill
// out.
inline const Rgba kWhite{1, 1, 1, 1};
inline const Rgba kInk = hex(0x2a1c3a);

// Icons: white glyphs with a dark outline, centred on (cx, cy), about `s` across.
enum class Icon {
    Star, Question, Note, NoteOff, Grid, Trophy, Back, Play, Pause, Home, Replay, Close, Chevron,
    Up, Racket, Left, Right, Robot, Pad, Lock, Coin, Check, Film, Exclaim, Sad
};

// Holds bare pointers and owns no text, so the strings must outlive the struct. String literals
// do.
struct Words {
    const char* en;
    const char* cn;
};

// Helpers (InterfacePainter.cpp)
void glyphPaint(cairo_t* cr, double s, const Rgba& fill = kWhite);
void thickStroke(cairo_t* cr, double s, double width);
// Boxes are given by their top left corner and size, in canvas pixels with y growing downwards.
void buttonShape(Canvas& cv, double x, double y, double w, double h, double r, const Rgba& c, bool pressed);
// Unlike buttonShape, this one takes a centre and a radius: (70, 104) with r 28 covers x 42 to 98.
void roundButton(Canvas& cv, double cx, double cy, double r, const Rgba& c, bool pressed);
// Default arguments belong to these declarations; repeating them in the definition would not
// compile.
Picture iconButton(int size, Icon ic, const Rgba& c, bool pressed = false, double iconScale = 0.55);
void creamPanel(Canvas& cv, double x, double y, double w, double h, double r);
void bluePanel(Canvas& cv, double x, double y, double w, double h, double r);
void well(Canvas& cv, double x, double y, double w, double h, double r, const Rgba& c);
Face faceFor(bool chinese);
// The position is the centre of the text. The text and the chinese flag are separate arguments, so
// a caller has to choose both from the same condition.
void caption(Canvas& cv, const std::string& t, bool chinese, double size, double cx, double cy, const Rgba& outline, double maxWidth, const Rgba& fill = kWhite);
Picture wordPicture(const Words& w, bool chinese, int width, int height, double size, const Rgba& outline, const Rgba& fill = kWhite);

// Icons and skill badges (InterfacePainterIcons.cpp)
bool iconSign(Canvas& cv, Icon which, double cx, double cy, double s, cairo_t* cr, double h);
bool iconArrow(Canvas& cv, Icon which, double cx, double cy, double s, cairo_t* cr, double h);
bool iconThing(Canvas& cv, Icon which, double cx, double cy, double s, cairo_t* cr, double h);
void icon(Canvas& cv, Icon which, double cx, double cy, double s);
bool skillGlyphFirst(Canvas& cv, int n, double cx, double cy, double s, cairo_t* cr, const CharacterLook& c, double h);
bool skillGlyphSecond(Canvas& cv, int n, double cx, double cy, double s, cairo_t* cr, const CharacterLook& c, double h);
void skillGlyph(Canvas& cv, int n, double cx, double cy, double s);
Picture skillIcon(int n);

// The screens' pictures (InterfacePainterScreens.cpp)
Picture loadingMascot();
Picture progressBg();
Picture progressMask();
Picture startSign(bool chinese, bool pressed);
Picture logoPicture(bool chinese);
Picture helpPicture(bool chinese);
Picture tipBubble();
Picture speechBubble();
Picture pointResult(bool won);
Picture scoreboard();
Picture meterFrame();
Picture meterHalo();
Picture barFill(int w, int h, const Rgba& a, const Rgba& b);
Picture smallCaptionStars();
Picture playerTip();
Picture faceEmote();
Picture arrowSide();
// false gives a half star, not an empty one.
Picture starPic(bool full);
Picture padlock(int w, int h);
Picture chooseBg();
// coinX is the coin's centre across the panel; zero or less leaves the coin out.
Picture goldPanel(int w, int h, double coinX);
Picture dialogBox(int w, int h);
Picture equipPanel();
Picture propsBox(bool highlight);
Picture tabButton(bool selected);
Picture checkBadge();
Picture itemDialog();
Picture wideButtonBg(bool pressed);
// Here the icon and colour come before the size, while iconButton takes its size first.
Picture wideIconButton(Icon ic, const Rgba& c, int w, int h);
Picture titleTrophy(bool won);
Picture titleHalo(bool won);
Picture overScoreBg();
Picture labelIcon(Icon ic, bool right);
Picture videoButton(bool on);
Picture videoTitle(bool chinese);
Picture pauseButton(Icon ic, const Rgba& c);
Picture gameButton(Icon ic, const Rgba& c, bool pressed);
Picture controlToggle(bool automatic);

}  // namespace uipaint
