// GB2WorldContactListener.cpp: dispatch of one Box2D report, A as self first, then B.
#include "GBox2d/GB2WorldContactListener.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "GBox2d/GB2Collision.h"
#include "GBox2d/GB2CollisionRegistry.h"
#include "GBox2d/GB2Node.h"

namespace gbox2d {

GB2WorldContactListener::~GB2WorldContactListener() = default;

void GB2WorldContactListener::BeginContact(b2Contact* contact) { dispatch(contact, ContactEvent::Begin); }
void GB2WorldContactListener::EndContact(b2Contact* contact) { dispatch(contact, ContactEvent::End); }
void GB2WorldContactListener::PreSolve(b2Contact* contact, const b2Manifold*) { dispatch(contact, ContactEvent::Pre); }
void GB2WorldContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    dispatch(contact, ContactEvent::Post);
}

namespace {

// One report to the handlers of both bodies' classes, A as self first; `event` is the report
// as the four Box2D calls name it or as its text.
template <typename Event>
void report(GB2CollisionRegistry* registry, b2Contact* contact, Event event) {
    // Most reports (every "pre" and "post") have no handler of any pair: skip them whole.
    if (!contact || !registry->eventHasHandlers(event)) return;
    GB2Collision collision(contact);
    GB2Node* a = GB2Node::fromBody(contact->GetFixtureA()->GetBody());
    GB2Node* b = GB2Node::fromBody(contact->GetFixtureB()->GetBody());
    registry->callCollision(a, b, &collision, event);
    registry->callCollision(b, a, &collision, event);
}

}  // namespace

void GB2WorldContactListener::dispatch(b2Contact* contact, ContactEvent event) { report(registry_, contact, event); }

void GB2WorldContactListener::notifyObjects(b2Contact* contact, const char* event) {
    report(GB2CollisionRegistry::sharedInstance(), contact, event);
}

}  // namespace gbox2d
