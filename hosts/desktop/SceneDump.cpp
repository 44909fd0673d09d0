// SceneDump.cpp: the JSON of the automation dump.
#include "hosts/desktop/SceneDump.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SceneInspector.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/io/UserDefault.h"

namespace {

// Builds one JSON document by string concatenation and hands it to an atomic file write. The
// scene, settings and sound history come from the engine's singletons at the moment of the call,
// while the frame number and platform calls come from the caller. Text from outside goes through
// the inspector's JSON string function, so quotes in a key or path cannot break the document, and
// the small helpers each return a complete JSON value.
std::string quoted(const std::string& text) { return engine::SceneInspector::jsonString(text); }

std::string list(const std::vector<std::string>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + quoted(items[i]);
    return out + "]";
}

std::string settingValue(const engine::Value& v) {
    switch (v.getType()) {
    case engine::Value::Type::Bool: return v.asBool() ? "true" : "false";
    case engine::Value::Type::Integer: return std::to_string(v.asInt());
    case engine::Value::Type::Real: {
        char buf[32];
        // Nine significant digits tell any two floats apart and keep short values short: 0.1 is
        // written as 0.1, not 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.9g", v.asDouble());
        return buf;
    }
    // Every other type is written as a JSON string of its text form.
    default: return quoted(v.asString());
    }
}

// What the renderer did in the last finished frame, and the texture bytes it holds now.
std::string rendererFigures() {
    const engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    // Without a renderer the field is still present, as a JSON null.
    if (!r) return "null";
    const engine::Renderer::FrameStats& f = r->lastFrameStats();
    return std::string("{\"name\": ") + quoted(r->name()) + ", \"drawCalls\": " + std::to_string(f.drawCalls) +
           ", \"triangles\": " + std::to_string(f.triangles) + ", \"vertices\": " + std::to_string(f.vertices) +
           ", \"textureSwitches\": " + std::to_string(f.textureSwitches) +
           ", \"textureBytes\": " + std::to_string(r->residentTextureBytes()) + "}";
}

}  // namespace

std::string SceneDump::build(unsigned frame, const std::vector<std::string>& platformCalls) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string json = "{\"frame\": " + std::to_string(frame) + ", \"scene\": " +
                       quoted(scene ? scene->className() : "") + ", \"root\": " +
                       engine::SceneInspector::toJson(engine::SceneInspector::inspectRunningScene()) +
                       ", \"settings\": {";
    // The separator goes before each entry but the first, so empty settings give {} and no
    // trailing comma appears.
    bool first = true;
    for (const auto& [key, value] : engine::UserDefault::getInstance().allValues()) {
        json += (first ? "" : ", ") + quoted(key) + ": " + settingValue(value);
        first = false;
    }
    json += "}, \"sounds\": " + list(engine::SoundPlayer::getInstance().history()) +
            ", \"platform\": " + list(platformCalls) + ", \"renderer\": " + rendererFigures() + "}\n";
    return json;
}

bool SceneDump::write(const std::string& path, unsigned frame, const std::vector<std::string>& platformCalls) {
    const std::string json = build(frame, platformCalls);
    if (!engine::FileUtils::writeFileAtomically(path, json.data(), json.size())) {
        engine::log("dump: cannot write %s", path.c_str());
        return false;
    }
    return true;
}
