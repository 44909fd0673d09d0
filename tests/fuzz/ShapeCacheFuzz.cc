// ShapeCacheFuzz.cc: libFuzzer target for the body shape file loader. Any bytes must load
// (or be refused) without a crash or a leak, and every fixture the loader keeps must be one
// Box2D accepts on a dynamic and on a static body.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <box2d/box2d.h>

#include "GBox2d/GB2ShapeCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace {

void checkFixture(const b2Fixture* f) {
    const float d = f->GetDensity();
    if (!std::isfinite(d) || d < 0.0f || !std::isfinite(f->GetFriction())) std::abort();
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        if (p->m_count < 3 || p->m_count > b2_maxPolygonVertices) std::abort();
        for (int i = 0; i < p->m_count; ++i)
            if (!std::isfinite(p->m_vertices[i].x) || !std::isfinite(p->m_vertices[i].y)) std::abort();
    } else if (shape->GetType() == b2Shape::e_circle) {
        if (!std::isfinite(shape->m_radius) || shape->m_radius < 0.0f) std::abort();
    } else {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Faults are the normal case here; printing them would only slow the fuzzer down.
    static const bool silenced = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)silenced;

    {
        gbox2d::GB2ShapeCache cache;
        cache.addShapesWithData(reinterpret_cast<const char*>(data), size, "fuzz");
        b2World world(b2Vec2(0.0f, -50.0f));
        for (const std::string& name : cache.shapeNames()) {
            for (const b2BodyType type : {b2_dynamicBody, b2_staticBody}) {
                b2BodyDef bd;
                bd.type = type;
                b2Body* body = world.CreateBody(&bd);
                cache.addFixturesToBody(body, name);
                for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) checkFixture(f);
                if (!std::isfinite(body->GetMass()) || body->GetMass() < 0.0f) std::abort();
                if (!std::isfinite(body->GetInertia()) || body->GetInertia() < 0.0f) std::abort();
            }
        }
    }
    // Fixture ids are engine objects handed out autoreleased.
    engine::AutoreleasePool::current().drain();
    return 0;
}
