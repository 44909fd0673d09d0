// TextureCache.h: the pictures loaded from files, by key. The key is the file name as the
// game asks for it ("loading.png", "NumAtlas/moneyNumAtlas.png"); the cache holds one
// reference to each texture, sprites and sprite frames hold the others.
#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the file (looked up along the search paths), loaded on first use.
    // Null, with a log line, when the file is missing or not a picture.
    // A picture prefetched with prefetchImage is taken from its worker; while the worker is
    // not done yet the texture comes at once, of the picture's size, its pixels arriving
    // (Texture2D::createArriving: asking for them waits for the worker).
    Texture2D* addImage(const std::string& path);
    // Starts reading and decoding the picture file on a worker thread, so that a later
    // addImage of the same path only has to take the finished pixels: a loading screen
    // decodes its next atlas while the frames go on. Nothing when the picture is cached or
    // already on its way. A file that cannot be read or decoded there is left to addImage,
    // which reports it as usual.
    void prefetchImage(const std::string& path);
    // The same for a list, decoded one after another in its order on a single worker, so a
    // loading screen can start on everything it will need at once without many threads
    // competing with the frames.
    void prefetchImages(const std::vector<std::string>& paths);
    bool isPrefetching(const std::string& path) const { return pending_.count(path) != 0; }
    // True while the picture's worker is still decoding, so an addImage now would wait for
    // it; false when it is done, or when nothing is on its way for the path.
    bool isPrefetchBusy(const std::string& path) const;
    // Drops a prefetch nobody is going to ask for (its pixels are let go once decoded).
    void forgetPrefetch(const std::string& path) { pending_.erase(path); }
    // Caches a texture made elsewhere under `key` (replacing any texture of that key).
    void addTexture(Texture2D* texture, const std::string& key);
    // Null when no texture is cached under the key.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds (no sprite, no sprite frame); the memory
    // freed goes back to the system.
    void removeUnusedTextures();
    // Also drops the pictures still being prefetched (their workers stop and are waited for).
    void removeAllTextures();

    size_t getTextureCount() const { return textures_.size(); }
    // Each cached texture's key and the bytes of its pixels (width x height x 4), by key.
    std::vector<std::pair<std::string, size_t>> textureSizes() const;
    // Logs one line per texture (key, references, size) and a total.
    void dumpCachedTextureInfo() const;

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
    struct Decoded {
        bool ok = false;
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
    };
    static Decoded decodeFile(const std::string& full, const std::string& path);
    class ArrivingPixels;
    std::map<std::string, std::future<Decoded>> pending_;
    // The workers of prefetchImages, with the flag that tells one to skip what is left.
    struct Worker {
        std::shared_ptr<std::atomic<bool>> cancel;
        std::future<void> done;
    };
    std::vector<Worker> workers_;
};

}  // namespace engine
