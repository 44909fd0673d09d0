// ContactSheet.h: one large PNG for looking at the content as a player would: every
// character assembled from its jointed parts in each pose (from the part and pose tables, as
// the game assembles them), every head and body, a page of each item kind with dressed
// previews, the effects and frame series, the courts and the number strips.
#pragma once

#include <string>

class ContactSheet {
public:
    static bool write(const std::string& path);
};
