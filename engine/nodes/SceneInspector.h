// SceneInspector.h: a headless look at the scene graph, for tests and the automation dump.
//
// `inspect` walks a subtree and records, for each node in drawing order, what a person
// looking at the screen (or a test) wants to know about it. `toJson` writes such a tree as
// one JSON object per node:
//   {"class","tag","z","x","y","wx","wy","sx","sy","rot","visible","effectiveVisible",
//    "opacity","frame","text","children"}
// where x, y is the position in the parent, wx, wy the anchor point in window design points,
// sx, sy the scale, rot the rotation in degrees (clockwise), opacity 0..255, frame the
// sprite frame name or texture key shown ("" when none) and text a label's text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class Node;

struct NodeRecord {
    std::string className;
    int tag = -1;
    int zOrder = 0;
    Vec2 position;       // in the parent, design points
    Vec2 worldPosition;  // the anchor point in window design points
    float scaleX = 1.f;
    float scaleY = 1.f;
    float rotation = 0.f;
    bool visible = true;           // the node's own flag
    bool effectiveVisible = true;  // itself and every ancestor visible
    int opacity = 255;
    std::string frame;
    std::string text;
    std::vector<NodeRecord> children;

    // Depth-first search of this record and its descendants; null when none matches.
    const NodeRecord* findByTag(int tag) const;
    const NodeRecord* findByClass(const std::string& className) const;
    // Every record of the class in this subtree, in depth-first order.
    std::vector<const NodeRecord*> findAllByClass(const std::string& className) const;
    size_t countNodes() const;
};

class SceneInspector {
public:
    // The subtree under `root`; an empty record (class "") for a null root.
    static NodeRecord inspect(const Node* root);
    // The director's running scene; an empty record when nothing runs.
    static NodeRecord inspectRunningScene();
    // One JSON object; `indent` > 0 pretty-prints with that many spaces per level.
    static std::string toJson(const NodeRecord& record, int indent = 0);
    // A text as a JSON string literal, quotes included (the dump's other fields use it).
    static std::string jsonString(const std::string& text);
};

}  // namespace engine
