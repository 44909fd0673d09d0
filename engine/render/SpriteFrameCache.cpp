// SpriteFrameCache.cpp: loading atlases' frame lists and forgetting them again.
#include "engine/render/SpriteFrameCache.h"

#include "engine/io/FileUtils.h"
#include "engine/render/FrameList.h"
#include "engine/core/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Turns frame lists into named sprite frames over a single texture. The loads obtain a parsed list
// and a texture, then meet in loadList, which drops what the same origin brought earlier and files
// each frame through store. Two maps work together: frames_ holds one reference per frame and the
// list it came from, while framesByFile_ holds the names each list brought. The second can name
// frames that are gone or replaced, so removal by file checks the first before releasing anything.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts only after the last slash: "ui/a.plist" gives "ui/a.png", while "ui.v2/a" has no
// extension to cut and gives "ui.v2/a.png".
std::string withExtension(const std::string& path, const char* ext) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                                 ? path.substr(0, dot)
                                 : path;
    return base + ext;
}

}  // namespace

bool SpriteFrameCache::readList(const std::string& plist, FrameList& list) {
    auto kept = kept_.find(plist);
    if (kept != kept_.end()) {
        list = std::move(kept->second);
        // The kept list is spent here even if the texture then fails to load, so a retry reads the
        // file.
        kept_.erase(kept);
        return true;
    }
    const std::string text = FileUtils::getInstance().getStringFromFile(plist);
    if (text.empty()) {
        logError("SpriteFrameCache: cannot read %s", plist.c_str());
        return false;
    }
    return FrameList::parse(text.data(), text.size(), plist, list);
}

void SpriteFrameCache::keepFrameList(const std::string& plist, FrameList list) {
    if (!plist.empty()) kept_[plist] = std::move(list);
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FrameList list;
    if (!readList(plist, list)) return false;
    // The name in the list is relative to the list's own folder: "ui/a.plist" naming "b.png" loads
    // "ui/b.png".
    const std::string textureFile =
        list.texture.empty() ? withExtension(plist, ".png") : folderOf(plist) + list.texture;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logError("SpriteFrameCache: no texture %s for %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return loadList(list, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    FrameList list;
    if (!readList(plist, list)) return false;
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        logError("SpriteFrameCache: no texture %s for %s", textureFile.c_str(), plist.c_str());
        return false;
    }
    return loadList(list, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    FrameList list;
    // The texture is tested first, so a null one does not use up a kept list.
    if (!texture || !readList(plist, list)) return false;
    return loadList(list, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithData(const char* data, size_t size, const std::string& origin,
                                               Texture2D* texture) {
    FrameList list;
    if (!texture || !FrameList::parse(data, size, origin, list)) return false;
    return loadList(list, origin, texture);
}

bool SpriteFrameCache::loadList(const FrameList& list, const std::string& origin, Texture2D* texture) {
    // Old frames go only now, with the new list and texture in hand, so a load that failed earlier
    // leaves them in place.
    removeSpriteFramesFromFile(origin);
    const Size texSize(static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    // The solid point needs two pixels of room to the right and below. In a 2048 wide texture x =
    // 2046 passes and becomes about 0.999; 2047 is ignored and the load carries on.
    if (list.hasSolid && texSize.width > 0.f && texSize.height > 0.f && list.solidPixel.x + 2.f <= texSize.width &&
        list.solidPixel.y + 2.f <= texSize.height)
        texture->setSolidTexel(Vec2(list.solidPixel.x / texSize.width, list.solidPixel.y / texSize.height));
    // This creates the entry even if every frame is skipped, so isFileLoaded is true after any
    // completed load.
    std::vector<std::string>& names = framesByFile_[origin];
    for (const FrameList::Frame& f : list.frames) {
        // The rect keeps the upright size, and a rotated frame swaps its sides in the texture: 60
        // x 20 at x = 100 spans 20 across, up to 120, and 60 down.
        const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x + w > texSize.width || f.rect.origin.y + h > texSize.height) {
            log("SpriteFrameCache: %s: frame \"%s\" lies outside its %d x %d texture", origin.c_str(),
                f.name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.sourceSize);
        store(frame, f.name, origin);
        names.push_back(f.name);
    }
    return true;
}

// With an empty file name the frame belongs to no named list, so removing such a list leaves it
// alone.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) { store(frame, name, ""); }

void SpriteFrameCache::store(SpriteFrame* frame, const std::string& name, const std::string& file) {
    if (!frame || name.empty()) return;
    // Retained before the old entry is released: storing the same frame again under its name would
    // otherwise drop the last reference and destroy it.
    frame->retain();
    frame->setName(name);
    Entry& e = frames_[name];
    if (e.frame) e.frame->release();
    e.frame = frame;
    e.file = file;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is not retained for the caller, who must retain it to keep it past a removal.
    return it == frames_.end() ? nullptr : it->second.frame;
}

// The name stays in framesByFile_, where a later removal by file finds no entry and passes over
// it.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second.frame->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesByFile_.find(plist);
    if (it == framesByFile_.end()) return;
    for (const std::string& name : it->second) {
        // A later list may have replaced the frame under this name; that one stays.
        auto f = frames_.find(name);
        if (f != frames_.end() && f->second.file == plist) removeSpriteFrameByName(name);
    }
    framesByFile_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Entries hold raw pointers, so clearing the map alone would leak the cache's references.
    for (auto& [name, e] : frames_) e.frame->release();
    frames_.clear();
    framesByFile_.clear();
    kept_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference. framesByFile_ is left untouched, so
        // isFileLoaded stays true even for a list whose frames all go here.
        if (it->second.frame->getReferenceCount() == 1) {
            it->second.frame->release();
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
