// ResourceReporter.cpp: the hand-over of missing-resource reports to the host's handler.
#include "engine/core/ResourceReporter.h"

namespace engine {
namespace {

ResourceReporter::Handler& handler() {
    static ResourceReporter::Handler h;
    return h;
}

}  // namespace

void ResourceReporter::report(ResourceKind kind, const std::string& what) {
    if (!handler()) return;
    // A handler that reports again (through an assertion of its own) must not recurse.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    handler()(kind, what);
    reporting = false;
}

ResourceReporter::Handler ResourceReporter::setHandler(Handler h) {
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

const char* ResourceReporter::kindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Picture: return "picture";
    case ResourceKind::Frame: return "sprite frame";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::Font: return "font";
    case ResourceKind::Text: return "text key";
    case ResourceKind::TextureSize: return "texture over the size limit";
    case ResourceKind::Assertion: return "assertion";
    }
    return "resource";
}

}  // namespace engine
