// ContentCheck.cpp: the resource tree and match content checks run at start.
#include "app/ContentCheck.h"

#include <sys/stat.h>

#include "GBox2d/GB2ShapeCache.h"
#include "data/DatabaseFile.h"
#include "engine/io/FileUtils.h"
#include "engine/render/FrameList.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

// The shapes the net, both figures, their rackets and the shuttlecock are built from.
const char* const kActorShapes[] = {"player1", "racket", "shuttlecock2", "BallNet"};
// The atlases holding the court's actors, the pad and the figures' equipment.
const char* const kMatchAtlases[] = {"gameUI", "gameEquip"};

// stat follows symbolic links, so a link to a directory passes as one. When stat itself fails, for
// instance because the path is absent, the answer is false as well.
bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An empty name stays empty, since a lone "/" would turn it into the root directory. "res" becomes
// "res/", and "res/" is returned unchanged.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Where a resource is, or where it was looked for first when no search path has it.
std::string whereIs(const std::string& name) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (files.isFileExist(name)) return files.fullPathForFilename(name);
    // The result serves as a label for messages, so naming one likely place is enough. Path and
    // name are joined as they are, which means the separator has to be part of the search path.
    const std::vector<std::string>& paths = files.getSearchPaths();
    return paths.empty() ? name : paths.front() + name;
}

// Whether a picture would load, and its size. Kept encoded (headless), a checked picture is
// cheap and the match takes it from the texture cache; otherwise it is only inspected, not
// decoded: its pixels are the match's loading screen's work, not the start's.
bool pictureLoads(const std::string& name, int& width, int& height) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (engine::Texture2D::isDecodeOnDemand() || cache->getTextureForKey(name)) {
        const engine::Texture2D* texture = cache->addImage(name);
        if (!texture) return false;
        width = texture->getPixelsWide();
        height = texture->getPixelsHigh();
        return true;
    }
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance().getDataFromFile(name);
    return !bytes.empty() && engine::Texture2D::inspectImageData(bytes.data(), bytes.size(), name, width, height);
}

}  // namespace

// The closing nullptr ends the loop in checkResourceTree, because the header declares the array
// without a size. New names go before it.
const char* const ContentCheck::kKeyFiles[] = {"HeroPhysics.plist",    "gameUI.plist",         "gameUI.png",
                                               "rallyhawk.db",         "fonts/EN_strings.xml", "fonts/CN_strings.xml",
                                               nullptr};

// Stops at the first thing that is absent, so `problem` describes one fault; on success it is left
// as the caller passed it.
bool ContentCheck::checkResourceTree(const std::string& dir, std::string& problem) {
    if (dir.empty() || !isDirectory(dir)) {
        problem = "the resource directory " + (dir.empty() ? std::string("\"\"") : dir) + " does not exist";
        return false;
    }
    const std::string base = withSlash(dir);
    for (const char* const* file = kKeyFiles; *file; ++file) {
        // Presence as a regular file is all that is tested here. An empty or damaged key file
        // still passes this step.
        if (!isRegularFile(base + *file)) {
            problem = base + *file + " is missing: " + dir + " does not hold the game's content";
            return false;
        }
    }
    return true;
}

bool ContentCheck::checkMatchContent(std::string& problem) {
    if (!checkDatabase(problem)) return false;
    if (!checkShapes(problem)) return false;
    for (const char* atlas : kMatchAtlases)
        if (!checkAtlas(atlas, problem)) return false;
    return true;
}

bool ContentCheck::checkDatabase(std::string& problem) {
    // Read-only: an installed game's resources are not the player's to write.
    const std::string path = whereIs("rallyhawk.db");
    std::string why;
    switch (DatabaseFile::examine(path, true, why)) {
    case DatabaseFile::State::Readable: return true;
    case DatabaseFile::State::Unreadable: problem = "the packaged database " + path + " is " + why; return false;
    case DatabaseFile::State::Unknown: problem = "the packaged database " + path + " cannot be opened"; return false;
    }
    return false;
}

bool ContentCheck::checkShapes(std::string& problem) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string name = "HeroPhysics.plist";
    const std::string path = whereIs(name);
    // The read goes by the bare name through FileUtils; `path` is the label for the messages and
    // for the shape parser.
    const std::vector<unsigned char> bytes = files.getDataFromFile(name);
    if (bytes.empty()) {
        problem = "the body shape file " + path + " is missing or empty";
        return false;
    }
    // A cache of its own: the game's shared one is filled by the match as it starts.
    gbox2d::GB2ShapeCache shapes;
    // No result is looked at here. Whether the parse produced anything usable is judged by the
    // loop below, which is why its message says "unreadable or incomplete".
    shapes.addShapesWithData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), path);
    for (const char* shape : kActorShapes) {
        // A shape that exists by name but has no fixtures is refused too, because a Box2D body
        // without fixtures collides with nothing.
        if (!shapes.hasShape(shape) || shapes.fixtureCount(shape) == 0) {
            problem = "the body shape file " + path + " has no usable shape \"" + shape + "\" (unreadable or incomplete)";
            return false;
        }
    }
    return true;
}

bool ContentCheck::checkAtlas(const std::string& name, std::string& problem) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string listName = name + ".plist";
    const std::string listPath = whereIs(listName);
    const std::string text = files.getStringFromFile(listName);
    engine::FrameList list;
    if (text.empty()) {
        problem = "the atlas frame list " + listPath + " is missing or empty";
        return false;
    }
    if (!engine::FrameList::parse(text.data(), text.size(), listPath, list) || list.frames.empty()) {
        problem = "the atlas frame list " + listPath + " cannot be read (no frames)";
        return false;
    }
    const std::string pictureName = name + ".png";
    const std::string picturePath = whereIs(pictureName);
    int pixelsWide = 0, pixelsHigh = 0;
    if (!pictureLoads(pictureName, pixelsWide, pixelsHigh)) {
        problem = "the atlas picture " + picturePath + " is missing or cannot be decoded";
        return false;
    }
    const float w = static_cast<float>(pixelsWide);
    const float h = static_cast<float>(pixelsHigh);
    for (const engine::FrameList::Frame& f : list.frames) {
        const float fw = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float fh = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x + fw > w || f.rect.origin.y + fh > h) {
            problem = "the atlas picture " + picturePath + " (" + std::to_string(pixelsWide) + " x " +
                      std::to_string(pixelsHigh) + " pixels) is cut: frame \"" + f.name + "\" of " +
                      listPath + " lies outside it";
            return false;
        }
    }
    // The match loads this list next: it need not be read again.
    engine::SpriteFrameCache::getInstance()->keepFrameList(listName, std::move(list));
    return true;
}
