// ShaderProgram.cpp: the named program handle.
#include "engine/ShaderProgram.h"

namespace engine {

ShaderProgram* ShaderProgram::create(const std::string& key) {
    auto* p = new ShaderProgram(key);
    p->autorelease();
    return p;
}

}  // namespace engine
