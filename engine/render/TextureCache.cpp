// TextureCache.cpp: loading pictures once and letting them go when unused.
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#ifdef __GLIBC__
#include <malloc.h>
#endif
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

// Pixels still being decoded on a prefetch worker, for a texture made before they are done.
// Pixels the worker could not give (a picture it skipped as the cache was emptied, a file it
// could not read) are decoded here once more when taken.
class TextureCache::ArrivingPixels : public Texture2D::PixelSource {
public:
    ArrivingPixels(std::future<Decoded> decoded, std::string full, std::string path)
        : decoded_(std::move(decoded)), full_(std::move(full)), path_(std::move(path)) {}
    bool isReady() const override {
        return decoded_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    bool take(std::vector<uint8_t>& rgba, int& width, int& height) override {
        Decoded d = decoded_.get();
        if (!d.ok) d = decodeFile(full_, path_);
        if (!d.ok) return false;
        rgba = std::move(d.rgba);
        width = d.width;
        height = d.height;
        return true;
    }

private:
    std::future<Decoded> decoded_;
    std::string full_, path_;
};

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Texture2D* t = getTextureForKey(path)) return t;
    auto pending = pending_.find(path);
    if (pending != pending_.end() &&
        pending->second.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        // Still on the worker: a texture of the picture's size now, its pixels when first
        // asked for (the frame that only needs the frames does not wait for the decoder).
        const std::string full = FileUtils::getInstance().fullPathForFilename(path);
        unsigned char header[64];
        size_t got = 0;
        if (FILE* f = std::fopen(full.c_str(), "rb")) {
            got = std::fread(header, 1, sizeof header, f);
            std::fclose(f);
        }
        int w = 0, h = 0;
        if (Texture2D::sizeFromHeader(header, got, w, h)) {
            auto source = std::make_unique<ArrivingPixels>(std::move(pending->second), full, path);
            pending_.erase(pending);
            if (Texture2D* t = Texture2D::createArriving(w, h, std::move(source), path)) {
                addTexture(t, path);
                return t;
            }
            pending = pending_.end();  // out of range: the ordinary way below reports it
        }
    }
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
    std::vector<unsigned char> data = FileUtils::getInstance().getDataFromFile(path);
    if (data.empty()) {
        logError("TextureCache: cannot read %s", path.c_str());
        ResourceReporter::report(ResourceKind::Picture, path);
        return nullptr;
    }
    Texture2D* t = Texture2D::createWithImageData(std::move(data), path);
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
    bool released = false;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
            released = true;
        } else {
            ++it;
        }
    }
#ifdef __GLIBC__
    // Called between screens: what the screen left behind (its pictures, and the many small
    // blocks of its nodes and bodies) goes back to the system, rather than staying in the
    // allocator's heap for the rest of the session.
    if (released) malloc_trim(0);
#else
    (void)released;
#endif
}

TextureCache::Decoded TextureCache::decodeFile(const std::string& full, const std::string& path) {
    Decoded out;
    std::vector<unsigned char> data;
    if (FILE* f = std::fopen(full.c_str(), "rb")) {
        unsigned char buffer[1 << 16];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + n);
        std::fclose(f);
    }
    std::string error;
    out.ok = !data.empty() && Texture2D::decodeImage(data.data(), data.size(), path, out.rgba, out.width, out.height, error);
    return out;
}

void TextureCache::prefetchImage(const std::string& path) { prefetchImages({path}); }

void TextureCache::prefetchImages(const std::vector<std::string>& paths) {
    // Pictures kept encoded until read (headless) gain nothing from an early decode.
    if (Texture2D::isDecodeOnDemand()) return;
    // Workers that are done are let go.
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(),
                                  [](const Worker& w) {
                                      return w.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                  }),
                   workers_.end());
    struct Job {
        std::string path, full;
        std::promise<Decoded> result;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    FileUtils& files = FileUtils::getInstance();
    for (const std::string& path : paths) {
        if (path.empty() || getTextureForKey(path) || pending_.count(path) || !files.isFileExist(path)) continue;
        if (std::any_of(jobs->begin(), jobs->end(), [&](const Job& j) { return j.path == path; })) continue;
        jobs->push_back(Job{path, files.fullPathForFilename(path), {}});
    }
    if (jobs->empty()) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Without threads (the WebAssembly build) each picture is read in place when it is wanted.
    for (Job& job : *jobs)
        pending_.emplace(job.path, std::async(std::launch::deferred,
                                              [full = job.full, path = job.path]() { return decodeFile(full, path); }));
    return;
#endif
    for (Job& job : *jobs) pending_.emplace(job.path, job.result.get_future());
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The worker owns its jobs (copies of the names) and touches nothing shared.
    workers_.push_back(Worker{cancel, std::async(std::launch::async, [jobs, cancel]() {
                                  for (Job& job : *jobs)
                                      job.result.set_value(*cancel ? Decoded{} : decodeFile(job.full, job.path));
                              })});
}

bool TextureCache::isPrefetchBusy(const std::string& path) const {
    auto it = pending_.find(path);
    // A deferred read (no threads) is done in place when asked for: never busy.
    return it != pending_.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

void TextureCache::removeAllTextures() {
    pending_.clear();
    for (Worker& w : workers_) *w.cancel = true;
    for (Worker& w : workers_) w.done.wait();
    workers_.clear();
    // Textures still shown stay alive through their sprites; only the cache lets go.
    for (auto& [key, texture] : textures_) texture->release();
    textures_.clear();
}

std::vector<std::pair<std::string, size_t>> TextureCache::textureSizes() const {
    std::vector<std::pair<std::string, size_t>> sizes;
    for (const auto& [key, t] : textures_)
        sizes.emplace_back(key, static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getPixelsHigh()) * 4);
    return sizes;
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
