// SpriteFrameCache.h: the sprite frames of the loaded atlases, by frame name. Loading an
// atlas reads its frame list "N.plist" (see FrameList) and its texture, the file the list's
// metadata names beside it, or "N.png" when it names none. Frames are remembered by the
// file that brought them, so a screen can drop exactly the atlases it loaded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/FrameList.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds the frames of a frame list; false (with a log line) when the list or its texture
    // cannot be read. Loading a list again replaces its frames.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The same from a frame list in memory (`origin` names it and groups its frames).
    bool addSpriteFramesWithData(const char* data, size_t size, const std::string& origin, Texture2D* texture);

    // Keeps a frame list already read for the next load of the same file, which then does not
    // read it again (the checks at start read lists the match loads straight after). A kept
    // list goes with that load, or with removeSpriteFrames().
    void keepFrameList(const std::string& plist, FrameList list);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops the frames the list brought (nothing when it was never loaded).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops frames no sprite or animation holds.
    void removeUnusedSpriteFrames();

    size_t getSpriteFrameCount() const { return frames_.size(); }
    bool isFileLoaded(const std::string& plist) const { return framesByFile_.count(plist) != 0; }

private:
    SpriteFrameCache() = default;
    // The kept list of `plist` (taken out of keeping), else the file read now.
    bool readList(const std::string& plist, FrameList& list);
    bool loadList(const FrameList& list, const std::string& origin, Texture2D* texture);
    void store(SpriteFrame* frame, const std::string& name, const std::string& file);
    struct Entry {
        SpriteFrame* frame = nullptr;
        std::string file;  // the list that brought it, "" for frames added by hand
    };
    std::map<std::string, Entry> frames_;
    std::map<std::string, std::vector<std::string>> framesByFile_;
    std::map<std::string, FrameList> kept_;
};

}  // namespace engine
