// ShaderProgram.h: a drawing program as the scene graph sees it: a name in the shader
// cache, its GLSL ES 1.00 sources and the attribute slots it binds. The GL backend keeps
// the compiled program beside it (see BackendResource); the null backend only records which
// program a node carries.
//
// Linking goes through the backend that is installed (the GL backend installs itself);
// without one, link only counts. Every link or uniform refresh raises the revision, which
// tells the backend to rebuild what it keeps.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/BackendResource.h"
#include "engine/core/Ref.h"

namespace engine {

class ShaderProgram : public Ref {
public:
    // The standard vertex attribute slots.
    static constexpr unsigned kAttribPosition = 0;
    static constexpr unsigned kAttribColor = 1;
    static constexpr unsigned kAttribTexCoord = 2;

    // The compiling side of a backend.
    class Linker {
    public:
        virtual ~Linker() = default;
        // Compiles and links now; false (with a log line) on failure.
        virtual bool link(ShaderProgram& program) = 0;
        virtual void updateUniforms(ShaderProgram& program) = 0;
    };
    static void setLinker(Linker* linker);
    static Linker* linker();

    // A program known by name only (no sources).
    static ShaderProgram* create(const std::string& key);
    static ShaderProgram* createWithSources(const std::string& key, const std::string& vertexSource,
                                            const std::string& fragmentSource);
    ~ShaderProgram() override;

    const std::string& getKey() const { return key_; }
    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    // New sources; clears the attribute bindings (bind again, then link).
    void setSources(const std::string& vertexSource, const std::string& fragmentSource);

    // Binds an attribute name to a slot for the next link.
    void addAttribute(const std::string& name, unsigned index);
    const std::vector<std::pair<std::string, unsigned>>& getAttributes() const { return attributes_; }
    // Links with the bound attributes; false when the backend could not build it.
    bool link();
    // Reads the uniform locations again after a link.
    void updateUniforms();

    unsigned getRevision() const { return revision_; }
    unsigned getLinkCount() const { return linkCount_; }
    bool isLinked() const { return linked_; }

    BackendResource* getBackendData() const { return backend_.get(); }
    void setBackendData(std::unique_ptr<BackendResource> data) const { backend_ = std::move(data); }

private:
    explicit ShaderProgram(std::string key) : key_(std::move(key)) {}
    std::string key_;
    std::string vertexSource_;
    std::string fragmentSource_;
    std::vector<std::pair<std::string, unsigned>> attributes_;
    unsigned revision_ = 0;
    unsigned linkCount_ = 0;
    bool linked_ = false;
    mutable std::unique_ptr<BackendResource> backend_;
};

}  // namespace engine
