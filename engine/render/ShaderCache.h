// ShaderCache.h: the drawing programs by name. The standard programs are made when the cache
// is first used: the textured program every sprite carries, the untextured colour program,
// the alpha-test program of clipping with a threshold, the grey program for locked items,
// and the plain textured program (no vertex colour) the GL backend draws opaque white
// batches of the textured program with. Programs stay the same objects for the whole run:
// reloading after the graphics context was recreated resets their sources and bindings in
// place, so nodes keep theirs.
#pragma once

#include <map>
#include <string>

namespace engine {

class ShaderProgram;

class ShaderCache {
public:
    static constexpr const char* kPositionTextureColor = "ShaderPositionTextureColor";
    static constexpr const char* kPositionColor = "ShaderPositionColor";
    static constexpr const char* kPositionTextureColorAlphaTest = "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* kPositionTextureGray = "ShaderPositionTextureGray";
    static constexpr const char* kPositionTexture = "ShaderPositionTexture";

    // The uniforms the standard programs use.
    static constexpr const char* kUniformProjection = "u_projection";
    static constexpr const char* kUniformTexture = "u_texture";
    static constexpr const char* kUniformAlphaValue = "u_alphaValue";

    static ShaderCache* getInstance();

    // The program under `key`, null when there is none.
    ShaderProgram* getProgram(const std::string& key) const;
    // Caches a program under `key`, replacing (and releasing) any previous one.
    void addProgram(ShaderProgram* program, const std::string& key);
    // Puts every standard program back to its sources and bindings and links it again
    // (after the graphics context was recreated).
    void reloadDefaultShaders();
    // Links every cached program (a backend calls this once its context is ready).
    void linkAll();
    // Links the cached programs that are not linked yet (a backend that built only what its
    // first frame draws with catches up on the rest this way).
    void linkPending();

private:
    ShaderCache();
    void loadDefaultShaders();
    static void resetStandard(ShaderProgram* program, const std::string& key);
    std::map<std::string, ShaderProgram*> programs_;
};

}  // namespace engine
