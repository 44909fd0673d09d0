// SceneTestHelpers.h: driving the engine headless from a test: frames, fingers, the Back
// key, finding nodes in the scene graph, and the boxes they cover on the window.
//
// Fingers are given in design points and go through the director's touch dispatcher, the
// same way as a host's input after conversion.
#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/input/TouchDispatcher.h"

namespace testsupport {

constexpr float kFrameDelta = 1.f / 60.f;

// Runs `frames` director frames of `dt` seconds each (scheduler, scene switch, draw, pool).
void stepFrames(int frames = 1, float dt = kFrameDelta);

// One finger event each, design points.
void touchDown(int id, float x, float y);
void touchMove(int id, float x, float y);
void touchUp(int id, float x, float y);
void touchCancel(int id, float x, float y);
// Down then up at the same point.
void tap(float x, float y, int id = 0);
// Several fingers in one event (ids and design points).
void touchesDown(const std::vector<engine::TouchPoint>& fingers);
void touchesMove(const std::vector<engine::TouchPoint>& fingers);
void touchesUp(const std::vector<engine::TouchPoint>& fingers);
void touchesCancel(const std::vector<engine::TouchPoint>& fingers);

// The Back key; true when some layer received it.
bool pressBack();

// Depth-first, the root included; null when none matches.
engine::Node* findByTag(engine::Node* root, int tag);
engine::Node* findByClass(engine::Node* root, const std::string& className);
std::vector<engine::Node*> findAllByClass(engine::Node* root, const std::string& className);

// The box a node's content covers on the window, in design points (its four corners through
// every parent's place, scale and rotation; a mirrored node gives the same box).
engine::Rect drawnBox(const engine::Node* node);
// Whether two boxes share more than a line: boxes that only touch do not overlap.
bool boxesOverlap(const engine::Rect& a, const engine::Rect& b);

// Resets the director and makes a fresh scene run (entered after one frame).
engine::Scene* runFreshScene();

}  // namespace testsupport
