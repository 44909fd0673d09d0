// ShaderCache.cpp: the standard programs' GLSL ES 1.00 sources and the cache by name.
#include "engine/render/ShaderCache.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {

// Positions arrive in design points; the projection maps the design area onto the viewport.
const char* const kTexturedVertex = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kTexturedFragment = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The textured program's pixels where every vertex is opaque white (the colour would multiply
// by one): the GL backend draws such batches with it, a varying and a multiply per pixel less.
const char* const kPlainTexturedVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* const kPlainTexturedFragment = R"(precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

// Locked items: NTSC luma of the picture; tint and opacity of the vertex do not apply.
const char* const kGrayFragment = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

// Stencils with an alpha threshold: transparent parts of the stencil picture do not cut.
const char* const kAlphaTestFragment = R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 color = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaValue) discard;
    gl_FragColor = color;
}
)";

const char* const kColorVertex = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kColorFragment = R"(precision mediump float;
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

struct StandardProgram {
    const char* key;
    const char* vertex;
    const char* fragment;
};

const StandardProgram kStandard[] = {
    {ShaderCache::kPositionTextureColor, kTexturedVertex, kTexturedFragment},
    {ShaderCache::kPositionColor, kColorVertex, kColorFragment},
    {ShaderCache::kPositionTextureColorAlphaTest, kTexturedVertex, kAlphaTestFragment},
    {ShaderCache::kPositionTextureGray, kTexturedVertex, kGrayFragment},
    {ShaderCache::kPositionTexture, kPlainTexturedVertex, kPlainTexturedFragment},
};

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    // Never destroyed: sprites released at process exit still point at their programs.
    static ShaderCache* cache = new ShaderCache();
    return cache;
}

ShaderCache::ShaderCache() { loadDefaultShaders(); }

void ShaderCache::resetStandard(ShaderProgram* program, const std::string& key) {
    for (const auto& s : kStandard) {
        if (key != s.key) continue;
        program->setSources(s.vertex, s.fragment);
        program->addAttribute("a_position", ShaderProgram::kAttribPosition);
        program->addAttribute("a_color", ShaderProgram::kAttribColor);
        program->addAttribute("a_texCoord", ShaderProgram::kAttribTexCoord);
    }
}

void ShaderCache::loadDefaultShaders() {
    for (const auto& s : kStandard) {
        ShaderProgram* p = ShaderProgram::createWithSources(s.key, s.vertex, s.fragment);
        resetStandard(p, s.key);
        addProgram(p, s.key);
    }
}

void ShaderCache::reloadDefaultShaders() {
    for (const auto& s : kStandard) {
        auto it = programs_.find(s.key);
        if (it == programs_.end()) continue;
        resetStandard(it->second, s.key);
        if (!it->second->link()) logError("ShaderCache: cannot rebuild %s", s.key);
        it->second->updateUniforms();
    }
}

void ShaderCache::linkAll() {
    for (auto& [key, program] : programs_) {
        if (program->getVertexSource().empty()) continue;
        if (!program->link()) logError("ShaderCache: cannot build %s", key.c_str());
        program->updateUniforms();
    }
}

void ShaderCache::linkPending() {
    for (auto& [key, program] : programs_) {
        if (program->getVertexSource().empty() || program->isLinked()) continue;
        if (!program->link()) logError("ShaderCache: cannot build %s", key.c_str());
        program->updateUniforms();
    }
}

ShaderProgram* ShaderCache::getProgram(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second;
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
    if (!program) return;
    program->retain();
    auto it = programs_.find(key);
    if (it != programs_.end()) {
        it->second->release();
        it->second = program;
    } else {
        programs_.emplace(key, program);
    }
}

}  // namespace engine
