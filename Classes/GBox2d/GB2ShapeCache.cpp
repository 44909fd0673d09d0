// GB2ShapeCache.cpp: reading the body shape file and building fixtures from it.
//
// Sections: 1. the cache's records; 2. reading values the way the shape editor writes them;
// 3. shapes Box2D can take; 4. loading; 5. fixtures, anchors and the shared instance.
#include "GBox2d/GB2ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/String.h"
#include "engine/core/Value.h"

namespace gbox2d {

// ---------------------------------------------------------------------------------------
// 1. Records: one BodyDef per body name, holding its fixture definitions in file order.
// ---------------------------------------------------------------------------------------

class FixtureDef {
public:
    FixtureDef() = default;
    FixtureDef(const FixtureDef&) = delete;
    FixtureDef& operator=(const FixtureDef&) = delete;
    ~FixtureDef() { delete fixture.shape; }

    FixtureDef* next = nullptr;
    // Its shape is owned by this record; Box2D copies it into every fixture made from it.
    b2FixtureDef fixture;
};

class BodyDef {
public:
    BodyDef() = default;
    BodyDef(const BodyDef&) = delete;
    BodyDef& operator=(const BodyDef&) = delete;
    ~BodyDef() {
        while (fixtures) {
            FixtureDef* next = fixtures->next;
            delete fixtures;
            fixtures = next;
        }
    }

    FixtureDef* fixtures = nullptr;
    engine::Vec2 anchorPoint;
};

namespace {

constexpr const char* kSource = "Classes/GBox2d/GB2ShapeCache";
constexpr const char* kFunction = "addShapesWithFile";

// Every fault of a shape file is reported as the loader's assertion and then skipped.
void reportFault(int line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void reportFault(int line, const char* format, ...) {
    char message[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    engine::assertReport(message, kSource, kFunction, line);
}

// ---------------------------------------------------------------------------------------
// 2. Values. The shape editor writes numbers as text; true and false count as "1" and "0".
// ---------------------------------------------------------------------------------------

std::string textOf(const engine::Value& v) {
    if (v.getType() == engine::Value::Type::Bool) return v.asBool() ? "1" : "0";
    return v.asString();
}

// A decimal integer; the filter fields keep only its low 16 bits.
long long readInteger(const engine::Value& v) { return std::strtoll(textOf(v).c_str(), nullptr, 10); }

// A decimal real read in double precision and then rounded to float, as a <real> element
// is: the same digits give the same float whether the editor wrote them as a real or a text.
float readReal(const engine::Value& v) {
    switch (v.getType()) {
        case engine::Value::Type::Real:
        case engine::Value::Type::Integer: return v.asFloat();
        default: return static_cast<float>(std::strtod(textOf(v).c_str(), nullptr));
    }
}

bool readBoolean(const engine::Value& v) {
    const std::string text = textOf(v);
    return !(text.empty() || text == "0" || text == "false");
}

// "{x, y}"; anything missing reads as 0. Each value is read as readReal reads a text.
b2Vec2 readPoint(const engine::Value& v) {
    const std::string text = textOf(v);
    const size_t open = text.find('{');
    if (open == std::string::npos) return b2Vec2(0.0f, 0.0f);
    const size_t comma = text.find(',', open);
    if (comma == std::string::npos) return b2Vec2(0.0f, 0.0f);
    return b2Vec2(static_cast<float>(std::strtod(text.c_str() + open + 1, nullptr)),
                  static_cast<float>(std::strtod(text.c_str() + comma + 1, nullptr)));
}

// ---------------------------------------------------------------------------------------
// 3. Shapes and materials Box2D can take. Box2D asserts (and in a build with assertions
// aborts) on polygons it cannot hull and on bodies whose inertia comes out non-positive,
// so every shape is checked the way Box2D will see it before it gets there.
// ---------------------------------------------------------------------------------------

// Far beyond any court (the screen is about 35 m wide); a coordinate past this is a broken
// file, and keeps every mass and inertia sum of a body finite.
constexpr float kMaxExtentMetres = 1.0e4f;
// Kilograms per square metre; the game's materials are a few units.
constexpr float kMaxDensity = 1.0e6f;
// A polygon's area must stay this share of its squared extent, far above rounding.
constexpr float kMinAreaShareOfExtent = 1.0e-5f;
// A fixture's inertia about its own centroid must stay this share of its inertia about the
// body origin: below it, single precision cancels the body's inertia down to zero or less.
constexpr float kMinCentroidalInertiaShare = 1.0e-4f;

bool finite(const b2Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool withinReach(const b2Vec2& p) { return std::fabs(p.x) <= kMaxExtentMetres && std::fabs(p.y) <= kMaxExtentMetres; }

bool materialUsable(const b2FixtureDef& m) {
    return std::isfinite(m.density) && m.density >= 0.0f && m.density <= kMaxDensity && std::isfinite(m.friction) &&
           m.friction >= 0.0f && std::isfinite(m.restitution);
}

float cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when the points weld into at least three distinct ones whose convex hull has an
// area well clear of Box2D's smallest, and of the rounding of an area computed across the
// polygon's extent (a sliver's area can come out of any sign in single precision).
bool hullable(const b2Vec2* points, int count) {
    b2Vec2 unique[b2_maxPolygonVertices];
    int n = 0;
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (int i = 0; i < count; ++i) {
        bool distinct = true;
        for (int j = 0; j < n; ++j) {
            if (b2DistanceSquared(points[i], unique[j]) <= weld) {
                distinct = false;
                break;
            }
        }
        if (distinct) unique[n++] = points[i];
    }
    if (n < 3) return false;

    // Monotone chain over the distinct points, strict turns only.
    for (int i = 1; i < n; ++i) {
        for (int j = i; j > 0; --j) {
            const b2Vec2& a = unique[j - 1];
            const b2Vec2& b = unique[j];
            if (a.x < b.x || (a.x == b.x && a.y <= b.y)) break;
            std::swap(unique[j - 1], unique[j]);
        }
    }
    b2Vec2 hull[2 * b2_maxPolygonVertices];
    int h = 0;
    for (int i = 0; i < n; ++i) {
        while (h >= 2 && cross(hull[h - 2], hull[h - 1], unique[i]) <= 0.0f) --h;
        hull[h++] = unique[i];
    }
    for (int i = n - 2, lower = h + 1; i >= 0; --i) {
        while (h >= lower && cross(hull[h - 2], hull[h - 1], unique[i]) <= 0.0f) --h;
        hull[h++] = unique[i];
    }
    --h;  // the first point closes the chain
    if (h < 3) return false;

    float area = 0.0f;
    float extent2 = 0.0f;
    for (int i = 1; i < h; ++i) {
        extent2 = std::max(extent2, b2DistanceSquared(hull[0], hull[i]));
        if (i + 1 < h) area += 0.5f * cross(hull[0], hull[i], hull[i + 1]);
    }
    return std::isfinite(area) && area > 4.0f * b2_epsilon && area > kMinAreaShareOfExtent * extent2;
}

// The shape's mass data as a body will sum it (density 1: the checks scale with density).
bool massUsable(const b2Shape& shape) {
    b2MassData md;
    shape.ComputeMass(&md, 1.0f);
    if (!std::isfinite(md.mass) || !std::isfinite(md.I) || !finite(md.center)) return false;
    const float centroidal = md.I - md.mass * b2Dot(md.center, md.center);
    return centroidal >= kMinCentroidalInertiaShare * md.I;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// 4. Loading.
// ---------------------------------------------------------------------------------------

GB2ShapeCache::GB2ShapeCache() = default;

GB2ShapeCache::~GB2ShapeCache() {
    for (auto& entry : shapeObjects_) delete entry.second;
    for (auto& entry : ids_) entry.second->release();
}

bool GB2ShapeCache::init() { return true; }

engine::String* GB2ShapeCache::internId(const std::string& text) {
    auto it = ids_.find(text);
    if (it != ids_.end()) return it->second;
    // Owned by the cache alone: an autoreleased id would outlive a cache destroyed before the
    // first frame's drain (the start-up check's cache, on a run that stops there), and leak.
    engine::String* id = engine::String::createRetained(text);
    ids_.emplace(text, id);
    return id;
}

void GB2ShapeCache::addShapesWithFile(const std::string& plist) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plist);
    if (!files.isFileExist(path)) {
        reportFault(__LINE__, "Shape-file not found");
        return;
    }
    const std::vector<unsigned char> bytes = files.getDataFromFile(path);
    addShapesWithData(reinterpret_cast<const char*>(bytes.data()), bytes.size(), plist);
}

void GB2ShapeCache::addShapesWithData(const char* data, size_t size, const std::string& origin) {
    const engine::ValueMap dict = size ? engine::dictionaryFromData(data, size, origin) : engine::ValueMap();
    if (dict.empty()) {
        reportFault(__LINE__, "plist file empty or not existing");
        return;
    }

    const engine::ValueMap& metadata = engine::valueForKey(dict, "metadata").asValueMap();
    ptmRatio_ = readReal(engine::valueForKey(metadata, "ptm_ratio"));
    if (readInteger(engine::valueForKey(metadata, "format")) != 1) reportFault(__LINE__, "Format not supported");

    const engine::ValueMap& bodies = engine::valueForKey(dict, "bodies").asValueMap();
    if (bodies.empty()) return;

    for (const auto& [bodyName, bodyValue] : bodies) {
        const engine::ValueMap& bodyData = bodyValue.asValueMap();
        auto* bodyDef = new BodyDef();
        const b2Vec2 anchor = readPoint(engine::valueForKey(bodyData, "anchorpoint"));
        bodyDef->anchorPoint = engine::Vec2(anchor.x, anchor.y);
        FixtureDef** tail = &bodyDef->fixtures;
        const auto append = [&tail](FixtureDef* fixtureDef) {
            *tail = fixtureDef;
            tail = &fixtureDef->next;
        };

        const engine::ValueVector& fixtures = engine::valueForKey(bodyData, "fixtures").asValueVector();
        for (const engine::Value& fixtureValue : fixtures) {
            const engine::ValueMap& fixtureData = fixtureValue.asValueMap();

            b2FixtureDef material;
            material.filter.categoryBits =
                static_cast<uint16>(readInteger(engine::valueForKey(fixtureData, "filter_categoryBits")));
            material.filter.maskBits =
                static_cast<uint16>(readInteger(engine::valueForKey(fixtureData, "filter_maskBits")));
            material.filter.groupIndex = static_cast<int16>(
                static_cast<uint16>(readInteger(engine::valueForKey(fixtureData, "filter_groupIndex"))));
            material.friction = readReal(engine::valueForKey(fixtureData, "friction"));
            material.density = readReal(engine::valueForKey(fixtureData, "density"));
            material.restitution = readReal(engine::valueForKey(fixtureData, "restitution"));
            material.isSensor = readBoolean(engine::valueForKey(fixtureData, "isSensor"));
            const engine::Value& idValue = engine::valueForKey(fixtureData, "id");
            if (!idValue.isNull()) material.userData.pointer = reinterpret_cast<uintptr_t>(internId(idValue.asString()));

            const std::string type = engine::valueForKey(fixtureData, "fixture_type").asString();
            // Box2D asserts on a negative or non-finite density; a negative friction mixes into
            // NaN, and NaN spreads through every contact of the body.
            if ((type == "POLYGON" || type == "CIRCLE") && !materialUsable(material)) {
                reportFault(__LINE__, "Fixture of %s skipped: density, friction or restitution out of range",
                            bodyName.c_str());
            } else if (type == "POLYGON") {
                const engine::ValueVector& polygons = engine::valueForKey(fixtureData, "polygons").asValueVector();
                for (const engine::Value& polygonValue : polygons) {
                    const engine::ValueVector& points = polygonValue.asValueVector();
                    const int count = static_cast<int>(points.size());
                    if (count < 3 || count > b2_maxPolygonVertices) {
                        reportFault(__LINE__, "Polygon of %s skipped: %d vertices, 3 to %d allowed",
                                    bodyName.c_str(), count, b2_maxPolygonVertices);
                        continue;
                    }
                    b2Vec2 vertices[b2_maxPolygonVertices];
                    bool inReach = true;
                    for (int i = 0; i < count; ++i) {
                        const b2Vec2 p = readPoint(points[static_cast<size_t>(i)]);
                        vertices[i].Set(p.x / ptmRatio_, p.y / ptmRatio_);
                        inReach = inReach && finite(vertices[i]) && withinReach(vertices[i]);
                    }
                    if (!inReach) {
                        reportFault(__LINE__, "Polygon of %s skipped: vertex out of range", bodyName.c_str());
                        continue;
                    }
                    if (!hullable(vertices, count)) {
                        reportFault(__LINE__, "Polygon of %s skipped: no area Box2D can use", bodyName.c_str());
                        continue;
                    }
                    auto* polygon = new b2PolygonShape();
                    polygon->Set(vertices, count);
                    if (!massUsable(*polygon)) {
                        delete polygon;
                        reportFault(__LINE__, "Polygon of %s skipped: too thin for its distance from the body origin",
                                    bodyName.c_str());
                        continue;
                    }
                    auto* fixtureDef = new FixtureDef();
                    fixtureDef->fixture = material;
                    fixtureDef->fixture.shape = polygon;
                    append(fixtureDef);
                }
            } else if (type == "CIRCLE") {
                const engine::ValueMap& circleData = engine::valueForKey(fixtureData, "circle").asValueMap();
                const float radius = readReal(engine::valueForKey(circleData, "radius")) / ptmRatio_;
                const b2Vec2 p = readPoint(engine::valueForKey(circleData, "position"));
                const b2Vec2 centre(p.x / ptmRatio_, p.y / ptmRatio_);
                b2CircleShape probe;
                probe.m_radius = radius;
                probe.m_p = centre;
                if (!std::isfinite(radius) || radius < 0.0f || radius > kMaxExtentMetres || !finite(centre) ||
                    !withinReach(centre) || !massUsable(probe)) {
                    reportFault(__LINE__, "Circle of %s skipped: radius or centre out of range", bodyName.c_str());
                } else {
                    auto* circle = new b2CircleShape(probe);
                    auto* fixtureDef = new FixtureDef();
                    fixtureDef->fixture = material;
                    fixtureDef->fixture.shape = circle;
                    append(fixtureDef);
                }
            } else {
                reportFault(__LINE__, "Unknown fixtureType");
            }
        }

        if (fixtures.empty()) {
            // Stored once per fixture entry: a body without entries is not stored at all.
            delete bodyDef;
            continue;
        }
        BodyDef*& slot = shapeObjects_[bodyName];
        if (slot != bodyDef) delete slot;  // a reloaded body replaces (and frees) the old one
        slot = bodyDef;
    }
}

// ---------------------------------------------------------------------------------------
// 5. Fixtures, anchors, the shared instance.
// ---------------------------------------------------------------------------------------

void GB2ShapeCache::addFixturesToBody(b2Body* body, const std::string& shape) const {
    if (!body) return;
    // Box2D aborts on a fixture created inside the step.
    if (body->GetWorld()->IsLocked()) {
        engine::assertReport("the physics world is locked inside its step", kSource, "addFixturesToBody", __LINE__);
        return;
    }
    auto it = shapeObjects_.find(shape);
    if (it == shapeObjects_.end()) return;
    for (const FixtureDef* fixtureDef = it->second->fixtures; fixtureDef; fixtureDef = fixtureDef->next)
        body->CreateFixture(&fixtureDef->fixture);
}

engine::Vec2 GB2ShapeCache::anchorPointForShape(const std::string& shape) const {
    auto it = shapeObjects_.find(shape);
    return it == shapeObjects_.end() ? engine::Vec2(0.5f, 0.5f) : it->second->anchorPoint;
}

std::vector<std::string> GB2ShapeCache::shapeNames() const {
    std::vector<std::string> names;
    names.reserve(shapeObjects_.size());
    for (const auto& entry : shapeObjects_) names.push_back(entry.first);
    return names;
}

size_t GB2ShapeCache::fixtureCount(const std::string& shape) const {
    auto it = shapeObjects_.find(shape);
    if (it == shapeObjects_.end()) return 0;
    size_t n = 0;
    for (const FixtureDef* f = it->second->fixtures; f; f = f->next) ++n;
    return n;
}

namespace {
GB2ShapeCache* g_sharedShapeCache = nullptr;
}  // namespace

GB2ShapeCache* GB2ShapeCache::sharedGB2ShapeCache() {
    if (!g_sharedShapeCache) {
        g_sharedShapeCache = new GB2ShapeCache();
        g_sharedShapeCache->init();
    }
    return g_sharedShapeCache;
}

GB2ShapeCache::GC::~GC() {
    delete g_sharedShapeCache;
    g_sharedShapeCache = nullptr;
}

namespace {
GB2ShapeCache::GC g_shapeCacheGC;
}  // namespace

}  // namespace gbox2d
