// TextureCache.cpp: loading pictures once and letting them go when unused.
#include "engine/render/TextureCache.h"

#include <cstdio>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/core/ResourceReporter.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures released at process exit must not reach a dead cache.
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* t = getTextureForKey(path)) return t;
    auto pending = pending_.find(path);
    if (pending != pending_.end()) {
        Decoded decoded = pending->second.get();
        pending_.erase(pending);
        if (decoded.ok) {
            if (Texture2D* t = Texture2D::createWithPixels(std::move(decoded.rgba), decoded.width, decoded.height)) {
                addTexture(t, path);
                return t;
            }
        }
        // Read or decoded in vain: the ordinary way below reports what is wrong.
    }
    const std::vector<unsigned char> data = FileUtils::getInstance().getDataFromFile(path);
    if (data.empty()) {
        logError("TextureCache: cannot read %s", path.c_str());
        ResourceReporter::report(ResourceKind::Picture, path);
        return nullptr;
    }
    Texture2D* t = Texture2D::createWithImageData(data.data(), data.size(), path);
    if (!t) return nullptr;  // the decoder has reported it
    addTexture(t, path);
    return t;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    texture->retain();
    texture->setKey(key);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second->release();
        it->second = texture;
    } else {
        textures_.emplace(key, texture);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::prefetchImage(const std::string& path) {
    if (path.empty() || getTextureForKey(path) || pending_.count(path)) return;
    // Pictures kept encoded until read (headless) gain nothing from an early decode.
    if (Texture2D::isDecodeOnDemand()) return;
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(path)) return;
    const std::string full = files.fullPathForFilename(path);
    // The worker owns copies of its names and touches nothing shared.
    // Without threads (the WebAssembly build) the picture is read in place when it is wanted.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::launch kHow = std::launch::deferred;
#else
    constexpr std::launch kHow = std::launch::async;
#endif
    pending_.emplace(path, std::async(kHow, [full, path]() {
                         Decoded out;
                         std::vector<unsigned char> data;
                         if (FILE* f = std::fopen(full.c_str(), "rb")) {
                             unsigned char buffer[1 << 16];
                             size_t n = 0;
                             while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
                             std::fclose(f);
                         }
                         std::string error;
                         out.ok = !data.empty() &&
                                  Texture2D::decodeImage(data.data(), data.size(), path, out.rgba, out.width, out.height, error);
                         return out;
                     }));
}

void TextureCache::removeAllTextures() {
    pending_.clear();
    // Textures still shown stay alive through their sprites; only the cache lets go.
    for (auto& [key, texture] : textures_) texture->release();
    textures_.clear();
}

void TextureCache::dumpCachedTextureInfo() const {
    size_t bytes = 0;
    for (const auto& [key, t] : textures_) {
        const size_t size = static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getPixelsHigh()) * 4;
        bytes += size;
        log("\"%s\" rc=%u %d x %d = %zu KB", key.c_str(), t->getReferenceCount(), t->getPixelsWide(),
            t->getPixelsHigh(), size / 1024);
    }
    log("TextureCache: %zu textures, %zu KB", textures_.size(), bytes / 1024);
}

}  // namespace engine
