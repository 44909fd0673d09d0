// ContentBuilder.h: draws every picture of the table on a few threads and writes the
// Resources tree: single files, atlases and character-atlas strips.
#pragma once

#include "Manifest.h"

#include <string>

class ContentBuilder {
public:
    ContentBuilder(const Manifest& manifest, std::string outDir, int threads);
    // False (with messages on stderr) when a name cannot be drawn or a file cannot be written.
    bool build();

private:
    const Manifest& manifest_;
    std::string outDir_;
    int threads_;
};
