// GLProgram.h: the compiled GL program kept beside a ShaderProgram, with the locations of
// the standard uniforms. Like GLTexture it belongs to one context and is rebuilt in a new
// one; a program that failed to build keeps name 0 until its sources or bindings change.
#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "engine/render/BackendResource.h"

namespace engine {

class ShaderProgram;

class GLProgram : public BackendResource {
public:
    // The built program of `program` in the context of `life`, building it when needed;
    // null when it has no sources. Check name() for a failed build. `built` tells whether
    // it was built just now (which may leave another program in use).
    static GLProgram* get(const ShaderProgram& program, const std::shared_ptr<bool>& life, bool& built);
    // Compiles and links now with the program's attribute bindings; false on failure.
    static bool build(const ShaderProgram& program, const std::shared_ptr<bool>& life);
    ~GLProgram() override;

    GLuint name() const { return name_; }
    GLint projectionLocation() const { return projection_; }
    GLint textureLocation() const { return texture_; }
    GLint alphaValueLocation() const { return alphaValue_; }
    // Reads the uniform locations again and points the sampler at unit 0.
    void updateUniforms();

    // The frame whose projection the program last received (the renderer's counter).
    unsigned projectionSerial = 0;

private:
    GLProgram(GLuint name, unsigned revision, std::shared_ptr<bool> life)
        : name_(name), revision_(revision), life_(std::move(life)) {}
    GLuint name_ = 0;
    unsigned revision_ = 0;
    std::shared_ptr<bool> life_;
    GLint projection_ = -1;
    GLint texture_ = -1;
    GLint alphaValue_ = -1;
};

}  // namespace engine
