// BackendResource.h: what a drawing backend keeps beside an engine object (the GL texture
// of a Texture2D, the GL program of a ShaderProgram). The object owns it and deletes it with
// itself, so the backend needs no table that could outlive the objects.
#pragma once

namespace engine {

class BackendResource {
public:
    virtual ~BackendResource() = default;
};

}  // namespace engine
