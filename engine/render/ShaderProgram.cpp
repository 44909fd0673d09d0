// ShaderProgram.cpp: the named program, its sources and bindings, linked through the backend.
#include "engine/render/ShaderProgram.h"

namespace engine {
namespace {
// Holds a program's sources and attribute slots as data and passes the program itself to one
// linker shared by all programs. Callers set sources, bind attributes, link, then refresh
// uniforms, in that order. The linker is a plain pointer that is not deleted here, so whoever
// installs it must keep it alive or set null.
ShaderProgram::Linker* g_linker = nullptr;
}

void ShaderProgram::setLinker(Linker* linker) { g_linker = linker; }
ShaderProgram::Linker* ShaderProgram::linker() { return g_linker; }

ShaderProgram* ShaderProgram::create(const std::string& key) {
    auto* p = new ShaderProgram(key);
    p->autorelease();
    return p;
}

ShaderProgram* ShaderProgram::createWithSources(const std::string& key, const std::string& vertexSource,
                                                const std::string& fragmentSource) {
    auto* p = new ShaderProgram(key);
    p->setSources(vertexSource, fragmentSource);
    p->autorelease();
    return p;
}

ShaderProgram::~ShaderProgram() = default;

void ShaderProgram::setSources(const std::string& vertexSource, const std::string& fragmentSource) {
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    attributes_.clear();
    linked_ = false;
    ++revision_;
}

void ShaderProgram::addAttribute(const std::string& name, unsigned index) {
    // Rebinding a name moves it to the new slot, so each name appears once in the list.
    for (auto& a : attributes_) {
        if (a.first == name) {
            a.second = index;
            return;
        }
    }
    attributes_.emplace_back(name, index);
}

bool ShaderProgram::link() {
    // Both counters rise before the linker runs, so it sees the new revision, and a failed link
    // counts too.
    ++linkCount_;
    ++revision_;
    linked_ = g_linker ? g_linker->link(*this) : true;
    return linked_;
}

void ShaderProgram::updateUniforms() {
    if (g_linker) g_linker->updateUniforms(*this);
}

}  // namespace engine
