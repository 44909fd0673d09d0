// ShaderProgram.h: a drawing program as the scene graph sees it: a name in the shader
// cache. The GL backend keeps the compiled program behind the name; the null backend only
// records which program a node carries.
#pragma once

#include <string>

#include "engine/Ref.h"

namespace engine {

class ShaderProgram : public Ref {
public:
    static ShaderProgram* create(const std::string& key);
    const std::string& getKey() const { return key_; }

private:
    explicit ShaderProgram(std::string key) : key_(std::move(key)) {}
    std::string key_;
};

}  // namespace engine
