// FigurePainter.h: everything of the player figures and their equipment: the twelve jointed
// parts per item, heads and hats, rackets, the preview pieces and full bodies of the
// equipment screen, profiles and the list pictures of the item grid.
//
// Parts are side views facing right, drawn around the anchor points of the figure's part
// table so that the pose table assembles them; previews and bodies are front views laid out
// for the preview's part offsets. One look per item number (Palette) keeps all of them alike.
#pragma once

class PictureBook;

class FigurePainter {
public:
    static void registerAll(PictureBook& book);
};
