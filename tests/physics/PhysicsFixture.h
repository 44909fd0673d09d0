// PhysicsFixture.h: a fresh physics engine per test, a layer to hang display nodes on,
// and the small shape file of these tests in the shape cache.
#pragma once

#include <string>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "GBox2d/GB2Engine.h"
#include "GBox2d/GB2Node.h"
#include "GBox2d/GB2ShapeCache.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/nodes/Node.h"
#include "support/TestSupport.h"

namespace physicstest {

inline std::string dataFile(const std::string& name) { return testsupport::testDataDir() + "physics/" + name; }

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gbox2d::GB2Engine::deleteME();
        engine_ = gbox2d::GB2Engine::sharedInstance();
        world_ = engine_->getworld();
        layer_ = engine::Node::create();
        layer_->retain();
    }

    void TearDown() override {
        // The match's order: the world goes first, then the layer and its nodes.
        gbox2d::GB2Engine::deleteME();
        layer_->release();
        engine::AutoreleasePool::current().drain();
    }

    // A display node for a physics node: an engine node with a size, z-order and tag.
    static engine::Node* display(int z = 0, int tag = engine::Node::kInvalidTag) {
        engine::Node* n = engine::Node::create();
        n->setContentSize(engine::Size(64.0f, 32.0f));
        n->setZOrder(z);
        n->setTag(tag);
        return n;
    }

    // Gives a node's body a disc of radius 0.5 m and density 1 (a body without fixtures has
    // no mass and does not fall).
    static gbox2d::GB2Node* withDisc(gbox2d::GB2Node* node) {
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef def;
        def.shape = &circle;
        def.density = 1.0f;
        node->addFixture(&def);
        return node;
    }

    // A dynamic disc body without a physics node.
    b2Body* bareBody(b2Vec2 position, b2BodyType type = b2_dynamicBody) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = position;
        b2Body* body = world_->CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        body->CreateFixture(&circle, 1.0f);
        return body;
    }

    gbox2d::GB2Engine* engine_ = nullptr;
    b2World* world_ = nullptr;
    engine::Node* layer_ = nullptr;
};

}  // namespace physicstest
