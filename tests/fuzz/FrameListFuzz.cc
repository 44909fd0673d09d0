// FrameListFuzz.cc: libFuzzer target for frame lists. Any bytes must give a refused list or
// frames that keep the reader's promises (positive sizes inside the declared texture, an
// untrimmed size at least the frame's, a texture name inside the list's folder), and the
// sprite-frame cache must load, show and drop them without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/FrameList.h"
#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)silenced;

    const char* text = reinterpret_cast<const char*>(data);
    engine::FrameList list;
    if (engine::FrameList::parse(text, size, "fuzz.plist", list)) {
        if (!list.texture.empty() && !engine::FrameList::isSafeRelativePath(list.texture)) std::abort();
        for (const auto& f : list.frames) {
            if (f.name.empty() || f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width <= 0 ||
                f.rect.size.height <= 0 || f.sourceSize.width < f.rect.size.width ||
                f.sourceSize.height < f.rect.size.height)
                std::abort();
            const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
            const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
            if (list.textureSize.width > 0 && (f.rect.origin.x + w > list.textureSize.width ||
                                               f.rect.origin.y + h > list.textureSize.height))
                std::abort();
        }
    }

    // The same bytes through the cache, with a small texture every frame must fit in.
    engine::Texture2D* texture = engine::Texture2D::createWithPixels(std::vector<uint8_t>(64 * 64 * 4, 255), 64, 64);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithData(text, size, "fuzz.plist", texture)) {
        for (const auto& f : list.frames) {
            if (engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(f.name)) {
                const engine::Quad& q = s->getLocalQuad();
                for (const engine::Vertex* v : {&q.bl, &q.br, &q.tl, &q.tr})
                    if (v->texCoord.x < -1e-4f || v->texCoord.x > 1.0001f || v->texCoord.y < -1e-4f ||
                        v->texCoord.y > 1.0001f)
                        std::abort();
            }
        }
    }
    cache->removeSpriteFramesFromFile("fuzz.plist");
    if (cache->getSpriteFrameCount() != 0) std::abort();
    engine::AutoreleasePool::current().drain();
    return 0;
}
