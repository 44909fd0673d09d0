// GLProgram.cpp: compiling and linking GLSL ES 1.00 programs.
#include "engine/render/gl/GLProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in this length, so 1 means an empty log just as 0 does.
    if (length <= 1) return "";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 once the failure is logged and the shader deleted; otherwise the caller owns the
// shader and must delete it.
GLuint compile(GLenum type, const std::string& source, const std::string& key) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("GLProgram: the %s stage of %s does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 key.c_str(), infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GLProgram* GLProgram::get(const ShaderProgram& program, const std::shared_ptr<bool>& life, bool& built) {
    built = false;
    if (program.getVertexSource().empty() || program.getFragmentSource().empty()) return nullptr;
    auto* current = dynamic_cast<GLProgram*>(program.getBackendData());
    // Compares the shared pointers, not the flags they point to: contextRecreated makes a new
    // flag, so a program built under the old one no longer matches and is built again. A changed
    // revision does the same within one context.
    if (!current || current->life_ != life || current->revision_ != program.getRevision()) {
        build(program, life);
        built = true;
        current = dynamic_cast<GLProgram*>(program.getBackendData());
    }
    return current;
}

bool GLProgram::build(const ShaderProgram& program, const std::shared_ptr<bool>& life) {
    const std::string& key = program.getKey();
    GLuint name = 0;
    if (program.getVertexSource().empty() || program.getFragmentSource().empty()) {
        logError("GLProgram: %s has no sources", key.c_str());
    } else {
        const GLuint vs = compile(GL_VERTEX_SHADER, program.getVertexSource(), key);
        // Skipped when the vertex stage failed, so only that first error is logged.
        const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, program.getFragmentSource(), key) : 0;
        if (vs && fs) {
            name = glCreateProgram();
            glAttachShader(name, vs);
            glAttachShader(name, fs);
            // Attribute locations take effect at the next link, so they must be bound before
            // glLinkProgram.
            for (const auto& [attribute, index] : program.getAttributes())
                glBindAttribLocation(name, index, attribute.c_str());
            glLinkProgram(name);
            GLint ok = GL_FALSE;
            glGetProgramiv(name, GL_LINK_STATUS, &ok);
            if (ok != GL_TRUE) {
                logError("GLProgram: %s does not link: %s", key.c_str(), infoLog(name, true).c_str());
                glDeleteProgram(name);
                name = 0;
            }
        }
        // The program keeps what it needs; the stages go once it is linked.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
    }
    // Stored even when name is 0: with the revision and life recorded, get finds it current and
    // does not compile and log the same failure again at every batch.
    auto* built = new GLProgram(name, program.getRevision(), life);
    built->updateUniforms();
    program.setBackendData(std::unique_ptr<BackendResource>(built));
    return name != 0;
}

void GLProgram::updateUniforms() {
    if (!name_) return;
    projection_ = glGetUniformLocation(name_, ShaderCache::kUniformProjection);
    texture_ = glGetUniformLocation(name_, ShaderCache::kUniformTexture);
    alphaValue_ = glGetUniformLocation(name_, ShaderCache::kUniformAlphaValue);
    // A value other than the current frame's serial makes GLRenderer::useProgram send the
    // projection matrix again, which a newly linked program needs because its uniforms start at
    // zero.
    projectionSerial = 0;
    if (texture_ >= 0) {
        GLint previous = 0;
        // glUniform1i writes to the program in use, so this one is swapped in briefly and the
        // previous one put back, keeping the renderer's boundProgram_ true.
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(name_);
        glUniform1i(texture_, 0);
        glUseProgram(static_cast<GLuint>(previous));
    }
}

GLProgram::~GLProgram() {
    // The flag turns false when the renderer goes or its context is replaced. The name is then
    // left alone, since in a new context the same number may belong to another program.
    if (name_ && life_ && *life_) glDeleteProgram(name_);
}

}  // namespace engine

