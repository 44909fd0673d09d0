// write_icons.cpp: a build step: writes the game's icon as PNGs for the desktop icon theme,
// one per size: write_icons DIR SIZE... writes DIR/SIZExSIZE/rallyhawk.png.
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/desktop/WindowIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
        return 64;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "write_icons: bad size '%s'\n", argv[i]);
            return 64;
        }
        const std::string dir = std::string(argv[1]) + "/" + argv[i] + "x" + argv[i];
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string path = dir + "/rallyhawk.png";
        if (!stbi_write_png(path.c_str(), size, size, 4, WindowIcon::rgba(size).data(), size * 4)) {
            std::fprintf(stderr, "write_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
