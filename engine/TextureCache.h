// TextureCache.h: the pictures loaded from files, by key. The key is the file name as the
// game asks for it ("loading.png", "NumAtlas/moneyNumAtlas.png"); the cache holds one
// reference to each texture, sprites and sprite frames hold the others.
#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of the file (looked up along the search paths), loaded on first use.
    // Null, with a log line, when the file is missing or not a picture.
    Texture2D* addImage(const std::string& path);
    // Caches a texture made elsewhere under `key` (replacing any texture of that key).
    void addTexture(Texture2D* texture, const std::string& key);
    // Null when no texture is cached under the key.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds (no sprite, no sprite frame).
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return textures_.size(); }
    // Logs one line per texture (key, references, size) and a total.
    void dumpCachedTextureInfo() const;

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
