// b2Controller.cpp: body links of a controller, kept in step with the bodies' own lists.
#include "physics-ext/b2Controller.h"

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_body.h>

#include "physics-ext/b2ControllerEdge.h"
#include "physics-ext/b2WorldControllers.h"

// Keeps every link in two doubly linked lists, the controller's own and the body's, whose head the
// world's controller set holds. AddBody pushes a link onto the front of both; RemoveBody and
// Clear, which the destructor also runs, take links out through Unlink, which returns the memory
// to the set's allocator.
b2Controller::~b2Controller() { Clear(); }

void b2Controller::Draw(b2Draw*) {}

void b2Controller::AddBody(b2Body* body) {
    // Until CreateController has set m_world, Find gets null and the call does nothing, so a
    // constructor cannot link bodies.
    b2WorldControllers* set = b2WorldControllers::Find(m_world);
    if (!body || !set || body->GetWorld() != m_world) return;

    void* memory = set->GetAllocator()->Allocate(sizeof(b2ControllerEdge));
    auto* edge = new (memory) b2ControllerEdge();
    edge->controller = this;
    edge->body = body;

    edge->nextBody = m_bodyList;
    if (m_bodyList) m_bodyList->prevBody = edge;
    m_bodyList = edge;
    ++m_bodyCount;

    // A reference, so that assigning bodyHead below changes the head stored in the set.
    b2ControllerEdge*& bodyHead = set->BodyLinks(body);
    edge->nextController = bodyHead;
    if (bodyHead) bodyHead->prevController = edge;
    bodyHead = edge;
}

void b2Controller::RemoveBody(b2Body* body) {
    for (b2ControllerEdge* edge = m_bodyList; edge; edge = edge->nextBody) {
        if (edge->body == body) {
            Unlink(edge);
            // The edge is freed by now, so the loop must not go on to read its nextBody.
            return;
        }
    }
}

void b2Controller::Clear() {
    while (m_bodyList) Unlink(m_bodyList);
    m_bodyCount = 0;
}

void b2Controller::Unlink(b2ControllerEdge* edge) {
    if (edge->prevBody) edge->prevBody->nextBody = edge->nextBody;
    if (edge->nextBody) edge->nextBody->prevBody = edge->prevBody;
    if (m_bodyList == edge) m_bodyList = edge->nextBody;
    --m_bodyCount;

    b2WorldControllers* set = b2WorldControllers::Find(m_world);
    if (edge->prevController) edge->prevController->nextController = edge->nextController;
    if (edge->nextController) edge->nextController->prevController = edge->prevController;
    if (!edge->prevController && set) {
        // The edge headed the body's list: the body's head moves on (or the body is forgotten).
        set->SetBodyLinks(edge->body, edge->nextController);
    }

    edge->~b2ControllerEdge();
    if (set) set->GetAllocator()->Free(edge, sizeof(b2ControllerEdge));
}
