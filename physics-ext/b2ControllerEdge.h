// b2ControllerEdge.h: one link between a controller and a body it acts on.
#pragma once

class b2Body;
class b2Controller;

/// A link sits in two doubly linked lists at once: the controller's list of bodies and the
/// body's list of controllers. Links live in the block allocator of the world's controller
/// set and are freed when either side lets go of them.
struct b2ControllerEdge {
    b2Controller* controller = nullptr;    ///< the controller that acts
    b2Body* body = nullptr;                ///< the body it acts on
    b2ControllerEdge* prevBody = nullptr;  ///< previous link of the same controller
    b2ControllerEdge* nextBody = nullptr;  ///< next link of the same controller
    b2ControllerEdge* prevController = nullptr;  ///< previous link of the same body
    b2ControllerEdge* nextController = nullptr;  ///< next link of the same body
};
