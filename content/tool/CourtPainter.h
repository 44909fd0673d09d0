// CourtPainter.h: the places and the things on the court: the four match backgrounds and
// their small-screen forms, the title and shop backgrounds, the net and its shake frames,
// the shuttlecocks, the floor shadow and the invisible base pictures of the physics bodies.
#pragma once

class PictureBook;

class CourtPainter {
public:
    static void registerAll(PictureBook& book);
};
