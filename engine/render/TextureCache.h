// TextureCache.h: the pictures loaded from files, by key. The key is the file name as the
// game asks for it ("loading.png", "NumAtlas/moneyNumAtlas.png"); the cache holds one
// reference to each texture, sprites and sprite frames hold the others.
#pragma once

#include <cstdint>
#include <future>
#include <map>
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
    // A picture prefetched with prefetchImage is taken from its worker (waiting for it if it
    // is not done yet).
    Texture2D* addImage(const std::string& path);
    // Starts reading and decoding the picture file on a worker thread, so that a later
    // addImage of the same path only has to take the finished pixels: a loading screen
    // decodes its next atlas while the frames go on. Nothing when the picture is cached or
    // already on its way. A file that cannot be read or decoded there is left to addImage,
    // which reports it as usual.
    void prefetchImage(const std::string& path);
    bool isPrefetching(const std::string& path) const { return pending_.count(path) != 0; }
    // Drops a prefetch nobody is going to ask for (waiting for its worker to finish).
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
    // Also waits for and drops the pictures still being prefetched.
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
    std::map<std::string, std::future<Decoded>> pending_;
};

}  // namespace engine
