// GB2Collision.h: the record handed to contact handlers with the Box2D contact reported.
#pragma once

class b2Contact;

namespace gbox2d {

// Built on the stack for one report; valid only during that report's handler calls.
class GB2Collision {
public:
    explicit GB2Collision(b2Contact* contact = nullptr) : contact_(contact) {}

    virtual b2Contact* getContact() const { return contact_; }
    virtual void setContact(b2Contact* contact) { contact_ = contact; }

    // Declared after the two operations so that they keep the record's first two slots.
    virtual ~GB2Collision();

private:
    b2Contact* contact_;
};

}  // namespace gbox2d
