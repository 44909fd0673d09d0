// GB2ShapeCache.h: the body shape file ("HeroPhysics.plist") read into ready Box2D fixture
// definitions per body name, and the anchor point each body's sprite needs to line up.
//
// The file is an XML property list drawn in a shape editor: "metadata" (format 1 and the
// file's own ptm_ratio, file units per metre) and "bodies", one entry per body name, each
// with an "anchorpoint" and its "fixtures" (material, filter, optional id, and either
// "polygons" of 3 to 8 points or a "circle"). Coordinates are divided by the ptm ratio.
// Loading never stops the program: faults are reported as assertions and skipped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Types.h"

class b2Body;

namespace engine {
class String;
}

namespace gbox2d {

class BodyDef;

class GB2ShapeCache {
public:
    // The process-wide cache, created on first call.
    static GB2ShapeCache* sharedGB2ShapeCache();

    // A cache of its own (the shared one is the game's); fixtures made from it must not
    // outlive it, since their ids are its text objects.
    GB2ShapeCache();
    ~GB2ShapeCache();
    GB2ShapeCache(const GB2ShapeCache&) = delete;
    GB2ShapeCache& operator=(const GB2ShapeCache&) = delete;

    bool init();

    // Adds the bodies of a shape file (resource or absolute path); a body name already
    // present is replaced and its old definition freed.
    void addShapesWithFile(const std::string& plist);
    // The same from bytes in memory; `origin` names the source in log lines.
    void addShapesWithData(const char* data, size_t size, const std::string& origin);

    // One fixture on `body` for each fixture definition of `shape`, in file order; an
    // unknown name adds nothing, and so does a world inside its step (reported).
    void addFixturesToBody(b2Body* body, const std::string& shape) const;

    // The sprite anchor of `shape`; (0.5, 0.5), the sprite's centre, for an unknown name.
    engine::Vec2 anchorPointForShape(const std::string& shape) const;

    bool hasShape(const std::string& shape) const { return shapeObjects_.count(shape) != 0; }
    size_t shapeCount() const { return shapeObjects_.size(); }
    std::vector<std::string> shapeNames() const;
    // Fixture definitions stored under `shape` (0 for an unknown name).
    size_t fixtureCount(const std::string& shape) const;
    float getPtmRatio() const { return ptmRatio_; }

    // Deletes the shared cache at process exit.
    class GC {
    public:
        ~GC();
    };

private:
    // The one text object for an id: ids stay valid for the cache's life, however often a
    // file is loaded again.
    engine::String* internId(const std::string& text);

    std::map<std::string, BodyDef*> shapeObjects_;
    float ptmRatio_ = 0.0f;
    std::map<std::string, engine::String*> ids_;
};

}  // namespace gbox2d
