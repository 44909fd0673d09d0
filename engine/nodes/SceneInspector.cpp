// SceneInspector.cpp: scene-graph records and their JSON form.
#include "engine/nodes/SceneInspector.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {
namespace {

// Copies a subtree of live nodes into plain NodeRecord values, searches those copies and writes
// them as JSON. inspect hands the root to record, which recurses over the children; the find
// methods share collect, and toJson starts write at depth 0. Records hold no node pointers, so
// they outlast changes to the scene, whereas search results point into the record tree and are
// valid only while it is alive and unchanged.
void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the
        // control-character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    // Holds the backslash, the u, four hex digits and the terminator: seven bytes.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;  // UTF-8 passes through unchanged
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, float value) {
    // JSON has no literal for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Seven significant digits: exact for the positions and scales screens use, and free of
    // float noise such as 0.899999976 for 0.9.
    if (value == 0.f) value = 0.f;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    out += buf;
}

// Keys sit one level inside their object and child objects two, because the children array takes a
// level of its own. With indent 2, the root's keys start at column 2, a child's brace at 4 and its
// keys at 6. The caller places the opening brace, so no padding is written before it.
void write(std::string& out, const NodeRecord& r, int indent, int depth) {
    const bool pretty = indent > 0;
    const std::string pad = pretty ? std::string(static_cast<size_t>(indent * (depth + 1)), ' ') : "";
    // Follows each field except children, which has to stay last or gain a separator of its own.
    const char* sep = pretty ? ",\n" : ",";
    auto key = [&](const char* name) {
        out += pad;
        out += '"';
        out += name;
        out += pretty ? "\": " : "\":";
    };
    out += pretty ? "{\n" : "{";
    key("class"); appendEscaped(out, r.className); out += sep;
    key("tag"); out += std::to_string(r.tag); out += sep;
    key("z"); out += std::to_string(r.zOrder); out += sep;
    key("x"); appendNumber(out, r.position.x); out += sep;
    key("y"); appendNumber(out, r.position.y); out += sep;
    key("wx"); appendNumber(out, r.worldPosition.x); out += sep;
    key("wy"); appendNumber(out, r.worldPosition.y); out += sep;
    key("sx"); appendNumber(out, r.scaleX); out += sep;
    key("sy"); appendNumber(out, r.scaleY); out += sep;
    key("rot"); appendNumber(out, r.rotation); out += sep;
    key("visible"); out += r.visible ? "true" : "false"; out += sep;
    key("effectiveVisible"); out += r.effectiveVisible ? "true" : "false"; out += sep;
    key("opacity"); out += std::to_string(r.opacity); out += sep;
    key("frame"); appendEscaped(out, r.frame); out += sep;
    key("text"); appendEscaped(out, r.text); out += sep;
    key("children");
    if (r.children.empty()) {
        out += "[]";
    } else {
        out += pretty ? "[\n" : "[";
        for (size_t i = 0; i < r.children.size(); ++i) {
            if (pretty) out += std::string(static_cast<size_t>(indent * (depth + 2)), ' ');
            write(out, r.children[i], indent, depth + 2);
            // The separator already contains the line break; the last child needs just the break,
            // as JSON allows no trailing comma.
            if (i + 1 < r.children.size()) out += sep;
            else if (pretty) out += '\n';
        }
        if (pretty) out += pad;
        out += ']';
    }
    if (pretty) {
        out += '\n';
        out += std::string(static_cast<size_t>(indent * depth), ' ');
    }
    out += '}';
}

NodeRecord record(const Node* node) {
    NodeRecord r;
    r.className = node->className();
    r.tag = node->getTag();
    r.zOrder = node->getZOrder();
    r.position = node->getPosition();
    // Starts from the anchor point in the node's own space, since getPosition is relative to the
    // parent.
    r.worldPosition = node->convertToWorldSpace(node->getAnchorPointInPoints());
    r.scaleX = node->getScaleX();
    r.scaleY = node->getScaleY();
    r.rotation = node->getRotation();
    r.visible = node->isVisible();
    r.effectiveVisible = node->isEffectivelyVisible();
    r.opacity = node->getOpacity();
    r.frame = node->inspectFrameName();
    r.text = node->inspectText();
    const std::vector<Node*>& kids = node->getChildren();
    r.children.reserve(kids.size());
    // Recurses once per tree level, and the records keep the order of getChildren.
    for (const Node* child : kids) r.children.push_back(record(child));
    return r;
}

// Tests a record before its children, so a parent comes ahead of its descendants. With firstOnly,
// out must be empty on entry: any entry already there would end the search after the first child.
template <typename Pred>
void collect(const NodeRecord& r, const Pred& pred, std::vector<const NodeRecord*>& out, bool firstOnly) {
    if (pred(r)) {
        out.push_back(&r);
        if (firstOnly) return;
    }
    for (const NodeRecord& child : r.children) {
        collect(child, pred, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

}  // namespace

const NodeRecord* NodeRecord::findByTag(int wanted) const {
    std::vector<const NodeRecord*> found;
    // Stops at the first match, so found holds at most one pointer, which points into this tree.
    collect(*this, [&](const NodeRecord& r) { return r.tag == wanted; }, found, true);
    return found.empty() ? nullptr : found.front();
}

const NodeRecord* NodeRecord::findByClass(const std::string& wanted) const {
    std::vector<const NodeRecord*> found;
    collect(*this, [&](const NodeRecord& r) { return r.className == wanted; }, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<const NodeRecord*> NodeRecord::findAllByClass(const std::string& wanted) const {
    std::vector<const NodeRecord*> found;
    collect(*this, [&](const NodeRecord& r) { return r.className == wanted; }, found, false);
    return found;
}

size_t NodeRecord::countNodes() const {
    // Counts the record itself, so the empty record for a null root also gives 1.
    size_t n = 1;
    for (const NodeRecord& child : children) n += child.countNodes();
    return n;
}

NodeRecord SceneInspector::inspect(const Node* root) {
    if (!root) {
        // The other fields keep their defaults, such as tag -1 and visible true; the empty class
        // is what marks the record.
        NodeRecord empty;
        empty.className.clear();
        return empty;
    }
    return record(root);
}

NodeRecord SceneInspector::inspectRunningScene() { return inspect(Director::getInstance()->getRunningScene()); }

std::string SceneInspector::toJson(const NodeRecord& r, int indent) {
    std::string out;
    // An indent of zero or less gives a single line without padding.
    write(out, r, indent, 0);
    return out;
}

std::string SceneInspector::jsonString(const std::string& text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

}  // namespace engine
